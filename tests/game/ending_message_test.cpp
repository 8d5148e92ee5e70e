// How a game ended, in the player's words: every way a game ends, from the person's side in a
// game against the computer, and the pane's lines; the texts of old; and the game's end-of-game
// check, which shows them and writes the record's closing line (and, without screens and a
// record, as in the tools, shows and writes nothing).
#include "game/ending_message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "core/play_mode.h"
#include "game_fixture.h"
#include "rules_fixture.h"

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

// The texts of old of each ending: the box's lines and place, and the closing line, which the
// record gets in two pieces.
struct OldTexts {
    EndReason reason;
    const char* box;  // "line1|line2|colour|x,y"
    const char* closing_line;
};

TEST(EndingTexts, AreTheOldOnesAndTheRecordPiecesMakeTheClosingLine) {
    const OldTexts cases[] = {
        {EndReason::kKingEscaped, "White Wins!||7|121,137", "White Wins!"},
        {EndReason::kKingCaptured, "Black Wins!||7|121,137", "Black Wins!"},
        {EndReason::kRepetition, "The game is a draw!|(Position repeated 3 times).|7|84,137",
         "The game is a draw!  (Position repeated 3 times)."},
        {EndReason::kNoLegalMove, "The game is a draw!|(No legal moves).|7|115,137",
         "The game is a draw!  (No legal moves)."},
        {EndReason::kMoveLimit, "The game is a draw! (Maximum|number of moves reached).|7|84,137",
         "The game is a draw! (Maximum number of moves reached)."},
    };
    for (const OldTexts& c : cases) {
        GameStatus s;
        s.reason = c.reason;
        const EndingTexts t = Ending_texts(s);
        EXPECT_EQ(std::string(t.box_line1) + "|" + t.box_line2 + "|" +
                      std::to_string(t.box_colour) + "|" + std::to_string(t.box_x) + "," +
                      std::to_string(t.box_y),
                  c.box)
            << End_reason_name(c.reason);
        EXPECT_EQ(std::string(t.closing_line), c.closing_line);
        EXPECT_EQ(std::string(t.record_part1) + t.record_part2, std::string(c.closing_line) + "\n");
    }
    const EndingTexts going_on = Ending_texts(GameStatus{});
    EXPECT_EQ(std::string(going_on.closing_line) + going_on.box_line1 + going_on.record_part1, "");
}

// The game's end-of-game check, through the game's half-move step.
class GameEndCheck : public test::GameFilesTest {
  protected:
    void SetUp() override {
        test::GameFilesTest::SetUp();
        test::New_test_game(7, 2);
    }
    std::string record_end() const {
        const std::string text = test::Read_file(kRecordPath);
        const size_t start = text.rfind('\n', text.size() - 2);
        return text.substr(start + 1);
    }
};

TEST_F(GameEndCheck, ShowsTheEndingOnceAndClosesTheRecordWithIt) {
    // The king escapes: one box, "Game finished." once, the closing line last in the record.
    test::Set_position(
        {".......", ".......", ".......", "...K...", ".......", ".......", "B......"}, kWhite);
    test::Play_move(test::Parse("d4-d7"));
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(boxes_.messages, (std::vector<std::string>{"White Wins!||7|121,137"}));
    EXPECT_EQ(boxes_.finished, 1);
    EXPECT_EQ(record_end(), "White Wins!\n");

    // A third repetition, after seven half-moves that go on and show nothing.
    boxes_.messages.clear();
    boxes_.finished = 0;
    test::New_test_game(7, 2);
    test::Set_position(
        {"B......", ".......", ".......", "...K...", ".......", ".......", "......W"});
    const char* const cycle[] = {"a7-b7", "g1-g2", "b7-a7", "g2-g1"};
    for (int i = 0; i < 7; ++i) {
        test::Play_move(test::Parse(cycle[i % 4]));
        ASSERT_EQ(game.game_over, 0) << i;
    }
    EXPECT_TRUE(boxes_.messages.empty());
    EXPECT_EQ(Check_if_done(), GameStatus{});
    EXPECT_EQ(boxes_.finished, 0);
    test::Play_move(test::Parse(cycle[3]));  // the first position for the third time
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(
        boxes_.messages,
        (std::vector<std::string>{"The game is a draw!|(Position repeated 3 times).|7|84,137"}));
    EXPECT_EQ(boxes_.finished, 1);
    EXPECT_EQ(record_end(), "The game is a draw!  (Position repeated 3 times).\n");
}

TEST_F(GameEndCheck, OutsideTheClassicModeSaysTheWayAndTheSquare) {
    const ScopedPlayMode mode(false);
    test::Set_position(
        {".......", ".......", "...B...", "..BK...", "...B...", "....B..", "......."}, kBlack);
    test::Play_move(test::Parse("e2-e4"));
    EXPECT_EQ(boxes_.messages,
              (std::vector<std::string>{"Black wins: the king was captured on d4.||7|-1,-1"}));
    // The record keeps the closing line of old.
    EXPECT_EQ(record_end(), "Black Wins!\n");
}

// Without screens and without a record, as in the tools and self-play: the game ends, and
// nothing is shown, asked or written.
TEST(GameEndCheckAlone, ShowsAndWritesNothing) {
    const test::ScopedWorkDir dir;
    test::RecordingBoxes boxes;
    set_message_boxes(&boxes);
    test::New_test_game(7, 0);
    Close_record();
    std::filesystem::remove_all("data");
    test::Set_position(
        {".......", ".......", ".......", "...K...", ".......", ".......", "B......"}, kWhite);
    ::testing::internal::CaptureStderr();
    Make_move(test::Parse("d4-d7"), 0, 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    set_message_boxes(nullptr);
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(Check_if_done().reason, EndReason::kKingEscaped);
    EXPECT_EQ(said, "");
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_FALSE(std::filesystem::exists("data"));
}

}  // namespace
}  // namespace rw
