// Endgames of any rule set: the file's blocks, the game of one, playing one out, and making them
// at random.
#include "ai/strong/rule_endgames.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "rules/random.h"

namespace rw::strong {
namespace {

// A clock whose time always reads 0, so a search run with it sees no time pass and stops by its
// other limits.
class StillClock : public SearchClock {
  public:
    int64_t now_ms() override { return 0; }
};

// Whether a move of the side to move ends the game with its win at once.
bool wins_in_one(RuleGame& game) {
    // The side is read before any move is played, because the winner of each move is compared with
    // the side that made it.
    const int16_t side = game.Side();
    for (const Move& m : game.Legal_moves()) {
        const RulePlay play = *game.Play(m);
        // Each move is taken back before its outcome is checked, so the early return below also
        // leaves the game at its starting position.
        game.Take_back();
        if (play.outcome.winner == side) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Each block is a header line followed by n rows, where n is the size of the named rule set.
// Blocks read before a fault stay appended to out.
bool Read_rule_endgames(const std::string& path, std::vector<RuleEndgame>* out,
                        std::string* fault) {
    std::ifstream in(path);
    if (!in) {
        *fault = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    // The line number is read when at() is called, so each fault names the last line read, not the
    // block's header.
    const auto at = [&]() { return path + ":" + std::to_string(number) + ": "; };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        RuleEndgame e;
        std::string side, kind;
        // The rule set is looked up by name, so a name holding a space cannot be written as one
        // field; see the underscores in Make_rule_endgames.
        if (!(fields >> e.rules_name >> side >> kind) || !Find_rule_set(e.rules_name, &e.id) ||
            e.id == RuleSetId::kRuneward || (side != "attackers" && side != "defenders") ||
            (kind != "in-one" && kind != "in-more" && kind != "opening")) {
            *fault = at() +
                     "expected \"NAME attackers|defenders in-one|in-more|opening\" (NAME a rule "
                     "set other than our own)";
            return false;
        }
        e.side = side == "attackers" ? kBlack : kWhite;
        e.in_one = kind == "in-one";
        e.opening = kind == "opening";
        e.line = number;
        const int n = Rule_set_of(e.id).size;
        // Up to n following lines are read as rows with no skipping, so a blank or '#' line inside
        // a block fails the row check. End of file stops the loop early, and the check below
        // catches that.
        while (static_cast<int>(e.rows.size()) < n && std::getline(in, line)) {
            ++number;
            // A row must be exactly n characters of t, T, K and '.'. A second K in one row is
            // rejected here; kings spread over several rows are counted after.
            if (static_cast<int>(line.size()) != n ||
                line.find_first_not_of("tTK.") != std::string::npos ||
                std::count(line.begin(), line.end(), 'K') > 1) {
                *fault = at() + "expected a row of " + std::to_string(n) + " of t, T, K and .";
                return false;
            }
            e.rows.push_back(line);
        }
        int kings = 0;
        for (const std::string& row : e.rows) {
            kings += static_cast<int>(std::count(row.begin(), row.end(), 'K'));
        }
        // For example, n = 7 with only 6 rows left before end of file, or seven rows with no K,
        // fails here.
        if (static_cast<int>(e.rows.size()) != n || kings != 1) {
            *fault = at() + "the position needs " + std::to_string(n) + " rows and one king";
            return false;
        }
        out->push_back(e);
    }
    return true;
}

std::string Rule_endgame_text(const RuleEndgame& e) {
    std::string text = e.rules_name + (e.side == kBlack ? " attackers" : " defenders") +
                       (e.opening  ? " opening\n"
                        : e.in_one ? " in-one\n"
                                   : " in-more\n");
    for (const std::string& row : e.rows) {
        text += row + "\n";
    }
    return text;
}

RuleGame Endgame_game(const RuleEndgame& e) {
    const RuleSet rules = Rule_set_of(e.id);
    const int n = rules.size;
    int16_t board[kMaxBoard][kMaxBoard] = {};
    for (int i = 0; i < n && i < static_cast<int>(e.rows.size()); ++i) {
        for (int col = 0; col < n; ++col) {
            const char c = e.rows[static_cast<size_t>(i)][static_cast<size_t>(col)];
            // Text row i is counted from the top and board rows from the bottom. With n = 7, the
            // first text row becomes board row 6.
            board[n - 1 - i][col] = c == 't'   ? kBlack
                                    : c == 'T' ? kWhite
                                    : c == 'K' ? kKing
                                               : kEmpty;
        }
    }
    return RuleGame(rules, board, e.side);
}

// New_game is called once, and the search then plays both sides. The loop also stops when the
// search gives no_move or a move Play refuses; half_moves counts only the moves played.
EndgamePlay Play_endgame(Search& search, RuleGame& game, const Limits& limits, int longest,
                         SearchClock* clock) {
    StillClock still;
    SearchClock& use = clock != nullptr ? *clock : still;
    search.New_game();
    EndgamePlay out;
    while (!game.Outcome().Over() && out.half_moves < longest) {
        const Report r = search.Think(game, limits, use);
        if (r.move == no_move || !game.Play(r.move).has_value()) {
            break;
        }
        ++out.half_moves;
    }
    out.outcome = game.Outcome();
    return out;
}

// The kind follows the count accepted so far: 0 defenders in one, 1 attackers in one, 2 defenders
// in more, 3 attackers in more. It only advances when an endgame is accepted, and the 400000 tries
// cap can return fewer than count.
std::vector<RuleEndgame> Make_rule_endgames(RuleSetId id, int count, uint32_t seed) {
    Seed_random(seed);
    const RuleSet rules = Rule_set_of(id);
    const int n = rules.size;
    const auto pick = [](int below) { return static_cast<int>(Random_number() % below); };
    Search search(4);
    std::vector<RuleEndgame> out;
    for (long tries = 0; static_cast<int>(out.size()) < count && tries < 400000; ++tries) {
        // The kinds in turn: escape in one, capture in one, more (defenders, then attackers).
        const int kind = static_cast<int>(out.size()) % 4;
        RuleEndgame e;
        e.id = id;
        e.rules_name = Rule_set_name(id);
        // Spaces become underscores so the name reads back as one field in Read_rule_endgames.
        for (char& c : e.rules_name) {
            c = c == ' ' ? '_' : c;
        }
        e.side = kind == 0 || kind == 2 ? kWhite : kBlack;
        e.in_one = kind < 2;
        e.rows.assign(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
        // Draws random squares until one is empty and neither a corner nor the throne. Text row r
        // maps to board row n - 1 - r for the corner and throne test.
        const auto place = [&](char piece) {
            for (;;) {
                const int r = pick(n);
                const int c = pick(n);
                const Square sq{static_cast<int16_t>(n - 1 - r), static_cast<int16_t>(c)};
                bool special = false;
                for (const Square& s : rules.corners.squares) {
                    special = special || s == sq;
                }
                for (const Square& s : rules.throne.squares) {
                    special = special || s == sq;
                }
                if (e.rows[r][c] == '.' && !special) {
                    e.rows[r][c] = piece;
                    return;
                }
            }
        };
        place('K');
        // Near the ends these rule sets are won by: the king on the edge where he escapes by a
        // corner, attackers beside him where they may take him.
        int kr = 0, kc = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (e.rows[r][c] == 'K') {
                    kr = r;
                    kc = c;
                }
            }
        }
        // Half the time, the king moves to a non-corner edge square: along is in 1..n-2 and edge
        // is 0 or n-1. With n = 7, along 3 and edge 6, kr = 6 gives row 6, column 3.
        if (e.side == kWhite && rules.escape == Escape::kCorner && pick(2) == 0) {
            e.rows[kr][kc] = '.';
            const int along = 1 + pick(n - 2);
            const int edge = pick(2) * (n - 1);
            kr = pick(2) == 0 ? edge : along;
            kc = kr == edge ? along : edge;
            e.rows[kr][kc] = 'K';
        }
        if (e.side == kBlack) {
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            // Between 1 and 3 attackers go on the first neighbours in the order down, up, right,
            // left. Neighbours off the board or already taken are skipped, so fewer may be placed.
            for (int i = 0, beside = 1 + pick(3); i < beside; ++i) {
                const int r = kr + steps[i][0];
                const int c = kc + steps[i][1];
                if (r >= 0 && r < n && c >= 0 && c < n && e.rows[r][c] == '.') {
                    e.rows[r][c] = 't';
                }
            }
        }
        for (int i = 0, d = 1 + pick(4); i < d; ++i) {
            place('T');
        }
        // With n = 7, between 3 and 9 attackers are placed, each by the retrying place().
        for (int i = 0, a = n / 2 + pick(n); i < a; ++i) {
            place('t');
        }
        RuleGame game = Endgame_game(e);
        // Positions already over, or with no move for the side to move, cannot be a win to find.
        if (game.Outcome().Over() || !game.Has_legal_move()) {
            continue;
        }
        const bool one = wins_in_one(game);
        if (one != e.in_one) {
            continue;
        }
        if (!e.in_one) {
            // Not won in one, and the search proves the win at depth 5.
            Limits limits;
            limits.depth = 5;
            StillClock still;
            // The search is reset before each try, so nothing from earlier candidates carries
            // over.
            search.New_game();
            const Report r = search.Think(game, limits, still);
            if (r.score * e.side < kWonScore) {
                continue;
            }
        }
        out.push_back(e);
    }
    return out;
}

// replier is the opponent of the side that just moved. Inside the loop, the name taken refers to
// the reply's play; the final line uses the parameter.
int Pieces_given_away(RuleGame& game, int taken) {
    const int16_t replier = game.Side();
    int worst = 0;
    for (const Move& reply : game.Legal_moves()) {
        const std::optional<RulePlay> taken = game.Play(reply);
        int lost = static_cast<int>(taken->captures.size());
        if (taken->outcome.Over()) {
            lost = taken->outcome.winner == replier ? kGameLost : 0;
        } else if (lost > 0) {
            int back = 0;
            for (const Move& answer : game.Legal_moves()) {
                const std::optional<RulePlay> again = game.Play(answer);
                // An answer that ends the game without replier winning counts as kGameLost taken
                // back. This makes that reply's loss negative, so it never sets worst. For
                // example, a reply taking 2 with the best answer taking 1 and taken = 1 gives
                // max(1 - 1, 0) = 0.
                back = std::max(back, again->outcome.Over() && again->outcome.winner != replier
                                          ? kGameLost
                                          : static_cast<int>(again->captures.size()));
                game.Take_back();
            }
            lost -= back;
        }
        game.Take_back();
        worst = std::max(worst, lost);
    }
    return worst >= kGameLost ? worst : std::max(worst - taken, 0);
}

int Least_given_away(RuleGame& game) {
    // Starting from kGameLost, a side with no legal move gets kGameLost.
    int least = kGameLost;
    for (const Move& other : game.Legal_moves()) {
        const int taken = static_cast<int>(game.Play(other)->captures.size());
        least = std::min(least, game.Outcome().Over() ? 0 : Pieces_given_away(game, taken));
        game.Take_back();
    }
    return least;
}

}  // namespace rw::strong
