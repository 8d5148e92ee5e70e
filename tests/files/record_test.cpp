// The working record: header forms, move-line fields, continuation lines, take back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "files/record.h"
#include "message_fixture.h"
#include "rules_fixture.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

using test::Parse;

// Reads the record through getline, so each entry has its line end removed, and the final line end
// adds no empty entry. A header that ends in a blank line therefore shows up as one last empty
// string.
std::vector<std::string> record_lines() {
    std::ifstream in(kRecordPath);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// Every test collects messages in boxes_ instead of showing them, and starts a game with 13. The
// header test expects "Board Size: 13" from that start.
class RecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_message_boxes(&boxes_);
        test::Start_game(13);
    }
    // Close_record runs while boxes_ is still installed, so anything the close reports still goes
    // to this test's boxes.
    void TearDown() override {
        Close_record();
        set_message_boxes(nullptr);
    }
    // Open_record(1, 1) starts a fresh record; the header test finds only the header lines in the
    // file after this. Each test case that calls this again therefore begins from an empty record.
    // The ASSERTs end only this helper, so the calling test goes on after a failure.
    void new_record() {
        ASSERT_EQ(Open_record(1, 1), 1);
        ASSERT_EQ(Write_record_header("You", "Sigrun Stormbrow"), 1);
    }
    // The fault tests show that Open_record(0, 0) closes and then reopens the record. Calling it
    // after each write puts the text in the file before record_lines or Read_file reads it.
    void write(const std::string& text) {
        Record_write(text.c_str());
        Open_record(0, 0);
    }
    test::ScopedWorkDir dir_;
    test::RecordingBoxes boxes_;
};

// Game type 1 with depth level 3 gives five lines: date, board size, players, thinking depth and a
// closing blank. A Midgard colour of -1 puts Midgard on Black.
TEST_F(RecordTest, HeaderAgainstTheComputerHasFiveLines) {
    game.params.game_type = 1;
    game.params.midgard_colour = -1;
    game.params.level[0] = game.params.level[1] = 3;
    new_record();
    const auto lines = record_lines();
    ASSERT_EQ(lines.size(), 5u);
    // rfind from position 0 can match only at the start, so this checks a prefix. The actual date
    // and time change with every run and are tested in DateAndTimeLine.
    EXPECT_EQ(lines[0].rfind("Date (DMY): ", 0), 0u);
    EXPECT_NE(lines[0].find("   Time (H:M:S): "), std::string::npos);
    EXPECT_EQ(lines[1], "Board Size: 13");
    EXPECT_EQ(lines[2], "BLACK: You (Midgard)    WHITE: Sigrun Stormbrow (Asgard)");
    EXPECT_EQ(lines[3], "Thinking Depth:  3");
    EXPECT_EQ(lines[4], "");
}

// Game type 2 has no thinking-depth line, so it has four lines; types 0 and 1 have five. A board
// size of 7 is padded to two places, giving "Board Size:  7".
TEST_F(RecordTest, PlayersLineForEveryKindOfGame) {
    const struct {
        int16_t game_type, midgard_colour;
        const char* line;
        size_t lines;
    } cases[] = {
        {1, 1, "BLACK: You (Asgard)    WHITE: Sigrun Stormbrow (Midgard)", 5},
        {2, -1, "BLACK: You (Midgard)    WHITE: Sigrun Stormbrow (Midgard)", 4},
        {0, -1, "BLACK: You (Asgard)    WHITE: Sigrun Stormbrow (Asgard)", 5},
    };
    for (const auto& c : cases) {
        game.params.game_type = c.game_type;
        game.params.midgard_colour = c.midgard_colour;
        game.params.board_size = 7;
        new_record();
        const auto lines = record_lines();
        ASSERT_EQ(lines.size(), c.lines) << c.line;
        EXPECT_EQ(lines[1], "Board Size:  7");
        EXPECT_EQ(lines[2], c.line);
        EXPECT_EQ(lines.back(), "");
    }
}

// tm_mon counts from 0 and tm_year from 1900, so 2 and 94 print as 3 and 1994. Day and month are
// not padded. The hour is padded with a space (9 gives " 9"), while minutes and seconds are padded
// with zeros.
TEST(RecordDateTest, DateAndTimeLine) {
    std::tm when{};
    when.tm_mday = 7;
    when.tm_mon = 2;
    when.tm_year = 94;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    EXPECT_EQ(Record_date_line(when), "Date (DMY): 7\\3\\1994   Time (H:M:S): 14:05:09.");
    when.tm_hour = 9;
    EXPECT_EQ(Record_date_line(when), "Date (DMY): 7\\3\\1994   Time (H:M:S):  9:05:09.");
}

struct FieldCase {
    const char* name;
    int16_t moves_played;
    const char* move;
    int16_t captures;
    bool forced;
    int16_t score;
    const char* expected;
};

class MoveFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(MoveFieldsTest, Formats) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(Move_fields(c.moves_played, Parse(c.move), c.captures, c.forced, c.score),
              c.expected);
}

// A move number is printed only on odd counts, as (count+1)/2: 21 gives " 11." and 201 gives
// "101.". Even counts get four blanks instead. Each capture adds an 'x', and forced adds "F". The
// score is divided by ten and rounded half away from zero: 14 gives 1, 125 gives 13 and -125 gives
// -13. Scores of 9997 or more print "+", and -9997 or less print "-". -9996 gives -1000, which
// widens the field to seven characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveFieldsTest,
    ::testing::Values(
        FieldCase{"TwoDigitRows", 1, "a10-m10", 0, false, 0, "  1.a10-m10      (   0)"},
        FieldCase{"OneDigitRowsPadded", 2, "e5-b5", 0, false, 14, "    e5-b5        (   1)"},
        FieldCase{"ForcedDoubleCapture", 1, "a1-a5", 2, true, 123, "  1.a1-a5   xx F (  12)"},
        FieldCase{"HalvesAwayFromZero", 3, "a11-a13", 1, false, 125, "  2.a11-a13 x    (  13)"},
        FieldCase{"NegativeHalf", 4, "a1-a13", 3, false, -125, "    a1-a13  xxx  ( -13)"},
        FieldCase{"JustBelowProof", 21, "c3-c4", 0, false, 9996, " 11.c3-c4        (1000)"},
        FieldCase{"ProvedWhite", 21, "c3-c4", 0, false, 9997, " 11.c3-c4        (  + )"},
        FieldCase{"SevenWide", 22, "c3-c4", 0, false, -9996, "    c3-c4        (-1000)"},
        FieldCase{"ProvedBlack", 22, "c3-c4", 0, false, -9997, "    c3-c4        (  - )"},
        FieldCase{"ThreeDigitNumber", 201, "m12-m13", 0, false, -15, "101.m12-m13      (  -2)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first field of Move is the row and the second is the column, so line[2] = {2,0,2,1} reads
// "a3-b3". With a count of 13, the moves written are line[2] through line[13]: twelve moves, six
// on each line.
TEST(ContinuationTest, SixMovesALineThenIndented) {
    Move line[14];
    for (int i = 0; i < 14; ++i) {
        line[i] = Move{static_cast<int16_t>(i % 13), 0, static_cast<int16_t>(i % 13), 1};
    }
    const std::string text = Record_move_line(1, Parse("a1-a5"), 0, false, 0, line, 13);
    // Fields (23), a blank, six moves of eight characters, a line end, 24 blanks, six more.
    const std::string first = text.substr(0, text.find('\n'));
    EXPECT_EQ(first.size(), 24u + 6 * 8);
    EXPECT_EQ(first.substr(24, 8), "a3-b3   ");
    const std::string second = text.substr(first.size() + 1);
    EXPECT_EQ(second.substr(0, 24), std::string(24, ' '));
    EXPECT_EQ(second.substr(24, 8), "a9-b9   ");
    EXPECT_EQ(second.substr(24 + 5 * 8), "a1-b1   \n");  // line[13], row 0
    // With no moves, the fields end the line. A count of 1 adds one blank after the fields but
    // writes no moves.
    EXPECT_EQ(Record_move_line(2, Parse("a1-a5"), 0, false, 0, nullptr, 0),
              "    a1-a5        (   0)\n");
    EXPECT_EQ(Record_move_line(2, Parse("a1-a5"), 0, false, 0, line, 1),
              "    a1-a5        (   0) \n");  // a computer move with no expected reply
}

// Header (5 lines), then move 1, then move 2 with count 9, whose line[2..9] holds eight moves and
// so wraps onto a second line, then the result line. The first take back removes the result line
// together with move 2 and its continuation.
TEST_F(RecordTest, TakeBackRemovesContinuationAndClosingLines) {
    game.params.game_type = 0;
    new_record();
    Move line[14] = {};
    for (int i = 2; i <= 9; ++i) {
        line[i] = Parse("b2-b3");
    }
    write(Record_move_line(1, Parse("a1-a5"), 0, false, 0, line, 3));
    write(Record_move_line(2, Parse("b1-b5"), 1, false, -20, line, 9));  // has a second line
    write("Black Wins!\n");
    ASSERT_EQ(record_lines().size(), 5u + 4);
    char text[kRecordLineSize];
    Rewrite_record(text);
    auto lines = record_lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5].substr(0, 23), "  1.a1-a5        (   0)");
    EXPECT_EQ(std::string(text), "");  // fewer than ten half-moves: nothing to restore
    Rewrite_record(text);
    EXPECT_EQ(record_lines().size(), 5u);
    // The record is open for appending again.
    write(Record_move_line(1, Parse("c1-c5"), 0, false, 0, nullptr, 0));
    EXPECT_EQ(record_lines().back(), "  1.c1-c5        (   0)");
    EXPECT_TRUE(boxes_.messages.empty());
}

// Game type 2 has a four-line header. Each half-move h gets its own move and score h, so the text
// handed back can be matched to half-move 2.
TEST_F(RecordTest, TakeBackHandsBackTheLineThatScrolledOut) {
    game.params.game_type = 2;
    new_record();
    for (int16_t h = 1; h <= 12; ++h) {
        write(Record_move_line(h, Move{0, h, 1, h}, 0, false, h, nullptr, 0));
    }
    char text[kRecordLineSize];
    Rewrite_record(text);
    // 11 half-moves remain; the move list shows 2 ... 11, so half-move 2 comes back at the top.
    EXPECT_EQ(std::string(text), Move_fields(2, Move{0, 2, 1, 2}, 0, false, 2));
    EXPECT_EQ(record_lines().size(), 4u + 11);
}

// The line handed back is the move list's whole text of the half-move: a seven-wide evaluation
// "(-1000)" (a score of -9996) stays whole, and a computer move's continuation is not part of it.
TEST_F(RecordTest, TakeBackHandsBackTheWholeEvaluation) {
    struct Case {
        int16_t score;
        bool computer;
    };
    Move line[kPlies] = {};
    for (int i = 2; i < kPlies; ++i) {
        line[i] = Parse("c3-c7");
    }
    // Only half-move 2 gets the score under test, because it is the line handed back. With a count
    // of 9, a computer move's continuation runs onto a second line, which the handed-back text
    // must leave out.
    for (const Case c : {Case{-9996, false}, Case{-9996, true}, Case{9996, true}}) {
        game.params.game_type = 0;
        new_record();
        for (int16_t h = 1; h <= 12; ++h) {
            const int16_t score = h == 2 ? c.score : h;
            write(Record_move_line(h, Move{0, h, 1, h}, 0, false, score,
                                   c.computer ? line : nullptr, c.computer ? 9 : 0));
        }
        char text[kRecordLineSize];
        Rewrite_record(text);
        EXPECT_EQ(std::string(text), Move_fields(2, Move{0, 2, 1, 2}, 0, false, c.score))
            << c.score << (c.computer ? " computer" : "");
    }
    // The usual fields are 23 characters wide, and the evaluation begins at 17. A seven-wide
    // evaluation makes them 24 wide, so a reader that takes a fixed 23 would cut off the closing
    // parenthesis.
    EXPECT_EQ(Move_fields(2, Move{0, 2, 1, 2}, 0, false, -9996).substr(17), "(-1000)");
}

// A take back whose rewrite cannot be written whole (the file-size limit is reached) keeps the
// record as it was, reports it, and opens the record for appending again.
TEST_F(RecordTest, AFailedTakeBackKeepsTheRecord) {
    game.params.game_type = 2;
    new_record();
    for (int16_t h = 1; h <= 12; ++h) {
        write(Record_move_line(h, Move{0, h, 1, h}, 0, false, h, nullptr, 0));
    }
    const std::string before = test::Read_file(kRecordPath);
    // The record state and the messages are checked inside the lambda and folded into its result.
    // The result is 0 only when the record is open again and exactly one message was raised.
    const int result = test::Run_with_file_size_limit(100, [this] {
        char text[kRecordLineSize];
        Rewrite_record(text);
        return record.record_file != nullptr &&
                       boxes_.messages ==
                           std::vector<std::string>{
                               "ERROR Unable to write temp|file to runeward.txt.|7|-1,-1"}
                   ? 0
                   : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(test::Read_file(kRecordPath), before);
    // The only entry left in "data" is the record itself, so no temporary file from the failed
    // rewrite remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("data"), {}), 1);
}

TEST_F(RecordTest, WritesAreDroppedWhileTheRecordIsClosed) {
    new_record();
    Close_record();
    Record_write("lost\n");
    ASSERT_EQ(Open_record(0, 0), 1);
    Record_write("kept\n");
    Open_record(0, 0);
    EXPECT_EQ(record_lines().back(), "kept");
}

// Putting a folder where the record should be makes reopening fail. Open_record(0, 0) then returns
// 0 after showing the box, and the run goes on. Opening a fresh record in the same place ends the
// process with exit code 1, which EXPECT_EXIT runs in a death-test child.
TEST_F(RecordTest, ReopenFailureShowsTheBoxAndIsNotFatal) {
    new_record();
    Close_record();
    std::filesystem::remove(kRecordPath);
    std::filesystem::create_directory(kRecordPath);  // a folder where the file should be
    EXPECT_EQ(Open_record(0, 0), 0);
    EXPECT_EQ(boxes_.messages,
              (std::vector<std::string>{"ERROR Can't reopen file: data/runeward.txt|"
                                        "data/runeward.txt|7|-1,-1"}));
    EXPECT_EXIT(Open_record(1, 1), ::testing::ExitedWithCode(1),
                "Can't open file: data/runeward.txt");
}

}  // namespace
}  // namespace rw
