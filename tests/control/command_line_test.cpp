// The game's command line (--classic, --rules NAME, --help, --version, anything else refused
// with the usage and status 2; --rules refused for a name it does not know and in the classic
// mode), the folders the game finds at start-up and the play mode it chooses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "core/play_mode.h"
#include "files/game_folders.h"
#include "files/settings_file.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// One command line with the answer Read_command_line must give for it.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    // Whether the game starts after reading the arguments; help, version and every refusal stop
    // it.
    bool go_on;
    bool classic;
    // The rule set chosen by --rules, kept even when a later --help stops the game.
    std::optional<RuleSetId> rules;
    // The exit status: 0 when accepted or answered, 2 when refused.
    int status;
    const char* out_starts;  // what standard output begins with ("" for nothing)
    const char* err_starts;  // what standard error begins with ("" for nothing)
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Read_command_line is given "9.8.7" as the version, which the version answer repeats.
TEST_P(CommandLineTest, AnswersHelpAndVersionAndRefusesEverythingElse) {
    const CommandLineCase& c = GetParam();
    const CommandLineAnswer answer = Read_command_line(c.args, "9.8.7");
    EXPECT_EQ(answer.go_on, c.go_on);
    EXPECT_EQ(answer.classic, c.classic);
    EXPECT_EQ(answer.rules, c.rules);
    EXPECT_EQ(answer.status, c.status);
    // rfind(prefix, 0) == 0 is a prefix test that an empty prefix always passes, so the two
    // following checks also require a stream to be empty exactly when its expected start is empty.
    EXPECT_EQ(answer.out.rfind(c.out_starts, 0), 0u) << answer.out;
    EXPECT_EQ(answer.err.rfind(c.err_starts, 0), 0u) << answer.err;
    EXPECT_EQ(answer.out.empty(), std::string(c.out_starts).empty());
    EXPECT_EQ(answer.err.empty(), std::string(c.err_starts).empty());
    // Every refusal with status 2 must carry the full usage line somewhere in standard error.
    if (c.status == 2) {
        // Refused with the usage.
        EXPECT_NE(
            answer.err.find("Usage: runeward [--classic | --rules NAME] [--help | --version]"),
            std::string::npos);
    }
}

// Each case's name becomes its test name, so names must be unique and use only letters, digits and
// underscores as gtest requires; an unknown argument is refused wherever it appears, even after
// --help, and --rules with --classic is refused in either order.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"None", {}, true, false, std::nullopt, 0, "", ""},
        CommandLineCase{"Classic", {"--classic"}, true, true, std::nullopt, 0, "", ""},
        CommandLineCase{"Help",
                        {"--help"},
                        false,
                        false,
                        std::nullopt,
                        0,
                        "Usage: runeward [--classic | --rules NAME] [--help | --version]",
                        ""},
        CommandLineCase{"ClassicThenVersion",
                        {"--classic", "--version"},
                        false,
                        true,
                        std::nullopt,
                        0,
                        "Runeward 9.8.7\n",
                        ""},
        CommandLineCase{"UnknownOption",
                        {"--fullscreen"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: unknown option '--fullscreen'\nUsage:"},
        CommandLineCase{"ShortHelpIsNoOption",
                        {"-h"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: unknown option '-h'"},
        CommandLineCase{"AFileName",
                        {"siege1.rwg"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: unknown option 'siege1.rwg'"},
        CommandLineCase{"UnknownAfterHelp",
                        {"--help", "-x"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: unknown option '-x'"},
        // --rules takes a rule set's name in any case, spaces, hyphens and underscores ignored.
        CommandLineCase{
            "Rules", {"--rules", "copenhagen"}, true, false, RuleSetId::kCopenhagen, 0, "", ""},
        CommandLineCase{
            "RulesJoined", {"--rules=Sea-Battle"}, true, false, RuleSetId::kSeaBattle, 0, "", ""},
        CommandLineCase{
            "RulesOurOwn", {"--rules", "RUNEWARD"}, true, false, RuleSetId::kRuneward, 0, "", ""},
        CommandLineCase{"RulesThenHelp",
                        {"--rules", "brandubh", "--help"},
                        false,
                        false,
                        RuleSetId::kBrandubh,
                        0,
                        "Usage: runeward",
                        ""},
        CommandLineCase{"RulesWithoutName",
                        {"--rules"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: --rules needs the name of a rule set: Runeward, Brandubh, "
                        "Tablut, Sea_Battle, Fetlar, Copenhagen or Tawlbwrdd\nUsage:"},
        CommandLineCase{"RulesUnknown",
                        {"--rules", "chess"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: no rule set is named 'chess'; the rule sets are Runeward, "
                        "Brandubh, Tablut, Sea_Battle, Fetlar, Copenhagen or Tawlbwrdd\n"},
        CommandLineCase{"RulesEmptyName",
                        {"--rules="},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: no rule set is named ''"},
        // The classic mode plays only the game's own rules, whichever comes first.
        CommandLineCase{"RulesInClassic",
                        {"--rules", "fetlar", "--classic"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: --rules is for the default mode: the classic mode plays only "
                        "the game's own rules\n"},
        CommandLineCase{"ClassicThenRules",
                        {"--classic", "--rules", "runeward"},
                        false,
                        false,
                        std::nullopt,
                        2,
                        "",
                        "runeward: --rules is for the default mode"}),
    [](const auto& info) { return std::string(info.param.name); });

// The version names the licence, as free software's --version does.
TEST(CommandLineVersionTest, NamesTheLicence) {
    // The version answer must name the licence and state that there is no warranty.
    const std::string out = Read_command_line({"--version"}, "9.8.7").out;
    EXPECT_NE(out.find("GPL-3.0-or-later"), std::string::npos) << out;
    EXPECT_NE(out.find("NO WARRANTY"), std::string::npos) << out;
}

// The settings file may choose the classic mode after the command line was read: --rules is
// refused then, with the usage; in the default mode, and without --rules, the answer stands.
TEST(CommandLineRulesTest, RefusedWhenTheSettingsChooseTheClassicMode) {
    // Read_command_line accepts --rules even though the tests start in the classic mode, so the
    // play mode is checked only by Check_rules_for_play_mode.
    const CommandLineAnswer asked = Read_command_line({"--rules", "tablut"}, "9.8.7");
    ASSERT_TRUE(asked.go_on);
    {
        // Classic mode for this block only.
        const ScopedPlayMode classic(true);
        // The refusal also names the settings file line as the reason, followed by the usage.
        const CommandLineAnswer answer = Check_rules_for_play_mode(asked);
        EXPECT_FALSE(answer.go_on);
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.err.rfind("runeward: --rules is for the default mode: the classic mode "
                                   "plays only the game's own rules (settings.txt says classic=1)\n"
                                   "Usage:",
                                   0),
                  0u)
            << answer.err;
        // Without --rules the answer passes even in the classic mode.
        EXPECT_TRUE(Check_rules_for_play_mode(Read_command_line({}, "9.8.7")).go_on);
    }
    // In the default mode the earlier answer is returned unchanged, with the rule set kept and no
    // error text.
    const ScopedPlayMode default_mode(false);
    const CommandLineAnswer answer = Check_rules_for_play_mode(asked);
    EXPECT_TRUE(answer.go_on);
    EXPECT_EQ(answer.rules, RuleSetId::kTablut);
    EXPECT_EQ(answer.err, "");
}

// Each test sees XDG_DATA_HOME pointed at an "xdg" folder inside its own work folder; the
// destructor restores game_folders and the variable, unsetting it when it was not set before.
class FindFoldersTest : public ::testing::Test {
  protected:
    ~FindFoldersTest() override {
        game_folders = saved_;
        if (old_xdg_) {
            setenv("XDG_DATA_HOME", old_xdg_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            old_xdg_ = old;
        }
        setenv("XDG_DATA_HOME", (dir_.path() / "xdg").c_str(), 1);
    }
    // Declared before dir_, so it is read before dir_ is constructed and still names the folder
    // the tests started in.
    fs::path executable_folder_ = fs::current_path();  // the tests run beside their program
    test::ScopedWorkDir dir_;
    GameFolders saved_ = game_folders;
    std::optional<std::string> old_xdg_;
};

// With an rsys folder in the current folder, both folders are found there by relative path and the
// other candidate paths are not used.
TEST_F(FindFoldersTest, ACheckoutKeepsRsysAndDataInTheCurrentFolder) {
    ASSERT_TRUE(fs::exists("rsys"));  // the build's, linked into the work folder
    std::string where;
    ASSERT_TRUE(
        Find_game_folders(nullptr, "../share/games/runeward/rsys", "/nowhere/rsys", &where));
    EXPECT_EQ(game_folders.rsys, "rsys");
    EXPECT_EQ(game_folders.data, "data");
}

// Without rsys in the current folder, rsys must resolve to the one beside the test program, and
// data goes under $XDG_DATA_HOME/runeward without yet being created; canonical paths make relative
// and linked forms compare equal.
TEST_F(FindFoldersTest, ElsewhereReadsBesideTheExecutableAndWritesIntoThePlayersFolder) {
    fs::remove(fs::path("rsys"));
    std::string where;
    ASSERT_TRUE(
        Find_game_folders(nullptr, "../share/games/runeward/rsys", "/nowhere/rsys", &where));
    EXPECT_EQ(fs::canonical(game_folders.rsys), fs::canonical(executable_folder_ / "rsys"));
    EXPECT_EQ(game_folders.data, (dir_.path() / "xdg" / "runeward").string());
    EXPECT_FALSE(fs::exists(game_folders.data));  // made on first use
}

// The mode comes from --classic or from the settings file in the folder the game writes into;
// a line of that file that cannot be used is reported and the rest still counts.
TEST(ChoosePlayModeTest, TakesTheOptionOrTheSettingsFile) {
    // The test starts from classic mode, set by ScopedPlayMode, and points the data folder into a
    // scoped work folder so the settings file can be written there.
    test::ScopedWorkDir dir;
    const GameFolders saved = game_folders;
    game_folders.data = (dir.path() / "data").string();
    fs::create_directories(game_folders.data);
    const ScopedPlayMode restore(true);
    const auto write_settings = [](const std::string& text) {
        std::ofstream(Data_path(kSettingsFileName)) << text;
    };
    std::string problems;

    // Without a settings file the option alone decides: false gives the default mode, true the
    // classic mode.
    Choose_play_mode(false, &problems);  // no settings file
    EXPECT_FALSE(Classic_mode());
    Choose_play_mode(true, &problems);
    EXPECT_TRUE(Classic_mode());
    EXPECT_EQ(problems, "");

    // Comment lines, blank lines, spaces around '=' and a CRLF line end are accepted, so this file
    // turns the classic mode on.
    write_settings("# mine\n\nclassic = 1\r\n");
    Choose_play_mode(false, &problems);
    EXPECT_TRUE(Classic_mode());
    EXPECT_EQ(problems, "");

    write_settings("colour=blue\nclassic=yes\nclassic\nclassic=0\n");
    Choose_play_mode(false, &problems);
    EXPECT_FALSE(Classic_mode());
    const std::string file = Data_path(kSettingsFileName);
    EXPECT_EQ(problems, file + " line 1: unknown setting 'colour'\n" + file +
                            " line 2: classic takes 0 or 1, not 'yes'\n" + file +
                            " line 3: not NAME=VALUE: classic\n");
    // Restored by hand because this test has no fixture.
    game_folders = saved;
}

}  // namespace
}  // namespace rw
