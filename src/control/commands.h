// The game commands of the game menu: typing a move, forcing the computer to move, swapping
// sides, and the hint (taking back is the game's own, game/take_back.h).
#pragma once

#include <cstdint>

namespace rw {

// The computer plays the side to move (game type 0, or 1 with the computer's colour to move).
bool Computer_to_move();

// "Type in move": asks for a move such as e5-b5 until it is legal or the box is cancelled.
void Type_in_move();
// "Force move": the computer plays the best move it has found so far, marked "F ".
void Force_move();
// Exchanges the two players' sides; redraw 1 shows the names again.
void Swap_sides(int16_t redraw);
// "Hint": the search's line of play in the INFORMATION pane.
void Hint();

}  // namespace rw
