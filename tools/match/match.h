// A match between two engines that speak the tafl engine protocol, refereed under our rules.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace rw::match {

struct MatchOptions {
    int16_t size = 7;
    int games = 2;
    std::string engines[2];  // the command lines that start them
    uint32_t seed = 1;
    int opening_plies = 2;
    long time_per_move_ms = 0;  // 0: a move may take as long as it takes
    std::string out_dir;
};

// The clock line sent before each `play` when moves are timed: every move is an overtime
// period of its own, so both sides are in overtime with the time per move left of it (the
// period's length rounded up to whole seconds): "clock 500* 500* 1 1 1".
std::string Clock_line(long time_per_move_ms);

// How long an engine has for a move after `play` was sent, when moves are timed: the time per
// move and a margin for starting the search, the pipes and a busy machine.
long Move_time_limit_ms(long time_per_move_ms);

// Plays the match: game g (from 1) has engine 1 on the attackers' side when g is odd; each
// opening of random legal half-moves, drawn from the seed, is played twice, colours swapped.
// Writes into out_dir a record of each game (game-001.tafl, ...), the log of every line sent
// and received (match.log) and the table (table.md). out gets a line as each game ends,
// then the table.
// Returns 0 when every game was played and every file written; otherwise 1 with the reason on
// standard error (the files of the games played so far are written all the same).
int Run_match(const MatchOptions& options, std::FILE* out);

}  // namespace rw::match
