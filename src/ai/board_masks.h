// The position as bit masks for the search: every row and column as a 16-bit mask, the sliding
// reach along a line from a table, and the masks kept in step with the search's moves.
#pragma once

#include <bit>
#include <cstdint>

#include "rules/position.h"

namespace rw {

// Rows and columns are 16 squares wide, so that four rows fill a 64-bit word; the squares past
// the board are always empty.
inline constexpr int kLanes = 16;

// Bit c of a row mask is column c; bit r of a column mask is row r.
struct BoardMasks {
    uint16_t black[kLanes];     // black pieces, by row
    uint16_t white[kLanes];     // ordinary white pieces (not the king), by row
    uint16_t occupied[kLanes];  // every piece, the king included, by row
    uint16_t column[kLanes];    // every piece, by column
};

// Reads the search's own copies of the position from the board: the masks (ai.masks) and the
// packed position at the root (ai.root_packed). The search does this whenever it starts or
// resumes; code that writes the board and then calls the analysis, the generator, the
// evaluation or make_search_move directly does it too.
void load_search_position();

// True when the masks describe the board (checked after every search move in debug builds).
bool board_masks_match();

// Changes the masks for a move of `piece` with the captures it made, or takes such a change
// back: the same exchange of bits does both.
void toggle_move_masks(const Move& m, int16_t piece, const Square* captured);

// The squares of the board's lines, (1 << board_size) - 1.
inline uint16_t line_squares(int n) {
    return static_cast<uint16_t>((1u << n) - 1);
}

// The squares below and above a place on a line.
inline uint16_t below(int pos) {
    return static_cast<uint16_t>((1u << pos) - 1);
}
inline uint16_t above(int pos) {
    return static_cast<uint16_t>(~((2u << pos) - 1));
}

// The empty squares a piece at pos reaches along a line of 13 squares with the given pieces
// (its own bit does not matter), both ways up to the first piece. A shorter line ends at the
// board's edge: the caller keeps the result within line_squares.
uint16_t line_reach(uint16_t pieces, int pos);

// The number of squares in a line mask, from a table (the processor's own instruction cannot
// be assumed).
int bit_count(uint32_t line);

// The lowest and the highest square of a mask that is not empty.
inline int lowest(uint32_t mask) {
    return std::countr_zero(mask);
}
inline int highest(uint32_t mask) {
    return std::bit_width(mask) - 1;
}

}  // namespace rw
