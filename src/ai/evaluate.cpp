// The evaluation terms: material, king safety, edge control, white's reach, the king's
// distance from the throne, white edge pieces near the king, and noise.
#include "ai/evaluate.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "ai/ai_state.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace rw {
namespace {

inline int16_t cell(int r, int c) {
    return game.board[r][c];
}

// The first piece met from (r, c) stepping by (dr, dc) is an ordinary white piece.
bool first_piece_white(int r, int c, int dr, int dc) {
    const int n = game.params.board_size;
    for (; r >= 0 && r < n && c >= 0 && c < n; r += dr, c += dc) {
        if (cell(r, c) != kEmpty) {
            return cell(r, c) == kWhite;
        }
    }
    return false;
}

// The number of set bits of a row mask (13 bits at most), from a table: the evaluation counts
// bits a hundred times per call, and the processor's own instruction cannot be assumed.
struct BitCounts {
    uint8_t count[1 << kMaxBoard];
    constexpr BitCounts() : count() {
        for (int i = 1; i < (1 << kMaxBoard); ++i) {
            count[i] = static_cast<uint8_t>(count[i >> 1] + (i & 1));
        }
    }
};
constexpr BitCounts kBitCounts;

inline int32_t bits(uint32_t mask) {
    return kBitCounts.count[mask];
}

// The board as bit masks, one 16-bit word per row, bit c for column c.
struct RowMasks {
    uint32_t black[kMaxBoard];
    uint32_t white[kMaxBoard];  // white pieces and the king
    uint32_t empty[kMaxBoard];
};

void row_masks(RowMasks* m) {
    const int n = game.params.board_size;
    for (int r = 0; r < n; ++r) {
        uint32_t black = 0;
        uint32_t white = 0;
        uint32_t empty = 0;
        const int16_t* row = game.board[r];
        for (int c = 0; c < n; ++c) {
            const uint32_t bit = 1u << c;
            black |= row[c] < 0 ? bit : 0;
            white |= row[c] > 0 ? bit : 0;
            empty |= row[c] == 0 ? bit : 0;
        }
        m->black[r] = black;
        m->white[r] = white;
        m->empty[r] = empty;
    }
}

// E_b and E_w: on every half-line from an edge towards the middle, whose piece comes first.
void edge_half_lines(const RowMasks& m, int32_t* black_first, int32_t* white_first) {
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    const uint32_t low = (1u << centre) - 1;  // columns 0 ... centre - 1
    int32_t eb = 0;
    int32_t ew = 0;
    // Along the rows: the lowest piece left of the middle, the highest right of it.
    for (int r = 0; r < n; ++r) {
        const uint32_t left = ~m.empty[r] & low;
        if (left != 0) {
            const uint32_t first = left & (0u - left);
            eb += (m.black[r] & first) != 0;
            ew += (m.white[r] & first) != 0;
        }
        const uint32_t right = (~m.empty[r] >> (centre + 1)) & low;
        if (right != 0) {
            const uint32_t first = 1u << (std::bit_width(right) - 1);
            eb += ((m.black[r] >> (centre + 1)) & first) != 0;
            ew += ((m.white[r] >> (centre + 1)) & first) != 0;
        }
    }
    // Along the columns, from row 0 up to the middle and from the last row down to it.
    uint32_t seen = 0;
    for (int r = 0; r < centre; ++r) {
        const uint32_t first = ~m.empty[r] & ~seen & ((1u << n) - 1);
        eb += bits(first & m.black[r]);
        ew += bits(first & m.white[r]);
        seen |= ~m.empty[r];
    }
    seen = 0;
    for (int r = n - 1; r > centre; --r) {
        const uint32_t first = ~m.empty[r] & ~seen & ((1u << n) - 1);
        eb += bits(first & m.black[r]);
        ew += bits(first & m.white[r]);
        seen |= ~m.empty[r];
    }
    *black_first = eb;
    *white_first = ew;
}

// The propagators of a row for sliding towards higher (or lower) columns: empty runs of 1, 2, 4
// and 8 squares ending at each bit. They depend on the board only, so every level uses them.
struct RowSlides {
    uint32_t up[4];
    uint32_t down[4];
};

void row_slides(uint32_t empty, RowSlides* s) {
    s->up[0] = empty;
    s->up[1] = empty & (empty << 1);
    s->up[2] = s->up[1] & (s->up[1] << 2);
    s->up[3] = s->up[2] & (s->up[2] << 4);
    s->down[0] = empty;
    s->down[1] = empty & (empty >> 1);
    s->down[2] = s->down[1] & (s->down[1] >> 2);
    s->down[3] = s->down[2] & (s->down[2] >> 4);
}

// The squares reached sliding along the row from the generator squares over empty squares, both
// ways; the generators themselves are included.
uint32_t fill_row(uint32_t gen, const RowSlides& s) {
    uint32_t up = gen;
    up |= s.up[0] & (up << 1);
    up |= s.up[1] & (up << 2);
    up |= s.up[2] & (up << 4);
    up |= s.up[3] & (up << 8);
    uint32_t down = gen;
    down |= s.down[0] & (down >> 1);
    down |= s.down[1] & (down >> 2);
    down |= s.down[2] & (down >> 4);
    down |= s.down[3] & (down >> 8);
    return up | down;
}

// White's reach as masks: level 0 the white pieces and the king, level d the empty squares
// first reached in d rook moves (d = 1 ... 3). Pieces of either colour block; reached squares
// do not.
void reach_levels(const RowMasks& m, uint32_t level[4][kMaxBoard]) {
    const int n = game.params.board_size;
    uint32_t marked[kMaxBoard];
    RowSlides slides[kMaxBoard];
    for (int r = 0; r < n; ++r) {
        level[0][r] = m.white[r];
        marked[r] = 0;
        row_slides(m.empty[r], &slides[r]);
    }
    for (int d = 1; d <= 3; ++d) {
        const uint32_t* from = level[d - 1];
        uint32_t* next = level[d];
        // Along each row both ways, and down the columns (towards the last row).
        uint32_t carry = 0;
        for (int r = 0; r < n; ++r) {
            const uint32_t hit = carry & m.empty[r];
            next[r] = fill_row(from[r], slides[r]) | hit;
            carry = hit | from[r];
        }
        // Up the columns; what is new at this level is what no earlier level reached.
        carry = 0;
        for (int r = n - 1; r >= 0; --r) {
            const uint32_t empty = m.empty[r];
            const uint32_t hit = carry & empty;
            carry = hit | from[r];
            next[r] = (next[r] | hit) & empty & ~marked[r];
            marked[r] |= next[r];
        }
    }
}

// D_edge and D_all from white's reach: 0 on a white square, d on a square reached in d moves,
// 4 on a black square or one not reached.
void reach_distances(const RowMasks& m, int32_t* d_edge, int32_t* d_all) {
    uint32_t level[4][kMaxBoard];
    reach_levels(m, level);
    const int n = game.params.board_size;
    const uint32_t full = (1u << n) - 1;
    const uint32_t sides = 1u | (1u << (n - 1));
    int32_t all = 0;
    int32_t edge = 0;
    for (int r = 0; r < n; ++r) {
        const uint32_t edge_mask = (r == 0 || r == n - 1) ? full : sides;
        int32_t counted = 0;
        int32_t counted_edge = 0;
        for (int d = 0; d <= 3; ++d) {
            const int32_t k = bits(level[d][r]);
            const int32_t k_edge = bits(level[d][r] & edge_mask);
            all += d * k;
            edge += d * k_edge;
            counted += k;
            counted_edge += k_edge;
        }
        all += 4 * (n - counted);
        edge += 4 * (bits(edge_mask) - counted_edge);
    }
    *d_edge = edge;
    *d_all = all;
}

// C and S over the ordinary white pieces on the edge, each edge square once.
void edge_pieces(int32_t* closeness, int32_t* support) {
    const int n = game.params.board_size;
    int32_t c_sum = 0;
    int32_t s_sum = 0;
    auto visit = [&](int r, int c) {
        if (cell(r, c) == kWhite) {
            c_sum += king_closeness(static_cast<int16_t>(r), static_cast<int16_t>(c));
            s_sum += edge_support(static_cast<int16_t>(r), static_cast<int16_t>(c));
        }
    };
    for (int c = 0; c < n; ++c) {
        visit(0, c);
        visit(n - 1, c);
    }
    for (int r = 1; r < n - 1; ++r) {
        visit(r, 0);
        visit(r, n - 1);
    }
    *closeness = c_sum;
    *support = s_sum;
}

}  // namespace

void Build_reach_grid(int8_t grid[kMaxBoard][kMaxBoard]) {
    RowMasks m{};
    row_masks(&m);
    uint32_t level[4][kMaxBoard];
    reach_levels(m, level);
    const int n = game.params.board_size;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const uint32_t bit = 1u << c;
            int8_t g = (m.black[r] & bit) ? -1 : 0;
            for (int d = 0; d <= 3; ++d) {
                if (level[d][r] & bit) {
                    g = static_cast<int8_t>(d + 1);
                }
            }
            grid[r][c] = g;
        }
    }
}

int16_t king_closeness(int16_t row, int16_t col) {
    const int dr = std::max(std::abs(game.king_row - row) - 1, 0);
    const int dc = std::max(std::abs(game.king_col - col) - 1, 0);
    return static_cast<int16_t>(std::max(3 - dr - dc, 0));
}

int16_t edge_support(int16_t row, int16_t col) {
    const int n = game.params.board_size;
    const int r = row;
    const int c = col;
    const int kr = game.king_row;
    const int kc = game.king_col;
    if (r == 0 || r == n - 1) {
        // On the top or bottom edge: only beside a king at most two rows in.
        if (std::abs(kr - r) > 2 || std::abs(kc - c) > 1) {
            return 0;
        }
        const int inward = r == 0 ? 1 : -1;
        const int first_in = r == 0 ? 1 : n - 2;
        if (c > 1 && (cell(r, c - 1) == kEmpty || cell(r, c - 2) == kEmpty)) {
            if (first_piece_white(r, c - 2, 0, -1) ||
                first_piece_white(first_in, c - 2, inward, 0)) {
                return 1;
            }
        }
        if (c < n - 2 && (cell(r, c + 1) == kEmpty || cell(r, c + 2) == kEmpty)) {
            if (first_piece_white(r, c + 2, 0, 1) ||
                first_piece_white(first_in, c + 2, inward, 0)) {
                return 1;
            }
        }
        return 0;
    }
    if (c == 0 || c == n - 1) {
        // On the left or right edge: only beside a king at most two columns in.
        if (std::abs(kc - c) > 2 || std::abs(kr - r) > 1) {
            return 0;
        }
        const int inward = c == 0 ? 1 : -1;
        const int first_in = c == 0 ? 1 : n - 2;
        if (r > 1 && (cell(r - 1, c) == kEmpty || cell(r - 2, c) == kEmpty)) {
            if (first_piece_white(r - 2, c, -1, 0) ||
                first_piece_white(r - 2, first_in, 0, inward)) {
                return 1;
            }
        }
        if (r < n - 2 && (cell(r + 1, c) == kEmpty || cell(r + 2, c) == kEmpty)) {
            if (first_piece_white(r + 2, c, 1, 0) ||
                first_piece_white(r + 2, first_in, 0, inward)) {
                return 1;
            }
        }
        return 0;
    }
    return 0;
}

int16_t evaluate(const Analysis& a) {
    const int32_t w = game.win_offset[game.player];
    const int16_t* u = ai.active_profile[game.player];
    const int32_t side = game.side;
    const int32_t ply = game.ply;

    // An open line black cannot close.
    if (a.open_lines > 1 || (a.open_lines == 1 && side == -1)) {
        return static_cast<int16_t>(10000 + w - ply - (side == -1 ? 1 : 2));
    }
    // A fork black cannot meet.
    if (a.fork_count > 1 || (a.fork_count == 1 && side == -1)) {
        return static_cast<int16_t>(10000 + w - ply - (side == -1 ? 3 : 4));
    }
    // White has moved and black takes the king next.
    if (a.capture_threats > 0 && side == 1) {
        return static_cast<int16_t>(-10000 - w + ply + 1);
    }

    // The weighted terms; a term whose weights are all 0 is not computed. The sum is
    // taken in 32 bits and kept clear of the proved results.
    int32_t sum = u[12 + game.params.size_index] + u[1] * game.white_count -
                  u[0] * game.black_count - u[2] * a.king_attackers + u[3] * a.king_mobility;
    const bool edge_lines = u[4] != 0 || u[5] != 0;
    const bool reach = u[6] != 0 || u[7] != 0;
    if (edge_lines || reach) {
        RowMasks m{};
        row_masks(&m);
        if (edge_lines) {
            int32_t eb = 0;
            int32_t ew = 0;
            edge_half_lines(m, &eb, &ew);
            sum += -u[4] * eb + u[5] * ew;
        }
        if (reach) {
            int32_t d_edge = 0;
            int32_t d_all = 0;
            reach_distances(m, &d_edge, &d_all);
            sum += -u[6] * d_edge - u[7] * d_all;
        }
    }
    if (u[8] != 0) {
        const int32_t centre = game.params.centre;
        const int32_t k =
            std::max(std::abs(centre - game.king_col), std::abs(centre - game.king_row));
        sum += u[8] * k * k;
    }
    if (u[9] != 0 || u[10] != 0) {
        int32_t closeness = 0;
        int32_t support = 0;
        edge_pieces(&closeness, &support);
        sum += u[9] * closeness + u[10] * support;
    }
    if (u[11] != 0) {
        const int32_t r = Random_number();
        sum += ((2 * u[11] + 1) * r) / 32768 - u[11];
    }
    return static_cast<int16_t>(std::clamp<int32_t>(sum, -kMaxQuietScore, kMaxQuietScore));
}

}  // namespace rw
