// The game's command line: --classic, --rules NAME, --help and --version; the game takes no
// other options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/rule_set.h"

namespace rw {

// What the command line asks for: the text to print on standard output (help, version) or on
// standard error (a refused argument, with the usage), and the status to end with; go_on is set
// when the game is to start, classic when it is to be played in the classic mode, rules when a
// rule set is asked for (--rules NAME: the next new game plays it against Mani Time-Reckoner).
struct CommandLineAnswer {
    bool go_on = true;
    bool classic = false;
    std::optional<RuleSetId> rules;
    int status = 0;
    std::string out;
    std::string err;
};

// Reads the arguments after the program's name. version is the program's version.
CommandLineAnswer Read_command_line(const std::vector<std::string>& args, const char* version);

// Chooses where the game reads its data files and writes its own (files/game_folders.h): rsys/
// in the current folder, beside the executable, then in the installed data folder (at
// rsys_from_executable relative to the executable's folder, then at installed_rsys). Writes go
// to data/ beside an rsys/ of the current folder, else into the player's data folder. False,
// with where it looked in *where, when no place has the data files.
bool Find_game_folders(const char* argv0, const char* rsys_from_executable,
                       const char* installed_rsys, std::string* where);

// The refusal of --rules in the classic mode, which plays only the game's own rules (the
// settings file may choose that mode after the command line was read), as the answer that ends
// the program; go_on set when the options stand.
CommandLineAnswer Check_rules_for_play_mode(const CommandLineAnswer& answer);

// Sets the play mode (core/play_mode.h): classic when classic_asked (--classic) or when the
// settings file in the folder the game writes into says classic=1. Each line of that file that
// cannot be used is added to *problems, one a line; the rest of the file still counts.
void Choose_play_mode(bool classic_asked, std::string* problems);

}  // namespace rw
