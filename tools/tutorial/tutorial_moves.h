// The tutorial's demonstration moves for the tools and tests that walk the tutorial's lines
// without its screen: the game's move step and take-back in their silent forms, as the tutorial's
// pages play them (the board, the history and the turn change; nothing is written).
#pragma once

#include "rules/rules.h"

namespace rw {

// Plays a legal move for the side to move silently (Make_move): its captures, the history entry,
// the packed position, the last capture and the change of side; no end-of-game check, no record
// line. Returns the pieces captured, or -1 (nothing changed) when the move is not legal.
int16_t Tutorial_move(const Move& m);

// Takes back the last half-move quietly (Take_back): the side that made it is to move again and
// the game is open again. Returns false when no half-move was played.
bool Tutorial_take_back();

}  // namespace rw
