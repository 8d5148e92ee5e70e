// The edge fort's test, made alike on every board that keeps the rule sets' rules: the
// referee's (RuleGame) and the strong search's (RuleBoard) give the squares' contents.
#pragma once

#include "rules/position.h"

namespace rw {

// efe: the king on the edge of a board of n squares a side, in a room of empty squares walled by
// defenders (and the edge) with no attacker in it, with a move there, and no wall defender the
// attackers could ever take.
//
// What the test accepts, and why it is sure: the room R is the king's square and every square
// reached from it through all but defenders. The defenders that stay, S, start as all of them;
// one is dropped while it could be taken, counting as safe only its neighbours that attackers can
// never hold or make hostile (off the board, in R, or in S, none of them a corner or throne
// hostile to a defender): it needs such a neighbour on each line (row and column); on an edge,
// with shieldwalls played, the defenders of S in a row with it along that edge need one with
// such a square in front; beside a throne where Linnaean capture is played it is dropped. The
// fort holds when no wall defender is dropped. Then no attacker move can take a defender of S
// (each one's safe neighbours stay as they are while the king moves to and fro in R), so none
// can enter R, and the king always has a move back.
//
// The board answers, by row and column on the board: piece(r, c) (kEmpty, kBlack, kWhite or
// kKing); king_may_end(r, c), the king may end a move there; throne(r, c); and
// hostile_to_defenders(r, c), a corner or throne hostile to a defender (empty or held).
template <class Board>
bool Edge_fort(int n, bool linnaean, bool shieldwalls, int king_row, int king_col,
               const Board& board) {
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto on_board = [n](int r, int c) { return r >= 0 && r < n && c >= 0 && c < n; };
    if (king_row < 0 ||
        (king_row != 0 && king_row != n - 1 && king_col != 0 && king_col != n - 1)) {
        return false;
    }
    // The room, and the king's move in it.
    bool room[kMaxBoard][kMaxBoard] = {};
    int queue[kMaxBoard * kMaxBoard][2];
    int count = 0;
    room[king_row][king_col] = true;
    queue[count][0] = king_row;
    queue[count++][1] = king_col;
    for (int i = 0; i < count; ++i) {
        for (const auto& d : kSteps) {
            const int r = queue[i][0] + d[0];
            const int c = queue[i][1] + d[1];
            if (!on_board(r, c) || room[r][c] || board.piece(r, c) == kWhite) {
                continue;
            }
            if (board.piece(r, c) == kBlack) {
                return false;
            }
            room[r][c] = true;
            queue[count][0] = r;
            queue[count++][1] = c;
        }
    }
    bool king_moves = false;
    for (const auto& d : kSteps) {
        const int r = king_row + d[0];
        const int c = king_col + d[1];
        king_moves = king_moves || (on_board(r, c) && room[r][c] && board.king_may_end(r, c));
    }
    if (!king_moves) {
        return false;
    }

    bool stays[kMaxBoard][kMaxBoard] = {};
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            stays[row][col] = board.piece(row, col) == kWhite;
        }
    }
    const auto safe_square = [&](int r, int c) {
        if (!on_board(r, c)) {
            return true;
        }
        return (room[r][c] || stays[r][c]) && !board.hostile_to_defenders(r, c);
    };
    const auto beside_throne = [&](int r, int c) {
        for (const auto& d : kSteps) {
            if (on_board(r + d[0], c + d[1]) && board.throne(r + d[0], c + d[1])) {
                return true;
            }
        }
        return false;
    };
    // A defender of S in an edge row without a square in front that attackers never hold.
    const auto walled_in_row = [&](int r, int c) {
        const int last = n - 1;
        const int lines[4][4] = {
            {r == 0, 0, 1, 1}, {r == last, 0, 1, -1}, {c == 0, 1, 0, 1}, {c == last, 1, 0, -1}};
        for (const auto& line : lines) {
            if (line[0] == 0) {
                continue;
            }
            const int dr = line[1];
            const int dc = line[2];
            const int in = line[3];
            bool fronted = false;
            for (int sign : {-1, 1}) {
                for (int i = sign == 1 ? 0 : 1;; ++i) {
                    const int qr = r + sign * i * dr;
                    const int qc = c + sign * i * dc;
                    if (!on_board(qr, qc) || !stays[qr][qc]) {
                        break;
                    }
                    const int fr = qr + (dr == 0 ? in : 0);
                    const int fc = qc + (dc == 0 ? in : 0);
                    fronted = fronted || room[fr][fc] || stays[fr][fc];
                }
            }
            if (!fronted) {
                return true;
            }
        }
        return false;
    };
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (!stays[r][c]) {
                    continue;
                }
                const bool safe = (safe_square(r - 1, c) || safe_square(r + 1, c)) &&
                                  (safe_square(r, c - 1) || safe_square(r, c + 1)) &&
                                  !(linnaean && beside_throne(r, c)) &&
                                  !(shieldwalls && walled_in_row(r, c));
                if (!safe) {
                    stays[r][c] = false;
                    dropped = true;
                }
            }
        }
    }
    // Every wall defender stays.
    for (int i = 0; i < count; ++i) {
        for (const auto& d : kSteps) {
            const int r = queue[i][0] + d[0];
            const int c = queue[i][1] + d[1];
            if (on_board(r, c) && board.piece(r, c) == kWhite && !stays[r][c]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace rw
