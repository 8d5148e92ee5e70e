// The message boxes and the quit question: titles, panel colours, places, answers, and the
// screen put back afterwards.
#include "screens/message_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/messages.h"
#include "game/game_screens.h"
#include "platform/keys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
namespace hl = headless;

// Each test starts from a filled pattern, and `before` keeps a copy of it so the test can end by
// checking that every box restored the screen pixel for pixel.
class BoxTest : public test::HeadlessTest {
  protected:
    void SetUp() override {
        test::HeadlessTest::SetUp();
        test::fill_pattern();
        before = screen.pixels;
    }
    test::Pixels before;
};

// A box's caption, lines and panel colour as a copy of the screen shows them.
struct Seen {
    int x, y, width;
    const char* caption;
    const char* line1;
    const char* line2;
    int panel;
};

// Finds the screen copy whose caption is drawn in colour 14 at s.y + 27, centred on the box with 4
// pixels per half character. For example, at x 230 and width 180 the centre is 320, so "MESSAGE"
// (7 characters) starts at 292. It then reads the lines and checks three colours: the panel at (x
// + 12, y + 80), colour 12 at the top-left corner and colour 4 at (x + width, y + 160).
void expect_box(const test::ScreenWatch& watch, const Seen& s) {
    const int centre = s.x + s.width / 2;
    const std::string caption = s.caption;
    const test::Pixels* shot =
        watch.shot_with_text(centre - 4 * static_cast<int>(caption.size()), s.y + 27, caption, 14);
    // If no copy matches, this returns from the helper because the reads below need a copy; the
    // failure is still counted against the test.
    ASSERT_NE(shot, nullptr) << "no box titled " << caption;
    const std::string line1 = s.line1;
    const std::string line2 = s.line2;
    // A single line sits at y + 62, while two lines sit at y + 56 and y + 70.
    if (line2.empty()) {
        EXPECT_EQ(read_text(*shot, centre - 4 * static_cast<int>(line1.size()), s.y + 62,
                            static_cast<int>(line1.size()), 14),
                  line1);
    } else {
        EXPECT_EQ(read_text(*shot, centre - 4 * static_cast<int>(line1.size()), s.y + 56,
                            static_cast<int>(line1.size()), 14),
                  line1);
        EXPECT_EQ(read_text(*shot, centre - 4 * static_cast<int>(line2.size()), s.y + 70,
                            static_cast<int>(line2.size()), 14),
                  line2);
    }
    EXPECT_EQ(test::pixel_at(*shot, s.x + 12, s.y + 80), s.panel);
    EXPECT_EQ(test::pixel_at(*shot, s.x, s.y), 12);
    EXPECT_EQ(test::pixel_at(*shot, s.x + s.width, s.y + 160), 4);
}

// The call passes colour 7 and places of -1, yet the expected panel is 8 at (230, 164).
TEST_F(BoxTest, CentredMessageIgnoresThePanelColourGiven) {
    test::ScreenWatch watch;
    script(hl::key(Key::Enter));
    OKmsg("Game saved.", "", 7, -1, -1);
    expect_box(watch, {230, 164, 180, "MESSAGE", "Game saved.", "", 8});
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(BoxTest, PlacedMessageKeepsItsPanelColour) {
    test::ScreenWatch watch;
    script(hl::key(Key::Escape));
    OKmsg("That move is not legal.", "Try again.", 7, 84, 137);
    // The width is 8 pixels for each character of the longest line plus 40: 23 characters give
    // 224.
    expect_box(watch,
               {84, 137, 8 * 23 + 40, "MESSAGE", "That move is not legal.", "Try again.", 7});
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(BoxTest, ErrorBoxesCentredOrPlaced) {
    test::ScreenWatch watch;
    script(hl::key(Key::Enter));
    err_msg("Can't find that file.", "Try another name.", 7);
    // Without a place the box is centred: 21 characters give a width of 208, so x = 320 - 104 =
    // 216.
    expect_box(watch, {320 - (8 * 21 + 40) / 2, 164, 8 * 21 + 40, "ERROR", "Can't find that file.",
                       "Try another name.", 7});
    // Old copies are dropped so the next expect_box cannot match the previous box's caption.
    watch.shots.clear();
    script(hl::key(Key::Enter));
    err_msg("Can't open that file.", "Try another name.", 8, 105, 245);
    expect_box(watch,
               {105, 245, 8 * 21 + 40, "ERROR", "Can't open that file.", "Try another name.", 8});
    watch.shots.clear();
    script(hl::key(Key::Enter));
    // An x of -1 centres the box at (230, 164) even though y 100 is given, and colour 7 is kept.
    err_msg("Centred by -1.", "", 7, -1, 100);
    expect_box(watch, {230, 164, 180, "ERROR", "Centred by -1.", "", 7});
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(BoxTest, QuestionAnswersYesOrNo) {
    test::ScreenWatch watch;
    script(hl::key(bios_code_ctrl_letter('Y')));
    EXPECT_EQ(YesNomsg("Current game destroyed if", "New Game started. Continue?", 8, 85, 245),
              kResultYes);
    expect_box(watch, {85, 245, 8 * 27 + 40, "QUERY", "Current game destroyed if",
                       "New Game started. Continue?", 8});
    script(hl::key(Key::Escape));
    EXPECT_EQ(YesNomsg("Current game destroyed if", "New Game started. Continue?", 7, 84, 137),
              kResultNo);
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(BoxTest, QuitQuestion) {
    test::ScreenWatch watch;
    // Three keys are queued, and this call is expected to end with cancel.
    script({hl::key(Key::Escape), hl::key(Key::Enter), hl::key(bios_code_ctrl_letter('A'))});
    EXPECT_EQ(quitDialog(), kResultCancel);
    expect_box(watch, {290, 139, 320, "QUERY", "    Do you really want to quit?    ", " ", 8});
    const test::Pixels* shot = watch.shot_with_text(290 + 160 - 20, 139 + 27, "QUERY", 14);
    ASSERT_NE(shot, nullptr);
    // The About label is read in colour 1 at (521, 259), under the 320-wide box.
    EXPECT_EQ(read_text(*shot, 512 + 29 - 20, 139 + 108 + 12, 5, 1), "About");
    script(hl::key(bios_code_ctrl_letter('N')));
    EXPECT_EQ(quitDialog(), kResultNo);
    script(hl::key(bios_code_ctrl_letter('Y')));
    EXPECT_EQ(quitDialog(), kResultYes);
    EXPECT_EQ(screen.pixels, before);
}

// After installing, message_boxes() reaches these same boxes. Resetting the pointer at the end
// keeps later tests from using the installed one.
TEST_F(BoxTest, InstalledBoxesAreTheOnesTheLowerLayersReach) {
    Install_game_screens();
    test::ScreenWatch watch;
    script(hl::key(bios_code_ctrl_letter('Y')));
    EXPECT_EQ(message_boxes().YesNomsg("That file already exists.", "Overwrite?", 8, 89, 245),
              kResultYes);
    expect_box(watch,
               {89, 245, 8 * 25 + 40, "QUERY", "That file already exists.", "Overwrite?", 8});
    script(hl::key(Key::Enter));
    message_boxes().err_msg("Unable to open", "the record file.", 7, -1, -1);
    EXPECT_TRUE(watch.saw_text(320 - 4 * 5, 164 + 27, "ERROR", 14));
    set_message_boxes(nullptr);
}

// The installed screens are the search's host: a key or a mouse button waiting, or the pointer
// over the game menu, pauses the search.
TEST_F(BoxTest, InstalledScreensPauseTheSearchForInput) {
    Install_game_screens();
    struct Case {
        int x, y;
        bool key;
        bool pause;
    };
    // The pairs 428/429 and 166/167 sit on either side of the pause area's edges, and a waiting
    // key pauses even at (100, 100), outside it.
    for (const Case c :
         {Case{100, 100, false, false}, Case{500, 100, false, true}, Case{429, 69, false, true},
          Case{620, 166, false, true}, Case{428, 100, false, false}, Case{500, 167, false, false},
          Case{100, 100, true, true}}) {
        // Clearing input before each case stops a key or pointer from one case reaching the next.
        reset_input();
        move_pointer(c.x, c.y);
        if (c.key) {
            push_key(bios_code_ctrl_letter('Y'));
        }
        EXPECT_EQ(game_screens().search_should_pause(), c.pause) << c.x << "," << c.y;
    }
    // Input and the installed screens are cleared so later tests start without them.
    reset_input();
    set_game_screens(nullptr);
}

}  // namespace
}  // namespace rw
