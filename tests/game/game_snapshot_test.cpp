// A snapshot of the whole game puts back the rules', the search's and the game's tables and the
// players, whatever was done to them, and only the count of searched positions goes on.
#include "game/game_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game_fixture.h"

namespace rw {
namespace {

class GameSnapshotTest : public test::GameFilesTest {
  protected:
    void SetUp() override {
        // The tables as the tests before left them are put back for the tests after.
        before_ = std::make_unique<GameSnapshot>();
        test::GameFilesTest::SetUp();
        Seed_random(3);
        test::New_test_game(9, 2);
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(test::Play_random_move());
        }
        ai.nodes = 1000;
    }
    void TearDown() override {
        test::GameFilesTest::TearDown();
        before_->Restore();
    }
    std::unique_ptr<GameSnapshot> before_;

    // Changes every part of the game a snapshot holds.
    static void spoil() {
        ASSERT_TRUE(test::Play_random_move());
        game.killer[0][3] = Move{1, 2, 3, 4};
        game.win_offset[1] = 11;
        ai.max_depth[0] = 9;
        ai.forced_result = 1;
        ai.nodes += 500;
        control.captured_black = 7;
        std::strcpy(control.move_list_lines[0], "spoilt");
        std::strcpy(players.white_name, "Somebody else");
        players.black_personality = 21;
    }

    static void expect_as_taken(const GameState& g, const AiState& a, const ControlState& c,
                                const Players& p) {
        EXPECT_EQ(std::memcmp(&game, &g, sizeof game), 0);
        AiState without_nodes = ai;
        without_nodes.nodes = a.nodes;
        EXPECT_EQ(std::memcmp(&without_nodes, &a, sizeof ai), 0);
        EXPECT_EQ(std::memcmp(&control, &c, sizeof control), 0);
        EXPECT_EQ(std::memcmp(&players, &p, sizeof players), 0);
    }
};

TEST_F(GameSnapshotTest, RestorePutsBackEveryTableButTheSearchCountGoesOn) {
    const auto g = std::make_unique<GameState>(game);
    const auto a = std::make_unique<AiState>(ai);
    const ControlState c = control;
    const Players p = players;
    const GameSnapshot snapshot;
    spoil();
    snapshot.Restore();
    expect_as_taken(*g, *a, c, p);
    EXPECT_EQ(ai.nodes, 1500u);
    // What was taken can be read, and taken again.
    EXPECT_EQ(snapshot.Rules().moves_played, 8);
    EXPECT_EQ(snapshot.Control().captured_black, c.captured_black);
    spoil();
    const auto spoilt = std::make_unique<GameState>(game);
    GameSnapshot again;
    again.Take();
    snapshot.Restore();
    again.Restore();
    EXPECT_EQ(std::memcmp(&game, spoilt.get(), sizeof game), 0);
}

TEST_F(GameSnapshotTest, AKeptSnapshotPutsTheGameBackUnlessTheNewOneIsKept) {
    const auto g = std::make_unique<GameState>(game);
    const auto a = std::make_unique<AiState>(ai);
    const ControlState c = control;
    const Players p = players;
    {
        const KeptGameSnapshot kept;
        spoil();
        EXPECT_EQ(kept.Kept().Rules().moves_played, 8);
    }
    expect_as_taken(*g, *a, c, p);
    {
        KeptGameSnapshot kept;
        spoil();
        kept.Keep_new_game();
    }
    EXPECT_EQ(game.moves_played, 9);
    EXPECT_EQ(control.captured_black, 7);
}

}  // namespace
}  // namespace rw
