// Emptying the whole state of a game before a new, loaded or re-sized one.
#pragma once

namespace rw {

// Clears the board, the search's per-ply tables, the history, the past positions, the pane
// lines, the board's entered move and the game counters; sets size_value for the board size.
void Clear_game();

}  // namespace rw
