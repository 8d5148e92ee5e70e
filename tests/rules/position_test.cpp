// Initial layouts, notation and packed sizes.
#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace rw {
namespace {

// Checks the initial layout test::Start_game gives each board size, the move notation, and that
// Check_move refuses the no-move markers. Each layout case gives a size with its expected black
// and white counts and game.packed_size. The parameterised test compares these with the started
// game, looks for the king on the centre square, and checks that the layout mirrors in both axes
// and that every cell beyond the size stays empty. Further tests spot-check single squares, start
// sizes one after another, and hand Set_up_board a size with no layout.
struct LayoutCase {
    int16_t size;
    int16_t black;
    int16_t white;
    int16_t packed;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, CountsKingAndSymmetry) {
    const LayoutCase& c = GetParam();
    test::Start_game(c.size);
    EXPECT_EQ(game.black_count, c.black);
    EXPECT_EQ(game.white_count, c.white);
    // Worked: size 9 gives centre (9 - 1) / 2 = 4 and size_index (9 - 5) / 2 = 2; size 5 gives
    // centre 2 and index 0.
    EXPECT_EQ(game.params.centre, (c.size - 1) / 2);
    EXPECT_EQ(game.params.size_index, (c.size - 5) / 2);
    EXPECT_EQ(game.packed_size, c.packed);
    EXPECT_EQ(game.king_row, game.params.centre);
    EXPECT_EQ(game.king_col, game.params.centre);
    EXPECT_EQ(game.board[game.params.centre][game.params.centre], kKing);
    EXPECT_EQ(game.side, -1);
    EXPECT_EQ(game.player, 0);
    const int n = c.size;
    // The loop covers the whole kMaxBoard square, not just the n x n board, because a smaller
    // board sits in the corner of the same array.
    for (int r = 0; r < kMaxBoard; ++r) {
        for (int col = 0; col < kMaxBoard; ++col) {
            if (r >= n || col >= n) {
                EXPECT_EQ(game.board[r][col], kEmpty) << r << "," << col;
                continue;
            }
            // Symmetric under both mirror reflections.
            EXPECT_EQ(game.board[r][col], game.board[n - 1 - r][col]);
            EXPECT_EQ(game.board[r][col], game.board[r][n - 1 - col]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSizes, LayoutTest,
                         ::testing::Values(LayoutCase{5, 8, 4, 8}, LayoutCase{7, 16, 8, 14},
                                           LayoutCase{9, 16, 8, 22}, LayoutCase{11, 24, 12, 32},
                                           LayoutCase{13, 32, 16, 44}),
                         [](const auto& info) { return "Size" + std::to_string(info.param.size); });

TEST(LayoutTest, SpotChecksAgainstTheTables) {
    test::Start_game(9);
    // Row 5 (index 4) of size 9 is B B W W K W W B B.
    const int16_t row5[9] = {-1, -1, 1, 1, 2, 1, 1, -1, -1};
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(game.board[4][col], row5[col]) << col;
    }
    test::Start_game(13);
    EXPECT_EQ(game.board[0][3], kBlack);  // d1
    EXPECT_EQ(game.board[0][2], kEmpty);  // c1
    EXPECT_EQ(game.board[1][6], kBlack);  // g2
    EXPECT_EQ(game.board[6][1], kBlack);  // b7
    EXPECT_EQ(game.board[6][3], kWhite);  // d7
    EXPECT_EQ(game.board[3][6], kWhite);  // g4
}

// A 5 x 5 layout, then 13 x 13 twice: the counts match a single 13 x 13 start, so no piece from an
// earlier layout stays behind.
TEST(LayoutTest, SmallLayoutThenLargeOnClearedBoardLeavesNoStrayPiece) {
    test::Start_game(5);
    test::Start_game(13);
    test::Start_game(13);
    EXPECT_EQ(game.black_count, 32);
    EXPECT_EQ(game.white_count, 16);
}

TEST(LayoutTest, UnknownSizeLeavesBoardUnchanged) {
    test::Start_game(5);
    int16_t before[kMaxBoard][kMaxBoard];
    std::copy(&game.board[0][0], &game.board[0][0] + kMaxBoard * kMaxBoard, &before[0][0]);
    // Size 6 has no layout, so every cell of the array must keep its 5 x 5 contents.
    Set_up_board(game.board, 6);
    EXPECT_TRUE(
        std::equal(&before[0][0], &before[0][0] + kMaxBoard * kMaxBoard, &game.board[0][0]));
}

TEST(NotationTest, FormatsAndParses) {
    // The padded form has a blank for each one-digit row number, so moves line up.
    const struct {
        Move move;
        const char* text;
        const char* padded;
    } cases[] = {
        {{9, 0, 9, 12}, "a10-m10", "a10-m10"}, {{0, 4, 3, 4}, "e1-e4", "e1-e4  "},
        {{4, 4, 4, 1}, "e5-b5", "e5-b5  "},    {{12, 12, 0, 12}, "m13-m1", "m13-m1 "},
        {{8, 0, 9, 0}, "a9-a10", "a9-a10 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::Text(c.move), c.text);
        EXPECT_EQ(Padded_move(c.move), c.padded);
        Move parsed{};
        ASSERT_TRUE(Read_move(c.text, &parsed)) << c.text;
        EXPECT_EQ(parsed, c.move) << c.text;
    }
    // Read_move also accepts upper-case column letters.
    Move upper{};
    ASSERT_TRUE(Read_move("E5-B5", &upper));
    EXPECT_EQ(upper, (Move{4, 4, 4, 1}));
}

TEST(NotationTest, RejectsWhatIsNotAMove) {
    for (const char* text :
         {"", "e5", "e5-", "e5b5", "5e-b5", "e5-b5x", "e100-b5", "e-b5", "e5 -b5"}) {
        // Preset to 7s so the check below shows that a refused text leaves the output move
        // untouched.
        Move m{7, 7, 7, 7};
        EXPECT_FALSE(Read_move(text, &m)) << text;
        EXPECT_EQ(m, (Move{7, 7, 7, 7})) << text;
    }
}

TEST(NotationTest, NoMoveIsNeverLegal) {
    test::Start_game(13);
    EXPECT_EQ(Check_move(no_move), 0);
    EXPECT_EQ(Check_move(null_move), 0);
    // Neither marker becomes legal when white is to move.
    game.side = 1;
    EXPECT_EQ(Check_move(no_move), 0);
}

}  // namespace
}  // namespace rw
