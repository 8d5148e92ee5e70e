// How a game ended, said to the player: the texts of old ("White Wins!" and the draws) that the
// classic mode shows and the record closes with, and outside the classic mode a sentence with the
// winner and the way, and for a game against the computer the same from the person's side. Also
// the game's end-of-game check, which shows them and writes the record's closing line.
#pragma once

#include <string>
#include <vector>

#include "rules/rules.h"

namespace rw {

// The texts the game shows and writes for a status: the message box's two lines and its place
// (colour, x, y as OKmsg takes them), and the closing line of the record and saved games
// without its line end ("White Wins!", "The game is a draw!  (Position repeated 3 times)." ...).
// These are the program's texts of old; new messages for the player are made from the value.
// A status that goes on has empty texts.
struct EndingTexts {
    const char* box_line1 = "";
    const char* box_line2 = "";
    int16_t box_colour = 7;
    int16_t box_x = 0;
    int16_t box_y = 137;
    const char* closing_line = "";
    // The record gets the closing line in these two pieces, as it always has (the two pieces
    // joined are closing_line plus "\n").
    const char* record_part1 = "";
    const char* record_part2 = "";
};
EndingTexts Ending_texts(const GameStatus& status);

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

// The game's end-of-game check after a half-move, a set-up or a load: asks the rules
// (Check_end_of_game, which marks an ended game over) and, when the game has ended, shows the
// side to move, "Game finished." and the ending through the screens (the stand-in, in the tools,
// shows nothing) and writes the closing line to the game's working record. A game that keeps a
// record has it opened again after the check, ended or not, so that what was written reaches
// the disk. Returns the rules' answer.
GameStatus Check_if_done();

}  // namespace rw
