// Google Benchmark cases of the computer player: move generation, evaluation, making and taking
// back a search move, and one bench position searched whole.
#include <benchmark/benchmark.h>

#include <cstring>

#include "ai/ai_state.h"
#include "ai/analysis.h"
#include "ai/bench.h"
#include "ai/board_masks.h"
#include "ai/evaluate.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "rules/rules.h"

namespace rw {
namespace {

// The 13 x 13 initial layout after a few moves, black to move, at ply 1 of a search.
void set_up_13(int16_t side) {
    New_computer_game(13, 3);
    Start_position();
    Apply_settings();
    const int16_t profile[kProfileSize] = {20, 24, 30, 4, 6, 6, 1, 1, 3, 4, 6, 0, 0, 0, 0, 0, 0};
    std::memcpy(ai.active_profile[0], profile, sizeof profile);
    std::memcpy(ai.active_profile[1], profile, sizeof profile);
    // Open the position a little: two black and two white moves.
    for (const char* text : {"d1-d3", "g4-c4", "m4-k4", "f6-f3"}) {
        Move m{};
        Read_move(text, &m);
        Move_piece(m);
        game.side = static_cast<int16_t>(-game.side);
    }
    game.side = side;
    game.player = side == -1 ? 0 : 1;
    game.ply = 1;
    load_search_position();
}

void BM_GenerateMoves(benchmark::State& state) {
    set_up_13(-1);
    const int16_t depth = static_cast<int16_t>(state.range(0));
    Analysis a{};
    int16_t terminal = 0;
    const int16_t flags = analyse_position(&a, &terminal, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generate_moves(a, flags, depth));
    }
}
// Depth 1 generates every move; depth 0 puts ply 1 beyond the nominal depth (captures only).
BENCHMARK(BM_GenerateMoves)->Arg(1)->Arg(0);

void BM_AnalysePosition(benchmark::State& state) {
    set_up_13(-1);
    Analysis a{};
    int16_t terminal = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyse_position(&a, &terminal, 0));
    }
}
BENCHMARK(BM_AnalysePosition);

void BM_Evaluate(benchmark::State& state) {
    set_up_13(1);
    Analysis a{};
    int16_t terminal = 0;
    analyse_position(&a, &terminal, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(a));
    }
}
BENCHMARK(BM_Evaluate);

void BM_MakeAndTakeBack(benchmark::State& state) {
    set_up_13(-1);
    Analysis a{};
    int16_t terminal = 0;
    game.move_count[1] =
        static_cast<int16_t>(generate_moves(a, analyse_position(&a, &terminal, 0), 1));
    const int count = game.move_count[1];
    int k = 1;
    for (auto _ : state) {
        make_search_move(k);
        take_back_search_move(k);
        k = k == count ? 1 : k + 1;
    }
}
BENCHMARK(BM_MakeAndTakeBack);

void BM_BenchPosition(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Run_bench_position(i).nodes);
    }
}
BENCHMARK(BM_BenchPosition)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw

BENCHMARK_MAIN();
