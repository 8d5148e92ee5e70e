// The game as a web page: the page's backend, the data folder kept in the browser's storage,
// then the program. The page's address can ask for a developer's measure instead (the bench's
// page_measures.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ai/ai_state.h"
#include "control/close_request.h"
#include "control/command_line.h"
#include "control/program.h"
#include "core/play_mode.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/settings_file.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "page_measures.h"
#include "platform/web_backend.h"
#include "rules/game_status.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"

namespace rw {
namespace {

int kept_count = 0;  // games kept for the next start (the page's tests wait for it)

// What the page exposes to its tests besides the backend's state: whether a game is on the
// board (the page asks before the tab closes), which screen is built (the game's, the
// tutorial's or another), who is to move, the half-moves played, whether the game is over and
// how it ended, whether a piece is picked up on the board, whether the classic mode is played,
// and the wheel's notches the page has passed (towards the player positive).
std::string game_status() {
    const Params& p = game.params;
    const bool midgard =
        p.game_type == 2 || (p.game_type == 1 && game.player == (p.midgard_colour == -1 ? 0 : 1));
    const char* screen = menu_screens.game_menu      ? "game"
                         : menu_screens.tut_menu     ? "tutorial"
                         : menu_screens.options_open ? "options"
                                                     : "other";
    // How a finished game ended, from the rules' status, its words joined by '-'.
    std::string ending =
        End_reason_name(control.no_game == 0 && game.game_over != 0 ? Ended_game_status().reason
                                                                    : EndReason::kGoingOn);
    std::replace(ending.begin(), ending.end(), ' ', '-');
    char text[240];
    std::snprintf(text, sizeof text,
                  "game=%d screen=%s turn=%s moves=%d over=%d ending=%s pick=%d filebox=%d kept=%d "
                  "classic=%d wheel=%d",
                  control.no_game ? 0 : 1, screen, midgard ? "midgard" : "computer",
                  game.moves_played, game.game_over, ending.c_str(), control.pick_state,
                  file_dialogs_open > 0 ? 1 : 0, kept_count, Classic_mode() ? 1 : 0,
                  web::wheel_notches());
    return text;
}

// ---- The game kept for the next start after every change ----

// A tab may be closed, reloaded or lost at any moment, with nothing run at its end: the game is
// kept as a closed window keeps it (Resume game continues it at the next visit) after every
// change, and data/ is in the browser's storage before the program takes its next input. A
// game that cannot be kept is said in a box once per change, never silently dropped.
void keep_game() {
    if (Keep_changed_game("so closing the page would lose it.")) {
        ++kept_count;
    }
}

}  // namespace
}  // namespace rw

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    // --classic plays the classic mode; anything else asks for a measure.
    const bool classic = first == "--classic";
    const std::string measure = classic ? "" : first;
    // The page has rsys/ beside data/, which the browser's storage keeps: the folders of a
    // checkout, and every save goes under data/.
    rw::game_folders = rw::GameFolders{};
    rw::file_ops_state.after_change = rw::web::sync_data;
    rw::web::start();
    rw::web::set_own_files({{"record", rw::kRecordName},
                            {"settings", rw::kSettingsFileName},
                            {"kept", rw::kClosedGameName}});
    rw::web::set_status_source(rw::game_status);
    rw::web::set_before_waiting(rw::keep_game);
    rw::Set_game_watcher(rw::keep_game);
    if (!measure.empty()) {
        const int status = rw::Run_page_measure(measure);
        rw::web::stop();
        return status;
    }
    std::string problems;
    rw::Choose_play_mode(classic, &problems);
    std::fputs(problems.c_str(), stderr);
    rw::Run_program(rw::web::stop);
}
