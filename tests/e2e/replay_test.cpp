// Whole sessions of the program replayed by input alone: start-up, the options menu, games
// played with the mouse and the keyboard, the game commands, files, quitting and closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ai/ai_state.h"
#include "files/record.h"
#include "game/control_state.h"
#include "replay_fixture.h"
#include "rules/rules.h"

namespace rw {
namespace {

using test::add;
using test::note_step;
using test::text_at;
using ::testing::Contains;
namespace hl = headless;
namespace fs = std::filesystem;

class Replay : public test::ReplayTest {};

TEST_F(Replay, EscThroughStartUpThenNewGameAndQuit) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, note_step([] { return "options " + text_at(118 + 90 - 48, 245 + 12, 12, 13); }));
    add(s, test::type_key(Key::F2));
    add(s, test::players_turn());
    add(s, note_step([] {
            return "new game " + std::to_string(game.params.board_size) + " " +
                   std::to_string(game.params.game_type) + " " +
                   std::to_string(game.params.midgard_colour) + " " +
                   std::to_string(game.params.level[0]) + std::to_string(game.params.level[1]);
        }));
    add(s, note_step([] { return "black " + text_at(416, 183, 20, 1); }));
    add(s, note_step([] { return "status " + text_at(570, 183, 8, 13); }));
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("options OPTIONS MENU"));
    EXPECT_THAT(r, Contains("new game 13 1 -1 22"));
    EXPECT_THAT(r, Contains("black You"));
    EXPECT_THAT(r, Contains("status to move"));
    EXPECT_FALSE(fs::exists(kRecordPath));
}

}  // namespace
}  // namespace rw
