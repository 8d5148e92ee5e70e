// The screens game control talks to, and the stand-in until they are installed.
#include "game/game_screens.h"

#include <cstdio>

#include "files/record.h"
#include "game/ending_message.h"

namespace rw {
namespace {

GameScreens stand_in;
GameScreens* installed = &stand_in;

// The end-of-game check shows its result through the screens and writes it to the record.
class ScreensOutlet : public RecordOutlet {
  public:
    void show_to_move() override { game_screens().show_to_move(); }
    void show_game_finished() override { game_screens().show_game_finished(); }
    void show_ending(const GameStatus& status, const EndingTexts& texts) override {
        Show_ending(status, texts);
    }
};

ScreensOutlet screens_outlet;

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
    set_game_outlet(screens != nullptr ? &screens_outlet : nullptr);
}

GameScreens& game_screens() {
    return *installed;
}

}  // namespace rw
