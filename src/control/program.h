// The main program once a display is there: start-up, title sequence, options loop and the game
// loop for ever. The program ends through Shut_down.
#pragma once

namespace rw {

// close_display closes the window at the very end (nullptr when there is none to close).
[[noreturn]] void Run_program(void (*close_display)());

// What the game installs at start-up: its fatal-error report with the rescue save, the screens
// game control talks to (message boxes, search host, end-of-game outlet) with close_display to
// close the window at the end, and the answer to a request to close the window.
void Install_game_services(void (*close_display)());

}  // namespace rw
