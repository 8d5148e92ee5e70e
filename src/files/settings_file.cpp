// The player's settings file.
#include "files/settings_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "files/safe_file.h"

namespace rw {
namespace {

// Strips spaces, tabs and carriage returns from both ends: "  classic=1 \r" gives "classic=1", and
// a line of blanks gives "".
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The setting a line sets ("" for a blank line, a comment or a line without '='), and its value.
std::string line_key(const std::string& line, std::string* value) {
    const std::string text = trimmed(line);
    const size_t equals = text.find('=');
    // A line such as "=1" has an '=' but an empty key; the caller reports it as an unknown setting
    // ''.
    if (text.empty() || text[0] == '#' || equals == std::string::npos) {
        return "";
    }
    *value = trimmed(text.substr(equals + 1));
    return trimmed(text.substr(0, equals));
}

// How the file names a rule set: "copenhagen", "sea_battle".
std::string rules_value(RuleSetId id) {
    // Letters are lowercased and spaces become underscores, so a two-word name is written as one
    // word, as in "sea_battle".
    std::string value = Rule_set_name(id);
    for (char& c : value) {
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return value;
}

// The whole file; false when it exists and cannot be read (a missing file is empty).
bool read_whole(const std::string& path, std::string* text) {
    text->clear();
    std::error_code error;
    // A missing file reads as empty and succeeds; only an error while checking that the file
    // exists counts as a failure.
    if (!std::filesystem::exists(path, error)) {
        return !error;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    if (!in.is_open() || (!in.good() && !in.eof())) {
        return false;
    }
    *text = whole.str();
    return true;
}

}  // namespace

SettingsFile Read_settings_text(const std::string& text, const std::string& name) {
    SettingsFile settings;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Blank and comment lines are counted too, so each problem names the line as it stands in the
    // file.
    while (std::getline(lines, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = name + " line " + std::to_string(number) + ": ";
        std::string value;
        const std::string key = line_key(line, &value);
        if (key.empty() && line.find('=') == std::string::npos) {
            settings.problems.push_back(where + "not NAME=VALUE: " + line);
        } else if (key == "classic" && (value == "1" || value == "0")) {
            settings.classic = value == "1";
        } else if (key == "classic") {
            settings.problems.push_back(where + "classic takes 0 or 1, not '" + value + "'");
        } else if (key == "rules") {
            RuleSetId id = RuleSetId::kRuneward;
            if (!Find_rule_set(value, &id)) {
                settings.problems.push_back(where + "no rule set is called '" + value +
                                            "': the game's own rules are played");
            }
            // The rules setting takes id whether or not the name was found, so the last rules line
            // in the file always wins.
            settings.rules = id;
        } else {
            settings.problems.push_back(where + "unknown setting '" + key + "'");
        }
    }
    return settings;
}

SettingsFile Read_settings_file(const std::string& path) {
    std::string text;
    // An unreadable file gives the default settings with this one problem.
    if (!read_whole(path, &text)) {
        SettingsFile settings;
        settings.problems.push_back(path + ": cannot be read");
        return settings;
    }
    return Read_settings_text(text, path);
}

std::string Settings_text_with_rules(const std::string& text, RuleSetId id) {
    const std::string rules_line = "rules=" + rules_value(id);
    std::istringstream lines(text);
    std::string out;
    std::string line;
    bool written = false;
    // getline drops the line feed and each kept line gets a new one. A final line without one
    // gains it, and a carriage return stays in the line.
    while (std::getline(lines, line)) {
        std::string value;
        // line_key compares the trimmed key, so a line written " rules = x" is also replaced.
        if (line_key(line, &value) == "rules") {
            // One rules line: the first one says the rule set, any others go.
            if (!written) {
                out += rules_line + "\n";
                written = true;
            }
            continue;
        }
        out += line + "\n";
    }
    // With no rules line, one is added at the end: "classic=1\n" becomes
    // "classic=1\nrules=copenhagen\n".
    if (!written) {
        out += rules_line + "\n";
    }
    return out;
}

bool Write_settings_rules(const std::string& path, RuleSetId id) {
    std::string text;
    // A missing file reads as empty text, so it is created with the rules line alone.
    if (!read_whole(path, &text)) {
        return false;
    }
    const std::string new_text = Settings_text_with_rules(text, id);
    SafeFile out;
    if (!out.Begin(path)) {
        return false;
    }
    if (!Write_bytes(out.stream(), new_text.data(), new_text.size())) {
        // Abandon removes the temporary file, so the settings file stays as it was.
        out.Abandon();
        return false;
    }
    return out.Finish();
}

}  // namespace rw
