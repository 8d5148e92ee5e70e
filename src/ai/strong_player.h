// The strong search as one more opponent in the game: Mani Time-Reckoner, offered after the cast
// of 29 outside the classic mode, who thinks by the clock (its thinking level gives its time a
// move), ponders on the person's turn, and pauses for input as the personalities do.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/strong/strong_search.h"
#include "rules/position.h"

namespace rw {

// Who plays in the strong player's place in the classic mode: Heimdall Watchman, the strongest
// of the cast.
inline constexpr int16_t kStrongStandIn = 16;

// The strong player's state: its search (made at its first move, with its table) and the turn
// it is thinking about, which input may stop and the next pass of the game loop take up again.
struct StrongPlayer {
    std::unique_ptr<strong::Search> search;
    int16_t turn_moves = -1;      // game.moves_played of the turn thought about
    bool turn_ponder = false;     // the turn is the person's (it ponders)
    bool left_paused = false;     // its last think was stopped for input and goes on
    int64_t thought_ms = 0;       // time thought about the turn so far
    int best_depth = -1;          // the deepest iteration of the turn so far (-1 none)
    int best_score = 0;           // its score, from white's side
    std::vector<Move> best_line;  // its line, the best move first
    // For tests: think to this depth instead of by the clock (0: by the clock).
    int test_depth = 0;
};

extern StrongPlayer strong_player;

// How many Asgard players are offered: the cast of 29, and the strong player after them
// outside the classic mode.
int16_t Offered_players();

// The strong player's time a move at a thinking level (1 ... 8), in milliseconds, and how long
// it ponders at most on the person's turn.
int64_t Strong_move_ms(int16_t level);
int64_t Strong_ponder_ms(int16_t level);

// Whether the computer plays colour (-1 black, 1 white) with the strong player (never in the
// classic mode).
bool Strong_plays(int16_t colour);

// Whether the strong search thinks this turn: it is to move, or a person is, against it.
bool Strong_turn();

// The game loop's search for the side to move: the strong search on its turns, calculate on
// the others, with calculate's contract: the best move so far is pv[1][1] (and returned), with
// its line up to pv_end[0]; ai.paused when input stopped the search (the next call goes on,
// the time thought so far counted); ai.search_done when nothing is left to think about until a
// move is made.
Move Game_calculate();

// Force move when no move of the search is known: the strong search's one-ply answer, at once,
// into pv[1][1].
void Strong_quick_move();

// The evaluation of the position on the board as the strong search sees it, from white's side,
// in the record's units (a person's half-move's score against the strong player).
int16_t Strong_score_of_position();

// A new game: its table and move-ordering tables are emptied, no turn is under way.
void Strong_new_game();

}  // namespace rw
