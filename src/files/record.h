// The working move record runeward.txt in the folder the program writes into (data/runeward.txt
// in a checkout): header, move lines, closing lines, take back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "rules/position.h"
#include "rules/rules.h"

namespace rw {

// The record in a checkout; Record_path() is the record in the folder in use.
inline constexpr const char* kRecordPath = "data/runeward.txt";
inline constexpr const char* kRecordName = "runeward.txt";
inline constexpr int kRecordLineSize = 80;  // lines are read with 79 characters and the end

struct RecordState {
    std::FILE* record_file = nullptr;  // open "a+" (or "w+" right after creation), or none
    bool written = false;              // text was written since it was opened
    bool write_failed = false;         // a write since it was opened failed
    bool reopen_failed = false;        // the last reopen failed: the next write tries again
};

extern RecordState record;

// The record's path: runeward.txt in the folder the program writes into.
std::string Record_path();

// Reads one line of the record as it is copied: at most 79 characters, the line feed kept in
// the text; a longer line comes in pieces. False at the end.
bool Read_record_line(std::FILE* f, char buffer[kRecordLineSize]);

// Closes the record and opens it again: create 1 makes a new empty file, 0 opens for
// appending. On failure: fatal 1 ends the program, fatal 0 shows an error box. 1 = open.
int16_t Open_record(int16_t create, int16_t fatal);

// Writes the header of a new game, with the black and the white player's names, to the just
// created record and reopens it for appending. It is dated now, or when given (a game read
// from elsewhere keeps its date).
int16_t Write_record_header(const char* black_name, const char* white_name);
int16_t Write_record_header(const char* black_name, const char* white_name, const std::tm& when);

// The header's line of the players, by the game's settings now:
// "BLACK: Skuld the Norn (Asgard)    WHITE: You (Midgard)".
std::string Record_players_line(const char* black_name, const char* white_name);

// The first header line for a date and time: "Date (DMY): 7\3\1994   Time (H:M:S): 14:05:09."
std::string Record_date_line(const std::tm& when);

// Appends text to the record. After a failed reopen it first opens the record again (dropping
// the text only when that fails as well); a failed write is said when the record is next
// reopened ("Can't write file: data/runeward.txt", naming the record's real path).
void Record_write(const char* text);

// Replaces the record with the text, whole or not at all (the old record is put back when the
// new one cannot be written whole), and opens it for appending. False when the old record
// stays. It is rewritten in place, so a data folder that takes no new files still takes it.
bool Replace_record(const std::string& text);

// The 23 characters of a half-move that the move list shows and the record line begins with:
// number, move, captures, force mark and evaluation. moves_played counts this half-move.
std::string Move_fields(int16_t moves_played, const Move& move, int16_t captures, bool forced,
                        int16_t score);

// The evaluation figure of a score: "(%4d)" with the score / 10 rounded halves away from
// zero, "(  + )" from 9997 up, "(  - )" from -9997 down.
std::string Evaluation_field(int16_t score);

// The expected continuation after a computer move: line[2] ... line[last], 8 characters each,
// six to a line; the seventh starts a new line indented under the first.
std::string Continuation_text(const Move* line, int last);

// The whole record line of a half-move: the fields, then after a computer move (line not null)
// a blank and the continuation line[2] ... line[last]; then the line end.
std::string Record_move_line(int16_t moves_played, const Move& move, int16_t captures, bool forced,
                             int16_t score, const Move* line, int last);

// Takes the last half-move out of the record (its closing line and continuation line too) and
// gives back the move-list text of the line that becomes the top of the ten shown. The record
// is replaced only once its new form is written whole; a failure is reported and keeps it.
void Rewrite_record(char text[kRecordLineSize]);

// The move-list texts of the half-moves in the record, oldest first (header, continuation and
// closing lines left out); none without a record.
std::vector<std::string> Record_move_fields();

// Closes the record (the working file stays on disk). False when a write since it was opened,
// or the close, failed, so that the record may lack what was written.
bool Close_record();

}  // namespace rw
