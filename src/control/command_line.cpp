// The game's options and the folders it finds at start-up.
#include "control/command_line.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "core/play_mode.h"
#include "files/game_folders.h"
#include "files/settings_file.h"
#include "platform/system_folders.h"

namespace rw {
namespace {

constexpr const char* kUsage =
    "Usage: runeward [--classic | --rules NAME] [--help | --version]\n"
    "Runeward, a tafl board game for one person at a computer.\n"
    "\n"
    "  --classic     play the game exactly as it first was, without the additions\n"
    "                (the last move marked, how a game ended, why a move was refused, ...)\n"
    "  --rules NAME  choose a rule set for the next new game, against Mani Time-Reckoner:\n"
    "                Runeward (the game's own), Brandubh, Tablut, Sea_Battle, Fetlar,\n"
    "                Copenhagen or Tawlbwrdd (in any case)\n"
    "  --help        show this help and end\n"
    "  --version     show the version and end\n"
    "\n"
    "A line classic=1 in the file settings.txt in the folder where the game keeps its\n"
    "files chooses the classic mode too.\n"
    "\n"
    "Started in a folder that holds rsys/, the game keeps its files in data/ there;\n"
    "otherwise in the player's data folder ($XDG_DATA_HOME/runeward, by default\n"
    "~/.local/share/runeward).\n";

constexpr const char* kLicence =
    "Copyright 2026 the Runeward developers.\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

constexpr const char* kRulesInClassic =
    "--rules is for the default mode: the classic mode plays only the game's own rules";

// The answer that ends the program with status 2, the reason and the usage on standard error.
CommandLineAnswer refused(const std::string& reason) {
    CommandLineAnswer answer;
    answer.err = "runeward: " + reason + "\n" + kUsage;
    answer.status = 2;
    answer.go_on = false;
    return answer;
}

// The rule sets' names as --rules takes them: "Runeward, Brandubh, ... or Tawlbwrdd".
std::string rule_set_names() {
    // Joins the names with separators: for three names A, B and C, i = 0 adds "A", i = 1 adds ",
    // B", and the last adds " or C". Spaces in a name become underscores, so each listed name can
    // be typed as one argument.
    std::string names;
    const size_t count = std::size(kRuleSetIds);
    for (size_t i = 0; i < count; ++i) {
        std::string name = Rule_set_name(kRuleSetIds[i]);
        std::replace(name.begin(), name.end(), ' ', '_');
        names += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + name;
    }
    return names;
}

}  // namespace

CommandLineAnswer Read_command_line(const std::vector<std::string>& args, const char* version) {
    CommandLineAnswer answer;
    bool ends = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--classic") {
            answer.classic = true;
            continue;
        }
        // Both "--rules NAME" and "--rules=NAME" are taken; rfind with position 0 only tests
        // whether the argument starts with "--rules=".
        if (arg == "--rules" || arg.rfind("--rules=", 0) == 0) {
            const bool joined = arg != "--rules";
            // A bare --rules as the last argument has no name to read, so it is refused with the
            // list of rule sets.
            if (!joined && i + 1 == args.size()) {
                return refused("--rules needs the name of a rule set: " + rule_set_names());
            }
            // The separate form consumes the next argument with ++i, so the loop never reads the
            // name as an option: for {"--rules", "Tablut"} the name is "Tablut" and the loop ends
            // after it.
            const std::string name = joined ? arg.substr(std::strlen("--rules=")) : args[++i];
            RuleSetId id{};
            if (!Find_rule_set(name, &id)) {
                return refused("no rule set is named '" + name + "'; the rule sets are " +
                               rule_set_names());
            }
            // A later --rules replaces an earlier one; only the last is kept.
            answer.rules = id;
            continue;
        }
        if (arg == "--help") {
            answer.out = kUsage;
        } else if (arg == "--version") {
            answer.out = std::string("Runeward ") + version + "\n" + kLicence;
        } else {
            return refused("unknown option '" + arg + "'");
        }
        // --help or --version only marks the end, so later arguments are still read: an unknown
        // option after --help still refuses, and with both flags the later one's text is the
        // output.
        ends = true;
    }
    answer.go_on = !ends;
    // The clash of --classic with --rules is refused only when the program would go on, so --help
    // and --version still answer; a classic mode chosen in settings.txt is caught later by
    // Check_rules_for_play_mode.
    if (answer.go_on && answer.rules && answer.classic) {
        return refused(kRulesInClassic);
    }
    return answer;
}

CommandLineAnswer Check_rules_for_play_mode(const CommandLineAnswer& answer) {
    // Classic_mode() reflects the mode already chosen, so this is meant for after Choose_play_mode
    // has read the settings file.
    if (answer.rules && Classic_mode()) {
        return refused(std::string(kRulesInClassic) + " (settings.txt says classic=1)");
    }
    return answer;
}

bool Find_game_folders(const char* argv0, const char* rsys_from_executable,
                       const char* installed_rsys, std::string* where) {
    namespace fs = std::filesystem;
    // The rsys places are tried in order: rsys beside the executable, then the path relative to
    // it, then the installed one. Without an executable folder only the installed place is left.
    FolderPlaces places;
    const std::string executable = Executable_folder(argv0);
    if (!executable.empty()) {
        places.rsys_places.push_back((fs::path(executable) / "rsys").string());
        const std::string relative =
            (fs::path(executable) / rsys_from_executable).lexically_normal().string();
        places.rsys_places.push_back(relative);
        places.installed_places.push_back(relative);
    }
    places.rsys_places.push_back(installed_rsys);
    places.installed_places.push_back(installed_rsys);
    places.player_data = Player_data_folder("runeward");
    if (Choose_game_folders(places, &game_folders)) {
        return true;
    }
    *where = "rsys";
    for (const std::string& place : places.rsys_places) {
        *where += ", " + place;
    }
    return false;
}

void Choose_play_mode(bool classic_asked, std::string* problems) {
    const SettingsFile settings = Read_settings_file(Data_path(kSettingsFileName));
    // Each problem of the settings file is added to problems on its own line.
    for (const std::string& problem : settings.problems) {
        *problems += problem + "\n";
    }
    // Either source chooses the classic mode; the command line cannot turn off a classic=1 in the
    // settings file.
    Set_classic_mode(classic_asked || settings.classic);
}

}  // namespace rw
