// Test helpers for the built text pages: a coded page read the way the screens read it.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "files/coded_file.h"
#include "work_dir_fixture.h"

namespace rw::test {

// The lines of a coded page, decoded as the screens decode it and read line by line without
// the line end; longer lines than count - 1 characters come whole (the caller checks their
// length). ok is false when the file cannot be decoded.
inline std::vector<std::string> Read_coded_lines(const std::string& path, bool* ok = nullptr) {
    std::vector<std::string> lines;
    std::string text;
    const bool read = Read_coded_file(path, &text);
    if (ok != nullptr) {
        *ok = read;
    }
    TextLines in(text);
    char buffer[1024];
    while (in.Read_line(buffer, sizeof buffer) > 0) {
        lines.emplace_back(buffer);
    }
    return lines;
}

inline std::string Joined_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + " ";
    }
    return text;
}

// True when the text names the square ("d1" but not inside "d10" or "ad1").
inline bool Names_square(const std::string& text, const std::string& name) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool clear_before =
            at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const bool clear_after =
            end >= text.size() || !std::isdigit(static_cast<unsigned char>(text[end]));
        if (clear_before && clear_after) {
            return true;
        }
    }
    return false;
}

}  // namespace rw::test
