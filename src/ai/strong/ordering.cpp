// The strong search's move ordering: the order values, the first move found without generating
// the others (the deferred generation), generation and ordering in one pass, and the picks.
#include "ai/strong/internals.h"

namespace rw::strong {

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

}  // namespace rw::strong
