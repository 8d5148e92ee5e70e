// The reasons for a refused move.
#include "game/refused_move.h"

#include "game/typed_move.h"
#include "rules/rules.h"

namespace rw {
namespace {

constexpr const char* kMoveForm = "Type a move as e5-b5.";

bool on_board(int16_t v) {
    return v >= 0 && v < game.params.board_size;
}

}  // namespace

std::string Refusal_reason(const Move& m) {
    if (!on_board(m.from_row) || !on_board(m.from_col) || !on_board(m.to_row) ||
        !on_board(m.to_col)) {
        return kMoveForm;
    }
    const int16_t piece = game.board[m.from_row][m.from_col];
    if (piece == kEmpty) {
        return "There is no piece on " + Square_name({m.from_row, m.from_col}) + ".";
    }
    if (!Is_own_piece(piece, game.side)) {
        // Two people at one board take turns; against the computer the other side is its.
        if (game.params.game_type == 2) {
            return std::string("It is ") + Colour_name(game.side) + "'s turn.";
        }
        return "That is not your piece.";
    }
    if (m.from_row == m.to_row && m.from_col == m.to_col) {
        return "The piece must move to another square.";
    }
    if (m.from_row != m.to_row && m.from_col != m.to_col) {
        return "Pieces move in straight lines.";
    }
    // The first square on the way that is not empty.
    const int dr = (m.to_row > m.from_row) - (m.to_row < m.from_row);
    const int dc = (m.to_col > m.from_col) - (m.to_col < m.from_col);
    for (int r = m.from_row + dr, c = m.from_col + dc;; r += dr, c += dc) {
        if (game.board[r][c] != kEmpty) {
            return "The way is blocked at " +
                   Square_name({static_cast<int16_t>(r), static_cast<int16_t>(c)}) + ".";
        }
        if (r == m.to_row && c == m.to_col) {
            break;
        }
    }
    const int16_t centre = game.params.centre;
    if (m.to_row == centre && m.to_col == centre && piece != kKing) {
        return "Only the king may stop on the throne.";
    }
    return Check_move(m) == 1 ? "" : "Not a valid move.";
}

std::string Typed_refusal_reason(const char* text) {
    Move m{};
    if (Parse_move(text, &m) == 0) {
        return "";
    }
    return Refusal_reason(m);
}

}  // namespace rw
