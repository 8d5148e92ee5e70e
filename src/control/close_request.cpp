// The window's close request: save what is on the board, then the orderly shut-down.
#include "control/close_request.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "control/shutdown.h"
#include "core/messages.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "platform/input.h"

namespace rw {
namespace {

void (*game_watcher)() = nullptr;
int deferred = 0;      // Close_deferred objects alive
bool pending = false;  // a request waits for them to end
bool closing = false;  // the game is being saved for a close

// Keeps the game and ends the program; if the game cannot be kept the window stays open and
// says so.
void close_now() {
    if (closing) {
        return;
    }
    closing = true;
    pending = false;
    set_answer_escape(false);
    if (!Keep_game_for_next_start("so the window stays open.")) {
        clear_quit_request();
        closing = false;
        return;
    }
    Shut_down();
}

void on_close_request() {
    if (deferred > 0) {
        pending = true;
        // Any question or message on the way answers itself, so the step can end.
        set_answer_escape(true);
        return;
    }
    close_now();
}

}  // namespace

std::string Closed_game_path() {
    return Data_path(kClosedGameName);
}

bool Keep_game_for_next_start(const char* instead) {
    bool kept = true;
    if (!set_aside.name.empty()) {
        // The settings menu or the tutorial has the board: the game to keep is the one it set
        // aside (if there was one), not what the board shows.
        if (set_aside.had_game) {
            kept = Try_make_data_dir() && Copy_set_aside_game(Closed_game_path());
        }
    } else if (control.no_game == 0) {
        int16_t status = kSaveFailed;
        Save_game(1, Closed_game_path().c_str(), 1, 0, &status);
        kept = status == kSaveDone;
    }
    if (!kept) {
        message_boxes().err_msg("The game could not be saved,", instead, 7, -1, -1);
    }
    return kept;
}

void Set_game_watcher(void (*watcher)()) {
    game_watcher = watcher;
}

void Game_changed() {
    if (game_watcher != nullptr && deferred == 0) {
        game_watcher();
    }
}

void Install_close_request() {
    set_quit_handler(on_close_request);
}

bool Close_pending() {
    return pending;
}

bool Game_step_under_way() {
    return deferred > 0;
}

Close_deferred::Close_deferred() {
    ++deferred;
}

Close_deferred::~Close_deferred() {
    if (--deferred == 0 && pending) {
        close_now();
    }
}

int Take_up_closed_game() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(Closed_game_path(), error)) {
        return 0;
    }
    if (Load_game(1, Closed_game_path().c_str(), 1) != 1) {
        return 0;  // the boxes have said why; the file stays for the player to see to
    }
    control.need_players = 0;
    // With a watcher the file stays: the watcher keeps it up to date, and the game must outlive
    // a page closed before its first change.
    if (game_watcher == nullptr) {
        file_ops::Remove(Closed_game_path());
    }
    return 1;
}

}  // namespace rw
