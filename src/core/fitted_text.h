// A text that does not fit its room, shortened with "..." where it is cut: a name keeps its
// beginning, a folder its end.
#pragma once

#include <cstddef>
#include <string>

namespace rw {

// The text, or when it has more than room characters its first room - 3 and "...".
inline std::string Cut_at_end(const std::string& text, size_t room) {
    if (text.size() <= room) {
        return text;
    }
    return room <= 3 ? text.substr(0, room) : text.substr(0, room - 3) + "...";
}

// The text, or when it has more than room characters "..." and its last room - 3.
inline std::string Cut_at_start(const std::string& text, size_t room) {
    if (text.size() <= room) {
        return text;
    }
    return room <= 3 ? text.substr(text.size() - room)
                     : "..." + text.substr(text.size() - (room - 3));
}

}  // namespace rw
