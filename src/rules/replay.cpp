// Setting up a position from a board, and replaying a history on it with a check at each move.
#include "rules/replay.h"

#include "rules/rules.h"

namespace rw {

void Set_up_board_position(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side) {
    char rows[kMaxBoard][kMaxBoard + 1] = {};
    const char* pointers[kMaxBoard];
    for (int i = 0; i < n; ++i) {
        const int row = n - 1 - i;  // the top row first
        for (int col = 0; col < n; ++col) {
            const int16_t v = board[row][col];
            rows[i][col] = v == kBlack ? 'B' : v == kWhite ? 'W' : v == kKing ? 'K' : '.';
        }
        pointers[i] = rows[i];
    }
    Set_up_position(pointers, n, side);
}

std::string ReplayResult::Why() const {
    if (fault == ReplayFault::kNone) {
        return "";
    }
    char text[kMoveTextSize];
    const std::string head =
        "half-move " + std::to_string(played + 1) + " (" + Format_move(bad_move, text);
    if (fault == ReplayFault::kAfterTheEnd) {
        return head + ") is played after the end of the game (" + End_reason_name(status.reason) +
               ")";
    }
    return head + " by " + (side == kBlack ? "black" : "white") +
           ") is not legal in the position before it";
}

ReplayResult Replay_history(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side,
                            std::span<const Move> moves) {
    Set_up_board_position(board, n, side);
    ReplayResult result;
    for (const Move& m : moves) {
        result.status = Game_status(StatusCheck::kWithoutMoves);
        if (result.status.Over() || Check_move(m) != 1) {
            result.fault = result.status.Over() ? ReplayFault::kAfterTheEnd : ReplayFault::kIllegal;
            result.bad_move = m;
            result.side = game.side;
            return result;
        }
        Play_on_board(m);
        ++result.played;
    }
    result.status = Game_status(StatusCheck::kWithoutMoves);
    return result;
}

}  // namespace rw
