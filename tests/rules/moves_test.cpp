// Legal moves, captures in every direction and at the edge, make and take back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "rules/perft.h"
#include "rules/random.h"
#include "rules_fixture.h"

namespace rw {
namespace {

using test::Parse;
using test::Set_position;

struct CheckCase {
    const char* name;
    const char* move;
    int16_t side;
    int16_t expected;
};

// Position for the move checks (7 x 7, throne d4):
//   7 . . . . . . .
//   6 . . . B . . .
//   5 . . . . . . .
//   4 B . . . W . .
//   3 . . . K . . .
//   2 . . . . . . .
//   1 . . . . . . W
class CheckMoveTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckMoveTest, Decides) {
    Set_position(
        {
            ".......",
            "...B...",
            ".......",
            "B...W..",
            "...K...",
            ".......",
            "......W",
        },
        GetParam().side);
    EXPECT_EQ(Check_move(Parse(GetParam().move)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMoveTest,
    ::testing::Values(
        CheckCase{"BlackAlongRow", "a4-c4", -1, 1},
        CheckCase{"BlackOverThroneOntoPiece", "a4-e4", -1, 0},
        CheckCase{"BlackStopsOnThrone", "a4-d4", -1, 0},
        CheckCase{"BlackAlongColumn", "d6-d5", -1, 1},
        CheckCase{"BlackOverThroneBlockedByKing", "d6-d2", -1, 0},
        CheckCase{"WhiteMovesBlackPiece", "a4-c4", 1, 0},
        CheckCase{"BlackMovesWhitePiece", "e4-e7", -1, 0}, CheckCase{"WhitePiece", "e4-e7", 1, 1},
        CheckCase{"KingForWhite", "d3-a3", 1, 1}, CheckCase{"KingForBlack", "d3-a3", -1, 0},
        CheckCase{"KingBackOntoThrone", "d3-d4", 1, 1},
        CheckCase{"EmptyFromSquare", "b2-b5", -1, 0}, CheckCase{"Diagonal", "e4-f5", 1, 0},
        CheckCase{"SameSquare", "e4-e4", 1, 0}, CheckCase{"OntoOwnPiece", "g1-g1", 1, 0},
        CheckCase{"PathEndsOnPiece", "g1-g4", 1, 1}, CheckCase{"Blocked", "a4-f4", -1, 0},
        CheckCase{"OffBoardRow", "a4-a8", -1, 0}, CheckCase{"OffBoardColumn", "g1-h1", 1, 0},
        CheckCase{"WhitePassesOverEmptyThrone", "e4-c4", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckMoveTest, PieceMayCrossTheEmptyThrone) {
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            "W......",
            ".......",
            ".......",
            "K......",
        },
        1);
    EXPECT_EQ(Check_move(Parse("a4-g4")), 1);
    EXPECT_EQ(Check_move(Parse("a4-d4")), 0);
    EXPECT_EQ(Check_move(Parse("a1-a3")), 1);
}

TEST(CaptureTest, EnclosedOnBothSidesOfARow) {
    // White d7-d5 encloses c5 against b5 and e5 against f5; the king below is no enemy piece.
    Set_position(
        {
            "...W...",
            ".......",
            ".WB.BW.",
            "...K...",
            ".......",
            ".......",
            ".......",
        },
        1);
    EXPECT_EQ(Move_piece(Parse("d7-d5")), 2);
    EXPECT_EQ(game.capture_list[0][0], (Square{4, 2}));  // c5, towards column 0
    EXPECT_EQ(game.capture_list[0][1], (Square{4, 4}));  // e5, towards the last column
    EXPECT_EQ(game.capture_list[0][2], no_capture);
    EXPECT_EQ(game.black_count, 0);
}

TEST(CaptureTest, ThreeCapturesInDirectionOrder) {
    // Black c9-c7 encloses c6 (against c5), b7 (against a7) and d7 (against e7).
    Set_position(
        {
            "..B......",
            ".........",
            "BW.WB....",
            "..W......",
            "..B.K....",
            ".........",
            ".........",
            ".........",
            ".........",
        },
        -1);
    ASSERT_EQ(Check_move(Parse("c9-c7")), 1);
    const int16_t white_before = game.white_count;
    EXPECT_EQ(Move_piece(Parse("c9-c7")), 3);
    EXPECT_EQ(game.capture_list[0][0], (Square{5, 2}));  // c6: towards row 0
    EXPECT_EQ(game.capture_list[0][1], (Square{6, 1}));  // b7: towards column 0
    EXPECT_EQ(game.capture_list[0][2], (Square{6, 3}));  // d7: towards the last column
    EXPECT_EQ(game.white_count, white_before - 3);
    EXPECT_EQ(game.history[0].captures[0], (Square{5, 2}));
    EXPECT_EQ(game.history[0].captures[2], (Square{6, 3}));
    EXPECT_EQ(game.board[5][2], kEmpty);
    EXPECT_EQ(game.board[6][1], kEmpty);
    EXPECT_EQ(game.board[6][3], kEmpty);
}

TEST(CaptureTest, TowardsRow0ThenLastRowThenLastColumn) {
    // Black a4-c4 (11 x 11) encloses c3 (against c2), c5 (against c6) and d4 (against e4).
    Set_position(
        {
            "...........",
            "...........",
            "...........",
            "...........",
            "...........",
            "..B..K.....",
            "..W........",
            "B..WB......",
            "..W........",
            "..B........",
            "...........",
        },
        -1);
    EXPECT_EQ(Move_piece(Parse("a4-c4")), 3);
    EXPECT_EQ(game.capture_list[0][0], (Square{2, 2}));  // c3
    EXPECT_EQ(game.capture_list[0][1], (Square{4, 2}));  // c5
    EXPECT_EQ(game.capture_list[0][2], (Square{3, 3}));  // d4
}

TEST(CaptureTest, OnlyTheMoverCaptures) {
    // A black piece moving between two white pieces survives.
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            "...K...",
            ".......",
            ".W.W...",
            "..B....",
        },
        -1);
    EXPECT_EQ(Move_piece(Parse("c1-c2")), 0);
    EXPECT_EQ(game.board[1][2], kBlack);
    EXPECT_EQ(game.black_count, 1);
}

TEST(CaptureTest, KingBeyondEnclosesForWhite) {
    // White a2-d2 encloses d3 against the king on d4.
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            "...K...",
            "...B...",
            "W......",
            ".......",
        },
        1);
    EXPECT_EQ(Move_piece(Parse("a2-d2")), 1);
    EXPECT_EQ(game.board[2][3], kEmpty);
    EXPECT_EQ(game.black_count, 0);
}

TEST(CaptureTest, KingAsMoverCaptures) {
    // The king a2-b2 encloses c2 against the white piece on d2.
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            ".......",
            ".......",
            "K.BW...",
            ".......",
        },
        1);
    EXPECT_EQ(Move_piece(Parse("a2-b2")), 1);
    EXPECT_EQ(game.board[1][2], kEmpty);
    EXPECT_EQ(game.king_row, 1);
    EXPECT_EQ(game.king_col, 1);
}

TEST(CaptureTest, BlackNeverRemovesTheKing) {
    // Black a1-d1 lands below the king on d2 with another black piece beyond on d3.
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            ".......",
            "...B...",
            "...K...",
            "B......",
        },
        -1);
    EXPECT_EQ(Move_piece(Parse("a1-d1")), 0);
    EXPECT_EQ(game.board[1][3], kKing);
}

TEST(CaptureTest, NothingIsCapturedAgainstTheEdge) {
    // Black a2-b2 lands above the white piece on b1: there is no square beyond it.
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            "...K...",
            ".......",
            "B......",
            ".W.....",
        },
        -1);
    EXPECT_EQ(Move_piece(Parse("a2-b2")), 0);
    EXPECT_EQ(game.board[0][1], kWhite);

    // Along the edge it is captured: black c2-c1 encloses b1 against a1.
    Set_position(
        {
            ".......",
            ".......",
            ".......",
            "...K...",
            ".......",
            "..B....",
            "BW.....",
        },
        -1);
    EXPECT_EQ(Move_piece(Parse("c2-c1")), 1);
    EXPECT_EQ(game.board[0][1], kEmpty);
}

TEST(CaptureTest, LastColumnOfTheLargestBoardIsNotWrappedAround) {
    // Black lands on l5 beside the white piece on m5. Nothing lies beyond m5; the cell that
    // follows it in memory (a6) holds a black piece, which must not count as an encloser.
    Set_position(
        {
            ".............",
            ".............",
            ".............",
            ".............",
            ".............",
            ".............",
            "......K......",
            "B..........B.",
            "............W",
            ".............",
            ".............",
            ".............",
            ".............",
        },
        -1);
    EXPECT_EQ(Move_piece(Parse("l6-l5")), 0);
    EXPECT_EQ(game.board[4][12], kWhite);
}

// Make and take back restore everything, over random playouts on every size.
class MakeTakeBackTest : public ::testing::TestWithParam<int16_t> {};

struct Snapshot {
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t king_row, king_col, black_count, white_count;
};

Snapshot take_snapshot() {
    Snapshot s{};
    std::memcpy(s.board, game.board, sizeof s.board);
    s.king_row = game.king_row;
    s.king_col = game.king_col;
    s.black_count = game.black_count;
    s.white_count = game.white_count;
    return s;
}

void expect_same(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(std::memcmp(a.board, b.board, sizeof a.board), 0);
    EXPECT_EQ(a.king_row, b.king_row);
    EXPECT_EQ(a.king_col, b.king_col);
    EXPECT_EQ(a.black_count, b.black_count);
    EXPECT_EQ(a.white_count, b.white_count);
}

// Counts match the board and the king stands where king_row/king_col say.
void expect_consistent() {
    int black = 0, white = 0, kings = 0;
    for (int r = 0; r < game.params.board_size; ++r) {
        for (int c = 0; c < game.params.board_size; ++c) {
            black += game.board[r][c] == kBlack;
            white += game.board[r][c] == kWhite;
            kings += game.board[r][c] == kKing;
        }
    }
    EXPECT_EQ(black, game.black_count);
    EXPECT_EQ(white, game.white_count);
    EXPECT_EQ(kings, 1);
    EXPECT_EQ(game.board[game.king_row][game.king_col], kKing);
}

TEST_P(MakeTakeBackTest, RandomPlayoutsRestoreExactly) {
    Seed_random(static_cast<uint32_t>(GetParam()));
    int captures_seen = 0;
    for (int game_number = 0; game_number < 20; ++game_number) {
        test::Start_game(GetParam());
        game.ply = 1;
        for (int half_move = 0; half_move < 120; ++half_move) {
            const int count = Generate_all_moves();
            if (count == 0 || game.king_row == 0 || game.king_col == 0 ||
                game.king_row == game.params.board_size - 1 ||
                game.king_col == game.params.board_size - 1) {
                break;
            }
            // Every move at this ply, made and taken back, leaves the position untouched.
            const Snapshot before = take_snapshot();
            for (int k = 1; k <= count; ++k) {
                ASSERT_EQ(Check_move(game.move_list[1][k]), 1);
                captures_seen += Move_piece(game.move_list[1][k]) > 0;
                expect_consistent();
                Unmake_move(k);
                for (const Square& entry : game.capture_list[1]) {
                    EXPECT_EQ(entry, no_capture);
                }
                expect_same(before, take_snapshot());
            }
            // Play a random one and go on.
            const int k = 1 + Random_number() % count;
            Move_piece(game.move_list[1][k]);
            game.side = static_cast<int16_t>(-game.side);
        }
    }
    EXPECT_GT(captures_seen, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, MakeTakeBackTest, ::testing::Values(5, 7, 9, 11, 13),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

TEST(MovePieceDeathTest, OntoOccupiedSquareIsFatal) {
    test::Start_game(7);
    EXPECT_EXIT(Move_piece(Move{0, 1, 0, 2}), ::testing::ExitedWithCode(1),
                "Internal program error \\(Bad move in Move_piece\\)");
}

// The consistency check of the test builds: counts, king square and board must agree.
TEST(CheckPositionDeathTest, FindsEveryKindOfInconsistency) {
    test::Start_game(7);
    Check_position();  // the initial layout is consistent
    struct Case {
        void (*damage)();
        const char* message;
    };
    const Case cases[] = {
        {[] { ++game.black_count; }, "Piece counts wrong"},
        {[] { *std::find(&game.board[0][0], &game.board[6][7], kWhite) = kEmpty; },
         "Piece counts wrong"},
        {[] { game.king_col = 2; }, "King square wrong"},
        {[] { game.board[0][0] = kKing; }, "King square wrong"},
        {[] { game.board[7][7] = kWhite; }, "Piece outside the board"},
        {[] { game.board[1][1] = 5; }, "Bad cell on the board"},
    };
    for (const Case& c : cases) {
        test::Start_game(7);
        c.damage();
        EXPECT_EXIT(Check_position(), ::testing::ExitedWithCode(1), c.message);
    }
}

}  // namespace
}  // namespace rw
