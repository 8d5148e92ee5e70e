// The shared tafl text forms: positions, rules strings and moves.
#include "rules/tafl_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "rules/rules.h"

namespace rw {
namespace {

// Accepts only 5, 7, 9, 11 and 13.
bool valid_size(int n) {
    return n >= 5 && n <= 13 && n % 2 == 1;
}

// t for the attackers (kBlack), T for the defenders (kWhite), K for the king. Any other cell gives
// '\0', which Tafl_position counts as empty.
char piece_letter(int16_t cell) {
    switch (cell) {
        case kBlack:
            return 't';
        case kWhite:
            return 'T';
        case kKing:
            return 'K';
        default:
            return '\0';
    }
}

// Reads a square such as "d6" from the front of text; false when there is none.
bool read_square(std::string_view* text, Square* square) {
    // Either case of letter is accepted, followed by at most two digits. "d6" gives row 5, column
    // 3. On failure the text is left as it was.
    std::string_view s = *text;
    if (s.empty()) {
        return false;
    }
    const int letter = std::tolower(static_cast<unsigned char>(s[0]));
    if (letter < 'a' || letter >= 'a' + kMaxBoard) {
        return false;
    }
    size_t i = 1;
    int number = 0;
    while (i < s.size() && i < 3 && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number = number * 10 + (s[i] - '0');
        ++i;
    }
    if (i == 1 || number < 1 || number > kMaxBoard) {
        return false;
    }
    *square = Square{static_cast<int16_t>(number - 1), static_cast<int16_t>(letter - 'a')};
    text->remove_prefix(i);
    return true;
}

// The rules tokens of our game besides dim and start, with their values; those marked may be
// missing, being the common defaults.
struct RuleToken {
    const char* key;
    const char* value;
    bool may_be_missing;
};

// Tafl_rules writes these tokens in this order. Read_tafl_rules requires each given value to match
// exactly, and allows only the marked ones to be left out.
constexpr RuleToken kOurRules[] = {
    {"esc", "e", false}, {"surf", "n", false}, {"atkf", "y", false}, {"tfr", "d", true},
    {"ka", "y", true},   {"ks", "s", true},    {"cor", "", false},   {"cenhe", "", false},
};

}  // namespace

// Every value but kBlack, 0 included, is named "defenders".
const char* Side_name(int16_t side) {
    return side == kBlack ? "attackers" : "defenders";
}

// Exact, case-sensitive words. Anything else gives 0.
int16_t Read_side_name(std::string_view word) {
    return word == "attackers" ? kBlack : word == "defenders" ? kWhite : int16_t{0};
}

// Only the space character separates words. A run of spaces yields no empty word, and tabs stay
// inside words. When no further space is found, find gives npos and min cuts the word at the end.
std::vector<std::string_view> Split_words(std::string_view text) {
    std::vector<std::string_view> words;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(text.find(' ', i), text.size());
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

// Writes board row 0 first, and each row from column a. A run of empty cells becomes its count: a
// 5-wide row of empty, t, t, empty, empty gives "2tt2". Every row closes with '/' after the
// leading one.
std::string Tafl_position(const int16_t board[kMaxBoard][kMaxBoard], int16_t n) {
    std::string text = "/";
    for (int row = 0; row < n; ++row) {
        int empty = 0;
        for (int col = 0; col < n; ++col) {
            const char letter = piece_letter(board[row][col]);
            if (letter == '\0') {
                ++empty;
                continue;
            }
            if (empty > 0) {
                text += std::to_string(empty);
                empty = 0;
            }
            text += letter;
        }
        if (empty > 0) {
            text += std::to_string(empty);
        }
        text += '/';
    }
    return text;
}

bool Read_tafl_position(std::string_view text, int16_t board[kMaxBoard][kMaxBoard], int16_t* n,
                        std::string* reason) {
    if (text.size() < 2 || text.front() != '/' || text.back() != '/') {
        *reason = "a position begins and ends with /";
        return false;
    }
    // Rows first, then their length, which every row must have.
    std::vector<std::string_view> rows;
    // The text ends with '/', so find always finds one from any start before the end, and the last
    // row ends there.
    for (size_t start = 1; start < text.size();) {
        const size_t end = text.find('/', start);
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const int size = static_cast<int>(rows.size());
    if (!valid_size(size)) {
        *reason = "a position has 5, 7, 9, 11 or 13 rows, not " + std::to_string(size);
        return false;
    }
    int16_t read[kMaxBoard][kMaxBoard] = {};
    for (int row = 0; row < size; ++row) {
        int col = 0;
        const std::string_view r = rows[static_cast<size_t>(row)];
        for (size_t i = 0; i < r.size();) {
            const char c = r[i];
            // A run may not begin with 0. A 0 later in a run, as in "10", is read by the inner
            // loop.
            if (c == '0') {
                *reason = "row " + std::to_string(row + 1) +
                          " has a count of empty squares beginning with 0";
                return false;
            }
            if (std::isdigit(static_cast<unsigned char>(c))) {
                int run = 0;
                // Stops adding digits once the run exceeds 99, so a long digit string cannot
                // overflow int. Such a run already passes every size, and the break below ends the
                // row.
                while (i < r.size() && std::isdigit(static_cast<unsigned char>(r[i])) &&
                       run <= 99) {
                    run = run * 10 + (r[i++] - '0');
                }
                col += run;
            } else {
                // 9 marks a letter that is none of t, T and K. Only these exact cases are accepted
                // here; a lowercase k is rejected.
                const int16_t cell = c == 't' ? kBlack : c == 'T' ? kWhite : c == 'K' ? kKing : 9;
                if (cell == 9) {
                    *reason = std::string("row ") + std::to_string(row + 1) + " holds '" + c +
                              "', not t, T, K or a digit";
                    return false;
                }
                // A row too long keeps counting without writing past the array. The count then
                // breaks out and is reported below.
                if (col < size) {
                    read[row][col] = cell;
                }
                ++col;
                ++i;
            }
            if (col > size) {
                break;
            }
        }
        if (col != size) {
            *reason = "row " + std::to_string(row + 1) + " has " + (col > size ? "more" : "fewer") +
                      " than " + std::to_string(size) + " squares";
            return false;
        }
    }
    // The caller's board and size are written only on success. Any failure leaves them untouched.
    std::memcpy(board, read, sizeof read);
    *n = static_cast<int16_t>(size);
    return true;
}

// Checks counts only, not where pieces stand. Any non-empty cell that is not black or white counts
// as a king. The checks run in order: exactly one king, the throne holding no other piece, then
// attackers, then defenders, none above their starting number. A reason is set only when false is
// returned.
bool Reachable_from(const int16_t start[kMaxBoard][kMaxBoard],
                    const int16_t board[kMaxBoard][kMaxBoard], int16_t n, Square throne,
                    std::string* reason) {
    int counts[3] = {};        // black, white, king
    int start_counts[3] = {};  // the same at the start
    const auto index = [](int16_t cell) { return cell == kBlack ? 0 : cell == kWhite ? 1 : 2; };
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            if (board[row][col] != kEmpty) {
                ++counts[index(board[row][col])];
            }
            if (start[row][col] != kEmpty) {
                ++start_counts[index(start[row][col])];
            }
        }
    }
    // A negative throne row skips this test. An empty throne and the king on it both pass.
    const bool on_throne = throne.row >= 0 && board[throne.row][throne.col] != kEmpty &&
                           board[throne.row][throne.col] != kKing;
    if (counts[2] != 1) {
        *reason =
            counts[2] == 0 ? "the position has no king" : "the position has more than one king";
    } else if (on_throne) {
        *reason = "a piece other than the king stands on the throne";
    } else if (counts[0] > start_counts[0]) {
        *reason =
            "the attackers have more than their " + std::to_string(start_counts[0]) + " pieces";
    } else if (counts[1] > start_counts[1]) {
        *reason = "the defenders have more than their " + std::to_string(start_counts[1]) +
                  " pieces besides the king";
    } else {
        return true;
    }
    return false;
}

bool Reachable_position(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, std::string* reason) {
    int16_t start[kMaxBoard][kMaxBoard];
    Initial_layout(n, start);
    const int16_t centre = Centre_of(n);
    return Reachable_from(start, board, n, {centre, centre}, reason);
}

// Gives dim first, then each token of kOurRules as key:value in table order, then start: with rank
// 1 first. Read_tafl_rules accepts this form.
std::string Tafl_rules(int16_t n) {
    int16_t start[kMaxBoard][kMaxBoard];
    Initial_layout(n, start);
    std::string text = "dim:" + std::to_string(n);
    for (const RuleToken& token : kOurRules) {
        text += std::string(" ") + token.key + ":" + token.value;
    }
    return text + " start:" + Tafl_position(start, n);
}

bool Read_tafl_rules(std::string_view text, int16_t* n, std::string* reason) {
    // The tokens, each once.
    std::vector<std::pair<std::string, std::string>> tokens;
    std::map<std::string, std::string> values;
    for (const std::string_view token : Split_words(text)) {
        const size_t colon = token.find(':');
        // A token needs a key before its colon. An empty value after it is accepted.
        if (colon == std::string_view::npos || colon == 0) {
            *reason = "the rules token \"" + std::string(token) + "\" is not key:value";
            return false;
        }
        const std::string key(token.substr(0, colon));
        if (values.count(key) != 0) {
            *reason = "the rules give " + key + " twice";
            return false;
        }
        values[key] = std::string(token.substr(colon + 1));
        // Kept in order so that dim can be checked as the first token and the first foreign key
        // can be reported.
        tokens.emplace_back(key, values[key]);
    }
    if (tokens.empty() || tokens.front().first != "dim") {
        *reason = "the rules string does not begin with dim:N";
        return false;
    }
    const std::string& dim = values["dim"];
    // One or two characters whose first and last are digits, so both are digits and stoi cannot
    // fail. "9" gives 9, while "x9" gives 0 and is rejected.
    const int size = dim.size() <= 2 && !dim.empty() &&
                             std::isdigit(static_cast<unsigned char>(dim[0])) &&
                             std::isdigit(static_cast<unsigned char>(dim.back()))
                         ? std::stoi(dim)
                         : 0;
    if (!valid_size(size)) {
        *reason = "the board size dim:" + dim + " is not 5, 7, 9, 11 or 13";
        return false;
    }
    // Every rule ours, none other.
    for (const RuleToken& token : kOurRules) {
        const auto it = values.find(token.key);
        if (it == values.end()) {
            if (token.may_be_missing) {
                continue;
            }
            *reason = std::string("the rules do not give ") + token.key + ": (ours is " +
                      token.key + ":" + token.value + ")";
            return false;
        }
        if (it->second != token.value) {
            *reason = std::string("rules with ") + token.key + ":" + it->second +
                      " are not played here (ours is " + token.key + ":" + token.value + ")";
            return false;
        }
    }
    for (const auto& token : tokens) {
        // A plain reference: lambdas of every compiler the game builds with can capture it.
        const std::string& key = token.first;
        // Only dim, start, starti, name and the table's keys are allowed. The value of name is
        // never checked.
        const bool ours = key == "dim" || key == "start" || key == "starti" || key == "name" ||
                          std::any_of(std::begin(kOurRules), std::end(kOurRules),
                                      [&key](const RuleToken& t) { return key == t.key; });
        if (!ours) {
            *reason = "the rule " + key + ":" + token.second + " is not played here";
            return false;
        }
    }
    // The start: our layout of that size, rank 1 first (start:) or the top row first (starti:).
    const auto start = values.find("start");
    const auto inverted = values.find("starti");
    if (start == values.end() && inverted == values.end()) {
        *reason = "the rules do not give the start position (start: or starti:)";
        return false;
    }
    if (start != values.end() && inverted != values.end()) {
        *reason = "the rules give both start: and starti:";
        return false;
    }
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t start_size = 0;
    const std::string& layout = start != values.end() ? start->second : inverted->second;
    if (!Read_tafl_position(layout, board, &start_size, reason)) {
        *reason = "the start position is not one: " + *reason;
        return false;
    }
    // starti: lists the top row first, and Read_tafl_position stores rows in text order. Swapping
    // row i with row size - 1 - i turns it to rank 1 first: for 7, rows 0↔6, 1↔5 and 2↔4 are
    // swapped, and row 3 stays.
    if (start == values.end()) {
        for (int row = 0; row < start_size / 2; ++row) {
            std::swap(board[row], board[start_size - 1 - row]);
        }
    }
    int16_t ours[kMaxBoard][kMaxBoard];
    Initial_layout(static_cast<int16_t>(size), ours);
    // The size must match, and the whole board arrays must be byte-for-byte the layout
    // Initial_layout builds.
    if (start_size != size || std::memcmp(board, ours, sizeof board) != 0) {
        *reason = "the start position is not the " + std::to_string(size) + " x " +
                  std::to_string(size) + " layout played here";
        return false;
    }
    *n = static_cast<int16_t>(size);
    return true;
}

// Only an escape or a king capture has a mark. Every other end, repetition among them, gives
// kNone.
TaflEnding Tafl_ending(const GameStatus& status) {
    return status.reason == EndReason::kKingEscaped    ? TaflEnding::kKingEscaped
           : status.reason == EndReason::kKingCaptured ? TaflEnding::kKingCaptured
                                                       : TaflEnding::kNone;
}

// The K prefix is written only when the king moved. Captures follow as x, then the first square,
// then /, then each further square. "--" marks an escape and "++" a capture. king_captured is not
// written here, only the captures list.
std::string Tafl_move_text(const TaflMove& m) {
    std::string text = std::string(m.piece == kKing ? "K" : "") +
                       Square_name({m.move.from_row, m.move.from_col}) + "-" +
                       Square_name({m.move.to_row, m.move.to_col});
    const char* separator = "x";
    for (const Square& s : m.captures) {
        text += separator + Square_name(s);
        separator = "/";
    }
    if (m.ending == TaflEnding::kKingEscaped) {
        text += "--";
    } else if (m.ending == TaflEnding::kKingCaptured) {
        text += "++";
    }
    return text;
}

bool Read_tafl_move(std::string_view text, TaflMove* m, std::string* reason) {
    const std::string whole(text);
    if (whole.find_first_of("^=") != std::string::npos) {
        *reason = "\"" + whole + "\" is a jump or berserk move, which belong to variants not " +
                  "played here";
        return false;
    }
    TaflMove read;
    // A piece letter before the move: a plain piece of either side, or the king.
    const auto piece_of = [](char c) {
        return c == 't' ? kBlack : c == 'T' ? kWhite : c == 'K' || c == 'k' ? kKing : kEmpty;
    };
    // "t" and "T" are also no square's letter on the largest board ("a" ... "m"), nor "K"/"k"
    // unless a digit follows (the square k1 ... k13).
    if (text.size() > 1 && piece_of(text[0]) != kEmpty &&
        !std::isdigit(static_cast<unsigned char>(text[1]))) {
        read.piece = piece_of(text[0]);
        text.remove_prefix(1);
    }
    Square from{}, to{};
    // The comma expression drops the '-' before reading the second square, inside the same test.
    if (!read_square(&text, &from) || text.empty() || text.front() != '-' ||
        (text.remove_prefix(1), !read_square(&text, &to))) {
        *reason = "\"" + whole + "\" is not a move such as e1-e4";
        return false;
    }
    read.move = Move{from.row, from.col, to.row, to.col};
    // Captures follow x or X and are separated by '/'. A t or T before a square is dropped. A K or
    // k not followed by a digit records king_captured instead of adding to the list. A second king
    // capture, or a repeated square, is rejected.
    if (!text.empty() && (text.front() == 'x' || text.front() == 'X')) {
        do {
            text.remove_prefix(1);
            // The king among the captures: "xKf4" (a plain piece's letter may come too).
            const bool king = text.size() > 1 && (text[0] == 'K' || text[0] == 'k') &&
                              !std::isdigit(static_cast<unsigned char>(text[1]));
            if (!king && text.size() > 1 && (text[0] == 't' || text[0] == 'T')) {
                text.remove_prefix(1);
            }
            if (king) {
                text.remove_prefix(1);
                if (read.king_captured.row >= 0 || !read_square(&text, &read.king_captured)) {
                    *reason = "\"" + whole + "\" lists its captures unreadably";
                    return false;
                }
                continue;
            }
            Square taken{};
            if (!read_square(&text, &taken) || std::find(read.captures.begin(), read.captures.end(),
                                                         taken) != read.captures.end()) {
                *reason = "\"" + whole + "\" lists its captures unreadably";
                return false;
            }
            read.captures.push_back(taken);
        } while (!text.empty() && text.front() == '/');
    }
    // A king among the captures alone sets the ending. So "e3-e4xKe5--" is caught below as a king
    // both captured and escaped.
    if (read.king_captured.row >= 0) {
        read.ending = TaflEnding::kKingCaptured;
    }
    if (text == "--") {
        read.ending = TaflEnding::kKingEscaped;
    } else if (text == "++") {
        read.ending = TaflEnding::kKingCaptured;
    } else if (text == "+" || text == "-" || text.empty()) {
        // A note about the king's prospects, or none: nothing to check.
    } else {
        *reason = "\"" + whole + "\" has \"" + std::string(text) + "\" after the move";
        return false;
    }
    if (read.king_captured.row >= 0 && read.ending != TaflEnding::kKingCaptured) {
        *reason = "\"" + whole + "\" captures the king but says the king escaped";
        return false;
    }
    *m = read;
    return true;
}

}  // namespace rw
