// The cost of the search's input check with a real window: one check as the search makes it
// every eleventh move, and the search of a bench position with and without the check.
#include <benchmark/benchmark.h>

#include "ai/bench.h"
#include "ai/search.h"
#include "game/game_screens.h"
#include "input_check.h"

namespace rw {
namespace {

bool window_open() {
    static const bool open = tool::Install_real_input_check();
    if (open) {
        set_search_host(nullptr);  // each case chooses its own
    }
    return open;
}

// One input check: what poll() asks of the host every eleventh searched move.
void BM_InputCheck(benchmark::State& state) {
    if (!window_open()) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game_screens().search_should_pause());
    }
}
BENCHMARK(BM_InputCheck);

// A middle-game bench position searched whole, without (0) and with (1) the input check.
void BM_SearchWithInputCheck(benchmark::State& state) {
    const bool with_check = state.range(0) != 0;
    if (with_check && !window_open()) {
        state.SkipWithError("no window");
        return;
    }
    set_search_host(with_check ? &game_screens() : nullptr);
    uint64_t nodes = 0;
    for (auto _ : state) {
        nodes += Run_bench_position(9).nodes;  // middle-11a
    }
    set_search_host(nullptr);
    state.counters["nodes_per_second"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchWithInputCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw

BENCHMARK_MAIN();
