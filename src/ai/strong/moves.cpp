// The strong search's move generation: every move, the moves onto given squares, the captures,
// and the tests of what a move captures and which piece reaches a square.
#include "ai/strong/internals.h"

namespace rw::strong {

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

}  // namespace rw::strong
