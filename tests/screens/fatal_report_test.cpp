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
#include <vector>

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

// Shut-down of a screen-path child with long lines: every row of text from row 41 down, 14
// pixels apart, up to the key prompt.
void tell_screen_rows() {
    for (int y = 41; y + 8 <= 480; y += 14) {
        const std::string row = trimmed(read_text(1, y, 79, 2));
        std::fprintf(stderr, "R[%s]\n", row.c_str());
        if (row == "Press any key to close:") {
            break;
        }
    }
    std::fprintf(stderr, "RIGHT EDGE %d\n", test::count_colour(2, 633, 0, 639, 479));
}

// Shut-down of a screen-path child with more rows than fit 14 pixels apart: where the key
// prompt and the rescue name's last row stand.
void tell_crowded_screen() {
    for (int y = 0; y + 8 <= 480; ++y) {
        const std::string row = trimmed(read_text(1, y, 79, 2));
        if (row == "Press any key to close:" || row == "/end.$$$") {
            std::fprintf(stderr, "%s AT %d\n", row.c_str(), y);
        }
    }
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

// The rows of the plain error screen: each line broken between words to fit the screen's 79
// columns (a word longer than a row is broken where the row ends), nothing lost; an empty
// second line keeps its row; the key prompt last.
struct RowsCase {
    const char* name;
    std::string line1;
    std::string line2;
    std::vector<std::string> rows;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class FatalScreenRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(FatalScreenRows, WrapBetweenWordsAndKeepEveryCharacter) {
    EXPECT_EQ(Fatal_screen_rows(GetParam().line1, GetParam().line2), GetParam().rows);
}

const std::string k79(79, 'a');
const std::string kWords =  // 28 + 1 + 50 + 1 + 20 characters
    "ERROR: Runeward is closing -"
    " Can't open coded file: rsys/skrtut01.cod, it is too"
    " short to be a page.";

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalScreenRows,
    ::testing::Values(
        RowsCase{"Short", "ERROR: x", "", {"ERROR: x", "", "Press any key to close:"}},
        RowsCase{"ExactlyOneRow", k79, "y", {k79, "y", "Press any key to close:"}},
        RowsCase{"OneOver", k79 + "b", "", {k79, "b", "", "Press any key to close:"}},
        RowsCase{"BetweenWords",
                 kWords,
                 "",
                 {"ERROR: Runeward is closing - Can't open coded file: rsys/skrtut01.cod, it is",
                  "too short to be a page.", "", "Press any key to close:"}},
        RowsCase{"SpacesInsideARowStay",
                 std::string(70, 'c') + "   dddd",
                 "",
                 {std::string(70, 'c') + "   dddd", "", "Press any key to close:"}},
        RowsCase{"SpacesAtTheBreakGo",
                 std::string(76, 'c') + "   dddd",
                 "",
                 {std::string(76, 'c'), "dddd", "", "Press any key to close:"}},
        RowsCase{"LongPath",
                 "ERROR: Runeward is closing - gr_sq: Out of memory.",
                 "Current game saved in file named: /home/a-player-with-a-long-name/.local/"
                 "share/runeward/RW000017.$$$",
                 {"ERROR: Runeward is closing - gr_sq: Out of memory.",
                  "Current game saved in file named:",
                  "/home/a-player-with-a-long-name/.local/share/runeward/RW000017.$$$",
                  "Press any key to close:"}},
        RowsCase{"WordLongerThanARow",
                 "x " + std::string(100, 'p') + " y",
                 "",
                 {"x", std::string(79, 'p'), std::string(21, 'p') + " y", "",
                  "Press any key to close:"}}),
    [](const auto& info) { return std::string(info.param.name); });

[[noreturn]] void long_lines_child() {
    start_child(&tell_screen_rows,
                "/home/a-player-with-a-long-name/.local/share/runeward/RW000017.$$$");
    hl::script({hl::wait(50), hl::chr('q')});
    Fatal_exit(
        "Can't open coded file: rsys/skrtut01.cod, which is there but far too short to be "
        "a page.",
        0, 0, 0);
}

TEST(FatalReportDeath, ScreenPathWrapsLongLinesAndKeepsThemWhole) {
    EXPECT_EXIT(long_lines_child(), ExitedWithCode(0),
                HasSubstr("R[ERROR: Runeward is closing - Can't open coded file: "
                          "rsys/skrtut01.cod, which is]\n"
                          "R[there but far too short to be a page.]\n"
                          "R[Current game saved in file named:]\n"
                          "R[/home/a-player-with-a-long-name/.local/share/runeward/RW000017.$$$]\n"
                          "R[Press any key to close:]\n"
                          "RIGHT EDGE 0"));
}

[[noreturn]] void crowded_child() {
    // 40 rows of the rescue file's name: too many for rows 14 pixels apart.
    std::string name;
    for (int i = 0; i < 40; ++i) {
        name += "/" + std::string(78, static_cast<char>('a' + i % 26));
    }
    start_child(&tell_crowded_screen, name + "/end.$$$");
    hl::script({hl::wait(50), hl::chr('q')});
    Fatal_exit("gr_sq: Out of memory.", 0, 0, 0);
}

// 44 rows: from row 1, 10 pixels apart, the prompt at 1 + 43 x 10.
TEST(FatalReportDeath, ScreenPathMovesRowsCloserWhenTheyWouldNotFit) {
    EXPECT_EXIT(crowded_child(), ExitedWithCode(0),
                HasSubstr("/end.$$$ AT 421\nPress any key to close: AT 431\n"));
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
    // Broken before the word that does not fit, and the word where the row ends.
    EXPECT_EXIT(too_wide_child(), ExitedWithCode(0),
                HasSubstr("L1[ERROR: Runeward is closing -]\nL2[" + std::string(79, 'x') +
                          "]\nL3[" + std::string(11, 'x') + "]"));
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
