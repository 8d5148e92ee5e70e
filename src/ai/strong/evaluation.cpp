// The strong search's evaluation: the pieces, the king's lines and squares, the attackers'
// ring and blockade and the opening plan, weighed on the board's masks.
#include "ai/strong/internals.h"

namespace rw::strong {
namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

// The evaluation with the narrower masks where every line fits (boards up to 7 x 7).
int evaluate_masks(const LineMasks& black, const LineMasks& white, const LineMasks& occ,
                   const Slider& slider, const Weights& w, Features* features,
                   const KingFacts* known) {
    if (game.params.board_size <= 7) {
        return evaluate_masks<uint32_t>(black, white, occ, slider, w, features, known);
    }
    return evaluate_masks<uint64_t>(black, white, occ, slider, w, features, known);
}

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

}  // namespace rw::strong
