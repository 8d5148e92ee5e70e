// The program's orderly ways out and the confirmations that guard them.
#include "control/shutdown.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ai/search.h"
#include "control/close_request.h"
#include "core/fatal.h"
#include "core/messages.h"
#include "core/play_mode.h"
#include "files/coded_file.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/game_fingerprint.h"
#include "game/game_screens.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "rules/rules.h"

namespace rw {

void Shut_down() {
    game_screens().free_game_screen();
    // The stored past positions and the pane lines.
    game.past_board_top = -1;
    Init_pane_lines();
    Close_record();
    Delete_file(Record_path(), 0);
    // A game set aside by the settings menu or the tutorial is a temporary file too.
    Drop_set_aside_game(0);
    game_screens().close_graphics();
    std::exit(0);
}

void Install_shut_down() {
    set_shut_down(Shut_down);
}

void Report_fatal_error(const char* text, int16_t box_x, int16_t box_y, int16_t use_box) {
    std::string saved_name;
    if (!Rescue_save(&saved_name)) {
        saved_name.clear();
    }
    game_screens().show_fatal_report(text != nullptr ? text : "", saved_name.c_str(), box_x, box_y,
                                     use_box);
    Request_shut_down();
}

void Install_fatal_handling() {
    Install_shut_down();
    set_fatal_reporter(Report_fatal_error);
}

int16_t Confirm_new_game(int16_t place) {
    const int16_t colour = place == 0 ? 8 : 7;
    const int16_t x = place == 0 ? 85 : 84;
    const int16_t y = place == 0 ? 245 : 137;
    if (Questions_spare_kept_games()) {
        // Only a game that would be lost is asked about.
        if (!Game_would_be_lost()) {
            return 1;
        }
        return message_boxes().YesNomsg(kUnsavedGameLine, "Start a new game all the same?", colour,
                                        x, y) == kResultYes
                   ? 1
                   : 0;
    }
    const int16_t answer = message_boxes().YesNomsg("Current game destroyed if",
                                                    "New Game started. Continue?", colour, x, y);
    return answer == kResultYes ? 1 : 0;
}

void Quit_program(int16_t place) {
    for (;;) {
        game_screens().show_closing_picture();
        const int16_t answer = game_screens().quitDialog();
        if (answer == kResultYes) {
            // The game in progress is kept for the next start, as when the window closes (a
            // close request meanwhile waits); when it cannot be kept the program stays.
            const Close_deferred hold;
            if (Keep_game_for_next_start("so Runeward does not quit.")) {
                Shut_down();
            }
            break;
        }
        if (answer != kResultCancel) {
            break;
        }
        // The third button, About: show the about screens and ask again.
        game_screens().show_about();
    }
    game_screens().restore_base_palette();
    if (place == 0) {
        game_screens().fill_screen(7);
        return;
    }
    // Back to the game screen, dropping a half-made click selection.
    if (control.pick_state == 1) {
        control.pick_state = 2;
        control.entered_move = null_move;
    }
    game_screens().Resume_game();
}

bool Rescue_save(std::string* saved_name) {
    const bool set_aside_game = !set_aside.name.empty();
    if (set_aside_game ? !set_aside.had_game : control.no_game == 1) {
        return false;
    }
    if (!set_aside_game) {
        // An error during a search leaves its trial moves on the board: the game is saved as it
        // stood at ply 0.
        Restore_game_at_ply_zero();
    }
    // The data folder first; where it takes no new file, the folder the player last saved a
    // game into, then the system's folder for temporary files. Where none takes one there is
    // nowhere to save, and the report goes on.
    std::vector<std::string> places;
    if (Try_make_data_dir()) {
        places.push_back(Data_dir());
    }
    if (!player_folder.path.empty()) {
        places.push_back(player_folder.path);
    }
    std::error_code error;
    const std::string system_temp = std::filesystem::temp_directory_path(error).string();
    if (!error && !system_temp.empty()) {
        places.push_back(system_temp);
    }
    for (const std::string& place : places) {
        if (!Try_make_temp_name_in(place, saved_name)) {
            continue;
        }
        bool saved = false;
        if (set_aside_game) {
            // The settings menu or the tutorial has the board: the game to keep is the one it set
            // aside, already a saved game.
            saved = Copy_set_aside_game(*saved_name);
        } else {
            int16_t status = kSaveFailed;
            Save_game(1, saved_name->c_str(), 1, 0, &status);
            saved = status == kSaveDone;
        }
        if (saved) {
            return true;
        }
        // The name was made as an empty file; a failed save must not leave it behind.
        Delete_file(*saved_name, 0);
    }
    return false;
}

}  // namespace rw
