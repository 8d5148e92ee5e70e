// How the game stands, as a value: going on, or ended, why, where and who won; and its name and
// its words as records and logs give them. The end-of-game checks (the rules' and the game's),
// the game loop, the records, saved and printed games and the tools ask these functions rather
// than finding it out their own way, and build whatever they show or write from the value (the
// game's texts from it too); nothing reads a message back (a box's text or a closing line) to
// learn how the rules ended a game.
//
// Also the legal moves of the side to move, for everything outside the search (the search
// builds its own move lists in its own order and is not to be slowed by this one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/position.h"

namespace rw {

// Why a game ended, or that it goes on.
enum class EndReason : uint8_t {
    kGoingOn,       // the game goes on
    kKingEscaped,   // the king reached an edge square: white wins
    kKingCaptured,  // the king was surrounded (on four sides, or three beside the throne)
    kRepetition,    // a position occurred for the third time: a draw
    kNoLegalMove,   // the side to move had no legal move: a draw
    kMoveLimit,     // the game reached kHistorySize (1001) half-moves: a draw
    // Ends of other rule sets (rule_set.h), which our own rules never reach:
    kEdgeFort,    // the king stands in an edge fort the attackers cannot break: white wins
    kSurrounded,  // no defender can reach the edge: black wins
};
inline constexpr int kEndReasons = 8;

// How the game stands.
struct GameStatus {
    EndReason reason = EndReason::kGoingOn;
    // kWhite (+1) or kBlack (-1) when a side won; 0 for a draw and while the game goes on.
    int16_t winner = 0;
    // The king's square when it escaped, was captured or stands in an edge fort; no_capture
    // ({-1, -1}) otherwise.
    Square square = no_capture;
    // The side that had no legal move (kNoLegalMove only); 0 otherwise.
    int16_t stuck_side = 0;

    bool Over() const { return reason != EndReason::kGoingOn; }
    bool Draw() const { return Over() && winner == 0; }
    friend bool operator==(const GameStatus&, const GameStatus&) = default;
};

// What a status is called in a few words, for logs, tables and tests ("going on", "king
// escaped", "king captured", "repetition", "no legal move", "move limit", "edge fort",
// "surrounded").
const char* End_reason_name(EndReason reason);

// How a game ended, in the words records and logs give it: "the king escaped", "the king was
// captured", "a position occurred for the third time", "the game reached 1001 half-moves",
// "black had no legal move", "the king stands in an edge fort", "the defenders were
// surrounded"; with_square adds where the king was ("the king escaped to f7", "the king was
// captured on d4", "the king stands in an edge fort on a5"). "" while the game goes on. (The texts
// the game shows the player are the game's own.)
std::string End_words(const GameStatus& status, bool with_square = false);

// How far Game_status looks.
enum class StatusCheck : uint8_t {
    // The king's escape or capture, the third repetition, the half-move limit, and whether the
    // side to move has a legal move.
    kFull,
    // The same without the legal-move question: what the end-of-game check after a half-move
    // decides (in the game the side without a move is found by the computer's search; see
    // No_legal_move_status).
    kWithoutMoves,
};

// How the game stands in the current position (game.board, game.side, the packed positions
// and the repetition flags of the game, game.moves_played, game.last_capture_index). Asked at
// ply 0 whatever game.ply is, as the game sees it. Sets the current position's repetition flag
// as the end-of-game test does (which is what the test would set anyway: asking twice gives the
// same answer).
GameStatus Game_status(StatusCheck check = StatusCheck::kFull);

// The status of a game that ended because `side` (-1 black, +1 white) had no legal move.
GameStatus No_legal_move_status(int16_t side);

// Every legal move of game.side in the current position, in the order the squares are scanned
// (row 0 upwards, each row from column a; from each piece towards higher rows, lower rows,
// lower columns, higher columns, nearest square first). Leaves the search's move lists and
// tables alone.
std::vector<Move> Legal_moves();

// Whether game.side has a legal move; stops at the first one.
bool Has_legal_move();

}  // namespace rw
