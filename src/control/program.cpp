// The start-up order and the services the game installs.
#include "control/program.h"

#include "control/close_request.h"
#include "control/game_loop.h"
#include "control/shutdown.h"
#include "screens/message_boxes.h"
#include "screens/program_screens.h"
#include "screens/start_up.h"

namespace rw {
namespace {

bool started = false;

}  // namespace

void Install_game_services(void (*close_display)()) {
    Install_fatal_handling();
    Install_game_screens();
    set_display_closer(close_display);
    Install_close_request();
}

void Run_program(void (*close_display)(), const ProgramStart& start) {
    start_graphics();
    Install_game_services(close_display);
    Init_game_control();
    // The introduction follows an Esc in the splash all the same.
    title_sequence();
    contacting_asgard(intro_pages());
    Take_up_closed_game();
    const bool playing =
        start.rules && Take_up_asked_rule_set(*start.rules, start.play_at_once) == 1;
    started = true;
    if (!playing) {
        Options_loop();
    }
    for (;;) {
        Game_loop_pass();
    }
}

bool Program_started() {
    return started;
}

}  // namespace rw
