// The one instance of the game-control state and its pane-line helpers.
#include "game/control_state.h"

namespace rw {

ControlState control;

void Init_pane_lines() {
    for (auto& line : control.move_list_lines) {
        line[0] = '\0';
    }
    Clear_info_lines(0);
}

void Clear_info_lines(int first) {
    for (int i = first; i < kInfoLines; ++i) {
        control.eval_windw_lines[i][0] = '\0';
    }
}

}  // namespace rw
