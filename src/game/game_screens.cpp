// The screens game control talks to, and the stand-in until they are installed.
#include "game/game_screens.h"

#include "files/record.h"

namespace rw {
namespace {

GameScreens stand_in;
GameScreens* installed = &stand_in;

// The end-of-game check shows its result through the screens and writes it to the record.
class ScreensOutlet : public RecordOutlet {
  public:
    void show_to_move() override { game_screens().show_to_move(); }
    void show_game_finished() override { game_screens().show_game_finished(); }
};

ScreensOutlet screens_outlet;

}  // namespace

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
