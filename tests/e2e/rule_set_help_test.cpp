// The rule sets' pages of the settings help in the default mode, read as a player reads them:
// the list after the settings pages, a rule set opened by its number, by a press on its line of
// the list and by NEXT, Home and PREVIOUS back to the list; golden screens of every page, and
// each rule set's first page opened by its id showing the same screen.
#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/play_mode.h"
#include "files/coded_file.h"
#include "golden_fixture.h"
#include "rules/rule_set.h"
#include "screens/help_about.h"
#include "screens/start_up.h"
#include "screens_fixture.h"

namespace rw {
namespace {

using test::add;
using test::wait_for_text;
namespace hl = headless;

// Where the help window writes its first line of text.
constexpr int kTextX = 27 + 14;
constexpr int kTextY = 108 + 45;

// Each page of the rule sets, in the book's order: its golden screen and its heading.
struct Page {
    const char* shot;
    const char* heading;
};
constexpr Page kList{"rules-list", "RULE SETS"};
constexpr Page kRuneward{"rules-runeward", "RUNEWARD'S OWN RULES"};
constexpr Page kBrandubh[] = {{"rules-brandubh-1", "BRANDUBH, 7 x 7"},
                              {"rules-brandubh-2", "BRANDUBH: THE CORNERS AND THE THRONE"}};
constexpr Page kTablut[] = {{"rules-tablut-1", "TABLUT, 9 x 9"},
                            {"rules-tablut-2", "TABLUT: THE THRONE AND ITS LAST DEFENDER"}};
constexpr Page kSeaBattle[] = {{"rules-sea-battle-1", "SEA BATTLE, 9 x 9"},
                               {"rules-sea-battle-2", "SEA BATTLE: CAPTURES AND THE BOARD"}};
constexpr Page kFetlar[] = {{"rules-fetlar-1", "FETLAR, 11 x 11"},
                            {"rules-fetlar-2", "FETLAR: THE CORNERS AND THE THRONE"}};
constexpr Page kCopenhagen[] = {{"rules-copenhagen-1", "COPENHAGEN, 11 x 11"},
                                {"rules-copenhagen-2", "COPENHAGEN: THE KING AND THE SHIELDWALLS"},
                                {"rules-copenhagen-3", "COPENHAGEN: EDGE FORTS"}};
constexpr Page kTawlbwrdd[] = {{"rules-tawlbwrdd-1", "TAWLBWRDD, 11 x 11"},
                               {"rules-tawlbwrdd-2", "TAWLBWRDD: NO SPECIAL SQUARES"}};

// Each rule set's first page, in the order of kRuleSetIds.
constexpr const Page* kFirstPages[] = {&kRuneward,  &kBrandubh[0],   &kTablut[0],   &kSeaBattle[0],
                                       &kFetlar[0], &kCopenhagen[0], &kTawlbwrdd[0]};

// The page shown (its heading in the window), then its screen.
std::vector<hl::Step> page_shot(const Page& page) {
    return {wait_for_text(kTextX, kTextY, page.heading, 15), hl::idle(), test::shot(page.shot)};
}

// The pages after the first one, each by NEXT.
std::vector<hl::Step> next_pages(std::span<const Page> pages) {
    std::vector<hl::Step> s;
    for (const Page& page : pages.subspan(1)) {
        add(s, hl::key(Key::Down));
        add(s, page_shot(page));
    }
    return s;
}

// The line of the built list that begins with the number, as the window shows it; -1 when none.
int list_line(char number) {
    std::string text;
    if (!Read_coded_file("rsys/skrhlp5a.cod", &text)) {
        return -1;
    }
    TextLines lines(std::move(text));
    char buffer[80];
    for (int i = 0; lines.Read_line(buffer, 78) > 0; ++i) {
        if (buffer[0] == number && buffer[1] == ' ') {
            return i;
        }
    }
    return -1;
}

class RuleSetHelpGolden : public test::GoldenTest {
  protected:
    ScopedPlayMode mode_{false};
};

TEST_F(RuleSetHelpGolden, EveryPageReadAsAPlayerReadsThem) {
    const int sea_battle_line = list_line('4');
    ASSERT_GE(sea_battle_line, 0) << "the list has no line for Sea Battle";
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F3), test::settings_up(), hl::key(Key::F1),
            wait_for_text(27 + 292 - 52, 108 + 27, "SETTINGS HELP", 14)});
    // NEXT past the five settings pages to the list.
    for (int i = 0; i < 5; ++i) {
        add(s, hl::key(Key::Down));
    }
    add(s, page_shot(kList));
    // Brandubh by its number, Tablut by NEXT.
    add(s, hl::key(bios_code_for_char('2')));
    add(s, page_shot(kBrandubh[0]));
    add(s, next_pages(kBrandubh));
    add(s, hl::key(Key::Down));
    add(s, page_shot(kTablut[0]));
    add(s, next_pages(kTablut));
    // Home, then Sea Battle by a press on its line.
    add(s, {hl::key(Key::Home), wait_for_text(kTextX, kTextY, kList.heading, 15)});
    add(s, test::click_at(kTextX + 60, kTextY + 11 * sea_battle_line + 4));
    add(s, page_shot(kSeaBattle[0]));
    add(s, next_pages(kSeaBattle));
    // The others by their numbers.
    for (const auto& [key, pages] : {std::pair{'5', std::span<const Page>(kFetlar)},
                                     std::pair{'6', std::span<const Page>(kCopenhagen)},
                                     std::pair{'7', std::span<const Page>(kTawlbwrdd)}}) {
        add(s, hl::key(bios_code_for_char(key)));
        add(s, page_shot(pages[0]));
        add(s, next_pages(pages));
    }
    // Our own rules, and PREVIOUS from them to the list.
    add(s, hl::key(bios_code_for_char('1')));
    add(s, page_shot(kRuneward));
    add(s, {hl::key(Key::Up), wait_for_text(kTextX, kTextY, kList.heading, 15)});
    add(s, {hl::key(Key::Escape), test::settings_up(), hl::key(Key::F5)});
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    std::vector<const Page*> all = {&kList, &kRuneward};
    for (std::span<const Page> pages :
         {std::span<const Page>(kBrandubh), std::span<const Page>(kTablut),
          std::span<const Page>(kSeaBattle), std::span<const Page>(kFetlar),
          std::span<const Page>(kCopenhagen), std::span<const Page>(kTawlbwrdd)}) {
        for (const Page& page : pages) {
            all.push_back(&page);
        }
    }
    for (const Page* page : all) {
        test::Expect_golden(page->shot);
    }
}

// What the settings screen shows for a rule set with F1: the screen the list leads to.
TEST_F(RuleSetHelpGolden, EachRuleSetByItsIdShowsItsFirstPage) {
    for (size_t k = 0; k < std::size(kRuleSetIds); ++k) {
        const Page& page = *kFirstPages[k];
        hl::start();
        start_graphics();
        hl::script(page_shot(page));
        hl::script(hl::key(Key::Escape));
        show_rule_set_help(kRuleSetIds[k]);
        EXPECT_EQ(hl::script_left(), 0u) << Rule_set_name(kRuleSetIds[k]);
        hl::stop();
        test::Expect_golden(page.shot);
    }
}

}  // namespace
}  // namespace rw
