// runeward-tool strong-rules-match: the strong search against itself on any rule set, one side
// with more time than the other, colours swapped game by game, the referee of any rule set
// deciding; the score, the wins of each side and the positions a second.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/strong/strong_search.h"
#include "engine/engine_think.h"
#include "rules/random.h"
#include "rules/rule_set.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// One side of the match. Its search is reused across games (New_game resets it each game), while
// nodes and thinking_ms add up over the whole match and feed only the positions-a-second line at
// the end.
struct Player {
    strong::Search search{16};
    long ms = 0;
    uint64_t nodes = 0;
    int64_t thinking_ms = 0;
};

// Checks every option before playing. The games must be even and at least 2, so that each pair
// plays both colours. --odds-ms defaults to --ms, which gives an even match.
int run_strong_rules_match(const std::vector<std::string>& args) {
    const std::string* rules_text = option(args, "--rules");
    long games = 0, ms = 0, odds_ms = 0, seed = 0, longest = 0, random_moves = 0;
    if (rules_text == nullptr || !int_option(args, "--games", 40, &games) ||
        !int_option(args, "--ms", 1000, &ms) || !int_option(args, "--odds-ms", ms, &odds_ms) ||
        !int_option(args, "--seed", 1, &seed) || !int_option(args, "--half-moves", 300, &longest) ||
        !int_option(args, "--random-moves", 2, &random_moves) || games < 2 || games % 2 != 0 ||
        ms < 1 || odds_ms < 1 || seed < 0 || longest < 1 || random_moves < 0 || random_moves > 8) {
        std::fprintf(stderr,
                     "strong-rules-match: --rules NAME|STRING [--games EVEN N] [--ms MS] "
                     "[--odds-ms MS] [--seed S] [--half-moves N] [--random-moves 0 ... 8]\n");
        return 2;
    }
    RuleSet rules;
    RuleSetId id{};
    std::string reason;
    // --rules is first looked up as a name in the table. Failing that, it is read as a rule-set
    // string, and the reader's reason is printed if that fails too.
    if (Find_rule_set(*rules_text, &id)) {
        rules = Rule_set_of(id);
    } else if (!Read_rule_set(*rules_text, &rules, &reason)) {
        std::fprintf(stderr, "strong-rules-match: %s\n", reason.c_str());
        return 2;
    }
    // --show-moves counts both when it takes a value and when it stands alone as a bare flag.
    const bool show_moves = option(args, "--show-moves") != nullptr ||
                            std::find(args.begin(), args.end(), "--show-moves") != args.end();
    // --hand-weights: the --odds-ms player plays with the rule set's hand-set weights (a check
    // of fitted weights against them).
    const bool hand = std::find(args.begin(), args.end(), "--hand-weights") != args.end();
    engine::SteadyClock clock;
    Player players[2];  // 0: --ms, 1: --odds-ms
    players[0].ms = ms;
    players[1].ms = odds_ms;
    // Built even without --hand-weights. It is declared at function scope, so the address handed
    // to players[1] stays valid through every game.
    const strong::RuleWeights hand_weights = strong::Hand_rule_weights(rules);
    if (hand) {
        players[1].search.Set_rule_weights(&hand_weights);
    }
    // Each win of player 0 adds 1 and each game without a winner adds 0.5. For example, 20 wins
    // and 5 draws in 40 games give 22.5.
    double score = 0;       // of player 0
    int side_wins[2] = {};  // the attackers', the defenders'
    int draws = 0;
    long total_half_moves = 0;
    std::printf("| game | attackers | defenders | result | half-moves |\n|---|---|---|---|---|\n");
    for (long g = 0; g < games; ++g) {
        // Each pair of games opens with the same random moves, the colours swapped.
        Seed_random(static_cast<uint32_t>(seed * 1000 + g / 2));
        // Player 0 attacks in even games and player 1 in odd ones.
        const int attacker_player = static_cast<int>(g % 2);
        RuleGame game(rules);
        // The random opening stops early if it ends the game.
        for (long i = 0; i < random_moves && !game.Outcome().Over(); ++i) {
            const std::vector<Move> moves = game.Legal_moves();
            game.Play(moves[static_cast<size_t>(Random_number()) % moves.size()]);
        }
        for (Player& p : players) {
            p.search.New_game();
        }
        while (!game.Outcome().Over() && game.Half_moves() < longest) {
            // Black is the attackers, so the side to move picks the attacking player or the other
            // one.
            Player& p = players[game.Side() == kBlack ? attacker_player : 1 - attacker_player];
            strong::Limits limits;
            limits.share_ms = p.ms;
            const strong::Report r = p.search.Think(game, limits, clock);
            p.nodes += r.nodes;
            p.thinking_ms += r.elapsed_ms;
            if (show_moves) {
                char text[kMoveTextSize];
                std::printf("%s(%d %d) ", Format_move(r.move, text), r.depth, r.score);
            }
            // A search that returns no move, or a move the referee refuses, ends the whole match
            // with status 1.
            if (r.move == no_move || !game.Play(r.move).has_value()) {
                std::fprintf(stderr, "strong-rules-match: no legal move from the search\n");
                return 1;
            }
        }
        const RuleOutcome o = game.Outcome();
        // -1 when the outcome names neither side, and such a game scores half for player 0. A game
        // cut off by --half-moves counts the same way whenever its outcome names no winner.
        const int winner_player = o.winner == kBlack   ? attacker_player
                                  : o.winner == kWhite ? 1 - attacker_player
                                                       : -1;
        score += winner_player == 0 ? 1.0 : winner_player < 0 ? 0.5 : 0.0;
        if (o.winner == 0) {
            ++draws;
        } else {
            ++side_wins[o.winner == kBlack ? 0 : 1];
        }
        total_half_moves += game.Half_moves();
        // The two columns give the thinking time of the attacking and the defending player. A game
        // that did not end shows "half-move limit" in place of a reason.
        std::printf("| %ld | %ld ms | %ld ms | %s%s | %d |\n", g + 1, players[attacker_player].ms,
                    players[1 - attacker_player].ms,
                    o.winner == kBlack   ? "attackers won, "
                    : o.winner == kWhite ? "defenders won, "
                                         : "draw, ",
                    o.Over() ? End_reason_name(o.reason) : "half-move limit", game.Half_moves());
        std::fflush(stdout);
    }
    // Nodes per second of thinking. For example, 2,000,000 nodes in 4000 ms give 500,000. It is 0
    // when no time was measured, which avoids a division by zero.
    const auto rate = [](const Player& p) {
        return p.thinking_ms > 0
                   ? static_cast<double>(p.nodes) * 1000.0 / static_cast<double>(p.thinking_ms)
                   : 0.0;
    };
    std::printf("\n%s, %ld games: %ld ms scored %.1f of %ld (%.1f %%) against %ld ms%s.\n",
                rules.name.empty() ? rules_text->c_str() : rules.name.c_str(), games, ms, score,
                games, 100.0 * score / static_cast<double>(games), odds_ms,
                hand ? " with the hand-set weights" : "");
    std::printf("Attackers won %d, defenders won %d, draws %d; %.1f half-moves a game.\n",
                side_wins[0], side_wins[1], draws,
                static_cast<double>(total_half_moves) / static_cast<double>(games));
    std::printf("Positions a second: %.0f (%ld ms), %.0f (%ld ms).\n", rate(players[0]), ms,
                rate(players[1]), odds_ms);
    // Returns 0 whatever the score; the result is only reported.
    return 0;
}

const RegisterCommand strong_rules_match_command(
    {"strong-rules-match",
     "--rules NAME|STRING [--games EVEN N] [--ms MS] [--odds-ms MS] [--seed S] [--half-moves N] "
     "[--random-moves K] [--show-moves] [--hand-weights]  (the strong search against itself on a "
     "rule set, --ms against --odds-ms a move (that side with the hand-set weights with "
     "--hand-weights), colours swapped, each pair opened by K random moves; the score, the "
     "wins of each side, positions a second)",
     run_strong_rules_match});

}  // namespace
}  // namespace rw::tool
