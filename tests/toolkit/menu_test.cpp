// CapMenu: size, item layout, the codes of Select for keys and clicks, and the highlight; what
// the screen asks for as the menus and boxes note it.
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keys.h"
#include "toolkit/asked_keys.h"
#include "toolkit/dialogs.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
namespace hl = headless;

const char* const kItems[] = {
    "Help             F1", "New game         F2", "Settings         F3",
    "Resume game      F4", "Art of siege     F5", "Save game        F6",
    "Load game        F7", "Print to file    F8", "Quit             F9",
};

// The menu stands at (20, 30), 240 wide: item i is written at (34, 54 + 11 i) and owns rows
// 54 + 11 i .. 64 + 11 i.
constexpr int kMenuX = 20;
constexpr int kMenuY = 30;
int item_row(int i) {
    return kMenuY + 24 + 11 * i;
}
int item_middle(int i) {
    return item_row(i) + 5;
}

using test::held_click;

class MenuTest : public test::HeadlessTest {
  protected:
    void SetUp() override {
        test::HeadlessTest::SetUp();
        menu = std::make_unique<CapMenu>(kMenuX, kMenuY, 240, 0, 1, 0, "OPTIONS", 9);
        menu->DrawWindow();
        menu->SetItems(kItems);
    }
    void TearDown() override {
        menu.reset();
        test::HeadlessTest::TearDown();
    }

    // Whether item i is drawn in the colour in the given picture.
    static bool item_in(const test::Pixels& pixels, int i, int colour) {
        return read_text(pixels, kMenuX + 14, item_row(i), 19, colour) == kItems[i];
    }

    std::unique_ptr<CapMenu> menu;
};

TEST_F(MenuTest, HeightFitsTheItemsAndTheItemsStandOnTheirRows) {
    EXPECT_EQ(menu->height, 11 * 9 + 24 + 11);
    EXPECT_EQ(menu->topMargin, 24);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(item_in(screen.pixels, i, 14)) << i;
    }
    EXPECT_EQ(read_text(kMenuX + 120 - 28, kMenuY + 12, 7, 13), "OPTIONS");
}

TEST_F(MenuTest, HighlightRecoloursOneItemAndItemCountNone) {
    menu->Highlight(3);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(item_in(screen.pixels, i, i == 3 ? 1 : 14)) << i;
    }
    menu->Highlight(9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(item_in(screen.pixels, i, 14)) << i;
    }
}

TEST_F(MenuTest, NothingHappeningAnswersZeroAtOnce) {
    const uint64_t start = now_us();
    EXPECT_EQ(menu->Select(), kMenuNothing);
    EXPECT_LT(now_us() - start, 10000u);
}

struct KeyCase {
    const char* name;
    uint16_t key;
    int16_t code;
};

class MenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, MapsTheKeyByItsStreamValue) {
    script(hl::key(GetParam().key));
    EXPECT_EQ(menu->Select(), GetParam().code);
    EXPECT_EQ(kbhit(), 0);  // taken, mapped or not
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeys,
    ::testing::Values(KeyCase{"F1", bios_code(Key::F1), 1}, KeyCase{"F2", bios_code(Key::F2), 2},
                      KeyCase{"F9", bios_code(Key::F9), 9},
                      KeyCase{"F10BeyondTheItems", bios_code(Key::F10), 10},
                      KeyCase{"F11", bios_code(Key::F11), kMenuF11},
                      KeyCase{"F12", bios_code(Key::F12), kMenuF12},
                      KeyCase{"CtrlA", bios_code_ctrl_letter('A'), kMenuCtrlA},
                      KeyCase{"SemicolonIsF1", bios_code_for_char(';'), 1},
                      KeyCase{"CapitalAIsF7", bios_code_for_char('A'), 7},
                      KeyCase{"EnterWithNothingHighlighted", bios_code(Key::Enter), 0},
                      KeyCase{"OtherLetterDropped", bios_code_for_char('x'), 0},
                      KeyCase{"CursorKeyDropped", bios_code(Key::Down), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EnterChoosesTheItemUnderThePointer) {
    test::ScreenWatch watch;
    script({hl::move(100, item_middle(2)), hl::wait(20), hl::key(Key::Enter)});
    EXPECT_EQ(menu->Select(), 3);
    // Item 3 was shown highlighted while the pointer rested on it; all are normal again.
    ASSERT_FALSE(watch.shots.empty());
    EXPECT_TRUE(item_in(watch.shots.back(), 2, 1));
    EXPECT_TRUE(item_in(watch.shots.back(), 1, 14));
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(item_in(screen.pixels, i, 14)) << i;
    }
}

TEST_F(MenuTest, FunctionKeyWhileThePointerIsOverAnotherItem) {
    script({hl::move(100, item_middle(0)), hl::wait(5), hl::key(Key::F6)});
    EXPECT_EQ(menu->Select(), 6);
}

struct ClickCase {
    const char* name;
    int item;
};

class MenuClicks : public MenuTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuClicks, AClickChoosesTheItem) {
    const int i = GetParam().item;
    script(held_click(100, item_middle(i)));
    EXPECT_EQ(menu->Select(), i + 1);
}

INSTANTIATE_TEST_SUITE_P(Items, MenuClicks,
                         ::testing::Values(ClickCase{"First", 0}, ClickCase{"Fourth", 3},
                                           ClickCase{"Last", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ATapBetweenTwoPollsChoosesTheItem) {
    // A touchpad tap: pressed and let go before the menu looks at the mouse at all.
    move_pointer(100, item_middle(4));
    press_buttons(1);
    release_buttons(1);
    EXPECT_EQ(menu->Select(), 5);
}

TEST_F(MenuTest, ClickOnTheEdgesOfTheItemZone) {
    // Top row of item 2's band and the bottom row of the zone (item 9's last row).
    script(held_click(100, item_row(1)));
    EXPECT_EQ(menu->Select(), 2);
    EXPECT_EQ(item_row(8) + 10, kMenuY + menu->height - 12);
    script(held_click(100, item_row(8) + 10));
    EXPECT_EQ(menu->Select(), 9);
    // The columns x + 12 and x + w - 12 are outside.
    for (int column : {kMenuX + 12, kMenuX + 240 - 12}) {
        script(held_click(column, item_middle(4)));
        EXPECT_EQ(menu->Select(), 0) << column;
        test::finish_script();
    }
}

TEST_F(MenuTest, PressOnOneItemReleaseOnAnotherChoosesNothing) {
    test::ScreenWatch watch;
    script({hl::move(100, item_middle(2)), hl::press(), hl::move(100, item_middle(3)),
            hl::release(), hl::wait(20), hl::move(400, 400)});
    EXPECT_EQ(menu->Select(), 0);
    // The item the pointer went on to became the highlighted one.
    bool fourth_highlighted = false;
    for (const auto& shot : watch.shots) {
        fourth_highlighted = fourth_highlighted || (item_in(shot, 3, 1) && item_in(shot, 2, 14));
    }
    EXPECT_TRUE(fourth_highlighted);
    // Leaving the menu shows every item in its normal colour.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(item_in(screen.pixels, i, 14)) << i;
    }
}

TEST_F(MenuTest, PointerLeavingEndsSelectWithNothing) {
    script({hl::move(100, item_middle(5)), hl::wait(10), hl::move(600, 20)});
    EXPECT_EQ(menu->Select(), 0);
    EXPECT_TRUE(item_in(screen.pixels, 5, 14));
}

TEST(MenuItemWords, TheFunctionKeysLabelAndThePaddingLeftOut) {
    const struct {
        const char* item;
        const char* words;
    } cases[] = {
        {"New game         F2", "New game"},
        {"Board Size:      13x13 F2", "Board Size: 13x13"},
        {"I.   Introduction    F1", "I. Introduction"},
        {"Back to Options menu F6", "Back to Options menu"},
        {"Cancel and return      F10", "Cancel and return"},
        {"Quit", "Quit"},                        // no label
        {"Fjord crossing  ", "Fjord crossing"},  // a word that only starts like one
        {"Take F2 back", "Take F2 back"},        // a label that does not end the item stays
        {"F5", ""},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Menu_item_words(c.item), c.words) << (c.item ? c.item : "(none)");
    }
}

TEST_F(MenuTest, TheMenuShownOrTheBoxUpIsWhatTheScreenAsksFor) {
    // The menu drawn with its items asks for them before it is ever polled.
    EXPECT_EQ(Asked_keys().asking, Asking::kMenu);
    EXPECT_EQ(Asked_keys().menu_words[1], "New game");
    EXPECT_EQ(Asked_keys().menu_words[8], "Quit");
    EXPECT_EQ(Asked_keys().menu_words[9], "");  // nine items
    // A box asks for its answers while it runs; what was asked before comes back after it.
    Asking during_question = Asking::kNothing;
    Asking during_note = Asking::kNothing;
    std::string words_during_question = "?";
    {
        YesNoWindw box("QUERY", "Overwrite?", "", 7);
        box.DrawWindow();
        script({hl::until([&] {
                    during_question = Asked_keys().asking;
                    words_during_question = Asked_keys().menu_words[1];
                    return true;
                }),
                hl::key(bios_code_ctrl_letter('Y'))});
        EXPECT_EQ(box.Run(), kResultYes);
    }
    {
        OKWindw box("NOTE", "Saved.", "", 7);
        box.DrawWindow();
        script({hl::until([&] {
                    during_note = Asked_keys().asking;
                    return true;
                }),
                hl::key(Key::Enter)});
        EXPECT_EQ(box.Run(), kResultOk);
    }
    EXPECT_EQ(during_question, Asking::kQuestion);
    EXPECT_EQ(words_during_question, "");
    EXPECT_EQ(during_note, Asking::kBox);
    EXPECT_EQ(Asked_keys().asking, Asking::kMenu);
    EXPECT_EQ(Asked_keys().menu_words[0], "Help");
    // A menu that ends asks for nothing more; another one's end changes nothing.
    {
        CapMenu other(300, 30, 200, 0, 1, 0, "OTHER", 2);
        other.DrawWindow();
        const char* const two[] = {"Next screen   F1", "Back          F2"};
        other.SetItems(two);
        EXPECT_EQ(Asked_keys().menu_words[1], "Back");
        EXPECT_EQ(menu->Select(), 0);  // polled, the first menu asks again
        EXPECT_EQ(Asked_keys().menu_words[1], "New game");
    }
    EXPECT_EQ(Asked_keys().asking, Asking::kMenu);
    menu.reset();
    EXPECT_EQ(Asked_keys().asking, Asking::kNothing);
}

TEST(MenuDeath, MoreThanTenItemsEndTheProgram) {
    EXPECT_EXIT(CapMenu(0, 0, 100, 0, 1, 0, "TOO MANY", 11), ::testing::ExitedWithCode(1),
                "CapMenu: Too many items for menu\\.");
}

}  // namespace
}  // namespace rw
