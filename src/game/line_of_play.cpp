// Show_line_of_play: the search's best line as the INFORMATION pane shows it.
#include "game/line_of_play.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ai/ai_state.h"
#include "game/control_state.h"
#include "rules/rules.h"

namespace rw {
namespace {

// Appends to a pane line, never beyond its end.
void append(char* line, const char* text) {
    const size_t used = std::strlen(line);
    std::snprintf(line + used, kPaneLineSize - used, "%s", text);
}

// A half-move in 8 characters: the padded move and a blank.
void append_half_move(char* line, const Move& m) {
    append(line, (Padded_move(m) + " ").c_str());
}

}  // namespace

void Show_line_of_play(const char* heading, int first) {
    std::snprintf(control.eval_windw_lines[0], kPaneLineSize, "%s", heading);
    int line = 0;
    for (int j = first; j <= ai.pv_end[0] && j < kPlies; ++j) {
        const int c = game.moves_played + (j - first) + 1;  // its half-move number in the game
        const int m = (c + 1) / 2;
        const bool starts_line = c % 2 == 1 || j == first;
        if (starts_line) {
            ++line;
        }
        if (line > kInfoLines - 1) {
            break;
        }
        char* text = control.eval_windw_lines[line];
        if (starts_line) {
            std::snprintf(text, kPaneLineSize, "%3d.", m);
            if (j == first && c % 2 == 0) {
                append(text, "        ");
            }
        }
        append_half_move(text, game.pv[1][j]);
    }
    Clear_info_lines(line + 1 < kInfoLines ? line + 1 : kInfoLines);
}

}  // namespace rw
