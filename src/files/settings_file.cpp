// The player's settings file.
#include "files/settings_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace rw {
namespace {

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

SettingsFile Read_settings_text(const std::string& text, const std::string& name) {
    SettingsFile settings;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = name + " line " + std::to_string(number) + ": ";
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            settings.problems.push_back(where + "not NAME=VALUE: " + line);
            continue;
        }
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (key != "classic") {
            settings.problems.push_back(where + "unknown setting '" + key + "'");
        } else if (value == "1" || value == "0") {
            settings.classic = value == "1";
        } else {
            settings.problems.push_back(where + "classic takes 0 or 1, not '" + value + "'");
        }
    }
    return settings;
}

SettingsFile Read_settings_file(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        SettingsFile settings;
        settings.problems.push_back(path + ": cannot be read");
        return settings;
    }
    return Read_settings_text(text.str(), path);
}

}  // namespace rw
