// The help books, the about pages and the closing picture: every page and both ends of each
// book, a missing page, the game help dropping a pending selection, the rule sets' pages opened
// by their number, their line of the list and their id (and never in the classic mode), the
// about pages by click and by their keys, and the closing picture drawn without a fade.
#include "screens/help_about.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/play_mode.h"
#include "game/control_state.h"
#include "media/palette.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/start_up.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

namespace hl = headless;

struct Book {
    int16_t number;
    const char* caption;
    const char* file_stem;  // rsys/skrhlp<stem><letter>.cod
    int pages;
};
constexpr Book kBooks[] = {
    {0, "OPTIONS HELP", "1", 4},
    {1, "GAME HELP", "3", 7},
    {2, "SETTINGS HELP", "2", 5},
};

constexpr int kHelpX = 27;
constexpr int kHelpY = 108;
constexpr int kAboutPages = 6;

std::string help_page_path(const Book& b, int page) {
    return std::string("rsys/skrhlp") + b.file_stem + static_cast<char>('a' + page) + ".cod";
}

// The page numbers a run showed, in order, each repeat dropped: text "<prefix><n>" read at
// (x, y) in colour 15.
std::vector<int> pages_shown(const test::ScreenWatch& watch, int x, int y,
                             const std::string& prefix) {
    std::vector<int> shown;
    for (const test::Pixels& shot : watch.shots) {
        const std::string text =
            test::read_text(shot, x, y, static_cast<int>(prefix.size()) + 1, 15);
        if (text.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const int page = text.back() - '0';
        if (shown.empty() || shown.back() != page) {
            shown.push_back(page);
        }
    }
    return shown;
}

class HelpScreensTest : public test::HeadlessTest {
  protected:
    void SetUp() override {
        test::HeadlessTest::SetUp();
        dir_ = std::make_unique<test::StandInWorkDir>();
        start_graphics();
        for (const Book& b : kBooks) {
            for (int p = 0; p < b.pages; ++p) {
                replace(help_page_path(b, p),
                        "Help " + std::string(b.file_stem) + " page " + std::to_string(p + 1));
            }
        }
        // A game on the board, for the game help to build its screen again.
        game.params = Params{};
        Start_position();
        control.no_game = 0;
        for (int p = 1; p <= kAboutPages; ++p) {
            replace("rsys/skrabt" + std::to_string(p) + ".cod", "About page " + std::to_string(p));
        }
    }
    void TearDown() override {
        dir_.reset();
        test::HeadlessTest::TearDown();
    }
    static void replace(const std::string& path, const std::string& first_line) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        test::Write_coded_text(path, first_line + "\nA second line.\n");
    }

    std::unique_ptr<test::StandInWorkDir> dir_;
};

TEST_F(HelpScreensTest, EveryPageOfEachBookAndItsEnds) {
    for (const Book& b : kBooks) {
        test::ScreenWatch watch;
        // NEXT past the end, then PREVIOUS past the start; both keys of each button.
        for (int i = 0; i <= b.pages; ++i) {
            script(hl::key(i % 2 == 0 ? bios_code(Key::Down) : bios_code_ctrl_letter('n')));
        }
        for (int i = 0; i <= b.pages; ++i) {
            script(hl::key(i % 2 == 0 ? bios_code(Key::Up) : bios_code_ctrl_letter('p')));
        }
        script(hl::key(Key::Escape));  // EXIT HELP
        show_help(b.number);
        std::vector<int> expected;
        for (int p = 1; p <= b.pages; ++p) {
            expected.push_back(p);
        }
        for (int p = b.pages - 1; p >= 1; --p) {
            expected.push_back(p);
        }
        EXPECT_EQ(pages_shown(watch, kHelpX + 14, kHelpY + 45,
                              "Help " + std::string(b.file_stem) + " page "),
                  expected)
            << b.caption;
        const int caption_length = static_cast<int>(std::string(b.caption).size());
        EXPECT_TRUE(
            watch.saw_text(kHelpX + 585 / 2 - 4 * caption_length, kHelpY + 27, b.caption, 14))
            << b.caption;
    }
    // The knot tiles behind, the help title on them, the window over both.
    EXPECT_EQ(getpixel(0, 0), 1);     // a tile's frame
    EXPECT_EQ(getpixel(5, 5), 9);     // the tile
    EXPECT_EQ(getpixel(58, 26), 11);  // the title at byte column 7 (x 56), row 24
    EXPECT_EQ(getpixel(kHelpX + 585, kHelpY + 325), 4);  // the window's shadowed corner
}

TEST_F(HelpScreensTest, AMissingPageLeavesTheTextAndTheNextOneFollows) {
    std::filesystem::remove(help_page_path(kBooks[0], 1));
    test::ScreenWatch watch;
    script({hl::key(Key::Down), hl::key(Key::Down), hl::key(Key::Escape)});
    show_help(0);
    EXPECT_EQ(pages_shown(watch, kHelpX + 14, kHelpY + 45, "Help 1 page "),
              (std::vector<int>{1, 3}));
}

TEST_F(HelpScreensTest, TheGameHelpDropsAPendingSelectionAndRebuildsTheGameScreen) {
    const Move selected{3, 4, -1, -1};
    for (const Book& b : kBooks) {
        control.pick_state = 1;
        control.entered_move = selected;
        fill_box(0, 0, 639, 479, 7);
        script(hl::key(Key::Escape));
        show_help(b.number);
        const bool game_menu = test::read_text(415 + 109 - 36, 44 + 12, 9, 13) == "GAME MENU";
        if (b.number == kGameHelp) {
            EXPECT_EQ(control.pick_state, 2);
            EXPECT_EQ(control.entered_move, null_move);
            // The game screen again: its menu, the board with the king on the throne.
            EXPECT_TRUE(game_menu);
            ASSERT_NE(square_at(6, 6), nullptr);
            EXPECT_EQ(square_at(6, 6)->colour, kKingColour);
        } else {
            EXPECT_EQ(control.pick_state, 1) << b.caption;
            EXPECT_EQ(control.entered_move, selected) << b.caption;
            EXPECT_FALSE(game_menu) << b.caption;
        }
        free_game_screen();
    }
}

// The settings book with a stand-in for each page saying its place ("Page 12"), the rule sets'
// list with a numbered line for each (its line k + 1 the rule set k), in the mode given.
class RuleSetHelpTest : public HelpScreensTest {
  protected:
    void SetUp() override {
        HelpScreensTest::SetUp();
        const std::span<const char* const> pages = Help_book_pages(kSettingsHelp);
        for (size_t i = 0; i < pages.size(); ++i) {
            replace(pages[i], "Page " + std::to_string(i));
        }
        std::error_code ec;
        std::filesystem::remove(kList, ec);
        std::string list = "Page 5\n";
        for (size_t k = 0; k < std::size(kRuleSetIds); ++k) {
            list += std::to_string(k + 1) + "  " + Rule_set_name(kRuleSetIds[k]) + "\n";
        }
        test::Write_coded_text(kList, list + "Press a number.\n");
    }
    static constexpr const char* kList = "rsys/skrhlp5a.cod";
    ScopedPlayMode mode_{false};
};

// The pages a run showed, in order, each repeat dropped.
std::vector<int> numbered_pages_shown(const test::ScreenWatch& watch) {
    std::vector<int> shown;
    for (const test::Pixels& shot : watch.shots) {
        const std::string text = test::read_text(shot, kHelpX + 14, kHelpY + 45, 7, 15);
        if (text.compare(0, 5, "Page ") != 0) {
            continue;
        }
        const int page = std::atoi(text.c_str() + 5);
        if (shown.empty() || shown.back() != page) {
            shown.push_back(page);
        }
    }
    return shown;
}

// A press on line i of the help window's text.
std::vector<hl::Step> press_line(int i) {
    return test::held_click(kHelpX + 100, kHelpY + 45 + 11 * i + 4);
}

TEST_F(RuleSetHelpTest, TheListOpensARuleSetByItsNumberAndItsLineAndHomeComesBack) {
    const int list = Rule_set_help_page(RuleSetId::kRuneward) - 1;
    ASSERT_EQ(list, 5) << "the list follows the five settings pages";
    test::ScreenWatch watch;
    for (int i = 0; i < list; ++i) {
        script(hl::key(Key::Down));
    }
    script(hl::key(bios_code_for_char('3')));  // Tablut
    script(hl::key(Key::Home));
    script(press_line(4));                     // the line "4  Sea Battle"
    script(press_line(0));                     // the list's heading: no number
    script(press_line(9));                     // below the list: nothing
    script(hl::key(bios_code_for_char('8')));  // no eighth rule set
    script(hl::key(bios_code_for_char('0')));
    script(hl::key(bios_code_for_char('7')));  // Tawlbwrdd, from a rule set's page
    script(hl::key(Key::Up));                  // the page before it: Copenhagen's last
    script(hl::key(Key::Escape));
    show_help(kSettingsHelp);
    const int tablut = Rule_set_help_page(RuleSetId::kTablut);
    const int sea_battle = Rule_set_help_page(RuleSetId::kSeaBattle);
    const int tawlbwrdd = Rule_set_help_page(RuleSetId::kTawlbwrdd);
    EXPECT_EQ(numbered_pages_shown(watch),
              (std::vector<int>{0, 1, 2, 3, 4, list, tablut, list, sea_battle, tawlbwrdd,
                                tawlbwrdd - 1}));
    EXPECT_EQ(hl::script_left(), 0u);
}

TEST_F(RuleSetHelpTest, EachRuleSetOpensAtItsFirstPageInTheOrderOfTheList) {
    const std::span<const char* const> pages = Help_book_pages(kSettingsHelp);
    int before = Rule_set_help_page(RuleSetId::kRuneward) - 1;  // the list
    for (const RuleSetId id : kRuleSetIds) {
        const int first = Rule_set_help_page(id);
        EXPECT_GT(first, before) << Rule_set_name(id);
        ASSERT_LT(first, static_cast<int>(pages.size())) << Rule_set_name(id);
        before = first;
        test::ScreenWatch watch;
        script(hl::key(Key::Escape));
        show_rule_set_help(id);
        EXPECT_EQ(numbered_pages_shown(watch), std::vector<int>{first}) << Rule_set_name(id);
        const int caption = static_cast<int>(std::string("SETTINGS HELP").size());
        EXPECT_TRUE(
            watch.saw_text(kHelpX + 585 / 2 - 4 * caption, kHelpY + 27, "SETTINGS HELP", 14));
    }
}

// The classic settings book ends with its fifth page; numbers, Home and presses on its lines
// open nothing, and a rule set's id opens the book at its start.
TEST_F(HelpScreensTest, TheClassicSettingsHelpHasNoRuleSets) {
    ASSERT_TRUE(Classic_mode());
    for (const RuleSetId id : kRuleSetIds) {
        EXPECT_EQ(Rule_set_help_page(id), -1) << Rule_set_name(id);
    }
    test::ScreenWatch watch;
    for (int i = 0; i < 6; ++i) {
        script(hl::key(Key::Down));
    }
    script({hl::key(bios_code_for_char('2')), hl::key(Key::Home)});
    script(test::held_click(kHelpX + 100, kHelpY + 45 + 11 * 2 + 4));
    script({hl::key(Key::Up), hl::key(Key::Escape)});
    show_help(kSettingsHelp);
    EXPECT_EQ(pages_shown(watch, kHelpX + 14, kHelpY + 45, "Help 2 page "),
              (std::vector<int>{1, 2, 3, 4, 5, 4}));
    test::ScreenWatch by_id;
    script(hl::key(Key::Escape));
    show_rule_set_help(RuleSetId::kCopenhagen);
    EXPECT_EQ(pages_shown(by_id, kHelpX + 14, kHelpY + 45, "Help 2 page "), std::vector<int>{1});
}

// The centre of an about button.
std::vector<hl::Step> about_click(int left) {
    return test::held_click(left + 40, 435 + 16);
}

TEST_F(HelpScreensTest, AboutPagesByClickAndByKeys) {
    test::ScreenWatch watch;
    // By click: PREVIOUS on the first page, NEXT to the end and once more.
    script(about_click(231));
    for (int i = 0; i < kAboutPages; ++i) {
        script(about_click(320));
    }
    // By keys: Ctrl+P twice, cursor up, cursor down, Ctrl+N, then Esc (EXIT).
    script({hl::key(bios_code_ctrl_letter('p')), hl::key(bios_code_ctrl_letter('p')),
            hl::key(Key::Up), hl::key(Key::Down), hl::key(bios_code_ctrl_letter('n')),
            hl::key(Key::Escape)});
    show_about();
    EXPECT_EQ(pages_shown(watch, 120, 170, "About page "),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 5, 4, 3, 4, 5}));
    // The page area is grey on the about picture, under the two title pictures.
    EXPECT_EQ(getpixel(79, 300), 8);
    EXPECT_EQ(getpixel(81, 300), 7);
    EXPECT_EQ(getpixel(600, 429), 7);
    EXPECT_EQ(getpixel(600, 431), 8);
    EXPECT_EQ(getpixel(170, 30), 12);   // skrttlab at byte column 20 (x 160), row 20
    EXPECT_EQ(getpixel(280, 124), 11);  // skrttlre at byte column 34 (x 272), row 120
    EXPECT_EQ(test::read_text(231 + 40 - 32, 435 + 12, 8, 1), "PREVIOUS");
}

TEST_F(HelpScreensTest, AboutEndsWithCtrlEAndAClickOnExit) {
    script({hl::key(bios_code_ctrl_letter('e'))});
    show_about();
    EXPECT_EQ(hl::script_left(), 0u);
    script(about_click(409));
    show_about();
    EXPECT_EQ(hl::script_left(), 0u);
}

using HelpScreensDeathTest = HelpScreensTest;

TEST_F(HelpScreensDeathTest, AMissingAboutPageIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove("rsys/skrabt2.cod");
    script({hl::key(Key::Down)});
    EXPECT_EXIT(show_about(), ::testing::ExitedWithCode(1),
                "Can't open coded file: rsys/skrabt2.cod");
}

TEST_F(HelpScreensTest, TheClosingPictureComesWithoutAFade) {
    // Colours of some other screen stay in force.
    Palette before;
    ReadDacRange(&before, 0, 16);
    before[3] = Rgb{50, 10, 40};
    WriteDacRange(&before, 0, 16);
    const uint64_t start = now_us();
    show_closing();
    EXPECT_EQ(now_us(), start);  // no fade, no wait
    Palette after;
    ReadDacRange(&after, 0, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i].r, before[i].r) << i;
        EXPECT_EQ(after[i].g, before[i].g) << i;
        EXPECT_EQ(after[i].b, before[i].b) << i;
    }
    EXPECT_EQ(test::count_colour(3), 640 * 480);
}

}  // namespace
}  // namespace rw
