// How the game reports a fatal error: an error box or a plain screen, with the name of the
// rescue file when the game in progress could be saved, and then the orderly shut-down.
#pragma once

#include <cstdint>
#include <string>

namespace rw {

// Saves the game in progress under a fresh name; true with the name when it was saved, false
// when there was no game to save or the save failed. The game files install it; while none is
// installed nothing is saved.
using RescueSave = bool (*)(std::string* saved_name);
void set_rescue_save(RescueSave rescue);

// The reporter itself (what Fatal_exit runs once it is installed); does not return.
[[noreturn]] void Report_fatal_error(const char* text, int16_t box_x, int16_t box_y,
                                     int16_t use_box);

// The error screen of the report's plain path: colour 1 everywhere, the two lines and "Press
// any key to close:" in colour 2 at rows 41, 55 and 69.
void Draw_fatal_screen(const std::string& line1, const std::string& line2);

// Makes Report_fatal_error the reporter of Fatal_exit and Out_of_memory.
void Install_fatal_reporter();

}  // namespace rw
