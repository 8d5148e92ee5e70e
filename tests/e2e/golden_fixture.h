// Golden screens: screenshots taken during a replay with the game's own pictures, compared
// exactly with the committed PNG files in tests/e2e/golden/. On a difference the screenshot is
// written beside the golden file as NAME-actual.png. RUNEWARD_UPDATE_GOLDEN=1 writes the golden
// files instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "replay_fixture.h"

namespace rw::test {

inline std::filesystem::path Golden_dir() {
    return std::filesystem::path(RUNEWARD_SOURCE_DIR) / "tests" / "e2e" / "golden";
}

// Compares shots/NAME.png with the golden file of that name.
inline void Expect_golden(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path shot = fs::path("shots") / (name + ".png");
    const fs::path golden = Golden_dir() / (name + ".png");
    const fs::path actual = Golden_dir() / (name + "-actual.png");
    ASSERT_TRUE(fs::exists(shot)) << "the replay took no screenshot " << name;
    const char* update = std::getenv("RUNEWARD_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(Golden_dir());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        fs::remove(actual);
        return;
    }
    std::vector<uint32_t> want, got;
    int ww = 0, wh = 0, gw = 0, gh = 0;
    ASSERT_TRUE(headless::read_png(shot.string(), got, gw, gh));
    const bool have_golden = headless::read_png(golden.string(), want, ww, wh);
    const bool same = have_golden && ww == gw && wh == gh && want == got;
    if (!same) {
        fs::copy_file(shot, actual, fs::copy_options::overwrite_existing);
    } else {
        fs::remove(actual);
    }
    EXPECT_TRUE(have_golden) << "no golden screen " << golden << " (RUNEWARD_UPDATE_GOLDEN=1)";
    EXPECT_TRUE(same) << name << " differs from its golden screen; see " << actual;
}

// Replays with the game's own pictures (and the build's texts, where they exist yet).
class GoldenTest : public ReplayTest {
  protected:
    void SetUp() override {
        ::testing::FLAGS_gtest_death_test_style = "fast";
        dir_ = std::make_unique<ScopedWorkDir>();
        if (!std::filesystem::exists("rsys/splshscn.pcx")) {
            GTEST_SKIP() << "the build has no pictures in rsys/";
        }
        real_intro_ = std::filesystem::exists("rsys/skrintr1.cod");
        if (!real_intro_) {
            hl::start();
            Make_rsys_of_links();
            Write_stand_in_intro_pages();
            hl::stop();
        }
    }
    bool real_intro_ = false;
};

}  // namespace rw::test
