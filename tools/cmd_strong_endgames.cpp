// runeward-tool strong-endgames: the strong search as the attackers against the strongest
// personality by the clock as the defenders, from each endgame of a file (the king alone against
// attackers enough to close every edge): does it take the king within the half-moves given?
// With --defenders it plays the defenders from positions where an escape is forced, and must
// escape; --make-escapes prints such positions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/profiles.h"
#include "ai/search.h"
#include "ai/strong/rule_endgames.h"
#include "ai/strong/strong_search.h"
#include "engine/engine_think.h"
#include "game/control_state.h"
#include "game/make_move.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "rules/tafl_text.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

struct Endgame {
    int16_t size = 0;
    std::vector<std::string> rows;
};

// Reads the blocks "size N" and N rows; false with the line at fault.
bool read_endgames(const std::string& path, std::vector<Endgame>* out, std::string* fault) {
    std::ifstream in(path);
    if (!in) {
        *fault = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        int n = 0;
        if (std::sscanf(line.c_str(), "size %d", &n) != 1 || n < 5 || n > kMaxBoard || n % 2 == 0) {
            *fault = path + ":" + std::to_string(number) + ": expected \"size N\"";
            return false;
        }
        Endgame e;
        e.size = static_cast<int16_t>(n);
        while (static_cast<int>(e.rows.size()) < n && std::getline(in, line)) {
            ++number;
            if (static_cast<int>(line.size()) != n ||
                line.find_first_not_of("BWK.") != std::string::npos) {
                *fault = path + ":" + std::to_string(number) + ": expected a row of " +
                         std::to_string(n) + " of B, W, K and .";
                return false;
            }
            e.rows.push_back(line);
        }
        if (static_cast<int>(e.rows.size()) != n) {
            *fault = path + ": the last position has too few rows";
            return false;
        }
        out->push_back(e);
    }
    return true;
}

// The clock of the generator's searches: they search to a depth.
class NoClock : public strong::SearchClock {
  public:
    int64_t now_ms() override { return 0; }
};

// The proved result of a search of the rules' position to the depth, from white's side: +1 the
// defenders win, -1 the attackers, 0 not proved.
int proved(strong::Search& search, int depth) {
    NoClock clock;
    strong::Limits limits;
    limits.depth = depth;
    search.New_game();
    const strong::Report r = search.Think(limits, clock);
    return r.score >= strong::kWonScore ? 1 : r.score <= -strong::kWonScore ? -1 : 0;
}

// Prints positions of the endgame file's form, sizes 7 to 13 in turn, each the defenders to
// move with an escape the search proves at depth 5 (the king, a few defenders and attackers on
// random squares), where no line is open yet and a search to depth 2 proves nothing: the king
// needs two moves or more, each answered.
int make_escapes(long count, long seed) {
    Seed_random(static_cast<uint32_t>(seed));
    strong::Search search(4);
    const auto pick = [](int below) { return static_cast<int>(Random_number() % below); };
    std::printf(
        "# Endgames where the defenders escape by force (runeward-tool strong-endgames "
        "--make-escapes %ld --seed %ld):\n# the defenders to move.\n",
        count, seed);
    for (long made = 0, tries = 0; made < count && tries < 200000; ++tries) {
        const int16_t n = static_cast<int16_t>(7 + 2 * (made % 4));
        std::vector<std::string> rows(static_cast<size_t>(n),
                                      std::string(static_cast<size_t>(n), '.'));
        const int centre = n / 2;
        const auto place = [&](char piece, bool inner) {
            for (;;) {
                const int r = inner ? 1 + pick(n - 2) : pick(n);
                const int c = inner ? 1 + pick(n - 2) : pick(n);
                if (rows[r][c] == '.' && !(r == centre && c == centre)) {
                    rows[r][c] = piece;
                    return;
                }
            }
        };
        place('K', true);
        for (int i = 0, d = 1 + pick(3); i < d; ++i) {
            place('W', false);
        }
        for (int i = 0, a = n + pick(n); i < a; ++i) {
            place('B', false);
        }
        std::vector<const char*> pointers;
        for (const std::string& r : rows) {
            pointers.push_back(r.c_str());
        }
        Set_up_position(pointers.data(), n, 1);
        int16_t attackers = 0, score = 0, fr = 0, fc = 0;
        if (End_test(&attackers, &score, &fr, &fc, game.last_capture_index) != 0 ||
            strong::Search::Decided() != 0 || strong::Search::Legal_moves().empty()) {
            continue;
        }
        // No line open now, nothing proved at depth 2, the escape proved at depth 5.
        strong::Features f;
        strong::Evaluate(strong::Default_weights(game.params.board_size), &f);
        if (f.open_lines > 0 || proved(search, 2) != 0 || proved(search, 5) != 1) {
            continue;
        }
        std::printf("size %d\n", n);
        for (const std::string& r : rows) {
            std::printf("%s\n", r.c_str());
        }
        ++made;
    }
    return 0;
}

// --openings G: G games of the rule set opened by two random half-moves (seeds 1 to G), then the
// strong search by the clock on both sides for --half-moves; every move of the search that
// leaves a piece to be taken at the next reply for nothing in return (an exchange is not), where
// another move would not (strong::Pieces_given_away, Least_given_away).
int openings(RuleSetId id, const std::vector<std::string>& args) {
    long games = 0, ms = 0, longest = 0;
    if (!int_option(args, "--openings", 4, &games) || !int_option(args, "--ms", 1000, &ms) ||
        !int_option(args, "--half-moves", 12, &longest) || games < 1 || games > 100 || ms < 1 ||
        longest < 1 || longest > 300) {
        std::fprintf(stderr,
                     "strong-endgames: --rules NAME --openings 1 ... 100 [--ms MS] [--half-moves "
                     "1 ... 300]\n");
        return 2;
    }
    engine::SteadyClock clock;
    strong::Search search(16);
    int moves = 0, given = 0;
    for (long g = 1; g <= games; ++g) {
        Seed_random(static_cast<uint32_t>(g));
        RuleGame game(Rule_set_of(id));
        for (int i = 0; i < 2; ++i) {
            const std::vector<Move> legal = game.Legal_moves();
            game.Play(legal[static_cast<size_t>(Random_number()) % legal.size()]);
        }
        search.New_game();
        std::printf("game %ld:", g);
        for (long ply = 0; ply < longest && !game.Outcome().Over(); ++ply) {
            strong::Limits limits;
            limits.share_ms = ms;
            const Move m = search.Think(game, limits, clock).move;
            const int least = strong::Least_given_away(game);
            const std::optional<RulePlay> play = m == no_move ? std::nullopt : game.Play(m);
            if (!play.has_value()) {
                std::fprintf(stderr, "strong-endgames: no legal move from the search\n");
                return 1;
            }
            const int taken = static_cast<int>(play->captures.size());
            const int lost = game.Outcome().Over() ? 0 : strong::Pieces_given_away(game, taken);
            char text[kMoveTextSize];
            std::printf(" %s", Format_move(m, text));
            ++moves;
            if (lost > std::max(0, least)) {
                std::printf("(gives %d)", lost);
                ++given;
            }
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf(
        "\n%s: %d of %d moves of the search gave a piece away for nothing (%ld ms a move).\n",
        Rule_set_name(id), given, moves, ms);
    return given == 0 ? 0 : 1;
}

// With --rules: the endgames of a rule set (the file's blocks of that rule set), the strong
// search on both sides; or --make-wins prints such endgames made at random.
int rule_set_endgames(const std::vector<std::string>& args, const std::string& name) {
    RuleSetId id{};
    if (!Find_rule_set(name, &id) || id == RuleSetId::kRuneward) {
        std::fprintf(stderr,
                     "strong-endgames: --rules takes Brandubh, Tablut, Sea_Battle, Fetlar, "
                     "Copenhagen or Tawlbwrdd (our own rules play without --rules)\n");
        return 2;
    }
    long make = 0, seed = 0, ms = 0, longest = 0;
    if (option(args, "--make-wins") != nullptr) {
        if (!int_option(args, "--make-wins", 8, &make) || !int_option(args, "--seed", 1, &seed) ||
            make < 1 || make > 1000 || seed < 0) {
            std::fprintf(stderr, "strong-endgames: --make-wins 1 ... 1000 [--seed S]\n");
            return 2;
        }
        std::printf(
            "# %s: won for the side to move (runeward-tool strong-endgames --rules %s "
            "--make-wins %ld --seed %ld)\n",
            Rule_set_name(id), name.c_str(), make, seed);
        for (const strong::RuleEndgame& e :
             strong::Make_rule_endgames(id, static_cast<int>(make), static_cast<uint32_t>(seed))) {
            std::printf("%s", strong::Rule_endgame_text(e).c_str());
        }
        return 0;
    }
    if (option(args, "--openings") != nullptr) {
        return openings(id, args);
    }
    const std::string* file = option(args, "--file");
    if (file == nullptr || !int_option(args, "--ms", 200, &ms) ||
        !int_option(args, "--half-moves", 20, &longest) || ms < 1 || longest < 1 ||
        longest > 1000) {
        std::fprintf(stderr,
                     "strong-endgames: --rules NAME --file FILE [--ms MS from 1] [--half-moves "
                     "1 ... 1000]\n");
        return 2;
    }
    std::vector<strong::RuleEndgame> endgames;
    std::string fault;
    if (!strong::Read_rule_endgames(*file, &endgames, &fault)) {
        std::fprintf(stderr, "strong-endgames: %s\n", fault.c_str());
        return 2;
    }
    engine::SteadyClock clock;
    strong::Search search(16);
    int played = 0, won = 0;
    std::printf("| line | to move | result | half-moves |\n|---|---|---|---|\n");
    for (const strong::RuleEndgame& e : endgames) {
        if (e.id != id || e.opening) {
            continue;
        }
        RuleGame game = strong::Endgame_game(e);
        strong::Limits limits;
        limits.share_ms = ms;
        const strong::EndgamePlay play =
            strong::Play_endgame(search, game, limits, static_cast<int>(longest), &clock);
        const bool converted = play.outcome.winner == e.side && (!e.in_one || play.half_moves == 1);
        ++played;
        won += converted ? 1 : 0;
        std::printf("| %d | %s | %s%s | %d |\n", e.line, Side_name(e.side),
                    End_reason_name(play.outcome.reason),
                    converted                       ? ""
                    : play.outcome.winner == e.side ? " (late)"
                                                    : " (not won)",
                    play.half_moves);
        std::fflush(stdout);
    }
    std::printf("\n%s: converted %d of %d endgames (%ld ms a move).\n", Rule_set_name(id), won,
                played, ms);
    return played > 0 && won == played ? 0 : 1;
}

int run_strong_endgames(const std::vector<std::string>& args) {
    if (const std::string* rules = option(args, "--rules"); rules != nullptr) {
        return rule_set_endgames(args, *rules);
    }
    long make = 0, seed = 0;
    if (option(args, "--make-escapes") != nullptr) {
        if (!int_option(args, "--make-escapes", 20, &make) ||
            !int_option(args, "--seed", 1, &seed) || make < 1 || seed < 0) {
            std::fprintf(stderr, "strong-endgames: --make-escapes COUNT [--seed S]\n");
            return 2;
        }
        return make_escapes(make, seed);
    }
    const std::string* file = option(args, "--file");
    const bool defenders = std::find(args.begin(), args.end(), "--defenders") != args.end();
    long ms = 0, longest = 0, personality = 0;
    if (file == nullptr || !int_option(args, "--ms", 200, &ms) ||
        !int_option(args, "--half-moves", 200, &longest) ||
        !int_option(args, "--personality", 16, &personality)) {
        std::fprintf(stderr, "strong-endgames: --file FILE is needed\n");
        return 2;
    }
    if (ms < 1 || longest < 1 || longest > 1000 || personality < 0 ||
        personality >= kPersonalities) {
        std::fprintf(stderr,
                     "strong-endgames: --ms from 1, --half-moves 1 ... 1000, --personality 0 ... "
                     "%d\n",
                     kPersonalities - 1);
        return 2;
    }
    std::vector<Endgame> endgames;
    std::string fault;
    if (!read_endgames(*file, &endgames, &fault)) {
        std::fprintf(stderr, "strong-endgames: %s\n", fault.c_str());
        return 2;
    }
    Read_strategy_file();
    engine::SteadyClock clock;
    strong::Search search(16);
    // The strong search plays the attackers (the attackers to move) and must take the king, or
    // with --defenders plays the defenders (the defenders to move) and must escape.
    const int16_t strong_side = defenders ? 1 : -1;
    const char* const done = defenders ? "king escaped" : "king taken";
    int reached = 0;
    std::printf("| no. | size | result | half-moves |\n|---|---|---|---|\n");
    for (size_t i = 0; i < endgames.size(); ++i) {
        const Endgame& e = endgames[i];
        New_computer_game(e.size, 1);
        control = ControlState{};
        players.black_personality = players.white_personality = static_cast<int16_t>(personality);
        engine::Set_thinking_level(1, nullptr);
        std::vector<const char*> rows;
        for (const std::string& r : e.rows) {
            rows.push_back(r.c_str());
        }
        Set_up_position(rows.data(), e.size, strong_side);
        Clear_search_state();
        Check_end_of_game();
        search.New_game();
        int played = 0;
        while (game.game_over == 0 && played < longest) {
            Move m = no_move;
            if (game.side == strong_side) {
                strong::Limits limits;
                limits.share_ms = ms;
                m = search.Think(limits, clock).move;
            } else {
                m = engine::Search_by_clock(ms, nullptr, clock, [](const engine::LevelReport&) {
                    }).move;
            }
            if (m == no_move) {
                break;
            }
            Make_move(m, 0, 0);
            ++played;
        }
        // How the game ended, as the rules say; a game stopped by the half-moves goes on.
        const GameStatus status =
            game.game_over != 0 ? Game_status(StatusCheck::kWithoutMoves) : GameStatus{};
        const bool won = status.winner == strong_side;
        reached += won ? 1 : 0;
        std::printf("| %zu | %d x %d | %s | %d |\n", i + 1, e.size, e.size,
                    won             ? done
                    : status.Over() ? End_reason_name(status.reason)
                                    : "neither",
                    played);
        std::fflush(stdout);
    }
    std::printf("\n%s in %d of %zu endgames within %ld half-moves (%ld ms a move).\n",
                defenders ? "The king escaped" : "The king taken", reached, endgames.size(),
                longest, ms);
    return 0;
}

const RegisterCommand strong_endgames_command(
    {"strong-endgames",
     "--file FILE [--defenders] [--ms MS] [--half-moves N] [--personality K]  (the strong "
     "search as the attackers, or the defenders, from each endgame of FILE against a "
     "personality by the clock); --make-escapes COUNT [--seed S]  (prints endgames where the "
     "defenders escape by force); --rules NAME (--file FILE [--ms MS] [--half-moves N] | "
     "--make-wins COUNT [--seed S] | --openings G [--ms MS] [--half-moves N])  (a rule set's "
     "endgames, won for the side to move, the strong search on both sides; or prints such "
     "endgames made at random; or G openings of the search, with the moves that give a piece "
     "away for nothing)",
     run_strong_endgames});

}  // namespace
}  // namespace rw::tool
