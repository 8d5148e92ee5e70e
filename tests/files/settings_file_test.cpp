// The settings file's rules line: read by any of a rule set's names, an unknown one reported and
// played as our own rules, written back into the file with its other lines kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so line ends, including any carriage return, come back byte for byte.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names are matched without regard to case. Spaces around '=' and the value, and a trailing
// carriage return, are dropped. Sea battle is accepted with either a space or an underscore. Empty
// text gives the Runeward rules with no problem reported, and classic stays off when no line sets
// it.
TEST(SettingsFileRules, EachRuleSetByTheNamesAPlayerWrites) {
    const struct {
        const char* line;
        RuleSetId rules;
    } cases[] = {
        {"rules=copenhagen", RuleSetId::kCopenhagen}, {"rules = Brandubh ", RuleSetId::kBrandubh},
        {"rules=TABLUT\r", RuleSetId::kTablut},       {"rules=sea_battle", RuleSetId::kSeaBattle},
        {"rules=Sea Battle", RuleSetId::kSeaBattle},  {"rules=fetlar", RuleSetId::kFetlar},
        {"rules=tawlbwrdd", RuleSetId::kTawlbwrdd},   {"rules=runeward", RuleSetId::kRuneward},
        {"rules=brandub", RuleSetId::kBrandubh},  // the name its rules string gives
    };
    for (const auto& c : cases) {
        const SettingsFile settings = Read_settings_text(std::string(c.line) + "\n", "s.txt");
        EXPECT_EQ(settings.rules, c.rules) << c.line;
        EXPECT_TRUE(settings.problems.empty()) << c.line;
        EXPECT_FALSE(settings.classic) << c.line;
    }
    EXPECT_EQ(Read_settings_text("", "s.txt").rules, RuleSetId::kRuneward);
}

// A value that names no rule set: our own rules, the problem said, the other lines still read.
TEST(SettingsFileRules, AnUnknownValueIsReportedAndPlaysOurOwnRules) {
    for (const char* value : {"chess", "", "copenhagen2", "\xff\xfe"}) {
        const SettingsFile settings =
            Read_settings_text("rules=fetlar\nrules=" + std::string(value) + "\nclassic=1\n", "s");
        EXPECT_EQ(settings.rules, RuleSetId::kRuneward) << value;
        EXPECT_TRUE(settings.classic) << value;
        ASSERT_EQ(settings.problems.size(), 1u) << value;
        EXPECT_EQ(settings.problems[0], "s line 2: no rule set is called '" + std::string(value) +
                                            "': the game's own rules are played");
    }
}

// A rules line is added at the end, with a line end placed first if the text lacks one. An
// existing rules line is replaced where it stands, even one with spaces or an unknown value, and
// any later rules lines are removed. A comment that contains "rules=" is not a rules line. The
// name written is lower case (sea_battle), and reading the text back must give the same rule set.
TEST(SettingsFileRules, TheRulesLineIsReplacedOrAddedAndTheRestKept) {
    const struct {
        const char* before;
        RuleSetId rules;
        const char* after;
    } cases[] = {
        {"", RuleSetId::kCopenhagen, "rules=copenhagen\n"},
        {"# mine\nclassic=0", RuleSetId::kSeaBattle, "# mine\nclassic=0\nrules=sea_battle\n"},
        {"rules=tablut\nclassic=1\n", RuleSetId::kRuneward, "rules=runeward\nclassic=1\n"},
        {"a\n  rules = x  \nb\nrules=fetlar\n", RuleSetId::kBrandubh, "a\nrules=brandubh\nb\n"},
        {"# rules=tablut\n", RuleSetId::kTawlbwrdd, "# rules=tablut\nrules=tawlbwrdd\n"},
    };
    for (const auto& c : cases) {
        const std::string after = Settings_text_with_rules(c.before, c.rules);
        EXPECT_EQ(after, c.after) << c.before;
        EXPECT_EQ(Read_settings_text(after, "s").rules, c.rules) << c.before;
    }
}

// The first write makes the file. Each later write keeps "classic=1" and the comment, and replaces
// the rules line in place. The final text shows that kRuleSetIds ends with Tawlbwrdd.
TEST(SettingsFileRules, WrittenAndReadBackKeepingTheFilesOtherLines) {
    test::ScopedWorkDir dir;
    const std::string path = (dir.path() / "settings.txt").string();
    // No file yet: one is made.
    ASSERT_TRUE(Write_settings_rules(path, RuleSetId::kTablut));
    EXPECT_EQ(file_text(path), "rules=tablut\n");
    std::ofstream(path) << "classic=1\n# a note\nrules=tablut\n";
    for (const RuleSetId id : kRuleSetIds) {
        ASSERT_TRUE(Write_settings_rules(path, id)) << Rule_set_name(id);
        const SettingsFile settings = Read_settings_file(path);
        EXPECT_EQ(settings.rules, id) << Rule_set_name(id);
        EXPECT_TRUE(settings.classic);
        EXPECT_TRUE(settings.problems.empty());
    }
    EXPECT_EQ(file_text(path), "classic=1\n# a note\nrules=tawlbwrdd\n");
}

// A place the file cannot be written: false, and whatever stands there is left alone.
TEST(SettingsFileRules, AFailedWriteSaysSoAndLeavesThePlaceAsItWas) {
    // The settings path is a folder that holds a file, so the write must fail without touching it.
    // A missing parent folder is not created.
    test::ScopedWorkDir dir;
    const fs::path folder = dir.path() / "settings.txt";
    fs::create_directories(folder / "inside");
    EXPECT_FALSE(Write_settings_rules(folder.string(), RuleSetId::kFetlar));
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    const fs::path missing = dir.path() / "no-such-folder" / "settings.txt";
    EXPECT_FALSE(Write_settings_rules(missing.string(), RuleSetId::kFetlar));
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    // No temporary file stays beside the folder.
    std::vector<std::string> names;
    // Entries named "rsys" are left out. Any name other than settings.txt would be a temporary
    // file left behind by a failed write.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename() != "rsys") {
            names.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.txt"});
}

}  // namespace
}  // namespace rw
