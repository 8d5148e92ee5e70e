// The fixed bench positions whose searched-move total is the search's signature.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/ai_state.h"
#include "rules/position.h"

namespace rw {

struct BenchResult {
    const char* name;
    int16_t size;
    int16_t level;
    uint64_t nodes;  // moves made inside the search
    Move move;       // the move chosen
    int16_t score;   // score[0]
    double seconds;  // processor time of the search
};

// The profiles the bench plays with: black weighs material and the squares round the king,
// white its reach and the edge.
inline constexpr int16_t kBenchProfiles[2][kProfileSize] = {
    {20, 24, 30, 4, 6, 6, 1, 1, 0, 4, 6, 0, 0, 0, 0, 0, 0},
    {22, 20, 25, 6, 4, 8, 2, 1, 3, 3, 8, 0, 0, 0, 0, 0, 0},
};

int Bench_position_count();

// Sets up bench position i as Run_bench_position does, without searching it (for other
// searches to be measured on the same positions), and its name.
void Set_up_bench_position(int i);
const char* Bench_position_name(int i);

// Sets up bench position i (game_type 0, the bench profiles, a fresh search) and searches it
// once with calculate.
BenchResult Run_bench_position(int i);

// The 13 x 13 opening, the computer on both sides at level 4: a search of many seconds, for
// measuring how soon a key pauses it.
void Set_up_long_search();

// Prints the mean, median, 95th percentile and largest of the times from a key to the paused
// search's return; 1 (with a line saying so) when no search was paused.
int Report_pause_latencies(std::vector<double> milliseconds);

}  // namespace rw
