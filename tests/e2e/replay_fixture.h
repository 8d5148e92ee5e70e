// End-to-end replays: the whole program run on the headless backend in a child process, driven
// by an input script alone on virtual time. Steps of the script note what the screen and the
// game show at that moment into report.txt, and may write screenshots; the parent reads them
// once the program has ended, and checks the exit status and the files the program wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "control/program.h"
#include "files/record.h"
#include "game/clear_game.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"
#include "work_dir_fixture.h"

namespace rw::test {

namespace hl = headless;

inline constexpr const char* kReportFile = "report.txt";

// Appends one line to the report (from inside the program's run).
inline void note(const std::string& line) {
    std::FILE* f = std::fopen(kReportFile, "a");
    if (f != nullptr) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

// A step that notes a line computed when the step is reached.
inline hl::Step note_step(std::function<std::string()> what) {
    return hl::call([what] { note(what()); });
}

// The text standing at (x, y) in colour, blanks at the end dropped.
inline std::string text_at(int x, int y, int length, int colour) {
    std::string s = read_text(x, y, length, colour);
    while (!s.empty() && (s.back() == ' ' || s.back() == '?')) {
        s.pop_back();
    }
    return s;
}

// Holds the script until the screen shows the text in the colour at (x, y).
inline hl::Step wait_for_text(int x, int y, const std::string& text, int colour) {
    return hl::until(
        [=] { return read_text(x, y, static_cast<int>(text.size()), colour) == text; });
}

// Where the text stands on the screen in the colour, as "x y", or "" when it is nowhere.
inline std::string find_text(const std::string& text, int colour) {
    for (int y = 0; y + 8 <= kScreenHeight; ++y) {
        for (int x = 0; x + 8 * static_cast<int>(text.size()) <= kScreenWidth; ++x) {
            if (test::read_text(x, y, 1, colour)[0] == text[0] &&
                test::read_text(x, y, static_cast<int>(text.size()), colour) == text) {
                return std::to_string(x) + " " + std::to_string(y);
            }
        }
    }
    return "";
}

// Holds the script until the text is on the screen in the colour.
inline hl::Step wait_for_anywhere(const std::string& text, int colour) {
    return hl::until([=] { return !find_text(text, colour).empty(); });
}

// Holds the script until the options menu is up, and a moment more: the menu throws away keys
// typed before it was shown.
inline std::vector<hl::Step> options_menu_up() {
    return {wait_for_text(118 + 90 - 48, 245 + 12, "OPTIONS MENU", 13), hl::wait(20)};
}

// Every key given has been taken and no mouse button is held.
inline bool Input_taken() {
    return input.key_count == 0 && input.pushed_back < 0 && input.pending_scan < 0 &&
           input.buttons_down == 0;
}

// Holds the script until a Midgard player is to move and the computer is pondering (its input
// check is running): the game screen is complete and the computer's reply, if any, has been
// played.
inline hl::Step players_turn() {
    return hl::until([] {
        // game.player stays the side to move at the root while the search flips game.side.
        const Params& p = game.params;
        const bool midgard = p.game_type == 2 ||
                             (p.game_type == 1 && game.player == (p.midgard_colour == -1 ? 0 : 1));
        return hl::searching() && midgard && Input_taken();
    });
}

// Keys a person types (each once the program has taken the one before).
inline std::vector<hl::Step> type_key(uint16_t code) {
    return {hl::key(code)};
}
inline std::vector<hl::Step> type_key(Key k, int mods = 0) {
    return type_key(bios_code(k, mods));
}
inline std::vector<hl::Step> type_text(const std::string& text) {
    std::vector<hl::Step> steps;
    for (char c : text) {
        steps.push_back(hl::chr(c));
    }
    return steps;
}

// The board of the game screen: square centres of a position's row and column.
inline int square_x(int column, int n) {
    const int s = 380 / n;
    return 24 + 2 + s * column + (s - 1) / 2;
}
inline int square_y(int row, int n) {
    const int s = 380 / n;
    return 30 + 2 + s * (n - 1 - row) + (s - 1) / 2;
}

// A drag from one square to another, a few moves on the way, each step a moment apart.
inline std::vector<hl::Step> drag(int n, int from_row, int from_col, int to_row, int to_col) {
    const int x0 = square_x(from_col, n), y0 = square_y(from_row, n);
    const int x1 = square_x(to_col, n), y1 = square_y(to_row, n);
    std::vector<hl::Step> steps = {hl::move(x0, y0), hl::press(), hl::wait(40)};
    for (int k = 1; k <= 4; ++k) {
        steps.push_back(hl::move(x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4));
        steps.push_back(hl::wait(40));
    }
    steps.push_back(hl::release());
    return steps;
}

// A click on a point: the pointer comes to rest there, then a press, held a moment, let go.
inline std::vector<hl::Step> click_at(int x, int y) {
    return {hl::move(x, y), hl::wait(100), hl::press(), hl::wait(60), hl::release()};
}

// A person is to move after the half-moves and nothing waits: the strong player (or the
// computer) ponders, its input check running, or has pondered to its end (a fixed depth).
inline hl::Step persons_turn(int moves) {
    return hl::until([moves] {
        return game.moves_played == moves && Midgard_to_move() && Input_taken() &&
               (hl::searching() || ai.search_done == 1);
    });
}

// The title sequence cut short: Esc in the splash and on the first introduction page.
inline std::vector<hl::Step> esc_through_start_up() {
    return {hl::wait(100), hl::key(Key::Escape), hl::idle(), hl::key(Key::Escape)};
}

// The quit question is up.
inline hl::Step quit_question_up() {
    return wait_for_text(342, 139 + 56, "Do you really want to quit?", 14);
}

// Quitting from a menu: F9, then YES (Ctrl+Y) in the question.
inline std::vector<hl::Step> quit_with_yes() {
    return {hl::key(Key::F9), quit_question_up(), hl::key(bios_code_ctrl_letter('y'))};
}

// Back to the options menu from the game screen, then quitting there.
inline std::vector<hl::Step> quit_through_options() {
    std::vector<hl::Step> steps = {hl::key(Key::F3)};
    for (const std::vector<hl::Step>& part : {options_menu_up(), quit_with_yes()}) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

// 9 x 9 with white to move: the king on the throne has a clear line up to e9.
inline const char* const kKingEscapes[9] = {"...B.B...", ".........", ".........",
                                            "B.......B", "BB..K..BB", "B.......B",
                                            "....W....", ".........", "...BBB..."};

// Writes a saved game in data/ of a position with no half-moves played yet: rows as for
// Set_up_position (nullptr for the initial layout of size n), the side to move, and who plays:
// game_type and the Midgard player's colour. The Midgard player is "You", the computer
// "Ragnhild". A game of another rule set than our own when rules names one (n its board).
inline void Save_position(const std::string& name, int16_t n, const char* const* rows, int16_t side,
                          int16_t game_type, int16_t midgard_colour,
                          RuleSetId rules = RuleSetId::kRuneward) {
    Params& params = game.params;
    params = Params{};
    params.board_size = n;
    params.game_type = game_type;
    params.midgard_colour = midgard_colour;
    Clear_game();
    if (rows != nullptr) {
        Set_up_position(rows, n, side);
    } else {
        Start_position();
    }
    if (rules != RuleSetId::kRuneward) {
        Set_game_rule_set(rules);
        if (rows != nullptr) {
            ASSERT_TRUE(Start_game_from_position()) << name;
        } else {
            Start_game_position();
        }
    }
    const bool you_white = game_type == 1 && midgard_colour == 1;
    std::snprintf(players.black_name, sizeof players.black_name, you_white ? "Ragnhild" : "You");
    std::snprintf(players.white_name, sizeof players.white_name, you_white ? "You" : "Ragnhild");
    std::snprintf(players.midgard_name[0], sizeof players.midgard_name[0], "You");
    std::snprintf(players.midgard_name[1], sizeof players.midgard_name[1], "You");
    players.black_personality = 3;
    players.white_personality = 5;
    for (int p = 0; p < 2; ++p) {
        ai.start_depth[p] = 1;
        ai.max_depth[p] = params.level[p];
        game.win_offset[p] = static_cast<int16_t>(3 * params.level[p]);
    }
    control.no_game = 0;
    control.pick_state = 2;
    control.list_line = -1;
    std::filesystem::create_directories("data");
    ASSERT_EQ(Open_record(1, 1), 1);
    Write_record_header(players.black_name, players.white_name);
    int16_t status = kSaveFailed;
    Save_game(1, ("data/" + name).c_str(), 1, 0, &status);
    ASSERT_EQ(status, kSaveDone) << name;
    Close_record();
    std::filesystem::remove(kRecordPath);
    std::string reason;
    ASSERT_NE(Read_saved_game_file("data/" + name, &reason), nullptr) << name << ": " << reason;
}

// Loading a game from the options menu: F7, the name in place of the one offered, Enter.
inline std::vector<hl::Step> load_from_options(const std::string& name) {
    std::vector<hl::Step> steps = options_menu_up();
    // A moment after F7: a key typed while the menu is still closing goes to its About button,
    // which puts it back where the dialog's key reads do not look.
    steps.push_back(hl::key(Key::F7));
    steps.push_back(hl::wait(50));
    for (size_t i = 0; i < std::string(kDefaultSaveName).size(); ++i) {
        steps.push_back(hl::key(Key::Backspace));
    }
    for (char c : name) {
        steps.push_back(hl::chr(c));
    }
    steps.push_back(hl::key(Key::Enter));
    return steps;
}

// Typing a move with "Type in move" (F8).
inline std::vector<hl::Step> type_move(const std::string& move) {
    std::vector<hl::Step> steps = {hl::key(Key::F8)};
    for (char c : move) {
        steps.push_back(hl::chr(c));
    }
    steps.push_back(hl::key(Key::Enter));
    return steps;
}

// A new game from the options menu, a half-move typed, the computer's reply, and back to the
// options menu.
inline std::vector<hl::Step> a_game_in_progress() {
    std::vector<hl::Step> s = esc_through_start_up();
    for (const std::vector<hl::Step>& part : {options_menu_up(),
                                              {hl::key(Key::F2), players_turn()},
                                              type_move("a4-c4"),
                                              {players_turn(), hl::key(Key::F3)},
                                              options_menu_up()}) {
        s.insert(s.end(), part.begin(), part.end());
    }
    return s;
}

// Saves the game on the board under the name (as the program would, without asking) and notes
// "saved NAME STATUS".
inline hl::Step save_as(const char* name) {
    return hl::call([name] {
        int16_t status = kSaveFailed;
        Save_game(1, name, 0, 0, &status);
        note(std::string("saved ") + name + " " + std::to_string(status));
    });
}

// A screenshot of the screen as it is when the step is reached, into shots/ (and into the
// folder RUNEWARD_KEEP_SHOTS names, to look at them after the run).
inline hl::Step shot(const std::string& name) {
    return hl::call([name] {
        std::filesystem::create_directories("shots");
        hl::screenshot("shots/" + name + ".png");
        if (const char* keep = std::getenv("RUNEWARD_KEEP_SHOTS"); keep != nullptr) {
            std::error_code error;
            std::filesystem::copy_file("shots/" + name + ".png",
                                       std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    });
}

class ReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::testing::FLAGS_gtest_death_test_style = "fast";
        dir_ = std::make_unique<ScopedWorkDir>();
        // Stand-in pictures need the screen to be drawn.
        hl::start();
        Make_stand_in_rsys();
        hl::stop();
    }
    void TearDown() override { dir_.reset(); }

    // Runs the program with the script and what its start asks for; it must end with status 0.
    void run(const std::vector<hl::Step>& steps, int64_t idle_limit_ms = 20000,
             const ProgramStart& start = {}) {
        std::remove(kReportFile);
        EXPECT_EXIT(
            {
                hl::Config config;
                config.idle_limit_ms = idle_limit_ms;
                hl::start(config);
                hl::script(steps);
                Run_program(nullptr, start);
            },
            ::testing::ExitedWithCode(0), "");
    }

    // The lines noted during the run.
    static std::vector<std::string> report() {
        std::vector<std::string> lines;
        std::ifstream in(kReportFile);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::unique_ptr<ScopedWorkDir> dir_;
};

// Appends steps.
inline void add(std::vector<hl::Step>& script, const std::vector<hl::Step>& more) {
    script.insert(script.end(), more.begin(), more.end());
}
inline void add(std::vector<hl::Step>& script, const hl::Step& step) {
    script.push_back(step);
}

}  // namespace rw::test

namespace rw::test {

// The piece on a square of the game screen's board is lifted (outlined in the highlight
// colour): the base of its outline shows it.
inline bool Lifted(const gr_sq& sq) {
    return sq.occupied != 0 &&
           getpixel(sq.cx, sq.cy + sq.radius) == (sq.isKing != 0 ? 15 : kKingColour);
}

// The line of the working record that ends the file so far ("" when there is none).
inline std::string Last_record_line() {
    std::fflush(record.record_file);
    std::ifstream in(kRecordPath);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

}  // namespace rw::test
