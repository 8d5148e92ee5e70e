// The evaluation terms: material, king safety, edge control, white's reach, the king's
// distance from the throne, white edge pieces near the king, and noise.
#include "ai/evaluate.h"

#include <algorithm>
#include <cstdlib>

#include "ai/ai_state.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace rw {
namespace {

inline int16_t cell(int r, int c) { return game.board[r][c]; }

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

// E_b and E_w: on every half-line from an edge towards the middle, whose piece comes first.
void edge_half_lines(int32_t* black_first, int32_t* white_first) {
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    int32_t eb = 0;
    int32_t ew = 0;
    auto count = [&](int16_t v) {
        if (v == kBlack) {
            ++eb;
        } else {
            ++ew;
        }
    };
    for (int line = 0; line < n; ++line) {
        for (int c = 0; c < centre; ++c) {
            if (cell(line, c) != kEmpty) {
                count(cell(line, c));
                break;
            }
        }
        for (int c = n - 1; c > centre; --c) {
            if (cell(line, c) != kEmpty) {
                count(cell(line, c));
                break;
            }
        }
    }
    for (int line = 0; line < n; ++line) {
        for (int r = 0; r < centre; ++r) {
            if (cell(r, line) != kEmpty) {
                count(cell(r, line));
                break;
            }
        }
        for (int r = n - 1; r > centre; --r) {
            if (cell(r, line) != kEmpty) {
                count(cell(r, line));
                break;
            }
        }
    }
    *black_first = eb;
    *white_first = ew;
}

// D_edge and D_all from the reach grid: G - 1 for a reached or white square, 4 otherwise.
void reach_distances(int32_t* d_edge, int32_t* d_all) {
    int8_t grid[kMaxBoard][kMaxBoard];
    Build_reach_grid(grid);
    const int n = game.params.board_size;
    auto distance = [&](int r, int c) { return grid[r][c] > 0 ? grid[r][c] - 1 : 4; };
    int32_t all = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            all += distance(r, c);
        }
    }
    int32_t edge = 0;
    for (int c = 0; c < n; ++c) {
        edge += distance(0, c) + distance(n - 1, c);
    }
    for (int r = 1; r < n - 1; ++r) {
        edge += distance(r, 0) + distance(r, n - 1);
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
    const int n = game.params.board_size;
    // Step 1: white pieces and the king 1, black pieces -1, empty squares 0.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int16_t v = cell(r, c);
            grid[r][c] = v > 0 ? 1 : (v < 0 ? -1 : 0);
        }
    }
    // Step 2: for each level, every row and then every column, from its start.
    for (int f = 1; f <= 3; ++f) {
        const int8_t next = static_cast<int8_t>(f + 1);
        for (int pass = 0; pass < 2; ++pass) {
            for (int line = 0; line < n; ++line) {
                auto at = [&](int i) -> int8_t& {
                    return pass == 0 ? grid[line][i] : grid[i][line];
                };
                auto piece = [&](int i) {
                    return pass == 0 ? cell(line, i) != kEmpty : cell(i, line) != kEmpty;
                };
                auto mark = [&](int from, int to) {
                    for (int j = from; j < to; ++j) {
                        if (at(j) == 0) {
                            at(j) = next;
                        }
                    }
                };
                int g = -1;
                bool h = false;
                for (int i = 0; i < n; ++i) {
                    if (at(i) == f) {
                        mark(g + 1, i);
                        g = i;
                        h = true;
                    } else if (piece(i)) {
                        if (h) {
                            mark(g + 1, i);
                        }
                        g = i;
                        h = false;
                    }
                }
                if (h) {
                    mark(g + 1, n);
                }
            }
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
            if (first_piece_white(r, c - 2, 0, -1) || first_piece_white(first_in, c - 2, inward, 0)) {
                return 1;
            }
        }
        if (c < n - 2 && (cell(r, c + 1) == kEmpty || cell(r, c + 2) == kEmpty)) {
            if (first_piece_white(r, c + 2, 0, 1) || first_piece_white(first_in, c + 2, inward, 0)) {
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
            if (first_piece_white(r - 2, c, -1, 0) || first_piece_white(r - 2, first_in, 0, inward)) {
                return 1;
            }
        }
        if (r < n - 2 && (cell(r + 1, c) == kEmpty || cell(r + 2, c) == kEmpty)) {
            if (first_piece_white(r + 2, c, 1, 0) || first_piece_white(r + 2, first_in, 0, inward)) {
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

    // Step 1: an open line black cannot close.
    if (a.open_lines > 1 || (a.open_lines == 1 && side == -1)) {
        return static_cast<int16_t>(10000 + w - ply - (side == -1 ? 1 : 2));
    }
    // Step 2: a fork black cannot meet.
    if (a.fork_count > 1 || (a.fork_count == 1 && side == -1)) {
        return static_cast<int16_t>(10000 + w - ply - (side == -1 ? 3 : 4));
    }
    // Step 3: white has moved and black takes the king next.
    if (a.capture_threats > 0 && side == 1) {
        return static_cast<int16_t>(-10000 - w + ply + 1);
    }

    // Step 4: the weighted terms; a term whose weights are all 0 is not computed. The sum is
    // taken in 32 bits and kept clear of the proved results.
    int32_t sum = u[12 + game.params.size_index] + u[1] * game.white_count -
                  u[0] * game.black_count - u[2] * a.king_attackers + u[3] * a.king_mobility;
    if (u[4] != 0 || u[5] != 0) {
        int32_t eb = 0;
        int32_t ew = 0;
        edge_half_lines(&eb, &ew);
        sum += -u[4] * eb + u[5] * ew;
    }
    if (u[6] != 0 || u[7] != 0) {
        int32_t d_edge = 0;
        int32_t d_all = 0;
        reach_distances(&d_edge, &d_all);
        sum += -u[6] * d_edge - u[7] * d_all;
    }
    if (u[8] != 0) {
        const int32_t centre = game.params.centre;
        const int32_t k = std::max(std::abs(centre - game.king_col), std::abs(centre - game.king_row));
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
