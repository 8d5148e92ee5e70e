// The screens game control talks to, and the stand-in until they are installed.
#include "game/game_screens.h"

#include <cstdio>

namespace rw {
namespace {

GameScreens stand_in;
GameScreens* installed = &stand_in;

}  // namespace

void GameScreens::show_fatal_report(const char* text, const char* saved_name, int16_t, int16_t,
                                    int16_t) {
    std::fprintf(stderr, "Runeward is closing - %s\n", text);
    if (saved_name[0] != '\0') {
        std::fprintf(stderr, "Current game saved in file named: %s\n", saved_name);
    }
}

void set_game_screens(GameScreens* screens) {
    installed = screens != nullptr ? screens : &stand_in;
    set_message_boxes(screens);
    set_search_host(screens);
}

GameScreens& game_screens() {
    return *installed;
}

}  // namespace rw
