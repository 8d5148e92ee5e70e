// The position as bit masks for the search: rows and columns as 16-bit masks packed four to a
// word, operations on sixteen of them at once, the sliding reach along a line and the bit
// counts from tables, and the masks kept in step with the search's moves.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "rules/position.h"

namespace rw {

// Lines of a mask: rows or columns of 16 squares, of which the board uses the first 5 ... 13.
inline constexpr int kLines = 16;

// Four words that the compiler handles as one vector where the processor has them (a GCC and
// Clang extension): 64-bit words hold sixteen lines, 32-bit words the first eight, which is
// every line of a board up to 7 x 7.
template <typename Word>
struct VectorOf;
template <>
struct VectorOf<uint64_t> {
    typedef uint64_t type __attribute__((vector_size(32)));
};
template <>
struct VectorOf<uint32_t> {
    typedef uint32_t type __attribute__((vector_size(16)));
};

// Lines of 16 squares in four words: line i is the 16 bits from bit 16 (i / 4) of word i % 4,
// bit j of it square j. One word operation thus serves several lines, and moving every square
// to the next line moves whole words. Squares past the board are always 0.
template <typename Word>
struct Lines {
    using Vector = typename VectorOf<Word>::type;
    Vector w;

    // Single lines are read and written in memory: picking a word of a vector by a number the
    // compiler does not know is slow. Where the processor stores the low bytes of a word first,
    // line i is the 16 bits at byte 2 (i / 4) of word i % 4.
    uint16_t row(int i) const {
        if constexpr (std::endian::native == std::endian::little) {
            uint16_t x;
            std::memcpy(&x, bytes() + line_offset(i), sizeof x);
            return x;
        } else {
            return static_cast<uint16_t>(word(i & 3) >> (16 * (i >> 2)));
        }
    }
    void flip(int i, int j) { set_row(i, static_cast<uint16_t>(row(i) ^ (1u << j))); }
    void set_row(int i, uint16_t line) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes() + line_offset(i), &line, sizeof line);
        } else {
            const int shift = 16 * (i >> 2);
            set_word(i & 3, (word(i & 3) & ~(Word{0xFFFF} << shift)) | Word{line} << shift);
        }
    }
    Word word(int k) const {
        Word x;
        std::memcpy(&x, bytes() + sizeof(Word) * k, sizeof x);
        return x;
    }
    void set_word(int k, Word x) { std::memcpy(bytes() + sizeof(Word) * k, &x, sizeof x); }
    static int line_offset(int i) {
        return static_cast<int>(sizeof(Word)) * (i & 3) + 2 * (i >> 2);
    }
    const char* bytes() const { return reinterpret_cast<const char*>(&w); }
    char* bytes() { return reinterpret_cast<char*>(&w); }
    // The squares that are set in any line.
    uint16_t any() const {
        Word x = w[0] | w[1] | w[2] | w[3];
        for (unsigned shift = 16; shift < 8 * sizeof(Word); shift += 16) {
            x |= x >> shift;
        }
        return static_cast<uint16_t>(x);
    }
};

// The board's lines, and the first eight of them for the boards up to 7 x 7.
using Rows = Lines<uint64_t>;
using SmallRows = Lines<uint32_t>;

inline SmallRows first_eight(const Rows& a) {
    return {__builtin_convertvector(a.w, SmallRows::Vector)};
}

template <typename Word>
constexpr Lines<Word> operator&(const Lines<Word>& a, const Lines<Word>& b) {
    return {a.w & b.w};
}
template <typename Word>
constexpr Lines<Word> operator|(const Lines<Word>& a, const Lines<Word>& b) {
    return {a.w | b.w};
}
template <typename Word>
constexpr Lines<Word> without(const Lines<Word>& a, const Lines<Word>& b) {
    return {a.w & ~b.w};
}

// Every square moved K places along its line, towards higher (K > 0) or lower (K < 0) places.
// A bit moved past either end of a 16-bit line lands in a neighbour's unused places or in
// places that the mask it is combined with keeps at 0.
template <int K, typename Word>
constexpr Lines<Word> along_rows(const Lines<Word>& a) {
    if constexpr (K > 0) {
        return {a.w << K};
    } else {
        return {a.w >> -K};
    }
}

// Every square moved K = 1, 2, 4 or 8 lines on (K > 0) or back (K < 0): word i goes to word
// (i + K) % 4, one line position further each time it passes word 3.
template <int K, typename Word>
constexpr Lines<Word> along_columns(const Lines<Word>& a) {
    // The words that pass word 3 come from the copy shifted by a line position (shuffle
    // numbers 4 ... 7 pick from the second vector).
    using V = typename Lines<Word>::Vector;
    if constexpr (K == 1) {
        return {__builtin_shufflevector(a.w, a.w << 16, 7, 0, 1, 2)};
    } else if constexpr (K == 2) {
        return {__builtin_shufflevector(a.w, a.w << 16, 6, 7, 0, 1)};
    } else if constexpr (K == -1) {
        return {__builtin_shufflevector(a.w, a.w >> 16, 1, 2, 3, 4)};
    } else if constexpr (K == -2) {
        return {__builtin_shufflevector(a.w, a.w >> 16, 2, 3, 4, 5)};
    } else if constexpr (4 * (K > 0 ? K : -K) >= 8 * static_cast<int>(sizeof(Word))) {
        return {V{}};  // past the last line the words hold
    } else if constexpr (K > 0) {
        return {a.w << (4 * K)};
    } else {
        return {a.w >> (-4 * K)};
    }
}

// The number of squares in each byte of each word of a mask.
template <typename Word>
constexpr Lines<Word> byte_counts(const Lines<Word>& x) {
    typename Lines<Word>::Vector w = x.w;
    w -= (w >> 1) & static_cast<Word>(0x5555555555555555u);
    w = (w & static_cast<Word>(0x3333333333333333u)) +
        ((w >> 2) & static_cast<Word>(0x3333333333333333u));
    return {(w + (w >> 4)) & static_cast<Word>(0x0F0F0F0F0F0F0F0Fu)};
}

// The squares of three masks, those of the second counted twice and of the third four times.
// The weighted byte counts of the four words stay below 256; their sum is taken in 16-bit
// parts.
template <typename Word>
constexpr int32_t weighted_count(const Lines<Word>& ones, const Lines<Word>& twos,
                                 const Lines<Word>& fours) {
    const typename Lines<Word>::Vector w =
        byte_counts(ones).w + (byte_counts(twos).w << 1) + (byte_counts(fours).w << 2);
    const Word sum = w[0] + w[1] + w[2] + w[3];
    const Word halves = (sum & static_cast<Word>(0x00FF00FF00FF00FFu)) +
                        ((sum >> 8) & static_cast<Word>(0x00FF00FF00FF00FFu));
    return static_cast<int32_t>(
        static_cast<Word>(halves * static_cast<Word>(0x0001000100010001u)) >>
        (8 * sizeof(Word) - 16));
}

// The squares of two masks: one for each square in either, one more for each in both.
template <typename Word>
constexpr int32_t count_both(const Lines<Word>& a, const Lines<Word>& b) {
    return weighted_count(Lines<Word>{a.w ^ b.w}, a & b, Lines<Word>{});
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
    return {Rows::Vector{w[0], w[1], w[2], w[3]}};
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
    // The slide table of the board's size, and the number of inner squares of its lines.
    const uint16_t* slides;
    int inner;

    // The empty squares a piece at pos reaches along a line with the given pieces (its own bit
    // does not matter), both ways up to the first piece or the edge.
    uint16_t line_reach(uint16_t pieces, int pos) const {
        return slides[(pos << inner) + ((pieces >> 1) & ((1 << inner) - 1))] & ~pieces;
    }
};

// Reads the search's own copies of the position from the board: the masks (ai.masks) and the
// packed position at the root (ai.root_packed). The search does this whenever it starts or
// resumes; code that writes the board and then calls the analysis, the generator, the
// evaluation or make_search_move directly does it too.
void load_search_position();

// True when the masks describe the board (checked at every analysed node in debug builds).
bool board_masks_match();

// Changes the masks for a move of `piece` with the captures it made. The search takes a move
// back by putting back the masks it kept from before the move.
void move_masks(const Move& m, int16_t piece, const Square* captured);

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

// The reach of a piece on a line of n squares, n = 5, 7, ..., 13, for every place and every
// arrangement of the inner squares 1 ... n - 2 (the end squares block nothing beyond
// themselves, so a walk that gets there includes them, and the lookup takes them out again
// when they hold a piece). The five sizes' tables follow one another, and a search only
// touches that of its board, which stays in the processor's nearest cache.
struct SlideTables {
    static constexpr int kEntries = 5 * 8 + 7 * 32 + 9 * 128 + 11 * 512 + 13 * 2048;
    uint16_t reach[kEntries];
    static constexpr int start(int n) {
        int at = 0;
        for (int size = 5; size < n; size += 2) {
            at += size << (size - 2);
        }
        return at;
    }
    constexpr SlideTables() : reach() {
        for (int n = 5; n <= kMaxBoard; n += 2) {
            for (int pos = 0; pos < n; ++pos) {
                for (int inner = 0; inner < (1 << (n - 2)); ++inner) {
                    const int pieces = inner << 1;
                    int squares = 0;
                    for (int s = pos + 1; s < n && !(pieces & (1 << s)); ++s) {
                        squares |= 1 << s;
                    }
                    for (int s = pos - 1; s >= 0 && !(pieces & (1 << s)); --s) {
                        squares |= 1 << s;
                    }
                    reach[start(n) + (pos << (n - 2)) + inner] = static_cast<uint16_t>(squares);
                }
            }
        }
    }
};
extern const SlideTables kSlides;

// The number of squares in a line mask of up to 13 squares.
struct BitCounts {
    uint8_t count[1 << kMaxBoard];
    constexpr BitCounts() : count() {
        for (int i = 1; i < (1 << kMaxBoard); ++i) {
            count[i] = static_cast<uint8_t>(count[i >> 1] + (i & 1));
        }
    }
};
extern const BitCounts kBitCounts;

// The number of squares in a line mask, from a table (the processor's own instruction cannot
// be assumed).
inline int bit_count(uint32_t line) {
    return kBitCounts.count[line];
}

// The lowest and the highest square of a mask that is not empty.
inline int lowest(uint32_t mask) {
    return std::countr_zero(mask);
}
inline int highest(uint32_t mask) {
    return std::bit_width(mask) - 1;
}

}  // namespace rw
