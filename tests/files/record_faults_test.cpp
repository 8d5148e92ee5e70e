// The working record when its file operations fail: a lost line is said, a failed reopen does
// not drop the lines after it, and a replaced record is whole or the old one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_ops.h"
#include "files/record.h"
#include "message_fixture.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

class RecordFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_message_boxes(&boxes_);
        ASSERT_EQ(Open_record(1, 1), 1);
        Record_write("header\n");
        ASSERT_EQ(Open_record(0, 0), 1);
    }
    void TearDown() override {
        Fail_file_operation(0);
        Close_record();
        set_message_boxes(nullptr);
    }
    test::ScopedWorkDir dir_;
    test::RecordingBoxes boxes_;
};

const char* const kLacksLines =
    "ERROR Can't write file: data/runeward.txt|The record of the game may lack lines.|7|-1,-1";

TEST_F(RecordFaultsTest, ALineThatDoesNotReachTheRecordIsSaid) {
    Fail_file_operation(1);  // the write
    Record_write("1. e5-b5\n");
    EXPECT_EQ(Open_record(0, 0), 1);
    EXPECT_EQ(boxes_.messages, std::vector<std::string>{kLacksLines});
    EXPECT_EQ(test::Read_file(kRecordPath), "header\n");
    // A close that fails after a write may have lost it: said too. One without writes loses
    // nothing and says nothing.
    boxes_.messages.clear();
    Record_write("1. e5-b5\n");
    Fail_file_operation(1);  // the close
    Open_record(0, 0);
    Fail_file_operation(1);
    Open_record(0, 0);
    EXPECT_EQ(boxes_.messages, std::vector<std::string>{kLacksLines});
}

TEST_F(RecordFaultsTest, AFailedReopenDoesNotDropTheLinesAfterIt) {
    Fail_file_operation(2);  // the open after the close
    EXPECT_EQ(Open_record(0, 0), 0);
    EXPECT_EQ(record.record_file, nullptr);
    EXPECT_EQ(boxes_.messages, (std::vector<std::string>{"ERROR Can't reopen file: "
                                                         "data/runeward.txt|data/runeward.txt|7|"
                                                         "-1,-1"}));
    // The next line opens the record again and goes in.
    Record_write("1. e5-b5\n");
    Open_record(0, 0);
    EXPECT_EQ(test::Read_file(kRecordPath), "header\n1. e5-b5\n");
    EXPECT_EQ(boxes_.messages.size(), 1u);
}

// Whichever operation of a replacement fails, the record is the new text or the old one, and it
// is open for the next line.
TEST_F(RecordFaultsTest, AReplacedRecordIsWholeOrTheOldOne) {
    const uint64_t before = File_operations();
    ASSERT_TRUE(Replace_record("new header\n"));
    const uint64_t steps = File_operations() - before;
    EXPECT_GE(steps, 6u);
    for (uint64_t k = 1; k <= steps; ++k) {
        SCOPED_TRACE("operation " + std::to_string(k));
        ASSERT_TRUE(Replace_record("old header\n"));
        Fail_file_operation(k);
        const bool replaced = Replace_record("new header\n");
        Fail_file_operation(0);
        Record_write("next\n");
        Open_record(0, 0);
        EXPECT_EQ(test::Read_file(kRecordPath),
                  std::string(replaced ? "new header\n" : "old header\n") + "next\n");
    }
}

}  // namespace
}  // namespace rw
