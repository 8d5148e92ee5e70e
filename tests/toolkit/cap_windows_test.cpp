// Captions, message-box size and place, line panes and the paging pane's buttons and codes.
#include "toolkit/cap_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/keys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
namespace hl = headless;

class CapTest : public test::HeadlessTest {};

// The caption is centred on x + width / 2: 100 + 201 / 2 = 200, less 4 pixels for each of the 5
// letters, so the text starts at 180.
TEST_F(CapTest, PlainCaptionIsCentredNearTheTop) {
    CapWindw w(100, 50, 201, 100, 0, 0, "MOVES", 0);
    w.DrawWindow();
    EXPECT_EQ(read_text(100 + 100 - 20, 62, 5, 13), "MOVES");
}

// The box edges are colour 12 on the top and left and colour 4 on the right and bottom, around a
// face of colour 9. The caption "INFO" starts at 200 - 4 * 4 = 184, at y 77.
TEST_F(CapTest, BoxedCaptionSitsInARaisedBox) {
    CapWindw w(100, 50, 200, 100, 1, 0, "INFO", 1);
    w.DrawWindow();
    EXPECT_EQ(getpixel(120, 89), 12);  // (x + 20, y + 40) up to (x + 20, y + 20)
    EXPECT_EQ(getpixel(120, 70), 12);
    EXPECT_EQ(getpixel(279, 70), 12);  // along the top to (x + w - 20, y + 20)
    EXPECT_EQ(getpixel(280, 71), 4);   // down the right and back along the bottom
    EXPECT_EQ(getpixel(200, 90), 4);
    EXPECT_EQ(getpixel(121, 71), 9);  // the box face (x + 21, y + 21)-(x + w - 21, y + 39)
    EXPECT_EQ(getpixel(279, 89), 9);
    EXPECT_EQ(read_text(100 + 100 - 16, 77, 4, 14), "INFO");
}

// The pixel drawn after DrawWindow must survive SetCaption, which shows that only the caption area
// is drawn again.
TEST_F(CapTest, SetCaptionRedrawsOnlyTheCaption) {
    CapWindw w(100, 50, 200, 100, 1, 0, "PAGE 1", 1);
    w.DrawWindow();
    putpixel(150, 120, 3);  // something inside the window that must stay
    w.SetCaption("PAGE 2");
    EXPECT_EQ(read_text(100 + 100 - 24, 77, 6, 14), "PAGE 2");
    EXPECT_EQ(getpixel(150, 120), 3);
}

// The width is the longest text times 8 plus 40, but never below 180. "Hello" gives 80, so the
// width is 180 and x = 320 - 90 = 230.
TEST_F(CapTest, CentredMessageBoxOfMinimumWidth) {
    CapTWindw w("MESSAGE", "Hello", "");
    EXPECT_EQ(w.width, 180);
    EXPECT_EQ(w.height, 160);
    EXPECT_EQ(w.x, 230);
    EXPECT_EQ(w.y, 164);
    w.DrawWindow();
    EXPECT_EQ(read_text(300, 226, 5, 14), "Hello");
    EXPECT_EQ(read_text(320 - 28, 164 + 27, 7, 14), "MESSAGE");
    EXPECT_EQ(getpixel(230 + 11, 164 + 80), 8);  // the sunken panel
}

// The 27-letter second line sets the width. Each line is centred on x + width / 2, at y + 56 and y
// + 70.
TEST_F(CapTest, TwoLinesStandAt56And70) {
    CapTWindw w(40, 30, "QUERY", "Current game destroyed if", "New Game started. Continue?");
    EXPECT_EQ(w.width, 8 * 27 + 40);
    w.DrawWindow();
    const int centre = 40 + w.width / 2;
    EXPECT_EQ(read_text(centre - 4 * 25, 86, 25, 14), "Current game destroyed if");
    EXPECT_EQ(read_text(centre - 4 * 27, 100, 27, 14), "New Game started. Continue?");
}

// name becomes the instance's test name. width is the expected box width.
struct WidthCase {
    const char* name;
    const char* caption;
    const char* line1;
    const char* line2;
    int width;
};

class MessageBoxWidth : public ::testing::TestWithParam<WidthCase> {};

// Worked widths: 25 letters give 240, 27 give 256, two 20-letter lines give 200, and the 31-letter
// caption gives 288. The 22-letter line gives 216 with x 212, and the empty second line adds
// nothing.
TEST_P(MessageBoxWidth, LongestTextPlusFortyAtLeast180) {
    const WidthCase& c = GetParam();
    CapTWindw w(c.caption, c.line1, c.line2);
    EXPECT_EQ(w.width, c.width);
    EXPECT_EQ(w.x, 320 - c.width / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxWidth,
    ::testing::Values(WidthCase{"Minimum", "ERROR", "a", "b", 180},
                      WidthCase{"FirstLine", "ERROR", "0123456789012345678901234", "x", 240},
                      WidthCase{"SecondLine", "ERROR", "x", "012345678901234567890123456", 256},
                      WidthCase{"EqualLines", "ERROR", "01234567890123456789",
                                "abcdefghijabcdefghij", 200},
                      WidthCase{"Caption", "A CAPTION LONGER THAN THE LINES", "x", "y", 288},
                      WidthCase{"OddWidth", "ERROR", "0123456789012345678901", "", 216}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Line panes ----

TEST_F(CapTest, LineCountFollowsHeightAndCaption) {
    // From the WriteLines test, lines are 11 pixels apart. A boxed caption pushes the first line
    // down to topMargin 45, which leaves 8 lines in place of 10.
    EXPECT_EQ(CapLTWindw(0, 0, 200, 154, 1, 0, "MOVES", 0).LineCount(), 10);
    EXPECT_EQ(CapLTWindw(0, 0, 200, 101, 1, 0, "INFORMATION", 0).LineCount(), 6);
    CapLTWindw boxed(0, 0, 200, 154, 1, 0, "HELP", 1);
    EXPECT_EQ(boxed.topMargin, 45);
    EXPECT_EQ(boxed.LineCount(), 8);
}

TEST_F(CapTest, WriteLinesStopsAtTheFirstEmptyEntry) {
    CapLTWindw pane(50, 40, 300, 154, 1, 0, "MOVES", 0);
    pane.DrawWindow();
    pane.WriteLine(5, "stale");
    const char* lines[] = {"1. e1-e4", "2. d11-d8", "", "4. never shown"};
    pane.WriteLines(lines);
    EXPECT_EQ(read_text(64, 64, 8, 14), "1. e1-e4");
    EXPECT_EQ(read_text(64, 75, 9, 14), "2. d11-d8");
    // The rest of the text area is cleared, the old line too.
    for (int y = 86; y <= 40 + 154 - 11; ++y) {
        for (int x = 61; x <= 50 + 300 - 11; ++x) {
            ASSERT_EQ(getpixel(x, y), 8) << x << "," << y;
        }
    }
}

TEST_F(CapTest, WriteLineWritesOverOneLineAndIgnoresLinesOutsideThePane) {
    CapLTWindw pane(50, 40, 300, 101, 1, 0, "INFORMATION", 0);
    pane.DrawWindow();
    pane.lineColour = 15;
    pane.WriteLine(2, "Level 3");
    EXPECT_EQ(read_text(64, 40 + 24 + 22, 7, 15), "Level 3");
    const test::Pixels before = screen.pixels;
    pane.WriteLine(6, "no such line");
    pane.WriteLine(-1, "no such line");
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(CapTest, BoxedPaneUsesItsOwnLineColours) {
    CapLTWindw pane(50, 40, 300, 154, 1, 0, "HELP", 1);
    pane.DrawWindow();
    const char* lines[] = {"all lines", nullptr};
    pane.WriteLines(lines);
    EXPECT_EQ(read_text(64, 85, 9, 1), "all lines");  // altTextColour
    pane.WriteLine(1, "one line");
    EXPECT_EQ(read_text(64, 96, 8, 15), "one line");  // fieldTextColour
}

// ---- Paging pane ----

TEST_F(CapTest, PagingPaneButtonsOfA585WidePane) {
    // The three 80-wide buttons are 89 apart. The middle one is centred on 27 + 585 / 2 = 319,
    // since 279 + 40 = 319. Their tops are 52 pixels above the pane's bottom.
    CapButLTWindw pane(27, 10, 585, 460, 1, 0, "HELP", 1, "^PREVIOUS", "^NEXT", "^EXIT HELP");
    EXPECT_EQ(pane.buttonCount, 3);
    EXPECT_EQ(pane.bottomMargin, 53);
    EXPECT_EQ(pane.button1->x, 190);
    EXPECT_EQ(pane.button2->x, 279);
    EXPECT_EQ(pane.button3->x, 368);
    EXPECT_EQ(pane.button1->y, 10 + 460 - 52);
    EXPECT_EQ(pane.button1->width, 80);
    EXPECT_EQ(pane.button1->height, 32);
}

// Buttons that are not given stay null. One button is centred on 300. Two buttons sit 6 pixels to
// either side of 300: 214 + 80 = 294 and 306.
TEST_F(CapTest, FewerButtonsAreCentred) {
    CapButLTWindw one(100, 10, 400, 300, 1, 0, "TEXT", 1, "^OK");
    EXPECT_EQ(one.buttonCount, 1);
    EXPECT_EQ(one.button1->x, 300 - 40);
    EXPECT_EQ(one.button2, nullptr);
    CapButLTWindw two(100, 10, 400, 300, 1, 0, "TEXT", 1, "^PREVIOUS", "^NEXT");
    EXPECT_EQ(two.buttonCount, 2);
    EXPECT_EQ(two.button1->x, 300 - 86);
    EXPECT_EQ(two.button2->x, 306);
}

struct PagingCase {
    const char* name;
    std::vector<hl::Step> input;
    int16_t result;
};

// This fixture takes its parameters from PagingCase, and script reaches the scripted input through
// it.
class PagingRun : public test::HeadlessTest, public ::testing::WithParamInterface<PagingCase> {};

// Run's answer must also be kept in pane.result.
TEST_P(PagingRun, AnswersTheCodeOfTheButton) {
    CapButLTWindw pane(27, 10, 585, 460, 1, 0, "HELP", 1, "^PREVIOUS", "^NEXT", "^EXIT HELP");
    pane.DrawWindow();
    script(GetParam().input);
    EXPECT_EQ(pane.Run(), GetParam().result);
    EXPECT_EQ(pane.result, GetParam().result);
}

// Ctrl+E and Ctrl+N act like the underlined letters of "^EXIT HELP" and "^NEXT". 'x' and Enter are
// passed over until Up arrives. The click lands on the middle of the second button, at (279 + 40,
// 418 + 16).
INSTANTIATE_TEST_SUITE_P(
    Keys, PagingRun,
    ::testing::Values(PagingCase{"Escape", {hl::key(Key::Escape)}, kResultExitHelp},
                      PagingCase{"CtrlE", {hl::key(bios_code_ctrl_letter('E'))}, kResultExitHelp},
                      PagingCase{"CursorDown", {hl::key(Key::Down)}, kResultNext},
                      PagingCase{"CtrlN", {hl::key(bios_code_ctrl_letter('N'))}, kResultNext},
                      PagingCase{"CursorUp", {hl::key(Key::Up)}, kResultPrevious},
                      PagingCase{"OtherKeysWait",
                                 {hl::chr('x'), hl::key(Key::Enter), hl::key(Key::Up)},
                                 kResultPrevious},
                      PagingCase{"ClickNext", test::held_click(279 + 40, 418 + 16), kResultNext}),
    [](const auto& info) { return std::string(info.param.name); });

// Ctrl+D, the letter of "^DONE", does not end Run; only the Down that follows it does.
TEST_F(CapTest, PaneWithAnUnknownLabelKeepsWaiting) {
    CapButLTWindw pane(27, 10, 585, 460, 1, 0, "INFO", 1, "^PREVIOUS", "^NEXT", "^DONE");
    pane.DrawWindow();
    script({hl::key(bios_code_ctrl_letter('D')), hl::key(Key::Down)});
    EXPECT_EQ(pane.Run(), kResultNext);
}

// The sixth constructor argument is 1 here and 0 in the other tests. After the pane is destroyed,
// the whole patterned screen, the area under its buttons included, must match the copy taken
// before.
TEST_F(CapTest, DeletingASavingPaneRestoresTheScreenUnderItsButtons) {
    test::fill_pattern();
    const test::Pixels before = screen.pixels;
    {
        CapButLTWindw pane(27, 10, 585, 150, 1, 1, "HELP", 1, "^PREVIOUS", "^NEXT", "^EXIT HELP");
        pane.DrawWindow();
        script(hl::key(Key::Escape));
        pane.Run();
    }
    EXPECT_EQ(screen.pixels, before);
}

}  // namespace
}  // namespace rw
