// When the data folder stops taking new files in the middle of a game: saving into another
// folder, loading, the game set aside for the settings menu and reading the cast all go on, each
// failure being a failed operation with its message, never the end of the program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "child_process.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "game_fixture.h"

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

class DataFullTest : public test::GameFilesTest {
  protected:
    void SetUp() override {
        test::GameFilesTest::SetUp();
        // A fixed seed makes the twenty random half-moves, and so the saved board and move count,
        // the same on every run.
        Seed_random(23);
        test::New_test_game(9, 1);
        for (int i = 0; i < 20; ++i) {
            test::Play_random_move();
        }
        // Snapshot of the board and move count after the moves; same_game_in and the loading test
        // compare against it.
        std::memcpy(board_, game.board, sizeof board_);
        moves_ = game.moves_played;
        fs::create_directory("elsewhere");
        // The folder's mode is set apart from its creation, so the process umask does not limit
        // it.
        chmod("elsewhere", 0777);
        // The record is flushed so no buffered text of it is still waiting when the data-full run
        // starts.
        std::fflush(record.record_file);
    }

    // True only when the file reads and both its move count and its whole board match the
    // snapshot; a read that fails gives false.
    bool same_game_in(const std::string& path) const {
        std::string reason;
        const auto saved = Read_saved_game_file(path, &reason);
        return saved != nullptr && saved->moves_played == moves_ &&
               std::memcmp(saved->board, board_, sizeof board_) == 0;
    }

    int16_t board_[kMaxBoard][kMaxBoard];
    int16_t moves_ = 0;
};

TEST_F(DataFullTest, SavingIntoAnotherFolderWorks) {
    const std::vector<std::string> data_before = folder_files("data");
    const int result = test::Run_with_data_full([this] {
        boxes_.file_names = {"elsewhere/game.rwg"};
        // Status starts at kSaveFailed, so a Save_game that never sets it counts as a failure.
        int16_t status = kSaveFailed;
        Save_game(0, nullptr, 0, 0, &status);
        return status;
    });
    EXPECT_EQ(result, kSaveDone);
    EXPECT_TRUE(same_game_in("elsewhere/game.rwg"));
    EXPECT_EQ(folder_files("elsewhere"), (std::vector<std::string>{"game.rwg"}));
    // The data folder is unchanged: the save left no temporary or partial file there.
    EXPECT_EQ(folder_files("data"), data_before);
}

TEST_F(DataFullTest, SavingIntoDataFailsAndKeepsTheOldFile) {
    int16_t status = kSaveFailed;
    Save_game(1, "data/game.rwg", 0, 0, &status);
    ASSERT_EQ(status, kSaveDone);
    const std::string old = test::Read_file("data/game.rwg");
    // One more half-move makes a new save differ from the old file, so equal contents afterwards
    // show the old file was kept.
    test::Play_random_move();
    std::fflush(record.record_file);
    const int result = test::Run_with_data_full([] {
        // Starts at kSaveDone, so the result is kSaveFailed only if Save_game itself reports
        // failure.
        int16_t child_status = kSaveDone;
        Save_game(1, "data/game.rwg", 0, 0, &child_status);
        return child_status;
    });
    EXPECT_EQ(result, kSaveFailed);
    EXPECT_EQ(test::Read_file("data/game.rwg"), old);
    EXPECT_EQ(folder_files("data"), (std::vector<std::string>{"game.rwg", "runeward.txt"}));
}

TEST_F(DataFullTest, LoadingFromAnotherFolderWorks) {
    int16_t status = kSaveFailed;
    Save_game(1, "elsewhere/game.rwg", 0, 0, &status);
    ASSERT_EQ(status, kSaveDone);
    // The saved file gets mode 0644 before it is loaded.
    chmod("elsewhere/game.rwg", 0644);
    const int result = test::Run_with_data_full([this] {
        // A game of another size is started first, so a load that changed nothing would not match;
        // 1 means the load failed, 2 that it loaded a different game.
        test::New_test_game(7, 2);
        if (Load_game(1, "elsewhere/game.rwg", 1) != 1) {
            return 1;
        }
        return game.moves_played == moves_ && std::memcmp(game.board, board_, sizeof board_) == 0
                   ? 0
                   : 2;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(DataFullTest, TheGameCannotBeSetAsideButNothingEnds) {
    const int result = test::Run_with_data_full([] {
        std::string name;
        if (Set_aside_game(&name)) {
            return 1;
        }
        // A failed set-aside must leave neither a name nor an open stream behind.
        return set_aside.name.empty() && set_aside.stream == nullptr ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder_files("data"), (std::vector<std::string>{"runeward.txt"}));
}

TEST_F(DataFullTest, TheCastIsReadWithoutATemporaryFile) {
    const int result = test::Run_with_data_full([] {
        // Names are cleared first, so a filled last entry proves the strategy file was read.
        std::memset(ai.asgard_name, 0, sizeof ai.asgard_name);
        Read_strategy_file();
        return ai.asgard_name[kPersonalities - 1][0] != '\0' ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace rw
