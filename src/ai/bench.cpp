// The bench positions: every initial layout and some middle-game positions, each searched at
// a level the settings allow for its size, with fixed profiles and no noise.
#include "ai/bench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace rw {
namespace {

// One entry of kPositions. set_up hands size and level to New_computer_game, and hands side and
// rows to Set_up_position only when rows is given.
struct BenchPosition {
    const char* name;
    int16_t level;
    // The table uses -1 and 1. For the initial-layout entries it is never read, since
    // Start_position sets up those games.
    int16_t side;  // to move
    // Rows from the top of the board (row n - 1) down to row 0; nullptr for the initial layout
    // of `size`.
    const char* rows[kMaxBoard];
    int16_t size;
};

// B black, W white, K king, . empty.
// clang-format off
const BenchPosition kPositions[] = {
    {"start-5", 4, -1, {nullptr}, 5},
    {"start-7", 3, -1, {nullptr}, 7},
    {"start-9", 4, -1, {nullptr}, 9},
    {"start-11", 4, -1, {nullptr}, 11},
    {"start-13", 3, -1, {nullptr}, 13},
    {"middle-7a", 4, -1,
     {".B.BBB.", ".K.W..B", "B.....W", "W...WW.", "B.W...W", ".B.B.WB", "..B.BB."}, 7},
    {"middle-7b", 4, 1,
     {"...BBB.", ".BBW..B", "B..WW..", "B.K...B", "W..W..B", "BW....B", ".BB.BB."}, 7},
    {"middle-9a", 4, -1,
     {"...BBB.B.", "..B......", ".B.....W.", "B......W.", ".....W..B", "...W..B.B", ".BK....W.",
      ".W....B..", "...BBB..."},
     9},
    {"middle-9b", 3, 1,
     {"...BBB.B.", "..B......", ".B.....W.", "B......W.", ".....W..B", "...W..B.B", ".BK....W.",
      ".W....B..", "..B.BB..."},
     9},
    {"middle-11a", 4, -1,
     {"....BBBB...", "...B......W", "B.B........", ".....W....B", "B.W..WW...B", ".B....WW..B",
      ".....WW...B", "B..........", "BWK......B.", "........B..", "..BWBBBB..."},
     11},
    {"middle-11b", 3, 1,
     {"....BBBB...", "...B......W", "B.B........", ".....W....B", "B.W..WW...B", ".B....WW..B",
      ".....WW...B", "B..........", "BWK......B.", "..B.....B..", "...WBBBB..."},
     11},
    {"middle-13a", 3, -1,
     {"...BBBBB.....", "..B.....B....", ".B.....W.B...", "B.....W...B..", "B..........B.",
      "B....WW.....B", "B..WWW..WW...", "B....WW.....B", "B.....W.....B", "B.W.........B",
      ".....W...BK..", ".B....B....B.", "...BBB.BB.WB."},
     13},
    {"middle-13b", 2, -1,
     {"...BBBB.B...W", "..B..........", ".B.......W..B", "B......B.....", "B.........B..",
      "B....W...W.B.", "B...W...K..B.", "B.....W....WB", "B.....W...B..", ".....W.....B.",
      "W........B...", "...W.W..B....", "...B.BBB....."},
     13},
};
// clang-format on

void set_up(const BenchPosition& position) {
    // The profiles are copied after Apply_settings, so the bench profiles stay in place whatever
    // that call writes into ai.active_profile.
    New_computer_game(position.size, position.level);
    Apply_settings();
    std::memcpy(ai.active_profile[0], kBenchProfiles[0], sizeof kBenchProfiles[0]);
    std::memcpy(ai.active_profile[1], kBenchProfiles[1], sizeof kBenchProfiles[1]);
    // A fixed seed gives every run the same random state, so node counts and chosen moves can be
    // compared between runs.
    Seed_random(1);
    // A null first row marks an initial-layout entry. Only those entries use Start_position.
    if (position.rows[0] == nullptr) {
        Start_position();
        return;
    }
    Set_up_position(position.rows, position.size, position.side);
}

}  // namespace

int Bench_position_count() {
    // There are 13 entries: five initial layouts and eight middle-game positions.
    return static_cast<int>(sizeof kPositions / sizeof kPositions[0]);
}

// i is not checked. It must lie in 0 ... Bench_position_count() - 1, as for Bench_position_name
// and Run_bench_position.
void Set_up_bench_position(int i) {
    set_up(kPositions[i]);
}

const char* Bench_position_name(int i) {
    return kPositions[i].name;
}

BenchResult Run_bench_position(int i) {
    const BenchPosition& position = kPositions[i];
    set_up(position);
    // Nodes are taken as a difference, so the result does not rely on ai.nodes being zero before
    // the search.
    const uint64_t before = ai.nodes;
    // std::clock measures the processor time of this process, not wall time.
    const std::clock_t start = std::clock();
    const Move move = calculate();
    const std::clock_t stop = std::clock();
    BenchResult result{};
    result.name = position.name;
    result.size = position.size;
    result.level = position.level;
    result.nodes = ai.nodes - before;
    result.move = move;
    result.score = ai.score[0];
    result.seconds = static_cast<double>(stop - start) / CLOCKS_PER_SEC;
    return result;
}

// Both sides get one profile. It differs from kBenchProfiles[0] only at index 8, where it has 3
// instead of 0.
void Set_up_long_search() {
    New_computer_game(13, 4);
    Apply_settings();
    const int16_t profile[kProfileSize] = {20, 24, 30, 4, 6, 6, 1, 1, 3, 4, 6, 0, 0, 0, 0, 0, 0};
    std::memcpy(ai.active_profile[0], profile, sizeof profile);
    std::memcpy(ai.active_profile[1], profile, sizeof profile);
    Seed_random(1);
    Start_position();
}

// The vector is taken by value, so sorting it leaves the caller's copy unchanged.
int Report_pause_latencies(std::vector<double> milliseconds) {
    if (milliseconds.empty()) {
        std::printf("No search was paused\n");
        return 1;
    }
    // Sorting lets the median and the percentile be read by index. For n = 10, the median is
    // element 5 (the upper of the two middle values) and the 95th percentile is element 9, the
    // largest.
    std::sort(milliseconds.begin(), milliseconds.end());
    double sum = 0;
    for (double ms : milliseconds) {
        sum += ms;
    }
    const size_t n = milliseconds.size();
    std::printf(
        "Pause latency over %zu keys: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, "
        "max %.2f ms\n",
        n, sum / static_cast<double>(n), milliseconds[n / 2], milliseconds[n * 95 / 100],
        milliseconds.back());
    // 0 means a report was printed. 1 means no search was paused.
    return 0;
}

}  // namespace rw
