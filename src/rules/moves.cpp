// Legal moves, making a move with its custodian captures, and taking it back.
#include <cstring>

#include "core/fatal.h"
#include "rules/rules.h"

namespace rw {
namespace {

bool on_board(int16_t v) {
    return v >= 0 && v < game.params.board_size;
}

// Every cell after the from-square up to and including the to-square must be empty.
int16_t path_is_clear(int16_t fr, int16_t fc, int16_t tr, int16_t tc) {
    int dr = (tr > fr) - (tr < fr);
    int dc = (tc > fc) - (tc < fc);
    int r = fr;
    int c = fc;
    do {
        r += dr;
        c += dc;
        if (game.board[r][c] != kEmpty) {
            return 0;
        }
    } while (r != tr || c != tc);
    return 1;
}

// In test builds every make and take-back checks the position it leaves.
void check_after_change() {
#ifdef RUNEWARD_CHECK_POSITION
    Check_position();
#endif
}

}  // namespace

void Check_position() {
    const int16_t n = game.params.board_size;
    int black = 0, white = 0, kings = 0;
    bool outside_empty = true;
    for (int row = 0; row < kMaxBoard; ++row) {
        for (int col = 0; col < kMaxBoard; ++col) {
            const int16_t v = game.board[row][col];
            if (row >= n || col >= n) {
                outside_empty = outside_empty && v == kEmpty;
                continue;
            }
            black += v == kBlack;
            white += v == kWhite;
            kings += v == kKing;
            if (v < kBlack || v > kKing) {
                Fatal_exit("Internal program problem. Bad cell on the board!", -1, -1, 1);
            }
        }
    }
    if (!outside_empty) {
        Fatal_exit("Internal program problem. Piece outside the board!", -1, -1, 1);
    }
    if (black != game.black_count || white != game.white_count) {
        Fatal_exit("Internal program problem. Piece counts wrong!", -1, -1, 1);
    }
    if (kings != 1 || game.king_row < 0 || game.king_row >= n || game.king_col < 0 ||
        game.king_col >= n || game.board[game.king_row][game.king_col] != kKing) {
        Fatal_exit("Internal program problem. King square wrong!", -1, -1, 1);
    }
}

int16_t Check_move(const Move& m) {
    int16_t fr, fc, tr, tc;
    Unpack_move(m, &fr, &fc, &tr, &tc);
    // Coordinates on the board.
    if (!on_board(fr) || !on_board(fc) || !on_board(tr) || !on_board(tc)) {
        return 0;
    }
    const int16_t centre = game.params.centre;
    const int16_t v = game.board[fr][fc];
    // Only the king may stop on the throne.
    if (tr == centre && tc == centre && v != kKing) {
        return 0;
    }
    // The piece must belong to the side to move; white moves its pieces and the king.
    if (!Is_own_piece(v, game.side)) {
        return 0;
    }
    // A rook move along a row or a column over empty cells.
    if (fr == tr) {
        return fc == tc ? 0 : path_is_clear(fr, fc, tr, tc);
    }
    if (fc == tc) {
        return path_is_clear(fr, fc, tr, tc);
    }
    return 0;
}

int16_t Move_piece(const Move& m) {
    int16_t fr, fc, tr, tc;
    Unpack_move(m, &fr, &fc, &tr, &tc);
    const int16_t p = game.board[fr][fc];
    // The to-square and its neighbours as places in the board's rows one after another: the
    // neighbours lie a row or a cell before or after it.
    int16_t* const to = &game.board[0][0] + tr * kMaxBoard + tc;
    if (*to != kEmpty) {
        Fatal_exit("Internal program error (Bad move in Move_piece)", -1, -1, 1);
    }
    *to = p;
    game.board[fr][fc] = kEmpty;
    if (p == kKing) {
        game.king_row = tr;
        game.king_col = tc;
    }

    Square captured[3] = {no_capture, no_capture, no_capture};
    int16_t c = 0;
    const int n = game.params.board_size;
    const int16_t enemy = static_cast<int16_t>(-game.side);
    // An enemy piece beside the to-square with a piece of the mover's colour beyond it (the
    // king counts for white); only where the square beyond is on the board, so nothing is ever
    // captured against the edge. Towards row 0, the last row, column 0, the last column.
    const auto capture = [&](bool open, int dr, int dc) {
        const int step = dr * kMaxBoard + dc;
        if (open && to[step] == enemy && to[2 * step] * p > 0) {
            to[step] = kEmpty;
            captured[c++] = Square{static_cast<int16_t>(tr + dr), static_cast<int16_t>(tc + dc)};
        }
    };
    capture(tr > 1, -1, 0);
    capture(tr < n - 2, 1, 0);
    capture(tc > 1, 0, -1);
    capture(tc < n - 2, 0, 1);

    // The captures of this ply, and of the history entry of the next game half-move (scratch
    // in the search).
    std::memcpy(game.capture_list[game.ply], captured, sizeof captured);
    if (game.moves_played < kHistorySize) {
        std::memcpy(game.history[game.moves_played].captures, captured, sizeof captured);
    }
    if (c > 0) {
        if (game.side == -1) {
            game.white_count = static_cast<int16_t>(game.white_count - c);
        } else {
            game.black_count = static_cast<int16_t>(game.black_count - c);
        }
    }
    check_after_change();
    return c;
}

void Unmake_move(int k) {
    const Move& m = game.move_list[game.ply][k];
    int16_t& from = game.board[m.from_row][m.from_col];
    int16_t& to = game.board[m.to_row][m.to_col];
    from = to;
    to = kEmpty;
    if (from == kKing) {
        game.king_row = m.from_row;
        game.king_col = m.from_col;
    }
    Square* captured = game.capture_list[game.ply];
    for (int i = 0; i < 3 && captured[i].row >= 0; ++i) {
        game.board[captured[i].row][captured[i].col] = static_cast<int16_t>(-game.side);
        captured[i] = no_capture;
        if (game.side == -1) {
            ++game.white_count;
        } else {
            ++game.black_count;
        }
    }
    check_after_change();
}

}  // namespace rw
