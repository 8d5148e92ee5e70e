// Replacing a file whole or not at all: failures that really happen leave the old file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "files/coded_file.h"
#include "files/safe_file.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> folder_files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Writes text to path through a SafeFile: 0 written, 1 refused at the start, 2 failed later.
int safe_write(const std::string& path, const std::string& text) {
    SafeFile out;
    if (!out.Begin(path)) {
        return 1;
    }
    Write_bytes(out.stream(), text.data(), text.size());
    return out.Finish() ? 0 : 2;
}

class SafeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory("out");
        test::Write_file("out/game.rwg", "the old game\n");
    }
    test::ScopedWorkDir dir_;
};

TEST_F(SafeFileTest, ReplacesTheFileWholeAndKeepsItsPermissions) {
    fs::permissions("out/game.rwg", fs::perms::owner_read | fs::perms::owner_write);
    const std::string text(100000, 'x');
    EXPECT_EQ(safe_write("out/game.rwg", text), 0);
    EXPECT_EQ(test::Read_file("out/game.rwg"), text);
    EXPECT_EQ(fs::status("out/game.rwg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(safe_write("out/new.rwg", "new\n"), 0);
    EXPECT_EQ(folder_files("out"), (std::vector<std::string>{"game.rwg", "new.rwg"}));
    // A link is followed: the file it names is replaced and the link stays a link.
    fs::create_symlink("game.rwg", "out/link.rwg");
    EXPECT_EQ(safe_write("out/link.rwg", "through the link\n"), 0);
    EXPECT_TRUE(fs::is_symlink("out/link.rwg"));
    EXPECT_EQ(test::Read_file("out/game.rwg"), "through the link\n");
}

// A name that is not a regular file is never replaced: not a folder, not a device.
TEST_F(SafeFileTest, RefusesNamesThatAreNotRegularFiles) {
    fs::create_directory("out/folder.rwg");
    for (const char* path : {"out/folder.rwg", "/dev/full", "/dev/null", "out/no such folder/x"}) {
        EXPECT_EQ(safe_write(path, "text\n"), 1) << path;
    }
    EXPECT_TRUE(fs::is_directory("out/folder.rwg"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(folder_files("out"), (std::vector<std::string>{"folder.rwg", "game.rwg"}));
}

// A write that fails half-way (the file-size limit is reached): the old file stays whole and
// the temporary file goes.
TEST_F(SafeFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const int result = test::Run_with_file_size_limit(
        4096, [] { return safe_write("out/game.rwg", std::string(100000, 'x')); });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(test::Read_file("out/game.rwg"), "the old game\n");
    EXPECT_EQ(folder_files("out"), (std::vector<std::string>{"game.rwg"}));
}

// A folder that cannot take the temporary file refuses at the start, even where the old file
// itself could be written over.
TEST_F(SafeFileTest, AFolderWithoutRoomForTheTemporaryFileRefuses) {
    fs::permissions("out/game.rwg", fs::perms::all);  // the old file could be written over
    ASSERT_EQ(chmod("out", 0555), 0);
    const int result =
        test::Run_as_ordinary_user([] { return safe_write("out/game.rwg", "new\n"); });
    chmod("out", 0755);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(test::Read_file("out/game.rwg"), "the old game\n");
    EXPECT_EQ(folder_files("out"), (std::vector<std::string>{"game.rwg"}));
}

// Coding a file into a name that cannot take it reports the failure and keeps the old file.
TEST_F(SafeFileTest, CodingReportsAFailedWrite) {
    test::Write_file("plain.txt", std::string(100000, 'p'));
    const int result = test::Run_with_file_size_limit(
        4096, [] { return Code_copy("plain.txt", "out/game.rwg", true) ? 0 : 1; });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(test::Read_file("out/game.rwg"), "the old game\n");
    EXPECT_FALSE(Code_copy("plain.txt", "/dev/full", true));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace rw
