// The game-control state shared by the game loop, the panes, the board view and the game files.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

inline constexpr int kPaneLineSize = 25;  // a pane line: 24 characters and the end
inline constexpr int kMoveListLines = 10;
inline constexpr int kInfoLines = 6;

struct ControlState {
    int16_t no_game = 1;            // no game to continue: from start-up until one is set up
    int16_t need_players = 1;       // the default players are still to be chosen
    int16_t use_reply = 0;          // the next pass plays pv[1][1] without searching
    int16_t pick_state = 0;         // 1 while a piece on the board waits for its destination
    Move entered_move = null_move;  // the last move entered on the board
    int16_t captured_white = 0;     // white pieces captured so far
    int16_t captured_black = 0;
    int16_t list_line = -1;   // move-list line holding the latest half-move; -1 before the first
    int16_t size_value = 0;   // (17 - board_size) / 4, kept in saved games only
    int16_t forced_mark = 0;  // the next record line carries "F " (the move was forced)

    // The pane texts, top line first; they outlive the game screen and travel with saved games.
    char move_list_lines[kMoveListLines][kPaneLineSize] = {};
    char eval_windw_lines[kInfoLines][kPaneLineSize] = {};
};

extern ControlState control;

// Empties the ten move-list lines and the six INFORMATION lines.
void Init_pane_lines();

// Empties the INFORMATION lines from first to the last.
void Clear_info_lines(int first);

}  // namespace rw
