// The player's settings file, settings.txt in the folder the game writes into: lines of
// NAME=VALUE, blank lines and lines starting with # ignored. It holds one setting:
//   classic=1   play the game as it first was (see core/play_mode.h); classic=0 is the default
#pragma once

#include <string>
#include <vector>

namespace rw {

inline constexpr const char* kSettingsFileName = "settings.txt";

struct SettingsFile {
    bool classic = false;
    // A line that could not be used, as "settings.txt line 3: ..." (the file's other lines
    // still count). A missing file is no problem.
    std::vector<std::string> problems;
};

// Reads the settings from text (the file's contents); name is used in the problems.
SettingsFile Read_settings_text(const std::string& text, const std::string& name);

// Reads the settings file at path; a file that exists but cannot be read is a problem.
SettingsFile Read_settings_file(const std::string& path);

}  // namespace rw
