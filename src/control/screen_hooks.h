// What game control asks of the screens. The screens install these when they start; until
// then (and in tests that do not install them) each does nothing.
#pragma once

#include <cstdint>

namespace rw {

struct ScreenHooks {
    void (*free_game_screen)() = nullptr;      // board, squares, panes and game menu
    void (*close_graphics)() = nullptr;        // the window and the text screen
    void (*show_closing_picture)() = nullptr;  // the picture before the quit question
    int16_t (*quitDialog)() = nullptr;         // 2 YES, 3 NO, 4 About (none: YES)
    void (*show_about)() = nullptr;            // the about screens
    void (*restore_base_palette)() = nullptr;
    void (*fill_screen)(int16_t colour) = nullptr;  // the whole screen in one colour
    int16_t (*Resume_game)() = nullptr;             // rebuilds the game screen; 0 without a game
};

extern ScreenHooks screen_hooks;

}  // namespace rw
