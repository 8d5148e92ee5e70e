// The line of play in the INFORMATION lines: numbering, Black's place when White starts, the
// width of each half-move, the five-line limit and the lines left empty.
#include "game/line_of_play.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/ai_state.h"
#include "game/control_state.h"
#include "rules/rules.h"

namespace rw {
namespace {

class LineOfPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto& line : control.eval_windw_lines) {
            std::snprintf(line, kPaneLineSize, "old");
        }
    }
    // The best line pv[1][1 ...] of the given moves.
    static void line(std::initializer_list<Move> moves) {
        int j = 1;
        for (const Move& m : moves) {
            game.pv[1][j++] = m;
        }
        ai.pv_end[0] = static_cast<int16_t>(j - 1);
    }
    static std::string at(int i) { return control.eval_windw_lines[i]; }
};

TEST_F(LineOfPlay, BlackStartsAtMoveOneTwoHalfMovesToALine) {
    game.moves_played = 0;
    line({{0, 0, 4, 0}, {10, 10, 12, 10}, {3, 1, 3, 4}});
    Show_line_of_play("Consider", 1);
    EXPECT_EQ(at(0), "Consider");
    EXPECT_EQ(at(1), "  1.a1-a5   k11-k13 ");
    EXPECT_EQ(at(2), "  2.b4-e4   ");
    EXPECT_EQ(at(3), "");
    EXPECT_EQ(at(5), "");
}

TEST_F(LineOfPlay, WhiteStartingAtMoveSixLeavesBlacksPlaceBlank) {
    game.moves_played = 11;  // the next half-move is White's sixth
    line({{5, 5, 5, 1}, {0, 3, 2, 3}});
    Show_line_of_play("Considering    (0/25)", 1);
    EXPECT_EQ(at(0), "Considering    (0/25)");
    EXPECT_EQ(at(1), "  6.        f6-b6   ");
    EXPECT_EQ(at(2), "  7.d1-d3   ");
}

TEST_F(LineOfPlay, HalfMovesBeyondFiveLinesAreDropped) {
    game.moves_played = 98;  // Black's 50th is next
    line({{0, 0, 1, 0},
          {1, 0, 0, 0},
          {0, 0, 1, 0},
          {1, 0, 0, 0},
          {0, 0, 1, 0},
          {1, 0, 0, 0},
          {0, 0, 1, 0},
          {1, 0, 0, 0},
          {0, 0, 1, 0},
          {1, 0, 0, 0},
          {0, 0, 1, 0},
          {1, 0, 0, 0}});
    Show_line_of_play("Consider", 1);
    EXPECT_EQ(at(1), " 50.a1-a2   a2-a1   ");
    EXPECT_EQ(at(5), " 54.a1-a2   a2-a1   ");
    // 100 and above fill the number field.
    game.moves_played = 198;
    Show_line_of_play("Consider", 1);
    EXPECT_EQ(at(1), "100.a1-a2   a2-a1   ");
}

TEST_F(LineOfPlay, NoLineLeavesOnlyTheHeading) {
    game.moves_played = 4;
    ai.pv_end[0] = 0;
    Show_line_of_play("Consider", 1);
    EXPECT_EQ(at(0), "Consider");
    for (int i = 1; i < kInfoLines; ++i) {
        EXPECT_EQ(at(i), "") << i;
    }
}

}  // namespace
}  // namespace rw
