// Why a move is refused: each reason the rules can give, for typed texts and for moves.
#include "game/refused_move.h"

#include <gtest/gtest.h>

#include <string>

#include "game/typed_move.h"
#include "rules/rules.h"

namespace rw {
namespace {

// 9 x 9, white to move: the king on e7 with the throne (e5) empty, a white piece on a5 with a
// clear way to the throne, one on e3, black pieces on d1 to f1 and around.
const char* const kRows[9] = {"...B.B...", ".........", "....K....", "B.......B", "W......BB",
                              "B.......B", "....W....", ".........", "...BBB..."};

struct Refusal {
    const char* name;
    int16_t game_type;
    const char* text;
    const char* reason;  // "" for a legal move
};

class RefusedMove : public ::testing::TestWithParam<Refusal> {
  protected:
    void SetUp() override {
        game.params = Params{};
        game.params.board_size = 9;
        game.params.game_type = GetParam().game_type;
        game.params.midgard_colour = 1;
        Set_up_position(kRows, 9, 1);
    }
};

TEST_P(RefusedMove, SaysWhyInThePlayersWords) {
    const Refusal& r = GetParam();
    EXPECT_EQ(Typed_refusal_reason(r.text), r.reason) << r.text;
    // A move the rules allow is never given a reason, and every refused one gets one.
    Move m{};
    EXPECT_EQ(Parse_move(r.text, &m) == 0, std::string(r.reason).empty()) << r.text;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedMove,
    ::testing::Values(Refusal{"Legal", 1, "e3-h3", ""}, Refusal{"KingToTheThrone", 1, "e7-e5", ""},
                      Refusal{"NoPiece", 1, "c3-c5", "There is no piece on c3."},
                      Refusal{"OtherSidesPiece", 1, "d1-d3", "That is not your piece."},
                      Refusal{"OtherSidesPieceTwoPeople", 2, "d1-d3", "It is white's turn."},
                      Refusal{"Diagonal", 1, "e3-f4", "Pieces move in straight lines."},
                      Refusal{"BlockedOnTheWay", 1, "e3-e8", "The way is blocked at e7."},
                      Refusal{"BlockedAtTheEnd", 1, "a5-a6", "The way is blocked at a6."},
                      Refusal{"Throne", 1, "a5-e5", "Only the king may stop on the throne."},
                      Refusal{"SameSquare", 1, "e3-e3", "The piece must move to another square."},
                      Refusal{"NotAMove", 1, "hello", "Type a move as e5-b5."},
                      Refusal{"OffTheBoard", 1, "z5-b5", "Type a move as e5-b5."},
                      Refusal{"RowBeyond", 1, "e3-e10", "Type a move as e5-b5."},
                      Refusal{"Empty", 1, "", "Type a move as e5-b5."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The reason names the first square that stops the piece, in either direction of a line.
TEST(RefusedMoveWay, NamesTheNearestPieceOnTheWay) {
    game.params = Params{};
    game.params.board_size = 9;
    Set_up_position(kRows, 9, 1);
    EXPECT_EQ(Refusal_reason(Move{4, 0, 4, 8}), "The way is blocked at h5.");
    EXPECT_EQ(Refusal_reason(Move{2, 4, 2, 0}), "");
    EXPECT_EQ(Refusal_reason(Move{6, 4, 0, 4}), "The way is blocked at e3.");
}

}  // namespace
}  // namespace rw
