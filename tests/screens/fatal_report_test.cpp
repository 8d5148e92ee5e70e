// The fatal-error report, run in child processes: the error box and the plain screen with their
// texts where they belong, the rescue file's line, the key wait, and no second report when an
// error happens while one is being made. (The rescue save before it is game control's.)
#include "screens/fatal_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/fatal.h"
#include "platform/keys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
using ::testing::AllOf;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;
namespace hl = headless;

// What a child process knows when its shut-down runs.
struct ChildState {
    test::ScreenWatch* watch = nullptr;
    int box_x = 0;
    int box_y = 0;
    std::string line1;
    std::string line2;
    std::string saved_name;
    int reports = 0;
};
ChildState child;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

// Shut-down of a screen-path child: what stands at the three rows, the fill, the key taken.
void tell_screen() {
    std::fprintf(stderr, "L1[%s]\nL2[%s]\nL3[%s]\nFILL %d %d\nSCRIPT LEFT %zu\n",
                 trimmed(read_text(1, 41, 79, 2)).c_str(), trimmed(read_text(1, 55, 79, 2)).c_str(),
                 trimmed(read_text(1, 69, 79, 2)).c_str(), getpixel(0, 0), getpixel(639, 479),
                 hl::script_left());
}

// Shut-down of a box-path child: the box as it stood while it waited for OK.
void tell_box() {
    const int w = 8 * static_cast<int>(std::max(child.line1.size(), child.line2.size())) + 40;
    const int x = child.box_x < 0 ? 320 - w / 2 : child.box_x;
    const int y = child.box_y < 0 ? 164 : child.box_y;
    const int centre = x + w / 2;
    const test::Pixels* shot = child.watch->shot_with_text(centre - 20, y + 27, "ERROR", 14);
    if (shot == nullptr) {
        std::fprintf(stderr, "NO BOX\n");
        return;
    }
    const int row1 = child.line2.empty() ? y + 62 : y + 56;
    const int n1 = static_cast<int>(child.line1.size());
    const int n2 = static_cast<int>(child.line2.size());
    std::fprintf(stderr, "B1[%s]\nB2[%s]\nPANEL %d\nSCRIPT LEFT %zu\n",
                 read_text(*shot, centre - 4 * n1, row1, n1, 14).c_str(),
                 read_text(*shot, centre - 4 * n2, y + 70, n2, 14).c_str(),
                 test::pixel_at(*shot, x + 12, y + 80), hl::script_left());
}

constexpr const char* kRescueName = "data/RW000017.$$$";

// The child's reporter: the report with the rescue file the test gives, then the shut-down, as
// game control runs it.
void report_in_child(const char* text, int16_t box_x, int16_t box_y, int16_t use_box) {
    Show_fatal_report(text, child.saved_name, box_x, box_y, use_box);
    Request_shut_down();
}

// A report during which another fatal error happens.
void report_raising_an_error(const char*, int16_t, int16_t, int16_t) {
    std::fprintf(stderr, "REPORT %d\n", ++child.reports);
    Fatal_exit("Unable to create 'data' sub-directory.", -1, -1, 1);
}

void start_child(ShutDown shut_down, const std::string& saved_name,
                 FatalReporter reporter = report_in_child) {
    hl::Config config;
    config.idle_limit_ms = 5000;
    hl::start(config);
    mouse.Show();
    test::fill_pattern();
    child.saved_name = saved_name;
    set_fatal_reporter(reporter);
    set_shut_down(shut_down);
}

[[noreturn]] void screen_path(const char* text, const std::string& saved_name,
                              FatalReporter reporter = report_in_child) {
    start_child(&tell_screen, saved_name, reporter);
    hl::script({hl::wait(50), hl::chr('q')});
    Fatal_exit(text, 0, 0, 0);
}

[[noreturn]] void box_path(const char* text, int16_t x, int16_t y, const std::string& saved_name) {
    start_child(&tell_box, saved_name);
    child.watch = new test::ScreenWatch;  // the process ends inside Fatal_exit
    child.box_x = x;
    child.box_y = y;
    child.line1 = std::string("Runeward is closing - ") + text;
    child.line2 = saved_name.empty() ? "" : "Current game saved in file named: " + saved_name;
    hl::script({hl::wait(50), hl::key(Key::Enter)});
    Fatal_exit(text, x, y, 1);
}

[[noreturn]] void out_of_memory_child() {
    start_child(&tell_screen, "");
    hl::script(hl::chr(' '));
    Out_of_memory("OKmsg");
}

[[noreturn]] void too_wide_child() {
    start_child(&tell_screen, "");
    hl::script(hl::chr(' '));
    const std::string text(90, 'x');
    Fatal_exit(text.c_str(), -1, -1, 1);
}

TEST(FatalReportDeath, ScreenPathWritesOnTheClearedScreenAndWaitsForAKey) {
    EXPECT_EXIT(screen_path("DrawWindow: Not enough memory.", ""), ExitedWithCode(0),
                AllOf(HasSubstr("L1[ERROR: Runeward is closing - DrawWindow: Not enough "
                                "memory.]\nL2[]\nL3[Press any key to close:]"),
                      HasSubstr("FILL 1 1\nSCRIPT LEFT 0")));
}

TEST(FatalReportDeath, ScreenPathNamesTheRescueFile) {
    EXPECT_EXIT(screen_path("gr_sq: Out of memory.", kRescueName), ExitedWithCode(0),
                HasSubstr("L1[ERROR: Runeward is closing - gr_sq: Out of memory.]\n"
                          "L2[Current game saved in file named: data/RW000017.$$$]"));
}

TEST(FatalReportDeath, OutOfMemoryTakesTheScreenPath) {
    EXPECT_EXIT(out_of_memory_child(), ExitedWithCode(0),
                HasSubstr("L1[ERROR: Runeward is closing - Ran out of memory creating `OKmsg']"));
}

TEST(FatalReportDeath, BoxPathCentredWithPanelColour7) {
    EXPECT_EXIT(box_path("Internal program problem. Move array overrun!", -1, -1, ""),
                ExitedWithCode(0),
                AllOf(HasSubstr("B1[Runeward is closing - Internal program problem. Move array "
                                "overrun!]"),
                      HasSubstr("PANEL 7\nSCRIPT LEFT 0")));
}

TEST(FatalReportDeath, BoxPathPlacedWithTheRescueLine) {
    EXPECT_EXIT(box_path("Can't open coded file: rsys/help1.cod", 30, 60, kRescueName),
                ExitedWithCode(0),
                AllOf(HasSubstr("B1[Runeward is closing - Can't open coded file: "
                                "rsys/help1.cod]"),
                      HasSubstr("B2[Current game saved in file named: data/RW000017.$$$]"),
                      HasSubstr("PANEL 7")));
}

TEST(FatalReportDeath, WithoutARescueFileTheSecondLineIsEmpty) {
    EXPECT_EXIT(box_path("Internal program problem. Move array overrun!", -1, -1, ""),
                ExitedWithCode(0), HasSubstr("B1[Runeward is closing - Internal program"));
}

TEST(FatalReportDeath, TextTooWideForABoxGoesOntoTheScreen) {
    EXPECT_EXIT(too_wide_child(), ExitedWithCode(0),
                HasSubstr("L1[ERROR: Runeward is closing - xxxxxxxxxx"));
}

TEST(FatalReportDeath, ErrorWhileReportingIsNotReportedAgain) {
    // The second error ends the program at once with its own text, without a second report.
    EXPECT_EXIT(
        screen_path("Internal program problem. Move array overrun!", "", report_raising_an_error),
        ExitedWithCode(1),
        AllOf(HasSubstr("REPORT 1\n"), Not(HasSubstr("REPORT 2")),
              HasSubstr("Unable to create 'data' sub-directory."), Not(HasSubstr("L1["))));
}

}  // namespace
}  // namespace rw
