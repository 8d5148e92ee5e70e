// The three menu screens: the options screen with its menu and About button, the game screen
// with the board, the MOVES and INFORMATION panes and the game menu, and the tutorial screen.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/cap_windows.h"
#include "toolkit/menu.h"

namespace rw {

// The windows of the game screen and of the tutorial screen; each exists while its screen is
// built (the game screen's from draw_game_screen to free_game_screen).
struct MenuScreens {
    std::unique_ptr<CapMenu> game_menu;
    std::unique_ptr<CapLTWindw> moves_pane;
    std::unique_ptr<CapLTWindw> info_pane;
    std::unique_ptr<CapMenu> tut_menu;
    // The options menu waits for a choice (the web page offers to load a saved game only then).
    bool options_open = false;
};
extern MenuScreens menu_screens;

// The options screen's background: grey, the figure, the title, the frieze and the lettering.
void draw_options_screen();
// Shows the options menu and the About button, waits for a choice and returns its code.
int16_t options_menu();
// One of the title pictures: 0 and 1 the game title, 2 the tutorial's, 3 the help title,
// 5 the options title, 6 the about title; any other number draws nothing.
void draw_title(int16_t number);
// Builds the whole game screen: title, board with tallies and pieces, panes, game menu, names
// and turn status.
void draw_game_screen();
// The tutorial screen and its menu.
void draw_tutorial_screen();

// Rebuilds the game screen and shows both panes' lines; 1, or 0 with a message when there is no
// game.
int16_t Resume_game();
// The MOVES pane: line i of the move list written over its place, or with -1 all ten lines
// rewritten. Nothing while the game screen is down.
void show_move_list(int16_t i);
// The MOVES pane as the player has scrolled it (review.lines_back lines back from the newest),
// with the arrows at its edge that say more lies above or below; in the classic mode the same
// as show_move_list(-1).
void show_moves_pane();
// A point on the MOVES pane's right edge, beside its lines: *direction -1 for its upper half
// (back through the game), 1 for its lower half.
bool moves_pane_edge(int x, int y, int* direction);
inline constexpr int kMovesTextTop = 234;
inline constexpr int kMovesTextBottom = 343;
// The INFORMATION pane rewritten from its six lines.
void show_info_lines();

}  // namespace rw
