// The screens as game control reaches them (game/game_screens.h): message boxes, the quit
// question, the search's pause for input and its "thinking" blink, the board's animations and
// tallies, the panes, the status line, the closing picture and the fatal report.
#pragma once

namespace rw {

// What closes the window at the very end of the program (nothing by default).
void set_display_closer(void (*close_display)());

}  // namespace rw
