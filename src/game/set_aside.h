// A game set aside in a temporary saved game while the settings menu or the tutorial uses the
// board. While one is set aside, the game to keep (for a fatal error's rescue, or when the
// window closes) is that one, not the board; the orderly shut-down deletes its file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace rw {

struct SetAsideGame {
    std::string name;             // the temporary saved game; empty while nothing is set aside
    std::FILE* stream = nullptr;  // kept open on it while its screen runs
    bool had_game = false;        // a game was in progress when it was set aside
};
extern SetAsideGame set_aside;

// Saves the game on the board (even when there is none) under a fresh temporary name in data/
// and keeps the file open. False when no temporary file can be made or the save failed: nothing
// is set aside then, and *name holds the name that was tried ("" when none could be made).
bool Set_aside_game(std::string* name);

// Closes the file (if open) and loads the game back quietly; the file stays set aside. False
// when it did not load (the loader has said why).
bool Bring_back_game();

// Opens the file again for reading after Bring_back_game; false when it cannot be opened.
bool Reopen_set_aside_game();

// Closes and deletes the file (report 1 shows a failed deletion); nothing is set aside after.
void Drop_set_aside_game(int16_t report);

// Ends the setting aside once the screen is done with the board. A game brought back: the file
// is deleted (failures reported). A game that could not be brought back: the file is kept, the
// player is told its name, and no game is left on the board (the screen's board is not it).
void End_set_aside(bool brought_back);

// Writes a copy of the set-aside game to path, whole or not at all. False when nothing with a
// game is set aside or the copy failed.
bool Copy_set_aside_game(const std::string& path);

}  // namespace rw
