// The evaluation terms: material, king safety, edge control, white's reach, the king's
// distance from the throne, white edge pieces near the king, and noise.
#include "ai/evaluate.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "ai/ai_state.h"
#include "ai/board_masks.h"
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

// The masks of the edge terms for each board size: the edge squares, and the halves of the
// board on either side of the middle column and of the middle row.
struct EdgeMasks {
    Rows edge;
    Rows left;    // columns 0 ... centre - 1
    Rows right;   // columns centre + 1 ... n - 1
    Rows top;     // rows 0 ... centre - 1
    Rows bottom;  // rows centre + 1 ... n - 1
};

struct EdgeTable {
    EdgeMasks size[5];
    constexpr EdgeTable() : size() {
        for (int i = 0; i < 5; ++i) {
            const int n = 5 + 2 * i;
            size[i].edge = squares_where(n, [](int n, int r, int c) {
                return r == 0 || r == n - 1 || c == 0 || c == n - 1;
            });
            size[i].left = squares_where(n, [](int n, int, int c) { return c < (n - 1) / 2; });
            size[i].right = squares_where(n, [](int n, int, int c) { return c > (n - 1) / 2; });
            size[i].top = squares_where(n, [](int n, int r, int) { return r < (n - 1) / 2; });
            size[i].bottom = squares_where(n, [](int n, int r, int) { return r > (n - 1) / 2; });
        }
    }
};
constexpr EdgeTable kEdgeMasks;

const EdgeMasks& edge_masks() {
    return kEdgeMasks.size[game.params.size_index];
}

// A mask in the words the terms are worked out in.
template <typename Word>
Lines<Word> in_words(const Rows& a) {
    if constexpr (sizeof(Word) == sizeof(uint64_t)) {
        return a;
    } else {
        return first_eight(a);
    }
}

// The four directions of a slide, each as a shift by a number of squares: along the rows or
// the columns, towards the higher (Sign 1) or lower (Sign -1) places.
template <bool ByColumns, int Sign>
struct Direction {
    template <int K, typename Word>
    static Lines<Word> shift(const Lines<Word>& a) {
        if constexpr (ByColumns) {
            return along_columns<Sign * K>(a);
        } else {
            return along_rows<Sign * K>(a);
        }
    }
};
using Right = Direction<false, 1>;
using Left = Direction<false, -1>;
using Down = Direction<true, 1>;
using Up = Direction<true, -1>;

// The squares of a half that have a piece of it between them and the half's edge: the pieces
// moved on by 1 to 8 squares in the direction, kept within the half.
template <typename Way, typename Word>
Lines<Word> behind_first(const Lines<Word>& pieces, const Lines<Word>& half) {
    Lines<Word> seen = Way::template shift<1>(pieces) & half;
    seen = seen | (Way::template shift<1>(seen) & half);
    seen = seen | (Way::template shift<2>(seen) & half);
    return seen | (Way::template shift<4>(seen) & half);
}

// E_b and E_w: on every half-line from an edge towards the middle, whose piece comes first.
// Each half of the board's rows (and of its columns) keeps the pieces that no piece of the same
// half-line precedes; the halves do not overlap, the rows' and the columns' firsts may.
template <typename Word>
void edge_half_lines(int32_t* black_first, int32_t* white_first) {
    using L = Lines<Word>;
    const EdgeMasks& e = edge_masks();
    const L occupied = in_words<Word>(ai.masks.occupied);
    const L black = in_words<Word>(ai.masks.black);
    const L left_half = in_words<Word>(e.left);
    const L right_half = in_words<Word>(e.right);
    const L top_half = in_words<Word>(e.top);
    const L bottom_half = in_words<Word>(e.bottom);
    const L left = occupied & left_half;
    const L right = occupied & right_half;
    const L top = occupied & top_half;
    const L bottom = occupied & bottom_half;
    const L across = without(left, behind_first<Right>(left, left_half)) |
                     without(right, behind_first<Left>(right, right_half));
    const L down = without(top, behind_first<Down>(top, top_half)) |
                   without(bottom, behind_first<Up>(bottom, bottom_half));
    *black_first = count_both(across & black, down & black);
    *white_first = count_both(across, down) - *black_first;
}

// Sliding over empty squares in one direction: run[j] holds the squares that end a run of 2^j
// empty squares in that direction, so that shift-and-mask rounds by 1, 2, 4 (and 8) squares
// carry a slide across a whole line. They depend on the board only, so every level uses them.
// The lines of 32-bit words are at most 7 squares long, and three rounds carry a slide 7.
template <typename Word>
struct Slides {
    static constexpr int kRounds = sizeof(Word) == sizeof(uint64_t) ? 4 : 3;
    Lines<Word> run[4];
};

template <typename Way, typename Word>
Slides<Word> slides(const Lines<Word>& empty) {
    Slides<Word> s{{empty, {}, {}, {}}};
    s.run[1] = s.run[0] & Way::template shift<1>(s.run[0]);
    s.run[2] = s.run[1] & Way::template shift<2>(s.run[1]);
    if constexpr (Slides<Word>::kRounds == 4) {
        s.run[3] = s.run[2] & Way::template shift<4>(s.run[2]);
    }
    return s;
}

// The generator squares and every square they reach sliding in the direction.
template <typename Way, typename Word>
Lines<Word> slide(Lines<Word> x, const Slides<Word>& s) {
    x = x | (s.run[0] & Way::template shift<1>(x));
    x = x | (s.run[1] & Way::template shift<2>(x));
    x = x | (s.run[2] & Way::template shift<4>(x));
    if constexpr (Slides<Word>::kRounds == 4) {
        x = x | (s.run[3] & Way::template shift<8>(x));
    }
    return x;
}

// White's reach as masks: level 0 the white pieces and the king, level d the empty squares
// first reached in d rook moves (d = 1 ... 3). Pieces of either colour block; reached squares
// do not.
template <typename Word>
void reach_levels(Lines<Word> level[4]) {
    using L = Lines<Word>;
    const BoardMasks& m = ai.masks;
    const L empty = in_words<Word>(without(board_squares(game.params.board_size), m.occupied));
    const Slides<Word> right = slides<Right>(empty);
    const Slides<Word> left = slides<Left>(empty);
    const Slides<Word> down = slides<Down>(empty);
    const Slides<Word> up = slides<Up>(empty);
    level[0] = in_words<Word>(without(m.occupied, m.black));
    L marked{};
    for (int d = 1; d <= 3; ++d) {
        const L& from = level[d - 1];
        const L reached = slide<Right>(from, right) | slide<Left>(from, left) |
                          slide<Down>(from, down) | slide<Up>(from, up);
        level[d] = without(reached & empty, marked);
        marked = marked | level[d];
    }
}

// D_edge and D_all from white's reach: 0 on a white square, d on a square reached in d moves,
// 4 on a black square or one not reached. Levels do not overlap, so the sum is |L1 or L3| +
// 2 |L2 or L3| + 4 |the squares far from white|.
template <typename Word>
void reach_distances(int32_t* d_edge, int32_t* d_all) {
    using L = Lines<Word>;
    L level[4];
    reach_levels(level);
    const L board = in_words<Word>(board_squares(game.params.board_size));
    const L edge = in_words<Word>(edge_masks().edge);
    const L odd = level[1] | level[3];
    const L high = level[2] | level[3];
    const L far = without(board, level[0] | odd | level[2]);
    *d_all = weighted_count(odd, high, far);
    *d_edge = weighted_count(odd & edge, high & edge, far & edge);
}

// The terms from the masks, E_b, E_w, D_edge and D_all, each pair only when one of its weights
// is not 0, added to the sum.
template <typename Word>
void add_mask_terms(const int16_t* u, int32_t* sum) {
    if (u[4] != 0 || u[5] != 0) {
        int32_t eb = 0;
        int32_t ew = 0;
        edge_half_lines<Word>(&eb, &ew);
        *sum += -u[4] * eb + u[5] * ew;
    }
    if (u[6] != 0 || u[7] != 0) {
        int32_t d_edge = 0;
        int32_t d_all = 0;
        reach_distances<Word>(&d_edge, &d_all);
        *sum += -u[6] * d_edge - u[7] * d_all;
    }
}

// C and S over the ordinary white pieces on the edge, each edge square once. Only pieces at
// most three rows and three columns from the king can score, so the others are not looked at.
void edge_pieces(int32_t* closeness, int32_t* support) {
    const BoardMasks& m = ai.masks;
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    const auto near = [](int k) { return (0x7Fu << k) >> 3; };  // places k - 3 ... k + 3
    int32_t c_sum = 0;
    int32_t s_sum = 0;
    auto visit = [&](int r, int c) {
        c_sum += king_closeness(static_cast<int16_t>(r), static_cast<int16_t>(c));
        s_sum += edge_support(static_cast<int16_t>(r), static_cast<int16_t>(c));
    };
    for (const int r : {0, n - 1}) {
        if ((near(kr) >> r) & 1) {
            for (uint32_t pieces = m.white.row(r) & near(kc); pieces != 0; pieces &= pieces - 1) {
                visit(r, lowest(pieces));
            }
        }
    }
    const uint32_t inner_rows = line_squares(n - 1) & ~1u & near(kr);
    for (const int c : {0, n - 1}) {
        if (((near(kc) >> c) & 1) == 0) {
            continue;
        }
        for (uint32_t pieces = m.column.row(c) & inner_rows; pieces != 0; pieces &= pieces - 1) {
            const int r = lowest(pieces);
            if ((m.white.row(r) >> c) & 1) {
                visit(r, c);
            }
        }
    }
    *closeness = c_sum;
    *support = s_sum;
}

}  // namespace

void Build_reach_grid(int8_t grid[kMaxBoard][kMaxBoard]) {
    Rows level[4];
    reach_levels<uint64_t>(level);
    const int n = game.params.board_size;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const uint32_t bit = 1u << c;
            int8_t g = (ai.masks.black.row(r) & bit) ? -1 : 0;
            for (int d = 0; d <= 3; ++d) {
                if (level[d].row(r) & bit) {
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
    // Boards up to 7 x 7 fit in the narrower words, whose operations cost half as much.
    if (game.params.board_size <= 7) {
        add_mask_terms<uint32_t>(u, &sum);
    } else {
        add_mask_terms<uint64_t>(u, &sum);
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
