// The options screen and its menu: pictures at their places, every code, F10, Ctrl+A and the
// About button, keys typed too early, and the screen put back.
#include "screens/menu_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/keys.h"
#include "screens/start_up.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

namespace hl = headless;
using test::read_text;

// The menu throws away keys typed before it is shown: a person's key comes a moment later.
std::vector<hl::Step> later(std::vector<hl::Step> steps) {
    steps.insert(steps.begin(), hl::wait(10));
    return steps;
}

class OptionsScreenTest : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        start_graphics();
        draw_options_screen();
    }
};

TEST_F(OptionsScreenTest, PicturesStandAtTheirPlaces) {
    EXPECT_EQ(getpixel(402, 150), 7);
    EXPECT_EQ(getpixel(403, 30), 1);  // lewis1a's corner
    EXPECT_EQ(getpixel(410, 40), 3);
    EXPECT_EQ(getpixel(30, 40), 11);    // the options title at (25, 35)
    EXPECT_EQ(getpixel(20, 105), 9);    // the frieze at (10, 100)
    EXPECT_EQ(getpixel(160, 175), 14);  // the lettering at (155, 170)
}

TEST_F(OptionsScreenTest, EveryItemHasItsCode) {
    const std::vector<std::pair<Key, int16_t>> keys = {
        {Key::F1, 3}, {Key::F2, 1}, {Key::F3, 13}, {Key::F4, 16}, {Key::F5, 2},
        {Key::F6, 7}, {Key::F7, 4}, {Key::F8, 8},  {Key::F9, 5},
    };
    for (const auto& [k, code] : keys) {
        hl::script(later({hl::key(k)}));
        EXPECT_EQ(options_menu(), code);
    }
}

TEST_F(OptionsScreenTest, AboutAnswersCtrlAAndAClickAndF10DoesNothing) {
    hl::script(later({hl::key(Key::F10), hl::key(Key::F2)}));
    EXPECT_EQ(options_menu(), 1);
    hl::script(later({hl::key(bios_code_ctrl_letter('a'))}));
    EXPECT_EQ(options_menu(), 24);
    hl::script(later(test::held_click(580, 450)));
    EXPECT_EQ(options_menu(), 24);
    // A click on an item.
    hl::script(later(test::held_click(180, 245 + 24 + 11 * 3 + 5)));
    EXPECT_EQ(options_menu(), 16);
}

TEST_F(OptionsScreenTest, KeysTypedBeforeTheMenuAreThrownAway) {
    push_key(bios_code(Key::F9));
    hl::script(later({hl::key(Key::F2)}));
    EXPECT_EQ(options_menu(), 1);
}

TEST_F(OptionsScreenTest, TheMenuPutsBackTheScreenAndTheButtonStays) {
    const test::Pixels before = screen.pixels;
    test::ScreenWatch watch;
    hl::script(later({hl::key(Key::F2)}));
    options_menu();
    EXPECT_TRUE(watch.saw_text(118 + 90 - 48, 245 + 12, "OPTIONS MENU", 13));
    EXPECT_TRUE(watch.saw_text(118 + 14, 245 + 24, "Help             F1", 14));
    EXPECT_EQ(read_text(548 + 35 - 20, 447, 5, 1), "About");
    for (int y = 245; y <= 245 + 11 * 9 + 24 + 11; ++y) {
        for (int x = 118; x <= 118 + 180; ++x) {
            ASSERT_EQ(getpixel(x, y), before[y * kScreenWidth + x]) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace rw
