// Coded files round trip, temporary names never take over a file, deletion and its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "files/coded_file.h"
#include "files/record.h"
#include "message_fixture.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Sorted, so that comparing the folder's listing with an expected list does not depend on the
// order in which the directory is iterated.
std::vector<std::string> data_files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("data")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each test in a folder of its own: the folder's listing is checked, and other test programs
// write data/ of the shared folder at the same time.
class CodedFileTest : public ::testing::Test {
  protected:
    // Makes data/ inside the test's own folder and sends every message box to boxes_, so a test
    // can check exactly which messages it raised.
    void SetUp() override {
        make_data_dir();
        set_message_boxes(&boxes_);
    }
    // Write permission is restored before each removal because a test may leave a file read-only;
    // the error_code overloads keep files the test already deleted from throwing here.
    void TearDown() override {
        set_message_boxes(nullptr);
        for (const auto& name : made_) {
            std::error_code ignored;
            fs::permissions(name, fs::perms::owner_write, fs::perm_options::add, ignored);
            fs::remove(name, ignored);
        }
    }
    // Each reserved name is remembered for TearDown; EXPECT rather than ASSERT, because a fatal
    // assertion cannot return from a function that yields a value.
    std::string temp() {
        std::string name;
        EXPECT_TRUE(Try_make_temp_name(&name));
        made_.push_back(name);
        return made_.back();
    }
    test::ScopedWorkDir dir_;
    std::vector<std::string> made_;
    test::RecordingBoxes boxes_;
    // Bound to boxes_, which is declared above it, so the tests can read and clear the recorded
    // messages directly.
    std::vector<std::string>& boxes = boxes_.messages;
};

// Every byte, the empty text, CR/LF pairs and a long run of one value must survive coding; each
// coded byte is the plain byte plus kCodeOffset, wrapping modulo 256 through the uint8_t casts.
TEST_F(CodedFileTest, EncodeThenDecodeGivesBackEveryByte) {
    std::string all_bytes;
    for (int i = 0; i < 256; ++i) {
        all_bytes.push_back(static_cast<char>(i));
    }
    const std::vector<std::string> samples = {"", "one line\n", "a\r\nb\r\n", all_bytes,
                                              std::string(10000, '\xD6')};
    for (const std::string& sample : samples) {
        ASSERT_TRUE(Write_coded_file("data/coded.cod", sample));
        const std::string coded_bytes = test::Read_file("data/coded.cod");
        ASSERT_EQ(coded_bytes.size(), sample.size());
        for (size_t i = 0; i < sample.size(); ++i) {
            ASSERT_EQ(static_cast<uint8_t>(coded_bytes[i]),
                      static_cast<uint8_t>(sample[i] + kCodeOffset));
        }
        // Filled beforehand so the check proves that reading replaces the text rather than
        // appending to it.
        std::string decoded = "left over";
        ASSERT_TRUE(Read_coded_file("data/coded.cod", &decoded));
        EXPECT_EQ(decoded, sample);
        // Decoding and coding leave nothing else behind.
        EXPECT_EQ(data_files(), (std::vector<std::string>{"coded.cod"}));
    }
    EXPECT_TRUE(boxes.empty());
}

// Codes this test's own source into a temporary name, then checks that decoding gives the whole
// text back and that its first line, read through TextLines, is this file's opening comment.
TEST_F(CodedFileTest, DecodingReadsTheWholeFileIntoMemory) {
    const std::string coded = temp();
    ASSERT_TRUE(Code_copy(RUNEWARD_SOURCE_DIR "/tests/files/coded_file_test.cpp", coded, true));
    const std::vector<std::string> before = data_files();
    std::string text;
    ASSERT_TRUE(Read_coded_file(coded, &text));
    EXPECT_EQ(text, test::Read_file(RUNEWARD_SOURCE_DIR "/tests/files/coded_file_test.cpp"));
    TextLines lines(text);
    char line[kRecordLineSize];
    ASSERT_GT(lines.Read_line(line, sizeof line), 0);
    EXPECT_EQ(std::string(line).rfind("// Coded files round trip", 0), 0u) << line;
    // An unchanged listing shows that decoding works in memory and makes no temporary file.
    EXPECT_EQ(data_files(), before);
}

// A failed read leaves the output empty, and none of these failures raises a message box; they are
// reported only by the result.
TEST_F(CodedFileTest, MissingFilesAreReportedByResult) {
    std::string text = "left over";
    EXPECT_FALSE(Read_coded_file("data/no such file.cod", &text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Read_coded_file("data", &text));  // a folder holds no text
    EXPECT_FALSE(Write_coded_file("data/no such dir/x.cod", "text"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CodedFileTest, ReadTextLineTakesLineFeedsAndDropsCarriageReturns) {
    TextLines text("first\r\nsecond\n\nlast");
    std::vector<std::string> lines;
    char line[kRecordLineSize];
    // Read_line returns 0 at the end; the empty third line still comes back as "", and the last
    // line counts although no line feed ends it.
    while (text.Read_line(line, sizeof line) > 0) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last"}));
}

// Every name lies in data/, has at most eight characters before the dot and exactly three after
// it, and is reserved as an empty file so that no later call can hand it out again.
TEST_F(CodedFileTest, TemporaryNamesAreFreshAndFitEightDotThree) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string name = temp();
        ASSERT_EQ(name.rfind("data/", 0), 0u);
        const std::string base = name.substr(5);
        const size_t dot = base.find('.');
        ASSERT_NE(dot, std::string::npos);
        EXPECT_LE(dot, 8u);
        EXPECT_EQ(base.size() - dot - 1, 3u);
        EXPECT_TRUE(seen.insert(name).second) << "repeated " << name;
        EXPECT_TRUE(fs::exists(name)) << "reserved on disk";
        EXPECT_EQ(fs::file_size(name), 0u);
    }
}

TEST_F(CodedFileTest, TemporaryNameNeverTakesOverAnExistingFile) {
    // Files left by an earlier run that used the same names: reserve a block of names, fill
    // them, then run the name counter again from the same start.
    Restart_temp_names(4242);
    std::vector<std::string> old_files;
    for (int i = 0; i < 20; ++i) {
        old_files.push_back(temp());
        test::Write_file(old_files.back(), "rescued game " + std::to_string(i));
    }
    Restart_temp_names(4242);
    for (int i = 0; i < 20; ++i) {
        const std::string name = temp();
        for (const auto& old : old_files) {
            ASSERT_NE(name, old);
        }
    }
    // Unchanged contents prove the old files were skipped, not truncated.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(test::Read_file(old_files[i]), "rescued game " + std::to_string(i));
    }
}

// With reporting on, a file readable by everyone but writable by no one is still deleted, returns
// 0 and raises no box.
TEST_F(CodedFileTest, ReadOnlyFileIsDeletedWithoutAMessage) {
    const std::string name = temp();
    test::Write_file(name, "x");
    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Delete_file(name, 1), 0);
    EXPECT_FALSE(fs::exists(name));
    EXPECT_TRUE(boxes.empty());
}

// A missing file fails both steps: with the flag at 1 each step raises its own box, and with 0 it
// returns 1 silently.
TEST_F(CodedFileTest, DeletingAMissingFileGivesBothMessagesWhenReporting) {
    EXPECT_EQ(Delete_file("data/NOFILE.$$$", 1), 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "ERROR Can't clear read-only attrib. of file:|data/NOFILE.$$$|8|-1,-1",
                         "ERROR Can't delete temporary file:|data/NOFILE.$$$|8|-1,-1"}));
    boxes.clear();
    EXPECT_EQ(Delete_file("data/NOFILE.$$$", 0), 1);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// fs is still visible here because this reopens the same unnamed namespace. The folder name takes
// the run's random seed so that runs do not share it; EXPECT_EXIT runs its statement in a child
// process, so the change of current folder stays out of this process, and the message is matched
// against what the child prints.
TEST(DataDirDeathTest, UncreatableDataDirectoryIsFatal) {
    // A plain file named "data" stands where the directory should be made.
    const fs::path place =
        fs::temp_directory_path() /
        ("runeward-nodata-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(place);
    std::ofstream(place / "data") << "not a directory";
    EXPECT_EXIT(
        {
            fs::current_path(place);
            make_data_dir();
        },
        ::testing::ExitedWithCode(1), "Unable to create 'data' sub-directory.");
    fs::remove_all(place);
}

}  // namespace
}  // namespace rw
