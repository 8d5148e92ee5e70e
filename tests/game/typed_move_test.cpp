// Typed moves: what the scan accepts as one move, what it refuses, and numbers too large for
// an int.
#include "game/typed_move.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/rules.h"

namespace rw {
namespace {

struct Typed {
    const char* text;
    int16_t result;  // 0 legal, 1 not
};

class TypedMove : public ::testing::TestWithParam<Typed> {
  protected:
    // The 13 x 13 layout, black to move: a4 (black) may go to c4; g4 holds a white piece.
    void SetUp() override {
        game.params.board_size = 13;
        Clear_rules_state();
        Start_position();
    }
};

TEST_P(TypedMove, ScansAsTheFormatDoes) {
    Move m{};
    EXPECT_EQ(Parse_move(GetParam().text, &m), GetParam().result) << GetParam().text;
    if (GetParam().result == 0) {
        EXPECT_EQ(m, (Move{3, 0, 3, 2}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedMove,
    ::testing::Values(
        // One move, written several ways: any separator, either case, blanks and a sign before
        // a number, anything after the second number.
        Typed{"a4-c4", 0}, Typed{"A4-C4", 0}, Typed{"a4 c4", 0}, Typed{"a4xc4", 0},
        Typed{"a 4-c 4", 0}, Typed{"a+4-c4", 0}, Typed{"a4-c4 and more", 0}, Typed{"a04-c04", 0},
        // Not a move: a blank before the second letter, missing parts, no move at all, the
        // opponent's piece, a column beyond the board, a row below it.
        Typed{"a4 - c4", 1}, Typed{"", 1}, Typed{"a", 1}, Typed{"a4", 1}, Typed{"a4-", 1},
        Typed{"a4-c", 1}, Typed{"a4-a4", 1}, Typed{"g4-g3", 1}, Typed{"z4-c4", 1},
        Typed{"a-4-c4", 1}, Typed{"a0-c4", 1}, Typed{"4a-c4", 1},
        // Numbers far beyond an int, or beyond 16 bits, are illegal, never a wrapped-around row.
        Typed{"a99999999999999999999-c4", 1}, Typed{"a4-c99999999999999999999", 1},
        Typed{"a65540-c4", 1}, Typed{"a4-c65540", 1}, Typed{"a-65532-c4", 1}));

}  // namespace
}  // namespace rw
