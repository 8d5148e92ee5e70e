// Full-width legal move generation and the perft count built on it.
#include "rules/perft.h"

#include "rules/rules.h"

namespace rw {

int Generate_all_moves() {
    const int16_t n = game.params.board_size;
    const int16_t centre = game.params.centre;
    int count = 0;
    int front = 0;
    static constexpr int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    for (int16_t row = 0; row < n; ++row) {
        for (int16_t col = 0; col < n; ++col) {
            const int16_t v = game.board[row][col];
            if (!Is_own_piece(v, game.side)) {
                continue;
            }
            for (const auto& d : kDirections) {
                int r = row + d[0];
                int c = col + d[1];
                for (; r >= 0 && r < n && c >= 0 && c < n && game.board[r][c] == kEmpty;
                     r += d[0], c += d[1]) {
                    // Pieces pass over the empty throne; only the king stops there.
                    if (r == centre && c == centre && v != kKing) {
                        continue;
                    }
                    count = Add_move(row, col, static_cast<int16_t>(r), static_cast<int16_t>(c),
                                     count, &front);
                }
            }
        }
    }
    game.move_count[game.ply] = static_cast<int16_t>(count);
    return count;
}

namespace {

void switch_side() {
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
}

// As in the search, the moves of ply p live in move_list[p] and the position after the move at
// ply p is packed at index moves_played + p.
uint64_t perft_from(int depth) {
    if (depth == 0) {
        return 1;
    }
    ++game.ply;
    const int count = Generate_all_moves();
    uint64_t total = count == 0 ? 1 : 0;
    for (int k = 1; k <= count; ++k) {
        Move_piece(game.move_list[game.ply][k]);
        Pack_position();
        switch_side();
        int16_t attackers, score, free_row, free_col;
        const bool ended =
            End_test(&attackers, &score, &free_row, &free_col, game.last_capture_index) == -1;
        total += ended ? 1 : perft_from(depth - 1);
        switch_side();
        Unmake_move(k);
    }
    --game.ply;
    return total;
}

}  // namespace

uint64_t Perft(int depth) {
    return perft_from(depth);
}

}  // namespace rw
