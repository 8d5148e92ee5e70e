// Leaving the program and guarding the end of a game: Shut_down, Quit_program,
// Confirm_new_game, and the rescue save of a fatal error.
#pragma once

#include <cstdint>
#include <string>

namespace rw {

// Closes the game screen, empties the game's tables, closes and deletes the working record,
// closes the graphics and ends the process with status 0.
[[noreturn]] void Shut_down();

// The quit command: the closing picture and the quit question (About shows the about screens
// and asks again); YES keeps the game in progress for the next start (as closing the window
// does) and shuts down, or, when the game cannot be kept, says so and stays. Returns when the
// program stays. place 0 options menu, 1 game.
void Quit_program(int16_t place);

// Asks before the current game is destroyed: 1 on YES, 0 otherwise. place 0 options, 1 game.
int16_t Confirm_new_game(int16_t place);

// Saves the game in progress under a fresh temporary name for a fatal error: in data/, or where
// that takes no new file, in the folder of the player's last saved game, else in the system's
// folder for temporary files. False when there is no game or it could not be saved anywhere.
// Never raises a fatal error itself.
bool Rescue_save(std::string* saved_name);

// Makes Shut_down the program's way out (Request_shut_down).
void Install_shut_down();

// The game's report of a fatal error: the rescue save, the report through the screens (an
// error box or the plain screen, with the rescue file's name), then the orderly shut-down.
[[noreturn]] void Report_fatal_error(const char* text, int16_t box_x, int16_t box_y,
                                     int16_t use_box);

// The game's fatal-error handling, once the screens are up: Report_fatal_error becomes the
// reporter of Fatal_exit and Out_of_memory, and Shut_down the way out.
void Install_fatal_handling();

}  // namespace rw
