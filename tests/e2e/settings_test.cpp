// The settings menu played whole, by input alone: board sizes and thinking levels, the help,
// both player panels with their function keys, the side swap, personalities chosen by exact,
// misspelt and title-wrapped names, the information pages, Midgard names, Cancel bringing the
// game in progress back and Accept after a size change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/strong_player.h"
#include "control/settings.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "replay_fixture.h"
#include "rules/rules.h"
#include "screens/player_select.h"
#include "screens_fixture.h"

namespace rw {
namespace {

using test::add;
using test::asgard_dialog_up;
using test::asgard_text;
using test::item_y;
using test::kAsgardX;
using test::kAsgardY;
using test::kItemX;
using test::midgard_dialog_up;
using test::note_step;
using test::pick_names;
using test::retype;
using test::settings_up;
using test::text_at;
using test::TypedNames;
using test::wait_for_text;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace hl = headless;
namespace fs = std::filesystem;

// ---- What the settings screen shows ----

// A name field of a panel: its text, with '*' after it when it is the highlighted one.
std::string field(int x, int y) {
    const std::string on = text_at(x, y, 19, 13);
    if (!on.empty()) {
        return on + "*";
    }
    return text_at(x, y, 19, 8);
}

// The items that change and the four names of the two panels, as the screen shows them.
std::string settings_screen() {
    return text_at(kItemX, item_y(2), 25, 14) + "|" + text_at(kItemX, item_y(4), 25, 14) + "|" +
           field(128, 44) + "|" + field(128, 74) + "|" + field(128, 398) + "|" + field(128, 428);
}

// The game's settings and players.
std::string settings_state() {
    const Params& p = game.params;
    return std::to_string(p.board_size) + " type " + std::to_string(p.game_type) + " midgard " +
           std::to_string(p.midgard_colour) + " levels " + std::to_string(p.level[0]) +
           std::to_string(p.level[1]) + " no_game " + std::to_string(control.no_game) + " " +
           players.black_name + "|" + players.white_name;
}

hl::Step note_screen(const std::string& label) {
    return note_step([label] { return label + " " + settings_screen(); });
}
hl::Step note_state(const std::string& label) {
    return note_step([label] { return label + " " + settings_state(); });
}

// From start-up into the settings menu with the default players.
std::vector<hl::Step> into_settings() {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F3), settings_up()});
    return s;
}

class Settings : public test::ReplayTest {
  protected:
    void SetUp() override {
        test::ReplayTest::SetUp();
        // The cast the program will read, for names to type.
        Read_strategy_file("rsys/skrstrat.cod");
    }
};

// The time a move takes, as the settings show it under the menu outside the classic mode: a
// text for every level of the board sizes offered, growing with the level; none for a level a
// size does not have or a size the menu does not offer.
TEST(ThinkingTime, EveryLevelOfTheOfferedSizesSaysWhatItCosts) {
    const auto seconds_of = [](const std::string& text) {
        if (text == "under a second a move") {
            return 0;
        }
        int n = 0;
        char unit[8] = "";
        EXPECT_EQ(std::sscanf(text.c_str(), "about %d %7s a move", &n, unit), 2) << text;
        return std::string(unit) == "min" ? 60 * n : n;
    };
    for (const int16_t size : {7, 11, 13}) {
        const int16_t highest = Highest_level(static_cast<int16_t>((size - 5) / 2));
        int before = 0;
        for (int16_t level = 1; level <= highest; ++level) {
            const std::string text = Thinking_time_text(level, size);
            EXPECT_LE(text.size(), 26u) << text;  // the line's room under the menu
            const int seconds = seconds_of(text);
            EXPECT_GE(seconds, before) << size << " " << level << " " << text;
            before = seconds;
        }
        EXPECT_EQ(Thinking_time_text(static_cast<int16_t>(highest + 1), size), "") << size;
    }
    EXPECT_EQ(Thinking_time_text(1, 7), "under a second a move");
    // The deepest level of the small board takes many seconds a move.
    EXPECT_GE(seconds_of(Thinking_time_text(7, 7)), 10) << Thinking_time_text(7, 7);
    EXPECT_EQ(Thinking_time_text(3, 9), "");
}

TEST_F(Settings, SizesLevelsAndHelpWithoutAGame) {
    std::vector<hl::Step> s = into_settings();
    add(s, {note_screen("start"), test::shot("settings-start")});
    // F4 up to the highest level of 13 x 13, and round.
    for (const char* label : {"F4 a", "F4 b", "F4 c"}) {
        add(s, {hl::key(Key::F4), hl::idle(), note_screen(label)});
    }
    add(s, {hl::key(Key::F4), hl::key(Key::F4), hl::key(Key::F4), hl::idle()});
    // F2: 7, then level 7 there, then 11 lowers it to 5, 13 to 4, and 7 again.
    add(s, {hl::key(Key::F2), hl::idle(), note_screen("F2 7")});
    add(s, {hl::key(Key::F4), hl::key(Key::F4), hl::key(Key::F4), hl::idle()});
    add(s, {note_screen("level 7"), test::shot("settings-7")});
    for (const char* label : {"F2 11", "F2 13", "F2 7 again"}) {
        add(s, {hl::key(Key::F2), hl::idle(), note_screen(label)});
    }
    add(s, note_step([] {
            return "preview " + std::to_string(game.params.board_size) + " " +
                   std::to_string(board_view.boardgraphic ? board_view.boardgraphic->squareSize
                                                          : 0);
        }));
    // F1: the settings help, every page, and back.
    const int help_x = 27 + 292 - 52;
    add(s, {hl::key(Key::F1), wait_for_text(help_x, 108 + 27, "SETTINGS HELP", 14)});
    for (int page = 1; page <= 5; ++page) {
        add(s, note_step([] { return "help " + text_at(27 + 14, 108 + 45, 13, 15); }));
        add(s, {hl::key(Key::Down), hl::idle()});
    }
    add(s, note_step([] { return "help end " + text_at(27 + 14, 108 + 45, 13, 15); }));
    add(s, {hl::key(Key::Escape), settings_up(), note_screen("after help")});
    // Cancel with no game in progress: the changes stay.
    add(s, hl::key(Key::F5));
    add(s, test::options_menu_up());
    add(s, note_state("cancelled"));
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_GE(r.size(), 2u);
    // The default players: black "You", white a personality drawn at random.
    const std::string names = r[0].substr(r[0].find("F4|") + 2);
    const std::string white = r.back().substr(r.back().find(" You|") + 5);
    EXPECT_THAT(names, ::testing::EndsWith("|You*|" + white + "*|You"));
    EXPECT_EQ(r[0], "start Board Size:      13x13 F2|Thinking:      2 hasty F4" + names);
    EXPECT_THAT(r, Contains("F4 a Board Size:      13x13 F2|Thinking:      3 brisk F4" + names));
    EXPECT_THAT(r, Contains("F4 b Board Size:      13x13 F2|Thinking: 4 thoughtful F4" + names));
    EXPECT_THAT(r, Contains("F4 c Board Size:      13x13 F2|Thinking:       1 rash F4" + names));
    EXPECT_THAT(r, Contains("F2 7 Board Size:        7x7 F2|Thinking: 4 thoughtful F4" + names));
    EXPECT_THAT(r, Contains("level 7 Board Size:        7x7 F2|Thinking:   7 profound F4" + names));
    EXPECT_THAT(r, Contains("F2 11 Board Size:      11x11 F2|Thinking:   5 thorough F4" + names));
    EXPECT_THAT(r, Contains("F2 13 Board Size:      13x13 F2|Thinking: 4 thoughtful F4" + names));
    EXPECT_THAT(r,
                Contains("F2 7 again Board Size:        7x7 F2|Thinking: 4 thoughtful F4" + names));
    EXPECT_THAT(r, Contains("preview 7 36"));
    for (int page = 1; page <= 5; ++page) {
        EXPECT_THAT(r, Contains("help Help 2 page " + std::to_string(page)));
    }
    EXPECT_THAT(r, Contains("help end Help 2 page 5"));
    EXPECT_THAT(r,
                Contains("after help Board Size:        7x7 F2|Thinking: 4 thoughtful F4" + names));
    EXPECT_THAT(r, Contains(HasSubstr("cancelled 7 type 1 midgard -1 levels 44 no_game 1 You|")));
}

// Every function key of the panels, the side swap with one and with two computer players, and
// both panels flipped.
TEST_F(Settings, SwapSidesAndThePlayerKinds) {
    std::vector<hl::Step> s = into_settings();
    add(s, {note_screen("start"), note_state("start")});
    // One computer player: the computer takes the other colour, both panels flip.
    add(s, {hl::key(Key::F3), hl::idle(), note_screen("swap one"), note_state("swap one")});
    // F10: White becomes a computer player too.
    add(s, {hl::key(Key::F10), hl::idle(), note_screen("F10"), note_state("F10")});
    // Two computer players: only the names change sides.
    add(s, {hl::key(Key::F3), hl::idle(), note_screen("swap two"), note_state("swap two")});
    // F7 twice: Black's kind goes and comes back; F10 makes White a person again.
    add(s, {hl::key(Key::F7), hl::idle(), note_screen("F7"), hl::key(Key::F7), hl::idle(),
            note_screen("F7 F7"), hl::key(Key::F10), hl::idle()});
    add(s, {hl::key(Key::F6)});
    add(s, test::options_menu_up());
    add(s, note_state("accepted"));
    // The game then starts with those players: the computer, now black, moves first.
    add(s, {hl::key(Key::F2), test::players_turn()});
    add(s, note_step([] {
            return "game " + settings_state() + " shown " + text_at(416, 183, 20, 1) + "|" +
                   text_at(416, 197, 20, 15) + " moves " + std::to_string(game.moves_played);
        }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 12u);
    // The default players: "You" with black (personality Q in the panel), a personality P with
    // white. The panels: black's personality and name, white's ('*' the highlighted one).
    const std::string panels = r[0].substr(r[0].find(" F4|") + 4);
    const std::string q = panels.substr(0, panels.find('|'));
    const std::string p = r[1].substr(r[1].find(" You|") + 5);
    EXPECT_EQ(panels, q + "|You*|" + p + "*|You");
    EXPECT_EQ(r[1], "start 13 type 1 midgard -1 levels 22 no_game 1 You|" + p);
    // One computer player: the computer now plays black, the person white.
    EXPECT_THAT(r[2], ::testing::EndsWith(" F4|" + p + "*|You|" + q + "|You*"));
    EXPECT_EQ(r[3], "swap one 13 type 1 midgard 1 levels 22 no_game 1 " + p + "|You");
    // Two computer players: the swap exchanges the names only.
    EXPECT_THAT(r[4], ::testing::EndsWith(" F4|" + p + "*|You|" + q + "*|You"));
    EXPECT_EQ(r[5], "F10 13 type 1 midgard 1 levels 22 no_game 1 " + p + "|" + q);
    EXPECT_THAT(r[6], ::testing::EndsWith(" F4|" + q + "*|You|" + p + "*|You"));
    EXPECT_EQ(r[7], "swap two 13 type 1 midgard -1 levels 22 no_game 1 " + q + "|" + p);
    EXPECT_THAT(r[8], ::testing::EndsWith(" F4|" + q + "|You*|" + p + "*|You"));
    EXPECT_THAT(r[9], ::testing::EndsWith(" F4|" + q + "*|You|" + p + "*|You"));
    EXPECT_EQ(r[10], "accepted 13 type 1 midgard 1 levels 22 no_game 1 " + q + "|You");
    EXPECT_EQ(r[11], "game 13 type 1 midgard 1 levels 22 no_game 0 " + q + "|You shown " + q +
                         "|You moves 1");
}

// A personality by its exact name in mixed case, by a misspelt name (corrected, then taken with
// a second OK), by a name only its main word finds, a name nobody has, and INFO with its pages.
TEST_F(Settings, ChoosingPersonalitiesByName) {
    const TypedNames n = pick_names();
    ASSERT_GE(n.misspelt, 0) << "no name in the cast to misspell";
    ASSERT_GE(n.titled, 0) << "no name in the cast found only by its main word";
    int16_t d = 0;
    nearest_personality(n.nobody, &d);
    ASSERT_GT(d, kMatchThreshold);
    const std::string exact = ai.asgard_name[n.exact];
    const std::string misspelt = ai.asgard_name[n.misspelt];
    const std::string titled = ai.asgard_name[n.titled];
    std::vector<hl::Step> s = into_settings();
    // F8: Black's personality, typed exactly but in the other case.
    add(s, {hl::key(Key::F8), asgard_dialog_up()});
    add(s, retype(n.exact_typed));
    add(s, {hl::key(Key::Enter), settings_up(), hl::idle(), note_screen("exact")});
    // F11: White's, misspelt: corrected in the field, taken with the second OK.
    add(s, {hl::key(Key::F11), asgard_dialog_up()});
    add(s, retype(n.misspelt_typed));
    add(s,
        {hl::key(Key::Enter), wait_for_text(kAsgardX + 15, kAsgardY + 88, misspelt, 15), hl::idle(),
         test::shot("settings-corrected"), note_step([] { return "corrected " + asgard_text(); }),
         hl::key(Key::Enter), settings_up(), hl::idle(), note_screen("misspelt")});
    // F8: a name behind titles.
    add(s, {hl::key(Key::F8), asgard_dialog_up()});
    add(s, retype(n.titled_typed));
    add(s, {hl::key(Key::Enter), wait_for_text(kAsgardX + 15, kAsgardY + 88, titled, 15),
            hl::key(Key::Enter), settings_up(), hl::idle(), note_screen("titled")});
    // F8: nobody of that name; the dialog comes back, Esc leaves it.
    add(s, {hl::key(Key::F8), asgard_dialog_up()});
    add(s, retype(n.nobody));
    add(s, {hl::key(Key::Enter),
            wait_for_text(kAsgardX + 140 - 104, kAsgardY + 56, "No one of that name found.", 14),
            note_step([] { return std::string("nobody"); }), hl::key(Key::Enter),
            asgard_dialog_up(), hl::idle(), note_step([] { return "again " + asgard_text(); }),
            hl::key(Key::Escape), settings_up(), hl::idle(), note_screen("cancelled")});
    // F11, INFO on the exact name: the pages up to the last one there is, then back.
    const std::string caption_start = "Asgard Player: " + exact;
    add(s, {hl::key(Key::F11), asgard_dialog_up()});
    add(s, retype(exact));
    add(s, {hl::key(Key::F1), wait_for_text(9 + 197 - 156, 105 + 27, caption_start, 14), hl::idle(),
            test::shot("settings-info"), note_step([] {
                return "info " + text_at(50, 132, 39, 14) + "|" + text_at(23, 150, 40, 15);
            })});
    for (int i = 0; i < 5; ++i) {
        add(s, {hl::key(Key::Down), hl::idle()});
    }
    add(s, note_step([] {
            return "info last " + text_at(50, 132, 39, 14) + "|" + text_at(23, 150, 40, 15);
        }));
    add(s, {hl::key(Key::Escape), asgard_dialog_up(), hl::idle(),
            note_step([] { return "back " + asgard_text(); }), hl::key(Key::Enter), settings_up(),
            hl::idle(), note_screen("info chosen"), note_state("state")});
    add(s, hl::key(Key::F6));
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 12u);
    EXPECT_THAT(r[0], HasSubstr("F4|" + exact + "|You*|"));
    EXPECT_EQ(r[1], "corrected " + misspelt);
    EXPECT_THAT(r[2], ::testing::EndsWith("|" + misspelt + "*|You"));
    EXPECT_THAT(r[3], HasSubstr("F4|" + titled + "|You*|" + misspelt + "*|"));
    EXPECT_EQ(r[4], "nobody");
    EXPECT_EQ(r[5], "again " + n.nobody);
    EXPECT_EQ(r[6].substr(r[6].find(' ')), r[3].substr(r[3].find(' ')));
    EXPECT_THAT(r[7], ::testing::StartsWith("info " + caption_start));
    // The stand-in description pages: two of them, "Information N page P".
    const std::string file = info_page_name(n.exact, 0);
    const std::string number = file.substr(10, file.size() - 15);
    EXPECT_THAT(r[7], ::testing::EndsWith(" 1|Information " + number + " page 1"));
    EXPECT_THAT(r[8], ::testing::StartsWith("info last " + caption_start));
    EXPECT_THAT(r[8], ::testing::EndsWith(" 2|Information " + number + " page 2"));
    EXPECT_EQ(r[9], "back " + exact);
    EXPECT_THAT(r[10], ::testing::EndsWith("|" + exact + "*|You"));
    EXPECT_EQ(r[11], "state 13 type 1 midgard -1 levels 22 no_game 1 You|" + exact);
}

// The strong player is one more Asgard player after the cast outside the classic mode: his
// exact name chooses him for white, the line under the menu tells his time a move, and Down
// from the last of the cast shows his name. The classic mode offers the cast alone: his name
// finds no one, or the nearest of the cast, and Down changes nothing.
TEST_F(Settings, TheStrongPlayerIsOfferedOutsideTheClassicModeOnly) {
    const std::string name = kStrongPlayerName;
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "default");
        ScopedPlayMode mode(classic);
        int16_t distance = 0;
        const int16_t nearest = nearest_personality(name, &distance);
        ASSERT_TRUE(!classic || nearest != kStrongPlayer);
        std::vector<hl::Step> s = into_settings();
        add(s, {hl::key(Key::F11), asgard_dialog_up()});
        add(s, retype(name));
        add(s, hl::key(Key::Enter));
        if (!classic) {
            add(s, {settings_up(), hl::idle(),
                    note_step([] { return "line [" + text_at(415, 160, 27, 15) + "]"; })});
        } else if (distance > kMatchThreshold) {
            add(s, {wait_for_text(kAsgardX + 140 - 104, kAsgardY + 56, "No one of that name found.",
                                  14),
                    hl::key(Key::Enter), asgard_dialog_up(), hl::key(Key::Escape), settings_up(),
                    hl::idle()});
        } else {
            add(s, {wait_for_text(
                        kAsgardX + 15, kAsgardY + 88,
                        std::string(ai.asgard_name[nearest]).substr(0, kNameCompareLength), 15),
                    hl::key(Key::Escape), settings_up(), hl::idle()});
        }
        add(s, {note_state("chosen"),
                note_step([] { return "white " + std::to_string(players.white_personality); })});
        // Up and Down step through the offered names (the default mode only): after the last
        // of the cast comes the strong player, then the first of the cast again.
        const std::string last = std::string(ai.asgard_name[kPersonalities - 1]).substr(0, 19);
        const std::string first = std::string(ai.asgard_name[0]).substr(0, 19);
        add(s, {hl::key(Key::F8), asgard_dialog_up()});
        add(s, retype(last));
        add(s, {wait_for_text(kAsgardX + 15, kAsgardY + 88, last, 15), hl::key(Key::Down),
                hl::idle(), note_step([] { return "down " + test::asgard_text(); })});
        if (!classic) {
            add(s, {hl::key(Key::Down), wait_for_text(kAsgardX + 15, kAsgardY + 88, first, 15),
                    hl::key(Key::Up), wait_for_text(kAsgardX + 15, kAsgardY + 88, name, 15),
                    hl::key(Key::Enter), settings_up()});
        } else {
            add(s, {hl::key(Key::Escape), settings_up()});
        }
        add(s, {hl::idle(),
                note_step([] { return "black " + std::to_string(players.black_personality); })});
        add(s, hl::key(Key::F6));
        add(s, test::options_menu_up());
        add(s, test::quit_with_yes());
        run(s);
        const std::vector<std::string> r = report();
        if (!classic) {
            ASSERT_EQ(r.size(), 5u);
            EXPECT_EQ(r[0], "line [Mani: about 2 s a move]");
            EXPECT_THAT(r[1], ::testing::EndsWith("|" + name));
            EXPECT_EQ(r[2], "white " + std::to_string(kStrongPlayer));
            EXPECT_EQ(r[3], "down " + name);
            EXPECT_EQ(r[4], "black " + std::to_string(kStrongPlayer));
        } else {
            ASSERT_EQ(r.size(), 4u);
            EXPECT_THAT(r[0], ::testing::Not(HasSubstr(name)));
            EXPECT_NE(r[1], "white " + std::to_string(kStrongPlayer));
            EXPECT_EQ(r[2], "down " + last);
            EXPECT_NE(r[3], "black " + std::to_string(kStrongPlayer));
        }
    }
}

// Midgard names: empty gives "You", a long one keeps 19 characters; a computer side's name
// stays its personality's until the side is given to a person.
TEST_F(Settings, MidgardNames) {
    std::vector<hl::Step> s = into_settings();
    add(s, {hl::key(Key::F9), midgard_dialog_up()});
    add(s, retype("Sigrid Storrada Toskadotr"));  // 25 characters
    add(s,
        {hl::key(Key::Enter), settings_up(), hl::idle(), note_screen("long"), note_state("long")});
    add(s, {hl::key(Key::F9), midgard_dialog_up()});
    add(s, retype(""));
    add(s, {hl::key(Key::Enter), settings_up(), hl::idle(), note_state("empty")});
    add(s, {hl::key(Key::F12), midgard_dialog_up()});
    add(s, retype("Gisli"));
    add(s, {hl::key(Key::Enter), settings_up(), hl::idle(), note_screen("white named"),
            note_state("white named")});
    add(s, {hl::key(Key::F10), hl::idle(), note_state("white a person")});
    // Esc in the name dialog leaves the name alone.
    add(s, {hl::key(Key::F12), midgard_dialog_up()});
    add(s, test::type_text("Ketil"));
    add(s, {hl::key(Key::Escape), settings_up(), hl::idle(), note_state("escaped")});
    add(s, hl::key(Key::F6));
    add(s, test::options_menu_up());
    add(s, note_state("accepted"));
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 8u);
    const std::string p = r[1].substr(r[1].find('|') + 1);
    EXPECT_THAT(r[0], HasSubstr("|Sigrid Storrada Tos*|"));
    EXPECT_EQ(r[1], "long 13 type 1 midgard -1 levels 22 no_game 1 Sigrid Storrada Tos|" + p);
    EXPECT_EQ(r[2], "empty 13 type 1 midgard -1 levels 22 no_game 1 You|" + p);
    EXPECT_THAT(r[3], ::testing::EndsWith("|" + p + "*|Gisli"));
    EXPECT_EQ(r[4], "white named 13 type 1 midgard -1 levels 22 no_game 1 You|" + p);
    EXPECT_EQ(r[5], "white a person 13 type 1 midgard -1 levels 22 no_game 1 You|Gisli");
    EXPECT_EQ(r[6], "escaped 13 type 1 midgard -1 levels 22 no_game 1 You|Gisli");
    EXPECT_EQ(r[7], "accepted 13 type 2 midgard -1 levels 22 no_game 1 You|Gisli");
}

// The longest names the settings take (19 characters) are shown whole: in the name dialog while
// typed, in the panels' fields, and beside the status on the game screen.
TEST_F(Settings, TheLongestNamesAreShownWhole) {
    const std::string black = "Asgeir Thorvaldsson";
    const std::string white = "Gudrun Osvifsdottir";
    ASSERT_EQ(black.size(), static_cast<size_t>(kNameCompareLength));
    ASSERT_EQ(white.size(), static_cast<size_t>(kNameCompareLength));
    std::vector<hl::Step> s = into_settings();
    add(s, {hl::key(Key::F9), midgard_dialog_up()});
    add(s, retype(black));
    add(s, {hl::idle(), test::shot("long-name-dialog"),
            note_step([] { return "typed " + text_at(114 + 15, 150 + 88, 20, 15); })});
    add(s, {hl::key(Key::Enter), settings_up()});
    add(s, {hl::key(Key::F10), hl::key(Key::F12), midgard_dialog_up()});
    add(s, retype(white));
    add(s, {hl::key(Key::Enter), settings_up(), hl::idle(), test::shot("long-name-settings"),
            note_screen("panels")});
    add(s, hl::key(Key::F6));
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), wait_for_text(416, 183, black.substr(0, 10), 1), hl::wait(500),
            test::shot("long-name-game"), note_step([] {
                return "game " + text_at(416, 183, 20, 1) + "|" + text_at(416, 197, 20, 15) + "|" +
                       text_at(570, 183, 7, 13);
            })});
    add(s, {hl::key(Key::F3)});
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(), ElementsAre("typed " + black,
                                      AllOf(HasSubstr("|" + black + "*|"),
                                            ::testing::EndsWith("|" + white + "*")),
                                      "game " + black + "|" + white + "|to move"));
}

// Cancel brings back the game in progress exactly: the same saved game before and after.
TEST_F(Settings, CancelBringsBackTheGameInProgress) {
    std::vector<hl::Step> s = test::a_game_in_progress();
    using test::save_as;
    add(s, save_as("data/before.rwg"));
    add(s, {hl::key(Key::F3), settings_up()});
    for (Key k : {Key::F2, Key::F3, Key::F4, Key::F7, Key::F10, Key::F2}) {
        add(s, {hl::key(k), hl::idle()});
    }
    add(s, note_state("changed"));
    add(s, hl::key(Key::F5));
    add(s, test::options_menu_up());
    add(s, save_as("data/after.rwg"));
    add(s, note_state("cancelled"));
    add(s, {hl::key(Key::F4), test::players_turn()});
    add(s, note_step([] {
            return "resumed " + std::to_string(game.moves_played) + " " + text_at(416, 183, 20, 1) +
                   "|" + text_at(416, 197, 20, 15);
        }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], "saved data/before.rwg 0");
    EXPECT_THAT(r[1], HasSubstr("changed 11 type 1 midgard 1 levels 33 no_game 0 "));
    EXPECT_EQ(r[2], "saved data/after.rwg 0");
    EXPECT_THAT(r[3], HasSubstr("cancelled 13 type 1 midgard -1 levels 22 no_game 0 You|"));
    EXPECT_THAT(r[4], ::testing::StartsWith("resumed 2 You|"));
    const std::string before = test::Read_file("data/before.rwg");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(test::Read_file("data/after.rwg"), before);
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator("data")) {
        EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
    }
}

// Away from the starting size and back: the game in progress again, with the players chosen on
// the way. Accept after a size change asks first: NO keeps the screen, YES leaves without a
// game, and the next game has the new size.
TEST_F(Settings, AcceptAfterASizeChange) {
    const TypedNames n = pick_names();
    const std::string exact = ai.asgard_name[n.exact];
    std::vector<hl::Step> s = test::a_game_in_progress();
    add(s, {hl::key(Key::F3), settings_up()});
    add(s, {hl::key(Key::F11), asgard_dialog_up()});
    add(s, retype(exact));
    add(s, {hl::key(Key::Enter), settings_up(), hl::idle()});
    add(s, {hl::key(Key::F2), hl::idle(), note_state("7")});
    add(s, {hl::key(Key::F2), hl::key(Key::F2), hl::idle(), note_state("13 again"),
            note_step([] { return "moves " + std::to_string(game.moves_played); })});
    add(s, {hl::key(Key::F2), hl::key(Key::F4), hl::idle(), hl::key(Key::F6),
            wait_for_text(40 + 172 - 144, 120 + 56, "Changing the board size will destroy", 14),
            test::shot("settings-question"), hl::key(bios_code_ctrl_letter('n')), settings_up(),
            hl::idle(), note_state("no")});
    add(s, {hl::key(Key::F6),
            wait_for_text(40 + 172 - 144, 120 + 56, "Changing the board size will destroy", 14),
            hl::key(bios_code_ctrl_letter('y'))});
    add(s, test::options_menu_up());
    add(s, note_state("yes"));
    add(s, {hl::key(Key::F2), test::players_turn()});
    add(s, note_step([] {
            return "game " + settings_state() + " shown " + text_at(416, 183, 20, 1) + "|" +
                   text_at(416, 197, 20, 15) + " squares " +
                   std::to_string(board_view.boardgraphic->squareSize) + " depth " +
                   std::to_string(ai.max_depth[1]);
        }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0], "7 7 type 1 midgard -1 levels 22 no_game 0 You|" + exact);
    EXPECT_EQ(r[1], "13 again 13 type 1 midgard -1 levels 22 no_game 0 You|" + exact);
    EXPECT_EQ(r[2], "moves 2");
    EXPECT_EQ(r[3], "no 7 type 1 midgard -1 levels 33 no_game 0 You|" + exact);
    EXPECT_EQ(r[4], "yes 7 type 1 midgard -1 levels 33 no_game 1 You|" + exact);
    EXPECT_EQ(r[5], "game 7 type 1 midgard -1 levels 33 no_game 0 You|" + exact + " shown You|" +
                        exact + " squares 54 depth 3");
}

// Closing the window in the settings menu keeps the game in progress as it was before the menu
// (the changes on the screen are not yet accepted), and leaves no temporary file behind; without
// a game in progress nothing is kept.
TEST_F(Settings, ClosingTheWindowKeepsTheGameInProgress) {
    std::vector<hl::Step> s = test::a_game_in_progress();
    add(s, {hl::key(Key::F3), settings_up(), hl::key(Key::F2), hl::key(Key::F3), hl::idle(),
            note_state("closing"), hl::close()});
    run(s);
    EXPECT_THAT(report(), ElementsAre(HasSubstr("closing 7 ")));
    std::string reason;
    const auto kept = Read_saved_game_file("data/closed-window.rwg", &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->params.board_size, 13);
    EXPECT_EQ(kept->params.midgard_colour, -1);
    EXPECT_EQ(kept->moves_played, 2);
    for (const auto& entry : fs::directory_iterator("data")) {
        EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
    }
    fs::remove("data/closed-window.rwg");
    std::vector<hl::Step> fresh = into_settings();
    add(fresh, {hl::key(Key::F2), hl::idle(), hl::close()});
    run(fresh);
    EXPECT_FALSE(fs::exists("data/closed-window.rwg"));
}

}  // namespace
}  // namespace rw
