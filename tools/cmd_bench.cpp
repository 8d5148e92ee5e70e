// runeward-tool bench: searches the fixed bench positions and prints the search's signature.
// With --input-check the game's own input check runs in the search, with a real window.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "ai/bench.h"
#include "input_check.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

int run_bench(const std::vector<std::string>& args) {
    const bool input_check = std::find(args.begin(), args.end(), "--input-check") != args.end();
    if (input_check && !Install_real_input_check()) {
        return 1;
    }
    uint64_t nodes = 0;
    double seconds = 0;
    for (int i = 0; i < Bench_position_count(); ++i) {
        const BenchResult r = Run_bench_position(i);
        char move[kMoveTextSize];
        std::fprintf(stderr, "%-12s level %d  %-8s score %6d  nodes %10" PRIu64 "  %8.3f s\n",
                     r.name, r.level, Format_move(r.move, move), r.score, r.nodes, r.seconds);
        nodes += r.nodes;
        seconds += r.seconds;
    }
    if (input_check) {
        Remove_real_input_check();
        std::printf("With the game's input check:\n");
    }
    std::printf("Nodes searched: %" PRIu64 "\n", nodes);
    std::printf("Time: %.3f s\n", seconds);
    std::printf("Nodes/second: %.0f\n", seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0);
    return 0;
}

const RegisterCommand bench_command({"bench", "[--input-check]", run_bench});

}  // namespace
}  // namespace rw::tool
