// Writing the game as a record in tafl notation, and reading, checking and replaying one.
#include "game/tafl_record.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "core/fatal.h"
#include "core/fitted_text.h"
#include "files/record.h"
#include "game/clear_game.h"
#include "game/control_state.h"
#include "game/ending_message.h"
#include "game/game_snapshot.h"
#include "game/make_move.h"
#include "game/saved_game.h"
#include "rules/checked_game.h"
#include "rules/game_rules.h"
#include "rules/replay.h"
#include "rules/rules.h"

namespace rw {
namespace {

constexpr const char* kUnknownDate = "????.??.??";
constexpr const char* kUnfinished = "unfinished";

// ---- The rules' part: the end of the game

struct GameEnd {
    bool ended = false;
    TaflResult result = TaflResult::kUnfinished;
    std::string words = kUnfinished;
    TaflEnding mark = TaflEnding::kNone;  // what the move that ended it is marked with
};

// How the checked game stands: its end (a side without a legal move included) with its result,
// words and the mark of the move that brought it.
GameEnd game_end(const CheckedGame& checked) {
    const GameStatus status = checked.Status();
    if (!status.Over()) {
        return {};
    }
    const TaflResult result = status.winner == kWhite   ? TaflResult::kWhiteWon
                              : status.winner == kBlack ? TaflResult::kBlackWon
                                                        : TaflResult::kDraw;
    return {true, result, End_words(status), Tafl_ending(status)};
}

// Whether two boards hold the same pieces on the n x n squares.
bool same_board(const int16_t a[kMaxBoard][kMaxBoard], const int16_t b[kMaxBoard][kMaxBoard],
                int16_t n) {
    for (int row = 0; row < n; ++row) {
        if (std::memcmp(a[row], b[row], sizeof a[row][0] * static_cast<size_t>(n)) != 0) {
            return false;
        }
    }
    return true;
}

// ---- Text helpers

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A value as a tag line holds it: one line, no control characters.
std::string tag_value(const std::string& text) {
    std::string value = text;
    for (char& c : value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = ' ';
        }
    }
    return std::string(trimmed(value));
}

// A piece of a line quoted in a message, cut short when long.
std::string quoted(std::string_view text) {
    constexpr size_t kShown = 40;
    if (text.size() > kShown) {
        return "\"" + std::string(text.substr(0, kShown)) + "...\"";
    }
    return "\"" + std::string(text) + "\"";
}

std::string line_prefix(size_t line) {
    return "line " + std::to_string(line) + ": ";
}

const char* result_words(TaflResult result) {
    switch (result) {
        case TaflResult::kBlackWon:
            return "black won";
        case TaflResult::kWhiteWon:
            return "white won";
        case TaflResult::kDraw:
            return "a draw";
        case TaflResult::kUnfinished:
            break;
    }
    return "unfinished";
}

bool is_date(std::string_view s) {
    if (s.size() != 10 || s[4] != '.' || s[7] != '.') {
        return false;
    }
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])) && s[i] != '?') {
            return false;
        }
    }
    const auto number = [s](size_t at) {
        return std::isdigit(static_cast<unsigned char>(s[at])) &&
                       std::isdigit(static_cast<unsigned char>(s[at + 1]))
                   ? (s[at] - '0') * 10 + (s[at + 1] - '0')
                   : -1;
    };
    const int month = number(5);
    const int day = number(8);
    return (month == -1 || (month >= 1 && month <= 12)) && (day == -1 || (day >= 1 && day <= 31));
}

// ---- Reading

// Reads one tag line into the record; false with the reason.
bool read_tag(std::string_view line, size_t number, std::set<std::string>* seen, TaflRecord* r,
              std::string* reason) {
    const size_t colon = line.find(':');
    std::string key;
    if (line.back() == ']' && colon != std::string_view::npos) {
        for (const char c : trimmed(line.substr(1, colon - 1))) {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    const bool key_ok = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (!key_ok) {
        *reason = line_prefix(number) + quoted(line) + " is not a tag such as [attackers:name]";
        return false;
    }
    const std::string value(trimmed(line.substr(colon + 1, line.size() - colon - 2)));
    if (!seen->insert(key).second) {
        *reason = line_prefix(number) + "the tag " + key + " is given twice";
        return false;
    }
    if (key == "attackers") {
        r->attackers = value;
    } else if (key == "defenders") {
        r->defenders = value;
    } else if (key == "variant") {
        r->variant = value;
    } else if (key == "termination") {
        r->termination = value;
    } else if (key == "rules") {
        r->rules_tag = value;
        r->rules_tag_line = number;
    } else if (key == "position") {
        r->position_tag = value;
        r->position_tag_line = number;
    } else if (key == "date") {
        if (!is_date(value)) {
            *reason = line_prefix(number) + "the date " + quoted(value) +
                      " is not written YYYY.MM.DD (digits, or ? where not known)";
            return false;
        }
        r->date = value;
    } else if (key == "result") {
        const TaflResult results[] = {TaflResult::kBlackWon, TaflResult::kDraw,
                                      TaflResult::kWhiteWon, TaflResult::kUnfinished};
        const auto it =
            std::find_if(std::begin(results), std::end(results),
                         [&value](TaflResult t) { return value == Tafl_result_text(t); });
        if (it == std::end(results)) {
            *reason = line_prefix(number) + "the result " + quoted(value) +
                      " is not 1 (black won), 0 (a draw), -1 (white won) or ? (unfinished)";
            return false;
        }
        r->tag_result = *it;
    } else {
        r->ignored_tags.push_back(key);
    }
    return true;
}

// The moves of a record, read token by token and replayed by the rules.
class MoveReader {
  public:
    MoveReader(TaflRecord* r, std::string* reason) : r_(r), reason_(reason) {}

    // One blank-separated token of the moves: a move number, "..." for black's half-move that
    // a game beginning with white to move does not have, or a move.
    bool token(std::string_view t) {
        if (t.find_first_not_of('.') == std::string_view::npos && t.size() >= 4) {
            return true;  // "....." stands for a move a variation shares with the main line
        }
        if (std::isdigit(static_cast<unsigned char>(t.front()))) {
            size_t digits = 0;
            while (digits < t.size() && std::isdigit(static_cast<unsigned char>(t[digits]))) {
                ++digits;
            }
            if (digits < t.size() && t[digits] == '.') {
                const std::string_view written = t.substr(0, digits);
                if (written != std::to_string(half_ / 2 + 1)) {
                    return refuse("the move number written here is " + std::string(written));
                }
                t.remove_prefix(digits + 1);
                if (t.empty()) {
                    return true;
                }
            }
        }
        if (t == ".." || t == "...") {
            // Black's half-move left out: only before the first move, where white moves first.
            // Before white's half it only repeats the number, as in "1... d7-d5".
            if (half_ % 2 == 0) {
                if (half_ != 0 || started_) {
                    return refuse(
                        "\"...\" leaves out black's half-move, which only the first "
                        "move of a game beginning with white to move may do");
                }
                r_->first_side = 1;
                half_ = 1;
            }
            return true;
        }
        if (t == "---") {
            return resign();
        }
        return move(t);
    }

    // After the last token: the game on the board as the record leaves it.
    void finish() { start(); }

    const GameEnd& end() const { return end_; }
    // The side that resigned (-1 black, 1 white), 0 when none did.
    int16_t resigned() const { return resigned_; }

  private:
    bool refuse(const std::string& why) {
        const int number = half_ / 2 + 1;
        *reason_ =
            "move " + std::to_string(number) + (half_ % 2 == 0 ? " (black): " : " (white): ") + why;
        return false;
    }

    void start() {
        if (!started_) {
            checked_.Start(r_->rules, r_->start, r_->first_side);
            end_ = game_end(checked_);
            started_ = true;
        }
    }

    // "---": the side to move resigns; nothing may follow.
    bool resign() {
        start();
        if (end_.ended) {
            return refuse(std::string("--- comes after the end of the game (") + end_.words + ")");
        }
        if (resigned_ != 0) {
            return refuse("a move comes after the resignation");
        }
        resigned_ = checked_.Side();
        ++half_;  // the resignation takes the half-move's place
        return true;
    }

    bool move(std::string_view t) {
        start();
        TaflMove claimed;
        std::string why;
        if (!Read_tafl_move(t, &claimed, &why)) {
            return refuse(why);
        }
        if (end_.ended) {
            return refuse(std::string(t) + " comes after the end of the game (" + end_.words + ")");
        }
        if (resigned_ != 0) {
            return refuse(std::string(t) + " comes after the resignation");
        }
        const Move& m = claimed.move;
        const int n = r_->size;
        if (m.from_row >= n || m.from_col >= n || m.to_row >= n || m.to_col >= n) {
            return refuse(std::string(t) + " leaves the " + std::to_string(n) + " x " +
                          std::to_string(n) + " board");
        }
        // The rules play the half-move, or refuse it (the end of the game was seen above).
        const Square king_before = checked_.King();
        const int16_t mover = checked_.Cell(m.from_row, m.from_col);
        const std::optional<TaflMove> done = checked_.Play(m);
        if (!done) {
            TaflMove bare;
            bare.move = m;
            return refuse(Tafl_move_text(bare) + " is not legal here");
        }
        // A piece letter written with the move must name the piece that moved.
        if (claimed.piece != kEmpty && claimed.piece != mover) {
            return refuse(std::string(t) + " names a piece that is not the one on " +
                          Square_name({m.from_row, m.from_col}));
        }
        const TaflMove& played = *done;
        end_ = game_end(checked_);
        // The captures and the ending the record writes must be what the rules did.
        const auto listed = [](const TaflMove& x) {
            std::vector<std::pair<int16_t, int16_t>> squares;
            for (const Square& s : x.captures) {
                squares.emplace_back(s.row, s.col);
            }
            std::sort(squares.begin(), squares.end());
            return squares;
        };
        const bool captures_wrong = !claimed.captures.empty() && listed(claimed) != listed(played);
        const bool ending_wrong =
            (claimed.ending != TaflEnding::kNone && claimed.ending != played.ending) ||
            (claimed.king_captured.row >= 0 && (claimed.king_captured.row != king_before.row ||
                                                claimed.king_captured.col != king_before.col));
        if (captures_wrong || ending_wrong) {
            return refuse("the record gives " + std::string(t) + ", but here the move is " +
                          Tafl_move_text(played));
        }
        r_->moves.push_back(played);
        ++half_;
        return true;
    }

    TaflRecord* r_;
    std::string* reason_;
    int half_ = 0;  // half-moves so far, black's left-out one included
    bool started_ = false;
    int16_t resigned_ = 0;
    CheckedGame checked_;
    GameEnd end_;
};

}  // namespace

const char* Tafl_result_text(TaflResult result) {
    switch (result) {
        case TaflResult::kBlackWon:
            return "1";
        case TaflResult::kDraw:
            return "0";
        case TaflResult::kWhiteWon:
            return "-1";
        case TaflResult::kUnfinished:
            break;
    }
    return "?";
}

std::string Tafl_date(const std::tm& when) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday);
    return text;
}

std::string Tafl_date_of_record_line(const std::string& line) {
    int day = 0, month = 0, year = 0;
    if (std::sscanf(line.c_str(), "Date (DMY): %d\\%d\\%d", &day, &month, &year) != 3 || day < 1 ||
        day > 31 || month < 1 || month > 12 || year < 1 || year > 9999) {
        return "";
    }
    std::tm when{};
    when.tm_mday = day;
    when.tm_mon = month - 1;
    when.tm_year = year - 1900;
    return Tafl_date(when);
}

std::string Tafl_record_text(const TaflRecordTags& tags) {
    const int16_t n = game.params.board_size;
    const int h = game.moves_played;
    const int16_t side_now = game.side == 1 ? 1 : -1;
    const int16_t first_side = static_cast<int16_t>(h % 2 == 0 ? side_now : -side_now);
    std::vector<Move> history;
    for (int i = 0; i < h; ++i) {
        history.push_back(game.history[i].move);
    }
    int16_t start[kMaxBoard][kMaxBoard];
    Unpack_position(game.past_board[0], n, start);
    const RuleGame* referee = Game_referee();
    return Tafl_record_text(tags, referee != nullptr ? referee->Rules() : Runeward_rule_set(n),
                            start, first_side, history);
}

std::string Tafl_record_text(const TaflRecordTags& tags, const RuleSet& rules,
                             const int16_t start[kMaxBoard][kMaxBoard], int16_t first_side,
                             std::span<const Move> history) {
    const int16_t n = rules.size;
    // The game again, from its first position, for the captures, the king's moves and the end.
    KeptGameSnapshot kept;
    CheckedGame checked;
    checked.Start(rules, start, first_side);
    std::vector<TaflMove> moves;
    for (const Move& m : history) {
        const std::optional<TaflMove> played = checked.Play(m);
        if (!played) {
            Fatal_exit("Internal program problem. Illegal move!", -1, -1, 1);
        }
        moves.push_back(*played);
    }
    // Only the last half-move can have ended the game: the rules refuse any after the end.
    const GameEnd end = game_end(checked);

    TaflResult result = end.result;
    std::string termination = end.words;
    if (!end.ended && tags.result.has_value()) {
        result = *tags.result;
        termination = tag_value(tags.termination);
        if (termination.empty()) {
            termination = result == TaflResult::kUnfinished ? kUnfinished : "adjudicated";
        }
    }
    const std::string date = tag_value(tags.date);
    const std::string variant = Rule_set_variant(rules);
    std::string text;
    text += "[attackers:" + tag_value(tags.attackers) + "]\n";
    text += "[defenders:" + tag_value(tags.defenders) + "]\n";
    text += "[date:" + (date.empty() ? std::string(kUnknownDate) : date) + "]\n";
    text += std::string("[result:") + Tafl_result_text(result) + "]\n";
    text += "[termination:" + termination + "]\n";
    if (!variant.empty()) {
        text += "[variant:" + tag_value(variant) + "]\n";
    }
    if (!same_board(rules.layout, start, n)) {
        text += "[position:" + Tafl_position(start, n) + "]\n";
    }
    // The rules are the last tag; an empty line parts the tags from the moves.
    text += "[rules:" + (checked.Ours() ? Tafl_rules(n) : Rule_set_text(rules)) + "]\n\n";
    // Two half-moves to a numbered line, black's first; "..." where white moves first.
    int half = first_side == 1 ? 1 : 0;
    if (first_side == 1) {
        text += "1. ...";
    }
    for (const TaflMove& m : moves) {
        if (half % 2 == 0) {
            if (half > 0) {
                text += "\n";
            }
            text += std::to_string(half / 2 + 1) + ".";
        }
        text += " " + Tafl_move_text(m);
        ++half;
    }
    if (half > 0) {
        text += "\n";
    }
    return text;
}

bool Read_tafl_record(std::string_view text, TaflRecord* out, std::string* reason) {
    auto r = std::make_unique<TaflRecord>();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(trimmed(text.substr(at, end - at)));
        at = end + 1;
    }
    size_t i = 0;
    const auto next_line = [&lines, &i]() {
        while (i < lines.size() && lines[i].empty()) {
            ++i;
        }
        return i < lines.size();
    };

    // The tags. The rules are the last of them ([rules:...]); a record written before they
    // were a tag gives them on a line of their own after the tags, and its start position on
    // the line after them.
    std::set<std::string> seen;
    while (next_line() && lines[i].front() == '[' && r->rules_tag_line == 0) {
        if (!read_tag(lines[i], i + 1, &seen, r.get(), reason)) {
            return false;
        }
        ++i;
    }
    std::string why;
    std::string rules;
    size_t rules_line = r->rules_tag_line;
    if (rules_line != 0) {
        rules = r->rules_tag;
    } else if (!next_line()) {
        *reason = "the record has no rules string (a tag such as [rules:dim:11 ...])";
        return false;
    } else if (lines[i].substr(0, 4) != "dim:") {
        *reason = line_prefix(i + 1) + "the rules string (a tag such as [rules:dim:11 ...]) is " +
                  "missing; the line reads " + quoted(lines[i]);
        return false;
    } else {
        rules = std::string(lines[i]);
        rules_line = ++i;
    }
    std::replace_if(rules.begin(), rules.end(), is_blank, ' ');
    // Any rule set we play; our own rules read as they always were (their layout alone).
    if (!Read_rule_set(rules, &r->rules, &why) ||
        (Is_our_rule_set(r->rules) && !Read_tafl_rules(rules, &r->size, &why))) {
        *reason = line_prefix(rules_line) + why;
        return false;
    }
    r->size = r->rules.size;
    std::memcpy(r->start, r->rules.layout, sizeof r->start);

    // The start position, when the game did not begin from the layout: a [position:...] tag,
    // or the line after a rules line.
    std::string_view position;
    size_t position_line = 0;
    if (r->rules_tag_line == 0 && next_line() && lines[i].front() == '/') {
        position = lines[i];
        position_line = ++i;
    }
    const auto take_position = [&](std::string_view text, size_t line) {
        int16_t board[kMaxBoard][kMaxBoard];
        int16_t n = 0;
        if (!Read_tafl_position(text, board, &n, &why)) {
            *reason = line_prefix(line) + "the start position is not one: " + why;
            return false;
        }
        if (n != r->size) {
            *reason = line_prefix(line) + "the start position has " + std::to_string(n) +
                      " rows, but the rules are for a board of " + std::to_string(r->size);
            return false;
        }
        if (!Reachable_in(r->rules, board, &why)) {
            *reason = line_prefix(line) + "no game reaches the start position: " + why;
            return false;
        }
        r->from_layout = std::memcmp(board, r->start, sizeof board) == 0;
        std::memcpy(r->start, board, sizeof board);
        return true;
    };

    // The start as the first move (or the end) finds it: the position line, or the position tag
    // (which may come among tags read after the rules tag).
    const auto start_position = [&]() {
        if (position_line == 0 && r->position_tag_line != 0) {
            position = r->position_tag;
            position_line = r->position_tag_line;
        }
        return position_line == 0 || take_position(position, position_line);
    };

    // The moves, replayed on the rules' state, which is put back when the record is refused.
    // A line in square brackets is a comment ("[|]", "[12s|a good move]"), or a tag where no
    // move has come yet; a line of a variation (its turn number holds a letter or more dots,
    // "3b.3.1a") is not the main line's and is passed over.
    KeptGameSnapshot kept;
    MoveReader moves(r.get(), reason);
    bool moved = false;
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            const bool tag_form = line.back() == ']' && line.find(':') != std::string_view::npos &&
                                  line.find('|') == std::string_view::npos;
            if (!moved && tag_form && !read_tag(line, i + 1, &seen, r.get(), reason)) {
                return false;
            }
            continue;
        }
        size_t number_end = 0;
        while (number_end < line.size() &&
               std::isdigit(static_cast<unsigned char>(line[number_end]))) {
            ++number_end;
        }
        const size_t token_end = std::min(line.find_first_of(" \t"), line.size());
        const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)); };
        const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)); };
        if (number_end > 0 && number_end < token_end &&
            (letter(line[number_end]) || (line[number_end] == '.' && number_end + 1 < token_end &&
                                          digit(line[number_end + 1])))) {
            continue;  // a variation's line
        }
        if (!moved) {
            if (!start_position()) {
                return false;
            }
            moved = true;
        }
        for (size_t at = 0; at < line.size();) {
            if (is_blank(line[at])) {
                ++at;
                continue;
            }
            size_t end = at;
            while (end < line.size() && !is_blank(line[end])) {
                ++end;
            }
            if (!moves.token(line.substr(at, end - at))) {
                return false;
            }
            at = end;
        }
    }
    if (!moved && !start_position()) {
        return false;
    }
    moves.finish();

    // How the game stands.
    const GameEnd& end = moves.end();
    if (end.ended && r->tag_result.has_value() && *r->tag_result != TaflResult::kUnfinished &&
        *r->tag_result != end.result) {
        *reason = std::string("the result ") + Tafl_result_text(*r->tag_result) + " (" +
                  result_words(*r->tag_result) + ") is not the end of the game: " + end.words +
                  ", " + result_words(end.result);
        return false;
    }
    r->ended_by_rules = end.ended;
    if (end.ended) {
        r->result = end.result;
        r->ending = end.words;
    } else if (moves.resigned() != 0) {
        r->result = moves.resigned() == -1 ? TaflResult::kWhiteWon : TaflResult::kBlackWon;
        if (r->tag_result.has_value() && *r->tag_result != TaflResult::kUnfinished &&
            *r->tag_result != r->result) {
            *reason = std::string("the result ") + Tafl_result_text(*r->tag_result) + " (" +
                      result_words(*r->tag_result) +
                      ") is not the end of the game: " + Colour_name(moves.resigned()) +
                      " resigned";
            return false;
        }
        r->ending = r->termination.empty()
                        ? std::string(Colour_name(moves.resigned())) + " resigned"
                        : r->termination;
    } else {
        r->result = r->tag_result.value_or(TaflResult::kUnfinished);
        r->ending = r->termination.empty() && r->result == TaflResult::kUnfinished ? kUnfinished
                                                                                   : r->termination;
    }
    if (Is_our_rule_set(r->rules)) {
        game.game_over = end.ended ? 1 : 0;
        kept.Keep_new_game();
    }
    *out = *r;
    return true;
}

std::string Decided_line(TaflResult result, const std::string& how) {
    std::string line = std::string("Decided: ") + result_words(result);
    const std::string words = tag_value(how);
    if (!words.empty()) {
        // The saved game reads its record lines with kRecordLineSize - 1 characters: a longer
        // reason (a forfeit's, which quotes the position) is cut to fit, so that the result
        // stays readable.
        const size_t room = kRecordLineSize - 1 - line.size() - 3;
        line += " (" + Cut_at_end(words, room) + ")";
    }
    return line;
}

bool Read_decided_line(const std::string& line, TaflResult* result, std::string* how) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    constexpr std::string_view kStart = "Decided: ";
    if (text.rfind(kStart, 0) != 0) {
        return false;
    }
    text.erase(0, kStart.size());
    for (const TaflResult r : {TaflResult::kBlackWon, TaflResult::kWhiteWon, TaflResult::kDraw}) {
        const std::string words = result_words(r);
        if (text == words) {
            *result = r;
            how->clear();
            return true;
        }
        if (text.rfind(words + " (", 0) == 0 && text.back() == ')') {
            *result = r;
            *how = text.substr(words.size() + 2, text.size() - words.size() - 3);
            return true;
        }
    }
    return false;
}

void Play_tafl_record(const TaflRecord& r) {
    RuleSetId id{};
    if (!Named_rule_set(r.rules, &id)) {
        Fatal_exit("Internal program problem. A game of other rules is not played here!", -1, -1,
                   1);
    }
    Params& params = game.params;
    Set_board_size(params, r.size);
    Set_game_rule_set(id);
    params.game_type = 2;
    params.midgard_colour = -1;
    params.level[0] = params.level[1] = 2;
    Clear_game();
    // The names as the game keeps them: printable characters, 20 at most. They are kept as
    // they are, so that the record written from this game names the players as this one did;
    // a screen that has less room cuts a name where it shows it.
    const auto copy_name = [](char* to, const std::string& name, const char* otherwise) {
        std::memset(to, 0, kNameSize);
        const std::string from = name.empty() ? std::string(otherwise) : name;
        for (size_t k = 0; k < from.size() && k < kNameSize - 1; ++k) {
            const unsigned char c = static_cast<unsigned char>(from[k]);
            to[k] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
        }
    };
    copy_name(players.midgard_name[0], r.attackers, "Black");
    copy_name(players.midgard_name[1], r.defenders, "White");
    std::memset(players.black_name, 0, sizeof players.black_name);
    std::memset(players.white_name, 0, sizeof players.white_name);
    std::memcpy(players.black_name, players.midgard_name[0], kNameSize);
    std::memcpy(players.white_name, players.midgard_name[1], kNameSize);
    for (int16_t* k : {&players.black_personality, &players.white_personality}) {
        *k = std::clamp<int16_t>(*k, 0, kPersonalities - 1);
    }
    Apply_settings();
    // Another rule set's referee judges the game from its first position.
    Set_up_board_position(r.start, r.size, r.first_side);
    Start_game_from_position();

    // The working record, dated as the record is when it gives the whole date.
    std::tm when{};
    const std::time_t now = std::time(nullptr);
    if (const std::tm* t = std::localtime(&now)) {
        when = *t;
    }
    int year = 0, month = 0, day = 0;
    if (std::sscanf(r.date.c_str(), "%4d.%2d.%2d", &year, &month, &day) == 3 &&
        r.date.find('?') == std::string::npos) {
        when = std::tm{};
        when.tm_year = year - 1900;
        when.tm_mon = month - 1;
        when.tm_mday = day;
    }
    Open_record(1, 1);
    Write_record_header(players.black_name, players.white_name, when);
    control.no_game = 0;
    control.need_players = 0;
    control.list_line = -1;
    control.pick_state = 2;
    ai.paused = 0;
    Check_if_done();
    for (const TaflMove& m : r.moves) {
        Make_move(m.move, 0, 0);
    }
    // A side without a legal move ends the game, which the end-of-game check does not see.
    if (game.game_over == 0 && r.ended_by_rules) {
        game.game_over = 1;
        Record_write((Closing_line() + "\n").c_str());
        Open_record(0, 0);
    }
    // A result the rules did not give stays with the game's record.
    if (!r.ended_by_rules && r.result != TaflResult::kUnfinished) {
        Record_write((Decided_line(r.result, r.ending) + "\n").c_str());
        Open_record(0, 0);
    }
}

}  // namespace rw
