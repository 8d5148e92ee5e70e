// Make_move: the one way a half-move enters the game, whoever made it.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

// Shows the move on the board (unless already_drawn), plays it with its captures, keeps the
// history and the packed position, writes the record line and the move list and checks for the
// end of the game (unless silent), keeps the search's tables in step and passes the turn.
void Make_move(const Move& move, int16_t already_drawn, int16_t silent);

}  // namespace rw
