// The strong player, Mani Time-Reckoner, in the default mode, end to end: chosen by name in the
// settings after a look at his INFO pages, the line saying his time a move, a game against him
// with the hint on both sides' turns, his thinking by the clock stopped by Force move, and the
// game saved and loaded naming him. Golden screens of the choice, his pages and the settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ai/strong_player.h"
#include "core/play_mode.h"
#include "golden_fixture.h"
#include "screens_fixture.h"
#include "toolkit/cap_windows.h"

namespace rw {
namespace {

using test::add;
using test::note_step;
using test::persons_turn;
using test::text_at;
using test::wait_for_text;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace hl = headless;

class StrongOpponent : public test::GoldenTest {
  protected:
    void TearDown() override {
        strong_player.test_depth = 0;
        test::GoldenTest::TearDown();
    }
    ScopedPlayMode mode_{false};
};

// The strong player thinks about its own move now.
hl::Step strong_player_thinking() {
    return hl::until([] { return !Midgard_to_move() && Strong_turn() && hl::searching(); });
}

// The file box of the default mode (its caption centred on x 233, its list's first row).
constexpr int kBoxCentre = 85 + 296 / 2;
constexpr int kBoxY = 139;

// Save game from the options menu under the proposed name, and its confirmation closed.
std::vector<hl::Step> save_as_proposed() {
    return {hl::key(Key::F6),
            hl::wait(50),
            wait_for_text(kBoxCentre - 4 * 14, kBoxY + 27, "SAVE FILE NAME", 14),
            hl::key(Key::Enter),
            wait_for_text(320 - 4 * 21, 164 + 56, "Saved as runeward.rwg", 14),
            hl::key(Key::Enter)};
}

std::string info_lines() {
    return text_at(415 + 14, 374 + 24, 24, 14) + "][" + text_at(415 + 14, 374 + 35, 24, 14);
}

std::string number(int n) {
    return std::to_string(n);
}

// The first legal half-move of black on 7 x 7, as typed.
std::string first_move_on_seven() {
    Clear_rules_state();
    game.params.board_size = 7;
    Start_position();
    char text[kMoveTextSize];
    return Format_move(strong::Search::Legal_moves().front(), text);
}

// From the start to the settings: 7 x 7, and Mani typed for white into his box, still open.
std::vector<hl::Step> mani_typed_for_white_on_seven() {
    const std::string name = kStrongPlayerName;
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F3), test::settings_up(), hl::key(Key::F2),
            wait_for_text(407 + 14, 44 + 24 + 11, "Board Size:        7x7 F2", 14)});
    add(s, {hl::key(Key::F11), test::asgard_dialog_up()});
    add(s, test::retype(name));
    add(s, {wait_for_text(test::kAsgardX + 15, test::kAsgardY + 88, name, 15), hl::idle()});
    return s;
}

TEST_F(StrongOpponent, ChosenPlayedForcedSavedAndLoaded) {
    // A first move for black on 7 x 7, and his thinking to a small depth (the tests' hook) until
    // the part by the clock.
    const std::string first_text = first_move_on_seven();
    strong_player.test_depth = 3;
    const std::string name = kStrongPlayerName;

    // The settings: 7 x 7, then Mani typed for white; his two INFO pages; chosen.
    std::vector<hl::Step> s = mani_typed_for_white_on_seven();
    add(s, test::shot("strong-choice"));
    add(s, {hl::key(Key::F1), wait_for_text(50, 105 + 27, "Asgard Player: " + name, 14), hl::idle(),
            test::shot("strong-info"), note_step([] {
                return "info " + text_at(50, 132, 39, 14) + "|" + text_at(23, 150, 40, 15);
            }),
            hl::key(Key::Down), wait_for_text(23, 150, "BY THE CLOCK", 15), hl::idle(),
            test::shot("strong-info-2"), hl::key(Key::Escape), test::asgard_dialog_up(),
            hl::key(Key::Enter), test::settings_up(), hl::idle(), test::shot("strong-settings"),
            note_step([] {
                return "settings [" + text_at(415, 160, 27, 15) + "][" + text_at(128, 398, 19, 8) +
                       text_at(128, 398, 19, 13) + "]";
            })});
    add(s, hl::key(Key::F6));
    add(s, test::options_menu_up());
    // A new game: "You" with black against him; the hint while he ponders.
    add(s, {hl::key(Key::F2), persons_turn(0), note_step([] {
                return "players " + number(players.black_personality) + " " +
                       number(players.white_personality) + " " + players.black_name + "|" +
                       players.white_name;
            }),
            hl::key(Key::F5), wait_for_text(415 + 14, 374 + 24, "Consider", 14),
            note_step([] { return "hint [" + info_lines() + "]"; })});
    add(s, test::type_move(first_text));
    add(s, {persons_turn(2), note_step([] {
                return "replied " + number(game.moves_played) + " [" + test::Last_record_line() +
                       "]";
            })});
    // By the clock now: Swap sides gives him black, to move. The hint while he thinks, then
    // Force move: he plays his best move so far at once, long before his time is up.
    add(s,
        {hl::call([] { strong_player.test_depth = 0; }), hl::key(Key::F4), strong_player_thinking(),
         hl::key(Key::F5), wait_for_text(415 + 14, 374 + 24, "Considering", 14),
         note_step([] { return "considering [" + info_lines() + "]"; }), strong_player_thinking(),
         hl::key(Key::F7), persons_turn(3), note_step([] {
             return "forced " + number(game.moves_played) + " [" + test::Last_record_line() + "] " +
                    (strong_player.thought_ms < Strong_move_ms(game.params.level[0])
                         ? "before the time"
                         : "after " + number(static_cast<int>(strong_player.thought_ms)));
         })});
    // Saved, and loaded over the game (the list's first file, then YES).
    add(s, hl::key(Key::F3));
    add(s, test::options_menu_up());
    add(s, save_as_proposed());
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F7), hl::wait(50),
            wait_for_text(kBoxCentre - 4 * 14, kBoxY + 27, "LOAD FILE NAME", 14),
            hl::key(Key::Down), wait_for_text(100, kBoxY + 88, "runeward.rwg", 15),
            hl::key(Key::Enter), hl::chr('y'), persons_turn(3), note_step([] {
                return "loaded " + number(game.moves_played) + " " +
                       number(players.black_personality) + " " + players.black_name + "|" +
                       players.white_name + " [" + text_at(416, 183, 20, 1) + "]";
            })});
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("info Asgard Player: Mani Time-Reckoner     1|MANI TIME-RECKONER"));
    EXPECT_THAT(r, Contains("settings [Mani: about 2 s a move][Mani Time-Reckoner]"));
    EXPECT_THAT(r,
                Contains(AllOf(StartsWith("players "), HasSubstr(" 29 You|Mani Time-Reckoner"))));
    EXPECT_THAT(r, Contains(StartsWith("hint [Consider][  1.")));
    EXPECT_THAT(r, Contains(StartsWith("replied 2 [")));
    EXPECT_THAT(r, Contains(StartsWith("considering [Considering  (depth ")));
    EXPECT_THAT(r, Contains(AllOf(StartsWith("forced 3 ["), HasSubstr(" F ("),
                                  HasSubstr("] before the time"))));
    EXPECT_THAT(r, Contains("loaded 3 29 Mani Time-Reckoner|You [Mani Time-Reckoner]"));
    std::string reason;
    const auto saved = Read_saved_game_file("data/runeward.rwg", &reason);
    ASSERT_NE(saved, nullptr) << reason;
    EXPECT_EQ(saved->black_personality, kStrongPlayer);
    for (const char* shot : {"strong-choice", "strong-info", "strong-info-2", "strong-settings"}) {
        test::Expect_golden(shot);
    }
}

// A game against him saved in the default mode (you with black on 7 x 7, two half-moves) and
// loaded in the classic mode, which offers the cast alone: the strongest of the cast plays his
// side, white, and you keep yours, black, to move; your next half-move gets white's answer.
TEST_F(StrongOpponent, AGameAgainstHimLoadedInTheClassicModeKeepsTheSides) {
    const std::string first_text = first_move_on_seven();
    strong_player.test_depth = 2;
    const std::string name = kStrongPlayerName;

    std::vector<hl::Step> s = mani_typed_for_white_on_seven();
    add(s, {hl::key(Key::Enter), test::settings_up(), hl::idle(), hl::key(Key::F6)});
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), persons_turn(0)});
    // His reply and his pondering by the clock: the game is saved while he ponders.
    add(s, hl::call([] { strong_player.test_depth = 0; }));
    add(s, test::type_move(first_text));
    add(s, {persons_turn(2), hl::until([] { return hl::searching(); }), hl::key(Key::F3)});
    add(s, test::options_menu_up());
    add(s, save_as_proposed());
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);

    // The classic mode: the game kept on quitting is taken up at the start, with the stand-in's
    // message, and resumed; then the saved file is loaded over it (the classic question, the
    // message again), and the player's half-move gets the computer's answer.
    ScopedPlayMode classic(true);
    const auto sides = [](const std::string& label) {
        return note_step([label] {
            // (game.player: the pondering search flips game.side as it goes.)
            return label + " " + number(game.moves_played) + " player " + number(game.player) +
                   " midgard " + number(game.params.midgard_colour) + " " + players.black_name +
                   "|" + players.white_name + " " + number(players.white_personality) + " [" +
                   text_at(570, 183, 7, 13) + "][" + text_at(570, 197, 8, 13) + "]";
        });
    };
    const std::string stand_in_line = name + " plays outside the classic";
    const hl::Step stand_in_said = wait_for_text(320 - 4 * static_cast<int>(stand_in_line.size()),
                                                 164 + 56, stand_in_line, 14);
    std::vector<hl::Step> c = test::esc_through_start_up();
    add(c, {stand_in_said, hl::key(Key::Enter)});
    add(c, test::options_menu_up());
    add(c, {hl::key(Key::F4), test::players_turn(), sides("resumed"), hl::key(Key::F3)});
    add(c, test::load_from_options("runeward.rwg"));
    const char* question = "Loading this game will destroy the";
    const int question_centre =
        50 + message_box_width("QUERY", question, "game in progress. Continue anyway?") / 2;
    add(c, {wait_for_text(question_centre - 4 * 34, 245 + 56, question, 14),
            hl::key(bios_code_ctrl_letter('y')), stand_in_said, hl::key(Key::Enter),
            test::players_turn(), sides("loaded")});
    Clear_rules_state();
    game.params.board_size = 7;
    const Move second = [&] {
        std::string reason;
        const auto saved = Read_saved_game_file("data/runeward.rwg", &reason);
        EXPECT_NE(saved, nullptr) << reason;
        std::memcpy(game.board, saved->board, sizeof game.board);
        game.side = saved->side;
        game.player = saved->player;
        game.king_row = saved->king_row;
        game.king_col = saved->king_col;
        game.black_count = saved->black_count;
        game.white_count = saved->white_count;
        return strong::Search::Legal_moves().front();
    }();
    char second_text[kMoveTextSize];
    Format_move(second, second_text);
    add(c, test::type_move(second_text));
    add(c, {test::players_turn(), sides("answered")});
    add(c, test::quit_through_options());
    run(c);
    const std::vector<std::string> r = report();
    Read_strategy_file("rsys/skrstrat.cod");
    const std::string stand_in = ai.asgard_name[kStrongStandIn];
    for (const char* label : {"resumed", "loaded"}) {
        EXPECT_THAT(r, Contains(std::string(label) + " 2 player 0 midgard -1 You|" + stand_in +
                                " " + number(kStrongStandIn) + " [to move][]"));
    }
    EXPECT_THAT(r, Contains("answered 4 player 0 midgard -1 You|" + stand_in + " " +
                            number(kStrongStandIn) + " [to move][]"));
}

}  // namespace
}  // namespace rw
