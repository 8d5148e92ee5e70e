// The game set aside while the settings menu or the tutorial has the board: when it cannot be
// brought back, its file stays and the player is told its name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ai/profiles.h"
#include "control/commands.h"
#include "control/game_loop.h"
#include "control/program.h"
#include "control/settings.h"
#include "core/fatal.h"
#include "core/play_mode.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/game_screens.h"
#include "game/make_move.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/start_up.h"
#include "screens/tutorial.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
namespace hl = headless;

// Holds the script until the screen shows the text in the colour at (x, y).
hl::Step screen_shows(int x, int y, const std::string& text, int colour) {
    return hl::until(
        [=] { return test::read_text(x, y, static_cast<int>(text.size()), colour) == text; });
}

hl::Step settings_up() {
    return screen_shows(407 + 113 - 72, 44 + 12, "GAME SETTINGS MENU", 13);
}

hl::Step tutorial_up() {
    return screen_shows(410 + 110 - 52, 44 + 12, "TUTORIAL MENU", 13);
}

class SetAsideTest : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        start_graphics();
        Install_game_services(nullptr);
        Init_game_control();
        Default_players();
        Apply_settings();
        New_game();
        Make_move(Move{3, 0, 3, 2}, 0, 0);
        free_game_screen();
    }
    void TearDown() override {
        free_game_screen();
        Set_game_rule_set(RuleSetId::kRuneward);
        Close_record();
        set_game_screens(nullptr);
        set_quit_handler(nullptr);
        set_fatal_reporter(nullptr);
        set_shut_down(nullptr);
        test::StandInTest::TearDown();
    }

    // Runs the screen; once it is up the set-aside file is damaged, then keys leave the screen
    // and answer the boxes. The name of the set-aside file.
    std::string run_with_damaged_file(const std::function<void()>& screen, hl::Step up, Key leave) {
        static std::string name;
        name.clear();
        hl::script({up, hl::call([] {
                        name = set_aside.name;
                        test::Write_file(name, "no saved game\n");
                    }),
                    hl::key(leave)});
        for (int i = 0; i < 4; ++i) {
            hl::script({hl::idle(), hl::key(Key::Enter)});
        }
        screen();
        return name;
    }

    // The player is told where the game is.
    static bool told(const test::ScreenWatch& watch, const std::string& name) {
        const std::string line1 = "The game in progress could not be brought back.";
        const std::string line2 = "It is kept in the file " + name;
        return watch.saw_text(320 - 4 * static_cast<int>(line1.size()), 164 + 56, line1, 14) &&
               watch.saw_text(320 - 4 * static_cast<int>(line2.size()), 164 + 70, line2, 14);
    }
};

TEST_F(SetAsideTest, SettingsCancelKeepsTheFileThatDoesNotLoad) {
    test::ScreenWatch watch;
    const std::string name = run_with_damaged_file(Change_settings, settings_up(), Key::F5);
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(fs::exists(name));
    EXPECT_EQ(test::Read_file(name), "no saved game\n");
    EXPECT_TRUE(told(watch, name));
    EXPECT_TRUE(set_aside.name.empty());
    EXPECT_EQ(control.no_game, 1);
}

TEST_F(SetAsideTest, TutorialKeepsTheFileThatDoesNotLoad) {
    test::ScreenWatch watch;
    const std::string name = run_with_damaged_file(run_tutorial, tutorial_up(), Key::F6);
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(fs::exists(name));
    EXPECT_TRUE(told(watch, name));
    EXPECT_TRUE(set_aside.name.empty());
    EXPECT_EQ(control.no_game, 1);
}

// When the game comes back, its file goes.
TEST_F(SetAsideTest, SettingsCancelDeletesTheFileOfAGameBroughtBack) {
    static std::string name;
    const int16_t moves = game.moves_played;
    hl::script({settings_up(), hl::call([] { name = set_aside.name; }), hl::key(Key::F5)});
    Change_settings();
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(control.no_game, 0);
    EXPECT_EQ(game.moves_played, moves);
}

// The tutorial's pages load positions of our own rules onto the board; a game of another rule
// set set aside for it comes back in its rule set, as it was.
TEST_F(SetAsideTest, AGameOfAnotherRuleSetComesBackFromTheTutorialInItsRules) {
    ScopedPlayMode mode(false);
    Set_game_rule_set(RuleSetId::kCopenhagen);
    New_game();
    Make_move(Move{10, 3, 9, 3}, 0, 0);  // d11-d10
    Make_move(Move{4, 4, 1, 4}, 0, 0);   // e5-e2
    free_game_screen();
    static int16_t board[kMaxBoard][kMaxBoard];
    std::memcpy(board, game.board, sizeof board);
    const std::vector<Move> legal = Game_legal_moves();
    static bool tutorial_own_rules = false;
    hl::script({tutorial_up(), hl::key(Key::F2), hl::idle(), hl::call([] {
                    tutorial_own_rules = Game_plays_own_rules() && game.moves_played == 0 &&
                                         Game_rule_set() == RuleSetId::kRuneward;
                }),
                hl::key(Key::F6)});
    run_tutorial();
    EXPECT_TRUE(tutorial_own_rules);
    EXPECT_TRUE(set_aside.name.empty());
    EXPECT_EQ(Game_board_rule_set(), RuleSetId::kCopenhagen);
    EXPECT_EQ(Game_rule_set(), RuleSetId::kCopenhagen);
    EXPECT_EQ(game.moves_played, 2);
    EXPECT_EQ(std::memcmp(game.board, board, sizeof board), 0);
    EXPECT_EQ(Game_legal_moves(), legal);
}

// A board size changed in the settings menu drops the game; what stays on the board is a fresh
// board of the new size, whole (its packed size, king and piece counts go with it). A later visit
// to the tutorial sets that aside and brings it back, leaving no file behind.
TEST_F(SetAsideTest, AGameDroppedForANewBoardSizeComesBackFromTheTutorial) {
    const int16_t old_size = game.params.board_size;
    hl::script({settings_up(), hl::key(Key::F2), hl::key(Key::F6), hl::idle(),
                hl::key(bios_code_ctrl_letter('Y'))});
    Change_settings();
    ASSERT_EQ(control.no_game, 1);
    const int16_t n = game.params.board_size;
    ASSERT_NE(n, old_size);
    EXPECT_EQ(game.packed_size, Packed_size_for(n));
    EXPECT_EQ(game.king_row, game.params.centre);
    EXPECT_EQ(game.king_col, game.params.centre);
    int black = 0, white = 0;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            black += game.board[row][col] == kBlack;
            white += game.board[row][col] == kWhite;
        }
    }
    EXPECT_EQ(game.black_count, black);
    EXPECT_EQ(game.white_count, white);

    static std::string name;
    name.clear();
    test::ScreenWatch watch;
    hl::script({tutorial_up(), hl::call([] { name = set_aside.name; }), hl::key(Key::F6)});
    for (int i = 0; i < 3; ++i) {
        hl::script({hl::idle(), hl::key(Key::Enter)});
    }
    run_tutorial();
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(told(watch, name));
    EXPECT_FALSE(fs::exists(name));
    EXPECT_TRUE(set_aside.name.empty());
    EXPECT_EQ(control.no_game, 1);
    EXPECT_EQ(game.params.board_size, n);
}

}  // namespace
}  // namespace rw
