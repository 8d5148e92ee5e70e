// Self-play and the game's half-move step it plays with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/ai_fixture.h"
#include "ai/profiles.h"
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

// A side given by its personality or by that personality's profile plays the game the same
// seed plays when it draws that personality: the seed alone decides the moves, whatever is
// drawn. Both sides play noisy personalities here, so every evaluation takes a random number.
TEST(SelfPlay, GivingWhatTheSeedDrawsPlaysTheSameGame) {
    Read_strategy_file();
    SelfPlayOptions drawn;
    drawn.size = 7;
    drawn.level = 2;
    // A seed whose drawn personalities both play with a random term (a game of no half-moves
    // only draws them).
    drawn.max_half_moves = 0;
    int16_t black = -1;
    int16_t white = -1;
    for (drawn.seed = 1; drawn.seed < 200; ++drawn.seed) {
        Self_play_text(drawn);
        black = players.black_personality;
        white = players.white_personality;
        if (ai.profile[black][11] > 0 && ai.profile[white][11] > 0) {
            break;
        }
    }
    ASSERT_LT(drawn.seed, 200u) << "no seed draws two noisy personalities";
    ASSERT_NE(black, white);
    drawn.max_half_moves = 12;
    const std::string reference = Self_play_text(drawn);
    EXPECT_EQ(Self_play_text(drawn), reference);  // the same arguments, the same game

    struct Case {
        const char* name;
        bool black_given, white_given, black_profile, white_profile;
    };
    const Case cases[] = {
        {"--black", true, false, false, false},
        {"--white", false, true, false, false},
        {"--black --white", true, true, false, false},
        {"--black-profile", false, false, true, false},
        {"--white --black-profile", false, true, true, false},
        {"both profiles and personalities", true, true, true, true},
    };
    for (const Case& c : cases) {
        SelfPlayOptions given = drawn;
        given.black = c.black_given ? black : -1;
        given.white = c.white_given ? white : -1;
        given.black_profile_given = c.black_profile;
        given.white_profile_given = c.white_profile;
        std::copy(ai.profile[black], ai.profile[black] + kProfileSize, given.black_profile);
        std::copy(ai.profile[white], ai.profile[white] + kProfileSize, given.white_profile);
        EXPECT_EQ(Self_play_text(given), reference) << c.name;
        EXPECT_EQ(players.black_personality, c.black_profile && !c.black_given ? 0 : black)
            << c.name;
    }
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
