// Test helpers: set the shared game state to a position drawn as text.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "rules/rules.h"

namespace rw::test {

// Sets up an n x n position from a picture of its rows, top of the screen first (see
// Set_up_position), with the side to move as given.
inline void Set_position(std::initializer_list<const char*> picture, int16_t side = -1) {
    const std::vector<const char*> rows(picture);
    Set_up_position(rows.data(), static_cast<int16_t>(rows.size()), side);
}

// Starts the initial layout of size n with black to move.
inline void Start_game(int16_t n) {
    Clear_rules_state();
    game.params.board_size = n;
    Start_position();
}

inline Move Parse(const char* text) {
    Move m{};
    Read_move(text, &m);
    return m;
}

inline std::string Text(const Move& m) {
    char buffer[kMoveTextSize];
    return Format_move(m, buffer);
}

// Every move between two squares of the board that Check_move accepts, in square order.
inline std::vector<Move> Moves_check_move_allows() {
    std::vector<Move> out;
    const int16_t n = game.params.board_size;
    for (int16_t fr = 0; fr < n; ++fr) {
        for (int16_t fc = 0; fc < n; ++fc) {
            for (int16_t tr = 0; tr < n; ++tr) {
                for (int16_t tc = 0; tc < n; ++tc) {
                    const Move m{fr, fc, tr, tc};
                    if (Check_move(m) == 1) {
                        out.push_back(m);
                    }
                }
            }
        }
    }
    return out;
}

}  // namespace rw::test
