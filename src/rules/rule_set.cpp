// Rules strings read into a RuleSet and written from one, and the rule sets known by name.
#include "rules/rule_set.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/fatal.h"
#include "rules/game_status.h"
#include "rules/tafl_text.h"

namespace rw {
namespace {

// ---- The entries, in the order the writer gives them ----

enum class Kind : uint8_t {
    kName,     // any text without spaces
    kChoice,   // one letter of `values`
    kNoJump,   // "n" only: jumps of pieces none of our layouts has
    kSquares,  // squares of the board
    kLetters,  // piece letters
};

// Member is a pointer to a RuleSet field given as a template argument, so each choice entry gets
// its own plain function pointer. A bool field is written as 'y' or 'n'; any other field stores
// the letter itself and is cast back to char.
template <auto Member>
char get_choice(const RuleSet& r) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r.*Member)>, bool>) {
        return r.*Member ? 'y' : 'n';
    } else {
        return static_cast<char>(r.*Member);
    }
}

// For a bool field, every letter except 'y' gives false. read_value calls this only with a letter
// already found in the entry's values.
template <auto Member>
void set_choice(RuleSet& r, char c) {
    using Field = std::remove_cvref_t<decltype(r.*Member)>;
    if constexpr (std::is_same_v<Field, bool>) {
        r.*Member = c == 'y';
    } else {
        r.*Member = static_cast<Field>(c);
    }
}

// One row of the rules notation. Which of the pointer fields are set depends on kind; kName and
// kNoJump use none of them.
struct Entry {
    const char* key;
    Kind kind;
    const char* values = "";  // kChoice: the letters it takes
    char (*get)(const RuleSet&) = nullptr;
    void (*set)(RuleSet&, char) = nullptr;
    SpecialSquares RuleSet::*place = nullptr;         // kSquares, kLetters
    PieceLetters SpecialSquares::*letters = nullptr;  // kLetters
};

// Binds one RuleSet field to its key and to the letters it accepts, with the matching getter and
// setter instances.
template <auto Member>
constexpr Entry choice(const char* key, const char* values) {
    return {key, Kind::kChoice, values, get_choice<Member>, set_choice<Member>};
}

// Names both the special-square group (corners or throne) and the piece-letter set within it.
constexpr Entry letters(const char* key, SpecialSquares RuleSet::*place,
                        PieceLetters SpecialSquares::*field) {
    return {key, Kind::kLetters, "", nullptr, nullptr, place, field};
}

// Both the writer's order and the meaning of RuleSet::given depend on this table: entry i owns bit
// i of given. Reordering the table therefore changes what a stored given mask means.
const Entry kEntries[] = {
    {"name", Kind::kName},
    choice<&RuleSet::escape>("esc", "ec"),
    choice<&RuleSet::surround>("surf", "yn"),
    choice<&RuleSet::attackers_first>("atkf", "yn"),
    choice<&RuleSet::repetition>("tfr", "dwli"),
    choice<&RuleSet::king_armed>("ka", "yn"),
    choice<&RuleSet::king_strength>("ks", "swc"),
    {"nj", Kind::kNoJump},
    {"cj", Kind::kNoJump},
    {"cor", Kind::kSquares, "", nullptr, nullptr, &RuleSet::corners},
    {"cen", Kind::kSquares, "", nullptr, nullptr, &RuleSet::throne},
    letters("corp", &RuleSet::corners, &SpecialSquares::pass),
    letters("cors", &RuleSet::corners, &SpecialSquares::stop),
    letters("corre", &RuleSet::corners, &SpecialSquares::reenter),
    letters("corh", &RuleSet::corners, &SpecialSquares::hostile),
    letters("cenp", &RuleSet::throne, &SpecialSquares::pass),
    letters("cens", &RuleSet::throne, &SpecialSquares::stop),
    letters("cenre", &RuleSet::throne, &SpecialSquares::reenter),
    letters("cenh", &RuleSet::throne, &SpecialSquares::hostile),
    letters("cenhe", &RuleSet::throne, &SpecialSquares::hostile_empty),
    choice<&RuleSet::shieldwall>("sw", "nws"),
    choice<&RuleSet::shieldwall_flank_only>("swf", "yn"),
    choice<&RuleSet::edge_fort>("efe", "yn"),
    choice<&RuleSet::linnaean>("linc", "yn"),
};
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));
// read_rules sets bit 1u << index, so more than 32 entries would shift past the width of given.
static_assert(kEntryCount <= 32, "RuleSet::given has a bit per entry");

bool valid_size(int n) {
    // Accepts only the odd sizes 5, 7, 9, 11 and 13.
    return n >= 5 && n <= kMaxBoard && n % 2 == 1;
}

// The notation's defaults on an n x n board, without a layout.
RuleSet default_rules(int16_t n) {
    // On a 7 x 7 board, last is 6, giving corners (0,0), (0,6), (6,0), (6,6) and a throne at
    // (3,3).
    RuleSet r;
    r.size = n;
    const int16_t last = static_cast<int16_t>(n - 1);
    r.corners.squares = {{0, 0}, {0, last}, {last, 0}, {last, last}};
    r.throne.squares = {{Centre_of(n), Centre_of(n)}};
    return r;
}

std::string square_list_text(const std::vector<Square>& squares) {
    // Squares are joined by commas in list order; the 11 x 11 default corners give
    // "a1,k1,a11,k11".
    std::string text;
    for (const Square& s : squares) {
        text += (text.empty() ? "" : ",") + Square_name(s);
    }
    return text;
}

std::string letters_text(PieceLetters set) {
    std::string text;
    // Bit i stands for kPieceLetters[i], so letters come out in that table's order, whatever order
    // they were read in.
    for (int i = 0; kPieceLetters[i] != '\0'; ++i) {
        if ((set >> i) & 1) {
            text += kPieceLetters[i];
        }
    }
    return text;
}

// Gives an entry's current value in the notation, so the writer can compare it with the same
// entry's value under the defaults.
std::string value_text(const RuleSet& r, const Entry& e) {
    switch (e.kind) {
        case Kind::kName:
            return r.name;
        case Kind::kChoice:
            return std::string(1, e.get(r));
        case Kind::kNoJump:
            // The reader accepts only "n" here, so "n" is always the value to write.
            return "n";
        case Kind::kSquares:
            return square_list_text((r.*e.place).squares);
        case Kind::kLetters:
            return letters_text((r.*e.place).*e.letters);
    }
    return "";
}

// ---- Reading ----

// Reads squares such as "a1,k11" or "a1k11" on an n x n board.
bool read_squares(std::string_view text, int16_t n, std::vector<Square>* out) {
    // Commas between squares are optional. Each square is a lower-case letter followed by one or
    // two digits: "a1k11" on 11 x 11 reads col 0 row 0, then col 10 row 10. An empty value gives
    // an empty list.
    std::vector<Square> squares;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ',') {
            ++i;
            continue;
        }
        const int col = text[i] - 'a';
        size_t end = i + 1;
        int number = 0;
        while (end < text.size() && end < i + 3 &&
               std::isdigit(static_cast<unsigned char>(text[end]))) {
            number = number * 10 + (text[end] - '0');
            ++end;
        }
        // An upper-case or out-of-range letter, a missing number, or a number outside 1 to n
        // refuses the whole list. *out is replaced only on success.
        if (col < 0 || col >= n || end == i + 1 || number < 1 || number > n) {
            return false;
        }
        squares.push_back({static_cast<int16_t>(number - 1), static_cast<int16_t>(col)});
        i = end;
    }
    *out = std::move(squares);
    return true;
}

// The pieces of variants not played here, by their letter in a layout.
const char* unplayed_piece(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'c':
            return "commanders";
        case 'n':
            return "knights";
        case 'm':
            return "mercenaries";
        case 'g':
            return "guards";
        default:
            return nullptr;
    }
}

// Reads the layout of start: or starti: (inverted) onto r.
bool read_layout(std::string_view key, std::string value, bool inverted, RuleSet* r,
                 std::string* reason) {
    // value is taken by copy so that 'k' can be rewritten in place before the position reader sees
    // it.
    const std::string entry = std::string(key) + ":" + value;
    for (char& c : value) {
        // The check runs on each character before the 'k' rewrite, so the rewrite cannot turn a
        // refused letter into an accepted one.
        if (const char* piece = unplayed_piece(c)) {
            *reason = "the start (" + entry + ") holds " + piece + " (" + c +
                      "), which are not played here";
            return false;
        }
        if (c == 'k') {
            c = 'K';  // the king, written either way
        }
    }
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t n = 0;
    if (!Read_tafl_position(value, board, &n, reason)) {
        *reason = "the start (" + entry + ") is not a position: " + *reason;
        return false;
    }
    // r->size is already set from dim:, which read_rules reads before any other entry.
    if (n != r->size) {
        *reason = "the start (" + entry + ") has " + std::to_string(n) +
                  " rows, not dim:" + std::to_string(r->size);
        return false;
    }
    // For odd n, rows 0 .. n/2-1 are swapped with their mirrors and the middle row stays; on 7 x
    // 7, rows 0↔6, 1↔5 and 2↔4 swap and row 3 stays.
    if (inverted) {
        for (int row = 0; row < n / 2; ++row) {
            std::swap(board[row], board[n - 1 - row]);
        }
    }
    // Exactly one king is required; none and two are both refused with the count in the reason.
    int kings = 0;
    for (int row = 0; row < n; ++row) {
        kings += static_cast<int>(std::count(board[row], board[row] + n, kKing));
    }
    if (kings != 1) {
        *reason = "the start (" + entry + ") has " + std::to_string(kings) + " kings, not one";
        return false;
    }
    // The full kMaxBoard square array is copied, not only its n x n corner.
    std::memcpy(r->layout, board, sizeof board);
    return true;
}

bool read_value(const Entry& e, std::string_view value, RuleSet* r, std::string* reason) {
    // The key:value text is built once for use in every refusal message.
    const std::string entry = std::string(e.key) + ":" + std::string(value);
    switch (e.kind) {
        case Kind::kName:
            r->name = std::string(value);
            return true;
        case Kind::kChoice:
            // The value must be exactly one of the entry's letters; "tfr:x" or "tfr:dw" is
            // refused.
            if (value.size() != 1 || std::strchr(e.values, value[0]) == nullptr) {
                *reason = "the rules entry " + entry + " is not played here (" + e.key +
                          " takes one of " + e.values + ")";
                return false;
            }
            e.set(*r, value[0]);
            return true;
        case Kind::kNoJump:
            if (value != "n") {
                *reason = "the rules entry " + entry + " allows jumps, which are not played here";
                return false;
            }
            return true;
        case Kind::kSquares:
            if (!read_squares(value, r->size, &(r->*e.place).squares)) {
                *reason = "the rules entry " + entry + " is not a list of squares of the board";
                return false;
            }
            return true;
        case Kind::kLetters: {
            // An empty value such as "cenh:" gives the empty set, clearing that group's letters.
            PieceLetters set = 0;
            for (const char c : value) {
                const PieceLetters bit = Piece_letter_bit(c);
                if (bit == 0) {
                    *reason = "the rules entry " + entry + " holds " + c +
                              ", which is not a piece letter";
                    return false;
                }
                set = static_cast<PieceLetters>(set | bit);
            }
            (r->*e.place).*e.letters = set;
            return true;
        }
    }
    // Reached only by a kind value outside the enumerators.
    return false;
}

// Declared ahead because entries_are_ours reads our own string through read_rules, and read_rules
// calls entries_are_ours.
bool read_rules(std::string_view text, bool find_own, RuleSet* out, std::string* reason);

// Whether the entries of r are those of our own rules on its board (layout and name aside).
bool entries_are_ours(const RuleSet& r) {
    RuleSet ours;
    std::string reason;
    // find_own is false here, so reading our own string never calls entries_are_ours again.
    if (!read_rules(Tafl_rules(r.size), false, &ours, &reason)) {
        Fatal_exit("Internal program problem. Our rules string is not read!", -1, -1, 1);
    }
    // Layout, name, given and own are taken from ours, so the comparison judges only the other
    // entries.
    RuleSet entries = r;
    std::memcpy(entries.layout, ours.layout, sizeof ours.layout);
    entries.name = ours.name;
    entries.given = ours.given;
    entries.own = ours.own;
    return entries == ours;
}

// Tokens are split on blanks and tabs. Each must have a colon that is not its first character; the
// value may be empty ("cor:").
bool read_rules(std::string_view text, bool find_own, RuleSet* out, std::string* reason) {
    // The tokens, each key once.
    std::vector<std::pair<std::string_view, std::string_view>> tokens;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        // When no blank follows, find_first_of returns npos, and min turns it into the end of the
        // text.
        const size_t end = std::min(text.find_first_of(" \t", i), text.size());
        const std::string_view token = text.substr(i, end - i);
        i = end;
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            *reason = "the rules entry \"" + std::string(token) + "\" is not key:value";
            return false;
        }
        const std::string_view key = token.substr(0, colon);
        for (const auto& [seen, value] : tokens) {
            if (seen == key) {
                *reason = "the rules give " + std::string(key) + " twice";
                return false;
            }
        }
        tokens.emplace_back(key, token.substr(colon + 1));
    }
    // Returns a pointer into tokens, or null when the key is absent; keys are unique, so the first
    // match is the only one.
    const auto value_of = [&tokens](std::string_view key) -> const std::string_view* {
        for (const auto& token : tokens) {
            if (token.first == key) {
                return &token.second;
            }
        }
        return nullptr;
    };

    // The board first: the defaults depend on it.
    const std::string_view* dim = value_of("dim");
    if (dim == nullptr) {
        *reason = "the rules do not give the board size (dim:N)";
        return false;
    }
    // Checking for one or two digits first keeps stoi from throwing. "dim:x" becomes 0 and "dim:8"
    // fails valid_size; both are refused.
    const bool digits =
        !dim->empty() && dim->size() <= 2 && std::all_of(dim->begin(), dim->end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    const int size = digits ? std::stoi(std::string(*dim)) : 0;
    if (!valid_size(size)) {
        *reason = "the rules entry dim:" + std::string(*dim) +
                  " is not played here (boards are 5, 7, 9, 11 or 13 squares wide)";
        return false;
    }
    // The defaults depend on the size, so dim is read before all other entries, wherever it stands
    // in the text.
    RuleSet r = default_rules(static_cast<int16_t>(size));

    // Every entry.
    bool have_start = false;
    for (const auto& [key, value] : tokens) {
        if (key == "dim") {
            continue;
        }
        // Only one of start: and starti: may appear; the second is refused even if it is valid.
        if (key == "start" || key == "starti") {
            if (have_start) {
                *reason = "the rules give both start: and starti:";
                return false;
            }
            have_start = true;
            if (!read_layout(key, std::string(value), key == "starti", &r, reason)) {
                return false;
            }
            continue;
        }
        // The entry's index in kEntries gives its bit in given.
        const Entry* e = std::find_if(std::begin(kEntries), std::end(kEntries),
                                      [key = key](const Entry& x) { return key == x.key; });
        if (e == std::end(kEntries)) {
            *reason = "the rules entry " + std::string(key) + ":" + std::string(value) +
                      " is not played here";
            return false;
        }
        if (!read_value(*e, value, &r, reason)) {
            return false;
        }
        // A key is marked as given even when its value equals the default, so Rule_set_text writes
        // it out again.
        r.given |= 1u << (e - kEntries);
    }
    if (!have_start) {
        *reason = "the rules do not give the start position (start: or starti:)";
        return false;
    }
    // This check runs after all entries are read, so the order of cor: and cen: in the text does
    // not matter.
    for (const Square& s : r.throne.squares) {
        if (std::find(r.corners.squares.begin(), r.corners.squares.end(), s) !=
            r.corners.squares.end()) {
            *reason = "the rules make " + Square_name(s) + " both a corner (cor) and the throne " +
                      "(cen)";
            return false;
        }
    }
    // Set only when reading through Read_rule_set and only when every compared entry matches our
    // rules for this size.
    if (find_own && entries_are_ours(r)) {
        r.own.empty_throne_hostile_to_king = true;
        r.own.king_taken_after_any_move = true;
        r.own.no_move_draws = true;
        r.own.move_limit = kHistorySize;
    }
    *out = std::move(r);
    return true;
}

// ---- The rule sets known by name ----

struct Known {
    RuleSetId id;
    const char* name;
    const char* rules;  // empty for ours, which Tafl_rules writes
};

// known() indexes this table by the RuleSetId value, so rows must stay in enumerator order.
const Known kKnown[] = {
    {RuleSetId::kRuneward, "Runeward", ""},
    {RuleSetId::kBrandubh, "Brandubh",
     "dim:7 name:Brandub surf:n atkf:y ks:w cenh: cenhe: "
     "start:/3t3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/"},
    {RuleSetId::kTablut, "Tablut",
     "dim:9 name:Tablut esc:e atkf:y ks:c nj:n cor: cenp:tcnkTCNK cens: cenh: "
     "cenhe:tcnkTCNK linc:y start:/3ttt3/4t4/4T4/t3T3t/ttTTKTTtt/t3T3t/4T4/4t4/3ttt3/"},
    {RuleSetId::kSeaBattle, "Sea Battle",
     "dim:9 name:Sea_Battle esc:e atkf:y ka:n nj:n cj:n cor: cen: "
     "start:/3ttt3/4t4/4T4/t3T3t/ttTTKTTtt/t3T3t/4T4/4t4/3ttt3/"},
    {RuleSetId::kFetlar, "Fetlar",
     "dim:11 name:Fetlar atkf:y nj:n cj:n "
     "start:/3ttttt3/5t5/11/t4T4t/t3TTT3t/tt1TTKTT1tt/t3TTT3t/t4T4t/11/5t5/3ttttt3/"},
    {RuleSetId::kCopenhagen, "Copenhagen",
     "dim:11 name:Copenhagen atkf:y tfr:w sw:s efe:y "
     "start:/3ttttt3/5t5/11/t4T4t/t3TTT3t/tt1TTKTT1tt/t3TTT3t/t4T4t/11/5t5/3ttttt3/"},
    {RuleSetId::kTawlbwrdd, "Tawlbwrdd",
     "dim:11 name:Tawlbwrdd esc:e atkf:y ks:w nj:n cj:n cor: cen: "
     "start:/4ttt4/4t1t4/5t5/5T5/tt2TTT2tt/t1tTTKTTt1t/tt2TTT2tt/5T5/5t5/4t1t4/4ttt4/"},
};

const Known& known(RuleSetId id) {
    // Casts the id straight to an index into kKnown.
    return kKnown[static_cast<int>(id)];
}

// A name in lower case without spaces, hyphens and underscores.
std::string name_key(std::string_view name) {
    // "Sea Battle", "sea_battle" and "Sea-Battle" all give "seabattle".
    std::string key;
    for (const char c : name) {
        if (c != ' ' && c != '-' && c != '_') {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

}  // namespace

bool Read_rule_set(std::string_view text, RuleSet* out, std::string* reason) {
    return read_rules(text, true, out, reason);
}

// dim comes first and start last. In between, each entry is written if the read text gave it or if
// its value differs from the defaults for this size.
std::string Rule_set_text(const RuleSet& rules) {
    const RuleSet defaults = default_rules(rules.size);
    std::string text = "dim:" + std::to_string(rules.size);
    for (int i = 0; i < kEntryCount; ++i) {
        const Entry& e = kEntries[i];
        const std::string value = value_text(rules, e);
        // Both value_text calls use the same entry, so a choice equal to its default and never
        // given is left out.
        if (((rules.given >> i) & 1) != 0 || value != value_text(defaults, e)) {
            text += std::string(" ") + e.key + ":" + value;
        }
    }
    // start: is always written, since the reader refuses rules without it.
    return text + " start:" + Tafl_position(rules.layout, rules.size);
}

const char* Rule_set_name(RuleSetId id) {
    return known(id).name;
}

bool Find_rule_set(std::string_view name, RuleSetId* id) {
    const std::string key = name_key(name);
    for (const Known& k : kKnown) {
        // The rule set's name, or the name: its string gives ("Brandub", "Sea_Battle").
        const std::string_view rules = k.rules;
        // Our own entry has an empty string, so it matches only through its display name.
        const size_t at = rules.find("name:");
        const std::string_view given = at == std::string_view::npos
                                           ? std::string_view()
                                           : rules.substr(at + 5, rules.find(' ', at) - (at + 5));
        // "brandub" matches Brandubh only through its name: value; "sea battle" matches Sea Battle
        // through both names.
        if (key == name_key(k.name) || (!given.empty() && key == name_key(given))) {
            *id = k.id;
            return true;
        }
    }
    return false;
}

std::string Rule_set_string(RuleSetId id, int16_t n) {
    // n is used only for our own rules; the other strings carry their own dim:.
    return id == RuleSetId::kRuneward ? Tafl_rules(n) : known(id).rules;
}

// A known string that fails to read ends the program, so callers always receive a read RuleSet.
RuleSet Rule_set_of(RuleSetId id, int16_t n) {
    RuleSet rules;
    std::string reason;
    if (!Read_rule_set(Rule_set_string(id, n), &rules, &reason)) {
        Fatal_exit("Internal program problem. A known rule set is not read!", -1, -1, 1);
    }
    return rules;
}

RuleSet Runeward_rule_set(int16_t n) {
    // The rules string is built by Tafl_rules for size n.
    return Rule_set_of(RuleSetId::kRuneward, n);
}

}  // namespace rw
