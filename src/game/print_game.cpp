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
#include "game/ending_message.h"
#include "game/game_notes.h"
#include "game/saved_game.h"
#include "rules/game_rules.h"

namespace rw {

void Print_game() {
    MessageBoxes& boxes = message_boxes();
    if (control.no_game == 1) {
        boxes.OKmsg("No game to print.", "", 8, 116, 245);
        return;
    }
    // The dialog edits the proposed name in place; Cancel leaves before any file is opened.
    char path[kFileNameSize];
    std::snprintf(
        path, sizeof path, "%s",
        Proposed_file_name(kDefaultPrintName, kFileNameSize - 1, Proposed_name_selected()).c_str());
    if (boxes.get_fileName(path, 1, "PRINT FILE NAME") == kResultCancel) {
        return;
    }
    // Written whole or not at all: a failed print leaves an earlier file of that name as it was.
    SafeFile out;
    if (!out.Begin(path)) {
        // The dialog's file is released with false, as for a failed write, before the error box.
        Release_dialog_file(path, false);
        boxes.err_msg("Can't open file to print to.", "", 8, -1, -1);
        return;
    }
    if (record.record_file != nullptr) {
        // Reading starts at the record's first byte; Open_record(0, 1) below follows on every path
        // past this point.
        std::rewind(record.record_file);
        std::string text;
        char buffer[4096];
        // Reads 4096-byte chunks until fread returns 0. Outside the classic form the text is
        // gathered whole, since Printed_record works on lines and a line can straddle two chunks.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, record.record_file)) > 0;) {
            if (!Printed_record_names_players()) {
                Write_bytes(out.stream(), buffer, n);
            } else {
                text.append(buffer, n);
            }
        }
        if (Printed_record_names_players()) {
            // Only an ended game passes its ending, so only then can the closing line gain a
            // winner's name.
            const GameStatus status = game.game_over == 1 ? Ended_game_status() : GameStatus{};
            const std::string printed = Printed_record(text, status) + Printed_notes();
            Write_bytes(out.stream(), printed.data(), printed.size());
        }
    }
    // Finish's answer decides the rest: the dialog's file is kept or released, and either the
    // error box or the where-written box follows.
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

std::string Calendar_date_line(const std::string& line) {
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char end = '\0';
    // Seven conversions and a final period are required; the format's backslashes match literal
    // backslashes, so any other line comes back unchanged.
    if (std::sscanf(line.c_str(), "Date (DMY): %d\\%d\\%d   Time (H:M:S): %d:%d:%d%c", &day, &month,
                    &year, &hour, &minute, &second, &end) != 7 ||
        end != '.') {
        return line;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Date: %04d-%02d-%02d   Time: %02d:%02d:%02d.", year, month,
                  day, hour, minute, second);
    return text;
}

std::string Printed_record(const std::string& record_text, const GameStatus& status) {
    std::vector<std::string> lines;
    // Splits into pieces that keep their line ends; a last piece without one is kept as it is, so
    // "a\nb" gives "a\n" and "b", and empty text gives no lines.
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
    // The date opens the header.
    if (!lines.empty() && Printed_date_in_calendar_form()) {
        // The line end is taken off and put back so that the unchanged case does not gain a second
        // one.
        const bool ends_line = lines[0].ends_with('\n');
        const std::string first = ends_line ? lines[0].substr(0, lines[0].size() - 1) : lines[0];
        lines[0] = Calendar_date_line(first) + (ends_line ? "\n" : "");
    }
    // The players line is the third of the header.
    constexpr size_t kPlayersLine = 2;
    // This runs before the Rules line is inserted at index 2, which would otherwise push the
    // players line to index 3.
    if (lines.size() > kPlayersLine && lines[kPlayersLine].starts_with("BLACK: ")) {
        lines[kPlayersLine] = Record_players_line(Shown_name(players.black_name).c_str(),
                                                  Shown_name(players.white_name).c_str()) +
                              "\n";
    }
    // A game of another rule set names it after the board size, the header's second line.
    if (const RuleSetId rules = Game_board_rule_set();
        rules != RuleSetId::kRuneward && lines.size() > 1 && lines[1].starts_with("Board Size:")) {
        lines.insert(lines.begin() + 2, std::string("Rules: ") + Rule_set_name(rules) + "\n");
    }
    const std::string closing = Ending_texts(status).closing_line;
    // The match is exact and only on the last line, so a closing line without its line end is left
    // as it is.
    if (status.winner != 0 && !lines.empty() && lines.back() == closing + "\n") {
        const char* winner = status.winner == kWhite ? players.white_name : players.black_name;
        lines.back() = closing + " (" + Shown_name(winner) + ")\n";
    }
    std::string printed;
    for (const std::string& line : lines) {
        printed += line;
    }
    return printed;
}

}  // namespace rw
