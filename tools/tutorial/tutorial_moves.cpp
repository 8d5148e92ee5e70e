// Silent half-moves and take-backs for the tutorial's prepared lines.
#include "tutorial/tutorial_moves.h"

namespace rw {

int16_t Tutorial_move(const Move& m) {
    if (Check_move(m) != 1 || game.moves_played >= kHistorySize) {
        return -1;
    }
    const int16_t captured = Move_piece(m);
    game.history[game.moves_played].move = m;
    ++game.moves_played;
    Pack_position();
    if (captured > 0) {
        game.last_capture_index = game.moves_played;
    }
    for (auto& entry : game.capture_list[0]) {
        entry = no_capture;
    }
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    return captured;
}

bool Tutorial_take_back() {
    if (game.moves_played <= 0) {
        return false;
    }
    --game.moves_played;
    const HistoryEntry& h = game.history[game.moves_played];
    // The take-back runs at ply 1 with the half-move and its captures as that ply's move.
    const int16_t ply = game.ply;
    game.ply = 1;
    game.move_list[1][1] = h.move;
    for (int i = 0; i < 3; ++i) {
        game.capture_list[1][i] = h.captures[i];
    }
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    Unmake_move(1);
    if (h.captures[0].row >= 0) {
        int16_t i = game.moves_played;
        while (i > 0 && game.history[i - 1].captures[0].row < 0) {
            --i;
        }
        game.last_capture_index = i;
    }
    game.game_over = 0;
    game.ply = ply;
    return true;
}

}  // namespace rw
