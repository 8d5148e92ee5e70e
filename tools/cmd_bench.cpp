// runeward-tool bench: searches the fixed bench positions, plays the signature's self-play
// games, prints the search's speed and, with --check FILE, compares the signature with FILE.
// With --input-check the game's own input check runs in the search, with a real window.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "game/signature.h"
#include "input_check.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

uint64_t total_nodes = 0;
double total_seconds = 0;

void report(const BenchResult& r) {
    char move[kMoveTextSize];
    std::fprintf(stderr, "%-12s level %d  %-8s score %6d  nodes %10" PRIu64 "  %8.3f s\n", r.name,
                 r.level, Format_move(r.move, move), r.score, r.nodes, r.seconds);
    total_nodes += r.nodes;
    total_seconds += r.seconds;
}

int run_bench(const std::vector<std::string>& args) {
    const bool input_check = std::find(args.begin(), args.end(), "--input-check") != args.end();
    if (input_check && !Install_real_input_check()) {
        return 1;
    }
    const std::string signature = Search_signature(report);
    if (input_check) {
        Remove_real_input_check();
        std::printf("With the game's input check:\n");
    }
    std::printf("Nodes searched: %" PRIu64 "\n", total_nodes);
    std::printf("Time: %.3f s\n", total_seconds);
    std::printf("Nodes/second: %.0f\n",
                total_seconds > 0 ? static_cast<double>(total_nodes) / total_seconds : 0.0);
    return check_signature(signature, option(args, "--check"), "The search's");
}

const RegisterCommand bench_command({"bench", "[--check FILE] [--input-check]", run_bench});

}  // namespace
}  // namespace rw::tool
