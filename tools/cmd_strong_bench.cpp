// runeward-tool strong-bench: the strong search's speed on the bench positions against the
// game's search (moves made a second), the depth it reaches in a given time per board size, and
// the memory of its table.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "ai/bench.h"
#include "ai/strong/strong_search.h"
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
    WallClock clock;
    strong::Search search(static_cast<size_t>(hash));
    std::printf(
        "| position | game's search: moves | moves/s | strong, depth %ld: moves | moves/s |\n",
        depth);
    std::printf("|---|---|---|---|---|\n");
    uint64_t game_nodes = 0;
    uint64_t strong_nodes = 0;
    double game_seconds = 0;
    double strong_seconds = 0;
    for (int i = 0; i < Bench_position_count(); ++i) {
        const BenchResult game_result = Run_bench_position(i);
        Set_up_bench_position(i);
        search.New_game();
        strong::Limits limits;
        limits.depth = static_cast<int>(depth);
        const std::clock_t start = std::clock();
        const strong::Report report = search.Think(limits, clock);
        const double seconds = seconds_since(start);
        std::printf("| %s | %" PRIu64 " | %.0f | %" PRIu64 " | %.0f |\n", game_result.name,
                    game_result.nodes,
                    game_result.seconds > 0
                        ? static_cast<double>(game_result.nodes) / game_result.seconds
                        : 0.0,
                    report.nodes, seconds > 0 ? static_cast<double>(report.nodes) / seconds : 0.0);
        game_nodes += game_result.nodes;
        game_seconds += game_result.seconds;
        strong_nodes += report.nodes;
        strong_seconds += seconds;
    }
    std::printf("| all | %" PRIu64 " | %.0f | %" PRIu64 " | %.0f |\n\n", game_nodes,
                game_seconds > 0 ? static_cast<double>(game_nodes) / game_seconds : 0.0,
                strong_nodes,
                strong_seconds > 0 ? static_cast<double>(strong_nodes) / strong_seconds : 0.0);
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
    return 0;
}

const RegisterCommand strong_bench_command(
    {"strong-bench", "[--depth N] [--ms MS] [--hash MB]  (the strong search's speed and depth)",
     run_strong_bench});

}  // namespace
}  // namespace rw::tool
