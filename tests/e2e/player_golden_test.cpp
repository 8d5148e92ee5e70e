// Golden screens of the additions for the player (the default mode): the thinking time in the
// settings, a long name cut with "...", the file box with its list and plain words, where a save
// went, and the highlighted answer of a question. The classic mode's screens are the other
// golden tests'.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/play_mode.h"
#include "golden_fixture.h"
#include "screens_fixture.h"

namespace rw {
namespace {

using test::add;
using test::note_step;
using test::text_at;
using test::wait_for_text;
using ::testing::Contains;
namespace hl = headless;

class PlayerGolden : public test::GoldenTest {};

// The file box of the default mode stands at (85, 139), 296 wide: its caption centred on
// x 233, its name field at (100, 227), its list from (100, 249), a row every 10 pixels.
constexpr int kBoxCentre = 85 + 296 / 2;
constexpr int kBoxY = 139;
hl::Step file_box_up(const std::string& title) {
    return wait_for_text(kBoxCentre - 4 * static_cast<int>(title.size()), kBoxY + 27, title, 14);
}
std::string list_row(int row) {
    return text_at(104, kBoxY + 110 + 1 + 10 * row, 14, 15);
}

TEST_F(PlayerGolden, SettingsNamesFileBoxesAndQuestions) {
    ScopedPlayMode mode(false);
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    // The settings: the time a move takes at the level, then a name too long for the game.
    add(s, {hl::key(Key::F3), test::settings_up(), hl::idle(), test::shot("player-settings"),
            note_step([] {
                return "time [" + text_at(415, 160, 27, 15) + "][" + text_at(415, 170, 13, 15) +
                       "]";
            })});
    add(s, {hl::key(Key::F9), test::midgard_dialog_up()});
    add(s, test::retype("Sigrid Storrada Toskadotr"));  // 25 characters
    add(s, {hl::key(Key::Enter), test::settings_up(), hl::idle(), test::shot("player-long-name")});
    add(s, {hl::key(Key::F6)});
    add(s, test::options_menu_up());
    // The game screen shows the name as the settings cut it.
    // (While the computer thinks on the player's time the program is never idle.)
    add(s, {hl::key(Key::F2), test::players_turn(), test::shot("player-long-name-game"),
            note_step([] { return "name [" + text_at(416, 183, 20, 1) + "]"; }), hl::key(Key::F3)});
    add(s, test::options_menu_up());
    // Save: the file box with no files yet, then where the game went.
    add(s, {hl::key(Key::F6), hl::wait(50), file_box_up("SAVE FILE NAME"), hl::idle(),
            test::shot("player-save-box"), hl::key(Key::Enter)});
    add(s, {wait_for_text(320 - 4 * 21, 164 + 56, "Saved as runeward.rwg", 14), hl::idle(),
            test::shot("player-saved"), hl::key(Key::Enter)});
    add(s, test::options_menu_up());
    // Print: every file in the list; a name the box refuses, said over its lower part.
    add(s, {hl::key(Key::F8), hl::wait(50), file_box_up("PRINT FILE NAME"), hl::key(Key::Down),
            wait_for_text(100, kBoxY + 88, "runeward.rwg", 15), hl::idle(),
            test::shot("player-print-box")});
    for (int i = 0; i < 12; ++i) {
        add(s, hl::key(Key::Backspace));
    }
    add(s, test::type_text("toolongname.txt"));
    add(s, {hl::key(Key::Enter),
            wait_for_text(kBoxCentre - 4 * 27, 245 + 56, "A name has up to 8 letters,", 14),
            hl::idle(), test::shot("player-refusal"), hl::key(Key::Enter), hl::key(Key::Escape)});
    add(s, test::options_menu_up());
    // Load: the saved game in the list, chosen with Down.
    add(s, {hl::key(Key::F7), hl::wait(50), file_box_up("LOAD FILE NAME"), hl::key(Key::Down),
            wait_for_text(100, kBoxY + 88, "runeward.rwg", 15), hl::idle(),
            test::shot("player-load-box"),
            note_step([] { return "load list [" + list_row(0) + "][" + list_row(1) + "]"; }),
            hl::key(Key::Escape)});
    add(s, test::options_menu_up());
    // The quit question with YES highlighted; plain Y answers it.
    add(s, {hl::key(Key::F9), test::quit_question_up(), hl::idle(),
            test::shot("player-quit-question"), hl::chr('y')});
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("name [Sigrid Storrada ...]"));
    EXPECT_THAT(r, Contains("time [under a second a move on an][idle computer]"));
    EXPECT_THAT(r, Contains("load list [runeward.rwg][]"));
    EXPECT_TRUE(std::filesystem::exists("data/runeward.rwg"));
    EXPECT_FALSE(std::filesystem::exists("data/toolongname.txt"));
    for (const char* name :
         {"player-settings", "player-long-name", "player-long-name-game", "player-save-box",
          "player-saved", "player-load-box", "player-quit-question"}) {
        test::Expect_golden(name);
    }
}

}  // namespace
}  // namespace rw
