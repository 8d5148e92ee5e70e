// When the data folder stops taking new files in the middle of a game: closing the window keeps
// it open with its message, and a fatal error's rescue file finds another place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "control/close_request.h"
#include "control/shutdown.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "game_fixture.h"
#include "platform/input.h"
#include "stand_in_rsys.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

class DataFullControlTest : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        set_message_boxes(&boxes_);
        Seed_random(31);
        test::New_test_game(7, 1);
        for (int i = 0; i < 12; ++i) {
            test::Play_random_move();
        }
        std::memcpy(board_, game.board, sizeof board_);
        fs::create_directory("elsewhere");
        chmod("elsewhere", 0777);
        std::fflush(record.record_file);
    }
    void TearDown() override {
        Close_record();
        set_quit_handler(nullptr);
        set_message_boxes(nullptr);
        test::StandInTest::TearDown();
    }

    // 0 when the file holds the game of the board as it was set up.
    int holds_the_game(const std::string& path) const {
        std::string reason;
        const auto saved = Read_saved_game_file(path, &reason);
        if (saved == nullptr) {
            return 10;
        }
        return std::memcmp(saved->board, board_, sizeof board_) == 0 ? 0 : 11;
    }

    test::RecordingBoxes boxes_;
    int16_t board_[kMaxBoard][kMaxBoard];
};

TEST_F(DataFullControlTest, ClosingTheWindowKeepsItOpenWithItsMessage) {
    const int result = test::Run_with_data_full([this] {
        Install_close_request();
        request_quit();  // returns only when the window stays open
        const std::vector<std::string> said{
            "ERROR The game could not be saved,|so the window stays open.|7|-1,-1"};
        if (boxes_.messages != said) {
            return 1;
        }
        return quit_requested() ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists(kClosedGamePath));
}

// The rescue goes where the player last saved a game, else into the system's folder for
// temporary files.
TEST_F(DataFullControlTest, TheRescueFileFindsAnotherPlace) {
    const int result = test::Run_with_data_full([this] {
        std::string name;
        if (!Rescue_save(&name)) {
            return 1;
        }
        const std::string folder = fs::path(name).parent_path().string();
        const int held = holds_the_game(name);
        fs::remove(name);
        if (folder != fs::temp_directory_path().string()) {
            return 2;
        }
        if (held != 0) {
            return held;
        }
        boxes_.file_names = {"elsewhere/mine.rwg"};
        int16_t status = kSaveFailed;
        Save_game(0, nullptr, 0, 0, &status);
        if (status != kSaveDone || !Rescue_save(&name)) {
            return 3;
        }
        return fs::path(name).parent_path() == "elsewhere" ? holds_the_game(name) : 4;
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace rw
