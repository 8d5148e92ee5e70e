// The position as bit masks for the search: rows and columns as 16-bit masks packed four to a
// 64-bit word, the sliding reach along a line from a table, and the masks kept in step with the
// search's moves.
#pragma once

#include <bit>
#include <cstdint>

#include "rules/position.h"

namespace rw {

// Four 64-bit words that the compiler handles as one vector where the processor has them (a
// GCC and Clang extension): each operation on them serves sixteen lines.
typedef uint64_t Words __attribute__((vector_size(32)));

// Sixteen lines of 16 squares in four 64-bit words: line i is the 16 bits from bit 16 (i / 4)
// of word i % 4, bit j of it square j. One word operation thus serves four lines, and moving
// every square to the next line moves whole words. Squares past the board are always 0.
struct Rows {
    Words w;

    constexpr uint16_t row(int i) const {
        return static_cast<uint16_t>(w[i & 3] >> (16 * (i >> 2)));
    }
    void flip(int i, int j) { w[i & 3] ^= uint64_t{1} << (16 * (i >> 2) + j); }
    void set(int i, int j) { w[i & 3] |= uint64_t{1} << (16 * (i >> 2) + j); }
    // The squares that are set in any line.
    constexpr uint16_t any() const {
        const uint64_t x = w[0] | w[1] | w[2] | w[3];
        return static_cast<uint16_t>(x | x >> 16 | x >> 32 | x >> 48);
    }
};

constexpr Rows operator&(const Rows& a, const Rows& b) {
    return {a.w & b.w};
}
constexpr Rows operator|(const Rows& a, const Rows& b) {
    return {a.w | b.w};
}
constexpr Rows without(const Rows& a, const Rows& b) {
    return {a.w & ~b.w};
}

// Every square moved K places along its line, towards higher (K > 0) or lower (K < 0) places.
// A bit moved past either end of a 16-bit line lands in a neighbour's unused places or in
// places that the mask it is combined with keeps at 0.
template <int K>
constexpr Rows along_rows(const Rows& a) {
    if constexpr (K > 0) {
        return {a.w << K};
    } else {
        return {a.w >> -K};
    }
}

// Every square moved K = 1, 2, 4 or 8 lines on (K > 0) or back (K < 0): word i goes to word
// (i + K) % 4, one line position further each time it passes word 3.
template <int K>
constexpr Rows along_columns(const Rows& a) {
    if constexpr (K == 1) {
        return {__builtin_shufflevector(a.w, a.w, 3, 0, 1, 2) << Words{16, 0, 0, 0}};
    } else if constexpr (K == 2) {
        return {__builtin_shufflevector(a.w, a.w, 2, 3, 0, 1) << Words{16, 16, 0, 0}};
    } else if constexpr (K == -1) {
        return {__builtin_shufflevector(a.w, a.w, 1, 2, 3, 0) >> Words{0, 0, 0, 16}};
    } else if constexpr (K == -2) {
        return {__builtin_shufflevector(a.w, a.w, 2, 3, 0, 1) >> Words{0, 0, 16, 16}};
    } else if constexpr (K > 0) {
        return {a.w << (4 * K)};
    } else {
        return {a.w >> (-4 * K)};
    }
}

// The number of squares in a mask.
constexpr int32_t count(const Rows& x) {
    Words w = x.w;
    w -= (w >> 1) & 0x5555555555555555u;
    w = (w & 0x3333333333333333u) + ((w >> 2) & 0x3333333333333333u);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    const uint64_t bytes = w[0] + w[1] + w[2] + w[3];
    return static_cast<int32_t>((bytes * 0x0101010101010101u) >> 56);
}

// The squares (r, c) of an n x n board for which keep(n, r, c) holds.
template <typename Keep>
constexpr Rows squares_where(int n, Keep keep) {
    uint64_t w[4] = {};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (keep(n, r, c)) {
                w[r & 3] |= uint64_t{1} << (16 * (r >> 2) + c);
            }
        }
    }
    return {Words{w[0], w[1], w[2], w[3]}};
}

// Every square of a board of size n.
const Rows& board_squares(int n);

// The position, by row (line r is row r, bit c column c) and by column (line c is column c,
// bit r row r).
struct BoardMasks {
    Rows black;     // black pieces
    Rows white;     // ordinary white pieces (not the king)
    Rows occupied;  // every piece, the king included
    Rows column;    // every piece, by column
};

// Reads the search's own copies of the position from the board: the masks (ai.masks) and the
// packed position at the root (ai.root_packed). The search does this whenever it starts or
// resumes; code that writes the board and then calls the analysis, the generator, the
// evaluation or make_search_move directly does it too.
void load_search_position();

// True when the masks describe the board (checked at every analysed node in debug builds).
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
