// The one instance of the rules' state, its reset and the start of a game.
#include <cstring>

#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {

// The single rules state that every function here reads and writes in place; nothing in this file
// keeps a copy of its own.
GameState game;

// Rounds a quarter of the cell count up, then up to an even count: for 9, (81 + 3) / 4 = 21, which
// is odd, so 22.
int16_t Packed_size_for(int16_t board_size) {
    int16_t size = static_cast<int16_t>((board_size * board_size + 3) / 4);
    return size % 2 == 1 ? static_cast<int16_t>(size + 1) : size;
}

void Clear_rules_state() {
    std::memset(game.board, 0, sizeof game.board);
    // Each of the four killer tables holds one entry per ply, so each ply clears its column in all
    // four.
    for (int ply = 0; ply < kPlies; ++ply) {
        game.move_count[ply] = 0;
        for (auto& entry : game.capture_list[ply]) {
            entry = no_capture;
        }
        for (auto& table : game.killer) {
            table[ply] = Move{};
        }
        for (auto& move : game.pv[ply]) {
            move = Move{};
        }
        for (auto& move : game.move_list[ply]) {
            move = Move{};
        }
    }
    for (auto& entry : game.history) {
        entry = HistoryEntry{};
    }
    // Clears only the stored positions up to the old top. That is why the top is reset to -1 only
    // afterwards; with a top already at -1 the loop does nothing.
    for (int i = 0; i <= game.past_board_top; ++i) {
        std::memset(game.past_board[i], 0, kMaxPacked);
        game.repeated[i] = 0;
    }
    game.past_board_top = -1;
    game.moves_played = 0;
    game.last_capture_index = 0;
    game.game_over = 0;
    game.ply = 0;
    Forget_game_referee();
}

// Row text i fills board row n - 1 - i. For n = 7, rows[0] becomes row 6 and rows[6] becomes row
// 0. The king is not counted in white_count, and with no 'K' the king square stays at -1.
void Set_up_position(const char* const* rows, int16_t n, int16_t side) {
    Clear_rules_state();
    Params& params = game.params;
    Set_board_size(params, n);
    // Set before Pack_position needs it. After the clear, moves_played and ply are 0, so the
    // position is stored at index 0.
    game.packed_size = Packed_size_for(n);
    game.black_count = game.white_count = 0;
    game.king_row = game.king_col = -1;
    for (int16_t i = 0; i < n; ++i) {
        const int16_t row = static_cast<int16_t>(n - 1 - i);
        for (int16_t col = 0; col < n; ++col) {
            int16_t v = kEmpty;
            switch (rows[i][col]) {
                case 'B':
                    v = kBlack;
                    ++game.black_count;
                    break;
                case 'W':
                    v = kWhite;
                    ++game.white_count;
                    break;
                case 'K':
                    v = kKing;
                    game.king_row = row;
                    game.king_col = col;
                    break;
                default:
                    break;
            }
            game.board[row][col] = v;
        }
    }
    game.side = side;
    game.player = side == -1 ? 0 : 1;
    Pack_position();
}

// Set_up_board comes first because it sets params.centre, which places the king below. The piece
// counts look only inside board_size.
void Start_position() {
    Params& params = game.params;
    Set_up_board(game.board, params.board_size);
    game.moves_played = 0;
    game.black_count = 0;
    game.white_count = 0;
    for (int row = 0; row < params.board_size; ++row) {
        for (int col = 0; col < params.board_size; ++col) {
            game.black_count =
                static_cast<int16_t>(game.black_count + (game.board[row][col] == kBlack));
            game.white_count =
                static_cast<int16_t>(game.white_count + (game.board[row][col] == kWhite));
        }
    }
    game.packed_size = Packed_size_for(params.board_size);
    game.king_row = game.king_col = params.centre;
    game.side = -1;
    game.player = 0;
    game.game_over = 0;
    game.ply = 0;
    // Only the top is reset here, not the old packed positions, so Pack_position stores position 0
    // at index moves_played + ply = 0.
    game.past_board_top = -1;
    Pack_position();
}

// Move_piece must run while game.side is still the mover's, so the turn passes only at the end.
// The history takes the move at the old count. After the increment, the packed position and
// last_capture_index both use the new count: after the first move both are 1.
int16_t Play_on_board(const Move& m) {
    const int16_t captured = Move_piece(m);
    game.history[game.moves_played].move = m;
    ++game.moves_played;
    Pack_position();
    if (captured > 0) {
        game.last_capture_index = game.moves_played;
    }
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    return captured;
}

}  // namespace rw
