// Setting up a position from a board, and replaying a history on it with a check at each move.
#include "rules/replay.h"

#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {

void Set_up_board_position(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side) {
    // Zero-filled, so each row string ends after its n characters.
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
    // A move after the end names no side, only how the game had ended.
    if (fault == ReplayFault::kAfterTheEnd) {
        return head + ") is played after the end of the game (" + End_reason_name(status.reason) +
               ")";
    }
    return head + " by " + Colour_name(side) + ") is not legal in the position before it";
}

void Replay::Start(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side) {
    Set_up_board_position(board, n, side);
    result_ = ReplayResult{};
}

bool Replay::Start_game(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side) {
    Start(board, n, side);
    return Start_game_from_position();
}

bool Replay::Play(const Move& m) {
    // After a refusal the result is no longer Ok, so every later call returns false without
    // touching the game.
    if (!result_.Ok()) {
        return false;
    }
    // The standing is taken before the move, so on a refusal the status is that of the position
    // the move was tried in.
    result_.status = Game_standing(StatusCheck::kWithoutMoves);
    if (result_.status.Over() || Check_game_move(m) != 1) {
        result_.fault = result_.status.Over() ? ReplayFault::kAfterTheEnd : ReplayFault::kIllegal;
        result_.bad_move = m;
        result_.side = game.side;
        return false;
    }
    Play_game_on_board(m);
    ++result_.played;
    return true;
}

const ReplayResult& Replay::Finish() {
    // After a refusal the status set by Play is kept, not recomputed.
    if (result_.Ok()) {
        result_.status = Game_standing(StatusCheck::kWithoutMoves);
    }
    return result_;
}

ReplayResult Replay_history(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side,
                            std::span<const Move> moves) {
    Replay replay;
    replay.Start(board, n, side);
    for (const Move& m : moves) {
        // A false from Play ends the loop; the remaining moves are never looked at.
        if (!replay.Play(m)) {
            break;
        }
    }
    return replay.Finish();
}

}  // namespace rw
