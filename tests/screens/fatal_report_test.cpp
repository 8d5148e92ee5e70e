// The fatal-error report, run in child processes: the error box and the plain screen with their
// texts where they belong, the rescue file's line, the key wait, and no second report when an
// error happens while one is being made.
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
    int rescue_calls = 0;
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

bool rescue_into_named_file(std::string* name) {
    ++child.rescue_calls;
    *name = "data/RW000017.$$$";
    return true;
}

bool rescue_failing(std::string*) {
    ++child.rescue_calls;
    return false;
}

// A fatal error while the rescue file is being written.
bool rescue_raising_an_error(std::string*) {
    std::fprintf(stderr, "RESCUE %d\n", ++child.rescue_calls);
    Fatal_exit("Unable to create 'data' sub-directory.", -1, -1, 1);
}

void start_child(ShutDown shut_down, RescueSave rescue) {
    hl::Config config;
    config.idle_limit_ms = 5000;
    hl::start(config);
    mouse.Show();
    test::fill_pattern();
    Install_fatal_reporter();
    set_shut_down(shut_down);
    set_rescue_save(rescue);
}

[[noreturn]] void screen_path(const char* text, RescueSave rescue) {
    start_child(&tell_screen, rescue);
    hl::script({hl::wait(50), hl::chr('q')});
    Fatal_exit(text, 0, 0, 0);
}

[[noreturn]] void box_path(const char* text, int16_t x, int16_t y, RescueSave rescue,
                           const std::string& line2) {
    start_child(&tell_box, rescue);
    child.watch = new test::ScreenWatch;  // the process ends inside Fatal_exit
    child.box_x = x;
    child.box_y = y;
    child.line1 = std::string("Runeward is closing - ") + text;
    child.line2 = line2;
    hl::script({hl::wait(50), hl::key(Key::Enter)});
    Fatal_exit(text, x, y, 1);
}

[[noreturn]] void out_of_memory_child() {
    start_child(&tell_screen, nullptr);
    hl::script(hl::chr(' '));
    Out_of_memory("OKmsg");
}

[[noreturn]] void too_wide_child() {
    start_child(&tell_screen, nullptr);
    hl::script(hl::chr(' '));
    const std::string text(90, 'x');
    Fatal_exit(text.c_str(), -1, -1, 1);
}

TEST(FatalReportDeath, ScreenPathWritesOnTheClearedScreenAndWaitsForAKey) {
    EXPECT_EXIT(screen_path("DrawWindow: Not enough memory.", nullptr), ExitedWithCode(0),
                AllOf(HasSubstr("L1[ERROR: Runeward is closing - DrawWindow: Not enough "
                                "memory.]\nL2[]\nL3[Press any key to close:]"),
                      HasSubstr("FILL 1 1\nSCRIPT LEFT 0")));
}

TEST(FatalReportDeath, ScreenPathNamesTheRescueFile) {
    EXPECT_EXIT(screen_path("gr_sq: Out of memory.", &rescue_into_named_file), ExitedWithCode(0),
                HasSubstr("L1[ERROR: Runeward is closing - gr_sq: Out of memory.]\n"
                          "L2[Current game saved in file named: data/RW000017.$$$]"));
}

TEST(FatalReportDeath, OutOfMemoryTakesTheScreenPath) {
    EXPECT_EXIT(out_of_memory_child(), ExitedWithCode(0),
                HasSubstr("L1[ERROR: Runeward is closing - Ran out of memory creating `OKmsg']"));
}

TEST(FatalReportDeath, BoxPathCentredWithPanelColour7) {
    EXPECT_EXIT(box_path("Internal program problem. Move array overrun!", -1, -1, nullptr, ""),
                ExitedWithCode(0),
                AllOf(HasSubstr("B1[Runeward is closing - Internal program problem. Move array "
                                "overrun!]"),
                      HasSubstr("PANEL 7\nSCRIPT LEFT 0")));
}

TEST(FatalReportDeath, BoxPathPlacedWithTheRescueLine) {
    EXPECT_EXIT(box_path("Can't open coded file: rsys/help1.cod", 30, 60, &rescue_into_named_file,
                         "Current game saved in file named: data/RW000017.$$$"),
                ExitedWithCode(0),
                AllOf(HasSubstr("B1[Runeward is closing - Can't open coded file: "
                                "rsys/help1.cod]"),
                      HasSubstr("B2[Current game saved in file named: data/RW000017.$$$]"),
                      HasSubstr("PANEL 7")));
}

TEST(FatalReportDeath, FailedRescueLeavesTheSecondLineEmpty) {
    EXPECT_EXIT(
        box_path("Internal program problem. Move array overrun!", -1, -1, &rescue_failing, ""),
        ExitedWithCode(0), HasSubstr("B1[Runeward is closing - Internal program"));
}

TEST(FatalReportDeath, TextTooWideForABoxGoesOntoTheScreen) {
    EXPECT_EXIT(too_wide_child(), ExitedWithCode(0),
                HasSubstr("L1[ERROR: Runeward is closing - xxxxxxxxxx"));
}

TEST(FatalReportDeath, ErrorWhileRescuingIsNotReportedAgain) {
    // The second error ends the program at once with its own text, without a second rescue
    // or a second report.
    EXPECT_EXIT(
        screen_path("Internal program problem. Move array overrun!", &rescue_raising_an_error),
        ExitedWithCode(1),
        AllOf(HasSubstr("RESCUE 1\n"), Not(HasSubstr("RESCUE 2")),
              HasSubstr("Unable to create 'data' sub-directory."), Not(HasSubstr("L1["))));
}

}  // namespace
}  // namespace rw
