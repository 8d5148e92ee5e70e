// The strong search: move generation from the rows' and columns' masks, make and take-back
// through the rules, iterative deepening, principal-variation search, quiescence and the
// clock.
#include "ai/strong/strong_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ai/board_masks.h"
#include "rules/rules.h"

namespace rw::strong {
namespace {

constexpr int kCells = kMaxBoard * kMaxBoard;
constexpr int kMaxPly = kMaxDepth + 32;  // the deepest ply, quiescence and extensions included
constexpr int kMaxQuiescence = 10;       // half-moves of quiescence beyond the depth
constexpr int kInfinite = kWin + 1;
constexpr int kTimeCheckNodes = 512;  // nodes between two readings of the clock

// The Zobrist keys: one per piece kind and square, and one for white to move.
struct Zobrist {
    uint64_t piece[3][kCells];  // 0 attacker, 1 defender, 2 king
    uint64_t white_to_move;
    constexpr Zobrist() : piece(), white_to_move() {
        uint64_t x = 0x9E3779B97F4A7C15u;
        const auto next = [&x]() {
            // splitmix64
            x += 0x9E3779B97F4A7C15u;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            return z ^ (z >> 31);
        };
        for (auto& kind : piece) {
            for (uint64_t& k : kind) {
                k = next();
            }
        }
        white_to_move = next();
    }
};
constexpr Zobrist kZobrist;

int kind_of(int16_t cell) {
    return cell == kBlack ? 0 : cell == kWhite ? 1 : 2;
}

// The board's lines as masks: rows[r] bit c, cols[c] bit r, for one side or every piece.
struct LineMasks {
    // Sixteen lines (those past the board's size empty), so that all can be read at once.
    uint16_t rows[kLines] = {};
    uint16_t cols[kLines] = {};
    void set(int r, int c) {
        rows[r] = static_cast<uint16_t>(rows[r] | (1u << c));
        cols[c] = static_cast<uint16_t>(cols[c] | (1u << r));
    }
    void clear(int r, int c) {
        rows[r] = static_cast<uint16_t>(rows[r] & ~(1u << c));
        cols[c] = static_cast<uint16_t>(cols[c] & ~(1u << r));
    }
    bool has(int r, int c) const { return (rows[r] >> c) & 1u; }
};

// The sliding reach along a line from the game's slide tables.
struct Slider {
    const uint16_t* slides = nullptr;
    int inner = 0;
    int n = 0;
    unsigned inner_squares = 0;  // the squares 1 ... n - 2 of a line, as the table reads them
    unsigned last = 0;           // the last square of a line
    explicit Slider(int size)
        : slides(kSlides.reach + SlideTables::start(size)),
          inner(size - 2),
          n(size),
          inner_squares((1u << (size - 2)) - 1),
          last(1u << (size - 1)) {}
    uint16_t reach(uint16_t pieces, int pos) const {
        return static_cast<uint16_t>(slides[(pos << inner) + ((pieces >> 1) & inner_squares)] &
                                     ~pieces);
    }
    // The lines open from (r, c) to the edge, with the given pieces: 0 ... 4. Always inlined:
    // the end test after every move makes it (as a call, about 1 % more for the whole search).
    [[gnu::always_inline]] int open_lines(const LineMasks& occ, int r, int c) const {
        return lines_to_edge(reach(occ.rows[r], c), reach(occ.cols[c], r));
    }
    // The lines open to the edge of a square's reach along its row and its column.
    int lines_to_edge(unsigned along_row, unsigned along_col) const {
        return ((along_row & 1u) != 0) + ((along_row & last) != 0) + ((along_col & 1u) != 0) +
               ((along_col & last) != 0);
    }
};

// Sixteen lines of 16 squares, one to a lane (the board's lines first, the rest empty).
typedef uint16_t Lanes __attribute__((vector_size(32)));

// The rows of a side's masks as the lines of a vector mask: line i goes to word i % 4, at
// place i / 4 of the word (the lines past the board's size are empty). With 32-bit words, the
// first eight lines (boards up to 7 x 7).
template <typename Word>
Lines<Word> to_lines(const LineMasks& side) {
    static_assert(kLines == 16);
    typedef uint16_t Eight __attribute__((vector_size(16)));
    if constexpr (std::endian::native == std::endian::little && sizeof(Word) == 8) {
        // A transpose of four words of four lines each, by interleaving lines and then pairs.
        Eight low;
        Eight high;
        std::memcpy(&low, side.rows, sizeof low);
        std::memcpy(&high, side.rows + 8, sizeof high);
        const Eight t0 = __builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11);
        const Eight t1 = __builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15);
        const Eight u0 = __builtin_shufflevector(t0, t1, 0, 8, 1, 9, 2, 10, 3, 11);
        const Eight u1 = __builtin_shufflevector(t0, t1, 4, 12, 5, 13, 6, 14, 7, 15);
        Lines<Word> out;
        std::memcpy(reinterpret_cast<unsigned char*>(&out.w), &u0, sizeof u0);
        std::memcpy(reinterpret_cast<unsigned char*>(&out.w) + sizeof u0, &u1, sizeof u1);
        return out;
    } else if constexpr (std::endian::native == std::endian::little) {
        Eight low;
        std::memcpy(&low, side.rows, sizeof low);
        const Eight words = __builtin_shufflevector(low, low, 0, 4, 1, 5, 2, 6, 3, 7);
        Lines<Word> out;
        std::memcpy(&out.w, &words, sizeof words);
        return out;
    } else {
        Lines<Word> out{};
        for (int r = 0; r < 4 * static_cast<int>(sizeof(Word)) / 2; ++r) {
            out.set_row(r, side.rows[r]);
        }
        return out;
    }
}

// A mask of sixteen lines as one of Word's lines (the first eight for 32-bit words).
template <typename Word>
Lines<Word> narrowed(const Rows& a) {
    if constexpr (sizeof(Word) == 8) {
        return a;
    } else {
        return first_eight(a);
    }
}

// The squares of a mask: the squares of each byte, summed over the words and then over the
// bytes (at most 169 squares: no byte's sum overflows).
template <typename Word>
int count_of(const Lines<Word>& a) {
    const typename Lines<Word>::Vector w = byte_counts(a).w;
    const Word sum = w[0] + w[1] + w[2] + w[3];
    return static_cast<int>(static_cast<Word>(sum * static_cast<Word>(0x0101010101010101u)) >>
                            (8 * sizeof(Word) - 8));
}

// The evaluation's squares for each board size: the throne, the two outer rings, the edge.
struct SizeMasks {
    Rows throne;
    Rows outer_rings;
    Rows edge;
    Rows ring;       // the opening plan's diamond
    Rows outside;    // the squares beyond it
    int pieces = 0;  // the pieces of the start position, the king left out
};
// The steps from the throne to a square along rows and columns (std::abs is not constexpr
// everywhere).
constexpr int from_throne(int n, int r, int c) {
    const int dr = r - n / 2;
    const int dc = c - n / 2;
    return (dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc);
}
struct AllSizeMasks {
    SizeMasks size[5];
    constexpr AllSizeMasks() : size() {
        for (int i = 0; i < 5; ++i) {
            const int n = 5 + 2 * i;
            size[i].throne =
                squares_where(n, [](int m, int r, int c) { return r == m / 2 && c == m / 2; });
            size[i].outer_rings = squares_where(n, [](int m, int r, int c) {
                return std::min(std::min(r, c), std::min(m - 1 - r, m - 1 - c)) <= 1;
            });
            size[i].edge = squares_where(n, [](int m, int r, int c) {
                return r == 0 || c == 0 || r == m - 1 || c == m - 1;
            });
            size[i].ring =
                squares_where(n, [](int m, int r, int c) { return from_throne(m, r, c) == m / 2; });
            size[i].outside =
                squares_where(n, [](int m, int r, int c) { return from_throne(m, r, c) > m / 2; });
            const int start_pieces[5] = {12, 24, 24, 36, 48};  // a test counts them again
            size[i].pieces = start_pieces[i];
        }
    }
};
constexpr AllSizeMasks kAllSizeMasks;
const SizeMasks* const kSizeMasks = kAllSizeMasks.size;

// Every square moved K lines on or back, as along_columns() does, the steps of one and two
// lines written on the two halves of the words (which compilers turn into two-word shuffles
// in registers, where a shuffle of all four words went through memory).
typedef uint64_t HalfWords __attribute__((vector_size(16)));

template <int K>
Rows columns_shifted(const Rows& a) {
    if constexpr (K == 1 || K == -1 || K == 2 || K == -2) {
        const HalfWords lo = __builtin_shufflevector(a.w, a.w, 0, 1);
        const HalfWords hi = __builtin_shufflevector(a.w, a.w, 2, 3);
        HalfWords new_lo;
        HalfWords new_hi;
        if constexpr (K == 1) {
            new_lo = __builtin_shufflevector(hi << 16, lo, 1, 2);
            new_hi = __builtin_shufflevector(lo, hi, 1, 2);
        } else if constexpr (K == -1) {
            new_lo = __builtin_shufflevector(lo, hi, 1, 2);
            new_hi = __builtin_shufflevector(hi, lo >> 16, 1, 2);
        } else if constexpr (K == 2) {
            new_lo = hi << 16;
            new_hi = lo;
        } else {
            new_lo = hi;
            new_hi = lo >> 16;
        }
        return {__builtin_shufflevector(new_lo, new_hi, 0, 1, 2, 3)};
    } else {
        return along_columns<K>(a);
    }
}

template <bool kColumns, int K, typename Word>
Lines<Word> shifted(const Lines<Word>& a) {
    if constexpr (kColumns && sizeof(Word) == 8) {
        return columns_shifted<K>(a);
    } else if constexpr (kColumns) {
        return along_columns<K>(a);
    } else {
        return along_rows<K>(a);
    }
}

// The squares of `open` that the pieces of each side slide over in one direction (K = 1 or
// -1, along rows or columns), with the pieces themselves: a fill that doubles its step (1, 2,
// 4 and 8 squares, enough for a line of 13; the 32-bit words' lines of 7 squares at most need
// no step of 8), the runs of open squares shared by both sides. A bit shifted past a line's
// end lands in another line's unused places, or where open has no run of squares behind it:
// the places past the board are never open.
template <bool kColumns, int K, typename Word>
void slide_fill(Lines<Word>* black, Lines<Word>* white, const Lines<Word>& open_squares) {
    Lines<Word> open = open_squares;
    Lines<Word> b = *black;
    Lines<Word> w = *white;
    b = b | (open & shifted<kColumns, K>(b));
    w = w | (open & shifted<kColumns, K>(w));
    open = open & shifted<kColumns, K>(open);
    b = b | (open & shifted<kColumns, 2 * K>(b));
    w = w | (open & shifted<kColumns, 2 * K>(w));
    open = open & shifted<kColumns, 2 * K>(open);
    b = b | (open & shifted<kColumns, 4 * K>(b));
    w = w | (open & shifted<kColumns, 4 * K>(w));
    if constexpr (sizeof(Word) == 8) {
        open = open & shifted<kColumns, 4 * K>(open);
        b = b | (open & shifted<kColumns, 8 * K>(b));
        w = w | (open & shifted<kColumns, 8 * K>(w));
    }
    *black = b;
    *white = w;
}

// a - b in each line (a 16-bit lane) on its own.
template <typename Word>
Lines<Word> line_difference(const Lines<Word>& a, const Lines<Word>& b) {
    typedef uint16_t Lanes16 __attribute__((vector_size(sizeof(a.w))));
    typedef typename Lines<Word>::Vector Vector;
    return {(Vector)((Lanes16)a.w - (Lanes16)b.w)};
}

// The empty squares each side's pieces reach in one move along their rows and columns.
template <typename Word>
void slide_reach(const Lines<Word>& black, const Lines<Word>& white, const Lines<Word>& empty,
                 Lines<Word>* black_reach, Lines<Word>* white_reach) {
    Lines<Word> b[4] = {black, black, black, black};
    Lines<Word> w[4] = {white, white, white, white};
    // Towards higher places along the rows: in each line, the pieces less twice the movers
    // borrow from each mover's next place up to the next piece (or past the line's end), which
    // the difference flips.
    const Lines<Word> pieces = black | white;
    b[0] = {pieces.w ^ line_difference(pieces, along_rows<1>(black)).w};
    w[0] = {pieces.w ^ line_difference(pieces, along_rows<1>(white)).w};
    slide_fill<false, -1>(&b[1], &w[1], empty);
    slide_fill<true, 1>(&b[2], &w[2], empty);
    slide_fill<true, -1>(&b[3], &w[3], empty);
    *black_reach = (b[0] | b[1] | b[2] | b[3]) & empty;
    *white_reach = (w[0] | w[1] | w[2] | w[3]) & empty;
}

// Eight lines of 16 squares, one to a lane (the processor's vectors are no wider, where
// comparisons of wider ones would be made lane by lane), and as signed numbers for comparing
// them (no line uses its sign bit).
typedef uint16_t EightLanes __attribute__((vector_size(16)));
typedef int16_t SignedEightLanes __attribute__((vector_size(16)));

// The eight lines from `at` on, one to a lane.
EightLanes eight_lines(const uint16_t* at) {
    EightLanes x;
    std::memcpy(&x, at, sizeof x);
    return x;
}

// The halves of sixteen lines (below and above the middle square) with a piece (held, one for
// each) and those whose first piece from the edge is an attacker (by_black), added per line:
// the lowest piece of the low half is an attacker when it is in black; the highest of the high
// half is when the attackers of that half make the larger number.
void count_half_lines(const uint16_t* occupied, const uint16_t* black, uint16_t low_half,
                      uint16_t high_half, EightLanes* held, EightLanes* by_black) {
    for (int part = 0; part < 2; ++part) {
        const EightLanes any = eight_lines(occupied + 8 * part);
        const EightLanes attackers = eight_lines(black + 8 * part);
        const EightLanes low = any & low_half;
        const EightLanes high = any & high_half;
        // Comparisons give -1 where they hold.
        *held -= (EightLanes)((low != 0) + (high != 0));
        *by_black -=
            (EightLanes)(((low & -low & attackers) != 0) + ((SignedEightLanes)(high & attackers) >
                                                            (SignedEightLanes)(high & ~attackers)));
    }
}

// Who holds the halves of the rows and the columns (sixteen of each, read at once): the first
// piece from the edge in each half, an attacker (black_count) or a defender or the king
// (white_count).
void half_lines(const LineMasks& occ, const LineMasks& black, uint16_t low_half, uint16_t high_half,
                int* black_count, int* white_count) {
    EightLanes held{};
    EightLanes by_black{};
    count_half_lines(occ.rows, black.rows, low_half, high_half, &held, &by_black);
    count_half_lines(occ.cols, black.cols, low_half, high_half, &held, &by_black);
    // At most eight for a lane and 64 in all: both sums in one, a byte each.
    const EightLanes both = held | (by_black << 8);
    uint64_t words[2];
    std::memcpy(words, &both, sizeof both);
    const uint64_t sum = words[0] + words[1];
    const auto total = static_cast<int>((sum * 0x0001000100010001u) >> 48);
    *black_count = total >> 8;
    *white_count = (total & 0xFF) - *black_count;
}

bool beside_throne(int r, int c, int centre) {
    return std::abs(r - centre) + std::abs(c - centre) == 1;
}

}  // namespace

const Weights& Default_weights(int /*size*/) {
    // Fitted by runeward-tool strong-tune --games 300 --size 7 --depth 3 --seed 1 --steps 4000
    // (docs/strong-engine.md): 93.8 % against personality 16 on 7 x 7 where the hand-set ones
    // scored 70 %. Every size plays with them for now. The blockade's terms are measured (on 9 x 9
    // and larger) and fitted by strong-tune, but no weight for them won a match yet, so they are
    // 0 here.
    static const Weights weights = {
        53,    // white_piece
        169,   // black_piece
        46,    // open_line
        1500,  // two_open_lines
        50,    // escape_route
        -5,    // king_reach
        -33,   // cordon
        -15,   // edge_guard
        7,     // hanging
        8,     // king_attacker
        -29,   // king_defender
        9,     // king_centre
        40,    // tempo
        200,   // fork
        127,   // king_threat
        -21,   // black_lines
        49,    // white_lines
        58,    // white_edge
        10,    // lone_king_reach (set by hand)
        25,    // lone_king_attacker (set by hand)
        0,     // region_edge
        0,     // ring_closed
        0,     // region_square
        0,     // plan_ring
        0,     // plan_open_edge
        0,     // plan_outside
    };
    return weights;
}

const Weights& Attackers_weights(int size) {
    // Fitted by runeward-tool strong-tune --games 300 --size 9 --depth 3 --attacker-depth 4
    // --ring-plies 20 --play-own --seed 2 --steps 4000 ("fit 2" in docs/strong-engine.md), the
    // lone king's two weights as in Default_weights().
    static const Weights weights = {
        104,   // white_piece
        171,   // black_piece
        39,    // open_line
        1500,  // two_open_lines
        -37,   // escape_route
        65,    // king_reach
        -29,   // cordon
        -29,   // edge_guard
        33,    // hanging
        48,    // king_attacker
        -34,   // king_defender
        32,    // king_centre
        29,    // tempo
        202,   // fork
        75,    // king_threat
        -6,    // black_lines
        -23,   // white_lines
        4,     // white_edge
        10,    // lone_king_reach (set by hand)
        25,    // lone_king_attacker (set by hand)
        25,    // region_edge
        10,    // ring_closed
        -9,    // region_square
        -25,   // plan_ring
        -25,   // plan_open_edge
        86,    // plan_outside
    };
    // On 11 x 11 they won 22 of 50 games as the attackers where the default weights won 1, on
    // 13 x 13 8 of 16 where the default weights won none (12 repetitions); on 9 x 9 they won no
    // more.
    return size == 11 || size == 13 ? weights : Default_weights(size);
}

namespace {

// The attackers' blockade: the king's region, flooded one square at a time (as the king could
// walk) from the king through every square no attacker holds, and the edge squares in it.
void blockade(const LineMasks& black, int n, int kr, int kc, Features* f) {
    const uint16_t line = line_squares(n);
    uint16_t open[kMaxBoard];
    uint16_t region[kMaxBoard] = {};
    for (int r = 0; r < n; ++r) {
        open[r] = static_cast<uint16_t>(line & ~black.rows[r]);
    }
    region[kr] = static_cast<uint16_t>(1u << kc);
    for (bool grew = true; grew;) {
        grew = false;
        for (int r = 0; r < n; ++r) {
            unsigned x = region[r];
            if (r > 0) {
                x |= region[r - 1];
            }
            if (r < n - 1) {
                x |= region[r + 1];
            }
            x &= open[r];
            // Along the row: the runs of open squares the region touches.
            for (unsigned y = 0; y != x;) {
                y = x;
                x = (x | (x << 1) | (x >> 1)) & open[r];
            }
            if (x != region[r]) {
                region[r] = static_cast<uint16_t>(x);
                grew = true;
            }
        }
    }
    const uint16_t ends = static_cast<uint16_t>(1u | (1u << (n - 1)));
    int edge = bit_count(region[0]) + bit_count(region[n - 1]);
    int squares = edge;
    for (int r = 1; r < n - 1; ++r) {
        edge += bit_count(static_cast<uint16_t>(region[r] & ends));
        squares += bit_count(region[r]);
    }
    f->region_edge = edge;
    f->ring_closed = edge == 0 ? 1 : 0;
    f->region_squares = squares;
}

// The rules' king test (Count_king_attackers): the attackers beside the king and the last
// empty square beside it (-1 when none), for a caller that made it already.
struct KingTest {
    int16_t around = 0;
    int16_t free_row = -1;
    int16_t free_col = -1;
};

KingTest king_test() {
    KingTest t;
    t.around = Count_king_attackers(&t.free_row, &t.free_col);
    return t;
}

// The end of a line by the rules (Search::Decided()), with the king test it makes (left as it
// is when the king is on the edge).
int decided(KingTest* test) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    if (kr == 0 || kc == 0 || kr == n - 1 || kc == n - 1) {
        return 1;
    }
    *test = king_test();
    if (test->around == 4 || (test->around == 3 && beside_throne(kr, kc, game.params.centre))) {
        return -1;
    }
    return 0;
}

// The king's squares in one move and the lines open to the edge from each, the king's square
// left empty: the squares, their lines (at most two a square: the escape routes in two moves)
// and the forks (squares with two or more lines). With block (a row's squares to a line), the
// squares that close the forks (the king's way to each and the open lines from it) go into it.
struct KingWays {
    int reach = 0;
    int escape_routes = 0;
    int forks = 0;
};

KingWays king_ways(const LineMasks& occ, const Slider& slider, int kr, int kc, uint16_t* block) {
    // The king's row and column without it (its other squares' lines are the board's).
    const auto king_row = static_cast<uint16_t>(occ.rows[kr] & ~(1u << kc));
    const auto king_col = static_cast<uint16_t>(occ.cols[kc] & ~(1u << kr));
    const unsigned last = slider.last;
    KingWays ways;
    const auto visit = [&](int r, int c, uint16_t row, uint16_t col) {
        const unsigned rr = slider.reach(row, c);
        const unsigned cr = slider.reach(col, r);
        const int lines = slider.lines_to_edge(rr, cr);
        ++ways.reach;
        ways.escape_routes += std::min(2, lines);
        if (lines < 2) {
            return;
        }
        ++ways.forks;
        if (block == nullptr) {
            return;
        }
        // The way from the king to the fork square, the square included.
        if (r == kr) {
            const int low = std::min(c, kc);
            const int high = std::max(c, kc);
            block[r] |= static_cast<uint16_t>(((2u << high) - (1u << low)) & ~(1u << kc));
        } else {
            for (int q = std::min(r, kr); q <= std::max(r, kr); ++q) {
                if (q != kr)
                    block[q] |= static_cast<uint16_t>(1u << c);
            }
        }
        if (rr & 1u)
            block[r] |= static_cast<uint16_t>(rr & below(c));
        if (rr & last)
            block[r] |= static_cast<uint16_t>(rr & above(c));
        for (unsigned b = cr & ((cr & 1u) ? below(r) : 0u); b; b &= b - 1)
            block[std::countr_zero(b)] |= static_cast<uint16_t>(1u << c);
        for (unsigned b = cr & ((cr & last) ? above(r) : 0u); b; b &= b - 1)
            block[std::countr_zero(b)] |= static_cast<uint16_t>(1u << c);
    };
    for (unsigned b = slider.reach(occ.rows[kr], kc); b != 0; b &= b - 1) {
        const int c = std::countr_zero(b);
        visit(kr, c, king_row, occ.cols[c]);
    }
    for (unsigned b = slider.reach(occ.cols[kc], kr); b != 0; b &= b - 1) {
        const int r = std::countr_zero(b);
        visit(r, kc, occ.rows[r], king_col);
    }
    return ways;
}

// What the search made of the king in a position already, for the evaluation not to make it
// again: the rules' king test, the lines open from the king's square, and (ways_known) its
// squares in one move.
struct KingFacts {
    KingTest test;
    int open_lines = 0;
    bool ways_known = false;
    KingWays ways;
};

// The evaluation on the position's masks: black's pieces, white's with the king, and both
// (slider: the board size's), with what the caller knows of the king already (known).
template <typename Word>
int evaluate_masks(const LineMasks& black, const LineMasks& white, const LineMasks& occ,
                   const Slider& slider, const Weights& w, Features* features,
                   const KingFacts* known) {
    using Masks = Lines<Word>;
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    // Where each side's pieces reach in one move, the throne left out: only the king stops
    // there.
    const Masks black_lines = to_lines<Word>(black);
    const Masks white_lines = to_lines<Word>(white);
    const Masks empty = without(narrowed<Word>(board_squares(n)), black_lines | white_lines);
    const SizeMasks& sized_rows = kSizeMasks[(n - 5) / 2];
    const struct {
        Masks throne;
        Masks outer_rings;
        Masks edge;
    } sized = {narrowed<Word>(sized_rows.throne), narrowed<Word>(sized_rows.outer_rings),
               narrowed<Word>(sized_rows.edge)};
    Masks black_reach;
    Masks white_reach;
    slide_reach(black_lines, white_lines, empty, &black_reach, &white_reach);
    black_reach = without(black_reach, sized.throne);
    white_reach = without(white_reach, sized.throne);

    Features f;
    f.white_pieces = game.white_count;
    f.black_pieces = game.black_count;
    const int kr = game.king_row;
    const int kc = game.king_col;
    f.open_lines = known != nullptr ? known->open_lines : slider.open_lines(occ, kr, kc);
    // The king's squares in one move, and the lines open to the edge from each.
    const KingWays ways = known != nullptr && known->ways_known
                              ? known->ways
                              : king_ways(occ, slider, kr, kc, nullptr);
    f.king_reach = ways.reach;
    f.escape_routes = ways.escape_routes;
    f.forks = ways.forks;
    // The attackers' ring: pieces on the edge or next to it, and the edge squares they hold or
    // reach.
    f.cordon = count_of(black_lines & sized.outer_rings);
    f.edge_guard = count_of((black_reach | black_lines) & sized.edge);
    f.white_edge = count_of((white_reach | white_lines) & sized.edge);
    const uint16_t line = line_squares(n);
    // Who holds each half line: the first piece met coming in from the edge, in each half row
    // and half column (the middle line's halves end at the middle square).
    {
        const auto low_half = static_cast<uint16_t>((1u << centre) - 1);
        const auto high_half = static_cast<uint16_t>(line & ~((1u << (centre + 1)) - 1));
        half_lines(occ, black, low_half, high_half, &f.black_lines, &f.white_lines);
    }
    // Pieces the other side captures with one move: an enemy on one side, an empty square on
    // the other that an enemy piece reaches (the king is not captured so, and captures as a
    // defender).
    {
        const auto hanging = [](const Masks& hostile, const Masks& landing) {
            return (shifted<true, 1>(hostile) & shifted<true, -1>(landing)) |
                   (shifted<true, -1>(hostile) & shifted<true, 1>(landing)) |
                   (along_rows<1>(hostile) & along_rows<-1>(landing)) |
                   (along_rows<-1>(hostile) & along_rows<1>(landing));
        };
        Masks defenders = white_lines;
        defenders.flip(game.king_row, game.king_col);
        f.hanging_white = count_of(defenders & hanging(black_lines, black_reach));
        f.hanging_black = count_of(black_lines & hanging(white_lines, white_reach));
    }
    // The king's neighbours (the attackers counted by the rules' king test below; the
    // defenders on the masks: lines past the board are empty) and its way out from the throne.
    {
        const unsigned beside = (1u << (kc + 1)) | (kc > 0 ? 1u << (kc - 1) : 0u);
        const unsigned column = 1u << kc;
        f.king_defenders = bit_count(white.rows[kr] & beside) +
                           ((white.rows[kr + 1] & column) != 0) +
                           (kr > 0 && (white.rows[kr - 1] & column) != 0);
    }
    f.king_centre = std::abs(kr - centre) + std::abs(kc - centre);
    // One attacker short of taking the king, with an attacker that reaches the last square.
    {
        const KingTest test = known != nullptr ? known->test : king_test();
        const int free_row = test.free_row;
        const int free_col = test.free_col;
        const int around = test.around;
        f.king_attackers = around;
        const bool short_one = around == 3 || (around == 2 && beside_throne(kr, kc, centre));
        f.king_threat =
            short_one && free_row >= 0 && ((black_reach.row(free_row) >> free_col) & 1u) != 0 ? 1
                                                                                              : 0;
    }
    // The opening plan (the larger boards only): the attackers on the diamond, the edges they
    // left, the defenders that got out past it; while few pieces have been taken.
    if (n >= 9) {
        const int taken = sized_rows.pieces - f.white_pieces - f.black_pieces;
        f.opening = std::clamp(kOpeningSteps + 2 - taken, 0, kOpeningSteps);
        if (f.opening > 0 && (features != nullptr || w.plan_ring != 0 || w.plan_open_edge != 0 ||
                              w.plan_outside != 0)) {
            // 9 x 9 and larger take the 64-bit words: the masks as they are.
            f.plan_ring = count_of(black_lines & narrowed<Word>(sized_rows.ring));
            f.plan_open_edges = (black.rows[0] == 0) + (black.rows[n - 1] == 0) +
                                (black.cols[0] == 0) + (black.cols[n - 1] == 0);
            Masks defenders = white_lines;
            defenders.flip(kr, kc);
            f.plan_outside = count_of(defenders & narrowed<Word>(sized_rows.outside));
        }
    }
    // The blockade only where it counts (the larger boards) and when weighed or asked for.
    if (n >= 9 &&
        (features != nullptr || w.region_edge != 0 || w.ring_closed != 0 || w.region_square != 0)) {
        blockade(black, n, kr, kc, &f);
    }
    if (features != nullptr) {
        *features = f;
    }

    const int side = game.side;
    int score = w.white_piece * f.white_pieces - w.black_piece * f.black_pieces;
    if (f.open_lines >= 2 || (f.open_lines >= 1 && side == 1)) {
        score += w.two_open_lines;
    } else if (f.open_lines == 1) {
        score += w.open_line;
    } else if (f.forks >= 2 || (f.forks == 1 && side == 1)) {
        score += w.two_open_lines - w.two_open_lines / 3;
    } else if (f.forks == 1) {
        score += w.fork;
    }
    if (f.king_threat != 0) {
        score -= side == -1 ? w.two_open_lines : w.king_threat;
    }
    score += w.escape_route * f.escape_routes + w.king_reach * f.king_reach;
    // Against a king with few defenders left (the fitted weights come from games where it has
    // them) the attackers close in: the king's squares and its attackers weigh the more, the
    // fewer its defenders.
    const int alone = 4 - std::min<int>(f.white_pieces, 4);
    score +=
        alone * (w.lone_king_reach * f.king_reach - w.lone_king_attacker * f.king_attackers) / 4;
    score -= w.cordon * f.cordon + w.edge_guard * f.edge_guard;
    // A hanging piece of the side not to move is lost next move; the mover's own may be saved.
    if (side == 1) {
        score += w.hanging * f.hanging_black - w.hanging / 3 * f.hanging_white;
    } else {
        score += w.hanging / 3 * f.hanging_black - w.hanging * f.hanging_white;
    }
    score -= w.king_attacker * f.king_attackers;
    score += w.king_defender * f.king_defenders + w.king_centre * f.king_centre;
    score += w.tempo * side;
    // The half lines count while the defenders have pieces to break a ring with; against a
    // king (nearly) alone the attackers must close in, leaving the edge.
    score += (w.white_lines * f.white_lines - w.black_lines * f.black_lines) *
             std::min<int>(f.white_pieces, 4) / 4;
    score += w.white_edge * f.white_edge;
    score += w.region_edge * f.region_edge + w.region_square * f.region_squares -
             w.ring_closed * f.ring_closed;
    score += (w.plan_open_edge * f.plan_open_edges + w.plan_outside * f.plan_outside -
              w.plan_ring * f.plan_ring) *
             f.opening / kOpeningSteps;
    return std::clamp(score, -kWonScore + 1, kWonScore - 1);
}

// The evaluation with the narrower masks where every line fits (boards up to 7 x 7).
int evaluate_masks(const LineMasks& black, const LineMasks& white, const LineMasks& occ,
                   const Slider& slider, const Weights& w, Features* features,
                   const KingFacts* known = nullptr) {
    if (game.params.board_size <= 7) {
        return evaluate_masks<uint32_t>(black, white, occ, slider, w, features, known);
    }
    return evaluate_masks<uint64_t>(black, white, occ, slider, w, features, known);
}

}  // namespace

int Evaluate(const Weights& w, Features* features) {
    const int n = game.params.board_size;
    LineMasks black, white;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int16_t v = game.board[r][c];
            if (v == kBlack) {
                black.set(r, c);
            } else if (v != kEmpty) {
                white.set(r, c);
            }
        }
    }
    LineMasks occ;
    for (int i = 0; i < kLines; ++i) {
        occ.rows[i] = static_cast<uint16_t>(black.rows[i] | white.rows[i]);
        occ.cols[i] = static_cast<uint16_t>(black.cols[i] | white.cols[i]);
    }
    return evaluate_masks(black, white, occ, Slider(n), w, features);
}

// The search's state: the position's masks and key, the path's keys for the repetition rule,
// the move lists and the ordering tables.
struct Search::State {
    explicit State(size_t mb) : table(mb), weights(Default_weights(7)) {}

    TranspositionTable table;
    Weights weights;
    bool own_weights = false;         // given by Set_weights: kept on every size
    bool attackers_weights = true;    // Attackers_weights when the search plays the attackers
    bool weighing_attackers = false;  // the weights in use are Attackers_weights(n)

    int n = 0;
    int centre = 0;
    Slider slider{5};
    LineMasks occ;
    LineMasks side_masks[2];  // 0 black's pieces, 1 white's with the king
    uint64_t key = 0;

    // keys[i]: the key of position i, from the game's last capture on; the root is at
    // root_index and the position at ply p at root_index + p. reset_from[p]: the first index
    // that position p can repeat (after the last capture before it).
    std::vector<uint64_t> keys;
    int root_index = 0;
    int reset_from[kMaxPly + 2] = {};
    int16_t moves_played = 0;

    struct Undo {
        Move move;
        Square captured[3];
        int count;
        uint64_t key;
    };
    Undo undo[kMaxPly + 1];

    Move moves[kMaxPly][kMovesPerPly];
    int order[kMaxPly][kMovesPerPly];
    // pick()'s tournament trees (pick_tree_from[ply]: the first place the ply's tree holds, -1
    // when the ply picks by scanning).
    static constexpr int kPickTreeMoves = 24;
    uint64_t pick_tree[kMaxPly][2 * kMovesPerPly];
    int pick_tree_from[kMaxPly] = {};
    int first_pick[kMaxPly] = {};  // the first of the highest order, found as the ply's moves
                                   // were ordered
    Move killers[kMaxPly][2] = {};
    // History by side, from-square and to-square; a move stays in its row or its column, so
    // the to-square is its column (0 ... 12) or 13 + its row: 26 places a square, a table
    // that stays in the nearer caches.
    static constexpr int kHistoryTargets = 2 * kMaxBoard;
    int history[2][kCells][kHistoryTargets] = {};
    int& history_of(int player, const Move& m) {
        return history[player][m.from_row * kMaxBoard + m.from_col]
                      [m.to_row == m.from_row ? m.to_col : kMaxBoard + m.to_row];
    }
    Move pv[kMaxPly + 1][kMaxPly + 1];
    int pv_length[kMaxPly + 1] = {};

    // The root's moves, best first, with their scores of the current iteration.
    std::vector<Move> root_moves;
    Move iteration_best = no_move;
    int iteration_score = 0;

    uint64_t nodes = 0;
    uint64_t total_nodes = 0;
    bool timed = false;
    bool stopped = false;
    int until_poll = 0;  // nodes to the next reading of the clock
    int64_t hard_deadline = 0;
    SearchClock* clock = nullptr;
    const std::function<bool()>* stop = nullptr;  // the caller's stop hook, or none
    int root_depth = 0;
    bool null_before[kMaxPly + 2] = {};  // the move into this ply was a pass

    void load_position();
    uint64_t key_of_board() const;
    int generate(Move* out) const;
    int generate_onto(Move* out, const LineMasks* targets, bool all_king_moves) const;
    int captures_of(const Move& m) const;
    void capture_squares(uint16_t* out) const;
    int captures_to(const uint16_t* squares, const Move& m) const {
        return ((squares[m.to_row] >> m.to_col) & 1u) != 0 ? captures_of(m) : 0;
    }
    void make(const Move& m, int ply);
    void unmake(int ply);
    bool repeated(int ply) const;
    void poll_clock();
    int open_lines() const { return slider.open_lines(occ, game.king_row, game.king_col); }
    // The king in the position at each ply (its test and open lines), made once by decide()
    // after the move that leads there and read by the node and its evaluation.
    KingFacts king_at[kMaxPly + 2];
    int decide(int ply);
    // The evaluation for the side to move, through a cache by the position's key (the key
    // holds the side to move; the cache is emptied when the weights or the board's size
    // change).
    struct EvalSlot {
        uint64_t key = 0;
        int score = 0;
    };
    static constexpr size_t kEvalSlots = size_t{1} << 15;
    std::vector<EvalSlot> eval_cache = std::vector<EvalSlot>(kEvalSlots);
    int eval(const KingFacts& known) {
        EvalSlot& slot = eval_cache[key & (kEvalSlots - 1)];
        if (slot.key == key && key != 0) {
            return slot.score;
        }
        const int score =
            (evaluate_masks(side_masks[0], side_masks[1], occ, slider, weights, nullptr, &known) +
             offset) *
            game.side;
        slot.key = key;
        slot.score = score;
        return score;
    }
    // Scores relative to the start: the evaluation of the size's start position is taken off,
    // so that an even game scores about 0 (and so does a draw); contempt: a draw is worth
    // this much less than 0 to the side to move at the root.
    int offset = 0;
    int offset_size = 0;
    int contempt = kContempt;
    void measure_offset();
    int draw_score(int ply) const { return ply % 2 == 0 ? -contempt : contempt; }
    int generate_captures(Move* out) const;
    int movers_to(int lr, int lc, Move* out, int count) const;
    bool reaches(const Square& to, int side) const;
    bool king_one_short(const KingTest& test, Square* free_square) const;
    void order_moves(int ply, int count, const Move& table_move);
    int generate_ordered(int ply, const Move& table_move);
    bool special_first(const Move& table_move, const Move& killer0, const Move& killer1,
                       Move* first, int* value) const;
    // The history's changes while a node searches its first move before generating the others
    // (deferring: how many such nodes are open), so that it generates them with the history as
    // it was before: each entry the value it held and its place.
    struct HistoryChange {
        int* entry;
        int value;
    };
    std::vector<HistoryChange> history_log;
    int deferring = 0;
    void add_history(int player, const Move& m, int depth) {
        int& h = history_of(player, m);
        if (deferring > 0) {
            history_log.push_back({&h, h});
        }
        h = std::min(h + depth * depth, 1 << 24);
    }
    void swap_history(size_t from, bool back);
    Move pick(int ply, int count, int i);
    static uint64_t pick_key(int order_value, int place);
    static int pick_place(uint64_t key);
    void build_pick_tree(int ply, int count, int from);
    void update_pick_tree(int ply, int node);
    int search(int depth, int alpha, int beta, int ply, bool pv_node);
    // The quiescence search, and its part after the clock and the repetitions are checked
    // (where search() turns to it, having checked them).
    int quiesce(int alpha, int beta, int ply, int qply);
    int quiesce_checked(int alpha, int beta, int ply, int qply);
    int root_search(int depth, int alpha, int beta);
    void update_pv(int ply, const Move& m);
};

void Search::State::load_position() {
    n = game.params.board_size;
    // The attackers' own weights where they have them: a change of side empties the table,
    // whose scores came from the other weights (a game's engine plays one side throughout).
    const bool attackers = !own_weights && attackers_weights && game.side == -1 &&
                           &Attackers_weights(n) != &Default_weights(n);
    if (attackers != weighing_attackers) {
        weighing_attackers = attackers;
        offset_size = 0;
        table.Clear();
    }
    if (offset_size != n) {
        if (!own_weights) {
            weights = attackers ? Attackers_weights(n) : Default_weights(n);
        }
        measure_offset();
    }
    centre = game.params.centre;
    slider = Slider(n);
    occ = LineMasks{};
    side_masks[0] = side_masks[1] = LineMasks{};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (game.board[r][c] != kEmpty) {
                occ.set(r, c);
                side_masks[game.board[r][c] == kBlack ? 0 : 1].set(r, c);
            }
        }
    }
    key = key_of_board();
    // The game's positions since its last capture, from the rules' packed copies, then the root.
    keys.clear();
    moves_played = game.moves_played;
    const int first = std::clamp<int>(game.last_capture_index, 0, game.moves_played);
    int16_t board[kMaxBoard][kMaxBoard];
    for (int i = first; i < game.moves_played && i <= game.past_board_top; ++i) {
        Unpack_position(game.past_board[i], static_cast<int16_t>(n), board);
        uint64_t k = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (board[r][c] != kEmpty) {
                    k ^= kZobrist.piece[kind_of(board[r][c])][r * kMaxBoard + c];
                }
            }
        }
        // Position i has the side to move of the root when (moves_played - i) is even.
        const int side_then = ((game.moves_played - i) % 2 == 0) ? game.side : -game.side;
        if (side_then == 1) {
            k ^= kZobrist.white_to_move;
        }
        keys.push_back(k);
    }
    root_index = static_cast<int>(keys.size());
    keys.push_back(key);
    keys.resize(static_cast<size_t>(root_index + kMaxPly + 2));
    reset_from[0] = 0;
}

// The evaluation of the start position of the board's size, the attackers to move, with these
// weights: what the evaluation gives an even game.
void Search::State::measure_offset() {
    std::fill(eval_cache.begin(), eval_cache.end(), EvalSlot{});
    const int16_t size = game.params.board_size;
    int16_t board[kMaxBoard][kMaxBoard];
    std::memcpy(board, game.board, sizeof board);
    const int16_t kept[6] = {game.white_count, game.black_count, game.king_row,
                             game.king_col,    game.side,        game.player};
    Set_up_board(game.board, size);
    game.white_count = game.black_count = 0;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            game.white_count =
                static_cast<int16_t>(game.white_count + (game.board[r][c] == kWhite));
            game.black_count =
                static_cast<int16_t>(game.black_count + (game.board[r][c] == kBlack));
        }
    }
    game.king_row = game.king_col = game.params.centre;
    game.side = -1;
    game.player = 0;
    offset = -Evaluate(weights);
    offset_size = size;
    std::memcpy(game.board, board, sizeof board);
    game.white_count = kept[0];
    game.black_count = kept[1];
    game.king_row = kept[2];
    game.king_col = kept[3];
    game.side = kept[4];
    game.player = kept[5];
}

uint64_t Search::State::key_of_board() const {
    uint64_t k = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (game.board[r][c] != kEmpty) {
                k ^= kZobrist.piece[kind_of(game.board[r][c])][r * kMaxBoard + c];
            }
        }
    }
    return game.side == 1 ? k ^ kZobrist.white_to_move : k;
}

int Search::State::generate(Move* out) const {
    return generate_onto(out, nullptr, true);
}

// The moves of the side to move onto the target squares (every move without targets; every
// king move with all_king_moves), in the order of generate(): those of the pieces row by row,
// each piece's along its row and then along its column.
int Search::State::generate_onto(Move* out, const LineMasks* targets, bool all_king_moves) const {
    int count = 0;
    const LineMasks& own = side_masks[game.player];
    // With targets, only the pieces in a row or a column that holds one (and the king with
    // all_king_moves) have moves: the others are passed over.
    unsigned target_cols = line_squares(n);
    if (targets != nullptr) {
        target_cols = 0;
        for (int c = 0; c < n; ++c) {
            target_cols |= targets->cols[c] != 0 ? 1u << c : 0u;
        }
    }
    for (int r = 0; r < n; ++r) {
        unsigned movers = own.rows[r];
        if (targets != nullptr && targets->rows[r] == 0) {
            movers &=
                target_cols | (all_king_moves && r == game.king_row ? 1u << game.king_col : 0u);
        }
        for (unsigned bits = movers; bits != 0; bits &= bits - 1) {
            const int c = std::countr_zero(bits);
            const bool king = r == game.king_row && c == game.king_col;
            const bool everywhere = targets == nullptr || (king && all_king_moves);
            const unsigned row_targets = everywhere ? ~0u : targets->rows[r];
            const unsigned col_targets = everywhere ? ~0u : targets->cols[c];
            unsigned along_row = row_targets != 0 ? slider.reach(occ.rows[r], c) & row_targets : 0u;
            unsigned along_col = col_targets != 0 ? slider.reach(occ.cols[c], r) & col_targets : 0u;
            if (!king) {
                // Only the king stops on the throne.
                if (r == centre) {
                    along_row &= ~(1u << centre);
                }
                if (c == centre) {
                    along_col &= ~(1u << centre);
                }
            }
            const auto r16 = static_cast<int16_t>(r);
            const auto c16 = static_cast<int16_t>(c);
            for (; along_row != 0; along_row &= along_row - 1) {
                out[count++] =
                    Move{r16, c16, r16, static_cast<int16_t>(std::countr_zero(along_row))};
            }
            for (; along_col != 0; along_col &= along_col - 1) {
                out[count++] =
                    Move{r16, c16, static_cast<int16_t>(std::countr_zero(along_col)), c16};
            }
        }
    }
    return count;
}

// The moves that capture: for each enemy piece with an own piece beyond it and an empty square
// on the near side, the own pieces that reach that square (each move once).
int Search::State::generate_captures(Move* out) const {
    int count = 0;
    const int16_t side = game.side;
    const LineMasks& enemy = side_masks[game.player == 0 ? 1 : 0];
    const auto own_at = [&](int r, int c) { return game.board[r][c] * side > 0; };
    const auto add_movers = [&](int lr, int lc, int skip_dr, int skip_dc) {
        // The nearest piece in each direction from the landing square, the enemy's side left
        // out.
        const int dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : dirs) {
            if (d[0] == skip_dr && d[1] == skip_dc) {
                continue;
            }
            int r = -1;
            int c = -1;
            if (d[0] == 0) {
                const unsigned pieces = occ.rows[lr] & (d[1] > 0 ? above(lc) : below(lc));
                if (pieces == 0)
                    continue;
                r = lr;
                c = d[1] > 0 ? lowest(pieces) : highest(pieces);
            } else {
                const unsigned pieces = occ.cols[lc] & (d[0] > 0 ? above(lr) : below(lr));
                if (pieces == 0)
                    continue;
                c = lc;
                r = d[0] > 0 ? lowest(pieces) : highest(pieces);
            }
            if (!own_at(r, c) || (lr == centre && lc == centre && game.board[r][c] != kKing)) {
                continue;
            }
            const Move m{static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<int16_t>(lr),
                         static_cast<int16_t>(lc)};
            if (std::find(out, out + count, m) == out + count) {
                out[count++] = m;
            }
        }
    };
    // The enemy pieces (the king is not captured so) with an own piece on one side and an
    // empty square on the other, found on the masks eight lines at a time (the lines before and
    // after read from padded copies), then visited in the order a scan of every enemy piece and
    // of the four directions (up, down, left, right) would find them.
    uint16_t own[kLines + 2] = {};    // line r at r + 1
    uint16_t empty[kLines + 2] = {};  // the board's empty squares, line r at r + 1
    uint16_t targets[kLines];
    std::memcpy(own + 1, side_masks[game.player].rows, kLines * sizeof(uint16_t));
    std::memcpy(targets, enemy.rows, sizeof targets);
    targets[game.king_row] = static_cast<uint16_t>(targets[game.king_row] & ~(1u << game.king_col));
    const unsigned line = line_squares(n);
    for (int r = 0; r < n; ++r) {
        empty[r + 1] = static_cast<uint16_t>(line & ~occ.rows[r]);
    }
    // Per line: landing below the piece with the own piece above it, landing above with the own
    // piece below, landing to its right with the own piece on its left, and to its left.
    uint16_t from_above_lines[kLines];
    uint16_t from_below_lines[kLines];
    uint16_t from_left_lines[kLines];
    uint16_t from_right_lines[kLines];
    for (int part = 0; part < kLines; part += 8) {
        const EightLanes e = eight_lines(targets + part);
        const EightLanes o = eight_lines(own + 1 + part);
        const EightLanes empty_here = eight_lines(empty + 1 + part);
        const EightLanes above_lines = e & eight_lines(own + part) & eight_lines(empty + 2 + part);
        const EightLanes below_lines = e & eight_lines(own + 2 + part) & eight_lines(empty + part);
        const EightLanes left_lines = e & (o << 1) & (empty_here >> 1);
        const EightLanes right_lines = e & (o >> 1) & (empty_here << 1);
        std::memcpy(from_above_lines + part, &above_lines, sizeof above_lines);
        std::memcpy(from_below_lines + part, &below_lines, sizeof below_lines);
        std::memcpy(from_left_lines + part, &left_lines, sizeof left_lines);
        std::memcpy(from_right_lines + part, &right_lines, sizeof right_lines);
    }
    for (int er = 0; er < n; ++er) {
        const unsigned from_above = from_above_lines[er];
        const unsigned from_below = from_below_lines[er];
        const unsigned from_left = from_left_lines[er];
        const unsigned from_right = from_right_lines[er];
        for (unsigned bits = from_above | from_below | from_left | from_right; bits != 0;
             bits &= bits - 1) {
            const int ec = std::countr_zero(bits);
            if ((from_above >> ec) & 1u) {
                add_movers(er + 1, ec, -1, 0);
            }
            if ((from_below >> ec) & 1u) {
                add_movers(er - 1, ec, 1, 0);
            }
            if ((from_left >> ec) & 1u) {
                add_movers(er, ec + 1, 0, -1);
            }
            if ((from_right >> ec) & 1u) {
                add_movers(er, ec - 1, 0, 1);
            }
        }
    }
    return count;
}

// Adds the moves of the side to move onto the empty square (lr, lc): the nearest piece in each
// direction, when it is the mover's (only the king stops on the throne); each move once.
int Search::State::movers_to(int lr, int lc, Move* out, int count) const {
    const int16_t side = game.side;
    const int ends[4][2] = {
        {lr, (occ.rows[lr] & below(lc)) != 0 ? highest(occ.rows[lr] & below(lc)) : -1},
        {lr, (occ.rows[lr] & above(lc)) != 0 ? lowest(occ.rows[lr] & above(lc)) : -1},
        {(occ.cols[lc] & below(lr)) != 0 ? highest(occ.cols[lc] & below(lr)) : -1, lc},
        {(occ.cols[lc] & above(lr)) != 0 ? lowest(occ.cols[lc] & above(lr)) : -1, lc}};
    for (const auto& e : ends) {
        const int r = e[0];
        const int c = e[1];
        if (r < 0 || c < 0 || game.board[r][c] * side <= 0 ||
            (lr == centre && lc == centre && game.board[r][c] != kKing)) {
            continue;
        }
        const Move m{static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<int16_t>(lr),
                     static_cast<int16_t>(lc)};
        if (std::find(out, out + count, m) == out + count) {
            out[count++] = m;
        }
    }
    return count;
}

// Whether a piece of the side (1 the defenders, -1 the attackers) reaches the empty square.
bool Search::State::reaches(const Square& to, int side) const {
    const int lr = to.row;
    const int lc = to.col;
    const unsigned left = occ.rows[lr] & below(lc);
    const unsigned right = occ.rows[lr] & above(lc);
    const unsigned up = occ.cols[lc] & below(lr);
    const unsigned down = occ.cols[lc] & above(lr);
    const auto own = [&](int r, int c) {
        return game.board[r][c] * side > 0 &&
               !(lr == centre && lc == centre && game.board[r][c] != kKing);
    };
    return (left != 0 && own(lr, highest(left))) || (right != 0 && own(lr, lowest(right))) ||
           (up != 0 && own(highest(up), lc)) || (down != 0 && own(lowest(down), lc));
}

// The king one attacker short of capture (three beside it, or two beside the throne), and the
// empty square the last one would take.
bool Search::State::king_one_short(const KingTest& test, Square* free_square) const {
    const int16_t free_row = test.free_row;
    const int16_t free_col = test.free_col;
    const int16_t around = test.around;
    if (!(around == 3 || (around == 2 && beside_throne(game.king_row, game.king_col, centre))) ||
        free_row < 0 || game.board[free_row][free_col] != kEmpty) {
        return false;
    }
    free_square->row = free_row;
    free_square->col = free_col;
    return true;
}

// The pieces a move would capture, by the capture rule of Move_piece.
int Search::State::captures_of(const Move& m) const {
    const int16_t p = game.board[m.from_row][m.from_col];
    const int16_t enemy = static_cast<int16_t>(-game.side);
    const int tr = m.to_row;
    const int tc = m.to_col;
    int count = 0;
    const auto test = [&](bool open, int dr, int dc) {
        if (open && game.board[tr + dr][tc + dc] == enemy &&
            game.board[tr + 2 * dr][tc + 2 * dc] * p > 0) {
            ++count;
        }
    };
    test(tr > 1, -1, 0);
    test(tr < n - 2, 1, 0);
    test(tc > 1, 0, -1);
    test(tc < n - 2, 0, 1);
    return count;
}

void Search::State::make(const Move& m, int ply) {
    Undo& u = undo[ply];
    u.move = m;
    u.key = key;
    const int16_t piece = game.board[m.from_row][m.from_col];
    const int kind = kind_of(piece);
    // The rules' own move and captures; the search's scratch ply of the rules' tables.
    game.ply = 1;
    u.count = Move_piece(m);
    std::memcpy(u.captured, game.capture_list[1], sizeof u.captured);
    key ^= kZobrist.piece[kind][m.from_row * kMaxBoard + m.from_col] ^
           kZobrist.piece[kind][m.to_row * kMaxBoard + m.to_col] ^ kZobrist.white_to_move;
    occ.clear(m.from_row, m.from_col);
    occ.set(m.to_row, m.to_col);
    LineMasks& own = side_masks[game.player];
    LineMasks& theirs = side_masks[1 - game.player];
    own.clear(m.from_row, m.from_col);
    own.set(m.to_row, m.to_col);
    const int enemy_kind = game.side == -1 ? 1 : 0;
    for (int i = 0; i < u.count; ++i) {
        const Square s = u.captured[i];
        key ^= kZobrist.piece[enemy_kind][s.row * kMaxBoard + s.col];
        occ.clear(s.row, s.col);
        theirs.clear(s.row, s.col);
    }
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    keys[static_cast<size_t>(root_index + ply + 1)] = key;
    reset_from[ply + 1] = u.count > 0 ? root_index + ply + 1 : reset_from[ply];
    __builtin_prefetch(&eval_cache[key & (kEvalSlots - 1)]);
    ++nodes;
}

void Search::State::unmake(int ply) {
    const Undo& u = undo[ply];
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    game.ply = 1;
    game.move_list[1][1] = u.move;
    std::memcpy(game.capture_list[1], u.captured, sizeof u.captured);
    Unmake_move(1);
    occ.set(u.move.from_row, u.move.from_col);
    occ.clear(u.move.to_row, u.move.to_col);
    LineMasks& own = side_masks[game.player];
    LineMasks& theirs = side_masks[1 - game.player];
    own.set(u.move.from_row, u.move.from_col);
    own.clear(u.move.to_row, u.move.to_col);
    for (int i = 0; i < u.count; ++i) {
        occ.set(u.captured[i].row, u.captured[i].col);
        theirs.set(u.captured[i].row, u.captured[i].col);
    }
    key = u.key;
}

// The rules' end of the line after the move into position `ply` (as Decided()); where it goes
// on, the king's test and open lines of the position, for its node.
int Search::State::decide(int ply) {
    KingFacts& king = king_at[ply];
    const int result = decided(&king.test);
    if (result == 0) {
        king.open_lines = open_lines();
        king.ways_known = false;
    }
    return result;
}

// Whether position `ply` ends the line as a draw: its third occurrence in the game (the rules'
// draw), or any earlier occurrence since the root (the side that repeats could repeat again).
// Tested before the table is read, so that no stored score hides a repetition.
bool Search::State::repeated(int ply) const {
    const int at = root_index + ply;
    int earlier = 0;
    for (int i = at - 4; i >= reset_from[ply]; i -= 2) {
        if (keys[static_cast<size_t>(i)] == key) {
            if (i >= root_index || ++earlier >= 2) {
                return true;
            }
        }
    }
    return false;
}

void Search::State::poll_clock() {
    if (stopped || --until_poll > 0) {
        return;
    }
    until_poll = kTimeCheckNodes;
    if ((timed && clock->now_ms() >= hard_deadline) || (stop != nullptr && (*stop)())) {
        stopped = true;
    }
}

// The squares a move of the side to move captures on (one piece or more): an enemy piece
// beside the square (not the king) and an own piece beyond it, as captures_of() tests them; for
// sixteen lines, of which callers read the board's.
void Search::State::capture_squares(uint16_t* out) const {
    // The side's rows and the enemy's (not the king), two lines of nothing before and after
    // them, read eight lines at a time: line r and the lines one and two before and after it.
    uint16_t enemy[kLines + 4] = {};
    uint16_t own[kLines + 4] = {};
    std::memcpy(enemy + 2, side_masks[1 - game.player].rows, kLines * sizeof(uint16_t));
    std::memcpy(own + 2, side_masks[game.player].rows, kLines * sizeof(uint16_t));
    if (game.side == -1) {
        enemy[2 + game.king_row] =
            static_cast<uint16_t>(enemy[2 + game.king_row] & ~(1u << game.king_col));
    }
    const uint16_t line = line_squares(n);
    for (int part = 0; part < kLines; part += 8) {
        const EightLanes e = eight_lines(enemy + 2 + part);
        const EightLanes o = eight_lines(own + 2 + part);
        // Along the line both ways; across it from the line before and the line after.
        const EightLanes m = ((e << 1) & (o << 2)) | ((e >> 1) & (o >> 2)) |
                             (eight_lines(enemy + 1 + part) & eight_lines(own + part)) |
                             (eight_lines(enemy + 3 + part) & eight_lines(own + 4 + part));
        const EightLanes on_board = m & line;  // not past the line's end
        std::memcpy(out + part, &on_board, sizeof on_board);
    }
}

void Search::State::order_moves(int ply, int count, const Move& table_move) {
    const int player = game.player;
    uint16_t capturing[kLines];
    capture_squares(capturing);
    const int kr = game.king_row;
    const int kc = game.king_col;
    int first_best = 0;
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[ply][i];
        int score = 0;
        if (m == table_move) {
            score = 1 << 30;
        } else if (const int taken = captures_to(capturing, m); taken > 0) {
            score = (1 << 28) + taken;
        } else if (m.from_row == kr && m.from_col == kc) {
            // Towards the open edges: the lines open from the king's new square.
            LineMasks after = occ;
            after.clear(m.from_row, m.from_col);
            const int open = slider.open_lines(after, m.to_row, m.to_col);
            score = open > 0 ? (1 << 27) + open : history_of(player, m);
        } else if (m == killers[ply][0]) {
            score = (1 << 26) + 1;
        } else if (m == killers[ply][1]) {
            score = 1 << 26;
        } else {
            score = history_of(player, m);
        }
        order[ply][i] = score;
        if (score > order[ply][first_best]) {
            first_best = i;
        }
    }
    first_pick[ply] = first_best;
}

// The history's changes since the log's place `from` taken back (back, the latest first, each
// entry keeping the value it replaces) or made again (the earliest first).
void Search::State::swap_history(size_t from, bool back) {
    const size_t size = history_log.size();
    for (size_t k = from; k < size; ++k) {
        HistoryChange& change = history_log[back ? size - 1 - (k - from) : k];
        std::swap(*change.entry, change.value);
    }
}

// The move the ordering puts first (generate_ordered()'s first pick) and its value, found
// without generating the moves where that value is a special one, above every history's: the
// table move; a capture, the most pieces taken and the first generated of them; a king move
// that opens lines, the most lines and the first of them; a killer (not a king's move).
bool Search::State::special_first(const Move& table_move, const Move& killer0, const Move& killer1,
                                  Move* first, int* value) const {
    const LineMasks& own = side_masks[game.player];
    const int kr = game.king_row;
    const int kc = game.king_col;
    // A move the side to move has: its own piece, an empty square along the line, the throne
    // for the king only.
    const auto legal = [&](const Move& m) {
        if (m.from_row < 0 || m.from_row >= n || m.from_col < 0 || m.from_col >= n ||
            m.to_row < 0 || m.to_row >= n || m.to_col < 0 || m.to_col >= n ||
            !own.has(m.from_row, m.from_col)) {
            return false;
        }
        const bool king = m.from_row == kr && m.from_col == kc;
        if (!king && m.to_row == centre && m.to_col == centre) {
            return false;
        }
        if (m.from_row == m.to_row) {
            return ((slider.reach(occ.rows[m.from_row], m.from_col) >> m.to_col) & 1u) != 0;
        }
        return m.from_col == m.to_col &&
               ((slider.reach(occ.cols[m.from_col], m.from_row) >> m.to_row) & 1u) != 0;
    };
    if (legal(table_move)) {
        *first = table_move;
        *value = 1 << 30;
        return true;
    }
    // The captures, in the order of generation: the pieces row by row, each along its row and
    // then along its column (only the pieces with a capturing square in their row or column).
    uint16_t capturing[kLines];
    capture_squares(capturing);
    uint16_t capturing_cols[kLines] = {};
    unsigned rows_with = 0;
    for (int r = 0; r < n; ++r) {
        rows_with |= capturing[r] != 0 ? 1u << r : 0u;
        for (unsigned b = capturing[r]; b != 0; b &= b - 1) {
            const int c = std::countr_zero(b);
            capturing_cols[c] = static_cast<uint16_t>(capturing_cols[c] | 1u << r);
        }
    }
    int most = 0;
    if (rows_with != 0) {
        unsigned cols_with = 0;
        for (int c = 0; c < n; ++c) {
            cols_with |= capturing_cols[c] != 0 ? 1u << c : 0u;
        }
        for (int r = 0; r < n; ++r) {
            const unsigned pieces = own.rows[r] & (((rows_with >> r) & 1u) != 0 ? ~0u : cols_with);
            for (unsigned bits = pieces; bits != 0; bits &= bits - 1) {
                const int c = std::countr_zero(bits);
                unsigned along_row = slider.reach(occ.rows[r], c) & capturing[r];
                unsigned along_col = slider.reach(occ.cols[c], r) & capturing_cols[c];
                if (!(r == kr && c == kc)) {
                    // Only the king stops on the throne.
                    along_row &= r == centre ? ~(1u << centre) : ~0u;
                    along_col &= c == centre ? ~(1u << centre) : ~0u;
                }
                const auto r16 = static_cast<int16_t>(r);
                const auto c16 = static_cast<int16_t>(c);
                const auto consider = [&](const Move& m) {
                    if (const int taken = captures_of(m); taken > most) {
                        most = taken;
                        *first = m;
                    }
                };
                for (; along_row != 0; along_row &= along_row - 1) {
                    consider(
                        Move{r16, c16, r16, static_cast<int16_t>(std::countr_zero(along_row))});
                }
                for (; along_col != 0; along_col &= along_col - 1) {
                    consider(
                        Move{r16, c16, static_cast<int16_t>(std::countr_zero(along_col)), c16});
                }
            }
        }
    }
    if (most > 0) {
        *value = (1 << 28) + most;
        return true;
    }
    // The king's moves that open lines (none of them captures).
    if (own.has(kr, kc)) {
        LineMasks after = occ;
        after.clear(kr, kc);
        int lines = 0;
        const auto r16 = static_cast<int16_t>(kr);
        const auto c16 = static_cast<int16_t>(kc);
        const auto consider = [&](const Move& m) {
            if (const int open = slider.open_lines(after, m.to_row, m.to_col); open > lines) {
                lines = open;
                *first = m;
            }
        };
        for (unsigned b = slider.reach(occ.rows[kr], kc); b != 0; b &= b - 1) {
            consider(Move{r16, c16, r16, static_cast<int16_t>(std::countr_zero(b))});
        }
        for (unsigned b = slider.reach(occ.cols[kc], kr); b != 0; b &= b - 1) {
            consider(Move{r16, c16, static_cast<int16_t>(std::countr_zero(b)), c16});
        }
        if (lines > 0) {
            *value = (1 << 27) + lines;
            return true;
        }
    }
    // The killers (a king's move takes no killer's value).
    const auto killer = [&](const Move& m) {
        return !(m.from_row == kr && m.from_col == kc) && legal(m);
    };
    if (killer(killer0)) {
        *first = killer0;
        *value = (1 << 26) + 1;
        return true;
    }
    if (killer(killer1)) {
        *first = killer1;
        *value = 1 << 26;
        return true;
    }
    return false;
}

// generate() and order_moves() in one pass: the same moves in the same places, with the same
// order values and first pick, each piece's history and capturing squares read once.
int Search::State::generate_ordered(int ply, const Move& table_move) {
    const int player = game.player;
    uint16_t capturing[kLines];
    capture_squares(capturing);
    const int kr = game.king_row;
    const int kc = game.king_col;
    const Move killer0 = killers[ply][0];
    const Move killer1 = killers[ply][1];
    Move* out = moves[ply];
    int* values = order[ply];
    int count = 0;
    int first_best = 0;
    int best_value = 0;
    const auto add = [&](const Move& m, int value) {
        out[count] = m;
        values[count] = value;
        if (count == 0 || value > best_value) {
            first_best = count;
            best_value = value;
        }
        ++count;
    };
    const auto from_here = [](const Move& m, int r, int c) {
        return m.from_row == r && m.from_col == c;
    };
    const LineMasks& own = side_masks[player];
    for (int r = 0; r < n; ++r) {
        for (unsigned bits = own.rows[r]; bits != 0; bits &= bits - 1) {
            const int c = std::countr_zero(bits);
            unsigned along_row = slider.reach(occ.rows[r], c);
            unsigned along_col = slider.reach(occ.cols[c], r);
            const auto r16 = static_cast<int16_t>(r);
            const auto c16 = static_cast<int16_t>(c);
            const int* hist = history[player][r * kMaxBoard + c];
            if (r == kr && c == kc) {
                // Towards the open edges: the lines open from the king's new square.
                LineMasks after = occ;
                after.clear(r, c);
                const auto king_value = [&](const Move& m, int place) {
                    if (m == table_move) {
                        return 1 << 30;
                    }
                    if (const int taken = captures_to(capturing, m); taken > 0) {
                        return (1 << 28) + taken;
                    }
                    const int open = slider.open_lines(after, m.to_row, m.to_col);
                    return open > 0 ? (1 << 27) + open : hist[place];
                };
                for (; along_row != 0; along_row &= along_row - 1) {
                    const int tc = std::countr_zero(along_row);
                    const Move m{r16, c16, r16, static_cast<int16_t>(tc)};
                    add(m, king_value(m, tc));
                }
                for (; along_col != 0; along_col &= along_col - 1) {
                    const int tr = std::countr_zero(along_col);
                    const Move m{r16, c16, static_cast<int16_t>(tr), c16};
                    add(m, king_value(m, kMaxBoard + tr));
                }
                continue;
            }
            // Only the king stops on the throne.
            if (r == centre) {
                along_row &= ~(1u << centre);
            }
            if (c == centre) {
                along_col &= ~(1u << centre);
            }
            // Every move of this piece, each valued by `value_of` (whether its square captures,
            // and its place in the piece's history row).
            const auto add_moves = [&](const auto& value_of) {
                for (; along_row != 0; along_row &= along_row - 1) {
                    const int tc = std::countr_zero(along_row);
                    const Move m{r16, c16, r16, static_cast<int16_t>(tc)};
                    add(m, value_of(m, ((capturing[r] >> tc) & 1u) != 0, tc));
                }
                for (; along_col != 0; along_col &= along_col - 1) {
                    const int tr = std::countr_zero(along_col);
                    const Move m{r16, c16, static_cast<int16_t>(tr), c16};
                    add(m, value_of(m, ((capturing[tr] >> c) & 1u) != 0, kMaxBoard + tr));
                }
            };
            if (!from_here(table_move, r, c) && !from_here(killer0, r, c) &&
                !from_here(killer1, r, c)) {
                // No table move or killer from this square: captures, then the history.
                const auto plain_value = [&](const Move& m, bool capture_square, int place) {
                    if (capture_square) {
                        if (const int taken = captures_of(m); taken > 0) {
                            return (1 << 28) + taken;
                        }
                    }
                    return hist[place];
                };
                add_moves(plain_value);
                continue;
            }
            const auto value = [&](const Move& m, bool capture_square, int place) {
                if (m == table_move) {
                    return 1 << 30;
                }
                if (capture_square) {
                    if (const int taken = captures_of(m); taken > 0) {
                        return (1 << 28) + taken;
                    }
                }
                if (m == killer0) {
                    return (1 << 26) + 1;
                }
                if (m == killer1) {
                    return 1 << 26;
                }
                return hist[place];
            };
            add_moves(value);
        }
    }
    first_pick[ply] = first_best;
    return count;
}

// The best-ordered move among i ... count - 1, brought to place i: the first of the highest
// order, swapped with the move at i. Long lists (a node that does not cut off after its first
// moves) keep a tournament tree of their places from the second move on, so that each pick
// takes two walks up the tree in place of a scan; it picks the same move as the scan (ties go
// to the lower place).
Move Search::State::pick(int ply, int count, int i) {
    int best = i;
    if (i == 0) {
        pick_tree_from[ply] = -1;
        best = first_pick[ply];
    } else if (i == 1 && count - i >= kPickTreeMoves) {
        build_pick_tree(ply, count, i);
    }
    if (i == 0) {
        // Found as the moves were ordered.
    } else if (pick_tree_from[ply] < 0) {
        for (int j = i + 1; j < count; ++j) {
            if (order[ply][j] > order[ply][best]) {
                best = j;
            }
        }
    } else {
        best = pick_place(pick_tree[ply][1]);
    }
    std::swap(moves[ply][i], moves[ply][best]);
    std::swap(order[ply][i], order[ply][best]);
    if (pick_tree_from[ply] >= 0) {
        // Place i is taken; place best now holds the move that was at i.
        const int from = pick_tree_from[ply];
        const int leaves = count - from;
        if (best != i) {
            pick_tree[ply][leaves + best - from] = pick_key(order[ply][best], best);
            update_pick_tree(ply, leaves + best - from);
        }
        pick_tree[ply][leaves + i - from] = 0;
        update_pick_tree(ply, leaves + i - from);
    }
    return moves[ply][i];
}

// The tree over places from ... count - 1: leaves at leaves ... 2 leaves - 1, node k the
// larger key of nodes 2k and 2k + 1, the root (node 1) the best of all. A key is the order and
// then the place, the lower place the larger key (ties go to the lower place, as in the scan);
// 0 is a taken place.
uint64_t Search::State::pick_key(int order_value, int place) {
    // place < kMovesPerPly: the key of a place is never 0.
    return static_cast<uint64_t>(static_cast<uint32_t>(order_value) ^ 0x80000000u) << 16 |
           (0xFFFFu - static_cast<unsigned>(place));
}

int Search::State::pick_place(uint64_t key) {
    return static_cast<int>(0xFFFFu - (key & 0xFFFFu));
}

void Search::State::build_pick_tree(int ply, int count, int from) {
    const int leaves = count - from;
    uint64_t* tree = pick_tree[ply];
    for (int p = from; p < count; ++p) {
        tree[leaves + p - from] = pick_key(order[ply][p], p);
    }
    for (int k = leaves - 1; k >= 1; --k) {
        tree[k] = std::max(tree[2 * k], tree[2 * k + 1]);
    }
    pick_tree_from[ply] = from;
}

// After a leaf's key changed: the nodes above it, up to the first that stays the same.
void Search::State::update_pick_tree(int ply, int node) {
    uint64_t* tree = pick_tree[ply];
    uint64_t key = tree[node];
    for (; node > 1; node >>= 1) {
        key = std::max(key, tree[node ^ 1]);
        if (tree[node >> 1] == key) {
            break;
        }
        tree[node >> 1] = key;
    }
}

void Search::State::update_pv(int ply, const Move& m) {
    pv[ply][ply] = m;
    for (int i = ply + 1; i < pv_length[ply + 1]; ++i) {
        pv[ply][i] = pv[ply + 1][i];
    }
    pv_length[ply] = std::max(pv_length[ply + 1], ply + 1);
}

namespace {

// Win scores are stored as distances from the stored position, and read back from the ply.
int to_table(int score, int ply) {
    return score >= kWonScore ? score + ply : score <= -kWonScore ? score - ply : score;
}
int from_table(int score, int ply) {
    return score >= kWonScore ? score - ply : score <= -kWonScore ? score + ply : score;
}

// The score of a move made at ply that ended the game (decided the winning side), for the side
// that made it: a win found sooner scores higher.
int ended_score(int decided, int mover, int ply) {
    return decided == mover ? kWin - ply - 1 : -(kWin - ply - 1);
}

}  // namespace

int Search::State::quiesce(int alpha, int beta, int ply, int qply) {
    pv_length[ply] = ply;
    poll_clock();
    if (stopped) {
        return 0;
    }
    if (repeated(ply)) {
        return draw_score(ply);
    }
    return quiesce_checked(alpha, beta, ply, qply);
}

int Search::State::quiesce_checked(int alpha, int beta, int ply, int qply) {
    KingFacts& king = king_at[ply];
    const int open = king.open_lines;
    const int side = game.side;
    if (side == 1 && open > 0) {
        return kWin - ply - 1;  // the king walks out
    }
    if (ply >= kMaxPly - 2 || game.moves_played + ply >= kHistorySize) {
        return eval(king);
    }
    const int kr = game.king_row;
    const int kc = game.king_col;
    // The threats that forbid standing pat: the attackers facing an open line must block it or
    // take the king, and facing a square from which the king would have two lines (a fork),
    // must close the way to it; the defenders whose king an attacker can take next move must
    // save it.
    const bool must_answer = side == -1 && open > 0;
    uint16_t fork_block[kLines] = {};
    int forks = 0;
    if (side == -1 && !must_answer) {
        king.ways = king_ways(occ, slider, kr, kc, fork_block);
        king.ways_known = true;
        forks = king.ways.forks;
    }
    Square free_square{-1, -1};
    const bool one_short = king_one_short(king.test, &free_square);
    const bool threatened = side == 1 && one_short && reaches(free_square, -1);
    const bool forced = must_answer || forks > 0 || threatened;
    int best = -kInfinite;
    if (!forced || qply >= kMaxQuiescence + 4) {
        best = eval(king);
        if (best >= beta || qply >= kMaxQuiescence) {
            return best;
        }
        alpha = std::max(alpha, best);
    }
    // Which moves: captures, and the attackers' moves that take the king; for the attackers
    // facing an open line, moves onto it or beside the king, and facing a fork, moves onto the
    // king's way to it or onto its lines; for the defenders, king moves to a fork, and (early
    // in the quiescence) king moves that open a line, and under threat, moves that save the
    // king.
    LineMasks threat_line{};
    if (must_answer) {
        const unsigned along_row = slider.reach(occ.rows[kr], kc);
        const unsigned along_col = slider.reach(occ.cols[kc], kr);
        const unsigned last = 1u << (n - 1);
        if (along_row & 1u)
            threat_line.rows[kr] |= static_cast<uint16_t>(along_row & below(kc));
        if (along_row & last)
            threat_line.rows[kr] |= static_cast<uint16_t>(along_row & above(kc));
        if (along_col & 1u) {
            for (unsigned b = along_col & below(kr); b; b &= b - 1)
                threat_line.set(std::countr_zero(b), kc);
        }
        if (along_col & last) {
            for (unsigned b = along_col & above(kr); b; b &= b - 1)
                threat_line.set(std::countr_zero(b), kc);
        }
    }
    int count = 0;
    uint16_t capturing[kLines];
    capture_squares(capturing);
    if (must_answer || forks > 0 || threatened) {
        // Only the moves the filter below keeps: onto the open line or beside the king; onto
        // the ways to the forks, the capturing squares and the king's last square; the king's
        // moves, the capturing squares and the king's last square.
        LineMasks targets{};
        if (must_answer) {
            for (int r = 0; r < n; ++r) {
                for (unsigned b = threat_line.rows[r]; b != 0; b &= b - 1) {
                    targets.set(r, std::countr_zero(b));
                }
            }
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& st : steps) {
                const int r = kr + st[0];
                const int c = kc + st[1];
                if (r >= 0 && r < n && c >= 0 && c < n) {
                    targets.set(r, c);
                }
            }
        } else {
            for (int r = 0; r < n; ++r) {
                for (unsigned b = capturing[r] | fork_block[r]; b != 0; b &= b - 1) {
                    targets.set(r, std::countr_zero(b));
                }
            }
            if (one_short) {
                targets.set(free_square.row, free_square.col);
            }
        }
        count = generate_onto(moves[ply], &targets, !must_answer && forks == 0);
    } else {
        count = generate_captures(moves[ply]);
        if (side == -1 && one_short) {
            count = movers_to(free_square.row, free_square.col, moves[ply], count);
        }
        if (side == 1) {
            // The king's moves, for those that open a line.
            const auto r16 = static_cast<int16_t>(kr);
            const auto c16 = static_cast<int16_t>(kc);
            Move* out = moves[ply];
            const int captures = count;
            const auto add = [&](const Move& m) {
                if (std::find(out, out + captures, m) == out + captures) {
                    out[count++] = m;
                }
            };
            for (unsigned b = slider.reach(occ.rows[kr], kc); b != 0; b &= b - 1) {
                add(Move{r16, c16, r16, static_cast<int16_t>(std::countr_zero(b))});
            }
            for (unsigned b = slider.reach(occ.cols[kc], kr); b != 0; b &= b - 1) {
                add(Move{r16, c16, static_cast<int16_t>(std::countr_zero(b)), c16});
            }
        }
    }
    int kept = 0;
    int first_best = 0;
    for (int i = 0; i < count; ++i) {
        const Move m = moves[ply][i];
        const int taken = captures_to(capturing, m);
        const bool king = m.from_row == kr && m.from_col == kc;
        const bool takes_king =
            side == -1 && one_short && m.to_row == free_square.row && m.to_col == free_square.col;
        bool keep = taken > 0 || takes_king;
        int score = taken + (takes_king ? 100 : 0);
        if (must_answer) {
            keep = threat_line.has(m.to_row, m.to_col) ||
                   std::abs(m.to_row - kr) + std::abs(m.to_col - kc) == 1 || takes_king;
            score += std::abs(m.to_row - kr) + std::abs(m.to_col - kc) == 1 ? 8 : 0;
        } else if (forks > 0) {
            keep = keep || ((fork_block[m.to_row] >> m.to_col) & 1u) != 0;
        } else if (threatened) {
            keep = keep || king || (m.to_row == free_square.row && m.to_col == free_square.col);
            score += king ? 4 : 0;
        } else if (!keep && king) {
            LineMasks after = occ;
            after.clear(m.from_row, m.from_col);
            const int lines = slider.open_lines(after, m.to_row, m.to_col);
            keep = lines >= 2 || (lines > 0 && qply < 2);
            score += lines >= 2 ? 50 : 0;
        }
        if (keep) {
            moves[ply][kept] = m;
            order[ply][kept] = score;
            if (score > order[ply][first_best]) {
                first_best = kept;
            }
            ++kept;
        }
    }
    first_pick[ply] = first_best;
    for (int i = 0; i < kept; ++i) {
        const Move m = pick(ply, kept, i);
        const int mover = game.side;
        make(m, ply);
        const int decided = decide(ply + 1);
        int score;
        if (decided != 0) {
            score = ended_score(decided, mover, ply);
        } else {
            score = -quiesce(-beta, -alpha, ply + 1, qply + 1);
        }
        unmake(ply);
        if (stopped) {
            return 0;
        }
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                update_pv(ply, m);
                if (score >= beta) {
                    break;
                }
            }
        }
    }
    if (best == -kInfinite) {
        // Nothing meets the threat: the king walks out, or is taken.
        if (threatened) {
            return -(kWin - ply - 2);
        }
        return must_answer ? -(kWin - ply - 2) : -(kWin - ply - 4);
    }
    return best;
}

int Search::State::search(int depth, int alpha, int beta, int ply, bool pv_node) {
    pv_length[ply] = ply;
    poll_clock();
    if (stopped) {
        return 0;
    }
    if (game.moves_played + ply >= kHistorySize || repeated(ply)) {
        return draw_score(ply);
    }
    const int side = game.side;
    KingFacts& king = king_at[ply];
    const int open = king.open_lines;
    if (side == 1 && open > 0) {
        return kWin - ply - 1;
    }
    if (depth <= 0 || ply >= kMaxPly - kMaxQuiescence - 4) {
        return quiesce_checked(alpha, beta, ply, 0);
    }
    // No line can be longer than the nearest possible result.
    alpha = std::max(alpha, -kWin + ply);
    beta = std::min(beta, kWin - ply - 1);
    if (alpha >= beta) {
        return alpha;
    }
    TableEntry entry;
    Move table_move = no_move;
    if (table.Probe(key, &entry)) {
        table_move = entry.move != 0 ? Unpack_table_move(entry.move) : no_move;
        const int stored = from_table(entry.score, ply);
        if (!pv_node && entry.depth >= depth &&
            (entry.bound == Bound::kExact || (entry.bound == Bound::kLower && stored >= beta) ||
             (entry.bound == Bound::kUpper && stored <= alpha))) {
            return stored;
        }
    }
    if (side == -1 && open == 0 && depth >= 3 && !king.ways_known) {
        king.ways = king_ways(occ, slider, game.king_row, game.king_col, nullptr);
        king.ways_known = true;
    }
    const bool answering = side == -1 && (open > 0 || (depth >= 3 && king.ways.forks > 0));
    // A pass of the attackers that still leaves them above beta: the position is good enough
    // not to search in full (not after a pass, nor when the king's line must be closed). The
    // defenders never pass: the attackers' threats on the king build up slowly, and a pass
    // hides them (in short matches the defenders lost every game with passes of their own).
    if (side == -1 && !pv_node && depth >= 3 && !answering && !null_before[ply] &&
        eval(king) >= beta) {
        const uint64_t key_before = key;
        game.side = static_cast<int16_t>(-game.side);
        game.player = static_cast<int16_t>(1 - game.player);
        key ^= kZobrist.white_to_move;
        keys[static_cast<size_t>(root_index + ply + 1)] = key;
        reset_from[ply + 1] = root_index + ply + 1;
        null_before[ply + 1] = true;
        king_at[ply + 1] = king;
        const int reduction = depth >= 6 ? 3 : 2;
        const int score = -search(depth - 1 - reduction, -beta, -beta + 1, ply + 1, false);
        null_before[ply + 1] = false;
        game.side = static_cast<int16_t>(-game.side);
        game.player = static_cast<int16_t>(1 - game.player);
        key = key_before;
        if (stopped) {
            return 0;
        }
        if (score >= beta) {
            return score >= kWonScore ? beta : score;
        }
    }
    // Where the first move is one of the special ones (nearly always), it is searched before the
    // others are generated: most often it cuts off, and they never are.
    Move first = no_move;
    int first_value = 0;
    bool deferred =
        special_first(table_move, killers[ply][0], killers[ply][1], &first, &first_value);
    const size_t history_mark = history_log.size();
    int count = 1;
    if (!deferred) {
        count = generate_ordered(ply, table_move);
        if (count == 0) {
            return draw_score(ply);  // no legal move: a draw
        }
    }
    const int alpha_before = alpha;
    int best = -kInfinite;
    Move best_move = no_move;
    const int player = game.player;
    for (int i = 0; i < count || deferred; ++i) {
        if (deferred && i == 1) {
            // The first move did not cut off: the others, ordered with the history as it was
            // before its search; the first pick is the move searched.
            deferred = false;
            swap_history(history_mark, true);
            count = generate_ordered(ply, table_move);
            swap_history(history_mark, false);
            pick(ply, count, 0);
            if (i >= count) {
                break;
            }
        }
        const Move m = deferred ? first : pick(ply, count, i);
        const bool tactical = (deferred ? first_value : order[ply][i]) >= (1 << 26);
        const int mover = game.side;
        deferring += deferred ? 1 : 0;
        make(m, ply);
        if (depth > 1) {
            table.Prefetch(key);
        }
        const int decided = decide(ply + 1);
        int score;
        if (decided != 0) {
            score = ended_score(decided, mover, ply);
        } else {
            // A move that opens a line for the king is answered in full.
            const bool threat = mover == 1 && king_at[ply + 1].open_lines > 0;
            const int extension = threat && ply < 2 * root_depth ? 1 : 0;
            const int next = depth - 1 + extension;
            if (i == 0) {
                score = -search(next, -beta, -alpha, ply + 1, pv_node);
            } else {
                int reduction = 0;
                if (depth >= 3 && i >= 3 && !tactical && !threat && !answering) {
                    reduction = 1 + (i >= 10 && depth >= 6 ? 1 : 0);
                }
                score = -search(next - reduction, -alpha - 1, -alpha, ply + 1, false);
                if (score > alpha && reduction > 0) {
                    score = -search(next, -alpha - 1, -alpha, ply + 1, false);
                }
                if (score > alpha && score < beta) {
                    score = -search(next, -beta, -alpha, ply + 1, true);
                }
            }
        }
        unmake(ply);
        deferring -= deferred ? 1 : 0;
        if (stopped) {
            return 0;
        }
        if (score > best) {
            best = score;
            best_move = m;
            if (score > alpha) {
                alpha = score;
                update_pv(ply, m);
                if (score >= beta) {
                    if (!tactical) {
                        if (!(killers[ply][0] == m)) {
                            killers[ply][1] = killers[ply][0];
                            killers[ply][0] = m;
                        }
                        add_history(player, m, depth);
                    }
                    break;
                }
            }
        }
    }
    if (deferring == 0) {
        history_log.clear();  // no node needs the changes any more
    }
    const Bound bound = best >= beta          ? Bound::kLower
                        : best > alpha_before ? Bound::kExact
                                              : Bound::kUpper;
    table.Store(key, best_move, to_table(best, ply), depth, bound);
    return best;
}

int Search::State::root_search(int depth, int alpha, int beta) {
    pv_length[0] = 0;
    const int player = game.player;
    int best = -kInfinite;
    for (size_t i = 0; i < root_moves.size(); ++i) {
        const Move m = root_moves[i];
        const int mover = game.side;
        make(m, 0);
        const int decided = decide(1);
        int score;
        if (decided != 0) {
            score = decided == mover ? kWin - 1 : -(kWin - 1);
        } else {
            const bool threat = mover == 1 && king_at[1].open_lines > 0;
            const int next = depth - 1 + (threat ? 1 : 0);
            if (i == 0) {
                score = -search(next, -beta, -alpha, 1, true);
            } else {
                score = -search(next, -alpha - 1, -alpha, 1, false);
                if (score > alpha && score < beta) {
                    score = -search(next, -beta, -alpha, 1, true);
                }
            }
        }
        unmake(0);
        if (stopped) {
            break;
        }
        if (score > best) {
            best = score;
        }
        if (score > alpha) {
            alpha = score;
            update_pv(0, m);
            // The new best goes first, the others keep their order.
            std::rotate(root_moves.begin(), root_moves.begin() + static_cast<long>(i),
                        root_moves.begin() + static_cast<long>(i) + 1);
            iteration_best = m;
            iteration_score = score;
            if (score >= beta) {
                add_history(player, m, depth);
                break;
            }
        }
    }
    return best;
}

Search::Search(size_t hash_mb) : s_(std::make_unique<State>(hash_mb)) {}
Search::~Search() = default;

void Search::New_game() {
    s_->table.Clear();
    std::memset(s_->history, 0, sizeof s_->history);
    for (auto& k : s_->killers) {
        k[0] = k[1] = no_move;
    }
}

void Search::Set_hash(size_t megabytes) {
    s_->table.Resize(megabytes);
}

void Search::Set_weights(const Weights& weights) {
    s_->weights = weights;
    s_->own_weights = true;
    s_->offset_size = 0;
}

void Search::Set_attackers_weights(bool on) {
    s_->attackers_weights = on;
}

TranspositionTable& Search::Table() {
    return s_->table;
}

uint64_t Search::Nodes() const {
    return s_->total_nodes;
}

int Search::Decided() {
    KingTest test;
    return decided(&test);
}

uint64_t Search::Key() {
    const auto s = std::make_unique<State>(0);
    s->n = game.params.board_size;
    return s->key_of_board();
}

std::vector<Move> Search::Legal_moves() {
    const auto s = std::make_unique<State>(0);
    s->load_position();
    const int count = s->generate(s->moves[0]);
    return std::vector<Move>(s->moves[0], s->moves[0] + count);
}

std::vector<Move> Search::Capturing_moves() {
    const auto s = std::make_unique<State>(0);
    s->load_position();
    const int count = s->generate_captures(s->moves[0]);
    return std::vector<Move>(s->moves[0], s->moves[0] + count);
}

Search::Ordering Search::Ordered_moves(const Move& table_move, const Move& killer0,
                                       const Move& killer1, uint32_t history_seed,
                                       bool as_two_passes) {
    const auto s = std::make_unique<State>(0);
    s->load_position();
    uint32_t x = history_seed;
    for (auto& side : s->history) {
        for (auto& from : side) {
            for (int& h : from) {
                x = x * 1664525u + 1013904223u;
                h = static_cast<int>(x >> 24);  // 0 ... 255: ties are common
            }
        }
    }
    s->killers[0][0] = killer0;
    s->killers[0][1] = killer1;
    int count = 0;
    if (as_two_passes) {
        count = s->generate(s->moves[0]);
        s->order_moves(0, count, table_move);
    } else {
        count = s->generate_ordered(0, table_move);
    }
    Ordering out;
    out.moves.assign(s->moves[0], s->moves[0] + count);
    out.values.assign(s->order[0], s->order[0] + count);
    out.first_pick = s->first_pick[0];
    out.special =
        s->special_first(table_move, killer0, killer1, &out.special_first, &out.special_value);
    return out;
}

Report Search::Think(const Limits& limits, SearchClock& clock,
                     const std::function<void(const Report&)>& on_iteration) {
    State& s = *s_;
    const int16_t ply_before = game.ply;
    const int64_t begun = clock.now_ms();
    s.clock = &clock;
    s.stop = limits.stop ? &limits.stop : nullptr;
    s.timed = limits.share_ms >= 0;
    // Never past the share: a small margin for answering after the search stops.
    const int64_t share = std::max<int64_t>(limits.share_ms, 1);
    const int64_t margin = std::clamp<int64_t>(share / 10, 5, 50);
    s.hard_deadline = begun + std::max<int64_t>(share - margin, 1);
    int64_t soft = share * 3 / 5;
    s.stopped = false;
    s.history_log.clear();
    s.deferring = 0;
    s.until_poll = kTimeCheckNodes;
    s.nodes = 0;
    s.load_position();
    s.table.New_search();
    for (auto& k : s.killers) {
        k[0] = k[1] = no_move;
    }
    for (auto& side : s.history) {
        for (auto& from : side) {
            for (int& h : from) {
                h /= 8;
            }
        }
    }

    Report report;
    const int count = s.generate(s.moves[0]);
    if (count == 0) {
        game.ply = ply_before;
        return report;
    }
    TableEntry entry;
    const Move table_move =
        s.table.Probe(s.key, &entry) && entry.move != 0 ? Unpack_table_move(entry.move) : no_move;
    s.order_moves(0, count, table_move);
    s.root_moves.clear();
    for (int i = 0; i < count; ++i) {
        s.root_moves.push_back(s.pick(0, count, i));
    }
    report.move = s.root_moves.front();
    const int side = game.side;
    const int deepest = std::clamp(limits.depth, 1, kMaxDepth);
    int last_score = 0;
    int stable = 0;
    Move last_move = no_move;
    for (int depth = std::clamp(limits.first_depth, 1, deepest); depth <= deepest; ++depth) {
        s.root_depth = depth;
        s.iteration_best = no_move;
        int window = 35;
        int alpha = -kInfinite;
        int beta = kInfinite;
        if (depth >= 4 && std::abs(last_score) < kWonScore) {
            alpha = last_score - window;
            beta = last_score + window;
        }
        int score = 0;
        for (;;) {
            score = s.root_search(depth, alpha, beta);
            if (s.stopped) {
                break;
            }
            if (score <= alpha && alpha > -kInfinite) {
                alpha = std::max(-kInfinite, alpha - window * 4);
                window *= 4;
            } else if (score >= beta && beta < kInfinite) {
                beta = std::min(kInfinite, beta + window * 4);
                window *= 4;
            } else {
                break;
            }
        }
        const bool complete = !s.stopped;
        if (!complete && s.iteration_best == no_move) {
            break;  // nothing of this iteration is known: the last one stands
        }
        report.move = complete ? s.root_moves.front() : s.iteration_best;
        report.score = (complete ? score : s.iteration_score) * side;
        report.depth = depth;
        report.complete = complete;
        report.line.assign(s.pv[0], s.pv[0] + s.pv_length[0]);
        if (report.line.empty() || !(report.line.front() == report.move)) {
            report.line.assign(1, report.move);
        }
        report.nodes = s.nodes;
        report.elapsed_ms = clock.now_ms() - begun;
        report.root_moves = s.root_moves;
        if (on_iteration) {
            on_iteration(report);
        }
        if (!complete) {
            break;
        }
        // Time: a proved result needs no more; a move that stays the best stops sooner; a
        // score that drops buys more time, never past the share.
        if (std::abs(score) >= kWonScore || s.root_moves.size() == 1) {
            break;
        }
        stable = report.move == last_move ? stable + 1 : 0;
        if (depth >= 4 && score < last_score - 30) {
            soft = std::min<int64_t>(soft * 2, share * 4 / 5);
        }
        last_move = report.move;
        last_score = score;
        if (s.timed) {
            const int64_t elapsed = clock.now_ms() - begun;
            const int64_t limit = stable >= 4 ? soft / 2 : soft;
            if (elapsed >= limit) {
                break;
            }
        }
    }
    s.total_nodes += s.nodes;
    report.nodes = s.nodes;
    report.elapsed_ms = clock.now_ms() - begun;
    if (report.root_moves.empty()) {
        report.root_moves = s.root_moves;
    }
    game.ply = ply_before;
    return report;
}

}  // namespace rw::strong
