// Writing and reading saved games, one value per line, in the coded form.
#include "game/saved_game.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/strong_player.h"
#include "core/messages.h"
#include "core/play_mode.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/safe_file.h"
#include "game/clear_game.h"
#include "game/control_state.h"
#include "game/ending_message.h"
#include "game/game_fingerprint.h"
#include "game/game_screens.h"
#include "game/game_snapshot.h"
#include "game/record_section.h"
#include "rules/checked_game.h"
#include "rules/game_rules.h"
#include "rules/replay.h"

namespace rw {
namespace {

// ---- The numbers of a saved game, in file order: one table for writing, reading, installing

// The range a number is read with; some depend on the numbers before it.
enum class Range {
    kFixed,        // lo ... hi
    kOnBoard,      // a row or column: 0 ... n - 1
    kCells,        // a piece count: 0 ... n * n
    kToHalfMoves,  // 0 ... h
    kCentre,       // exactly (n - 1) / 2
    kPackedSize,   // 0 ... the packed size of the board
};

struct NumberField {
    const char* what;
    int16_t& (*live)();             // the number in the game's tables
    int16_t& (*saved)(SavedGame&);  // the number in a read saved game
    Range range;
    int lo = 0;
    int hi = 0;
    // Once read: the reason to refuse the file, or nullptr.
    const char* (*check)(const SavedGame&) = nullptr;
};

const char* colour_check(const SavedGame& s) {
    return s.params.midgard_colour == 0 ? "a colour is neither -1 nor 1." : nullptr;
}

const NumberField kNumberFields[] = {
    {"black's personality", []() -> int16_t& { return players.black_personality; },
     [](SavedGame& s) -> int16_t& { return s.black_personality; }, Range::kFixed, 0, kStrongPlayer},
    {"white's personality", []() -> int16_t& { return players.white_personality; },
     [](SavedGame& s) -> int16_t& { return s.white_personality; }, Range::kFixed, 0, kStrongPlayer},
    {"the board selection", []() -> int16_t& { return control.pick_state; },
     [](SavedGame& s) -> int16_t& { return s.pick_state; }, Range::kFixed, 0, 2},
    {"the board size", []() -> int16_t& { return game.params.board_size; },
     [](SavedGame& s) -> int16_t& { return s.params.board_size; }, Range::kFixed, 5, 13,
     [](const SavedGame& s) -> const char* {
         return s.params.board_size % 2 == 0 ? "the board size is not 5, 7, 9, 11 or 13." : nullptr;
     }},
    {"the game type", []() -> int16_t& { return game.params.game_type; },
     [](SavedGame& s) -> int16_t& { return s.params.game_type; }, Range::kFixed, 0, 2},
    {"the Midgard colour", []() -> int16_t& { return game.params.midgard_colour; },
     [](SavedGame& s) -> int16_t& { return s.params.midgard_colour; }, Range::kFixed, -1, 1},
    {"the side to move", []() -> int16_t& { return game.side; },
     [](SavedGame& s) -> int16_t& { return s.side; }, Range::kFixed, -1, 1, colour_check},
    {"the number of half-moves", []() -> int16_t& { return game.moves_played; },
     [](SavedGame& s) -> int16_t& { return s.moves_played; }, Range::kFixed, 0, kHistorySize},
    // Before the first game is set up the side to move and the search depths are still 0; the
    // tutorial saves that state too and must get it back.
    {"the no-game flag", []() -> int16_t& { return control.no_game; },
     [](SavedGame& s) -> int16_t& { return s.no_game; }, Range::kFixed, 0, 1,
     [](const SavedGame& s) -> const char* {
         return s.side == 0 && s.no_game == 0 ? "a colour is neither -1 nor 1." : nullptr;
     }},
    {"the player to move", []() -> int16_t& { return game.player; },
     [](SavedGame& s) -> int16_t& { return s.player; }, Range::kFixed, 0, 1},
    {"the game-over flag", []() -> int16_t& { return game.game_over; },
     [](SavedGame& s) -> int16_t& { return s.game_over; }, Range::kFixed, 0, 1},
    {"white's captured pieces", []() -> int16_t& { return control.captured_white; },
     [](SavedGame& s) -> int16_t& { return s.captured_white; }, Range::kFixed, 0,
     kMaxBoard* kMaxBoard},
    {"black's captured pieces", []() -> int16_t& { return control.captured_black; },
     [](SavedGame& s) -> int16_t& { return s.captured_black; }, Range::kFixed, 0,
     kMaxBoard* kMaxBoard},
    {"the king's row", []() -> int16_t& { return game.king_row; },
     [](SavedGame& s) -> int16_t& { return s.king_row; }, Range::kOnBoard},
    {"the king's column", []() -> int16_t& { return game.king_col; },
     [](SavedGame& s) -> int16_t& { return s.king_col; }, Range::kOnBoard},
    {"black's piece count", []() -> int16_t& { return game.black_count; },
     [](SavedGame& s) -> int16_t& { return s.black_count; }, Range::kCells},
    {"white's piece count", []() -> int16_t& { return game.white_count; },
     [](SavedGame& s) -> int16_t& { return s.white_count; }, Range::kCells},
    {"the centre", []() -> int16_t& { return game.params.centre; },
     [](SavedGame& s) -> int16_t& { return s.params.centre; }, Range::kCentre},
    {"the last capture", []() -> int16_t& { return game.last_capture_index; },
     [](SavedGame& s) -> int16_t& { return s.last_capture_index; }, Range::kToHalfMoves},
    {"the size value", []() -> int16_t& { return control.size_value; },
     [](SavedGame& s) -> int16_t& { return s.size_value; }, Range::kFixed, -32768, 32767},
    {"the packed size", []() -> int16_t& { return game.packed_size; },
     [](SavedGame& s) -> int16_t& { return s.packed_size; }, Range::kPackedSize, 0, 0,
     [](const SavedGame& s) -> const char* {
         return s.packed_size != 0 && s.packed_size != Packed_size_for(s.params.board_size)
                    ? "the packed size does not match the board size."
                    : nullptr;
     }},
    {"the reply flag", []() -> int16_t& { return control.use_reply; },
     [](SavedGame& s) -> int16_t& { return s.use_reply; }, Range::kFixed, 0, 1},
    {"the move-list line", []() -> int16_t& { return control.list_line; },
     [](SavedGame& s) -> int16_t& { return s.list_line; }, Range::kFixed, -1, kMoveListLines - 1},
    {"the end of the expected line", []() -> int16_t& { return ai.pv_end[0]; },
     [](SavedGame& s) -> int16_t& { return s.pv_end0; }, Range::kFixed, 0, kPlies - 1},
};

// Five numbers for black and then for white; the last one is reserved (written as 0, read and
// ignored). Depths may be 0 only in a file without a game.
struct SideField {
    const char* what;
    int16_t& (*live)(int side);  // nullptr for the reserved number
    int16_t& (*saved)(SavedGame&, int side);
    int lo;
    int hi;
    bool depth;
};

const SideField kSideFields[] = {
    {"a start depth", [](int p) -> int16_t& { return ai.start_depth[p]; },
     [](SavedGame& s, int p) -> int16_t& { return s.start_depth[p]; }, 1, kPlies - 1, true},
    {"a win offset", [](int p) -> int16_t& { return game.win_offset[p]; },
     [](SavedGame& s, int p) -> int16_t& { return s.win_offset[p]; }, 0, kPlies - 1, false},
    {"a search depth", [](int p) -> int16_t& { return ai.max_depth[p]; },
     [](SavedGame& s, int p) -> int16_t& { return s.max_depth[p]; }, 1, kPlies - 1, true},
    {"a thinking level", [](int p) -> int16_t& { return game.params.level[p]; },
     [](SavedGame& s, int p) -> int16_t& { return s.params.level[p]; }, 1, 8, false},
    {"a reserved value", nullptr, nullptr, -32768, 32767, false},
};

// ---- Writing ----

// The plain text of a saved game is built in memory, then coded and written whole.
class Writer {
  public:
    explicit Writer(std::string* out) : out_(out) {}
    void number(int value) { *out_ += std::to_string(value) + "\n"; }
    void text(const char* value) { *out_ += std::string(value) + "\n"; }
    void move(const Move& m) {
        number(m.from_row);
        number(m.from_col);
        number(m.to_row);
        number(m.to_col);
    }

  private:
    std::string* out_;
};

// Everything before the record section.
void write_game(Writer& w) {
    const Params& p = game.params;
    const int h = game.moves_played;
    w.text(kSaveTag);
    for (const auto& line : control.move_list_lines) {
        w.text(line);
    }
    w.text(players.black_name);
    w.text(players.white_name);
    w.text(players.midgard_name[0]);
    w.text(players.midgard_name[1]);
    for (const NumberField& field : kNumberFields) {
        w.number(field.live());
    }
    for (int side = 0; side < 2; ++side) {
        for (const SideField& field : kSideFields) {
            w.number(field.live != nullptr ? field.live(side) : 0);
        }
    }
    for (int row = 0; row < p.board_size; ++row) {
        for (int col = 0; col < p.board_size; ++col) {
            w.number(game.board[row][col]);
        }
    }
    for (int i = 0; i <= ai.pv_end[0]; ++i) {
        w.move(game.pv[1][i]);
    }
    for (int i = 0; i <= h; ++i) {
        w.number(game.repeated[i]);
    }
    for (int i = 0; i < h; ++i) {
        w.move(game.history[i].move);
        for (const Square& s : game.history[i].captures) {
            w.number(s.row);
            w.number(s.col);
        }
    }
}

// ---- Reading ----

class Reader {
  public:
    static constexpr size_t kLongestLine =
        kRecordLineSize - 1;  // a record line; numbers are shorter

    explicit Reader(TextLines* f) : f_(f) {}

    bool ok() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }

    void fail(const char* format, ...) {
        if (!ok()) {
            return;
        }
        char text[128];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        reason_ = "line " + std::to_string(line_) + ": " + text;
    }

    // A text item read as the program always has: at most count - 1 characters of the line.
    void text(char* buffer, int count) {
        if (!ok()) {
            buffer[0] = '\0';
            return;
        }
        const int got = f_->Read_line(buffer, count);
        if (got == 0) {
            fail("the file ends too early.");
        }
        ++line_;
    }

    // A whole line of at most max characters.
    void line(std::string* out, size_t max) { read_line(out, max, true); }

    // The rule set's line where the file has one after the packed positions
    // ("rules:Copenhagen"); our own rules without it. Anything else there is left alone, as it
    // always was.
    RuleSetId rule_set(int16_t board_size) {
        std::string text;
        if (!read_line(&text, kLongestLine, false) || !text.starts_with(kSaveRulesKey)) {
            return RuleSetId::kRuneward;
        }
        const std::string name = text.substr(std::strlen(kSaveRulesKey));
        RuleSetId id = RuleSetId::kRuneward;
        --line_;
        if (!Find_rule_set(name, &id)) {
            const bool cut = name.size() > 20;
            fail("no rule set is named \"%s%s\".", name.substr(0, cut ? 17 : 20).c_str(),
                 cut ? "..." : "");
        } else if (Rule_set_board_size(id) != 0 && Rule_set_board_size(id) != board_size) {
            fail("%s is not played on this board.", Rule_set_name(id));
        }
        ++line_;
        return id;
    }

  private:
    // A line of at most max characters. At the end of the file, or where the line is too long
    // or holds a zero byte, false, and a failure when the line is required.
    bool read_line(std::string* out, size_t max, bool required) {
        out->clear();
        if (!ok()) {
            return false;
        }
        char buffer[kLongestLine + 2];
        const int got = f_->Read_line(buffer, static_cast<int>(max) + 2);
        if (got == 0) {
            if (required) {
                fail("the file ends too early.");
            }
            return false;
        }
        const size_t length = std::strlen(buffer);
        // More bytes read than the text and its line end: a zero byte hid the rest of the line.
        const char* fault = length > max                            ? "the line is too long."
                            : static_cast<size_t>(got) > length + 2 ? "the line holds a zero byte."
                                                                    : nullptr;
        if (fault != nullptr) {
            if (required) {
                fail("%s", fault);
            }
            return false;
        }
        out->assign(buffer, length);
        ++line_;
        return true;
    }

  public:
    // A number within lo ... hi, alone on its line.
    int16_t number(int lo, int hi, const char* what) {
        std::string text;
        line(&text, 12);
        if (!ok()) {
            return 0;
        }
        size_t i = text[0] == '-' ? 1 : 0;
        if (i == text.size() || text.size() - i > 6 ||
            text.find_first_not_of("0123456789", i) != std::string::npos) {
            --line_;
            fail("%s is not a number.", what);
            return 0;
        }
        const long value = std::strtol(text.c_str(), nullptr, 10);
        if (value < lo || value > hi) {
            --line_;
            fail("%s is out of range.", what);
            return 0;
        }
        return static_cast<int16_t>(value);
    }

    Move move(int lo, int hi, const char* what) {
        Move m;
        m.from_row = number(lo, hi, what);
        m.from_col = number(lo, hi, what);
        m.to_row = number(lo, hi, what);
        m.to_col = number(lo, hi, what);
        return m;
    }

  private:
    TextLines* f_;
    std::string reason_;
    int line_ = 1;
};

// The position's own consistency, for a file that says a game is on the board.
bool position_is_consistent(const SavedGame& s, std::string* reason) {
    const int n = s.params.board_size;
    int black = 0, white = 0, kings = 0;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            black += s.board[row][col] == kBlack;
            white += s.board[row][col] == kWhite;
            kings += s.board[row][col] == kKing;
        }
    }
    if (kings != 1 || s.board[s.king_row][s.king_col] != kKing) {
        *reason = "the king is not where the file says.";
    } else if (black != s.black_count || white != s.white_count) {
        *reason = "the piece counts do not match the board.";
    } else if (s.player != (s.side == 1 ? 1 : 0)) {
        *reason = "the player to move does not match the side.";
    } else if (s.packed_size != Packed_size_for(s.params.board_size)) {
        *reason = "the packed size does not match the board.";
    } else {
        return true;
    }
    return false;
}

bool is_square(int16_t row, int16_t col, int n) {
    return row >= 0 && row < n && col >= 0 && col < n;
}

// Each move of the expected line is a move on the board or a cleared entry.
bool expected_line_is_valid(const SavedGame& s) {
    const int n = s.params.board_size;
    for (int i = 0; i <= s.pv_end0; ++i) {
        const Move& m = s.pv[i];
        if (m != null_move &&
            !(is_square(m.from_row, m.from_col, n) && is_square(m.to_row, m.to_col, n))) {
            return false;
        }
    }
    return true;
}

// A capture list holds squares on the board, then only "no capture".
bool captures_are_valid(const Square (&captures)[3], int n) {
    bool ended = false;
    for (const Square& sq : captures) {
        if (sq == no_capture) {
            ended = true;
        } else if (ended || !is_square(sq.row, sq.col, n)) {
            return false;
        }
    }
    return true;
}

// Position 0 of our own rules: one king, and no more pieces of a colour than the initial layout
// has.
bool start_is_possible(const int16_t start[kMaxBoard][kMaxBoard], int16_t n) {
    int16_t layout[kMaxBoard][kMaxBoard] = {};
    Set_up_board(layout, n);
    int kings = 0, black = 0, white = 0, layout_black = 0, layout_white = 0;
    for (int16_t row = 0; row < n; ++row) {
        for (int16_t col = 0; col < n; ++col) {
            const int16_t v = start[row][col];
            black += v == kBlack;
            white += v == kWhite;
            kings += v == kKing;
            layout_black += layout[row][col] == kBlack;
            layout_white += layout[row][col] == kWhite;
        }
    }
    return kings == 1 && black <= layout_black && white <= layout_white;
}

// Position 0 of a saved game on the rules' tables (game.params as the file's), judged from there
// by the file's rule set, with the side to move before the history. False when a game of the
// rule set cannot have the position: one king, and no more pieces of a side than its start
// gives it (a tutorial position of our own rules, a record's set-up start).
bool start_saved_game(const SavedGame& s, Replay* replay) {
    const int16_t size = s.params.board_size;
    const int16_t side = static_cast<int16_t>(s.moves_played % 2 == 0 ? s.side : -s.side);
    int16_t start[kMaxBoard][kMaxBoard];
    Unpack_position(s.past_board[0], size, start);
    Set_game_rule_set(s.rule_set);
    std::string why;
    const bool possible = s.rule_set == RuleSetId::kRuneward
                              ? start_is_possible(start, size)
                              : Reachable_in(Game_rules(), start, &why);
    return possible && replay->Start_game(start, size, side);
}

// Replays the history from position 0 by the file's rule set: every half-move legal for the
// side to move then, with the captures, packed positions, repetition flags and last capture the
// file holds, the game going on until the last one, and the board, the side to move and the end
// of the game as the file says. The game in progress is put back afterwards.
bool game_is_reachable(const SavedGame& s, std::string* reason) {
    const int n = s.params.board_size;
    const int h = s.moves_played;
    for (int i = 0; i < h; ++i) {
        if (!captures_are_valid(s.history[i].captures, n)) {
            *reason = "a captured square is not on the board.";
            return false;
        }
    }
    if (!expected_line_is_valid(s)) {
        *reason = "a move of the expected line is not on the board.";
        return false;
    }
    if (s.start_depth[0] > s.max_depth[0] || s.start_depth[1] > s.max_depth[1]) {
        *reason = "a start depth is beyond the search depth.";
        return false;
    }
    const KeptGameSnapshot kept;
    Clear_rules_state();
    game.params = s.params;
    game.packed_size = s.packed_size;
    Replay game_replay;
    if (!start_saved_game(s, &game_replay)) {
        *reason = "the first position is not one the game can have.";
        return false;
    }
    // The history replayed by the rules from position 0, then each half-move's captures,
    // packed position and repetition flag against the file's, in the order they come.
    for (int i = 0; i < h; ++i) {
        if (!game_replay.Play(s.history[i].move)) {
            break;
        }
    }
    const ReplayResult& replay = game_replay.Finish();
    if (std::memcmp(game.past_board[0], s.past_board[0], kMaxPacked) != 0) {
        *reason = "the first packed position is damaged.";
        return false;
    }
    for (int i = 0;; ++i) {
        if (game.repeated[i] != s.repeated[i]) {
            *reason = "a repetition flag does not match the game.";
            return false;
        }
        if (i == replay.played) {
            break;
        }
        if (!std::equal(game.history[i].captures, game.history[i].captures + 3,
                        s.history[i].captures)) {
            *reason = "the captures do not match the history.";
            return false;
        }
        if (std::memcmp(game.past_board[i + 1], s.past_board[i + 1], kMaxPacked) != 0) {
            *reason = "a packed position does not match the history.";
            return false;
        }
    }
    if (replay.fault == ReplayFault::kAfterTheEnd) {
        *reason = "the game goes on after its end.";
    } else if (replay.fault == ReplayFault::kIllegal) {
        *reason = "a half-move of the history is not legal.";
    } else if (game.last_capture_index != s.last_capture_index) {
        *reason = "the last capture does not match the history.";
    } else if (std::memcmp(game.board, s.board, sizeof game.board) != 0) {
        *reason = "the board does not match the history.";
    } else if (s.game_over == 0 && replay.status.Over()) {
        *reason = "the game is over but the file says it goes on.";
    } else if (s.game_over == 1 && !Game_standing().Over()) {
        *reason = "the file says the game is over but it goes on.";
    } else if (s.use_reply == 1 &&
               (s.game_over == 1 || s.pv_end0 < 1 || Check_game_move(s.pv[1]) == 0)) {
        *reason = "the expected reply is not a legal move.";
    } else {
        return true;
    }
    return false;
}

// A checked saved game of another rule set than ours on the rules' tables: its first position
// and its history played again by its referee, which knows no other way to a position.
void play_rule_set_game(const SavedGame& s) {
    game.params = s.params;
    Replay replay;
    start_saved_game(s, &replay);
    for (int i = 0; i < s.moves_played; ++i) {
        replay.Play(s.history[i].move);
    }
}

// How the finished game a checked saved game holds ended, found on its own last position; the
// game in progress is put back.
GameStatus ended_status_of(const SavedGame& s) {
    const KeptGameSnapshot kept;
    if (s.rule_set != RuleSetId::kRuneward) {
        play_rule_set_game(s);
        return Ended_game_status();
    }
    const int h = s.moves_played;
    game.params = s.params;
    game.packed_size = s.packed_size;
    std::memcpy(game.board, s.board, sizeof game.board);
    game.king_row = s.king_row;
    game.king_col = s.king_col;
    game.side = s.side;
    game.player = s.player;
    game.moves_played = s.moves_played;
    game.last_capture_index = s.last_capture_index;
    std::copy(s.win_offset, s.win_offset + 2, game.win_offset);
    std::copy(s.repeated, s.repeated + h + 1, game.repeated);
    for (int i = 0; i <= h; ++i) {
        std::memcpy(game.past_board[i], s.past_board[i], kMaxPacked);
    }
    return Ended_game_status();
}

}  // namespace

GameStatus Ended_game_status() {
    const GameStatus status = Game_standing(StatusCheck::kWithoutMoves);
    return status.Over() ? status : No_legal_move_status(game.side);
}

void Tell_where_written(const char* what, const std::string& path) {
    if (!Says_where_written()) {
        return;
    }
    // The box stays narrower than the screen: the name has 12 characters at most (8.3) and
    // the folder shows its last 60.
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string line1 = std::string(what) + " " + name;
    const std::string line2 = "in " + Shown_folder(path, std::getenv("HOME"), 60);
    message_boxes().OKmsg(line1.c_str(), line2.c_str(), 8, -1, -1);
}

std::string Closing_line() {
    return Ending_texts(Ended_game_status()).closing_line;
}

bool Read_saved_game(const std::string& decoded, SavedGame* s, std::string* reason) {
    TextLines text(decoded);
    Reader r(&text);
    char tag[8];
    r.text(tag, 5);
    if (!r.ok() || std::strcmp(tag, kSaveTag) != 0) {
        *reason = "the first line is not \"V0.1\".";
        return false;
    }
    for (auto& line : s->move_list_lines) {
        r.text(line, kPaneLineSize);
    }
    r.text(s->black_name, kNameSize);
    r.text(s->white_name, kNameSize);
    r.text(s->midgard_name[0], kNameSize);
    r.text(s->midgard_name[1], kNameSize);

    Params& p = s->params;
    for (const NumberField& field : kNumberFields) {
        const int n = p.board_size;
        int lo = field.lo, hi = field.hi;
        switch (field.range) {
            case Range::kFixed:
                break;
            case Range::kOnBoard:
                lo = 0, hi = n - 1;
                break;
            case Range::kCells:
                lo = 0, hi = n * n;
                break;
            case Range::kToHalfMoves:
                lo = 0, hi = s->moves_played;
                break;
            case Range::kCentre:
                lo = hi = Centre_of(static_cast<int16_t>(n));
                break;
            case Range::kPackedSize:
                lo = 0, hi = Packed_size_for(static_cast<int16_t>(n));
                break;
        }
        field.saved(*s) = r.number(lo, hi, field.what);
        if (const char* refusal = field.check != nullptr && r.ok() ? field.check(*s) : nullptr) {
            r.fail("%s", refusal);
        }
    }
    const int n = p.board_size;
    const int h = s->moves_played;
    p.size_index = Size_index_of(p.board_size);
    const int lowest_depth = s->no_game == 1 ? 0 : 1;
    for (int side = 0; side < 2; ++side) {
        for (const SideField& field : kSideFields) {
            const int16_t value =
                r.number(field.depth ? lowest_depth : field.lo, field.hi, field.what);
            if (field.saved != nullptr) {
                field.saved(*s, side) = value;
            }
        }
    }
    for (int row = 0; row < kMaxBoard; ++row) {
        for (int col = 0; col < kMaxBoard; ++col) {
            s->board[row][col] = row < n && col < n ? r.number(-1, 2, "a board cell") : 0;
        }
    }
    for (int i = 0; i < kPlies; ++i) {
        s->pv[i] = i <= s->pv_end0 ? r.move(-1, n - 1, "a move of the expected line") : Move{};
    }
    for (int i = 0; i <= h; ++i) {
        s->repeated[i] = r.number(0, 1, "a repetition flag");
    }
    for (int i = 0; i < h; ++i) {
        s->history[i].move = r.move(0, n - 1, "a move of the history");
        for (Square& sq : s->history[i].captures) {
            sq.row = r.number(-1, n - 1, "a captured square");
            sq.col = r.number(-1, n - 1, "a captured square");
        }
    }
    for (int i = 0; i < h + 5; ++i) {
        r.line(&s->record_lines[i], kRecordLineSize - 1);
    }
    const int p_size = s->packed_size;
    for (int i = 0; i <= h; ++i) {
        std::memset(s->past_board[i], 0, kMaxPacked);
        for (int b = 0; b < p_size; ++b) {
            s->past_board[i][b] = static_cast<uint8_t>(r.number(0, 255, "a packed position"));
        }
    }
    s->rule_set = r.rule_set(p.board_size);
    if (!r.ok()) {
        *reason = r.reason();
        return false;
    }
    if (s->no_game == 1) {
        // Before the first game is set up nothing has been played.
        if (s->moves_played != 0 || s->use_reply != 0) {
            *reason = "a file without a game holds half-moves.";
            return false;
        }
        return true;
    }
    return position_is_consistent(*s, reason) && game_is_reachable(*s, reason);
}

std::unique_ptr<SavedGame> Read_saved_game_file(const std::string& path, std::string* reason) {
    std::string decoded;
    if (!Read_coded_file(path, &decoded)) {
        *reason = "it cannot be read.";
        return nullptr;
    }
    auto saved = std::make_unique<SavedGame>();
    if (!Read_saved_game(decoded, saved.get(), reason)) {
        return nullptr;
    }
    return saved;
}

void Install_saved_game(const SavedGame& s) {
    Clear_game();
    std::memcpy(control.move_list_lines, s.move_list_lines, sizeof s.move_list_lines);
    std::memcpy(players.black_name, s.black_name, sizeof s.black_name);
    std::memcpy(players.white_name, s.white_name, sizeof s.white_name);
    std::memcpy(players.midgard_name, s.midgard_name, sizeof s.midgard_name);
    // Our own rules need no more than the tables; another rule set's referee plays the game
    // again. The tables then are the file's (the same values).
    if (s.rule_set == RuleSetId::kRuneward) {
        Set_game_rule_set(RuleSetId::kRuneward);
    } else {
        play_rule_set_game(s);
    }
    game.params = s.params;
    // The fields' accessors serve the reader and the installer alike; installing only reads.
    SavedGame& read = const_cast<SavedGame&>(s);
    for (const NumberField& field : kNumberFields) {
        field.live() = field.saved(read);
    }
    for (int side = 0; side < 2; ++side) {
        for (const SideField& field : kSideFields) {
            if (field.live != nullptr) {
                field.live(side) = field.saved(read, side);
            }
        }
    }
    std::memcpy(game.board, s.board, sizeof s.board);
    std::memcpy(game.pv[1], s.pv, sizeof s.pv);
    const int h = s.moves_played;
    std::copy(s.repeated, s.repeated + h + 1, game.repeated);
    std::copy(s.history, s.history + h, game.history);
    for (int i = 0; i <= h; ++i) {
        std::memcpy(game.past_board[i], s.past_board[i], kMaxPacked);
    }
    game.past_board_top = static_cast<int16_t>(h);
    Set_profiles();
    ai.paused = 0;
}

PlayerFolder player_folder;

namespace {

// The classic mode offers the cast of 29 only: a saved game that names the strong player gets
// the strongest of the cast in its place, and the name of a side the computer plays follows.
// True when the computer plays such a side (the player is told).
bool stand_in_for_strong_player(SavedGame* s) {
    if (Strong_player_offered()) {
        return false;
    }
    bool playing = false;
    for (const int16_t colour : {int16_t{-1}, int16_t{1}}) {
        int16_t& personality = colour == -1 ? s->black_personality : s->white_personality;
        if (personality != kStrongPlayer) {
            continue;
        }
        personality = kStrongStandIn;
        const Params& p = s->params;
        if (p.game_type == 0 || (p.game_type == 1 && p.midgard_colour == -colour)) {
            char* name = colour == -1 ? s->black_name : s->white_name;
            std::memset(name, 0, kPlayerNameSize);
            std::strncpy(name, ai.asgard_name[kStrongStandIn], kNameSize - 1);
            playing = true;
        }
    }
    return playing;
}

// Notes the folder of a file the player named.
void note_player_folder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    player_folder.path = folder.empty() ? "." : folder.string();
}

// The file a save or a load uses: the name the program gives (form 1), whole, or the one the
// player types into the file dialog (form 0, mode 1 to write), whose field holds 79 characters;
// false when the player cancels the dialog.
bool file_name(int16_t form, const char* name, int16_t mode, const char* title, std::string* path) {
    if (form == 1) {
        *path = name;
        return true;
    }
    char typed[kFileNameSize];
    std::snprintf(
        typed, sizeof typed, "%s",
        Proposed_file_name(kDefaultSaveName, kFileNameSize - 1, Proposed_name_selected()).c_str());
    if (message_boxes().get_fileName(typed, mode, title) != kResultOk) {
        return false;
    }
    *path = typed;
    return true;
}

}  // namespace

std::FILE* Save_game(int16_t form, const char* name, int16_t force, int16_t keep_open,
                     int16_t* status) {
    MessageBoxes& boxes = message_boxes();
    // Is there anything to save?
    if (control.no_game == 1 && force == 0) {
        if (form == 0) {
            boxes.OKmsg("No game to save.", "", 8, 117, 245);
        }
        *status = kSaveNoGame;
        return nullptr;
    }
    // Where to.
    std::string destination;
    if (!file_name(form, name, 1, "SAVE FILE NAME", &destination)) {
        *status = kSaveDone;
        return nullptr;
    }
    // A record closed by a failed reopen is opened again, so that its lines are saved.
    if (record.record_file == nullptr && Open_record(0, 0) == 0) {
        Release_dialog_file(destination, false);
        *status = kSaveFailed;
        return nullptr;
    }
    // The plain text, in memory.
    std::string text;
    Writer w(&text);
    write_game(w);
    Write_record_section(&text, game.moves_played + 5);
    const bool record_open = Open_record(0, 0) == 1;
    for (int i = 0; i <= game.moves_played; ++i) {
        for (int b = 0; b < game.packed_size; ++b) {
            w.number(game.past_board[i][b]);
        }
    }
    if (const RuleSetId rules = Game_board_rule_set(); rules != RuleSetId::kRuneward) {
        w.text((std::string(kSaveRulesKey) + Rule_set_name(rules)).c_str());
    }
    // Coded into the destination, through a temporary file beside it: whole or not at all. A
    // failed save takes away the empty file the dialog made for it.
    const bool written = record_open && Write_coded_file(destination, text);
    Release_dialog_file(destination, written);
    if (!written) {
        *status = kSaveFailed;
        return nullptr;
    }
    if (form == 0) {
        Note_saved_by_player();
        note_player_folder(destination);
        Tell_where_written("Saved as", destination);
    }
    *status = kSaveDone;
    return keep_open == 1 ? file_ops::Open(destination, "rb") : nullptr;
}

int16_t Load_game(int16_t form, const char* name, int16_t quiet) {
    MessageBoxes& boxes = message_boxes();
    // The name.
    std::string path;
    if (!file_name(form, name, 0, "LOAD FILE NAME", &path)) {
        return 0;
    }
    // Decode it, in memory.
    std::string decoded;
    if (!Read_coded_file(path, &decoded)) {
        const std::string line1 = "Can't load game file " + path.substr(0, 59);
        boxes.err_msg(line1.c_str(), "It may not exist.", 8, 85, 245);
        return 0;
    }
    // The tag, then every value, before anything of the game in progress changes. A file that
    // is not a saved game at all (empty, or another kind of file) gets the one box; a damaged
    // saved game a second one with the reason.
    auto saved = std::make_unique<SavedGame>();
    std::string reason;
    if (!Read_saved_game(decoded, saved.get(), &reason)) {
        const std::string line1 = path.substr(0, 66) + " doesn't look";
        boxes.err_msg(line1.c_str(), "like a valid game file.", 8, 85, 245);
        char first[8];
        TextLines(decoded).Read_line(first, 5);
        if (std::strcmp(first, kSaveTag) == 0) {
            const std::string why = "It is damaged: " + reason;
            boxes.err_msg(why.c_str(), "The game in progress goes on.", 8, 85, 245);
        }
        return 0;
    }
    // The classic mode plays our own rules alone: a game of another rule set waits in its file
    // for the default mode.
    if (saved->rule_set != RuleSetId::kRuneward && !Rule_sets_offered()) {
        const std::string line1 =
            std::string(Rule_set_name(saved->rule_set)) + " is played outside the classic mode";
        boxes.err_msg(line1.c_str(), "only. The game in progress goes on.", 8, 85, 245);
        return 0;
    }
    // Over a game in progress, ask first (outside the classic mode only over a game that
    // would be lost).
    if (control.no_game == 0 && quiet == 0 && form == 0 && !Questions_spare_kept_games() &&
        boxes.YesNomsg("Loading this game will destroy the", "game in progress. Continue anyway?",
                       8, 50, 245) != kResultYes) {
        return 0;
    }
    if (Questions_spare_kept_games() && quiet == 0 && form == 0 && Game_would_be_lost() &&
        boxes.YesNomsg(kUnsavedGameLine, "Load the other game all the same?", 8, 50, 245) !=
            kResultYes) {
        return 0;
    }
    // The record, its move lines whole. A finished game's closing line is written once, at the
    // end: by the end-of-game check from the options menu (which does not see a game without a
    // legal move), else here, found again on the game's last position.
    std::string record_text;
    for (const std::string& line : Record_of_saved_game(*saved)) {
        record_text += line + "\n";
    }
    if (saved->game_over == 1) {
        const GameStatus status = ended_status_of(*saved);
        if (form != 0 || status.reason == EndReason::kNoLegalMove) {
            record_text += std::string(Ending_texts(status).closing_line) + "\n";
        }
    }
    // The new record replaces the old one whole before the game is replaced: a record that
    // cannot be written leaves the game in progress and its record as they were.
    if (!Replace_record(record_text)) {
        const std::string line1 = std::string("Can't write file: ") + Record_path();
        boxes.err_msg(line1.c_str(), "The game in progress goes on.", 8, 85, 245);
        return 0;
    }
    const bool stood_in = stand_in_for_strong_player(saved.get());
    Install_saved_game(*saved);
    if (stood_in) {
        const std::string line1 = std::string(kStrongPlayerName) + " plays outside the classic";
        const std::string line2 =
            std::string("mode only: ") + ai.asgard_name[kStrongStandIn] + " plays instead.";
        boxes.OKmsg(line1.c_str(), line2.c_str(), 8, -1, -1);
    }
    // From the options menu the game screen comes back and a finished game shows its
    // result again.
    if (form == 0) {
        note_player_folder(path);
        game_screens().Resume_game();
        Check_if_done();
        Note_saved_by_player();
    }
    return 1;
}

}  // namespace rw
