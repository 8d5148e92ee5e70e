// The signature text: the bench positions, then a short self-play game per board size.
#include "game/signature.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "ai/ai_state.h"
#include "game/selfplay.h"

namespace rw {
namespace {

// The self-play games: the bench's profiles (no strategy file), a fixed seed, a few moves.
constexpr int16_t kSizes[] = {5, 7, 9, 11, 13};
constexpr int kTranscriptHalfMoves = 12;
constexpr int16_t kTranscriptLevel = 2;

std::string transcript(int16_t size) {
    SelfPlayOptions options;
    options.size = size;
    options.level = kTranscriptLevel;
    // With both profiles given, the personalities only name the sides, and Self_play reads no
    // strategy file.
    options.black = 1;
    options.white = 2;
    // Must stay 1: the heading line written for each game says seed 1.
    options.seed = 1;
    options.max_half_moves = kTranscriptHalfMoves;
    options.black_profile_given = options.white_profile_given = true;
    std::memcpy(options.black_profile, kBenchProfiles[0], sizeof options.black_profile);
    std::memcpy(options.white_profile, kBenchProfiles[1], sizeof options.white_profile);
    return Self_play_text(options);
}

}  // namespace

std::string Search_signature(void (*report)(const BenchResult&)) {
    std::string text;
    char line[160];
    uint64_t nodes = 0;
    for (int i = 0; i < Bench_position_count(); ++i) {
        // The report sees each result before its line is added to the text.
        const BenchResult r = Run_bench_position(i);
        if (report != nullptr) {
            report(r);
        }
        char move[kMoveTextSize];
        std::snprintf(line, sizeof line, "%s move %s score %d nodes %" PRIu64 "\n", r.name,
                      Format_move(r.move, move), r.score, r.nodes);
        text += line;
        // The searched-move counts of all the bench positions add up to the total line written
        // after the loop.
        nodes += r.nodes;
    }
    std::snprintf(line, sizeof line, "Nodes searched: %" PRIu64 "\n", nodes);
    text += line;
    // One game for each size from 5 to 13, in that order, each stopped after kTranscriptHalfMoves
    // (12) half-moves at level 2, so every game ends with "RESULT unfinished" unless it ends
    // sooner.
    for (const int16_t size : kSizes) {
        std::snprintf(line, sizeof line, "Self-play %d x %d, level %d, seed 1:\n", size, size,
                      kTranscriptLevel);
        text += line;
        text += transcript(size);
    }
    return text;
}

}  // namespace rw
