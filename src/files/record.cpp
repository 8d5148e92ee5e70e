// Writing and rewriting the working move record.
#include "files/record.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "core/fatal.h"
#include "core/messages.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/safe_file.h"
#include "rules/rules.h"

namespace rw {

RecordState record;

std::string Record_path() {
    return Data_path(kRecordName);
}

namespace {

constexpr int kContinuationIndent = 24;  // number, move, captures, mark, evaluation and a blank

bool is_continuation(const char* line) {
    return std::strncmp(line, "          ", 10) == 0;
}

bool is_closing(const char* line) {
    return std::isupper(static_cast<unsigned char>(line[0]));
}

// The fields of a move line, number to evaluation, as the move list shows them: up to the
// evaluation's closing parenthesis (23 characters, 24 for "(-1000)").
std::string move_fields_of(const char* line) {
    constexpr size_t kEvaluationStart = 17;
    const std::string text(line);
    const size_t end = text.find(')', kEvaluationStart);
    if (end != std::string::npos) {
        return text.substr(0, end + 1);
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

bool Read_record_line(std::FILE* f, char buffer[kRecordLineSize]) {
    return std::fgets(buffer, kRecordLineSize, f) != nullptr;
}

int16_t Open_record(int16_t create, int16_t fatal) {
    // Lines written since the record was opened that may not have reached it are said: the
    // player is not left to find a record without them.
    if (!Close_record() && create == 0) {
        const std::string message = std::string("Can't write file: ") + Record_path();
        message_boxes().err_msg(message.c_str(), "The record of the game may lack lines.", 7, -1,
                                -1);
    }
    // Only the fatal form ends the program when the folder is missing and cannot be made; the
    // other reports the record that cannot be opened.
    if (fatal == 1) {
        make_data_dir();
    } else {
        Try_make_data_dir();
    }
    record.record_file = file_ops::Open(Record_path(), create == 1 ? "w+" : "a+");
    record.reopen_failed = record.record_file == nullptr && create == 0;
    if (record.record_file != nullptr) {
        return 1;
    }
    const std::string message =
        std::string(create == 1 ? "Can't open file: " : "Can't reopen file: ") + Record_path();
    if (fatal == 1) {
        Fatal_exit(message.c_str(), -1, -1, 1);
    }
    message_boxes().err_msg(message.c_str(), Record_path().c_str(), 7, -1, -1);
    return 0;
}

bool Close_record() {
    if (record.record_file == nullptr) {
        return true;
    }
    const bool written = !record.write_failed && !file_ops::Has_failed(record.record_file);
    const bool closed = file_ops::Close(record.record_file);
    // A close that fails can lose what was written since the record was opened, if anything.
    const bool whole = written && (closed || !record.written);
    record.record_file = nullptr;
    record.written = record.write_failed = false;
    return whole;
}

void Record_write(const char* text) {
    // After a failed reopen the record is opened again for the next line, so that one failure
    // does not drop every line after it.
    if (record.record_file == nullptr && record.reopen_failed) {
        Open_record(0, 0);
    }
    if (record.record_file != nullptr) {
        record.written = true;
        if (!file_ops::Write_text(record.record_file, text)) {
            record.write_failed = true;
        }
    }
}

bool Replace_record(const std::string& text) {
    std::string old;
    Close_record();
    Try_make_data_dir();
    const bool had_one = Read_whole_file(Record_path(), &old, false);
    // Written in place, so that a data folder that takes no new files still takes the record;
    // a write that fails puts the old text back.
    const auto write_whole = [](const std::string& whole) {
        std::FILE* out = file_ops::Open(Record_path(), "w");
        if (out == nullptr) {
            return false;
        }
        bool ok = file_ops::Write_text(out, whole);
        ok = file_ops::Flush(out) && ok;
        ok = !file_ops::Has_failed(out) && ok;
        return file_ops::Close(out) && ok;
    };
    const bool replaced = write_whole(text);
    if (!replaced) {
        if (had_one) {
            write_whole(old);
        } else {
            file_ops::Remove(Record_path());
        }
    }
    Open_record(0, 0);
    return replaced;
}

std::string Record_date_line(const std::tm& when) {
    char text[96];
    std::snprintf(text, sizeof text, "Date (DMY): %d\\%d\\%d   Time (H:M:S): %2d:%02d:%02d.",
                  when.tm_mday, when.tm_mon + 1, when.tm_year + 1900, when.tm_hour, when.tm_min,
                  when.tm_sec);
    return text;
}

int16_t Write_record_header(const char* black_name, const char* white_name) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (const std::tm* t = std::localtime(&now)) {
        local = *t;
    }
    return Write_record_header(black_name, white_name, local);
}

std::string Record_players_line(const char* black_name, const char* white_name) {
    const Params& p = game.params;
    const char* black_kind = "Asgard";
    const char* white_kind = "Asgard";
    if (p.game_type == 2) {
        black_kind = white_kind = "Midgard";
    } else if (p.game_type == 1) {
        (p.midgard_colour == -1 ? black_kind : white_kind) = "Midgard";
    }
    char line[128];
    std::snprintf(line, sizeof line, "BLACK: %s (%s)    WHITE: %s (%s)", black_name, black_kind,
                  white_name, white_kind);
    return line;
}

int16_t Write_record_header(const char* black_name, const char* white_name, const std::tm& when) {
    const Params& p = game.params;
    std::string header = Record_date_line(when);
    char line[128];
    std::snprintf(line, sizeof line, "\nBoard Size: %2d", p.board_size);
    header += line;
    header += "\n" + Record_players_line(black_name, white_name) + "\n";
    if (p.game_type != 2) {
        std::snprintf(line, sizeof line, "Thinking Depth: %2d\n", p.level[0]);
        header += line;
    }
    header += "\n";
    Record_write(header.c_str());
    return Open_record(0, 0);
}

std::string Evaluation_field(int16_t score) {
    if (score >= 9997) {
        return "(  + )";
    }
    if (score <= -9997) {
        return "(  - )";
    }
    const int s = score;
    const int v = s == 0 ? 0 : (5 * s / std::abs(s) + s) / 10;
    char text[16];
    std::snprintf(text, sizeof text, "(%4d)", v);
    return text;
}

std::string Move_fields(int16_t moves_played, const Move& move, int16_t captures, bool forced,
                        int16_t score) {
    char number[16] = "    ";
    if (moves_played % 2 == 1) {
        std::snprintf(number, sizeof number, "%3d.", (moves_played + 1) / 2);
    }
    // An x a piece taken; more than three (a shieldwall of another rule set) as x and the count.
    static const char* const kCaptureFields[4] = {"    ", " x  ", " xx ", " xxx"};
    char many[8] = "";
    std::snprintf(many, sizeof many, " x%-2d", std::min<int>(captures, 99));
    return std::string(number) + Padded_move(move) +
           (captures >= 0 && captures <= 3 ? kCaptureFields[captures] : many) +
           (forced ? "F " : "  ") + Evaluation_field(score);
}

std::string Continuation_text(const Move* line, int last) {
    std::string out;
    for (int i = 2; i <= last; ++i) {
        if (i > 2 && i % 6 == 2) {
            out += "\n" + std::string(kContinuationIndent, ' ');
        }
        out += Padded_move(line[i]) + " ";
    }
    return out;
}

std::string Record_move_line(int16_t moves_played, const Move& move, int16_t captures, bool forced,
                             int16_t score, const Move* line, int last) {
    std::string out = Move_fields(moves_played, move, captures, forced, score);
    if (line != nullptr) {
        out += ' ';
        out += Continuation_text(line, last);
    }
    out += '\n';
    return out;
}

void Rewrite_record(char text[kRecordLineSize]) {
    text[0] = '\0';
    Try_make_data_dir();
    // The record is rewritten into a temporary file beside it that replaces it only once it is
    // whole: a failure keeps the record as it was.
    SafeFile rewritten;
    if (record.record_file == nullptr || !rewritten.Begin(Record_path())) {
        message_boxes().err_msg("Can't open temp file during", "take back move update.", 7, -1, -1);
        return;
    }
    std::FILE* out = rewritten.stream();
    std::rewind(record.record_file);
    char line[kRecordLineSize];
    // The first three header lines are copied as they are.
    for (int i = 0; i < 3 && Read_record_line(record.record_file, line); ++i) {
        file_ops::Write_text(out, line);
    }
    // The rest is copied holding back the last three lines; written move lines also go into a
    // ring of pane texts.
    std::deque<std::string> ring;
    auto remember = [&ring](const char* written) {
        if (!is_continuation(written)) {
            ring.emplace_back(move_fields_of(written));
            if (ring.size() > 13) {
                ring.pop_front();
            }
        }
    };
    std::deque<std::string> held;
    while (Read_record_line(record.record_file, line)) {
        held.emplace_back(line);
        if (held.size() > 3) {
            file_ops::Write_text(out, held.front());
            remember(held.front().c_str());
            held.pop_front();
        }
    }
    // Drop the last half-move: a closing line, then a continuation line, then one move line.
    if (!held.empty() && is_closing(held.back().c_str())) {
        held.pop_back();
    }
    if (!held.empty() && is_continuation(held.back().c_str())) {
        held.pop_back();
    }
    if (!held.empty() && !held.back().empty() && held.back() != "\n") {
        held.pop_back();
    }
    for (const auto& kept : held) {
        file_ops::Write_text(out, kept);
        remember(kept.c_str());
    }
    // The line that becomes the top of the ten lines of the move list: the tenth move line
    // counted back from the last one kept.
    if (ring.size() >= 10) {
        std::snprintf(text, kRecordLineSize, "%s", ring[ring.size() - 10].c_str());
    }
    Close_record();
    if (!rewritten.Finish()) {
        message_boxes().err_msg("Unable to write temp", "file to runeward.txt.", 7, -1, -1);
    }
    record.record_file = file_ops::Open(Record_path(), "a+");
    if (record.record_file == nullptr) {
        Fatal_exit("Can't reopen runeward.txt after take back.", -1, -1, 1);
    }
}

std::vector<std::string> Record_move_fields() {
    std::vector<std::string> fields;
    if (record.record_file == nullptr) {
        return fields;
    }
    std::rewind(record.record_file);
    char line[kRecordLineSize];
    // The three header lines first; then every move line (a number field or four blanks).
    for (int i = 0; i < 3 && Read_record_line(record.record_file, line); ++i) {
    }
    while (Read_record_line(record.record_file, line)) {
        const bool move_line =
            (line[0] == ' ' || std::isdigit(static_cast<unsigned char>(line[0]))) &&
            !is_continuation(line) && std::strlen(line) > 5;
        if (move_line) {
            fields.push_back(move_fields_of(line));
        }
    }
    std::fseek(record.record_file, 0, SEEK_END);
    return fields;
}

}  // namespace rw
