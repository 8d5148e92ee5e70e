// runeward-tool strong-times: how long the strong player (Mani Time-Reckoner) takes a move in
// the game at a thinking level: he plays both sides from the initial layout through the game's
// own search call, and each half-move's time and depth are printed, with their median.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ai/ai_state.h"
#include "ai/search.h"
#include "ai/strong_player.h"
#include "core/play_mode.h"
#include "rules/rules.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// Without a parsed option it returns 2 at once. Out-of-range values print the accepted ranges
// first.
int run_strong_times(const std::vector<std::string>& args) {
    long size = 0;
    long level = 0;
    long moves = 0;
    if (!int_option(args, "--size", 7, &size) || !int_option(args, "--level", 1, &level) ||
        !int_option(args, "--moves", 6, &moves)) {
        return 2;
    }
    if (size < 5 || size > 13 || size % 2 == 0 || level < 1 || level > 8 || moves < 1) {
        std::fprintf(stderr,
                     "strong-times: --size 5, 7, 9, 11 or 13, --level 1 ... 8, --moves "
                     "from 1\n");
        return 2;
    }
    Set_classic_mode(false);
    Clear_rules_state();
    Clear_search_state();
    // The size must be set before Start_position, which lays out the board of that size. The
    // strong player is reset only after that.
    game.params.board_size = static_cast<int16_t>(size);
    Start_position();
    Strong_new_game();
    game.params.game_type = 0;
    // Both sides get the same level and the strong personality, so Game_calculate plays every
    // half-move of both sides.
    game.params.level[0] = game.params.level[1] = static_cast<int16_t>(level);
    players.black_personality = players.white_personality = kStrongPlayer;
    std::vector<int64_t> times;
    std::printf("%ld x %ld, level %ld (%lld ms a move):", size, size, level,
                static_cast<long long>(Strong_move_ms(static_cast<int16_t>(level))));
    for (long i = 0; i < moves; ++i) {
        // Cleared before each move so that the game's own search call runs.
        ai.paused = 0;
        const Move m = Game_calculate();
        if (m == no_move) {
            break;
        }
        times.push_back(strong_player.thought_ms);
        std::printf(" %lld ms (depth %d)", static_cast<long long>(strong_player.thought_ms),
                    strong_player.best_depth);
        std::fflush(stdout);
        Play_on_board(m);
        int16_t attackers = 0, score = 0, row = 0, col = 0;
        // Stops once the rules end the game, so no move is timed after the end.
        if (End_test(&attackers, &score, &row, &col, game.moves_played) != 0) {
            break;
        }
    }
    if (times.empty()) {
        std::printf(" no move\n");
        return 0;
    }
    // The median is the middle of the sorted times. With 6 moves it is index 3, the upper of the
    // two middle values.
    std::sort(times.begin(), times.end());
    std::printf("; median %lld ms, longest %lld ms\n",
                static_cast<long long>(times[times.size() / 2]),
                static_cast<long long>(times.back()));
    return 0;
}

const RegisterCommand strong_times_command(
    {"strong-times", "[--size N] [--level L] [--moves M]  (the strong player's time a move)",
     run_strong_times});

}  // namespace
}  // namespace rw::tool
