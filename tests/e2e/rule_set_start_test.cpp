// The rule set asked for at start-up (--rules, the page's ?rules=NAME), end to end on the
// headless backend in the default mode: chosen for the options menu's New game against Mani
// Time-Reckoner, or played at once; a game kept from the last run gives way only when the player
// says yes to the question, and stays on NO.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/strong_player.h"
#include "control/close_request.h"
#include "core/play_mode.h"
#include "replay_fixture.h"
#include "rules/game_rules.h"
#include "toolkit/asked_keys.h"

namespace rw {
namespace {

using test::add;
using test::note_step;
using test::persons_turn;
using ::testing::ElementsAre;
namespace hl = headless;

class RuleSetStart : public test::ReplayTest {
  protected:
    void SetUp() override {
        test::ReplayTest::SetUp();
        // Mani searches to a fixed depth: his replies come at once on the virtual clock.
        strong_player.test_depth = 2;
    }
    void TearDown() override {
        strong_player.test_depth = 0;
        test::ReplayTest::TearDown();
    }
    ScopedPlayMode mode_{false};
};

hl::Step question_up() {
    return hl::until([] { return Asked_keys().asking == Asking::kQuestion; });
}

// "RULES SIZE on the board: MOVES half-moves, the person black|white|both, Mani|other for the
// computer on white and on black (a side turned over to the computer)".
std::string what_is_played() {
    const Params& p = game.params;
    const auto who = [](int16_t personality) {
        return personality == kStrongPlayer ? "Mani" : "other";
    };
    return std::string(Rule_set_name(Game_rule_set())) + " " + std::to_string(p.board_size) +
           (control.no_game == 1 ? " no game"
                                 : " " + std::to_string(game.moves_played) + " moves") +
           ", the person " +
           (p.game_type == 2         ? "both"
            : p.midgard_colour == -1 ? "black"
                                     : "white") +
           ", white " + who(players.white_personality) + ", black " +
           who(players.black_personality);
}

TEST_F(RuleSetStart, ChosenForTheNextNewGameAgainstMani) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, note_step([] { return "chosen " + what_is_played(); }));
    add(s, hl::key(Key::F2));
    add(s, persons_turn(0));
    add(s, note_step([] { return "new " + what_is_played(); }));
    // The attackers move first in Copenhagen; Mani answers.
    add(s, test::type_move("a4-a3"));
    add(s, persons_turn(2));
    add(s, note_step([] { return "played " + what_is_played(); }));
    add(s, test::quit_through_options());
    run(s, 20000, {RuleSetId::kCopenhagen, false});
    EXPECT_THAT(
        report(),
        ElementsAre("chosen Copenhagen 11 no game, the person black, white Mani, black Mani",
                    "new Copenhagen 11 0 moves, the person black, white Mani, black Mani",
                    "played Copenhagen 11 2 moves, the person black, white Mani, black Mani"));
}

TEST_F(RuleSetStart, PlayedAtOnceAndAKeptGameGivesWayOnlyOnYes) {
    // At once, without a kept game: the game screen after the title.
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, persons_turn(0));
    add(s, note_step([] { return "at once " + what_is_played(); }));
    add(s, test::quit_through_options());
    run(s, 20000, {RuleSetId::kBrandubh, true});
    EXPECT_THAT(
        report(),
        ElementsAre("at once Brandubh 7 0 moves, the person black, white Mani, black Mani"));

    // A game of our own rules kept by quitting (in place of the one just kept), then asked
    // about: NO keeps it.
    std::filesystem::remove(Closed_game_path());
    s = test::a_game_in_progress();
    add(s, test::quit_with_yes());
    run(s);
    ASSERT_TRUE(std::filesystem::exists(Closed_game_path()));
    s = test::esc_through_start_up();
    add(s, question_up());
    add(s, note_step([] { return "asked over " + what_is_played(); }));
    add(s, hl::key(bios_code_ctrl_letter('n')));
    add(s, test::options_menu_up());
    add(s, note_step([] { return "kept " + what_is_played(); }));
    add(s, test::quit_with_yes());
    run(s, 20000, {RuleSetId::kCopenhagen, true});
    const std::string kept = "Runeward 13 2 moves, the person black, white other, black other";
    EXPECT_THAT(report(), ElementsAre("asked over " + kept, "kept " + kept));

    // YES: a new game of the rule set at once.
    s = test::esc_through_start_up();
    add(s, question_up());
    add(s, hl::key(bios_code_ctrl_letter('y')));
    add(s, persons_turn(0));
    add(s, note_step([] { return "new " + what_is_played(); }));
    add(s, test::quit_through_options());
    run(s, 20000, {RuleSetId::kCopenhagen, true});
    EXPECT_THAT(report(),
                ElementsAre("new Copenhagen 11 0 moves, the person black, white Mani, black Mani"));
}

}  // namespace
}  // namespace rw
