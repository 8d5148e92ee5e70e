// Legal moves, making a move with its custodian captures, and taking it back.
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
    if (game.board[tr][tc] != kEmpty) {
        Fatal_exit("Internal program error (Bad move in Move_piece)", -1, -1, 1);
    }
    game.board[tr][tc] = p;
    game.board[fr][fc] = kEmpty;
    if (p == kKing) {
        game.king_row = tr;
        game.king_col = tc;
    }

    Square* captured = game.capture_list[game.ply];
    captured[0] = captured[1] = captured[2] = no_capture;
    int16_t c = 0;
    const int16_t n = game.params.board_size;
    const int16_t enemy = static_cast<int16_t>(-game.side);
    // Towards row 0, the last row, column 0, the last column; only where the square two steps
    // away is on the board, so nothing is ever captured against the edge.
    const struct {
        int dr, dc;
        bool open;
    } directions[4] = {
        {-1, 0, tr > 1},
        {1, 0, tr < n - 2},
        {0, -1, tc > 1},
        {0, 1, tc < n - 2},
    };
    for (const auto& d : directions) {
        if (!d.open) {
            continue;
        }
        const int ar = tr + d.dr;
        const int ac = tc + d.dc;
        const int16_t a = game.board[ar][ac];
        const int16_t f = game.board[ar + d.dr][ac + d.dc];
        if (a == enemy && f * p > 0) {
            game.board[ar][ac] = kEmpty;
            captured[c++] = Square{static_cast<int16_t>(ar), static_cast<int16_t>(ac)};
        }
    }

    // The history entry of the next game half-move records the captures (scratch in the search).
    if (game.moves_played < kHistorySize) {
        for (int i = 0; i < 3; ++i) {
            game.history[game.moves_played].captures[i] = captured[i];
        }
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
    int16_t fr, fc, tr, tc;
    Unpack_move(game.move_list[game.ply][k], &fr, &fc, &tr, &tc);
    game.board[fr][fc] = game.board[tr][tc];
    game.board[tr][tc] = kEmpty;
    if (game.board[fr][fc] == kKing) {
        game.king_row = fr;
        game.king_col = fc;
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
