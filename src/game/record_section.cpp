// Choosing the record lines a saved game keeps, and making the record of a loaded game.
#include "game/record_section.h"

#include <cctype>
#include <cstring>

#include "files/record.h"
#include "game/saved_game.h"

namespace rw {
namespace {

// What a line after the record's header is. Only move lines begin with a number or a blank
// and a letter; continuation lines begin with 24 blanks, closing lines with a capital.
enum class Kind { kMove, kContinuation, kClosing, kEmpty };

Kind kind_of(const std::string& line) {
    if (line.empty() || line == "\n") {
        return Kind::kEmpty;
    }
    if (line.rfind("          ", 0) == 0) {
        return Kind::kContinuation;
    }
    if (std::isupper(static_cast<unsigned char>(line[0]))) {
        return Kind::kClosing;
    }
    return Kind::kMove;
}

// The number of lines of the header, up to and including the empty line that ends it; all of
// them when none does.
size_t header_length(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (kind_of(lines[i]) == Kind::kEmpty) {
            return i + 1;
        }
    }
    return lines.size();
}

// The number, move and captures of half-move m (1 ...) of the history, as its move line begins,
// without the blanks after them.
std::string move_from_history(const SavedGame& s, int m) {
    const HistoryEntry& entry = s.history[m - 1];
    int16_t captures = 0;
    for (const Square& sq : entry.captures) {
        captures = static_cast<int16_t>(captures + (sq.row >= 0 ? 1 : 0));
    }
    constexpr size_t kNumberMoveCaptures = 15;
    std::string text = Move_fields(static_cast<int16_t>(m), entry.move, captures, false, 0)
                           .substr(0, kNumberMoveCaptures);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The move line of half-move m for a record that lacks it: the move list's line for it while
// the list shows it, else what the history holds.
std::string missing_move_line(const SavedGame& s, int m) {
    const std::string known = move_from_history(s, m);
    const int index = s.list_line - (s.moves_played - m);
    if (index >= 0) {
        const std::string shown = s.move_list_lines[index];
        if (shown.rfind(known, 0) == 0) {
            return shown;
        }
    }
    return known;
}

}  // namespace

void Write_record_section(std::string* out, int lines) {
    std::vector<std::string> record_lines;
    if (record.record_file != nullptr) {
        std::rewind(record.record_file);
        char line[kRecordLineSize];
        while (Read_record_line(record.record_file, line)) {
            record_lines.emplace_back(line);
            // A line longer than 79 characters comes in pieces, each written as a line.
            if (record_lines.back().back() != '\n') {
                record_lines.back() += '\n';
            }
        }
    }
    // The header and the move lines first; what room is left goes to the other lines.
    const size_t header = header_length(record_lines);
    int room = lines - static_cast<int>(header);
    for (size_t i = header; i < record_lines.size(); ++i) {
        room -= kind_of(record_lines[i]) == Kind::kMove ? 1 : 0;
    }
    int written = 0;
    for (size_t i = 0; i < record_lines.size() && written < lines; ++i) {
        if (i >= header && kind_of(record_lines[i]) != Kind::kMove) {
            if (room <= 0) {
                continue;
            }
            --room;
        }
        *out += record_lines[i];
        ++written;
    }
    for (; written < lines; ++written) {
        *out += '\n';
    }
}

std::vector<std::string> Record_of_saved_game(const SavedGame& s) {
    std::vector<std::string> out;
    bool header_done = false;
    int move_lines = 0;
    for (int i = 0; i < s.moves_played + 5; ++i) {
        const std::string& line = s.record_lines[i];
        if (!header_done) {
            header_done = line.empty();
            out.push_back(line);
            continue;
        }
        const Kind kind = kind_of(line);
        if (kind == Kind::kMove || kind == Kind::kContinuation) {
            move_lines += kind == Kind::kMove ? 1 : 0;
            out.push_back(line);
        }
    }
    if (header_done) {
        for (int m = move_lines + 1; m <= s.moves_played; ++m) {
            out.push_back(missing_move_line(s, m));
        }
    }
    return out;
}

}  // namespace rw
