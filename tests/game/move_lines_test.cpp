// The record line and the move-list line of each half-move: scrolling, force mark, continuation.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/move_lines.h"
#include "game_fixture.h"
#include "message_fixture.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

// Each test starts a fresh game with a message-box recorder attached, and closes the record and
// detaches the recorder at the end.
class MoveLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_message_boxes(&boxes_);
        test::New_test_game(13, 0);
    }
    void TearDown() override {
        Close_record();
        set_message_boxes(nullptr);
    }
    // Writes half-move h as if it had been played (only the counter matters here).
    void write(int16_t h, const Move& m, int16_t score, bool computer = false) {
        game.moves_played = h;
        Write_move_lines(m, 0, score, computer);
        Open_record(0, 0);
    }
    std::vector<std::string> record_lines() const {
        std::vector<std::string> lines;
        std::string text = test::Read_file(kRecordPath);
        // Only text ended by '\n' becomes a line, so an unfinished last line is left out.
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
    test::ScopedWorkDir dir_;
    test::RecordingBoxes boxes_;
};

TEST_F(MoveLinesTest, TheEleventhHalfMoveScrollsTheList) {
    for (int16_t h = 1; h <= 10; ++h) {
        // Move{0, h, 1, h} reads as column 'a' + h, rows 1 to 2: h = 1 gives b1-b2 and h = 10
        // gives k1-k2.
        write(h, Move{0, h, 1, h}, h);
        EXPECT_EQ(control.list_line, h - 1);
    }
    EXPECT_EQ(std::string(control.move_list_lines[0]).substr(0, 11), "  1.b1-b2  ");
    EXPECT_EQ(std::string(control.move_list_lines[9]).substr(0, 11), "    k1-k2  ");
    // The list holds ten lines, so the eleventh half-move drops the first line and keeps list_line
    // at 9.
    write(11, Move{0, 11, 1, 11}, 11);
    EXPECT_EQ(control.list_line, 9);
    EXPECT_EQ(std::string(control.move_list_lines[0]).substr(0, 11), "    c1-c2  ");  // was 2nd
    // A score of 11 is shown as 1, in a field of four.
    EXPECT_EQ(std::string(control.move_list_lines[9]), "  6.l1-l2        (   1)");
    // Each move-list line is the first 23 characters of its record line.
    const auto lines = record_lines();
    EXPECT_EQ(lines.back(), control.move_list_lines[9]);
}

TEST_F(MoveLinesTest, ForceMarkIsUsedUpByOneLine) {
    control.forced_mark = 1;
    write(1, Move{0, 3, 4, 3}, 123);
    // A score of 123 shows as 12 and -125 as -13, and the F appears only on the line written while
    // forced_mark was set.
    EXPECT_EQ(std::string(control.move_list_lines[0]), "  1.d1-d5      F (  12)");
    EXPECT_EQ(control.forced_mark, 0);
    write(2, Move{6, 0, 6, 2}, -125);
    EXPECT_EQ(std::string(control.move_list_lines[1]), "    a7-c7        ( -13)");
}

TEST_F(MoveLinesTest, ComputerMovesWriteTheExpectedContinuation) {
    ai.pv_end[0] = 3;
    game.pv[1][1] = Move{0, 3, 4, 3};
    game.pv[1][2] = Move{6, 0, 6, 2};
    game.pv[1][3] = Move{9, 9, 12, 9};
    write(1, Move{0, 3, 4, 3}, 40, true);
    // The continuation starts at pv[1][2], since pv[1][1] is the move just played; the move list
    // keeps only the first 23 characters.
    EXPECT_EQ(record_lines().back(), "  1.d1-d5        (   4) a7-c7   j10-j13 ");
    EXPECT_EQ(std::string(control.move_list_lines[0]), "  1.d1-d5        (   4)");
    write(2, Move{6, 0, 6, 2}, 40, false);
    EXPECT_EQ(record_lines().back(), "    a7-c7        (   4)");
}

TEST_F(MoveLinesTest, TheSevenWideEvaluationIsShownWhole) {
    write(2, Move{6, 0, 6, 2}, -9996);
    // -9996 shows as -1000, which fills all seven characters of the brackets.
    EXPECT_EQ(std::string(control.move_list_lines[0]), "    a7-c7        (-1000)");
    EXPECT_EQ(record_lines().back(), control.move_list_lines[0]);
}

TEST_F(MoveLinesTest, TheRecordOnDiskHoldsEveryMoveAsSoonAsItIsPlayed) {
    Seed_random(17);
    test::New_test_game(9, 1);
    int moves = 0;
    while (moves < 60 && test::Play_random_move()) {
        ++moves;
        // Read from the disk as another program would, without touching the open stream.
        const std::string text = test::Read_file(kRecordPath);
        const std::string line = control.move_list_lines[control.list_line];
        if (game.game_over == 0) {
            // The last line is the half-move's: the move-list text, then after a computer move
            // a blank and the (here empty) continuation.
            ASSERT_GE(text.size(), line.size() + 1);
            // The search starts before the final '\n', so start lands on the first character of
            // the last line.
            const size_t start = text.rfind('\n', text.size() - 2) + 1;
            EXPECT_EQ(text.substr(start, line.size()), line) << moves;
        } else {
            EXPECT_NE(text.find(line), std::string::npos);
            // Once the game is over, a closing line that starts with a capital letter comes after
            // the half-move's line.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(record_lines().back()[0])));
        }
    }
    EXPECT_GT(moves, 5);
}

TEST_F(MoveLinesTest, FirstHalfMoveStartsAtTheTopAgain) {
    control.list_line = 7;
    // Half-move 1 puts the list back at its top line, whatever line it was on before.
    write(1, Move{0, 3, 4, 3}, 0);
    EXPECT_EQ(control.list_line, 0);
}

}  // namespace
}  // namespace rw
