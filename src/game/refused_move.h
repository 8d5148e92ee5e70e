// Why a move is refused, in the words the player reads (not in the classic mode, which says
// only "Not a valid move.").
#pragma once

#include <string>

#include "rules/position.h"

namespace rw {

// The reason the rules refuse the move for the side to move, as one sentence ("Pieces move in
// straight lines.", "The way is blocked at d6.", ...), or "" when the move is legal. A move
// with a square off the board gets the form of a typed move: "Type a move as e5-b5.".
std::string Refusal_reason(const Move& move);

// The reason for a typed text: the form of a move when the text does not give one with both
// squares on the board, else the reason of Refusal_reason; "" for a legal move.
std::string Typed_refusal_reason(const char* text);

}  // namespace rw
