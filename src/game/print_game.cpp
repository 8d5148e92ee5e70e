// Print_game: the record, byte for byte, in a file of the user's choice.
#include "game/print_game.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "core/messages.h"
#include "core/play_mode.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/safe_file.h"
#include "game/control_state.h"
#include "game/game_notes.h"
#include "game/saved_game.h"

namespace rw {

void Print_game() {
    MessageBoxes& boxes = message_boxes();
    if (control.no_game == 1) {
        boxes.OKmsg("No game to print.", "", 8, 116, 245);
        return;
    }
    char path[kFileNameSize];
    std::snprintf(path, sizeof path, "%s",
                  Proposed_file_name(kDefaultPrintName, kFileNameSize - 1).c_str());
    if (boxes.get_fileName(path, 1, "PRINT FILE NAME") == kResultCancel) {
        return;
    }
    // Written whole or not at all: a failed print leaves an earlier file of that name as it was.
    SafeFile out;
    if (!out.Begin(path)) {
        Release_dialog_file(path, false);
        boxes.err_msg("Can't open file to print to.", "", 8, -1, -1);
        return;
    }
    if (record.record_file != nullptr) {
        std::rewind(record.record_file);
        std::string text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, record.record_file)) > 0;) {
            if (Classic_mode()) {
                Write_bytes(out.stream(), buffer, n);
            } else {
                text.append(buffer, n);
            }
        }
        if (!Classic_mode()) {
            const std::string printed = Printed_record(text) + Printed_notes();
            Write_bytes(out.stream(), printed.data(), printed.size());
        }
    }
    const bool written = out.Finish();
    // A failed print takes away the empty file the dialog made for it.
    Release_dialog_file(path, written);
    if (!written) {
        boxes.err_msg("Can't write file to print to.", "", 8, -1, -1);
    }
    Open_record(0, 1);
    if (written) {
        Tell_where_written("Printed as", path);
    }
}

std::string Printed_record(const std::string& record_text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < record_text.size()) {
        const size_t end = record_text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(record_text.substr(start));
            break;
        }
        lines.push_back(record_text.substr(start, end - start + 1));
        start = end + 1;
    }
    // The players line is the third of the header.
    constexpr size_t kPlayersLine = 2;
    if (lines.size() > kPlayersLine && lines[kPlayersLine].starts_with("BLACK: ")) {
        lines[kPlayersLine] = Record_players_line(players.black_name, players.white_name) + "\n";
    }
    if (game.game_over == 1 && !lines.empty()) {
        std::string& last = lines.back();
        const char* winner = last == "White Wins!\n"   ? players.white_name
                             : last == "Black Wins!\n" ? players.black_name
                                                       : nullptr;
        if (winner != nullptr) {
            last = last.substr(0, last.size() - 1) + " (" + winner + ")\n";
        }
    }
    std::string printed;
    for (const std::string& line : lines) {
        printed += line;
    }
    return printed;
}

}  // namespace rw
