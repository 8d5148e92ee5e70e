// The game as a web page: the page's backend, the data folder kept in the browser's storage,
// then the program. The page's address can ask for a developer's measure instead (the bench's
// page_measures.h).
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/strong_player.h"
#include "control/close_request.h"
#include "control/command_line.h"
#include "control/commands.h"
#include "control/program.h"
#include "core/play_mode.h"
#include "core/search_scope.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/settings_file.h"
#include "game/control_state.h"
#include "game/game_notes.h"
#include "game/review.h"
#include "game/saved_game.h"
#include "page_measures.h"
#include "platform/web_backend.h"
#include "rules/game_rules.h"
#include "rules/game_status.h"
#include "rules/rule_set.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "toolkit/asked_keys.h"

namespace rw {
namespace {

int kept_count = 0;  // games kept for the next start (the page's tests wait for it)

// The words of a key for the page, every byte but a letter, a digit, '.', '-' and '_' written
// %XX (so that neither the status's spaces nor the list's ',' and ':' appear in them).
std::string page_words(const std::string& words) {
    std::string out;
    for (const char c : words) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '.' || c == '-' || c == '_') {
            out += c;
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", u);
            out += code;
        }
    }
    return out;
}

// The keys the screen on show asks for beyond Esc and Enter, for the page's buttons: "KEY:words"
// joined by ','. The menu polled last by its function keys and their words, a question's Y and
// N, and on the game screen outside the classic mode the arrows of looking back and Ask Mani's A
// (while no box is up).
std::string asked_keys() {
    std::string list;
    const auto add = [&list](const std::string& key, const std::string& words) {
        list += (list.empty() ? "" : ",") + key + ":" + page_words(words);
    };
    const AskedKeys& asked = Asked_keys();
    if (asked.asking == Asking::kQuestion) {
        add("Y", "Yes");
        add("N", "No");
    }
    if (asked.asking != Asking::kMenu) {
        return list;
    }
    for (size_t i = 0; i < asked.menu_words.size(); ++i) {
        if (!asked.menu_words[i].empty()) {
            add("F" + std::to_string(i + 1), asked.menu_words[i]);
        }
    }
    if (menu_screens.game_menu && Looking_back_offered() && Review_allowed()) {
        if (review.shown >= 0) {
            add("Home", "First");
            add("Left", "Back");
            add("Right", "On");
            add("End", "Last");
        } else {
            add("Left", "Look back");
        }
    }
    if (menu_screens.game_menu && control.no_game == 0 && game.game_over == 1 &&
        Ask_mani_offered()) {
        add("a", "Ask Mani");
    }
    return list;
}

// What the page exposes to its tests besides the backend's state: whether a game is on the
// board (the page asks before the tab closes), which screen is built (the game's, the
// tutorial's or another), who is to move, the half-moves played, whether the game is over and
// how it ended, whether a piece is picked up on the board, whether the classic mode is played,
// the wheel's notches the page has passed (towards the player positive), the half-move looked
// back at (-1 for none), whether Mani's notes on the game are there, the rule set of the game once
// the start-up is over (lower case, '_' for a space; empty before, and in the classic mode) and
// whether Mani Time-Reckoner plays a side, and the keys the screen asks for (the page's buttons
// show them; the page puts the rule set in its address).
std::string status_of_game() {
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
    std::string rules;
    if (Program_started() && Rule_sets_offered()) {
        rules = Rule_set_name(Game_rule_set());
        for (char& c : rules) {
            c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    char text[300];
    std::snprintf(text, sizeof text,
                  "game=%d screen=%s turn=%s moves=%d over=%d ending=%s pick=%d filebox=%d kept=%d "
                  "classic=%d wheel=%d review=%d notes=%d rules=%s strong=%d asks=",
                  control.no_game ? 0 : 1, screen, midgard ? "midgard" : "computer",
                  game.moves_played, game.game_over, ending.c_str(), control.pick_state,
                  file_dialogs_open > 0 ? 1 : 0, kept_count, Classic_mode() ? 1 : 0,
                  web::wheel_notches(), review.shown, Notes_of_game() != nullptr ? 1 : 0,
                  rules.c_str(), Strong_plays(-1) || Strong_plays(1) ? 1 : 0);
    return text + asked_keys();
}

// The status as it stood when the running search began: a search plays its lines on the rules'
// state, whose side to move (and so the keys asked for) would flicker with them.
std::string status_before_search;

std::string game_status() {
    return Search_running() ? status_before_search : status_of_game();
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

// The developer's measures the page's script passes (page_measures.h runs them).
bool is_page_measure(const std::string& arg) {
    return arg == "--bench" || arg == "--bench-input-check" || arg == "--pause-latency";
}

}  // namespace
}  // namespace rw

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // A measure is asked for alone; anything else is the game's command line (--classic,
    // --rules NAME).
    const bool measuring = args.size() == 1 && rw::is_page_measure(args[0]);
    rw::CommandLineAnswer answer;
    if (!measuring) {
        answer = rw::Read_command_line(args, RUNEWARD_VERSION);
    }
    // The page has rsys/ beside data/, which the browser's storage keeps: the folders of a
    // checkout, and every save goes under data/.
    rw::game_folders = rw::GameFolders{};
    rw::file_ops_state.after_change = rw::web::sync_data;
    rw::web::start();
    rw::web::set_own_files({{"record", rw::kRecordName},
                            {"settings", rw::kSettingsFileName},
                            {"kept", rw::kClosedGameName}});
    rw::web::set_status_source(rw::game_status);
    rw::Set_search_begins_hook([] { rw::status_before_search = rw::status_of_game(); });
    rw::web::set_before_waiting(rw::keep_game);
    rw::Set_game_watcher(rw::keep_game);
    if (measuring) {
        const int status = rw::Run_page_measure(args[0]);
        rw::web::stop();
        return status;
    }
    std::string problems;
    if (answer.go_on) {
        rw::Choose_play_mode(answer.classic, &problems);
        answer = rw::Check_rules_for_play_mode(answer);
    }
    if (!answer.go_on) {
        // The page says why, without the usage of the command line, which its address does not
        // have: "Runeward cannot start: no rule set is named 'chess'; ...".
        const std::string reason = answer.err.substr(0, answer.err.find('\n'));
        std::fputs((reason + "\n").c_str(), stderr);
        rw::web::stop_saying("Runeward cannot start: " + reason.substr(reason.find(": ") + 2));
        return answer.status;
    }
    std::fputs(problems.c_str(), stderr);
    // A link with ?rules=NAME opens a game of it.
    rw::Run_program(rw::web::stop, {answer.rules, true});
}
