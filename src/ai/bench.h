// The fixed bench positions whose searched-move total is the search's signature.
#pragma once

#include <cstdint>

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

int Bench_position_count();

// Sets up bench position i (game_type 0, the bench profiles, a fresh search) and searches it
// once with calculate.
BenchResult Run_bench_position(int i);

}  // namespace rw
