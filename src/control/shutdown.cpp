// The program's orderly ways out and the confirmations that guard them.
#include "control/shutdown.h"

#include <cstdlib>

#include "ai/search.h"
#include "control/screen_hooks.h"
#include "core/fatal.h"
#include "core/messages.h"
#include "files/coded_file.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "rules/rules.h"
#include "screens/fatal_report.h"

namespace rw {

ScreenHooks screen_hooks;

void Shut_down() {
    if (screen_hooks.free_game_screen != nullptr) {
        screen_hooks.free_game_screen();
    }
    // The stored past positions and the pane lines.
    game.past_board_top = -1;
    Init_pane_lines();
    Close_record();
    Delete_file(kRecordPath, 0);
    if (screen_hooks.close_graphics != nullptr) {
        screen_hooks.close_graphics();
    }
    std::exit(0);
}

void Install_shut_down() {
    set_shut_down(Shut_down);
}

void Install_fatal_handling() {
    Install_shut_down();
    set_rescue_save(Rescue_save);
    Install_fatal_reporter();
}

int16_t Confirm_new_game(int16_t place) {
    const int16_t answer =
        place == 0 ? message_boxes().YesNomsg("Current game destroyed if",
                                              "New Game started. Continue?", 8, 85, 245)
                   : message_boxes().YesNomsg("Current game destroyed if",
                                              "New Game started. Continue?", 7, 84, 137);
    return answer == kAnswerYes ? 1 : 0;
}

void Quit_program(int16_t place) {
    for (;;) {
        if (screen_hooks.show_closing_picture != nullptr) {
            screen_hooks.show_closing_picture();
        }
        const int16_t answer =
            screen_hooks.quitDialog != nullptr ? screen_hooks.quitDialog() : kAnswerYes;
        if (answer == kAnswerYes) {
            Shut_down();
        }
        if (answer != kAnswerCancel) {
            break;
        }
        // The third button, About: show the about screens and ask again.
        if (screen_hooks.show_about != nullptr) {
            screen_hooks.show_about();
        }
    }
    if (screen_hooks.restore_base_palette != nullptr) {
        screen_hooks.restore_base_palette();
    }
    if (place == 0) {
        if (screen_hooks.fill_screen != nullptr) {
            screen_hooks.fill_screen(7);
        }
        return;
    }
    // Back to the game screen, dropping a half-made click selection.
    if (control.pick_state == 1) {
        control.pick_state = 2;
        control.entered_move = null_move;
    }
    if (screen_hooks.Resume_game != nullptr) {
        screen_hooks.Resume_game();
    }
}

bool Rescue_save(std::string* saved_name) {
    if (control.no_game == 1) {
        return false;
    }
    // An error during a search leaves its trial moves on the board: the game is saved as it
    // stood at ply 0.
    Restore_game_at_ply_zero();
    // Where no temporary file can be made there is nowhere to save; the report goes on.
    if (!Try_make_temp_name(saved_name)) {
        return false;
    }
    int16_t status = kSaveFailed;
    Save_game(1, saved_name->c_str(), 1, 0, &status);
    if (status != kSaveDone) {
        // The name was made as an empty file; a failed save must not leave it behind.
        Delete_file(*saved_name, 0);
        return false;
    }
    return true;
}

}  // namespace rw
