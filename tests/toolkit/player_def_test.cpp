// Text fields, radio button pairs and the player-definition widget.
#include "toolkit/player_def.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
namespace hl = headless;

class PlayerDefTest : public test::HeadlessTest {};

// A field of 19 characters is 19 × 8 + 2 = 154 wide and 20 high. Its frame is colour 9 at all four
// corners and its inside starts at 0.
TEST_F(PlayerDefTest, TextFieldSizeFrameAndColours) {
    Text_Field f(100, 50, 19);
    EXPECT_EQ(f.width, 154);
    EXPECT_EQ(f.height, 20);
    f.DrawFrame();
    EXPECT_EQ(getpixel(100, 50), 9);
    EXPECT_EQ(getpixel(254, 50), 9);
    EXPECT_EQ(getpixel(254, 70), 9);
    EXPECT_EQ(getpixel(100, 70), 9);
    EXPECT_EQ(getpixel(101, 51), 0);
    // A second argument of 1 draws the text in 13 on a background of 7; Draw(0) redraws the same
    // text in 8.
    f.SetText("Sigrun", 1);
    EXPECT_EQ(read_text(102, 56, 6, 13), "Sigrun");
    EXPECT_EQ(getpixel(102, 52), 7);
    EXPECT_EQ(getpixel(252, 68), 7);
    f.Draw(0);
    EXPECT_EQ(read_text(102, 56, 6, 8), "Sigrun");
    // A text as long as the field stays inside its frame, even in the widest letters.
    f.SetText("MWMWMWMWMWMWMWMWMWM", 1);
    EXPECT_EQ(read_text(102, 56, 19, 13), "MWMWMWMWMWMWMWMWMWM");
    for (int y = 50; y <= 70; ++y) {
        EXPECT_EQ(getpixel(254, y), 9) << y;
        EXPECT_NE(getpixel(253, y), 13) << y;
    }
    // A text longer than the field runs on past its edge.
    f.SetText("A name much longer than the field is", 0);
    EXPECT_EQ(read_text(102 + 8 * 19, 56, 4, 8), "than");
}

// A pair at (50, 100): button1 at (50, 100), button2 at (50, 130), both 20 x 20.
class RadioTest : public PlayerDefTest {
  protected:
    void SetUp() override {
        PlayerDefTest::SetUp();
        // The pair starts in state 1 (button1 pressed), with "(F7)" as its key label. 0x41 is its
        // hotkey, the code that Key::F7 is read as in the next tests.
        pair = std::make_unique<Radio_Button_Pair>(50, 100, 1, "Asgard", "Midgard", "(F7)",
                                                   int16_t{0x41});
        pair->Draw();
    }
    // The pair is destroyed before the base teardown, while the headless screen still exists.
    void TearDown() override {
        pair.reset();
        PlayerDefTest::TearDown();
    }
    std::unique_ptr<Radio_Button_Pair> pair;
};

// The pressed button shows 4 at its corner and the raised one 12. Labels stand 25 right of the
// buttons and 6 rows down; the key label sits between the two rows, at (125, 121).
TEST_F(RadioTest, DrawsTheSelectedButtonPressedAndTheLabels) {
    EXPECT_EQ(pair->button1->y, 100);
    EXPECT_EQ(pair->button2->y, 130);
    EXPECT_EQ(pair->button1->pressed, 1);
    EXPECT_EQ(pair->button2->pressed, 0);
    EXPECT_EQ(getpixel(50, 100), 4);   // sunken
    EXPECT_EQ(getpixel(50, 130), 12);  // raised
    EXPECT_EQ(read_text(75, 106, 6, 14), "Asgard");
    EXPECT_EQ(read_text(75, 136, 7, 14), "Midgard");
    EXPECT_EQ(read_text(125, 121, 4, 14), "(F7)");
}

// Poll returns 1 when the state changes. State 0 means button2 is pressed, and a second F7
// switches back and redraws both buttons.
TEST_F(RadioTest, TheSharedKeySwitchesBackAndForth) {
    script(hl::key(Key::F7));
    EXPECT_EQ(pair->Poll(), 1);
    EXPECT_EQ(pair->state, 0);
    EXPECT_EQ(pair->button2->pressed, 1);
    EXPECT_EQ(pair->button1->pressed, 0);
    script(hl::key(Key::F7));
    EXPECT_EQ(pair->Poll(), 1);
    EXPECT_EQ(pair->state, 1);
    EXPECT_EQ(getpixel(50, 100), 4);
    EXPECT_EQ(getpixel(50, 130), 12);
}

// A click inside the already pressed button1 returns 0 and leaves the state alone. A click inside
// button2 switches it and returns 1.
TEST_F(RadioTest, ClickingTheSelectedButtonDoesNothing) {
    auto poll = [&] { return pair->Poll(); };
    script(test::held_click(60, 110));
    script(hl::move(400, 400));
    EXPECT_EQ(test::poll_until_answer(poll), 0);
    EXPECT_EQ(pair->state, 1);
    script(test::held_click(60, 140));
    EXPECT_EQ(test::poll_until_answer(poll), 1);
    EXPECT_EQ(pair->state, 0);
}

// A key that is not the pair's own makes Poll return 0 and stays queued, so getch still reads F8's
// code, 0x42.
TEST_F(RadioTest, OtherKeysStayForTheNextReader) {
    script(hl::key(Key::F8));
    EXPECT_EQ(pair->Poll(), 0);
    EXPECT_EQ(getch(), 0x42);
}

// Toggle switches the state and swaps the two buttons' colours without any input.
TEST_F(RadioTest, ToggleSwitchesTheLook) {
    pair->Toggle();
    EXPECT_EQ(pair->state, 0);
    EXPECT_EQ(getpixel(50, 100), 12);
    EXPECT_EQ(getpixel(50, 130), 4);
}

// ---- gr_player_def ----

struct PanelCase {
    const char* name;
    int16_t n;
    const char* keyLabel;
    const char* chooseText;
    const char* enterText;
    int16_t typeKey;
    int16_t chooseKey;
    int16_t enterKey;
};

class PanelKeys : public PlayerDefTest, public ::testing::WithParamInterface<PanelCase> {};

// n = 7 gives the F7, F8 and F9 codes 0x41 to 0x43; n = 10 gives F10, F11 and F12 as 0x44, 0x85
// and 0x86. The key label is read at (5 + 4 + 75, 34 + 4 + 21).
TEST_P(PanelKeys, ShowsItsFunctionKeysAndAnswersThem) {
    const PanelCase& c = GetParam();
    gr_player_def panel(5, 34, 1, "You", "Brynhild", c.n);
    panel.Draw();
    EXPECT_EQ(panel.player_type->button1->hotKey, c.typeKey);
    EXPECT_EQ(panel.chooseButton->hotKey, c.chooseKey);
    EXPECT_EQ(panel.enterButton->hotKey, c.enterKey);
    const std::string label = c.keyLabel;
    EXPECT_EQ(read_text(5 + 4 + 75, 34 + 4 + 21, static_cast<int>(label.size()), 14), label);
    EXPECT_EQ(read_text(310, 40, 8, 14), "Choose a");
    EXPECT_EQ(read_text(310, 50, static_cast<int>(std::strlen(c.chooseText)), 14), c.chooseText);
    EXPECT_EQ(read_text(310, 70, 10, 14), "Enter your");
    EXPECT_EQ(read_text(310, 80, static_cast<int>(std::strlen(c.enterText)), 14), c.enterText);
    // The keys arrive as the settings screen feeds them: the scan code alone.
    for (const auto& [key, code] : std::vector<std::pair<int16_t, int16_t>>{
             {c.chooseKey, kChoosePlayer}, {c.enterKey, kEnterName}, {c.typeKey, 1}}) {
        // The type key comes last: it switches the panel from its initial type 1 to 0, and Poll
        // returns 1 for it.
        ungetch(key);
        EXPECT_EQ(panel.Poll(), code) << key;
    }
    EXPECT_EQ(panel.type, 0);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelKeys,
                         ::testing::Values(PanelCase{"Black", 7, "(F7)", "player (F8)", "name (F9)",
                                                     0x41, 0x42, 0x43},
                                           PanelCase{"White", 10, "(F10)", "player (F11)",
                                                     "name (F12)", 0x44, 0x85, 0x86}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choose button stands at the panel's x + 280 and y + 4, with the enter button 30 rows lower.
// With type 1 the upper field's name is drawn in 13 and the lower one's in 8.
TEST_F(PlayerDefTest, PanelLayoutAndHighlightedField) {
    gr_player_def panel(5, 388, 1, "You", "Brynhild", 10);
    panel.Draw();
    EXPECT_EQ(panel.chooseButton->x, 285);
    EXPECT_EQ(panel.chooseButton->y, 392);
    EXPECT_EQ(panel.enterButton->y, 422);
    EXPECT_EQ(panel.asgard_field->x, 126);
    EXPECT_EQ(panel.midgard_field->y, 422);
    // The computer plays: its name is highlighted.
    EXPECT_EQ(read_text(128, 398, 8, 13), "Brynhild");
    EXPECT_EQ(read_text(128, 428, 3, 8), "You");
}

// The click lands 10 right of and 10 below the Midgard button's corner. It switches the type to 0
// and swaps the two names' colours.
TEST_F(PlayerDefTest, ClickingTheOtherKindMovesTheHighlight) {
    gr_player_def panel(5, 34, 1, "You", "Brynhild", 7);
    panel.Draw();
    // The Midgard radio button stands at (9, 68).
    script(test::held_click(19, 78));
    EXPECT_EQ(test::poll_until_answer([&] { return panel.Poll(); }), 1);
    EXPECT_EQ(panel.type, 0);
    EXPECT_EQ(panel.player_type->state, 0);
    EXPECT_EQ(read_text(128, 44, 8, 8), "Brynhild");
    EXPECT_EQ(read_text(128, 74, 3, 13), "You");
}

// With type 0 the upper (Asgard) name is drawn in 8 and the lower in 13. The setters redraw in
// place in those colours, and Toggle swaps them.
TEST_F(PlayerDefTest, NamesShowInTheColourOfTheirKind) {
    gr_player_def panel(5, 34, 0, "You", "Brynhild", 7);
    panel.Draw();
    panel.SetAsgardName("Ulfhedinn");
    EXPECT_STREQ(panel.asgardName, "Ulfhedinn");
    EXPECT_EQ(read_text(128, 44, 9, 8), "Ulfhedinn");
    panel.SetMidgardName("Astrid");
    EXPECT_EQ(read_text(128, 74, 6, 13), "Astrid");
    panel.Toggle();
    EXPECT_EQ(panel.type, 1);
    EXPECT_EQ(read_text(128, 44, 9, 13), "Ulfhedinn");
    EXPECT_EQ(read_text(128, 74, 6, 8), "Astrid");
}

// With the panel at y 34, the choose button's corner is at (285, 38) and the enter button's 30
// lower. Each click lands 10 right of and 10 below its button's corner.
TEST_F(PlayerDefTest, ButtonsAnswerAClick) {
    gr_player_def panel(5, 34, 1, "You", "Brynhild", 7);
    panel.Draw();
    auto poll = [&] { return panel.Poll(); };
    script(test::held_click(295, 48));
    EXPECT_EQ(test::poll_until_answer(poll), kChoosePlayer);
    script(test::held_click(295, 78));
    EXPECT_EQ(test::poll_until_answer(poll), kEnterName);
}

}  // namespace
}  // namespace rw
