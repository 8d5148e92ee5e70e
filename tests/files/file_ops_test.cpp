// The counted file operations: each one fails when a test asks for it, exactly once, as a full
// disk or a broken device would, and SafeFile keeps the old file whichever of its steps fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_ops.h"
#include "files/safe_file.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

class FileOpsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Fail_file_operation(0);
        file_ops_state.trace = nullptr;
        file_ops_state.after_change = nullptr;
    }
    test::ScopedWorkDir dir_;
};

TEST_F(FileOpsTest, TheArmedOperationFailsOnceAndTheOthersWork) {
    test::Write_file("old.txt", "old");
    // open, write, flush, close, rename, remove: the k-th fails, the rest of the run works.
    for (uint64_t k = 1; k <= 6; ++k) {
        SCOPED_TRACE("operation " + std::to_string(k));
        test::Write_file("old.txt", "old");
        const uint64_t before = File_operations();
        Fail_file_operation(k);
        std::vector<bool> done;
        std::FILE* f = file_ops::Open("new.txt", "wb");
        done.push_back(f != nullptr);
        if (f == nullptr) {
            f = file_ops::Open("new.txt", "wb");
        }
        done.push_back(file_ops::Write_text(f, "new"));
        done.push_back(file_ops::Flush(f));
        const bool failed_before_close = file_ops::Has_failed(f);
        done.push_back(file_ops::Close(f));
        done.push_back(file_ops::Rename("new.txt", "old.txt"));
        done.push_back(file_ops::Remove("old.txt"));
        for (uint64_t i = 1; i <= 6; ++i) {
            EXPECT_EQ(done[i - 1], i != k) << "operation " << i;
        }
        // A failed write or flush stays on the stream until it is closed.
        EXPECT_EQ(failed_before_close, k == 2 || k == 3);
        // The failed operation did nothing: a failed rename leaves the new name, a failed
        // remove the file.
        EXPECT_EQ(fs::exists("new.txt"), k == 5);
        EXPECT_EQ(fs::exists("old.txt"), k == 6);
        EXPECT_EQ(File_operations() - before, (k == 1 ? 7u : 6u));
        fs::remove("new.txt");
        fs::remove("old.txt");
    }
}

TEST_F(FileOpsTest, TheTraceNamesEachOperation) {
    std::vector<std::string> trace;
    file_ops_state.trace = &trace;
    const uint64_t first = File_operations() + 1;
    std::FILE* f = file_ops::Open("a.txt", "wb");
    ASSERT_NE(f, nullptr);
    file_ops::Write_text(f, "a");
    file_ops::Close(f);
    file_ops::Remove("a.txt");
    EXPECT_EQ(trace, (std::vector<std::string>{std::to_string(first) + " open(wb) a.txt",
                                               std::to_string(first + 1) + " write a.txt",
                                               std::to_string(first + 2) + " close a.txt",
                                               std::to_string(first + 3) + " remove a.txt"}));
}

// The folder's keeper (the web page copies data/ into the browser's storage) hears of every
// completed change once it is on disk: a stream written and closed, a rename, a removal; reads
// and operations that failed are not changes.
std::vector<std::string>* heard = nullptr;
void hear_change() {
    heard->push_back(fs::exists("out/game.rwg") ? test::Read_file("out/game.rwg") : "(none)");
}

TEST_F(FileOpsTest, EveryCompletedChangeIsHeardOnceItIsOnDisk) {
    std::vector<std::string> changes;
    heard = &changes;
    file_ops_state.after_change = hear_change;
    fs::create_directory("out");
    {
        SafeFile out;
        ASSERT_TRUE(out.Begin("out/game.rwg"));
        Write_bytes(out.stream(), "whole", 5);
        ASSERT_TRUE(out.Finish());
    }
    // The temporary file made and closed, written and closed, then renamed over the name.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "whole");
    changes.clear();

    std::FILE* in = file_ops::Open("out/game.rwg", "rb");
    ASSERT_NE(in, nullptr);
    file_ops::Close(in);
    EXPECT_TRUE(changes.empty()) << "a file only read is no change";

    std::FILE* log = file_ops::Open("out/game.rwg", "a+");
    ASSERT_NE(log, nullptr);
    file_ops::Write_text(log, " and more");
    EXPECT_TRUE(changes.empty()) << "nothing is complete while the stream is open";
    file_ops::Close(log);
    EXPECT_EQ(changes, (std::vector<std::string>{"whole and more"}));
    changes.clear();

    Fail_file_operation(1);
    EXPECT_FALSE(file_ops::Remove("out/game.rwg"));
    EXPECT_TRUE(changes.empty()) << "a failed removal changes nothing";
    EXPECT_FALSE(file_ops::Rename("out/missing.rwg", "out/other.rwg"));
    EXPECT_TRUE(changes.empty()) << "nor does a rename of a file that is not there";
    ASSERT_TRUE(file_ops::Rename("out/game.rwg", "out/other.rwg"));
    EXPECT_EQ(changes, (std::vector<std::string>{"(none)"}));
    EXPECT_TRUE(file_ops::Remove("out/other.rwg"));
    EXPECT_EQ(changes.size(), 2u);
}

// Whichever step of a replacement fails, the old file stays whole and no temporary file stays.
TEST_F(FileOpsTest, SafeFileKeepsTheOldFileAtEveryFailedStep) {
    fs::create_directory("out");
    const uint64_t before = File_operations();
    {
        SafeFile out;
        ASSERT_TRUE(out.Begin("out/game.rwg"));
        Write_bytes(out.stream(), "whole", 5);
        ASSERT_TRUE(out.Finish());
    }
    const uint64_t steps = File_operations() - before;
    EXPECT_GE(steps, 5u);  // create the temporary file, write, flush, close, rename
    for (uint64_t k = 1; k <= steps; ++k) {
        SCOPED_TRACE("operation " + std::to_string(k));
        test::Write_file("out/game.rwg", "old");
        Fail_file_operation(k);
        SafeFile out;
        const bool written =
            out.Begin("out/game.rwg") && Write_bytes(out.stream(), "new", 3) && out.Finish();
        out.Abandon();
        Fail_file_operation(0);
        // What Finish answered is what happened to the file.
        EXPECT_EQ(test::Read_file("out/game.rwg"), written ? "new" : "old");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("out")) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, (std::vector<std::string>{"game.rwg"}));
    }
}

}  // namespace
}  // namespace rw
