// Printing the game: a copy of the working record in a plain text file the user names.
#pragma once

#include <string>

#include "rules/game_status.h"

namespace rw {

inline constexpr const char* kDefaultPrintName = "prntgame.txt";

// Asks for the name and copies the record into that file. Outside the classic mode the copy
// names the players as they are now (Printed_record) and a box says where it went.
void Print_game();

// The printed form of the record's text outside the classic mode: the date is written as
// calendars write it (Calendar_date_line), the header's players line names the players as they
// are now (after Swap sides, the sides as they are at the end), a game of another rule set than
// ours has "Rules: Copenhagen" after the board size, and when status is a win, its
// closing line ("White Wins!") at the end adds the winner's name. The working record, which
// saved games keep, is not changed.
std::string Printed_record(const std::string& record_text, const GameStatus& status);

// The record's date line ("Date (DMY): 14\12\2026   Time (H:M:S): 9:05:03.") with the date
// year first, as "Date: 2026-12-14   Time: 09:05:03."; any other line as it is.
std::string Calendar_date_line(const std::string& line);

}  // namespace rw
