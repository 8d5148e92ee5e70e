// The search's signature: what the search finds must not change unless it is meant to. Every
// bench position's move, score and searched-move count, their total, and a short self-play game
// per board size, as text. tests/ai/bench_signature.txt holds the committed signature; a test
// and `make bench` (the optimised build) compare with it.
#pragma once

#include <string>

#include "ai/bench.h"

namespace rw {

// Searches the bench positions and plays the self-play games; report, when given, sees each
// bench position's result as it comes (the bench prints the times).
std::string Search_signature(void (*report)(const BenchResult&) = nullptr);

}  // namespace rw
