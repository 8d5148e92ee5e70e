// The player's settings file, settings.txt in the folder the game writes into: lines of
// NAME=VALUE, blank lines and lines starting with # ignored. It holds two settings:
//   classic=1   play the game as it first was (see core/play_mode.h); classic=0 is the default
//   rules=NAME  the rule set of new games outside the classic mode (a name Find_rule_set knows,
//               written as rules=copenhagen); our own rules when the line is missing
#pragma once

#include <string>
#include <vector>

#include "rules/rule_set.h"

namespace rw {

inline constexpr const char* kSettingsFileName = "settings.txt";

struct SettingsFile {
    bool classic = false;
    // Our own rules as well where the line names no rule set we know (a problem then).
    RuleSetId rules = RuleSetId::kRuneward;
    // A line that could not be used, as "settings.txt line 3: ..." (the file's other lines
    // still count). A missing file is no problem.
    std::vector<std::string> problems;
};

// Reads the settings from text (the file's contents); name is used in the problems.
SettingsFile Read_settings_text(const std::string& text, const std::string& name);

// Reads the settings file at path; a file that exists but cannot be read is a problem.
SettingsFile Read_settings_file(const std::string& path);

// The file's text with its rules line saying id (put where the line was, or added at the end);
// every other line is kept as it is.
std::string Settings_text_with_rules(const std::string& text, RuleSetId id);

// Writes the rule set into the settings file at path, keeping its other lines; the file is
// written whole or not at all. False, with the old file as it was, when it could not be read or
// written.
bool Write_settings_rules(const std::string& path, RuleSetId id);

}  // namespace rw
