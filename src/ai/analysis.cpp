// King analysis, threat flags, the forcing move generator and its filters.
#include "ai/analysis.h"

#include "ai/ai_state.h"
#include "rules/rules.h"

namespace rw {
namespace {

constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

inline int16_t cell(int r, int c) {
    return game.board[r][c];
}

// The line crossing a square in the king's column (its row) or row (its column) is empty on
// both sides all the way to both edges. The empty throne counts as empty.
bool crossing_line_empty(int r, int c, int d, int n) {
    if (d == kUp || d == kDown) {
        for (int col = 0; col < n; ++col) {
            if (col != c && cell(r, col) != kEmpty) {
                return false;
            }
        }
    } else {
        for (int row = 0; row < n; ++row) {
            if (row != r && cell(row, c) != kEmpty) {
                return false;
            }
        }
    }
    return true;
}

bool beside_throne(int kr, int kc, int centre) {
    return (kr == centre && (kc - centre == 1 || centre - kc == 1)) ||
           (kc == centre && (kr - centre == 1 || centre - kr == 1));
}

// A move found from its target, with its place in the generator's scan order: the piece's
// square, then the direction, then the distance.
struct FoundMove {
    int key;
    Move move;
};

inline int scan_key(int row, int col, int d, int distance) {
    return ((row * kMaxBoard + col) * 4 + d) * kMaxBoard + distance;
}

// Adds a found move unless it is there already (a capture that also opens the king's line).
void note_move(FoundMove* found, int* count, int key, int fr, int fc, int tr, int tc) {
    for (int i = 0; i < *count; ++i) {
        if (found[i].key == key) {
            return;
        }
    }
    found[(*count)++] = FoundMove{key, Move{static_cast<int16_t>(fr), static_cast<int16_t>(fc),
                                            static_cast<int16_t>(tr), static_cast<int16_t>(tc)}};
}

// The moves beyond the nominal depth in a quiet position: those that capture (the condition
// of Move_piece, which depends only on the target and the side: the square beyond the enemy
// piece is never the mover's own) and, for white, those that open the king's line
// (opens_king_line). Added through Add_move in the generator's scan order.
int quiet_moves_beyond_depth(int16_t side) {
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    const int16_t enemy = static_cast<int16_t>(-side);
    // At most 4 moves onto each capture target plus the moves of at most four line openers.
    FoundMove found[4 * kMaxBoard * kMaxBoard + 4 * 2 * kMaxBoard];
    int count = 0;
    bool target[kMaxBoard][kMaxBoard] = {};

    // Every piece of the side that reaches a capture target: look outwards from the target.
    auto reach_target = [&](int tr, int tc) {
        if (target[tr][tc]) {
            return;
        }
        target[tr][tc] = true;
        for (int e = 0; e < 4; ++e) {
            int pr = tr + kStep[e][0];
            int pc = tc + kStep[e][1];
            int distance = 1;
            while (pr >= 0 && pr < n && pc >= 0 && pc < n && cell(pr, pc) == kEmpty) {
                pr += kStep[e][0];
                pc += kStep[e][1];
                ++distance;
            }
            if (pr < 0 || pr >= n || pc < 0 || pc >= n || !Is_own_piece(cell(pr, pc), side)) {
                continue;
            }
            if (tr == centre && tc == centre && cell(pr, pc) != kKing) {
                continue;  // only the king stops on the throne
            }
            // The piece moves the opposite way: up <-> down, left <-> right.
            note_move(found, &count, scan_key(pr, pc, e ^ 1, distance), pr, pc, tr, tc);
        }
    };
    // Capture targets: an empty square beside an enemy piece with a friendly piece beyond. A
    // piece on an edge is enclosed only along that edge.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (cell(r, c) != enemy) {
                continue;
            }
            if (r >= 1 && r <= n - 2) {
                const int16_t above = cell(r - 1, c);
                const int16_t below = cell(r + 1, c);
                if (below == kEmpty && above * side > 0) {
                    reach_target(r + 1, c);
                }
                if (above == kEmpty && below * side > 0) {
                    reach_target(r - 1, c);
                }
            }
            if (c >= 1 && c <= n - 2) {
                const int16_t left = cell(r, c - 1);
                const int16_t right = cell(r, c + 1);
                if (right == kEmpty && left * side > 0) {
                    reach_target(r, c + 1);
                }
                if (left == kEmpty && right * side > 0) {
                    reach_target(r, c - 1);
                }
            }
        }
    }

    // White pieces that alone stand between the king and an edge at most two squares away
    // open the line by leaving the king's column (or row).
    if (side == 1) {
        const int kr = game.king_row;
        const int kc = game.king_col;
        auto walk = [&](int fr, int fc, int first_direction) {
            if (cell(fr, fc) != kWhite && cell(fr, fc) != kKing) {
                return;
            }
            for (int d = first_direction; d < first_direction + 2; ++d) {
                int r = fr + kStep[d][0];
                int c = fc + kStep[d][1];
                for (int distance = 1; r >= 0 && r < n && c >= 0 && c < n && cell(r, c) == kEmpty;
                     ++distance, r += kStep[d][0], c += kStep[d][1]) {
                    if (r == centre && c == centre && cell(fr, fc) != kKing) {
                        continue;
                    }
                    note_move(found, &count, scan_key(fr, fc, d, distance), fr, fc, r, c);
                }
            }
        };
        for (int fr = 0; fr < kr && kr <= 2; ++fr) {
            if (kr == 1 || cell(1 - fr, kc) == kEmpty) {
                walk(fr, kc, kLeft);
            }
        }
        for (int fr = kr + 1; fr < n && kr >= n - 3; ++fr) {
            if (kr == n - 2 || cell(2 * n - 3 - fr, kc) == kEmpty) {
                walk(fr, kc, kLeft);
            }
        }
        for (int fc = 0; fc < kc && kc <= 2; ++fc) {
            if (kc == 1 || cell(kr, 1 - fc) == kEmpty) {
                walk(kr, fc, kUp);
            }
        }
        for (int fc = kc + 1; fc < n && kc >= n - 3; ++fc) {
            if (kc == n - 2 || cell(kr, 2 * n - 3 - fc) == kEmpty) {
                walk(kr, fc, kUp);
            }
        }
    }

    // Into scan order, then into the list.
    for (int i = 1; i < count; ++i) {
        const FoundMove x = found[i];
        int j = i - 1;
        while (j >= 0 && found[j].key > x.key) {
            found[j + 1] = found[j];
            --j;
        }
        found[j + 1] = x;
    }
    int added = 0;
    int front_count = 0;
    for (int i = 0; i < count; ++i) {
        const Move& m = found[i].move;
        added = Add_move(m.from_row, m.from_col, m.to_row, m.to_col, added, &front_count);
    }
    return added;
}

}  // namespace

void analyse_king(Analysis* a) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    // Nothing found yet.
    a->king_mobility = 0;
    a->open_lines = 0;
    a->fork_count = 0;
    for (int d = 0; d < 4; ++d) {
        a->open[d] = 0;
        a->fork[d] = -1;
    }
    for (int d = 0; d < 4; ++d) {
        const int dr = kStep[d][0];
        const int dc = kStep[d][1];
        // The edge square the walk heads for, as a row (up, down) or a column (left, right).
        const int edge = (d == kUp || d == kLeft) ? 0 : n - 1;
        int r = kr + dr;
        int c = kc + dc;
        // Walk over the empty squares the king reaches.
        while (r >= 0 && r < n && c >= 0 && c < n && cell(r, c) == kEmpty) {
            ++a->king_mobility;
            const int along = (d == kUp || d == kDown) ? r : c;
            if (a->fork[d] == -1 && along != edge && crossing_line_empty(r, c, d, n)) {
                ++a->fork_count;
                a->fork[d] = static_cast<int16_t>(along);
            }
            r += dr;
            c += dc;
        }
        // The walk ran off the board, so the line is clear to the edge.
        if (r < 0 || r >= n || c < 0 || c >= n) {
            ++a->open_lines;
            a->open[d] = 1;
        }
    }
}

int16_t analyse_position(Analysis* a, int16_t* terminal_score, int16_t from_index) {
    // No threat known.
    a->capture_threats = 0;
    a->threat_row = -1;
    a->threat_col = -1;
    // The terminal test; a finished position needs nothing more.
    const int16_t r =
        End_test(&a->king_attackers, terminal_score, &a->free_row, &a->free_col, from_index);
    if (r != 0) {
        return r;
    }
    analyse_king(a);
    // White threatens to escape.
    int16_t flags = (a->open_lines > 0 || a->fork_count > 0) ? kThreatEscape : 0;
    // One black move from capture.
    const bool near =
        a->king_attackers == 3 ||
        (a->king_attackers == 2 && beside_throne(game.king_row, game.king_col, game.params.centre));
    a->one_short = (near && a->free_row >= 0) ? 1 : 0;
    // Black pieces that can reach the free square.
    if (a->one_short) {
        const int n = game.params.board_size;
        for (int d = 0; d < 4; ++d) {
            int r2 = a->free_row + kStep[d][0];
            int c2 = a->free_col + kStep[d][1];
            while (r2 >= 0 && r2 < n && c2 >= 0 && c2 < n && cell(r2, c2) == kEmpty) {
                r2 += kStep[d][0];
                c2 += kStep[d][1];
            }
            if (r2 >= 0 && r2 < n && c2 >= 0 && c2 < n && cell(r2, c2) == kBlack) {
                flags |= kThreatCapture;
                ++a->capture_threats;
                a->threat_row = static_cast<int16_t>(r2);
                a->threat_col = static_cast<int16_t>(c2);
            }
        }
    }
    return flags;
}

int16_t blocks_escape(const Analysis& a, int16_t tr, int16_t tc) {
    const int kr = game.king_row;
    const int kc = game.king_col;
    // The first open line.
    if (a.open[kUp]) {
        return tc == kc && tr < kr;
    }
    if (a.open[kDown]) {
        return tc == kc && tr > kr;
    }
    if (a.open[kLeft]) {
        return tr == kr && tc < kc;
    }
    if (a.open[kRight]) {
        return tr == kr && tc > kc;
    }
    // The first fork: between the king and the fork square, or on its crossing line.
    if (a.fork[kUp] != -1) {
        const int f = a.fork[kUp];
        return (tc == kc && f < tr && tr < kr) || tr == f;
    }
    if (a.fork[kDown] != -1) {
        const int f = a.fork[kDown];
        return (tc == kc && kr < tr && tr < f) || tr == f;
    }
    if (a.fork[kLeft] != -1) {
        const int f = a.fork[kLeft];
        return (tr == kr && f < tc && tc < kc) || tc == f;
    }
    if (a.fork[kRight] != -1) {
        const int f = a.fork[kRight];
        return (tr == kr && kc < tc && tc < f) || tc == f;
    }
    return 0;
}

int16_t defends_king(const Analysis& a, const Move& m) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    const int tr = m.to_row;
    const int tc = m.to_col;
    const int fr = a.free_row;
    const int fc = a.free_col;
    // Onto the free square, or the king moves.
    int16_t flag = (tr == fr && tc == fc) || cell(m.from_row, m.from_col) == kKing;
    // Captures one of the black pieces next to the king.
    if (!flag) {
        auto pair = [](int r1, int c1, int r2, int c2) {
            return cell(r1, c1) == kBlack && cell(r2, c2) == kWhite;
        };
        if (tr == kr && ((tc == kc - 2 && fc != kc - 1) || (tc == kc + 2 && fc != kc + 1))) {
            flag = 1;
        } else if (tc == kc && ((tr == kr - 2 && fr != kr - 1) || (tr == kr + 2 && fr != kr + 1))) {
            flag = 1;
        } else if (tr == kr - 1 && tc == kc - 1) {
            flag = pair(tr, tc + 1, tr, tc + 2) || pair(tr + 1, tc, tr + 2, tc);
        } else if (tr == kr - 1 && tc == kc + 1) {
            flag = pair(tr, tc - 1, tr, tc - 2) || pair(tr + 1, tc, tr + 2, tc);
        } else if (tr == kr + 1 && tc == kc - 1) {
            flag = pair(tr, tc + 1, tr, tc + 2) || pair(tr - 1, tc, tr - 2, tc);
        } else if (tr == kr + 1 && tc == kc + 1) {
            flag = pair(tr, tc - 1, tr, tc - 2) || pair(tr - 1, tc, tr - 2, tc);
        }
    }
    // Only a single threatening piece can be met by capturing or blocking it.
    if (a.capture_threats != 1 || flag) {
        return flag;
    }
    // The one threatening piece can be captured or its way blocked.
    const int ar = a.threat_row;
    const int ac = a.threat_col;
    if (ar == fr) {
        if (tr == ar - 1 && tc == ac && tr + 2 < n && cell(tr + 2, tc) == kWhite) {
            return 1;
        }
        if (tr == ar + 1 && tc == ac && tr - 2 >= 0 && cell(tr - 2, tc) == kWhite) {
            return 1;
        }
        if (tr == fr && ((fc < tc && tc < ac) || (ac < tc && tc < fc))) {
            return 1;
        }
    }
    if (ac == fc) {
        if (tc == ac - 1 && tr == ar && tc + 2 < n && cell(tr, tc + 2) == kWhite) {
            return 1;
        }
        if (tc == ac + 1 && tr == ar && tc - 2 >= 0 && cell(tr, tc - 2) == kWhite) {
            return 1;
        }
        if (tc == fc && ((fr < tr && tr < ar) || (ar < tr && tr < fr))) {
            return 1;
        }
    }
    return 0;
}

int16_t makes_capture(const Move& m) {
    const int n = game.params.board_size;
    const int p = cell(m.from_row, m.from_col);
    const int enemy = -game.side;
    const int tr = m.to_row;
    const int tc = m.to_col;
    // The capture condition of Move_piece, on the position before the move.
    if (tr >= 2 && cell(tr - 1, tc) == enemy && cell(tr - 2, tc) * p > 0) {
        return 1;
    }
    if (tr < n - 2 && cell(tr + 1, tc) == enemy && cell(tr + 2, tc) * p > 0) {
        return 1;
    }
    if (tc >= 2 && cell(tr, tc - 1) == enemy && cell(tr, tc - 2) * p > 0) {
        return 1;
    }
    if (tc < n - 2 && cell(tr, tc + 1) == enemy && cell(tr, tc + 2) * p > 0) {
        return 1;
    }
    return 0;
}

int16_t opens_king_line(const Move& m) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    const int fr = m.from_row;
    const int fcol = m.from_col;
    const int tr = m.to_row;
    const int tcol = m.to_col;
    // The moving piece is the only piece between the king and an edge at most two squares
    // away, and it leaves the king's line.
    if (kr <= 2 && fcol == kc && fr < kr && tcol != fcol &&
        (kr == 1 || cell(1 - fr, kc) == kEmpty)) {
        return 1;
    }
    if (kr >= n - 3 && fcol == kc && fr > kr && tcol != fcol &&
        (kr == n - 2 || cell(2 * n - 3 - fr, kc) == kEmpty)) {
        return 1;
    }
    if (kc <= 2 && fr == kr && fcol < kc && tr != fr && (kc == 1 || cell(kr, 1 - fcol) == kEmpty)) {
        return 1;
    }
    if (kc >= n - 3 && fr == kr && fcol > kc && tr != fr &&
        (kc == n - 2 || cell(kr, 2 * n - 3 - fcol) == kEmpty)) {
        return 1;
    }
    return 0;
}

int generate_moves(const Analysis& a, int16_t flags, int16_t depth) {
    const int16_t n = game.params.board_size;
    const int16_t centre = game.params.centre;
    const int16_t kr = game.king_row;
    const int16_t kc = game.king_col;
    const int16_t side = game.side;
    const int ply = game.ply;
    int count = 0;
    int front_count = 0;

    // Black takes the king.
    if (a.one_short && a.capture_threats > 0 && side == -1) {
        return Add_move(a.threat_row, a.threat_col, a.free_row, a.free_col, count, &front_count);
    }
    // The king escapes along the first open line.
    if (a.open_lines > 0 && side == 1) {
        const int16_t last = static_cast<int16_t>(n - 1);
        if (a.open[kUp]) {
            return Add_move(kr, kc, 0, kc, count, &front_count);
        }
        if (a.open[kDown]) {
            return Add_move(kr, kc, last, kc, count, &front_count);
        }
        if (a.open[kLeft]) {
            return Add_move(kr, kc, kr, 0, count, &front_count);
        }
        return Add_move(kr, kc, kr, last, count, &front_count);
    }
    // The king goes to the first fork square.
    if (a.fork_count > 0 && side == 1) {
        if (a.fork[kUp] != -1) {
            return Add_move(kr, kc, a.fork[kUp], kc, count, &front_count);
        }
        if (a.fork[kDown] != -1) {
            return Add_move(kr, kc, a.fork[kDown], kc, count, &front_count);
        }
        if (a.fork[kLeft] != -1) {
            return Add_move(kr, kc, kr, a.fork[kLeft], count, &front_count);
        }
        return Add_move(kr, kc, kr, a.fork[kRight], count, &front_count);
    }

    // Every move of the side to move, through the filter the situation asks for.
    const bool escape_threat = a.open_lines > 0 || a.fork_count > 0;
    // Beyond the nominal depth a quiet position keeps only captures and, for white, moves
    // that open the king's line. They are found from their targets and added in the order the
    // scan below would add them; with no threat standing there is no fallback.
    if (!escape_threat && a.capture_threats <= 0 && depth < ply) {
        return quiet_moves_beyond_depth(side);
    }
    bool have_fallback = false;
    Move fallback{};
    for (int16_t row = 0; row < n; ++row) {
        for (int16_t col = 0; col < n; ++col) {
            const int16_t v = game.board[row][col];
            if (!Is_own_piece(v, side)) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                const int dr = kStep[d][0];
                const int dc = kStep[d][1];
                int r = row + dr;
                int c = col + dc;
                for (; r >= 0 && r < n && c >= 0 && c < n && game.board[r][c] == kEmpty;
                     r += dr, c += dc) {
                    // Only the king stops on the throne; others pass over it.
                    if (r == centre && c == centre && v != kKing) {
                        continue;
                    }
                    const Move m{row, col, static_cast<int16_t>(r), static_cast<int16_t>(c)};
                    if (!have_fallback) {
                        have_fallback = true;
                        fallback = m;
                    }
                    bool accept;
                    if (escape_threat) {
                        accept = blocks_escape(a, m.to_row, m.to_col) != 0;
                    } else if (a.capture_threats <= 0) {
                        accept = true;  // inside the nominal depth
                    } else {
                        accept = defends_king(a, m) != 0;
                    }
                    if (accept) {
                        count = Add_move(m.from_row, m.from_col, m.to_row, m.to_col, count,
                                         &front_count);
                    }
                }
            }
        }
    }
    // Inside the nominal depth, or under a threat, a side with a move gets one.
    if (count == 0 && have_fallback && (ply <= depth || flags > 0)) {
        count = Add_move(fallback.from_row, fallback.from_col, fallback.to_row, fallback.to_col,
                         count, &front_count);
    }
    return count;
}

void make_search_move(int k) {
    Move_piece(game.move_list[game.ply][k]);
    Pack_position();
    ++ai.nodes;
}

}  // namespace rw
