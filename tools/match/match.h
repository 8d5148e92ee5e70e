// A match between two engines that speak the tafl engine protocol, refereed under any rule set.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "rules/rule_set.h"

namespace rw::match {

struct MatchOptions {
    // The rules the games are played and refereed by, sent to the engines in `rules`.
    RuleSet rules = Runeward_rule_set(7);
    int games = 2;
    std::string engines[2];  // the command lines that start them
    uint32_t seed = 1;
    int opening_plies = 2;
    long time_per_move_ms = 0;  // 0: a move is not timed, but has untimed_limit_ms
    std::string out_dir;
    // The engines' names in the records and the table; where one is empty, its command's
    // program name (without its folder).
    std::string names[2];
    // How long a move may take when moves are not timed.
    static constexpr long kUntimedLimitMs = 10L * 60 * 1000;
    long untimed_limit_ms = kUntimedLimitMs;
    // How long an engine has after it starts to say hello; the lines it writes before are
    // logged and passed over.
    long hello_limit_ms = 30 * 1000;
};

// The name of an engine: its program's name without the folder, from the command line
// ("/usr/bin/java -jar x.jar" gives "java"); "" when the command has no word.
std::string Program_name(const std::string& command);

// The clock line sent before each `play` when moves are timed: every move is an overtime
// period of its own, so both sides are in overtime with the time per move left of it, the
// period's length rounded up to whole seconds, and several periods, so that an engine that
// plans its time from the clock plans an ordinary move: "clock 1500* 1500* 2 3 3". A move that
// runs past its period (and the margin) loses all the same.
inline constexpr int kClockPeriods = 3;
std::string Clock_line(long time_per_move_ms);

// How long an engine has for a move after `play` was sent, when moves are timed: the time per
// move and a margin for starting the search, the pipes and a busy machine.
long Move_time_limit_ms(long time_per_move_ms);

// Plays the match: game g (from 1) has engine 1 on the attackers' side when g is odd; each
// opening of random legal half-moves, drawn from the seed, is played twice, colours swapped.
// Writes into out_dir a record of each game (game-001.tafl, ...), the log of every line sent
// and received (match.log) and the table (table.md), the log and the table as each game ends,
// so that a match stopped part way leaves what it played. An engine's error output with the
// lines of its output the protocol does not know, and apart from them its status and analysis
// lines, are kept in the log up to a bounded tail per move, with a note of how much was dropped,
// each line with the time it was read and before the engine's next line the referee takes.
// out gets a line as each game ends (flushed at once), then the table.
// Returns 0 when every game was played and every file written; otherwise 1 with the reason on
// standard error (the files of the games played so far are written all the same).
int Run_match(const MatchOptions& options, std::FILE* out);

}  // namespace rw::match
