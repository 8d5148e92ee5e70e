// The search driver: iterative deepening alpha-beta with quiescence, pause and resume, and the
// host it asks whether to pause and that blinks "thinking".
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

// What the search asks of the program around it. The game's screens are the host: they know
// the keyboard, the mouse and where the game menu is. The default never pauses and never blinks.
class SearchHost {
  public:
    virtual ~SearchHost() = default;
    // Asked after every eleventh searched move: whether input waits that the search must pause
    // for (a key, a mouse button, the pointer over the game menu).
    virtual bool search_should_pause() { return false; }
    virtual int32_t clock_seconds() { return 0; }
    // Called once a second while the search runs; blinks "thinking" while the turn status
    // shows it.
    virtual void blink_thinking() {}
};

// Installs the host (nullptr puts back the default).
void set_search_host(SearchHost* host);
// The host installed (the strong player asks it too).
SearchHost& search_host();

// The best move for the side to move (pv[1][1]); no_move when that side has no legal move.
// Searches, ponders for a Midgard player, resumes a paused search, or follows a proved line.
Move calculate();

// Puts back the game as it stood when the running search started: the board, the side to move,
// the expected line and the depths the search changes. Nothing while no search runs. For the
// rescue save of a fatal error raised during a search.
void Restore_game_at_ply_zero();

// Searches every move of the current ply; depth is the iteration depth.
void get_best(int16_t from_index, int16_t depth);

// Takes back move k of the current ply and backs its score up; 1 on a cutoff.
int16_t back_up(int k, int16_t depth);

// After a game half-move: the killer tables move one ply towards the root, and so does the
// expected line when the half-move played was its first move (pv[1][1] is then the move the
// search expects next). Any other half-move drops the line: its moves answer a move that was
// not played, and some of them may not even be legal now.
void Shift_search_tables(const Move& played);

// Clears the search's per-ply tables and flags for a new or reset game (the rules' own tables
// are cleared by Clear_rules_state).
void Clear_search_state();

}  // namespace rw
