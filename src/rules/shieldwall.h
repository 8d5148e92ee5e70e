// The shieldwalls a move takes, found alike on every board that keeps the rule sets' rules: the
// referee's (RuleGame) and the strong search's (RuleBoard) give the squares' contents.
#pragma once

namespace rw {

// A row of two or more of the opponent's pieces along an edge of a board of n squares a side,
// with a piece of the mover's in front of each and at both ends (or a corner, by sw:s) is taken
// whole but for the king; by swf:y only when the move went onto an end. (to_row, to_col) is the
// square moved to. The board answers, by row and column on the board:
//   enemy(r, c): the square holds a piece of the side not to move;
//   mover(r, c): it holds a piece of the mover's that takes against it;
//   closing_corner(r, c): it is a corner that closes a row (empty, by sw:s);
//   take(r, c): takes the piece there (the board leaves the king).
template <class Board>
void Take_shieldwalls(int n, bool flank_only, int to_row, int to_col, Board& board) {
    const int last = n - 1;
    // Each edge as its line of squares: the first, the step along it and the step inwards.
    struct Edge {
        int row, col, step_row, step_col, in_row, in_col;
    };
    const Edge edges[4] = {
        {0, 0, 0, 1, 1, 0}, {last, 0, 0, 1, -1, 0}, {0, 0, 1, 0, 0, 1}, {0, last, 1, 0, 0, -1}};
    for (const Edge& e : edges) {
        const auto row = [&e](int k) { return e.row + k * e.step_row; };
        const auto col = [&e](int k) { return e.col + k * e.step_col; };
        // An end closed by a piece of the mover's, or a corner where sw:s.
        const auto closes = [&](int k) {
            return k >= 0 && k < n &&
                   (board.mover(row(k), col(k)) || board.closing_corner(row(k), col(k)));
        };
        const auto moved_onto = [&](int r, int c) { return r == to_row && c == to_col; };
        for (int first = 0; first < n;) {
            int end = first;
            while (end < n && board.enemy(row(end), col(end))) {
                ++end;
            }
            if (end - first < 2 || !closes(first - 1) || !closes(end)) {
                first = end + 1;
                continue;
            }
            bool fronted = true;
            bool moved_in =
                moved_onto(row(first - 1), col(first - 1)) || moved_onto(row(end), col(end));
            for (int k = first; k < end && fronted; ++k) {
                const int front_row = row(k) + e.in_row;
                const int front_col = col(k) + e.in_col;
                fronted = board.mover(front_row, front_col);
                moved_in = moved_in || (!flank_only && moved_onto(front_row, front_col));
            }
            if (fronted && moved_in) {
                for (int k = first; k < end; ++k) {
                    board.take(row(k), col(k));
                }
            }
            first = end + 1;
        }
    }
}

}  // namespace rw
