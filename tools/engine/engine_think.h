// How the engine thinks: the game's own search at a fixed level, or level after level within a
// share of the clock; and the share itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_state.h"
#include "ai/strong/strong_search.h"
#include "game/control_state.h"
#include "game/game_snapshot.h"
#include "rules/rules.h"

namespace rw::engine {

// Milliseconds from some fixed moment; tests give a clock of their own. The strong search reads
// the same clock.
using EngineClock = strong::SearchClock;

// The machine's steady clock.
class SteadyClock : public EngineClock {
  public:
    int64_t now_ms() override;
};

// The whole state of a game, put back after a search that was stopped or a move the host
// refused, is the game's GameSnapshot (game/game_snapshot.h).

// The deepest level thinking by the clock goes to: the search's deepest ply.
inline constexpr int16_t kDeepestLevel = kPlies - 1;

// Both sides' search settings as the game makes them for a computer game at this level; with a
// profile (seventeen numbers) both sides evaluate with it instead of their personality's.
void Set_thinking_level(int16_t level, const int16_t* profile);

// What a finished level of the search found: its move, score (positive favours the defenders)
// and expected line, and the milliseconds the search took.
struct LevelReport {
    int16_t level = 0;
    Move move = no_move;
    int16_t score = 0;
    std::vector<Move> line;
    int64_t elapsed_ms = 0;
};

// The game's search at the level for the side to move, with the same settings, tables and
// history the game would search with: the same move as the game. no_move when the side has
// none. The game must not be over.
LevelReport Search_at_level(int16_t level, const int16_t* profile, EngineClock& clock);

// Thinks by the clock: searches at level 1, 2, 3 ... while the share allows. A level is begun
// only while the time so far and what it will likely take fit into the share, and one that
// would still run past it is stopped and forgotten (the game stands as the last finished level
// left it). The first level always finishes. on_level hears of every finished level. Returns
// the last finished level's report.
LevelReport Search_by_clock(int64_t share_ms, const int16_t* profile, EngineClock& clock,
                            const std::function<void(const LevelReport&)>& on_level);

// The clock as the host last gave it: each side's time left in milliseconds and whether it is
// in overtime, the length of an overtime period in seconds, and each side's periods left.
struct ClockState {
    int64_t ms[2] = {0, 0};  // 0 attackers, 1 defenders
    bool overtime[2] = {false, false};
    int64_t overtime_s = 0;
    int64_t periods[2] = {0, 0};
};

// Reads "<att-ms> <def-ms> <overtime-s> <att-n> <def-n>", each a number from 0 that may be
// followed by a '*' (that side's time or periods are in overtime). False with the reason.
bool Read_clock(std::string_view text, ClockState* clock, std::string* reason);

// The milliseconds a side (0 attackers, 1 defenders) may think this move: a twentieth of its
// main time, and when overtime follows, half a period as well (a move that runs into the
// period keeps it); in overtime half a period, and never more than half of what is left of it.
// At least kLeastShareMs.
inline constexpr int64_t kLeastShareMs = 20;
int64_t Time_share(const ClockState& clock, int player);

// Time odds: an engine given --share-divisor D thinks with the share divided by D, a number from
// 1 to 16 with at most three decimals (1.25 thinks with four fifths of the share), kept in
// thousandths so that the same text always gives the same share.
inline constexpr int kWholeShare = 1000;  // D = 1
inline constexpr int kLargestShareDivisor = 16 * kWholeShare;
// Reads D ("4", "1.25", "1.5"); false with the reason when it is not such a number.
bool Read_share_divisor(std::string_view text, int* thousandths, std::string* reason);
// The share divided by D (in thousandths), at least kLeastShareMs.
int64_t Divided_share(int64_t share_ms, int thousandths);

}  // namespace rw::engine
