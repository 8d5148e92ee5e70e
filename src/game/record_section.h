// The move record in a saved game: the lines a save keeps of it, and the record a load makes
// of them again.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace rw {

struct SavedGame;

// Adds exactly `lines` lines of the working record to a saved game's text: the header and every
// move line first, the continuation lines and the closing line only while there is room, each
// kept line in the record's order; empty lines fill what the record does not have.
void Write_record_section(std::string* out, int lines);

// The record of a saved game as a load writes it again, each line without its line end: the
// header, the move and continuation lines of the section (neither its closing line nor the
// empty lines that fill it), and one move line for each half-move whose line the section lacks,
// as saves made before every move line was kept lost the last ones. Such a line is the one the
// move list shows for that half-move where it still shows it, else the number, move and
// captures from the history.
std::vector<std::string> Record_of_saved_game(const SavedGame& s);

}  // namespace rw
