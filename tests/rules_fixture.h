// Test helpers: set the shared game state to a position drawn as text.
#pragma once

#include <initializer_list>
#include <string>

#include "rules/rules.h"

namespace rw::test {

// Sets up an n x n position. The picture lists the rows from the top of the screen (row n - 1,
// number n) down to row 0, each from column a: B black, W white, K king, . empty. The game is
// cleared, black_count/white_count counted, position 0 packed, side to move as given.
inline void Set_position(std::initializer_list<const char*> picture, int16_t side = -1) {
    const int16_t n = static_cast<int16_t>(picture.size());
    Clear_rules_state();
    game.params.board_size = n;
    game.params.centre = static_cast<int16_t>((n - 1) / 2);
    game.params.size_index = static_cast<int16_t>((n - 5) / 2);
    game.packed_size = Packed_size_for(n);
    game.black_count = game.white_count = 0;
    game.king_row = game.king_col = -1;
    int16_t row = static_cast<int16_t>(n - 1);
    for (const char* line : picture) {
        for (int16_t col = 0; col < n; ++col) {
            int16_t v = kEmpty;
            switch (line[col]) {
                case 'B':
                    v = kBlack;
                    ++game.black_count;
                    break;
                case 'W':
                    v = kWhite;
                    ++game.white_count;
                    break;
                case 'K':
                    v = kKing;
                    game.king_row = row;
                    game.king_col = col;
                    break;
                default:
                    break;
            }
            game.board[row][col] = v;
        }
        --row;
    }
    game.side = side;
    game.player = side == -1 ? 0 : 1;
    Pack_position();
}

// Starts the initial layout of size n with black to move.
inline void Start_game(int16_t n) {
    Clear_rules_state();
    game.params.board_size = n;
    Start_position();
}

inline Move Parse(const char* text) {
    Move m{};
    Parse_move(text, &m);
    return m;
}

inline std::string Text(const Move& m) {
    char buffer[kMoveTextSize];
    return Format_move(m, buffer);
}

}  // namespace rw::test
