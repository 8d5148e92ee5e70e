// The record line and the move-list line of a half-move.
#include "game/move_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ai/ai_state.h"
#include "files/record.h"
#include "game/control_state.h"
#include "rules/rules.h"

namespace rw {

void Write_move_lines(const Move& move, int16_t captured, int16_t score, bool computer) {
    // The move-list line: the next one, or the top one moved to the bottom once all are used.
    if (game.moves_played == 1) {
        control.list_line = -1;
    }
    if (control.list_line < kMoveListLines - 1) {
        ++control.list_line;
    } else {
        char first[kPaneLineSize];
        std::memcpy(first, control.move_list_lines[0], kPaneLineSize);
        std::memmove(control.move_list_lines[0], control.move_list_lines[1],
                     sizeof control.move_list_lines - kPaneLineSize);
        std::memcpy(control.move_list_lines[kMoveListLines - 1], first, kPaneLineSize);
    }
    const bool forced = control.forced_mark != 0;
    control.forced_mark = 0;
    // The move list shows the same fields as the record line, number to evaluation: 23
    // characters, or 24 when the evaluation is "(-1000)".
    const std::string fields = Move_fields(game.moves_played, move, captured, forced, score);
    std::snprintf(control.move_list_lines[control.list_line], kPaneLineSize, "%s", fields.c_str());
    Record_write(Record_move_line(game.moves_played, move, captured, forced, score,
                                  computer ? game.pv[1] : nullptr, ai.pv_end[0])
                     .c_str());
}

}  // namespace rw
