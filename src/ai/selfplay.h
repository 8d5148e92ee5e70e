// Computer-against-computer games without a screen, and the small move step they play with.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ai/ai_state.h"
#include "rules/position.h"

namespace rw {

// Plays a game half-move for the side to move the way the game's move step does for the state
// the search sees: the move with its captures, the history entry, the packed position, the
// last capture, the end-of-game check, the shift of the search tables, the change of side and
// the bookkeeping of a proved line. Nothing is drawn. When write_lines is given it is called
// right after the move is made, before the end-of-game check and the shift, to write the
// move's record and move-list lines. Returns the pieces captured.
using WriteMoveLines = void (*)(const Move& m, int16_t captured);
int16_t Play_game_move(const Move& m, WriteMoveLines write_lines = nullptr);

struct SelfPlayOptions {
    int16_t size = 13;
    int16_t level = 1;
    int16_t black = -1;  // personality of each side; -1 draws one as for a first game
    int16_t white = -1;
    bool black_profile_given = false;  // play with this profile instead of the personality's
    bool white_profile_given = false;
    int16_t black_profile[kProfileSize] = {};
    int16_t white_profile[kProfileSize] = {};
    uint32_t seed = 1;
    int max_half_moves = 1001;
    // Called once the players and the position are set up, before the first move, and with
    // every half-move as write_lines of Play_game_move (for a game that is kept as a record).
    void (*on_start)() = nullptr;
    WriteMoveLines on_move = nullptr;
};

// Plays a game with game_type 0 from the initial layout and writes one line per half-move
// ("number move captured score pv_end") and a final "RESULT outcome" line, the outcome one of
// white, black, draw-repetition, draw-1001, draw-nomoves or unfinished (stopped at the
// half-move limit). Reads the strategy file when a side plays with a personality's profile.
void Self_play(const SelfPlayOptions& options, std::FILE* out);

}  // namespace rw
