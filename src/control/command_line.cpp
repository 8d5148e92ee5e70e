// The game's options and the folders it finds at start-up.
#include "control/command_line.h"

#include <filesystem>

#include "core/play_mode.h"
#include "files/game_folders.h"
#include "files/settings_file.h"
#include "platform/system_folders.h"

namespace rw {
namespace {

constexpr const char* kUsage =
    "Usage: runeward [--classic] [--help | --version]\n"
    "Runeward, a tafl board game for one person at a computer.\n"
    "\n"
    "  --classic  play the game exactly as it first was, without the additions\n"
    "             (the last move marked, how a game ended, why a move was refused, ...)\n"
    "  --help     show this help and end\n"
    "  --version  show the version and end\n"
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

}  // namespace

CommandLineAnswer Read_command_line(const std::vector<std::string>& args, const char* version) {
    CommandLineAnswer answer;
    bool ends = false;
    for (const std::string& arg : args) {
        if (arg == "--classic") {
            answer.classic = true;
            continue;
        }
        if (arg == "--help") {
            answer.out = kUsage;
        } else if (arg == "--version") {
            answer.out = std::string("Runeward ") + version + "\n" + kLicence;
        } else {
            answer.err = "runeward: unknown option '" + arg + "'\n" + kUsage;
            answer.out.clear();
            answer.status = 2;
            answer.go_on = false;
            return answer;
        }
        ends = true;
    }
    answer.go_on = !ends;
    return answer;
}

bool Find_game_folders(const char* argv0, const char* rsys_from_executable,
                       const char* installed_rsys, std::string* where) {
    namespace fs = std::filesystem;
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
    for (const std::string& problem : settings.problems) {
        *problems += problem + "\n";
    }
    Set_classic_mode(classic_asked || settings.classic);
}

}  // namespace rw
