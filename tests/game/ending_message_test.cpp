// How a game ended, in the player's words: every way a game ends, from the person's side in a
// game against the computer, and the pane's lines.
#include "game/ending_message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ai/ai_state.h"

namespace rw {
namespace {

struct Ending {
    const char* name;
    int16_t game_type;
    GameStatus status;
    const char* sentence;
    const char* personal;
};

class EndingMessages : public ::testing::TestWithParam<Ending> {
  protected:
    void SetUp() override {
        game.params = Params{};
        game.params.game_type = GetParam().game_type;
        game.params.midgard_colour = kBlack;
        std::snprintf(players.black_name, sizeof players.black_name, "You");
        std::snprintf(players.white_name, sizeof players.white_name, "Skuld the Norn");
    }
};

TEST_P(EndingMessages, NameTheWinnerAndTheWay) {
    const EndingMessage m = Ending_message(GetParam().status);
    EXPECT_EQ(m.sentence, GetParam().sentence);
    EXPECT_EQ(m.personal, GetParam().personal);
}

GameStatus ended(EndReason reason, int16_t winner, Square square = no_capture, int16_t stuck = 0) {
    GameStatus s;
    s.reason = reason;
    s.winner = winner;
    s.square = square;
    s.stuck_side = stuck;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingMessages,
    ::testing::Values(
        Ending{"Escaped", 1, ended(EndReason::kKingEscaped, kWhite, Square{6, 5}),
               "White wins: the king escaped to f7.", "Skuld the Norn wins."},
        Ending{"Captured", 1, ended(EndReason::kKingCaptured, kBlack, Square{4, 4}),
               "Black wins: the king was captured on e5.", "You win."},
        Ending{"CapturedTwoPeople", 2, ended(EndReason::kKingCaptured, kBlack, Square{4, 4}),
               "Black wins: the king was captured on e5.", ""},
        Ending{"EscapedComputers", 0, ended(EndReason::kKingEscaped, kWhite, Square{12, 0}),
               "White wins: the king escaped to a13.", ""},
        Ending{"Repetition", 1, ended(EndReason::kRepetition, 0),
               "Draw: the same position came a third time.", ""},
        Ending{"NoLegalMove", 1, ended(EndReason::kNoLegalMove, 0, no_capture, kWhite),
               "Draw: no legal move for white.", ""},
        Ending{"NoLegalMoveBlack", 1, ended(EndReason::kNoLegalMove, 0, no_capture, kBlack),
               "Draw: no legal move for black.", ""},
        Ending{"MoveLimit", 1, ended(EndReason::kMoveLimit, 0), "Draw: 1001 half-moves.", ""},
        Ending{"GoingOn", 1, GameStatus{}, "", ""}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST(EndingLines, WrapAtBlanksAndCutLongWords) {
    using ::testing::ElementsAre;
    EXPECT_THAT(Wrapped_lines("Black wins: the king was captured on e5.", 24),
                ElementsAre("Black wins: the king was", "captured on e5."));
    EXPECT_THAT(Wrapped_lines("Draw: 1001 half-moves.", 24), ElementsAre("Draw: 1001 half-moves."));
    EXPECT_THAT(Wrapped_lines("Abcdefghijklmnopqrstuvwxyz wins.", 24),
                ElementsAre("Abcdefghijklmnopqrstuvwx", "yz wins."));
    EXPECT_THAT(Wrapped_lines("", 24), ElementsAre());
}

}  // namespace
}  // namespace rw
