// Clear_game: the reset shared by a new game, a load and a change of board size.
#include "control/clear_game.h"

#include <algorithm>
#include <iterator>

#include "ai/ai_state.h"
#include "control/control_state.h"
#include "rules/rules.h"

namespace rw {

void Clear_game() {
    // The board, the rules' per-ply tables, the history and the past positions.
    Clear_rules_state();
    // The search's per-ply tables.
    std::fill(std::begin(ai.move_index), std::end(ai.move_index), int16_t{0});
    std::fill(std::begin(ai.score), std::end(ai.score), int16_t{0});
    std::fill(std::begin(ai.pv_end), std::end(ai.pv_end), int16_t{0});
    // The panes and the board's move entry.
    Init_pane_lines();
    control.entered_move = null_move;
    // The counters of a game.
    ai.pause_ply = 0;
    ai.depth_reached = 0;
    ai.search_done = 0;
    ai.forced_result = 0;
    control.forced_mark = 0;
    control.captured_black = 0;
    control.captured_white = 0;
    control.size_value = static_cast<int16_t>((17 - game.params.board_size) / 4);
}

}  // namespace rw
