// Self-play and the game's half-move step it plays with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/ai_fixture.h"
#include "game/make_move.h"
#include "game/selfplay.h"
#include "game/signature.h"
#include "game_fixture.h"
#include "message_fixture.h"
#include "rules_fixture.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

TEST(SelfPlay, SameArgumentsGiveTheSameGame) {
    SelfPlayOptions options;
    options.size = 7;
    options.level = 2;
    options.seed = 11;
    options.black_profile_given = options.white_profile_given = true;
    const auto profile = test::Full_profile();
    std::copy(profile.begin(), profile.end(), options.black_profile);
    std::copy(profile.begin(), profile.end(), options.white_profile);
    options.white_profile[11] = 4;  // white plays with noise
    const std::string first = Self_play_text(options);
    EXPECT_EQ(Self_play_text(options), first);
    const size_t last = first.rfind("RESULT ");
    ASSERT_NE(last, std::string::npos);
    const std::string outcome = first.substr(last + 7);
    EXPECT_TRUE(outcome == "white\n" || outcome == "black\n" || outcome == "draw-repetition\n" ||
                outcome == "draw-1001\n" || outcome == "draw-nomoves\n")
        << outcome;
    EXPECT_EQ(first.rfind("1 ", 0), 0u);  // the first line is half-move 1
}

TEST(SelfPlay, StopsAtTheHalfMoveLimit) {
    SelfPlayOptions options;
    options.size = 5;
    options.level = 1;
    options.max_half_moves = 3;
    options.black_profile_given = options.white_profile_given = true;
    const std::string text = Self_play_text(options);
    EXPECT_NE(text.find("\n3 "), std::string::npos);
    EXPECT_EQ(text.find("\n4 "), std::string::npos);
    EXPECT_NE(text.find("RESULT unfinished"), std::string::npos);
}

// The search's signature: each bench position's move, score and searched moves, their total,
// and a short self-play game per board size, as committed.
TEST(Signature, MatchesTheCommittedSignature) {
    std::ifstream in(RUNEWARD_SOURCE_DIR "/tests/ai/bench_signature.txt", std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    ASSERT_TRUE(in) << "bench_signature.txt missing";
    EXPECT_EQ(Search_signature(), expected.str()) << "the search's signature changed";
}

using MakeMoveTest = test::GameFilesTest;

// A capture is counted for the side that lost the pieces, written to the record and the move
// list, and the turn passes; a silent half-move (the tutorial's) changes the position and the
// history but writes nothing.
TEST_F(MakeMoveTest, CountsCapturesAndWritesTheLinesUnlessSilent) {
    test::New_test_game(7, 2);
    test::Set_position(
        {".......", ".......", "..B....", "..W.K..", ".......", "..B....", "......."}, -1);
    EXPECT_EQ(Make_move(test::Parse("c2-c3"), 0, 0), 1);  // c4 between c3 and c5
    EXPECT_EQ(control.captured_white, 1);
    EXPECT_EQ(control.captured_black, 0);
    EXPECT_EQ(game.side, 1);
    EXPECT_EQ(game.last_capture_index, 1);
    const std::string fields = Move_fields(1, test::Parse("c2-c3"), 1, false, 0).substr(0, 17);
    EXPECT_EQ(std::string(control.move_list_lines[0]).substr(0, 17), fields);
    const std::string record = test::Read_file(kRecordPath);
    EXPECT_NE(record.find(fields), std::string::npos);
    EXPECT_EQ(Make_move(test::Parse("e4-e6"), 0, 1), 0);
    EXPECT_EQ(test::Read_file(kRecordPath), record);
    EXPECT_EQ(game.moves_played, 2);
    EXPECT_EQ(game.history[1].move, test::Parse("e4-e6"));
    EXPECT_EQ(game.side, -1);
}

// A player's half-move that ends the game shows the terminal score: the king reaching the edge
// prints as "(  + )".
TEST_F(MakeMoveTest, APlayersWinningMoveShowsTheTerminalScore) {
    test::New_test_game(7, 2);
    test::Set_position(
        {".......", ".......", ".......", "..K....", ".......", ".B.....", "......."}, 1);
    Make_move(test::Parse("c4-c7"), 0, 0);
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(std::string(control.move_list_lines[0]), "  1.c4-c7        (  + )");
}

TEST(MakeMoveDeathTest, NoHalfMoveIsPlayedPastTheHistory) {
    test::Start_game(7);
    game.moves_played = kHistorySize;
    EXPECT_EXIT(Make_move(test::Parse("d1-d2"), 0, 0), ::testing::ExitedWithCode(1),
                "Move history overrun");
}

}  // namespace
}  // namespace rw
