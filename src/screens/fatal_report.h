// How the screens show a fatal error: an error box or a plain screen, with the name of the
// rescue file when the game in progress could be saved. Game control makes the rescue save
// before and shuts down after (control/shutdown.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// The report of a fatal error: "Runeward is closing - " and the text, and "Current game saved
// in file named: " with the rescue file's name when one was saved (saved_name not empty). In an
// error box at (box_x, box_y) (-1 centres it) when use_box is 1 and the lines fit one, else on
// the plain error screen, which waits for a key. Returns once the user has seen it.
void Show_fatal_report(const char* text, const std::string& saved_name, int16_t box_x,
                       int16_t box_y, int16_t use_box);

// The error screen of the report's plain path: colour 1 everywhere, the rows of
// Fatal_screen_rows in colour 2 from row 41 down, 14 pixels apart (41, 55 and 69 when nothing
// is broken), closer where that many rows would not fit.
void Draw_fatal_screen(const std::string& line1, const std::string& line2);

// The rows of that screen: each line broken between words into rows of at most 79 characters
// (a word longer than a row is broken where the row ends; the spaces at a break are dropped,
// nothing else), an empty second line keeping its row, and "Press any key to close:" last.
std::vector<std::string> Fatal_screen_rows(const std::string& line1, const std::string& line2);

}  // namespace rw
