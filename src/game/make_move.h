// The game's half-move step: every half-move enters the game here, whoever made it (the computer,
// a player at the board or typing, the tutorial, self-play).
#pragma once

#include <cstdint>
#include <string>

#include "rules/position.h"

namespace rw {

// Plays a half-move for the side to move, in this order: the piece moves on the board (unless
// already_drawn: a move dragged there), the move with its captures and the captured counts, the
// history entry, the packed position and the last capture; unless silent (the tutorial's
// demonstration moves) the record and move-list lines with the move's evaluation, the panes
// and the end-of-game check; then the search's killers move one ply on, and so does its
// expected line if the move was the one it expected (otherwise the line is dropped), the turn
// passes, the turn status shows (unless silent or the game is over), a proved result is
// kept only while the game follows its line, and the record is flushed. A move the rules do not
// allow in the position on the board (Check_game_move) is a fatal error, raised before anything
// changes. Returns the pieces captured.
int16_t Make_move(const Move& m, int16_t already_drawn, int16_t silent);

// A count in words, "one" to "nine" ("none" for 0); larger counts in digits.
std::string Count_words(int n);

}  // namespace rw
