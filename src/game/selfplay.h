// Computer-against-computer games without a screen, played with the game's move step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "ai/ai_state.h"
#include "rules/position.h"

namespace rw {

struct SelfPlayOptions {
    int16_t size = 13;
    int16_t level = 1;
    // The personality of each side; -1 draws one as for a first game, unless the side's profile
    // is given (personality 0 then names it). The drawing never changes the game's moves.
    int16_t black = -1;
    int16_t white = -1;
    bool black_profile_given = false;  // play with this profile instead of the personality's
    bool white_profile_given = false;
    int16_t black_profile[kProfileSize] = {};
    int16_t white_profile[kProfileSize] = {};
    uint32_t seed = 1;
    int max_half_moves = kHistorySize;
    // Called once the players and the position are set up, before the first move (a game kept
    // as a record opens it here; Make_move then writes every half-move to it).
    void (*on_start)() = nullptr;
};

// Plays a game with game_type 0 from the initial layout and writes one line per half-move
// ("number move captured score pv_end") and a final "RESULT outcome" line, the outcome one of
// white, black, draw-repetition, draw-1001, draw-nomoves or unfinished (stopped at the
// half-move limit). Reads the strategy file when a side plays with a personality's profile.
void Self_play(const SelfPlayOptions& options, std::FILE* out);

// The same game's lines as text.
std::string Self_play_text(const SelfPlayOptions& options);

}  // namespace rw
