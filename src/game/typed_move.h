// Reading a move the player types, such as "e5-b5".
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

// Reads the text as a from-column letter, a from-row number, one separator character (any),
// a to-column letter and a to-row number, the way "%c%d%c%c%d" scans: a number may have
// blanks and a sign before it, the letters and the separator are taken as they come, and
// anything after the second number is ignored. "e5-b5", "E5-B5" and "e5 b5" are one move;
// "e5 - b5" is not. Missing parts and numbers too large for the board make an illegal move.
// 0 when the move is legal for the side to move, else 1.
int16_t Parse_move(const char* text, Move* move);

}  // namespace rw
