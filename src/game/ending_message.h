// How a game ended, said to the player (not in the classic mode, which shows "White Wins!" and
// the other texts of old): a sentence with the winner and the way, and for a game against the
// computer the same from the person's side.
#pragma once

#include <string>
#include <vector>

#include "rules/rules.h"

namespace rw {

struct EndingMessage {
    // "White wins: the king escaped to f7.", "Draw: the same position came a third time." ...
    std::string sentence;
    // "You win." or "Skuld the Norn wins." when a person played against the computer and a side
    // won; "" otherwise.
    std::string personal;
};

// The message of a status that has ended (an empty one while the game goes on), with the
// players and the game type of the game on the board.
EndingMessage Ending_message(const GameStatus& status);

// The text cut into lines of at most width characters at the blanks (a word longer than a line
// is cut).
std::vector<std::string> Wrapped_lines(const std::string& text, size_t width);

// Shows how the game ended: in the classic mode the box of the texts of old; otherwise the
// message in a box and in the INFORMATION pane, under its "Game finished.".
void Show_ending(const GameStatus& status, const EndingTexts& texts);

}  // namespace rw
