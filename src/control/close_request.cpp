// The window's close request: save what is on the board, then the orderly shut-down.
#include "control/close_request.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "control/shutdown.h"
#include "core/messages.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "game/control_state.h"
#include "game/game_fingerprint.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "platform/input.h"

namespace rw {
namespace {

void (*game_watcher)() = Keep_changed_game_quietly;
int deferred = 0;      // Close_deferred objects alive
bool pending = false;  // a request waits for them to end
bool closing = false;  // the game is being saved for a close
// The kept game's file holds a game of this run (taken up at start-up or kept since), and the
// fingerprint of the game it holds (0 for none).
bool kept_file_ours = false;
uint64_t kept_fingerprint = 0;

// Keeps the game for the next start; true when it was kept or there was none. With no game to
// keep, a file this run took up or kept goes: it holds a game that is no longer on the board.
bool keep_game() {
    bool wrote = false;
    if (!set_aside.name.empty()) {
        // The settings menu or the tutorial has the board: the game to keep is the one it set
        // aside (if there was one), not what the board shows.
        if (!set_aside.had_game) {
            return true;
        }
        wrote = Try_make_data_dir() && Copy_set_aside_game(Closed_game_path());
    } else if (control.no_game == 0) {
        int16_t status = kSaveFailed;
        Save_game(1, Closed_game_path().c_str(), 1, 0, &status);
        wrote = status == kSaveDone;
    } else {
        std::error_code error;
        return !kept_file_ours || file_ops::Remove(Closed_game_path()) ||
               !std::filesystem::exists(Closed_game_path(), error);
    }
    kept_file_ours = kept_file_ours || wrote;
    return wrote;
}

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
    const bool kept = keep_game();
    if (!kept) {
        message_boxes().err_msg("The game could not be saved,", instead, 7, -1, -1);
    }
    return kept;
}

bool Keep_changed_game(const char* instead) {
    static bool keeping = false;
    if (keeping || Game_step_under_way() || (control.no_game != 0 && set_aside.name.empty())) {
        return false;
    }
    const uint64_t now = Game_fingerprint();
    if (now == kept_fingerprint) {
        return false;
    }
    keeping = true;
    // Once a change: a game that cannot be kept is said (or passed over) once, not at every look.
    kept_fingerprint = now;
    const bool kept = instead != nullptr ? Keep_game_for_next_start(instead) : keep_game();
    keeping = false;
    return kept;
}

void Keep_changed_game_quietly() {
    Keep_changed_game(nullptr);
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
    kept_file_ours = false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(Closed_game_path(), error)) {
        return 0;
    }
    if (Load_game(1, Closed_game_path().c_str(), 1) != 1) {
        return 0;  // the boxes have said why; the file stays for the player to see to
    }
    control.need_players = 0;
    // The file stays until a newer game replaces it: the program may end in a way that keeps
    // nothing (killed, its window destroyed from outside) before the game changes.
    kept_file_ours = true;
    kept_fingerprint = Game_fingerprint();
    return 1;
}

}  // namespace rw
