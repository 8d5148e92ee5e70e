// End-to-end replays: the whole program run on the headless backend in a child process, driven
// by an input script alone on virtual time. Steps of the script note what the screen and the
// game show at that moment into report.txt, and may write screenshots; the parent reads them
// once the program has ended, and checks the exit status and the files the program wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ai/profiles.h"
#include "control/program.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "rules/rules.h"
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

// Holds the script until the options menu is up, and a moment more: the menu throws away keys
// typed before it was shown.
inline std::vector<hl::Step> options_menu_up() {
    return {wait_for_text(118 + 90 - 48, 245 + 12, "OPTIONS MENU", 13), hl::wait(20)};
}

// Holds the script until a Midgard player is to move and the computer is pondering: the game
// screen is complete and the computer's reply, if any, has been played.
inline hl::Step players_turn() {
    return hl::until([] { return game.ply >= 1 && Midgard_to_move(); });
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

// A click on a point: press, hold a moment, let go.
inline std::vector<hl::Step> click_at(int x, int y) {
    return {hl::move(x, y), hl::press(), hl::wait(60), hl::release()};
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

    // Runs the program with the script; it must end with status 0.
    void run(const std::vector<hl::Step>& steps, int64_t idle_limit_ms = 20000) {
        std::remove(kReportFile);
        EXPECT_EXIT(
            {
                hl::Config config;
                config.idle_limit_ms = idle_limit_ms;
                hl::start(config);
                hl::script(steps);
                Run_program(nullptr);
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
