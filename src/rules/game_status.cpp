// How the game stands, its texts, and the legal moves of the side to move.
#include "rules/game_status.h"

#include "rules/rules.h"

namespace rw {
namespace {

// Calls visit(move) for each legal move of game.side in scan order until it returns false.
template <typename Visit>
void for_each_legal_move(Visit visit) {
    const int16_t n = game.params.board_size;
    static constexpr int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    for (int16_t row = 0; row < n; ++row) {
        for (int16_t col = 0; col < n; ++col) {
            if (!Is_own_piece(game.board[row][col], game.side)) {
                continue;
            }
            for (const auto& d : kDirections) {
                for (int r = row + d[0], c = col + d[1];
                     r >= 0 && r < n && c >= 0 && c < n && game.board[r][c] == kEmpty;
                     r += d[0], c += d[1]) {
                    // The walk passes over the empty throne; the rules say where a piece may
                    // stop.
                    const Move m{row, col, static_cast<int16_t>(r), static_cast<int16_t>(c)};
                    if (Check_move(m) == 1 && !visit(m)) {
                        return;
                    }
                }
            }
        }
    }
}

}  // namespace

const char* End_reason_name(EndReason reason) {
    switch (reason) {
        case EndReason::kGoingOn:
            return "going on";
        case EndReason::kKingEscaped:
            return "king escaped";
        case EndReason::kKingCaptured:
            return "king captured";
        case EndReason::kRepetition:
            return "repetition";
        case EndReason::kNoLegalMove:
            return "no legal move";
        case EndReason::kMoveLimit:
            return "move limit";
    }
    return "?";
}

GameStatus Game_status(StatusCheck check) {
    const int16_t ply = game.ply;
    game.ply = 0;
    int16_t attackers = 0, score = 0, free_row = -1, free_col = -1;
    const int16_t ended =
        End_test(&attackers, &score, &free_row, &free_col, game.last_capture_index);
    game.ply = ply;
    GameStatus status;
    if (ended == -1) {
        if (score > 0) {
            status.reason = EndReason::kKingEscaped;
            status.winner = kWhite;
            status.square = {game.king_row, game.king_col};
        } else if (score < 0) {
            status.reason = EndReason::kKingCaptured;
            status.winner = kBlack;
            status.square = {game.king_row, game.king_col};
        } else {
            status.reason = EndReason::kRepetition;
        }
        return status;
    }
    if (game.moves_played >= kHistorySize) {
        status.reason = EndReason::kMoveLimit;
        return status;
    }
    if (check == StatusCheck::kFull && !Has_legal_move()) {
        return No_legal_move_status(game.side);
    }
    return status;
}

GameStatus No_legal_move_status(int16_t side) {
    GameStatus status;
    status.reason = EndReason::kNoLegalMove;
    status.stuck_side = side;
    return status;
}

EndingTexts Ending_texts(const GameStatus& status) {
    EndingTexts t;
    switch (status.reason) {
        case EndReason::kGoingOn:
            break;
        case EndReason::kKingEscaped:
            t.box_line1 = t.closing_line = "White Wins!";
            t.box_x = 121;
            t.record_part1 = "White Wins!\n";
            break;
        case EndReason::kKingCaptured:
            t.box_line1 = t.closing_line = "Black Wins!";
            t.box_x = 121;
            t.record_part1 = "Black Wins!\n";
            break;
        case EndReason::kRepetition:
            t.box_line1 = "The game is a draw!";
            t.box_line2 = "(Position repeated 3 times).";
            t.box_x = 84;
            t.closing_line = "The game is a draw!  (Position repeated 3 times).";
            t.record_part1 = "The game is a draw!  ";
            t.record_part2 = "(Position repeated 3 times).\n";
            break;
        case EndReason::kNoLegalMove:
            t.box_line1 = "The game is a draw!";
            t.box_line2 = "(No legal moves).";
            t.box_x = 115;
            t.closing_line = "The game is a draw!  (No legal moves).";
            t.record_part1 = "The game is a draw!  ";
            t.record_part2 = "(No legal moves).\n";
            break;
        case EndReason::kMoveLimit:
            t.box_line1 = "The game is a draw! (Maximum";
            t.box_line2 = "number of moves reached).";
            t.box_x = 84;
            t.closing_line = "The game is a draw! (Maximum number of moves reached).";
            t.record_part1 = "The game is a draw! (Maximum ";
            t.record_part2 = "number of moves reached).\n";
            break;
    }
    return t;
}

std::vector<Move> Legal_moves() {
    std::vector<Move> moves;
    for_each_legal_move([&moves](const Move& m) {
        moves.push_back(m);
        return true;
    });
    return moves;
}

bool Has_legal_move() {
    bool found = false;
    for_each_legal_move([&found](const Move&) {
        found = true;
        return false;
    });
    return found;
}

}  // namespace rw
