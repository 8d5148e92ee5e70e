// Golden screens of the settings menu, player selection, the help books, the about pages and the
// tutorial, with the game's own pictures, texts, cast and positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/profiles.h"
#include "golden_fixture.h"
#include "screens_fixture.h"

namespace rw {
namespace {

using test::add;
using test::wait_for_text;
namespace hl = headless;

class ScreensGolden : public test::GoldenTest {};

TEST_F(ScreensGolden, SettingsPlayerSelectionHelpAndAbout) {
    // Names from the game's cast.
    Read_strategy_file("rsys/skrstrat.cod");
    const test::TypedNames n = test::pick_names();
    ASSERT_GE(n.misspelt, 0);
    const std::string misspelt = ai.asgard_name[n.misspelt];
    const std::string exact = ai.asgard_name[n.exact];
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    // The settings screen.
    add(s, {hl::key(Key::F3), test::settings_up(), hl::idle(), test::shot("settings")});
    // White's personality misspelt: the dialog after the correction.
    add(s, {hl::key(Key::F11), test::asgard_dialog_up()});
    add(s, test::retype(n.misspelt_typed));
    add(s,
        {hl::key(Key::Enter), wait_for_text(test::kAsgardX + 15, test::kAsgardY + 88, misspelt, 15),
         hl::idle(), test::shot("settings-corrected"), hl::key(Key::Escape), test::settings_up()});
    // A personality's first information page.
    add(s, {hl::key(Key::F11), test::asgard_dialog_up()});
    add(s, test::retype(exact));
    add(s, {hl::key(Key::F1), wait_for_text(50, 105 + 27, "Asgard Player: " + exact, 14),
            hl::idle(), test::shot("settings-info"), hl::key(Key::Escape), test::asgard_dialog_up(),
            hl::key(Key::Escape), test::settings_up()});
    // The settings help.
    add(s,
        {hl::key(Key::F1), wait_for_text(27 + 292 - 52, 108 + 27, "SETTINGS HELP", 14), hl::idle(),
         test::shot("help-settings"), hl::key(Key::Escape), test::settings_up(), hl::key(Key::F5)});
    // The options help and the first about page.
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F1), wait_for_text(27 + 292 - 48, 108 + 27, "OPTIONS HELP", 14),
            hl::idle(), test::shot("help-options"), hl::key(Key::Escape)});
    add(s, test::options_menu_up());
    add(s, {hl::key(bios_code_ctrl_letter('a')), hl::idle(), test::shot("about"),
            hl::key(Key::Escape)});
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    for (const char* name : {"settings", "settings-corrected", "settings-info", "help-settings",
                             "help-options", "about"}) {
        test::Expect_golden(name);
    }
}

TEST_F(ScreensGolden, GameHelpAndTutorial) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), test::players_turn(), hl::key(Key::F1),
            wait_for_text(27 + 292 - 36, 108 + 27, "GAME HELP", 14), hl::idle(),
            test::shot("help-game"), hl::key(Key::Escape), test::players_turn(), hl::key(Key::F3)});
    add(s, test::options_menu_up());
    // The tutorial: the art, the two pages of the tale, the board with marks, the strategy.
    add(s, {hl::key(Key::F5), test::tutorial_up(), hl::idle(), test::shot("tutorial-0")});
    add(s, {hl::key(Key::F4), hl::idle(), test::shot("tutorial-1")});
    add(s, {hl::key(Key::F4), hl::idle(), test::shot("tutorial-2")});
    add(s, {hl::key(Key::F4), hl::key(Key::F4), hl::idle(), test::shot("tutorial-4")});
    add(s, {hl::key(Key::F3), hl::idle(), test::shot("tutorial-17"), hl::key(Key::F6)});
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    for (const char* name :
         {"help-game", "tutorial-0", "tutorial-1", "tutorial-2", "tutorial-4", "tutorial-17"}) {
        test::Expect_golden(name);
    }
}

}  // namespace
}  // namespace rw
