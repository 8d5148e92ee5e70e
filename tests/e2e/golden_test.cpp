// The golden screens: start-up, the options screen, the game screen of every board size, a game
// with captures and a hint, a finished game and the quit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_fixture.h"

namespace rw {
namespace {

using test::add;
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
    add(s, {hl::key(Key::F9), test::quit_question_up(), hl::key(bios_code_ctrl_letter('y'))});
    run(s);
    for (int n : {5, 7, 9, 11, 13}) {
        test::Expect_golden("game-" + std::to_string(n));
    }
}

}  // namespace
}  // namespace rw
