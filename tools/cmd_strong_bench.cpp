// runeward-tool strong-bench: the strong search's speed on the bench positions against the
// game's search (moves made a second), the depth it reaches in a given time per board size, and
// the memory of its table. With --check FILE the strong search's signature (its move, score and
// moves made at the fixed depth on each bench position) is compared with FILE, so that a change
// meant only to make it faster is seen to search the same tree.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <string>

#include "ai/bench.h"
#include "ai/strong/strong_search.h"
#include "rules/rule_set.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

class WallClock : public strong::SearchClock {
  public:
    int64_t now_ms() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// Processor time, as the game's bench measures it.
double seconds_since(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// --rules: the strong search on each rule set's start (our own rules on 7 x 7 and 11 x 11 among
// them, through the same entry) for the share of time, or to a depth (depth > 0: the same moves
// and the same move chosen on every run of the same search, for a check that a change of speed
// changed nothing it decides): the depth reached, the moves made, the moves a second of
// processor time and the move chosen.
int rule_sets_bench(long ms, long depth, long hash) {
    WallClock clock;
    strong::Search search(static_cast<size_t>(hash));
    if (depth > 0) {
        std::printf("| rule set | depth | moves | moves/s | move |\n");
    } else {
        std::printf("| rule set | depth in %ld ms | moves | moves/s | move |\n", ms);
    }
    std::printf("|---|---|---|---|---|\n");
    std::vector<RuleSet> sets = {Runeward_rule_set(7), Runeward_rule_set(11)};
    for (const RuleSetId id : kRuleSetIds) {
        if (id != RuleSetId::kRuneward) {
            sets.push_back(Rule_set_of(id));
        }
    }
    for (const RuleSet& rules : sets) {
        RuleGame game(rules);
        search.New_game();
        strong::Limits limits;
        if (depth > 0) {
            limits.depth = static_cast<int>(depth);
        } else {
            limits.share_ms = ms;
        }
        const std::clock_t start = std::clock();
        const strong::Report report = search.Think(game, limits, clock);
        const double seconds = seconds_since(start);
        const std::string name = rules.name.empty() ? "our own " + std::to_string(rules.size) +
                                                          " x " + std::to_string(rules.size)
                                                    : rules.name;
        char move[kMoveTextSize];
        std::printf("| %s | %d | %" PRIu64 " | %.0f | %s |\n", name.c_str(), report.depth,
                    report.nodes, seconds > 0 ? static_cast<double>(report.nodes) / seconds : 0.0,
                    Format_move(report.move, move));
    }
    return 0;
}

int run_strong_bench(const std::vector<std::string>& args) {
    long depth = 0;
    long ms = 0;
    long hash = 0;
    if (!int_option(args, "--depth", 6, &depth) || !int_option(args, "--ms", 1000, &ms) ||
        !int_option(args, "--hash", static_cast<long>(strong::kDefaultHashMb), &hash)) {
        return 2;
    }
    if (depth < 1 || depth > strong::kMaxDepth || ms < 1 || hash < 1 || hash > 4096) {
        std::fprintf(stderr, "strong-bench: --depth 1 ... %d, --ms from 1, --hash 1 ... 4096\n",
                     strong::kMaxDepth);
        return 2;
    }
    if (std::find(args.begin(), args.end(), "--rules") != args.end()) {
        // A depth given with --rules searches to it; without one, by the clock.
        const bool by_depth = option(args, "--depth") != nullptr;
        return rule_sets_bench(ms, by_depth ? depth : 0, hash);
    }
    const std::string* expected_path = option(args, "--check");
    // One position only (for a profile of it): no signature, no depth table.
    const std::string* only = option(args, "--position");
    if (only != nullptr && expected_path != nullptr) {
        std::fprintf(stderr, "strong-bench: --check needs every position\n");
        return 2;
    }
    WallClock clock;
    strong::Search search(static_cast<size_t>(hash));
    // The default weights for both sides: the signature follows the search, not a weight set.
    search.Set_attackers_weights(false);
    // The tree depends on the depth and on the table's size: both head the signature.
    std::string signature =
        "depth " + std::to_string(depth) + " hash " + std::to_string(hash) + "\n";
    std::printf(
        "| position | game's search: moves | moves/s | strong, depth %ld: moves | moves/s |\n",
        depth);
    std::printf("|---|---|---|---|---|\n");
    uint64_t game_nodes = 0;
    uint64_t strong_nodes = 0;     // one search of each position
    uint64_t strong_searched = 0;  // the repeated ones included
    double game_seconds = 0;
    double strong_seconds = 0;
    for (int i = 0; i < Bench_position_count(); ++i) {
        if (only != nullptr && *only != Bench_position_name(i)) {
            continue;
        }
        const BenchResult game_result = Run_bench_position(i);
        Set_up_bench_position(i);
        search.New_game();
        strong::Limits limits;
        limits.depth = static_cast<int>(depth);
        // Short searches are repeated (each from an empty table, made empty outside the time
        // taken) to at least 200 ms of processor time, so that their speed is measured over
        // more than a few clock ticks.
        std::clock_t start = std::clock();
        strong::Report report = search.Think(limits, clock);
        double seconds = seconds_since(start);
        uint64_t searched = report.nodes;
        while (seconds < 0.2) {
            Set_up_bench_position(i);
            search.New_game();
            start = std::clock();
            report = search.Think(limits, clock);
            seconds += seconds_since(start);
            searched += report.nodes;
        }
        char move[kMoveTextSize];
        signature += std::string(game_result.name) + " move " + Format_move(report.move, move) +
                     " score " + std::to_string(report.score) + " moves " +
                     std::to_string(report.nodes) + "\n";
        std::printf("| %s | %" PRIu64 " | %.0f | %" PRIu64 " | %.0f |\n", game_result.name,
                    game_result.nodes,
                    game_result.seconds > 0
                        ? static_cast<double>(game_result.nodes) / game_result.seconds
                        : 0.0,
                    report.nodes, seconds > 0 ? static_cast<double>(searched) / seconds : 0.0);
        game_nodes += game_result.nodes;
        game_seconds += game_result.seconds;
        strong_nodes += report.nodes;
        strong_searched += searched;
        strong_seconds += seconds;
    }
    std::printf("| all | %" PRIu64 " | %.0f | %" PRIu64 " | %.0f |\n\n", game_nodes,
                game_seconds > 0 ? static_cast<double>(game_nodes) / game_seconds : 0.0,
                strong_nodes,
                strong_seconds > 0 ? static_cast<double>(strong_searched) / strong_seconds : 0.0);
    if (only != nullptr) {
        return 0;
    }
    std::printf(
        "| size | depth in %ld ms from the initial layout | moves | table bytes (--hash %ld) |\n",
        ms, hash);
    std::printf("|---|---|---|---|\n");
    for (int16_t n = 7; n <= 13; n = static_cast<int16_t>(n + 2)) {
        Set_board_size(game.params, n);
        Clear_rules_state();
        Start_position();
        search.New_game();
        strong::Limits limits;
        limits.share_ms = ms;
        int reached = 0;
        const strong::Report report =
            search.Think(limits, clock, [&](const strong::Report& r) { reached = r.depth; });
        std::printf("| %d x %d | %d%s | %" PRIu64 " | %zu |\n", n, n, reached,
                    report.complete ? "" : " (last one partly)", report.nodes,
                    search.Table().Bytes());
    }
    return check_signature(signature, expected_path, "The strong search's");
}

const RegisterCommand strong_bench_command(
    {"strong-bench",
     "[--depth N] [--ms MS] [--hash MB] [--check FILE | --position NAME]  (the strong search's "
     "speed and depth); --rules [--ms MS | --depth N] [--hash MB]  (its speed and depth "
     "from the start of each rule set, by the clock or to the depth)",
     run_strong_bench});

}  // namespace
}  // namespace rw::tool
