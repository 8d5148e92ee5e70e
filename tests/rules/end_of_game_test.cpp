// Add_move's ordering, packing, the terminal test, repetitions and the end-of-game check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "message_fixture.h"
#include "rules_fixture.h"

namespace rw {
namespace {

using test::Parse;
using test::Set_position;

// ---- Add_move ----

class AddMoveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Set_position(
            {
                ".......",
                ".......",
                ".......",
                "...K...",
                ".......",
                ".......",
                ".......",
            },
            1);
        game.ply = 2;
    }
    int add(const char* text) {
        const Move m = Parse(text);
        n_ = Add_move(m.from_row, m.from_col, m.to_row, m.to_col, n_, &front_);
        return n_;
    }
    std::vector<std::string> list() const {
        std::vector<std::string> out;
        for (int k = 1; k <= n_; ++k) {
            out.push_back(test::Text(game.move_list[2][k]));
        }
        return out;
    }
    int n_ = 0;
    int front_ = 0;
};

TEST_F(AddMoveTest, PlainMovesKeepGenerationOrder) {
    EXPECT_EQ(add("d4-d5"), 1);
    EXPECT_EQ(add("d4-d6"), 2);
    EXPECT_EQ(add("d4-c4"), 3);
    EXPECT_EQ(front_, 0);
    EXPECT_EQ(list(), (std::vector<std::string>{"d4-d5", "d4-d6", "d4-c4"}));
}

TEST_F(AddMoveTest, OrderingMovesGoToTheFrontTableZeroKillerFirst) {
    game.pv[1][2] = Parse("d4-d7");
    game.killer[1][2] = Parse("d4-b4");
    game.killer[2][2] = Parse("d4-e4");
    game.killer[3][2] = Parse("d4-d2");
    game.killer[0][2] = Parse("d4-a4");
    add("d4-d5");  // plain
    add("d4-d7");  // pv: front 1
    add("d4-b4");  // killer 1: front 2
    add("d4-e4");  // killer 2: front 3
    add("d4-a4");  // killer 0 after three front moves
    EXPECT_EQ(front_, 4);
    // The killer of table 0 goes to index 1 and the former first moves to index 4; the plain
    // move displaced from the front block goes to the end.
    EXPECT_EQ(list(), (std::vector<std::string>{"d4-a4", "d4-b4", "d4-e4", "d4-d7", "d4-d5"}));
    add("d4-d2");  // killer 3: front 5, displacing what stood at index 5 to the end
    EXPECT_EQ(list(),
              (std::vector<std::string>{"d4-a4", "d4-b4", "d4-e4", "d4-d7", "d4-d2", "d4-d5"}));
}

TEST_F(AddMoveTest, OrderingTablesOfOtherPliesAreIgnored) {
    game.killer[0][1] = Parse("d4-d6");
    game.pv[1][3] = Parse("d4-d6");
    add("d4-d5");
    add("d4-d6");
    EXPECT_EQ(front_, 0);
    EXPECT_EQ(list(), (std::vector<std::string>{"d4-d5", "d4-d6"}));
}

TEST(AddMoveDeathTest, OverrunAndOccupiedSquareAreFatal) {
    test::Start_game(13);
    int front = 0;
    EXPECT_EXIT(Add_move(0, 3, 0, 4, 0, &front), ::testing::ExitedWithCode(1),
                "Internal program problem. Bad move in Add_move\\(\\)!");
    EXPECT_EXIT(Add_move(0, 3, 2, 3, kMovesPerPly, &front), ::testing::ExitedWithCode(1),
                "Internal program problem. Move array overrun!");
}

// ---- Packing ----

TEST(PackTest, FormatOfTheSmallestLayout) {
    test::Start_game(5);
    // Row 0 ". B . B ." and row 1 "B . W . B": values + 1 give 1 0 1 0 | 1 0 1 2 | 1 0 ...
    // Cells a1 b1 c1 d1 -> 01 00 01 00 = 0x44; e1 a2 b2 c2 -> 01 00 01 10 = 0x46.
    EXPECT_EQ(game.past_board[0][0], 0x44);
    EXPECT_EQ(game.past_board[0][1], 0x46);
    // The 25th cell (e5, empty = 1) sits alone in the low bits of byte 6; byte 7 is zero.
    EXPECT_EQ(game.past_board[0][6], 0x01);
    EXPECT_EQ(game.past_board[0][7], 0x00);
    EXPECT_EQ(game.past_board_top, 0);
}

TEST(PackTest, IndexFollowsMovesPlayedPlusPly) {
    test::Start_game(7);
    game.ply = 1;
    Pack_position();
    game.ply = 2;
    Pack_position();
    EXPECT_EQ(game.past_board_top, 2);
    game.ply = 1;
    Pack_position();  // already there: the top stays
    EXPECT_EQ(game.past_board_top, 2);
    EXPECT_EQ(std::memcmp(game.past_board[0], game.past_board[2], kMaxPacked), 0);
}

// ---- End_test ----

struct EndCase {
    const char* name;
    std::vector<const char*> picture;
    int16_t expected_result;
    int16_t score_sign;
    int16_t attackers;
};

class EndTestCases : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTestCases, Judges) {
    const EndCase& c = GetParam();
    Set_position({c.picture[0], c.picture[1], c.picture[2], c.picture[3], c.picture[4],
                  c.picture[5], c.picture[6]},
                 1);
    game.win_offset[0] = game.win_offset[1] = 6;
    int16_t attackers = -9, score = -9, free_row = -9, free_col = -9;
    EXPECT_EQ(End_test(&attackers, &score, &free_row, &free_col, 0), c.expected_result);
    if (c.score_sign > 0) {
        EXPECT_EQ(score, 10006);
    } else if (c.score_sign < 0) {
        EXPECT_EQ(score, -10006);
    } else {
        EXPECT_EQ(score, 0);
    }
    if (c.attackers >= 0) {
        EXPECT_EQ(attackers, c.attackers);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndTestCases,
                         ::testing::Values(EndCase{"KingOnEdge",
                                                   {
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       "..K....",
                                                   },
                                                   -1,
                                                   1,
                                                   -1},
                                           EndCase{"KingInCorner",
                                                   {
                                                       "......K",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                   },
                                                   -1,
                                                   1,
                                                   -1},
                                           EndCase{"FourAroundThrone",
                                                   {
                                                       ".......",
                                                       ".......",
                                                       "...B...",
                                                       "..BKB..",
                                                       "...B...",
                                                       ".......",
                                                       ".......",
                                                   },
                                                   -1,
                                                   -1,
                                                   4},
                                           EndCase{"ThreeBesideThrone",
                                                   {
                                                       ".......",
                                                       "...B...",
                                                       "..BKB..",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                   },
                                                   -1,
                                                   -1,
                                                   3},
                                           EndCase{"ThreeBesideThroneSideways",
                                                   {
                                                       ".......",
                                                       ".......",
                                                       "...B...",
                                                       "...KB..",
                                                       "...B...",
                                                       ".......",
                                                       ".......",
                                                   },
                                                   0,
                                                   0,
                                                   3},
                                           EndCase{"ThreeElsewhere",
                                                   {
                                                       ".......",
                                                       "..B....",
                                                       ".BK....",
                                                       "..B....",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                   },
                                                   0,
                                                   0,
                                                   3},
                                           EndCase{"FourElsewhere",
                                                   {
                                                       ".......",
                                                       "..B....",
                                                       ".BKB...",
                                                       "..B....",
                                                       ".......",
                                                       ".......",
                                                       ".......",
                                                   },
                                                   -1,
                                                   -1,
                                                   4},
                                           EndCase{"WhiteNeighbourDoesNotCount",
                                                   {
                                                       ".......",
                                                       ".......",
                                                       "...B...",
                                                       "..BKW..",
                                                       "...B...",
                                                       ".......",
                                                       ".......",
                                                   },
                                                   0,
                                                   0,
                                                   3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndTest, ThreeBesideThroneWithKingLeftOfIt) {
    // The king on c4 beside the empty throne d4, black on c5, c3 and b4.
    Set_position(
        {
            ".......",
            ".......",
            "..B....",
            ".BK....",
            "..B....",
            ".......",
            ".......",
        },
        1);
    int16_t attackers, score, free_row, free_col;
    game.win_offset[1] = 0;
    EXPECT_EQ(End_test(&attackers, &score, &free_row, &free_col, 0), -1);
    EXPECT_EQ(score, -10000);
    // The throne is never the free square.
    EXPECT_EQ(free_row, -1);
}

TEST(EndTest, FreeSquareIsTheLastEmptyNeighbour) {
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            ".......",
            "..K....",
            ".......",
            ".......",
        },
        1);
    int16_t attackers, score, free_row, free_col;
    EXPECT_EQ(End_test(&attackers, &score, &free_row, &free_col, 0), 0);
    EXPECT_EQ(attackers, 0);
    EXPECT_EQ(free_row, 2);  // c3's neighbour towards the last column, d3
    EXPECT_EQ(free_col, 3);
}

// The end-of-game test never asks about a king on the edge, but the count must be safe there:
// squares off the board are neither attackers nor free squares, on the largest board (whose
// edge is the edge of the table) and on smaller ones alike.
TEST(EndTest, KingAttackersOnTheEdgeLookOnlyAtTheBoard) {
    struct Case {
        std::vector<const char*> rows;
        int16_t attackers, free_row, free_col;
    };
    const Case cases[] = {
        {{".BKB.", ".....", ".....", ".....", "....."}, 2, 3, 2},  // top edge: c4 free below
        {{".....", ".....", ".....", ".....", "KB..."}, 1, 1, 0},  // a1 corner: a2 free
        {{".....", ".....", "....B", "...BK", "....B"}, 3, -1, -1},
        {{"............K", ".............", ".............", ".............", ".............",
          ".............", ".............", ".............", ".............", ".............",
          ".............", ".............", "............."},
         0,
         12,
         11},  // m13 on the largest board: l13, the last empty neighbour
    };
    for (const Case& c : cases) {
        Set_up_position(c.rows.data(), static_cast<int16_t>(c.rows.size()), 1);
        int16_t free_row = 0, free_col = 0;
        EXPECT_EQ(Count_king_attackers(&free_row, &free_col), c.attackers) << c.rows[0];
        EXPECT_EQ(free_row, c.free_row) << c.rows[0];
        EXPECT_EQ(free_col, c.free_col) << c.rows[0];
    }
}

TEST(EndTest, WinScoreFallsWithPlyAndUsesThePlayersOffset) {
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            ".......",
            ".......",
            ".......",
            "..K....",
        },
        -1);
    game.win_offset[0] = 13;
    game.win_offset[1] = 3;
    game.ply = 4;
    Pack_position();
    int16_t attackers, score, free_row, free_col;
    EXPECT_EQ(End_test(&attackers, &score, &free_row, &free_col, 0), -1);
    EXPECT_EQ(score, 10000 + 13 - 4);
}

// ---- Repetition ----

// Plays the game moves given as text on the current position, as the move step does: the move
// with its captures, the history, the packed position and the end-of-game check, whose answer
// it returns.
GameStatus play(const char* text) {
    const Move m = Parse(text);
    EXPECT_EQ(Check_move(m), 1) << text;
    const int16_t captured = Move_piece(m);
    game.history[game.moves_played].move = m;
    ++game.moves_played;
    if (captured > 0) {
        game.last_capture_index = game.moves_played;
    }
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    Pack_position();
    return Check_end_of_game();
}

// A black piece in one corner, a white one in the other, the king on the throne; the four
// half-moves of kCycle bring the position back.
void set_cycle_position(int16_t side = -1) {
    Set_position(
        {
            "B......",
            ".......",
            ".......",
            "...K...",
            ".......",
            ".......",
            "......W",
        },
        side);
}

const char* const kCycle[] = {"a7-b7", "g1-g2", "b7-a7", "g2-g1"};

// The end-of-game check shows and writes nothing: it only answers.
class RepetitionTest : public ::testing::Test {
  protected:
    void SetUp() override { set_message_boxes(&boxes); }
    void TearDown() override {
        EXPECT_TRUE(boxes.messages.empty());
        set_message_boxes(nullptr);
    }
    test::RecordingBoxes boxes;
};

TEST_F(RepetitionTest, SecondOccurrenceFlagsThirdDraws) {
    set_cycle_position();
    for (const char* m : kCycle) {
        play(m);
    }
    EXPECT_EQ(game.repeated[4], 1);  // back to position 0: its second occurrence
    EXPECT_EQ(game.game_over, 0);
    for (int i = 0; i < 3; ++i) {
        play(kCycle[i]);
        EXPECT_EQ(game.game_over, 0) << i;
    }
    const GameStatus s = play(kCycle[3]);  // position 0 for the third time
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(s.reason, EndReason::kRepetition);
    EXPECT_TRUE(s.Draw());
}

TEST_F(RepetitionTest, CountStartsAgainAfterACapture) {
    // The cycle's pieces, and a white piece on c5 that black can take with c7-c6.
    Set_position(
        {
            "B......",
            ".......",
            "..W....",
            "..B.K..",
            ".......",
            ".......",
            "......W",
        },
        -1);
    for (const char* m : kCycle) {
        play(m);
    }
    EXPECT_EQ(game.repeated[4], 1);
    // Now a capture, then the same cycle three times over from the new position.
    play("a7-c7");  // does not capture: c6 is empty
    play("g1-g2");
    play("c7-c6");  // encloses c5 against c4
    ASSERT_EQ(game.last_capture_index, 7);
    play("g2-g1");
    const char* after[] = {"c6-b6", "g1-g2", "b6-c6", "g2-g1"};
    for (const char* m : after) {
        play(m);
    }
    EXPECT_EQ(game.repeated[12], 1);  // position 8 again: second occurrence
    EXPECT_EQ(game.game_over, 0);
    for (const char* m : after) {
        play(m);
    }
    EXPECT_EQ(game.game_over, 1);  // third since the capture
    EXPECT_EQ(game.moves_played, 16);
}

TEST_F(RepetitionTest, PositionsBeforeTheFromIndexAreNotCounted) {
    set_cycle_position();
    for (const char* m : kCycle) {
        play(m);
    }
    // Pretend the last capture came with half-move 5: positions 0 and 4 are out of reach.
    game.last_capture_index = 5;
    for (const char* m : kCycle) {
        play(m);
    }
    EXPECT_EQ(game.repeated[8], 0);
    for (const char* m : kCycle) {
        play(m);
    }
    EXPECT_EQ(game.repeated[12], 1);  // its second occurrence since the capture
    EXPECT_EQ(game.game_over, 0);
}

TEST_F(RepetitionTest, TheFromIndexItselfIsCounted) {
    set_cycle_position();
    for (const char* m : kCycle) {
        play(m);
    }
    game.last_capture_index = 4;  // position 4 (a second occurrence) is still in reach
    for (const char* m : kCycle) {
        play(m);
    }
    EXPECT_EQ(game.game_over, 1);
}

TEST_F(RepetitionTest, ThousandAndFirstHalfMoveDraws) {
    set_cycle_position();
    // Fill the history up to 1000 half-moves without repeating: set the counters directly.
    game.moves_played = 1000;
    game.last_capture_index = 1000;
    game.past_board_top = 999;
    Pack_position();
    const GameStatus s = play("a7-a6");
    EXPECT_EQ(game.moves_played, kHistorySize);
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(s.reason, EndReason::kMoveLimit);
    EXPECT_TRUE(s.Draw());
}

TEST_F(RepetitionTest, TerminalTestComesBeforeTheMoveLimit) {
    set_cycle_position(1);
    game.moves_played = 1000;
    game.last_capture_index = 1000;
    game.past_board_top = 999;
    Pack_position();
    const GameStatus s = play("d4-d7");  // the king reaches the edge on the 1001st half-move
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(s.reason, EndReason::kKingEscaped);
    EXPECT_EQ(s.winner, kWhite);
}

TEST_F(RepetitionTest, BlackWinIsTheAnswer) {
    Set_position(
        {
            ".......",
            ".......",
            "...B...",
            "..BK...",
            "...B...",
            "....B..",
            ".......",
        },
        -1);
    const GameStatus s = play("e2-e4");
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(s.reason, EndReason::kKingCaptured);
    EXPECT_EQ(s.winner, kBlack);
    EXPECT_EQ(s.square, (Square{3, 3}));
}

}  // namespace
}  // namespace rw
