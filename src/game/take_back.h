// Taking back the last half-move, for the game menu and the tutorial.
#pragma once

#include <cstdint>

namespace rw {

// Takes back the last half-move: the piece is seen going back, the captured pieces return to
// the board and leave the tallies, the position, the turn and the last capture are restored,
// and the search starts afresh. Unless quiet (the tutorial) the record loses the half-move's
// line and the panes follow. With no half-move played a message says so and nothing changes.
void Take_back(int16_t quiet);

}  // namespace rw
