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

// Looking back over the game (not in the classic mode). The MOVES pane scrolled by lines
// (negative: back through the game).
void Scroll_move_list(int lines);
// The game can be looked back over: a game is on the board with a half-move played, and it is
// finished or a person is to move (so that no move of the computer comes while the board shows
// an earlier position).
bool Review_allowed();
// The board shows the position after that many half-moves (kept within the game), with its
// marks, the MOVES pane scrolled to it and the INFORMATION pane saying how to go on; the last
// position ends the review. The game itself does not change.
void Review_to(int moves);
// Back to the game as it is: the board, the marks and both panes.
void End_review();
// Takes the game back to the shown position: as many take backs as half-moves were played
// since, without showing each on the board.
void Play_from_here();
// Acts on a looking-back command code; false when the code is none of them.
bool Look_back_command(int16_t code);

}  // namespace rw
