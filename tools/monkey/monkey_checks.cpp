// The random-input tester's checks: the game replayed by the rules, the record and the move list,
// a save and load, and the files in the scratch folder.
#include "monkey_checks.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ai/ai_state.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/game_snapshot.h"
#include "game/saved_game.h"
#include "rules/game_rules.h"
#include "rules/replay.h"
#include "rules/rules.h"

namespace rw::monkey {
namespace {

namespace fs = std::filesystem;

// The format attribute makes the compiler check each call's arguments against its printf pattern:
// argument 1 is the pattern, and the values start at argument 2.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char text[512];
    va_list args;
    va_start(args, pattern);
    // vsnprintf writes at most 511 characters and a terminator, so a longer message is cut short
    // instead of running past the buffer.
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

const char* colour_name(int16_t side) {
    // Side 0 is turned into "nobody" here, so Colour_name only ever sees a nonzero side.
    return side == 0 ? "nobody" : Colour_name(side);
}

// Counts the capture slots in use: a square with row 0 or more counts, and a negative row marks an
// empty slot. For example, one square at row 3 and the other slots at row -1 gives 1.
int capture_count(const HistoryEntry& entry) {
    int count = 0;
    for (const Square& s : entry.captures) {
        count += s.row >= 0 ? 1 : 0;
    }
    return count;
}

// What a record line and a move-list line of half-move k (from 1) begin with: number, move and
// captures; the force mark and the evaluation after them are the game's own business.
std::string half_move_head(int k, const HistoryEntry& entry) {
    // Move_fields is called with the force mark off and an evaluation of 0, and only its first 15
    // characters are kept. Callers compare this text as a prefix, so whatever the real line has
    // after those characters is not checked.
    return Move_fields(static_cast<int16_t>(k), entry.move,
                       static_cast<int16_t>(capture_count(entry)), false, 0)
        .substr(0, 15);
}

// The lines of a text file, line ends dropped.
std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    // A file that cannot be opened makes getline fail at once, so the result is empty instead of
    // an error.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // A trailing carriage return is dropped, so files with CRLF line ends compare the same as
        // files with LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

bool is_continuation(const std::string& line) {
    // The line's first ten characters must all be spaces. A line shorter than ten characters
    // compares unequal, so it never counts as a continuation.
    return line.compare(0, 10, std::string(10, ' ')) == 0;
}

bool is_closing(const std::string& line) {
    // The cast to unsigned char keeps isupper defined for bytes above 127.
    return !line.empty() && std::isupper(static_cast<unsigned char>(line[0]));
}

// A record as the program prints it: the header (up to and with its empty line), then the move
// lines, closing lines and continuation lines.
struct RecordText {
    std::vector<std::string> header;
    std::vector<std::string> moves;    // move lines, whole
    std::vector<int> closing_after;    // number of move lines before each closing line
    std::vector<std::string> closing;  // the closing lines
    bool header_ended = false;
};

// Every line up to and including the first empty one goes into the header. If no empty line comes,
// header_ended stays false, which callers report as a record without a header. After the header,
// empty lines and continuation lines are skipped. Each closing line stores how many move lines
// came before it. For example, a header, two move lines and then a closing line give moves of size
// 2 and closing_after {2}.
RecordText parse_record(const std::vector<std::string>& lines) {
    RecordText r;
    for (const std::string& line : lines) {
        if (!r.header_ended) {
            r.header.push_back(line);
            r.header_ended = line.empty();
            continue;
        }
        if (line.empty() || is_continuation(line)) {
            continue;
        }
        if (is_closing(line)) {
            r.closing_after.push_back(static_cast<int>(r.moves.size()));
            r.closing.push_back(line);
        } else {
            r.moves.push_back(line);
        }
    }
    return r;
}

std::vector<std::string> working_record_lines() {
    // The open record file is flushed first, so text it has buffered is on disk before the file is
    // read again by its path. If no file is open, kRecordPath is read as it stands.
    if (record.record_file != nullptr) {
        std::fflush(record.record_file);
    }
    return read_lines(kRecordPath);
}

// The move list's ten lines as texts (what stands after a line's end does not count).
bool same_lines(const char (&a)[kMoveListLines][kPaneLineSize],
                const char (&b)[kMoveListLines][kPaneLineSize]) {
    for (int i = 0; i < kMoveListLines; ++i) {
        // strncmp stops at the first terminator and never reads past kPaneLineSize bytes. A line
        // therefore needs no terminator inside its buffer, and bytes after a line's end are not
        // compared.
        if (std::strncmp(a[i], b[i], kPaneLineSize) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string Move_text(const Move& m) {
    char text[kMoveTextSize];
    // Format_move writes into the local buffer of kMoveTextSize characters, and the result is
    // returned as a std::string.
    return Format_move(m, text);
}

// Scans the side to move's pieces row by row. For each piece it tries every square along its row
// and its column. The first candidate that leaves the piece's square, lands on kEmpty and gets 0
// from Check_move is written to move. When there is none, it returns false and move is left as it
// was.
bool Blocked_move(Move* move) {
    const int16_t n = game.params.board_size;
    for (int16_t row = 0; row < n; ++row) {
        for (int16_t col = 0; col < n; ++col) {
            if (!Is_own_piece(game.board[row][col], game.side)) {
                continue;
            }
            for (int16_t to = 0; to < n; ++to) {
                // Each value of to gives two candidates: the same row at column to, and the same
                // column at row to. When to equals the piece's own column or row, the candidate is
                // the piece's own square, which the test below leaves out.
                for (const Move& m : {Move{row, col, row, to}, Move{row, col, to, col}}) {
                    if ((m.to_row != row || m.to_col != col) &&
                        game.board[m.to_row][m.to_col] == kEmpty && Check_move(m) == 0) {
                        *move = m;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// Returns false, changing nothing, when no record is open or when the last non-empty line is not a
// closing line. Otherwise the record is rewritten without its trailing empty lines and without
// that closing line, and the result of Replace_record is returned.
bool Drop_closing_line() {
    if (record.record_file == nullptr) {
        return false;
    }
    std::vector<std::string> lines = working_record_lines();
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    if (lines.empty() || !is_closing(lines.back())) {
        return false;
    }
    lines.pop_back();
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return Replace_record(text);
}

void Play_unchecked(const Move& m) {
    // The reference is taken before Play_on_board runs, so the count chosen is by the side that
    // was to move. When side -1 makes a move that returns 2, captured_white grows by 2.
    int16_t& count = game.side == -1 ? control.captured_white : control.captured_black;
    count = static_cast<int16_t>(count + Play_on_board(m));
}

namespace {

// A game of another rule set than ours: its half-moves replayed by a referee of that rule set
// from its start, each legal, to the board, the side to move and the end the game has.
std::string check_rule_set_game(const RuleGame& referee, const GameState& g) {
    // Replays the kept history from the rule set's own start. The first half-move the referee
    // refuses is reported with its number counted from 1.
    RuleGame replay(referee.Rules());
    for (int i = 0; i < g.moves_played; ++i) {
        const Move& m = g.history[i].move;
        if (!replay.Play(m)) {
            return format("half-move %d (%s) is not legal in %s", i + 1, Move_text(m).c_str(),
                          replay.Rules().name.c_str());
        }
    }
    const int n = replay.Rules().size;
    // Every cell of the kMaxBoard square is compared. Cells outside the rule set's board must be
    // kEmpty: with size 9, every cell in row 9 or column 9 and beyond must be empty.
    for (int16_t row = 0; row < kMaxBoard; ++row) {
        for (int16_t col = 0; col < kMaxBoard; ++col) {
            const int16_t want = row < n && col < n ? replay.Cell(row, col) : kEmpty;
            if (g.board[row][col] != want) {
                return format("the board differs from the replay of the %d half-moves at %s",
                              g.moves_played, Square_name(Square{row, col}).c_str());
            }
        }
    }
    if (replay.Side() != g.side) {
        return format("%s is to move, the replay gives %s", colour_name(g.side),
                      colour_name(replay.Side()));
    }
    // The game holds kHistorySize half-moves at the most: a draw there.
    const bool drawn_at_the_limit = g.game_over == 1 && g.moves_played >= kHistorySize;
    if (replay.Status().Over() != (g.game_over == 1) && !drawn_at_the_limit) {
        return format("the replay's game is %s, the game is %s",
                      replay.Status().Over() ? "over" : "going on",
                      g.game_over == 1 ? "over" : "going on");
    }
    return "";
}

}  // namespace

// The live game is kept in a snapshot, and g and c are read from that copy. The replay below
// overwrites the live game tables, so all comparisons take the game's side from the kept copy and
// the replay's side from the live tables. An empty string means every check passed.
std::string Check_game_by_the_rules() {
    if (control.no_game == 1) {
        return "";
    }
    const KeptGameSnapshot kept;
    const GameState& g = kept.Kept().Rules();
    const ControlState& c = kept.Kept().Control();
    const int h = g.moves_played;
    // The count is checked before it is used to index the history.
    if (h < 0 || h > kHistorySize) {
        return format("the game holds %d half-moves", h);
    }
    // A ply other than 0 would mean the tables were left partway through a search.
    if (g.ply != 0) {
        return format("the game is at ply %d outside the search", g.ply);
    }
    // A game of another rule set is checked only by that rule set's referee, and none of the
    // checks below apply to it.
    if (const RuleGame* referee = Game_referee(); referee != nullptr) {
        return check_rule_set_game(*referee, g);
    }
    // The replay, from the initial layout with black to move.
    int16_t layout[kMaxBoard][kMaxBoard];
    Initial_layout(g.params.board_size, layout);
    std::vector<Move> moves;
    for (int i = 0; i < h; ++i) {
        moves.push_back(g.history[i].move);
    }
    // The settings are copied in after Clear_rules_state, so the replay runs with the kept game's
    // board and settings whatever the clear leaves behind.
    Clear_rules_state();
    game.params = g.params;
    const ReplayResult replay = Replay_history(layout, g.params.board_size, kBlack, moves);
    // past_board[0] is the stored starting position. Its first kMaxPacked bytes must match what
    // the replay set up from the initial layout.
    if (std::memcmp(game.past_board[0], g.past_board[0], kMaxPacked) != 0) {
        return "the game does not start from the initial layout of its board";
    }
    int captured_white = 0, captured_black = 0;
    // Only the half-moves the replay managed to play are compared. If the replay fails, the
    // half-moves before the failure are checked first, and Why is reported only when they all
    // agree.
    for (int i = 0; i < replay.played; ++i) {
        if (!std::equal(game.history[i].captures, game.history[i].captures + 3,
                        g.history[i].captures)) {
            return format("the captures of half-move %d (%s) are not those the history holds",
                          i + 1, Move_text(g.history[i].move).c_str());
        }
        (i % 2 == 0 ? captured_white : captured_black) += capture_count(game.history[i]);
        // past_board[i + 1] holds the position after half-move i + 1.
        if (std::memcmp(game.past_board[i + 1], g.past_board[i + 1], kMaxPacked) != 0) {
            return format("the stored position after half-move %d differs from the replay", i + 1);
        }
    }
    if (!replay.Ok()) {
        return replay.Why();
    }
    if (std::memcmp(game.board, g.board, sizeof game.board) != 0) {
        return format("the board differs from the replay of the %d half-moves", h);
    }
    if (game.king_row != g.king_row || game.king_col != g.king_col) {
        return "the king is not where the game says";
    }
    if (game.black_count != g.black_count || game.white_count != g.white_count) {
        return format("the piece counts %d/%d differ from the replay's %d/%d", g.black_count,
                      g.white_count, game.black_count, game.white_count);
    }
    // player is compared as well as side, but the message names only the sides.
    if (game.side != g.side || game.player != g.player) {
        return format("%s is to move, the replay gives %s", colour_name(g.side),
                      colour_name(game.side));
    }
    if (c.captured_white != captured_white || c.captured_black != captured_black) {
        return format("the captured counts (white %d, black %d) differ from the replay's (%d, %d)",
                      c.captured_white, c.captured_black, captured_white, captured_black);
    }
    if (g.last_capture_index != game.last_capture_index) {
        return format("the last capture is %d, the replay gives %d", g.last_capture_index,
                      game.last_capture_index);
    }
    // The end of the game is checked both ways. A position the replay ends must not go on, and a
    // game marked over must be ended by Game_status of the replayed tables.
    if (replay.status.Over() && g.game_over == 0) {
        return "the position ends the game but the game goes on";
    }
    if (g.game_over == 1 && !Game_status().Over()) {
        return "the game is over but the position does not end it";
    }
    return "";
}

// ending_box_up lets a finished game's record lack its closing line. It loosens no other check.
std::string Check_record_and_move_list(bool ending_box_up) {
    if (control.no_game == 1) {
        return "";
    }
    const int h = game.moves_played;
    // The working record (while it is open: a record that could not be reopened has been
    // reported to the player).
    if (record.record_file != nullptr) {
        const RecordText r = parse_record(working_record_lines());
        if (!r.header_ended) {
            return "the working record has no header";
        }
        // The record must have exactly one move line per half-move, and each line must begin with
        // that half-move's head.
        if (static_cast<int>(r.moves.size()) != h) {
            return format("the working record holds %zu move lines for %d half-moves",
                          r.moves.size(), h);
        }
        for (int k = 0; k < h; ++k) {
            const std::string want = half_move_head(k + 1, game.history[k]);
            if (r.moves[k].compare(0, want.size(), want) != 0) {
                return format("record line of half-move %d reads \"%s\", not \"%s...\"", k + 1,
                              r.moves[k].c_str(), want.c_str());
            }
        }
        for (int after : r.closing_after) {
            // A closing line may stand only after all h move lines, and only when the game is
            // over.
            if (after != h || game.game_over == 0) {
                return format(
                    "the working record has a closing line after %d of %d half-moves "
                    "(game %s)",
                    after, h, game.game_over ? "over" : "going on");
            }
        }
        // A game over ends its record with the closing line of how it ended, written once.
        if (r.closing.size() > 1) {
            return format("the working record has %zu closing lines (\"%s\" and \"%s\")",
                          r.closing.size(), r.closing[0].c_str(), r.closing[1].c_str());
        }
        // A finished game's last closing line must equal Closing_line(). A missing closing line is
        // let through only while ending_box_up is true.
        if (game.game_over == 1) {
            const std::string want = Closing_line();
            if (r.closing.empty() && !ending_box_up) {
                return format(
                    "the game is over after %d half-moves but the working record has no closing "
                    "line (\"%s\")",
                    h, want.c_str());
            }
            if (!r.closing.empty() && r.closing.back() != want) {
                return format("the working record closes with \"%s\", not \"%s\"",
                              r.closing.back().c_str(), want.c_str());
            }
        }
    }
    // The move list: the last ten half-moves, the latest on list_line.
    if (h == 0) {
        return "";
    }
    const int shown = std::min(h, kMoveListLines);
    const int first = h - shown;  // index of the half-move on the top line
    if (control.list_line != shown - 1) {
        return format("the move list's latest line is %d, not %d", control.list_line, shown - 1);
    }
    for (int line = 0; line < kMoveListLines; ++line) {
        const std::string text = control.move_list_lines[line];
        const std::string want =
            line < shown ? half_move_head(first + line + 1, game.history[first + line]) : "";
        // A shown line must begin with its head. A line below the latest one has an empty want, so
        // its text must be empty too.
        if (text.compare(0, want.size(), want) != 0 || (want.empty() && !text.empty())) {
            return format("move list line %d reads \"%s\", not \"%s\"", line + 1, text.c_str(),
                          want.c_str());
        }
    }
    return "";
}

// Any old file at path is removed first, then the game is saved and read back, and the file is
// removed again whatever happens. What was read is compared with the live tables. Next, it is
// installed under a snapshot and compared with the kept copy. Last, the printed move lines are
// compared when record_lines is set.
std::string Check_save_and_load(const std::string& path, bool record_lines) {
    if (control.no_game == 1) {
        return "";
    }
    std::error_code error;
    fs::remove(path, error);
    // status starts as kSaveFailed, so a Save_game that never sets it counts as a failed save.
    int16_t status = kSaveFailed;
    Save_game(1, path.c_str(), 1, 0, &status);
    if (status != kSaveDone) {
        fs::remove(path, error);
        return format("the game could not be saved (status %d)", status);
    }
    std::string reason;
    const std::unique_ptr<SavedGame> s = Read_saved_game_file(path, &reason);
    fs::remove(path, error);
    if (!s) {
        return "the saved game is refused on loading: " + reason;
    }
    // What was read against the game.
    const int h = game.moves_played;
    std::string differs;
    // Only the first difference is kept, so the order of the compare calls below decides which one
    // is named.
    const auto compare = [&differs](bool same, const char* what) {
        if (!same && differs.empty()) {
            differs = what;
        }
    };
    const auto compare_tables = [&](const SavedGame& saved) {
        compare(std::memcmp(saved.board, game.board, sizeof game.board) == 0, "the board");
        compare(saved.side == game.side && saved.player == game.player, "the side to move");
        compare(saved.moves_played == h, "the number of half-moves");
        compare(saved.game_over == game.game_over, "the end of the game");
        compare(saved.captured_white == control.captured_white &&
                    saved.captured_black == control.captured_black,
                "the captured counts");
        compare(saved.king_row == game.king_row && saved.king_col == game.king_col, "the king");
        compare(saved.black_count == game.black_count && saved.white_count == game.white_count,
                "the piece counts");
        compare(saved.last_capture_index == game.last_capture_index, "the last capture");
        compare(std::memcmp(&saved.params, &game.params, sizeof game.params) == 0,
                "the game's settings");
        compare(std::strcmp(saved.black_name, players.black_name) == 0 &&
                    std::strcmp(saved.white_name, players.white_name) == 0,
                "the players' names");
        compare(saved.black_personality == players.black_personality &&
                    saved.white_personality == players.white_personality,
                "the personalities");
        compare(saved.list_line == control.list_line, "the move list's latest line");
        compare(same_lines(saved.move_list_lines, control.move_list_lines),
                "the move list's lines");
        bool history = true;
        for (int i = 0; i < h; ++i) {
            history = history && saved.history[i].move == game.history[i].move &&
                      std::equal(saved.history[i].captures, saved.history[i].captures + 3,
                                 game.history[i].captures);
        }
        compare(history, "the history");
        bool positions = true;
        // Positions 0 to h are compared, which is h + 1 entries, over game.packed_size bytes each.
        // The repetition flags below cover the same h + 1 entries.
        for (int i = 0; i <= h; ++i) {
            positions = positions && std::memcmp(saved.past_board[i], game.past_board[i],
                                                 static_cast<size_t>(game.packed_size)) == 0;
        }
        compare(positions, "the past positions");
        compare(std::equal(saved.repeated, saved.repeated + h + 1, game.repeated),
                "the repetition flags");
        compare(saved.use_reply == control.use_reply, "the reply flag");
    };
    compare_tables(*s);
    if (!differs.empty()) {
        return "the saved game read back differs from the game in " + differs;
    }
    // Loading it into the game's tables gives the game back; the tables are put back after.
    {
        const KeptGameSnapshot kept;
        Install_saved_game(*s);
        const GameState& g = kept.Kept().Rules();
        // Each group is checked against the kept copy. The message names the first group that
        // differs, in the order game, then control, then search.
        const bool same_game =
            std::memcmp(game.board, g.board, sizeof game.board) == 0 && game.side == g.side &&
            game.player == g.player && game.moves_played == g.moves_played &&
            game.game_over == g.game_over && game.last_capture_index == g.last_capture_index &&
            game.king_row == g.king_row && game.king_col == g.king_col &&
            game.black_count == g.black_count && game.white_count == g.white_count;
        const bool same_control =
            control.captured_white == kept.Kept().Control().captured_white &&
            control.captured_black == kept.Kept().Control().captured_black &&
            control.list_line == kept.Kept().Control().list_line &&
            same_lines(control.move_list_lines, kept.Kept().Control().move_list_lines);
        const bool same_search =
            std::memcmp(ai.max_depth, kept.Kept().Search().max_depth, sizeof ai.max_depth) == 0 &&
            std::memcmp(ai.start_depth, kept.Kept().Search().start_depth, sizeof ai.start_depth) ==
                0 &&
            std::memcmp(ai.active_profile, kept.Kept().Search().active_profile,
                        sizeof ai.active_profile) == 0;
        if (!same_game || !same_control || !same_search) {
            return format("loading the saved game gives another %s",
                          !same_game      ? "game"
                          : !same_control ? "move list or captured count"
                                          : "search setting or profile");
        }
    }
    // The printed moves: the loaded game's record is the saved record section's lines.
    if (record_lines && record.record_file != nullptr) {
        // The saved record is taken as h + 5 lines and parsed the same way as the working record.
        std::vector<std::string> saved_lines(s->record_lines, s->record_lines + h + 5);
        const RecordText saved = parse_record(saved_lines);
        const RecordText working = parse_record(working_record_lines());
        if (saved.header != working.header && saved.header_ended) {
            return "the saved game's record header differs from the working record's";
        }
        if (saved.moves != working.moves) {
            // k ends at the first move line that differs, or at the shorter list's length. The
            // message counts it from 1 and quotes the working line, or "" when the working record
            // has no line there.
            size_t k = 0;
            while (k < saved.moves.size() && k < working.moves.size() &&
                   saved.moves[k] == working.moves[k]) {
                ++k;
            }
            return format(
                "the saved game prints %zu move lines, the game %zu; they differ from "
                "move line %zu (\"%s\")",
                saved.moves.size(), working.moves.size(), k + 1,
                k < working.moves.size() ? working.moves[k].c_str() : "");
        }
    }
    return "";
}

std::string Listing(const std::string& folder) {
    std::vector<std::string> lines;
    std::error_code error;
    // The walk stops at the first error, so the listing then holds only what was read before it.
    // Errors for a single entry are ignored and leave its size or time as the call returned them.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code e;
        // Each line holds the path, the size (0 for anything not a regular file) and the last
        // write time. Sorting the lines makes the result independent of the order the directory
        // walk visits entries.
        const auto size = it->is_regular_file(e) ? it->file_size(e) : 0;
        const auto time = it->last_write_time(e).time_since_epoch().count();
        lines.push_back(it->path().string() + " " + std::to_string(size) + " " +
                        std::to_string(time));
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

std::string Check_files(const TreeRules& rules, bool session_ended) {
    // Because sizes and write times are listed, any file added, removed, resized or rewritten
    // under rsys changes the listing.
    if (Listing("rsys") != rules.rsys_listing) {
        return "the game's data folder rsys/ has changed";
    }
    std::error_code error;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(".", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path p = it->path().lexically_relative(".");
        std::error_code e;
        // rsys must still be a symbolic link. The walk does not go inside it, because its contents
        // were already checked through Listing.
        if (p == "rsys") {
            if (!it->is_symlink(e)) {
                return "rsys is no longer the link to the game's data";
            }
            it.disable_recursion_pending();
            continue;
        }
        // A real folder passes only if its path is one of the save folders. A file passes only if
        // its parent path is exactly a save folder, so a file in a subfolder of a save folder is
        // refused.
        const bool is_folder = it->is_directory(e) && !it->is_symlink(e);
        const std::string folder = p.parent_path().string();
        const bool in_save_folder = std::find(rules.save_folders.begin(), rules.save_folders.end(),
                                              folder) != rules.save_folders.end();
        if (is_folder) {
            if (std::find(rules.save_folders.begin(), rules.save_folders.end(), p.string()) ==
                rules.save_folders.end()) {
                return "the folder " + p.string() + " was made";
            }
            continue;
        }
        if (!in_save_folder) {
            return "the file " + p.string() + " was written outside data/ and the save folders";
        }
        files.push_back(p);
    }
    if (error) {
        return "the scratch folder cannot be read: " + error.message();
    }
    for (const fs::path& p : files) {
        const std::string name = p.filename().string();
        // The temporary-file check runs only after the session has ended: a 12-character name that
        // starts with "RW" and has ".$$$" at offset 8.
        if (session_ended && name.size() == 12 && name.compare(0, 2, "RW") == 0 &&
            name.compare(8, 4, ".$$$") == 0) {
            return "the temporary file " + p.string() + " was left behind";
        }
        if (!rules.cut_names) {
            continue;
        }
        // The path as the program opened it, against the names typed into its folder.
        const std::string as_opened = p.string();
        if (std::find(rules.long_names.begin(), rules.long_names.end(), as_opened) !=
            rules.long_names.end()) {
            continue;
        }
        for (const std::string& typed : rules.long_names) {
            if (typed.size() > as_opened.size() &&
                typed.compare(0, as_opened.size(), as_opened) == 0) {
                return "the file " + as_opened + " was written for the typed name " + typed;
            }
        }
    }
    return "";
}

}  // namespace rw::monkey
