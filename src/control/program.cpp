// The start-up order and the services the game installs.
#include "control/program.h"

#include "ai/search.h"
#include "control/close_request.h"
#include "control/game_loop.h"
#include "control/screen_hooks.h"
#include "control/search_host.h"
#include "control/shutdown.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/help_about.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/start_up.h"

namespace rw {
namespace {

// What the end-of-game check shows: the turn status, "Game finished." and the record.
class GameScreenOutlet final : public RecordOutlet {
  public:
    void show_to_move() override { rw::show_to_move(); }
    void show_game_finished() override {
        std::snprintf(control.eval_windw_lines[0], kPaneLineSize, "Game finished.    ");
        Clear_info_lines(1);
        show_info_lines();
    }
};

GameScreenOutlet outlet;
void (*close_display_hook)() = nullptr;
GameSearchHost search_host;

void fill_screen(int16_t colour) {
    fill_box(0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()), colour);
}

}  // namespace

void Install_game_services() {
    Install_fatal_handling();
    Install_screen_message_boxes();
    set_game_outlet(&outlet);
    set_search_host(&search_host);
    set_resume_game(Resume_game);
    screen_hooks.free_game_screen = free_game_screen;
    screen_hooks.close_graphics = close_display_hook;
    screen_hooks.show_closing_picture = show_closing;
    screen_hooks.quitDialog = quitDialog;
    screen_hooks.show_about = show_about;
    screen_hooks.restore_base_palette = restore_base_palette;
    screen_hooks.fill_screen = fill_screen;
    screen_hooks.Resume_game = Resume_game;
    Install_close_request();
}

void Run_program(void (*close_display)()) {
    close_display_hook = close_display;
    start_graphics();
    Install_game_services();
    Init_game_control();
    const int16_t esc = title_sequence();
    (void)esc;  // the introduction follows an Esc in the splash all the same
    contacting_asgard(intro_pages());
    Take_up_closed_game();
    Options_loop();
    for (;;) {
        Game_loop_pass();
    }
}

}  // namespace rw
