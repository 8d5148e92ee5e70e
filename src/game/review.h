// Looking back over the game on the game screen (not in the classic mode): the MOVES pane read
// back through the whole game, and a finished or loaded game stepped through position by
// position, without the game itself changing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/position.h"

namespace rw {

struct ReviewState {
    int16_t shown = -1;        // half-moves of the game the board shows; -1 shows the game as it is
    int16_t lines_back = 0;    // MOVES pane lines scrolled back from the newest
    bool quiet_board = false;  // take backs are not shown on the board (it shows their end)
};

extern ReviewState review;

// The number of half-moves the board shows: the reviewed position, or the game's.
int16_t Shown_moves();

// The half-move the board marks as the last one played (the one that led to the shown
// position), or false when none has been played before it.
bool Last_shown_move(Move* move);

// The pieces of each colour taken before the shown position: the game's counts less the
// captures of the half-moves after it.
void Shown_captures(int16_t* black, int16_t* white);

// Where the MOVES pane's page (scrolled lines_back lines back) has the line of the half-move
// that led to the shown position while a position is looked at: its row, or -1.
int Shown_move_row(int16_t lines_back);

// Puts the view back on the game as it is: no review, the MOVES pane at the newest move.
void Reset_review();

// The move-list lines of the whole game, one a half-move, oldest first, as the MOVES pane shows
// them: read from the record, the newest from the pane's own lines.
std::vector<std::string> Whole_move_list();

// The ten lines the MOVES pane shows when scrolled lines_back lines back from the newest (the
// newest ten for 0), empty lines below; lines_back is kept within the game.
std::vector<std::string> Move_list_page(int16_t* lines_back);

}  // namespace rw
