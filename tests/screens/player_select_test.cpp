// Player selection: the name search's distance and main word, the Midgard name dialog, the
// Asgard player dialog (exact, misspelt, found by the main word, not found, INFO) and the
// information window's paging.
#include "screens/player_select.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keys.h"
#include "screens/start_up.h"
#include "stand_in_rsys.h"
#include "test_cast.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

namespace hl = headless;

// ---- name_distance and main_word ----

struct DistanceCase {
    const char* a;
    const char* b;
    int16_t percent;
};

TEST(NameDistance, PercentOfTheLongerName) {
    const DistanceCase cases[] = {
        {"", "", 100},                     // titles only on both sides: no match, no division
        {"", "Egil", 100},                 // everything inserted
        {"Egil", "egil", 0},               // case does not count
        {"Skallagrim", "Skallagrum", 10},  // one wrong letter in ten
        {"kitten", "sitting", 42},         // the published example: 3 of 7
        {"Grettir ", "Grettir", 12},       // a kept separator costs one
        {"Bjorn Ironside", "Bjorn Ironsdie", 14},
        {"Thora", "Thorfinn", 50},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(name_distance(c.a, c.b), c.percent) << c.a << " / " << c.b;
        EXPECT_EQ(name_distance(c.b, c.a), c.percent) << c.b << " / " << c.a;
    }
}

TEST(MainWord, PassesOverTitlesAndKeepsTheSeparatorAfterTheWord) {
    const std::pair<const char*, const char*> cases[] = {
        {"Earl Ragnvald", "Ragnvald"},
        {"the earl Grettir", "Grettir"},
        {"Grettir the Strong", "Grettir "},
        {"King-Harald, son", "Harald,"},
        {"th Ottar", "Ottar"},   // the beginning of a title counts as one
        {"Kingdom", "Kingdom"},  // longer than any title: a word of its own
        {" ,-Queen,Sigrid", "Sigrid"},
        {"the of son", ""},  // titles and separators only
        {"", ""},
    };
    for (const auto& [name, word] : cases) {
        EXPECT_EQ(main_word(name), word) << name;
    }
}

// ---- the dialogs ----

constexpr int16_t kX = 70;  // where the settings screen opens the Asgard dialog
constexpr int16_t kY = 150;

class PlayerSelectTest : public test::HeadlessTest {
  protected:
    void SetUp() override {
        test::HeadlessTest::SetUp();
        dir_ = std::make_unique<test::StandInWorkDir>();
        start_graphics();
        fill_box(0, 0, 639, 479, 7);
        test::Use_test_cast();
        test::Write_info_pages(15, 3);  // personality 1, Earl Ragnvald: three pages
        test::Write_info_pages(14, 5);  // 26 ... 28: all five
    }
    void TearDown() override {
        dir_.reset();
        test::HeadlessTest::TearDown();
    }

    // The Asgard dialog's text as some screen copy showed it.
    static bool showed_text(const test::ScreenWatch& watch, const std::string& text) {
        return watch.saw_text(kX + 15, kY + 88, text, 15);
    }

    std::unique_ptr<test::StandInWorkDir> dir_;
};

std::vector<hl::Step> typed(const std::string& text, int erase = 0) {
    std::vector<hl::Step> steps;
    for (int i = 0; i < erase; ++i) {
        steps.push_back(hl::key(Key::Backspace));
    }
    for (const hl::Step& s : hl::text(text)) {
        steps.push_back(s);
    }
    return steps;
}

// Types a name that is not exact, takes the correction with a second OK; answers the index.
int16_t corrected_and_taken(const std::string& name) {
    int16_t index = 5;
    hl::script(typed(name, 20));
    hl::script(hl::key(Key::Enter));
    hl::script(hl::wait(2000));
    hl::script(hl::key(Key::Enter));
    EXPECT_EQ(get_asgard_player(kX, kY, &index, 1, "Thorfinn"), 0);
    return index;
}

TEST_F(PlayerSelectTest, MidgardNameTakesNineteenCharactersAndEmptyIsYou) {
    struct Case {
        std::string typed;
        const char* name;
    } cases[] = {
        {"Gisli", "Gisli"},
        {"", "You"},
        {"Thorstein Egilsson Myr", "Thorstein Egilsson "},     // 22 typed, 19 kept
        {"Asgeir Thorvaldsson", "Asgeir Thorvaldsson"},        // 19, the longest kept whole
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrs"},  // 25 typed
    };
    for (const Case& c : cases) {
        char buffer[21];
        std::memset(buffer, 'x', sizeof buffer);
        test::ScreenWatch watch;
        script(typed(c.typed, 3));
        script(hl::key(Key::Enter));
        EXPECT_EQ(get_midgard_name(114, 150, buffer, 1, "You"), 0);
        EXPECT_STREQ(buffer, c.name);
        for (size_t i = std::strlen(c.name); i < 20; ++i) {
            EXPECT_EQ(buffer[i], '\0') << i;
        }
        // The box is 8 x 18 + 40 = 184 wide; its entry shows the whole name.
        EXPECT_TRUE(watch.saw_text(114 + 92 - 60, 150 + 56, "Midgard player:", 14));
        if (c.typed.size() <= 19) {
            EXPECT_TRUE(watch.saw_text(114 + 15, 150 + 88, c.typed, 15)) << c.typed;
        }
    }
    // Cancel leaves the buffer alone; the caption names the side.
    char buffer[21] = "Ottar";
    test::ScreenWatch watch;
    script({hl::chr('Z'), hl::key(Key::Escape)});
    EXPECT_EQ(get_midgard_name(114, 150, buffer, -1, "Ottar"), 1);
    EXPECT_STREQ(buffer, "Ottar");
    EXPECT_TRUE(watch.saw_text(114 + 92 - 48, 150 + 27, "BLACK PIECES", 14));
}

TEST_F(PlayerSelectTest, ExactNameInAnyCaseIsTakenAtOnce) {
    int16_t index = 5;
    script(typed("eARL rAGNVALD", 20));
    script(hl::key(Key::Enter));
    const uint64_t start = now_us();
    EXPECT_EQ(get_asgard_player(kX, kY, &index, 1, "Thorfinn"), 0);
    EXPECT_EQ(index, 1);
    // No blinking: it would take four times 275 ms.
    EXPECT_LT(now_us() - start, 1000000u);
}

TEST_F(PlayerSelectTest, MisspeltNameBlinksIsCorrectedAndTakenOnTheSecondOk) {
    test::ScreenWatch watch;
    EXPECT_EQ(corrected_and_taken("Skallagrum"), 27);
    // The blink: four times the typed name stands and goes (its last return is not waited on),
    // then the correction shows.
    std::vector<std::string> field;
    for (const test::Pixels& shot : watch.shots) {
        if (test::pixel_at(shot, kX + 15, kY + 86) != 1) {
            continue;  // no dialog on this copy
        }
        const std::string text = test::read_text(shot, kX + 15, kY + 88, 10, 15);
        if (field.empty() || field.back() != text) {
            field.push_back(text);
        }
    }
    const std::vector<std::string> blinks = {"Skallagrum", "          ", "Skallagrum",
                                             "          ", "Skallagrum", "          ",
                                             "Skallagrum", "          ", "Skallagrim"};
    ASSERT_GE(field.size(), blinks.size());
    EXPECT_EQ(std::vector<std::string>(field.end() - blinks.size(), field.end()), blinks);
}

TEST_F(PlayerSelectTest, NameFoundOnlyThroughItsMainWord) {
    test::ScreenWatch watch;
    EXPECT_EQ(corrected_and_taken("the earl Grettir"), 23);
    EXPECT_TRUE(showed_text(watch, "Grettir the Strong"));
}

TEST_F(PlayerSelectTest, NoOneOfThatNameAndThenCancel) {
    int16_t index = 5;
    test::ScreenWatch watch;
    script(typed("Xyzzy Quux", 20));
    script(hl::key(Key::Enter));
    script(hl::wait(2000));
    script(hl::key(Key::Enter));  // the message
    script(hl::wait(500));
    script(hl::key(Key::Escape));  // the dialog again, with the typed text
    EXPECT_EQ(get_asgard_player(kX, kY, &index, 1, "Thorfinn"), 1);
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(watch.saw_text(kX + 36, kY + 56, "No one of that name found.", 14));
    EXPECT_TRUE(showed_text(watch, "Xyzzy Quux"));
}

TEST_F(PlayerSelectTest, AnEmptyNameLeavesTheChoiceAlone) {
    int16_t index = 5;
    script(typed("", 20));
    script(hl::key(Key::Enter));
    EXPECT_EQ(get_asgard_player(kX, kY, &index, -1, "Thorfinn"), 0);
    EXPECT_EQ(index, 5);
}

// INFO from the Asgard dialog: a name not found exactly is corrected first (the first F1), then
// the personality's first page shows; EXIT INFO comes back to the dialog with the name, and OK
// takes it.
struct InfoCase {
    const char* label;
    const char* typed;
    bool corrected_first;
    const char* name;  // what the dialog shows after the pages
    int16_t index;
    const char* first_page;
};

const InfoCase kInfoCases[] = {
    {"ExactName", "Earl Ragnvald", false, "Earl Ragnvald", 1, "Information 15 page 1"},
    {"MisspeltNameCorrectedFirst", "Skallagrum", true, "Skallagrim", 27, "Information 14 page 1"},
};

class PlayerSelectInfoTest : public PlayerSelectTest,
                             public ::testing::WithParamInterface<InfoCase> {};

TEST_P(PlayerSelectInfoTest, ShowsThePagesAndReturnsToTheDialog) {
    const InfoCase& c = GetParam();
    int16_t index = 5;
    test::ScreenWatch watch;
    script(typed(c.typed, 20));
    if (c.corrected_first) {
        script(hl::key(Key::F1));  // corrects
        script(hl::wait(2000));
    }
    script(hl::key(Key::F1));  // the pages
    script(hl::wait(500));
    script(hl::key(Key::Escape));  // EXIT INFO
    script(hl::wait(500));
    script(hl::key(Key::Enter));
    EXPECT_EQ(get_asgard_player(kX, kY, &index, 1, "Thorfinn"), 0);
    EXPECT_EQ(index, c.index);
    // The dialog came back with the name after the first page.
    const test::Pixels* info = watch.shot_with_text(9 + 14, 105 + 45, c.first_page, 15);
    ASSERT_NE(info, nullptr);
    const std::string name = c.name;
    bool after = false;
    for (const test::Pixels& shot : watch.shots) {
        after =
            after || (&shot > info && test::read_text(shot, kX + 15, kY + 88,
                                                      static_cast<int>(name.size()), 15) == name);
    }
    EXPECT_TRUE(after);
}

INSTANTIATE_TEST_SUITE_P(Names, PlayerSelectInfoTest, ::testing::ValuesIn(kInfoCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The caption "Asgard Player: <name>", blank-filled, then the page number at column 38.
std::string info_caption(const std::string& name, int page) {
    std::string text = "Asgard Player: " + name;
    text.resize(37, ' ');
    return text + " " + std::to_string(page);
}

TEST_F(PlayerSelectTest, InfoPagesStopAtTheLastPageThatExists) {
    test::ScreenWatch watch;
    const uint16_t next = bios_code_ctrl_letter('n');
    script({hl::key(next), hl::key(next), hl::key(next), hl::key(next)});
    script({hl::key(Key::Up)});  // PREVIOUS answers cursor up
    script(hl::wait(100));
    script({hl::key(Key::Escape)});
    asgard_info(9, 105, 1, "Earl Ragnvald");
    const int caption_x = 9 + 395 / 2 - 4 * 39;
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(watch.saw_text(caption_x, 105 + 27, info_caption("Earl Ragnvald", page), 14))
            << page;
        EXPECT_TRUE(
            watch.saw_text(9 + 14, 105 + 45, "Information 15 page " + std::to_string(page), 15));
    }
    EXPECT_FALSE(watch.saw_text(caption_x, 105 + 27, info_caption("Earl Ragnvald", 4), 14));
    // The last copy before the exit shows page 2 again.
    EXPECT_EQ(test::read_text(watch.shots.back(), 9 + 14, 105 + 45, 21, 15),
              "Information 15 page 2");
    // Afterwards the window's place is grey.
    EXPECT_EQ(test::count_colour(7, 9, 105, 9 + 395, 105 + 270), 396 * 271);
}

TEST_F(PlayerSelectTest, FivePagesAtMost) {
    test::ScreenWatch watch;
    const uint16_t next = bios_code(Key::Down);  // NEXT answers cursor down
    for (int i = 0; i < 6; ++i) {
        script(hl::key(next));
    }
    script(hl::wait(100));
    script({hl::key(bios_code_ctrl_letter('e'))});
    asgard_info(9, 105, 27, "Skallagrim");
    const int caption_x = 9 + 395 / 2 - 4 * 39;
    EXPECT_TRUE(watch.saw_text(caption_x, 105 + 27, info_caption("Skallagrim", 5), 14));
    EXPECT_EQ(test::read_text(watch.shots.back(), 9 + 14, 105 + 45, 21, 15),
              "Information 14 page 5");
}

using PlayerSelectDeathTest = PlayerSelectTest;

TEST_F(PlayerSelectDeathTest, AMissingFirstPageIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove("rsys/skras3a.cod");
    EXPECT_EXIT(asgard_info(9, 105, 2, "Queen Sigrid"), ::testing::ExitedWithCode(1),
                "Can't open coded file: rsys/skras3a.cod");
}

TEST(InfoPageName, FileNumberAndLetter) {
    EXPECT_EQ(info_page_name(0, 0), "rsys/skras0a.cod");
    EXPECT_EQ(info_page_name(1, 4), "rsys/skras15e.cod");
    EXPECT_EQ(info_page_name(28, 2), "rsys/skras14c.cod");
    EXPECT_EQ(info_page_name(16, 1), "rsys/skras9b.cod");
}

}  // namespace
}  // namespace rw
