// What the system says about folders: the running program's folder, and the player's data
// folder from XDG_DATA_HOME and HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/system_folders.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Sets (or unsets, with nullopt) an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

struct PlayerFolderCase {
    const char* name;
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    std::string expected;  // "" when there is none
};

void PrintTo(const PlayerFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerFolderTest : public ::testing::TestWithParam<PlayerFolderCase> {};

TEST_P(PlayerFolderTest, FollowsXdgDataHomeThenHome) {
    const PlayerFolderCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
    ScopedEnv home("HOME", c.home);
    if (c.expected.empty()) {
        // Without a usable HOME the system's user table may still name a home folder, but
        // never a relative one.
        const std::string folder = Player_data_folder("runeward");
        EXPECT_TRUE(folder.empty() ||
                    (fs::path(folder).is_absolute() && fs::path(folder).filename() == "runeward"))
            << folder;
    } else {
        EXPECT_EQ(Player_data_folder("runeward"), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PlayerFolderTest,
    ::testing::Values(
        PlayerFolderCase{"XdgDataHome", "/x/data", "/home/p", "/x/data/runeward"},
        PlayerFolderCase{"HomeWithoutXdg", std::nullopt, "/home/p",
                         "/home/p/.local/share/runeward"},
        PlayerFolderCase{"EmptyXdgIsUnset", "", "/home/p", "/home/p/.local/share/runeward"},
        PlayerFolderCase{"RelativeXdgIsPassedOver", "data", "/home/p",
                         "/home/p/.local/share/runeward"},
        PlayerFolderCase{"NoHomeAtAll", std::nullopt, std::nullopt, ""},
        // A relative HOME is passed over as a relative XDG_DATA_HOME is: the
        // folder is not made relative to wherever the game is started.
        PlayerFolderCase{"RelativeHomeIsPassedOver", std::nullopt, "p", ""},
        PlayerFolderCase{"RelativeHomeAndXdg", "data", "./p", ""},
        PlayerFolderCase{"RelativeHomeAbsoluteXdg", "/x/data", "p", "/x/data/runeward"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
    // The tests are built into the folder they run in.
    const fs::path expected = fs::canonical(fs::current_path());
    EXPECT_EQ(fs::canonical(Executable_folder(nullptr)), expected);
    EXPECT_EQ(fs::canonical(Executable_folder("/nowhere/else/runeward")), expected);
}

}  // namespace
}  // namespace rw
