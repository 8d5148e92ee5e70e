// The settings menu: board size, who plays each side, the side swap, the thinking level and
// (outside the classic mode) the rule set, changed on the game state while the screen is up. A
// game in progress is set aside in a temporary saved game first; Cancel brings it back, Accept
// keeps the changes.
#pragma once

#include <cstdint>
#include <string>

namespace rw {

class CapMenu;
class gr_player_def;

// Runs the settings screen until "Cancel and return" or "Accept and return".
void Change_settings();

// The screen without the board preview: grey, the game title, the figure and the two side
// labels (colours 3 black and 5 white), the menu and both player panels.
void Draw_settings_screen(CapMenu* menu, gr_player_def* black_def, gr_player_def* white_def);

// Sets the board size, thinking level and rule set (Game_rule_set) items and writes the items
// into the menu: six, and the rule set's seventh outside the classic mode.
void Show_settings_items(int16_t level, int16_t size, CapMenu* menu);

// What a thinking level costs on a board size, as the settings show it under the menu outside
// the classic mode: "about 2 min a move", "about 3 s a move", "under a second a move"; empty
// for a size the table does not hold.
std::string Thinking_time_text(int16_t level, int16_t size);

// What a thinking level gives the strong player, whose level is its time a move: "Mani: about
// 5 s a move" (the time is the share his search may think; most moves take most of it). The
// line under the menu says it while the computer plays a side with it.
std::string Strong_time_text(int16_t level);

// The highest thinking level of a board size (by size_index): 8 on 5 x 5 down to 4 on 13 x 13.
int16_t Highest_level(int16_t size_index);

// The next board size the menu offers after size: 7, 11, 13, then 7 again.
int16_t Next_board_size(int16_t size);

}  // namespace rw
