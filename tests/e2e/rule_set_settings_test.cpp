// The rule set in the settings menu, played by input alone in the default mode: every rule set
// by R and by a press on its line, the question that hands the cast's sides to Mani, the refusal
// of a personality for another rule set, F2 back to our own rules, F1 on the line, the settings
// file written on Accept and read at start-up (an unknown value played as our own rules), the
// question over a game in progress, and the classic mode without any of it. Golden screens of
// the menu with a rule set, the question and the refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "core/play_mode.h"
#include "files/settings_file.h"
#include "game/control_state.h"
#include "golden_fixture.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens_fixture.h"
#include "toolkit/cap_windows.h"

namespace rw {
namespace {

using test::add;
using test::item_y;
using test::kItemX;
using test::note_step;
using test::settings_up;
using test::text_at;
using test::wait_for_text;
using ::testing::ElementsAre;
namespace hl = headless;
namespace fs = std::filesystem;

// The rule set's and the size's lines of the menu, and the Asgard names of the two panels
// ('*' after the name of a side the computer plays).
std::string menu_lines() {
    const auto asgard = [](int y) {
        const std::string on = text_at(128, y, 19, 13);
        return on.empty() ? text_at(128, y, 19, 8) : on + "*";
    };
    return text_at(kItemX, item_y(7), 25, 14) + "|" + text_at(kItemX, item_y(2), 25, 14) + "|" +
           asgard(44) + "|" + asgard(398);
}

// The game's rule set, board, game type and the personalities of both sides.
std::string game_rules() {
    const Params& p = game.params;
    return std::string(Rule_set_name(Game_rule_set())) + " " + std::to_string(p.board_size) +
           " type " + std::to_string(p.game_type) + " " +
           ai.asgard_name[players.black_personality] + "|" +
           ai.asgard_name[players.white_personality] + " no_game " +
           std::to_string(control.no_game);
}

hl::Step note(const std::string& label) {
    return note_step([label] { return label + " " + menu_lines() + " / " + game_rules(); });
}

// The file's text on one line, '/' for each line end.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string line = text.str();
    std::replace(line.begin(), line.end(), '\n', '/');
    return line;
}

// The question before a rule set that the cast does not play, at (40, 120).
hl::Step question_up(const char* rules, const char* change) {
    const std::string line1 = std::string("Only Mani Time-Reckoner plays ") + rules + ":";
    const std::string line2 = std::string(change) + " Go on?";
    const int centre = 40 + message_box_width("QUERY", line1.c_str(), line2.c_str()) / 2;
    return wait_for_text(centre - 4 * static_cast<int>(line1.size()), 120 + 56, line1, 14);
}

// The refusal of a personality, at (70, 150).
hl::Step refusal_up(const char* rules) {
    const std::string line1 = std::string("Only Mani Time-Reckoner plays ") + rules + ";";
    const char* line2 = "the others play Runeward's own rules only.";
    const int centre = 70 + message_box_width("MESSAGE", line1.c_str(), line2) / 2;
    return wait_for_text(centre - 4 * static_cast<int>(line1.size()), 150 + 56, line1, 14);
}

hl::Step key_r() {
    return hl::key(bios_code_for_char('r'));
}

std::vector<hl::Step> into_settings() {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F3), settings_up(), hl::idle()});
    return s;
}

class RuleSetSettings : public test::GoldenTest {
  protected:
    void SetUp() override {
        test::GoldenTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        fs::create_directories("data");
        // The cast the program will read, for names to type.
        Read_strategy_file("rsys/skrstrat.cod");
    }
    static void write_settings(const std::string& text) {
        std::ofstream("data/" + std::string(kSettingsFileName)) << text;
    }
    ScopedPlayMode mode_{false};
};

// From the default players (two of the cast): R asks first, NO changes nothing, YES gives both
// sides to Mani; then every rule set in turn with its board, a press on the line, F7 still the
// black panel's, F2 back to our own rules; Accept writes the file and the next game is of the
// rule set chosen.
TEST_F(RuleSetSettings, EveryRuleSetChosenAndKept) {
    std::vector<hl::Step> s = into_settings();
    add(s, {note("start"), key_r(), question_up("Brandubh", "both Asgard players become Mani."),
            test::shot("rules-settings-question"), hl::key(bios_code_ctrl_letter('n')),
            settings_up(), hl::idle(), note("no")});
    add(s, {key_r(), question_up("Brandubh", "both Asgard players become Mani."),
            hl::key(bios_code_ctrl_letter('y')), settings_up(), hl::idle(), note("yes")});
    for (const char* label : {"r2", "r3", "r4", "r5", "r6", "r7"}) {
        add(s, {key_r(), hl::idle(), note(label)});
    }
    // A press on the line, then R on to Copenhagen.
    add(s, test::click_at(kItemX + 60, item_y(7) + 4));
    add(s, {hl::move(200, 300), hl::idle(), note("click")});
    for (int i = 0; i < 4; ++i) {
        add(s, key_r());
    }
    add(s, {hl::idle(), note("copenhagen"), test::shot("rules-settings-copenhagen")});
    // F7 flips Black's kind as before (the seventh item is not F7's), and back.
    add(s, {hl::key(Key::F7), hl::idle(), note("F7"), hl::key(Key::F7), hl::idle()});
    // F2: our own rules on the next size, then R five times to Copenhagen again.
    add(s, {hl::key(Key::F2), hl::idle(), note("F2")});
    for (int i = 0; i < 5; ++i) {
        add(s, key_r());
    }
    add(s, {hl::idle(), hl::key(Key::F6)});
    add(s, test::options_menu_up());
    add(s, {note_step([] { return "file " + file_text("data/settings.txt"); }), hl::key(Key::F2),
            test::players_turn(), note_step([] {
                return "game " + game_rules() + " own " + std::to_string(Game_plays_own_rules()) +
                       " moves " + std::to_string(Game_legal_moves().size());
            })});
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 15u);
    // The default players: a personality on each side, white's playing.
    const size_t names_at = r[0].find("13x13 F2|") + 9;
    const std::string panels = r[0].substr(names_at, r[0].find(" / ") - names_at);
    const std::string cast = r[0].substr(r[0].find(" / Runeward 13 type 1 ") + 22);
    EXPECT_EQ(r[0], "start Rules:        Runeward  R|Board Size:      13x13 F2|" + panels +
                        " / Runeward 13 type 1 " + cast);
    EXPECT_THAT(panels, ::testing::EndsWith("*"));
    EXPECT_EQ(cast.find("Mani"), std::string::npos) << cast;
    EXPECT_EQ(r[1], "no" + r[0].substr(5));
    // Mani on both sides from then on; white's the computer's.
    const std::string mani = "Mani Time-Reckoner";
    const auto line = [&](const char* label, const char* rules, const char* size, int n,
                          const char* black_mark = "") {
        return std::string(label) + " Rules:" + rules + "  R|Board Size:" + size + " F2|" + mani +
               black_mark + "|" + mani + "* / " + Rule_set_name(Game_rule_set()) + " " +
               std::to_string(n) + " type 1 " + mani + "|" + mani + " no_game 1";
    };
    const struct {
        const char* label;
        RuleSetId id;
        const char* rules;
        const char* size;
    } steps[] = {
        {"yes", RuleSetId::kBrandubh, "        Brandubh", "        7x7"},
        {"r2", RuleSetId::kTablut, "          Tablut", "        9x9"},
        {"r3", RuleSetId::kSeaBattle, "      Sea Battle", "        9x9"},
        {"r4", RuleSetId::kFetlar, "          Fetlar", "      11x11"},
        {"r5", RuleSetId::kCopenhagen, "      Copenhagen", "      11x11"},
        {"r6", RuleSetId::kTawlbwrdd, "       Tawlbwrdd", "      11x11"},
        {"r7", RuleSetId::kRuneward, "        Runeward", "      11x11"},
        {"click", RuleSetId::kBrandubh, "        Brandubh", "        7x7"},
        {"copenhagen", RuleSetId::kCopenhagen, "      Copenhagen", "      11x11"},
        {"F7", RuleSetId::kCopenhagen, "      Copenhagen", "      11x11"},
        {"F2", RuleSetId::kRuneward, "        Runeward", "      13x13"},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        Set_game_rule_set(steps[k].id);
        const int n = std::stoi(steps[k].size);  // "      11x11": 11
        EXPECT_EQ(r[2 + k], line(steps[k].label, steps[k].rules, steps[k].size, n,
                                 std::string(steps[k].label) == "F7" ? "*" : ""));
    }
    EXPECT_EQ(r[13], "file rules=copenhagen/");
    Set_game_rule_set(RuleSetId::kCopenhagen);
    Start_game_position();
    EXPECT_EQ(r[14], "game Copenhagen 11 type 1 " + mani + "|" + mani + " no_game 0 own 0 moves " +
                         std::to_string(Game_legal_moves().size()));
    Forget_game_referee();
    Set_game_rule_set(RuleSetId::kRuneward);
    for (const char* shot : {"rules-settings-question", "rules-settings-copenhagen"}) {
        test::Expect_golden(shot);
    }
}

// The settings file's rule set at start-up: the first game's players are Mani's; a personality
// chosen for another rule set is refused, and for our own rules taken; going to another rule set
// then says that side's player becomes Mani. Cancel without a game keeps the choice, as it keeps
// a size, and the file says so.
TEST_F(RuleSetSettings, ThePersonalitiesRefusedForAnotherRuleSet) {
    write_settings("classic=0\nrules=fetlar\n");
    const std::string cast_name = ai.asgard_name[3];
    std::vector<hl::Step> s = into_settings();
    add(s, {note("start"), hl::key(Key::F11), test::asgard_dialog_up()});
    add(s, test::retype(cast_name));
    add(s, {hl::key(Key::Enter), refusal_up("Fetlar"), test::shot("rules-settings-refused"),
            hl::key(Key::Enter), settings_up(), hl::idle(), note("refused")});
    // Mani himself is taken.
    add(s, {hl::key(Key::F8), test::asgard_dialog_up()});
    add(s, test::retype("Mani Time-Reckoner"));
    add(s, {hl::key(Key::Enter), settings_up(), hl::idle(), note("mani")});
    // Our own rules: the cast again.
    for (int i = 0; i < 3; ++i) {
        add(s, key_r());
    }
    add(s, {hl::idle(), hl::key(Key::F11), test::asgard_dialog_up()});
    add(s, test::retype(cast_name));
    add(s, {hl::key(Key::Enter), settings_up(), hl::idle(), note("runeward")});
    add(s, {key_r(), question_up("Brandubh", "White's Asgard player becomes Mani."),
            hl::key(bios_code_ctrl_letter('y')), settings_up(), hl::idle(), note("brandubh")});
    add(s, hl::key(Key::F5));
    add(s, test::options_menu_up());
    add(s, note_step([] { return "file " + file_text("data/settings.txt"); }));
    add(s, test::quit_with_yes());
    run(s);
    const std::string mani = "Mani Time-Reckoner";
    const std::string both = mani + "|" + mani;
    EXPECT_THAT(report(),
                ElementsAre("start Rules:          Fetlar  R|Board Size:      11x11 F2|" + mani +
                                "|" + mani + "* / Fetlar 11 type 1 " + both + " no_game 1",
                            "refused Rules:          Fetlar  R|Board Size:      11x11 F2|" + mani +
                                "|" + mani + "* / Fetlar 11 type 1 " + both + " no_game 1",
                            "mani Rules:          Fetlar  R|Board Size:      11x11 F2|" + mani +
                                "|" + mani + "* / Fetlar 11 type 1 " + both + " no_game 1",
                            "runeward Rules:        Runeward  R|Board Size:      11x11 F2|" + mani +
                                "|" + cast_name + "* / Runeward 11 type 1 " + mani + "|" +
                                cast_name + " no_game 1",
                            "brandubh Rules:        Brandubh  R|Board Size:        7x7 F2|" + mani +
                                "|" + mani + "* / Brandubh 7 type 1 " + both + " no_game 1",
                            "file classic=0/rules=brandubh/"));
    test::Expect_golden("rules-settings-refused");
}

// F1 with the pointer on the rule set's line shows that rule set's page; elsewhere the settings
// book, whose first page lists the line. A rule set the file names in another way is read.
TEST_F(RuleSetSettings, F1OnTheLineShowsTheRuleSetsPage) {
    write_settings("rules = Sea Battle\n");
    const int text_x = 27 + 14;
    const int text_y = 108 + 45;
    std::vector<hl::Step> s = into_settings();
    add(s, {hl::move(kItemX + 60, item_y(7) + 4),
            hl::wait(100),
            hl::key(Key::F1),
            wait_for_text(text_x, text_y, "SEA BATTLE, 9 x 9", 15),
            hl::key(Key::Escape),
            settings_up(),
            hl::move(200, 300),
            hl::wait(100),
            hl::key(Key::F1),
            wait_for_text(text_x, text_y, "THE SETTINGS SCREEN", 15),
            note_step([=] { return "line " + text_at(text_x, text_y + 11 * 11, 66, 15); }),
            hl::idle(),
            test::shot("help-settings-rules-1"),
            hl::key(Key::Down),
            wait_for_text(text_x, text_y, "RULES, BOARD SIZE AND THINKING LEVEL", 15),
            hl::idle(),
            test::shot("help-settings-rules-2"),
            hl::key(Key::Escape),
            settings_up(),
            hl::key(Key::F5)});
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(), ElementsAre("line Rules:        Runeward  R  the next rule set; F1 with "
                                      "the pointer"));
    for (const char* shot : {"help-settings-rules-1", "help-settings-rules-2"}) {
        test::Expect_golden(shot);
    }
}

// A value the file names no rule set by: our own rules, as without the line.
TEST_F(RuleSetSettings, AnUnknownRuleSetInTheFilePlaysOurOwnRules) {
    write_settings("rules=chess\n");
    std::vector<hl::Step> s = into_settings();
    add(s, {note_step([] {
                return text_at(kItemX, item_y(7), 25, 14) + "|" +
                       text_at(kItemX, item_y(2), 25, 14) + " " + Rule_set_name(Game_rule_set());
            }),
            hl::key(Key::F5)});
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(),
                ElementsAre("Rules:        Runeward  R|Board Size:      13x13 F2 Runeward"));
}

// With a game in progress: Cancel brings the game back with our own rules; Accept of another
// rule set asks before the game goes, and the next game is of that rule set.
TEST_F(RuleSetSettings, AGameInProgressIsGivenUpOnlyAfterTheQuestion) {
    const char* question = "Changing the rule set will destroy";
    std::vector<hl::Step> s = test::a_game_in_progress();
    add(s, {hl::key(Key::F3), settings_up(), key_r(),
            question_up("Brandubh", "both Asgard players become Mani."),
            hl::key(bios_code_ctrl_letter('y')), settings_up(), hl::idle(), hl::key(Key::F5)});
    add(s, test::options_menu_up());
    add(s, {note_step([] {
                return "cancelled " + std::string(Rule_set_name(Game_rule_set())) + " " +
                       std::to_string(game.params.board_size) + " moves " +
                       std::to_string(game.moves_played) + " file " +
                       std::to_string(fs::exists("data/settings.txt"));
            }),
            hl::key(Key::F3), settings_up(), key_r(),
            question_up("Brandubh", "both Asgard players become Mani."),
            hl::key(bios_code_ctrl_letter('y')), settings_up(), hl::idle(), hl::key(Key::F6),
            wait_for_text(
                40 +
                    message_box_width("QUERY", question, "the game in progress. Continue anyway?") /
                        2 -
                    4 * 34,
                120 + 56, question, 14),
            hl::key(bios_code_ctrl_letter('y'))});
    add(s, test::options_menu_up());
    add(s, {note(""), hl::key(Key::F2), test::players_turn(),
            note_step([] { return "game " + game_rules(); })});
    add(s, test::quit_through_options());
    run(s);
    const std::string mani = "Mani Time-Reckoner";
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], "cancelled Runeward 13 moves 2 file 0");
    EXPECT_THAT(r[1],
                ::testing::EndsWith(" / Brandubh 7 type 1 " + mani + "|" + mani + " no_game 1"));
    EXPECT_EQ(r[2], "game Brandubh 7 type 1 " + mani + "|" + mani + " no_game 0");
    EXPECT_EQ(file_text("data/settings.txt"), "rules=brandubh/");
}

// A settings file that cannot be read or written (a folder stands in its place): our own rules
// at start-up, and the rule set chosen is played but the failed write is said, the folder left.
TEST_F(RuleSetSettings, ASettingsFileThatCannotBeWrittenIsReported) {
    fs::create_directories("data/settings.txt/inside");
    const std::string line1 = "Can't keep the rule set in the settings file:";
    std::vector<hl::Step> s = into_settings();
    add(s, {note_step([] { return std::string("start ") + Rule_set_name(Game_rule_set()); }),
            key_r(), question_up("Brandubh", "both Asgard players become Mani."),
            hl::key(bios_code_ctrl_letter('y')), settings_up(), hl::idle(), hl::key(Key::F6),
            wait_for_text(320 - 4 * static_cast<int>(line1.size()), 164 + 56, line1, 14),
            hl::key(Key::Enter)});
    add(s, test::options_menu_up());
    add(s, {note_step([] { return std::string("after ") + Rule_set_name(Game_rule_set()); })});
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(), ElementsAre("start Runeward", "after Brandubh"));
    EXPECT_TRUE(fs::is_directory("data/settings.txt/inside"));
}

// The classic mode: six items, R does nothing, and the file's rule set is not played.
TEST_F(RuleSetSettings, TheClassicModeOffersOurOwnRulesOnly) {
    const ScopedPlayMode classic(true);
    write_settings("rules=copenhagen\n");
    std::vector<hl::Step> s = into_settings();
    add(s, {key_r(), hl::idle(), note_step([] {
                return "[" + text_at(kItemX, item_y(7), 25, 14) + "] " +
                       text_at(kItemX, item_y(2), 25, 14) + " " + Rule_set_name(Game_rule_set());
            }),
            hl::key(Key::F6)});
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), test::players_turn(), note_step([] {
                return "game " + std::string(Rule_set_name(Game_rule_set())) + " " +
                       std::to_string(game.params.board_size) + " own " +
                       std::to_string(Game_plays_own_rules());
            })});
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(report(),
                ElementsAre("[] Board Size:      13x13 F2 Runeward", "game Runeward 13 own 1"));
    EXPECT_EQ(file_text("data/settings.txt"), "rules=copenhagen/");
}

}  // namespace
}  // namespace rw
