// The ways errors leave the lower layers: Fatal_exit and Out_of_memory for unrecoverable ones,
// an error box for problems the user can recover from, and the orderly shut-down.
#pragma once

#include <cstdint>

namespace rw {

// Reports the error and ends the program; never returns. box_x/box_y place the error box
// (-1 centres it); use_box 1 reports in an error box, 0 straight onto the cleared screen.
[[noreturn]] void Fatal_exit(const char* text, int16_t box_x, int16_t box_y, int16_t use_box);

// Fatal_exit with "Ran out of memory creating `name'" on the screen path.
[[noreturn]] void Out_of_memory(const char* object_name);

// Shows a recoverable problem in the error box (two lines, a panel colour, a position; -1 -1
// centres it) and waits for the user's OK.
void Error_box(const char* line1, const char* line2, int16_t colour, int16_t x = -1,
               int16_t y = -1);

// Ends the program in the orderly way; never returns.
[[noreturn]] void Request_shut_down();

// The game installs the full forms once its screens exist (rescue save, message boxes,
// Shut_down). Until then, and in the tools, messages go to standard error and the process ends
// with status 1 after a fatal error. A fatal reporter or shut-down must not return; if one
// does, the process ends anyway.
using FatalReporter = void (*)(const char* text, int16_t box_x, int16_t box_y, int16_t use_box);
using ErrorBoxReporter = void (*)(const char* line1, const char* line2, int16_t colour,
                                  int16_t x, int16_t y);
using ShutDown = void (*)();
void set_fatal_reporter(FatalReporter reporter);
void set_error_box(ErrorBoxReporter reporter);
void set_shut_down(ShutDown shut_down);

}  // namespace rw
