// The match's results: wins, draws and losses per engine and colour, and the Elo difference.
#pragma once

#include <string>
#include <vector>

namespace rw::match {

struct GameResult {
    int attackers = 0;  // the engine (0 or 1) that played the attackers
    int winner = -1;    // the engine that won, -1 for a draw
    std::string how;    // how the game ended, in the words of the referee
};

// An Elo difference from a score: -400 log10(1/s - 1) of the mean score s per game (a win 1, a
// draw 1/2, a loss 0), with Wilson's 95 % score interval for s over the games played, each end
// turned into Elo the same way: the interval is never empty, and only a score of 0 or 1 has an
// infinite end.
struct EloEstimate {
    int games = 0;
    double score = 0;       // s, 0 ... 1
    double difference = 0;  // in Elo; infinite when s is 0 or 1
    double low = 0;         // the interval's ends in Elo (infinite past a score of 0 or 1)
    double high = 0;
};

EloEstimate Elo_from(int wins, int draws, int losses);

// The table as Markdown: per engine its games, wins, draws, losses and score as attackers, as
// defenders and in all; how the games ended; engine 1's Elo difference to engine 2 with its
// interval, and how it was computed. names are the two engines' commands.
std::string Match_table(const std::vector<GameResult>& results, const std::string names[2],
                        const std::string& heading);

}  // namespace rw::match
