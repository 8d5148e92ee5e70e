// The fatal-error entry points when no reporter is installed, and when one fails to end the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/fatal.h"

namespace rw {
namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a line that stays in the stream's buffer, then raises the fatal error.
[[noreturn]] void fatal_with_unflushed_line(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("17. e5-b5\n", f);
    Fatal_exit("Internal program problem. Move array overrun!", -1, -1, 1);
}

TEST(FatalDeathTest, WithoutAReporterTheMessageGoesToStandardErrorAndTheRunFails) {
    set_fatal_reporter(nullptr);
    EXPECT_EXIT(Fatal_exit("Unable to create 'data' sub-directory.", -1, -1, 1),
                testing::ExitedWithCode(1),
                "Runeward is closing - Unable to create 'data' sub-directory.");
}

// A reporter must not return; should one do so all the same, what was written still reaches
// the disk and the run ends as a failure, never as a success.
TEST(FatalDeathTest, AReporterThatReturnsEndsTheRunAsAFailureAfterFlushing) {
    const std::string path = testing::TempDir() + "fatal_flush.txt";
    std::remove(path.c_str());
    EXPECT_EXIT(
        {
            set_fatal_reporter([](const char*, int16_t, int16_t, int16_t) {});
            fatal_with_unflushed_line(path);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(file_text(path), "17. e5-b5\n");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace rw
