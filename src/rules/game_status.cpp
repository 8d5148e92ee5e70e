// How the game stands, and the legal moves of the side to move.
#include "rules/game_status.h"

#include <iterator>

#include "rules/rules.h"

namespace rw {
namespace {

// Calls visit(move) for each legal move of game.side in scan order until it returns false.
template <typename Visit>
void for_each_legal_move(Visit visit) {
    const int16_t n = game.params.board_size;
    // This order fixes the order of the moves: towards higher rows, lower rows, lower columns,
    // then higher columns.
    static constexpr int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    for (int16_t row = 0; row < n; ++row) {
        for (int16_t col = 0; col < n; ++col) {
            if (!Is_own_piece(game.board[row][col], game.side)) {
                continue;
            }
            // Each walk stops at the edge or at the first occupied square, and Check_move judges
            // every empty square it passes.
            for (const auto& d : kDirections) {
                for (int r = row + d[0], c = col + d[1];
                     r >= 0 && r < n && c >= 0 && c < n && game.board[r][c] == kEmpty;
                     r += d[0], c += d[1]) {
                    // The walk passes over the empty throne; the rules say where a piece may
                    // stop.
                    const Move m{row, col, static_cast<int16_t>(r), static_cast<int16_t>(c)};
                    // A false from visit ends the whole scan at once by returning out of all the
                    // loops.
                    if (Check_move(m) == 1 && !visit(m)) {
                        return;
                    }
                }
            }
        }
    }
}

// The name of each way of ending, in the order of EndReason.
constexpr const char* kReasonNames[kEndReasons] = {
    "going on",      "king escaped", "king captured", "repetition",
    "no legal move", "move limit",   "edge fort",     "surrounded",
};

}  // namespace

const char* End_reason_name(EndReason reason) {
    const auto k = static_cast<size_t>(reason);
    // A value outside the table gives "?".
    return k < std::size(kReasonNames) ? kReasonNames[k] : "?";
}

std::string End_words(const GameStatus& status, bool with_square) {
    const std::string square = with_square ? Square_name(status.square) : "";
    switch (status.reason) {
        case EndReason::kGoingOn:
            break;
        case EndReason::kKingEscaped:
            return "the king escaped" + (with_square ? " to " + square : "");
        case EndReason::kKingCaptured:
            return "the king was captured" + (with_square ? " on " + square : "");
        case EndReason::kRepetition:
            return "a position occurred for the third time";
        case EndReason::kNoLegalMove:
            return std::string(Colour_name(status.stuck_side)) + " had no legal move";
        case EndReason::kMoveLimit:
            return "the game reached " + std::to_string(kHistorySize) + " half-moves";
        case EndReason::kEdgeFort:
            return "the king stands in an edge fort" + (with_square ? " on " + square : "");
        case EndReason::kSurrounded:
            return "the defenders were surrounded";
    }
    return "";
}

GameStatus Game_status(StatusCheck check) {
    const int16_t ply = game.ply;
    // Ply is set to 0 so that End_test reads the packed position at moves_played and scores
    // without a ply term (a king on the edge scores 10000 plus the win offset); the caller's ply
    // is put back afterwards.
    game.ply = 0;
    int16_t attackers = 0, score = 0, free_row = -1, free_col = -1;
    const int16_t ended =
        End_test(&attackers, &score, &free_row, &free_col, game.last_capture_index);
    game.ply = ply;
    GameStatus status;
    if (ended == -1) {
        // The score's sign tells the ends apart: positive for the king on an edge, negative for
        // the king surrounded, and 0 with an end for a repetition.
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
    // The move limit is checked only when End_test found no end.
    if (game.moves_played >= kHistorySize) {
        status.reason = EndReason::kMoveLimit;
        return status;
    }
    // kWithoutMoves skips this scan of the whole board.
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
        // Returning false stops the scan at the first legal move.
        return false;
    });
    return found;
}

}  // namespace rw
