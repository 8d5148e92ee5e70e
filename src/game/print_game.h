// Printing the game: a copy of the working record in a plain text file the user names.
#pragma once

namespace rw {

inline constexpr const char* kDefaultPrintName = "prntgame.txt";

// Asks for the name and copies the record into that file.
void Print_game();

}  // namespace rw
