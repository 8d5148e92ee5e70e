// The golden screens: start-up, the options screen, the game screen of every board size, a game
// with captures and a hint, a finished game and the quit question.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_fixture.h"

namespace rw {
namespace {

using test::add;
using ::testing::Contains;
namespace hl = headless;

class Golden : public test::GoldenTest {};

TEST_F(Golden, StartUpOptionsAndQuitQuestion) {
    std::vector<hl::Step> s;
    // The splash has ended (4.8 s) and the pause is on.
    add(s, {hl::wait(6000), test::shot("splash-end"), hl::key(Key::Enter)});
    // The first introduction page, with its Continue button.
    add(s, test::wait_for_text(550 + 37 - 32, 442, "Continue", 1));
    add(s, {hl::wait(10), test::shot("intro-page")});
    for (int i = 0; i < 3; ++i) {
        add(s, hl::key(bios_code_ctrl_letter('c')));
    }
    add(s, test::wait_for_text(200, 270, "Communication established.", 15));
    add(s, test::shot("contacting-asgard"));
    add(s, test::options_menu_up());
    add(s, test::shot("options"));
    add(s, {hl::key(Key::F9), test::quit_question_up(), test::shot("quit-question"),
            hl::key(bios_code_ctrl_letter('y'))});
    run(s);
    test::Expect_golden("splash-end");
    if (real_intro_) {
        test::Expect_golden("intro-page");
    }
    test::Expect_golden("contacting-asgard");
    test::Expect_golden("options");
    test::Expect_golden("quit-question");
}

TEST_F(Golden, GameScreenAtTheStartOfEveryBoardSize) {
    for (int16_t n : {5, 7, 9, 11}) {
        test::Save_position("start" + std::to_string(n) + ".rwg", n, nullptr, -1, 1, -1);
    }
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), test::players_turn(), test::shot("game-13"), hl::key(Key::F3)});
    for (int n : {5, 7, 9, 11}) {
        add(s, test::load_from_options("start" + std::to_string(n) + ".rwg"));
        // Loading over the game in progress asks first.
        add(s, {hl::key(bios_code_ctrl_letter('y')), test::players_turn(),
                test::shot("game-" + std::to_string(n)), hl::key(Key::F3)});
    }
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    for (int n : {5, 7, 9, 11, 13}) {
        test::Expect_golden("game-" + std::to_string(n));
    }
}

// A game between two Midgard players on 11 x 11, every move typed: captures on both sides, the
// move list scrolling from the eleventh half-move, then a capture by drag and a hint.
TEST_F(Golden, CapturesScrollingAndAHint) {
    test::Save_position("duel.rwg", 11, nullptr, -1, 2, -1);
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::load_from_options("duel.rwg"));
    add(s, test::players_turn());
    const char* moves[] = {"h1-k1", "d6-d3", "k5-h5", "d3-d10", "a8-a11", "h6-i6",  "b6-b1",
                           "f8-j8", "d1-d9", "j8-f8", "e11-e8", "e5-e2",  "g11-g8", "g5-g2"};
    int played = 0;
    for (const char* move : moves) {
        add(s, test::type_move(move));
        add(s, test::players_turn());
        if (++played == 10 || played == 11) {
            add(s, test::note_step([played] {
                    return "list after " + std::to_string(played) + " [" +
                           test::text_at(415 + 14, 211 + 24, 24, 14) + "][" +
                           test::text_at(415 + 14, 211 + 24 + 99, 24, 14) + "]";
                }));
        }
    }
    add(s, test::note_step([] {
            return "captured " + std::to_string(control.captured_black) + " " +
                   std::to_string(control.captured_white);
        }));
    // h5 to h6 takes a white piece.
    add(s, test::drag(11, 4, 7, 5, 7));
    add(s, test::players_turn());
    add(s, test::note_step([] {
            return "captured " + std::to_string(control.captured_black) + " " +
                   std::to_string(control.captured_white);
        }));
    add(s, hl::key(Key::F5));
    add(s, test::wait_for_text(415 + 14, 374 + 24, "Consider", 14));
    add(s, test::shot("captures-hint"));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    // The tenth half-move fills the bottom line; the eleventh moves every line up.
    EXPECT_THAT(r, Contains("list after 10 [  1.h1-k1        (   0)][    j8-f8        (   0)]"));
    EXPECT_THAT(r, Contains("list after 11 [    d6-d3        (   0)][  6.e11-e8       (   0)]"));
    // Two white pieces and one black piece taken in the typed moves, then one more by the drag.
    EXPECT_THAT(r, Contains("captured 1 2"));
    EXPECT_THAT(r, Contains("captured 1 3"));
    test::Expect_golden("captures-hint");
}

// The king reaches the edge: the game ends, and the finished game stays on the screen.
TEST_F(Golden, TheKingEscapesAndTheGameIsOver) {
    test::Save_position("escape.rwg", 9, test::kKingEscapes, 1, 1, 1);
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::load_from_options("escape.rwg"));
    add(s, test::players_turn());
    add(s, test::type_move("e5-e9"));
    add(s, test::wait_for_text(121 + 90 - 44, 137 + 62, "White Wins!", 14));
    add(s, hl::key(Key::Enter));
    add(s, test::wait_for_text(415 + 14, 374 + 24, "Game finished.", 14));
    add(s, {hl::wait(500), test::shot("finished-game")});
    add(s, test::note_step([] {
            return "over " + std::to_string(game.game_over) + " [" + test::Last_record_line() +
                   "][" + test::text_at(415 + 14, 211 + 24, 24, 14) + "][" +
                   test::text_at(570, 183, 8, 13) + test::text_at(570, 197, 8, 13) + "]";
        }));
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(report(), Contains("over 1 [White Wins!][  1.e5-e9        (  + )][]"));
    test::Expect_golden("finished-game");
}

}  // namespace
}  // namespace rw
