// Clear_game: the reset shared by a new game, a load and a change of board size.
#include "game/clear_game.h"

#include "ai/search.h"
#include "ai/strong_player.h"
#include "game/control_state.h"
#include "game/review.h"
#include "rules/rules.h"

namespace rw {

void Clear_game() {
    // The board, the rules' per-ply tables, the history and the past positions.
    Clear_rules_state();
    // The search's per-ply tables and its counters.
    Clear_search_state();
    // The strong player's table and turn.
    Strong_new_game();
    // The panes and the board's move entry.
    Init_pane_lines();
    control.entered_move = null_move;
    Reset_review();
    // The counters of a game.
    control.forced_mark = 0;
    control.captured_black = 0;
    control.captured_white = 0;
    control.size_value = static_cast<int16_t>((17 - game.params.board_size) / 4);
}

}  // namespace rw
