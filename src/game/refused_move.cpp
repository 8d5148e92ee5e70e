// The reasons for a refused move.
#include "game/refused_move.h"

#include "game/typed_move.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {
namespace {

constexpr const char* kMoveForm = "Type a move as e5-b5.";

bool on_board(int16_t v) {
    return v >= 0 && v < game.params.board_size;
}

// The corners or the throne of the game's rule set at a square, or nullptr.
const SpecialSquares* special_at(int r, int c, const char** name) {
    // Corners are searched before the throne, and name is set only on a hit.
    const RuleSet& rules = Game_rules();
    const Square at{static_cast<int16_t>(r), static_cast<int16_t>(c)};
    for (const SpecialSquares* sp : {&rules.corners, &rules.throne}) {
        for (const Square& s : sp->squares) {
            if (s == at) {
                *name = sp == &rules.corners ? "a corner" : "the throne";
                return sp;
            }
        }
    }
    return nullptr;
}

// Why the corners and the throne of another rule set refuse the move, or "".
std::string special_square_reason(const Move& m, int16_t piece) {
    // kBlack pieces are the attackers; any other non-king piece is named a defender.
    const char* who = piece == kKing ? "the king" : piece == kBlack ? "an attacker" : "a defender";
    // Each step is the sign of the difference, -1, 0 or 1: from (4, 4) to (4, 1) gives dr 0, dc
    // -1.
    const int dr = (m.to_row > m.from_row) - (m.to_row < m.from_row);
    const int dc = (m.to_col > m.from_col) - (m.to_col < m.from_col);
    // The walk starts on the first square past the piece and stops at the destination;
    // Refusal_reason has already required a straight move to another square, so it gets there.
    for (int r = m.from_row + dr, c = m.from_col + dc;; r += dr, c += dc) {
        const char* name = "";
        const SpecialSquares* sp = special_at(r, c, &name);
        const bool last = r == m.to_row && c == m.to_col;
        // Squares on the way are judged by pass, and a pass of 0 gives the message that no piece
        // may pass.
        if (sp != nullptr && !last && !Holds_piece(sp->pass, piece)) {
            return (sp->pass == 0
                        ? std::string("No piece may pass ") + name
                        : std::string("In this rule set ") + who + " may not pass " + name) +
                   ".";
        }
        // Stopping needs the piece in both stop and reenter.
        if (sp != nullptr && last && !Holds_piece(sp->stop & sp->reenter, piece)) {
            const PieceLetters may = sp->stop & sp->reenter;
            if (may == 0) {
                return std::string("No piece may stop on ") + name + " in this rule set.";
            }
            if (may == kKingBit) {
                return std::string("Only the king may stop on ") + name + ".";
            }
            return std::string("In this rule set ") + who + " may not stop on " + name + ".";
        }
        if (last) {
            return "";
        }
    }
}

}  // namespace

std::string Refusal_reason(const Move& m) {
    // Checks run in a fixed order ending with the full rules test, and the first that fails gives
    // the reason; "" means Check_game_move accepts the move.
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
    // The destination is included, so a move onto any piece is reported as blocked at its target
    // square.
    for (int r = m.from_row + dr, c = m.from_col + dc;; r += dr, c += dc) {
        if (game.board[r][c] != kEmpty) {
            return "The way is blocked at " +
                   Square_name({static_cast<int16_t>(r), static_cast<int16_t>(c)}) + ".";
        }
        if (r == m.to_row && c == m.to_col) {
            break;
        }
    }
    // Other rule sets explain their corner and throne limits before falling back to the general
    // refusal.
    if (!Game_plays_own_rules()) {
        const std::string reason = special_square_reason(m, piece);
        if (!reason.empty()) {
            return reason;
        }
        return Check_game_move(m) == 1 ? "" : "Not a valid move.";
    }
    const int16_t centre = game.params.centre;
    // In our own rules only stopping on the centre is checked here; anything else Check_game_move
    // refuses gets the general text.
    if (m.to_row == centre && m.to_col == centre && piece != kKing) {
        return "Only the king may stop on the throne.";
    }
    return Check_game_move(m) == 1 ? "" : "Not a valid move.";
}

std::string Typed_refusal_reason(const char* text) {
    Move m{};
    // Text Parse_move cannot read gives "" here, not kMoveForm.
    if (Parse_move(text, &m) == 0) {
        return "";
    }
    return Refusal_reason(m);
}

}  // namespace rw
