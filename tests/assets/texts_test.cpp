// The built text pages, positions and strategy file: every file the program names is in rsys/
// and decodes, and every page fits the window or screen area that shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/strong_player.h"
#include "asset_text.h"
#include "control/settings.h"
#include "core/play_mode.h"
#include "game/saved_game.h"
#include "game/tutorial_pages.h"
#include "platform/headless.h"
#include "rules/rule_set.h"
#include "screens/help_about.h"
#include "screens/player_select.h"
#include "toolkit/cap_windows.h"

namespace rw::test {
namespace {

// A text page's file: rsys/NAME.cod.
std::string page_path(const std::string& name) {
    return "rsys/" + name + ".cod";
}

// The name of a page's file (rsys/NAME.cod).
std::string page_name(const std::string& path) {
    return path.substr(5, path.size() - 9);
}

std::vector<std::string> numbered(const std::string& stem, char first, char last) {
    std::vector<std::string> names;
    for (char c = first; c <= last; ++c) {
        names.push_back(stem + c);
    }
    return names;
}

std::vector<std::string> intro_pages() {
    return numbered("skrintr", '1', '3');
}
std::vector<std::string> about_pages() {
    return numbered("skrabt", '1', '6');
}
// The pages of a help book as the mode shows them.
std::vector<std::string> book_pages(int16_t book, bool classic) {
    ScopedPlayMode mode(classic);
    std::vector<std::string> names;
    for (const char* path : Help_book_pages(book)) {
        names.push_back(page_name(path));
    }
    return names;
}

// Every page of the three books, in both modes.
std::vector<std::string> help_pages() {
    std::set<std::string> names;
    for (const int16_t book : {kOptionsHelp, kGameHelp, kSettingsHelp}) {
        for (const bool classic : {true, false}) {
            for (const std::string& name : book_pages(book, classic)) {
                names.insert(name);
            }
        }
    }
    return {names.begin(), names.end()};
}
std::vector<std::string> tutorial_texts() {
    std::vector<std::string> names;
    for (int16_t p = 0; p < kTutorialPages; ++p) {
        names.push_back(page_name(tutorial_page(p).text));
    }
    return names;
}

// The pages of every description: a first page, then pages b ... e while they exist.
std::vector<std::string> description_pages() {
    std::vector<std::string> names;
    for (int k = 0; k <= 16; ++k) {
        for (char page = 'a'; page <= 'e'; ++page) {
            const std::string name = "skras" + std::to_string(k) + page;
            if (page > 'a' && !std::filesystem::exists(page_path(name))) {
                break;
            }
            names.push_back(name);
        }
    }
    return names;
}

class BuiltTexts : public ::testing::Test {
  protected:
    ScopedWorkDir dir;
};

TEST_F(BuiltTexts, EveryFileTheProgramNamesIsThereAndDecodes) {
    std::vector<std::string> names;
    for (const auto& group : {intro_pages(), about_pages(), help_pages(), tutorial_texts(),
                              numbered("finnsbu", '1', '2')}) {
        names.insert(names.end(), group.begin(), group.end());
    }
    // The cast's descriptions, and the strong player's after them.
    for (int k = 0; k <= kStrongPlayer; ++k) {
        names.push_back(page_name(info_page_name(static_cast<int16_t>(k), 0)));
    }
    for (const std::string& name : names) {
        bool ok = false;
        const auto lines = Read_coded_lines(page_path(name), &ok);
        EXPECT_TRUE(ok) << page_path(name) << " cannot be decoded";
        EXPECT_FALSE(lines.empty()) << page_path(name) << " is empty";
    }
    // Every description is shown for some personality; no page is left over.
    std::set<std::string> shown;
    for (int k = 0; k <= kStrongPlayer; ++k) {
        shown.insert(info_page_name(static_cast<int16_t>(k), 0));
    }
    EXPECT_EQ(shown.size(), 17u);
    for (int k = 0; k < kTutorialPositions; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "rsys/skrtut%02d.rwg", k);
        std::string reason;
        EXPECT_NE(Read_saved_game_file(name, &reason), nullptr) << name << ": " << reason;
    }
}

TEST_F(BuiltTexts, TheStrategyFileHoldsTwentyNineNamedPersonalities) {
    const auto lines = Read_coded_lines(kStrategyFile);
    ASSERT_GE(lines.size(), 2u * kPersonalities);
    std::set<std::string> names;
    for (int k = 0; k < kPersonalities; ++k) {
        const std::string& name = lines[2 * k];
        EXPECT_GE(name.size(), 3u) << "personality " << k;
        EXPECT_LE(name.size(), 18u) << name;
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(names.insert(folded).second) << name << " comes twice";
        std::istringstream in(lines[2 * k + 1]);
        std::vector<long> numbers;
        for (long v = 0; in >> v;) {
            numbers.push_back(v);
        }
        EXPECT_TRUE(in.eof()) << name << ": a number is not a number";
        EXPECT_EQ(numbers.size(), static_cast<size_t>(kProfileSize)) << name;
        EXPECT_LE(lines[2 * k + 1].size(), 77u) << name << ": the numbers line is too long";
    }
    Read_strategy_file();
    EXPECT_STREQ(ai.asgard_name[kPersonalities - 1], lines[2 * (kPersonalities - 1)].c_str());
}

// The classic help books are the game's first ones; outside the classic mode the game's book
// also tells of the additions: the marks, the questions' keys, the MOVES pane's keys and
// looking back over the game. The other books are the same in both modes.
TEST_F(BuiltTexts, TheDefaultModesGameHelpTellsOfTheAdditions) {
    EXPECT_EQ(book_pages(kOptionsHelp, true), numbered("skrhlp1", 'a', 'd'));
    EXPECT_EQ(book_pages(kSettingsHelp, true), numbered("skrhlp2", 'a', 'e'));
    EXPECT_EQ(book_pages(kGameHelp, true), numbered("skrhlp3", 'a', 'g'));
    EXPECT_EQ(book_pages(kOptionsHelp, false), book_pages(kOptionsHelp, true));
    // The settings book's first two pages tell of the rule-set line, and the book goes on with
    // the rule sets, which the classic books never name.
    const std::vector<std::string> settings = book_pages(kSettingsHelp, false);
    ASSERT_GT(settings.size(), 5u);
    std::vector<std::string> first_pages = book_pages(kSettingsHelp, true);
    first_pages[0] = "skrhlp6a";
    first_pages[1] = "skrhlp6b";
    EXPECT_EQ(std::vector<std::string>(settings.begin(), settings.begin() + 5), first_pages);
    EXPECT_EQ(std::vector<std::string>(settings.begin() + 5, settings.end()),
              numbered("skrhlp5", 'a', 'o'));
    for (const int16_t book : {kOptionsHelp, kGameHelp, kSettingsHelp}) {
        for (const std::string& page : book_pages(book, true)) {
            EXPECT_NE(page.rfind("skrhlp", 0), std::string::npos) << page;
            EXPECT_TRUE(page[6] != '5' && page[6] != '6')
                << "the classic help shows the rule sets' page " << page;
        }
    }
    std::string text;
    for (const std::string& page : book_pages(kGameHelp, false)) {
        text += Joined_text(Read_coded_lines(page_path(page))) + " ";
    }
    EXPECT_EQ(text.find("last ten moves"), std::string::npos);
    for (const char* told : {"marked", "PgUp", "PgDn", "wheel", "Left, Right", "Home", "End",
                             "Enter", "Y and N", "kept"}) {
        EXPECT_NE(text.find(told), std::string::npos) << "the game's help never says " << told;
    }
}

// The pages the settings book gives a rule set, joined: from its first page to the next rule
// set's first page, or to the book's end.
std::string rule_set_text(RuleSetId id) {
    const std::vector<std::string> pages = book_pages(kSettingsHelp, false);
    size_t end = pages.size();
    for (const RuleSetId other : kRuleSetIds) {
        const int first = Rule_set_help_page(other);
        if (first > Rule_set_help_page(id) && static_cast<size_t>(first) < end) {
            end = static_cast<size_t>(first);
        }
    }
    std::string text;
    for (size_t page = static_cast<size_t>(Rule_set_help_page(id)); page < end; ++page) {
        text += Joined_text(Read_coded_lines(page_path(pages[page]))) + " ";
    }
    // One blank between words, as a line break leaves them.
    std::string joined;
    for (const char c : text) {
        if (c != ' ' || (!joined.empty() && joined.back() != ' ')) {
            joined += c;
        }
    }
    return joined;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The list names the rule sets in the order of their numbers, with their boards; each rule
// set's first page is headed by its name and board.
TEST_F(BuiltTexts, TheRuleSetsListAndHeadingsNameEachRuleSet) {
    ScopedPlayMode mode(false);
    const std::vector<std::string> pages = book_pages(kSettingsHelp, false);
    ASSERT_GE(Rule_set_help_page(RuleSetId::kRuneward), 1);
    const std::string list_page =
        pages[static_cast<size_t>(Rule_set_help_page(RuleSetId::kRuneward) - 1)];
    EXPECT_EQ(list_page, "skrhlp5a");
    const auto list = Read_coded_lines(page_path(list_page));
    size_t k = 0;
    for (const std::string& line : list) {
        if (line.empty() || line[0] < '1' || line[0] > '9') {
            continue;
        }
        ASSERT_LT(k, std::size(kRuleSetIds)) << line;
        const RuleSetId id = kRuleSetIds[k];
        const std::string board =
            std::to_string(Rule_set_of(id).size) + " x " + std::to_string(Rule_set_of(id).size);
        EXPECT_EQ(line.rfind(std::to_string(k + 1) + "  " + Rule_set_name(id) + " ", 0), 0u)
            << line;
        EXPECT_NE(line.find(board), std::string::npos) << line;
        const auto first =
            Read_coded_lines(page_path(pages[static_cast<size_t>(Rule_set_help_page(id))]));
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first[0].rfind(upper(Rule_set_name(id)), 0), 0u) << first[0];
        if (id != RuleSetId::kRuneward) {
            EXPECT_EQ(first[0], upper(Rule_set_name(id)) + ", " + board);
        }
        ++k;
    }
    EXPECT_EQ(k, std::size(kRuleSetIds));
}

// Each rule set's pages say its rules as its value has them: the pieces of its start, where the
// king escapes, what takes him and whether he fights, the throne and the corners, enclosing,
// shieldwalls, edge forts, the capture beside the throne, a repetition and a side that cannot
// move.
TEST_F(BuiltTexts, EachRuleSetsPagesSayItsRules) {
    ScopedPlayMode mode(false);
    for (const RuleSetId id : kRuleSetIds) {
        const RuleSet r = Rule_set_of(id);
        const std::string text = rule_set_text(id);
        const auto says = [&](const std::string& words, bool told) {
            EXPECT_EQ(text.find(words) != std::string::npos, told)
                << Rule_set_name(id) << (told ? " never says \"" : " says \"") << words << "\"";
        };
        int attackers = 0;
        int defenders = 0;
        for (int row = 0; row < r.size; ++row) {
            for (int col = 0; col < r.size; ++col) {
                attackers += r.layout[row][col] == kBlack;
                defenders += r.layout[row][col] == kWhite;
            }
        }
        const bool own = id == RuleSetId::kRuneward;
        const bool throne = !r.throne.squares.empty();
        const bool corners = !r.corners.squares.empty();
        if (!own) {
            says(std::to_string(attackers) + " attackers", true);
            says(std::to_string(defenders) + " defenders", true);
        }
        says("Black moves first", r.attackers_first);
        says("reaches one of the four corner squares", r.escape == Escape::kCorner);
        says("reaches any square on the edge", r.escape == Escape::kEdge);
        says("enclosing white", r.surround);
        says("a third time is a draw", r.repetition == Repetition::kDraw && !own);
        says("third time loses", r.repetition == Repetition::kMoverLoses);
        says("cannot move when its turn comes loses", !r.own.no_move_draws);
        says("1001 moves played, or a side with no legal move is a draw",
             r.own.no_move_draws && r.own.move_limit == 1001 && r.repetition == Repetition::kDraw);
        says("helps white capture", r.king_armed);
        says("does not fight", !r.king_armed);
        says("two attackers in a line take him", r.king_strength != KingStrength::kStrong);
        says("all four sides", r.king_strength != KingStrength::kWeak);
        says("Anywhere else he is weak", r.king_strength == KingStrength::kStrongAtThrone);
        says("three beside the empty throne", r.king_strength != KingStrength::kWeak && throne &&
                                                  (Holds_piece(r.throne.hostile_empty, kKing) ||
                                                   r.own.empty_throne_hostile_to_king));
        says("steps into such a ring himself", r.own.king_taken_after_any_move);
        says("no throne", !throne);
        says("No piece may stop on the throne", throne && r.throne.stop == 0);
        says("Only the king may stop on",
             (throne && r.throne.stop == kKingBit) || (corners && r.corners.stop == kKingBit));
        says("empty throne count", throne && Holds_piece(r.throne.hostile_empty, kWhite));
        says("no corner squares", !corners);
        says("corner counts as an enemy to every piece",
             corners && r.corners.hostile == kAllPieceLetters);
        says("shieldwall", r.shieldwall != Shieldwall::kNone);
        says("edge in a fort", r.edge_fort);
        says("fourth side is in danger", r.linnaean);
    }
}

// Mani's page of times offers the levels the boards of the settings allow, each with his time
// a move, and names each board's highest level.
TEST_F(BuiltTexts, ManisTimesAreTheLevelsTheBoardsAllow) {
    const std::string text = Joined_text(Read_coded_lines(page_path("skras16b")));
    std::set<int> offered;
    std::string boards;
    int16_t size = 7;
    do {
        const int16_t highest = Highest_level(static_cast<int16_t>((size - 5) / 2));
        for (int level = 1; level <= highest; ++level) {
            offered.insert(level);
        }
        boards += std::to_string(size) + " x " + std::to_string(size) + " " +
                  std::to_string(highest) + ", ";
        EXPECT_NE(text.find(std::to_string(size) + " x " + std::to_string(size)), std::string::npos)
            << "no board of " << size;
        size = Next_board_size(size);
    } while (size != 7);
    std::set<int> listed;
    for (size_t at = text.find("level "); at != std::string::npos;
         at = text.find("level ", at + 1)) {
        int level = 0;
        int seconds = 0;
        if (std::sscanf(text.c_str() + at, "level %d: %d s", &level, &seconds) == 2) {
            listed.insert(level);
            EXPECT_EQ(seconds * 1000, Strong_move_ms(static_cast<int16_t>(level)))
                << "level " << level;
        }
    }
    EXPECT_EQ(listed, offered) << "the boards' highest levels: " << boards;
}

// Where a group of pages is shown: characters per line and lines per page, from the geometry
// of its window or screen area, and the longest line its reader takes whole.
struct Place {
    std::string what;
    std::vector<std::string> pages;
    int columns;
    int lines;
};

// A text pane writes line i at (x + 14, y + topMargin + 11 i) and clears its text area to
// x + width - 11: the 8-pixel characters that fit between, and the pane's own line count.
Place pane_place(const std::string& what, const std::vector<std::string>& pages,
                 const CapLTWindw& pane, int reader) {
    const int columns = (pane.width - 11 - 14 + 1) / 8;
    return {what, pages, std::min(columns, reader), pane.LineCount()};
}

// Text written on the screen from (x, y), 11 pixels a line, inside the area up to (right,
// bottom).
Place screen_place(const std::string& what, const std::vector<std::string>& pages, int x, int y,
                   int right, int bottom) {
    const int columns = (right - x + 1) / 8;
    const int lines = (bottom - y - 7) / 11 + 1;
    return {what, pages, std::min(columns, 78), lines};
}

class PageFit : public ::testing::Test {
  protected:
    void SetUp() override { headless::start(headless::Config()); }
    void TearDown() override { headless::stop(); }
    ScopedWorkDir dir;
};

TEST_F(PageFit, EveryPageFitsWhereItIsShown) {
    // The tutorial's pane, the help window and the personality window; the long form of the
    // pane reader takes lines of 78 characters, the short form 77.
    const CapLTWindw tutorial(410, 154, 220, 320, 1, 0, "", 0);
    const CapButLTWindw help(27, 108, 585, 325, 1, 0, "", 1, "^PREVIOUS", "^NEXT", "^EXIT HELP");
    const CapButLTWindw info(9, 105, 395, 270, 1, 0, "", 1, "^PREVIOUS", "^NEXT", "^EXIT INFO");
    std::vector<std::string> lessons = tutorial_texts();
    const std::vector<Place> places = {
        pane_place("tutorial pane", lessons, tutorial, 78),
        pane_place("help window", help_pages(), help, 77),
        pane_place("personality window", description_pages(), info, 77),
        // The introduction: written at (120, 175) into the cleared box up to (639, 420).
        screen_place("introduction", intro_pages(), 120, 175, 639, 420),
        // The about pages: written at (120, 170) into the cleared box up to (639, 429), above
        // the buttons at y 435.
        screen_place("about", about_pages(), 120, 170, 639, 429),
        // The tale beside the tutorial's first pictures: written at (17, 70) and (17, 80) over
        // the two backdrop boards, 195 x 460 each from (10, 10) and (205, 10).
        screen_place("tale, first page", {"finnsbu1"}, 17, 70, 399, 469),
        screen_place("tale, second page", {"finnsbu2"}, 17, 80, 399, 469),
    };
    EXPECT_EQ(places[0].columns, 24);
    EXPECT_EQ(places[0].lines, 25);
    for (const Place& place : places) {
        for (const std::string& page : place.pages) {
            bool ok = false;
            const auto lines = Read_coded_lines(page_path(page), &ok);
            ASSERT_TRUE(ok) << page;
            EXPECT_LE(static_cast<int>(lines.size()), place.lines)
                << page << " has more lines than the " << place.what << " shows";
            for (const std::string& line : lines) {
                EXPECT_LE(static_cast<int>(line.size()), place.columns)
                    << page << " is cut in the " << place.what << ": \"" << line << "\"";
                for (unsigned char c : line) {
                    EXPECT_TRUE(c >= 32 && c < 127) << page << " holds the character " << int{c};
                }
            }
        }
    }
}

}  // namespace
}  // namespace rw::test
