// Counting a match's results and writing its table.
#include "match_table.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace rw::match {
namespace {

// Maps a mean score to Elo by the inverse of the logistic curve; for example, s = 0.75 gives 1/s -
// 1 = 1/3, log10 of that is -0.477, and times -400 that is about +191. Scores at or past 0 and 1
// return an infinity so that log10 is never taken of zero or a negative number.
double elo_of(double score) {
    if (score <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    if (score >= 1) {
        return std::numeric_limits<double>::infinity();
    }
    return -400.0 * std::log10(1.0 / score - 1.0);
}

std::string elo_text(double elo) {
    if (std::isinf(elo)) {
        return elo > 0 ? "+inf" : "-inf";
    }
    // Rounded first, so that a difference that rounds to nothing is "0", never "-0".
    const double rounded = std::round(elo);
    if (rounded == 0) {
        return "0";
    }
    // The "%+" format always prints a sign, so 190.8 becomes "+191" and -12.4 becomes "-12".
    char text[32];
    std::snprintf(text, sizeof text, "%+.0f", rounded);
    return text;
}

// Counts one result given as points doubled: 2 is a win, 1 a draw, 0 a loss. Any other value adds
// a game but none of the three counts.
struct Tally {
    int games = 0, wins = 0, draws = 0, losses = 0;
    void add(int points_twice) {
        ++games;
        wins += points_twice == 2;
        draws += points_twice == 1;
        losses += points_twice == 0;
    }
};

std::string row(int engine, const char* colour, const Tally& t) {
    char text[160];
    // A score is the percentage of points won; 3 games with 1 win and 2 draws give 100 * (1 + 1) /
    // 3 = 66.7 %. No games gives 0.0 % rather than dividing by zero.
    const double score = t.games == 0 ? 0 : 100.0 * (t.wins + 0.5 * t.draws) / t.games;
    std::snprintf(text, sizeof text, "| %d | %s | %d | %d | %d | %d | %.1f %% |\n", engine, colour,
                  t.games, t.wins, t.draws, t.losses, score);
    return text;
}

}  // namespace

EloEstimate Elo_from(int wins, int draws, int losses) {
    EloEstimate e;
    e.games = wins + draws + losses;
    // With no games the default estimate, all zeros, is returned, and Match_table checks its games
    // field for this case.
    if (e.games == 0) {
        return e;
    }
    const double n = e.games;
    const double s = (wins + 0.5 * draws) / n;
    // Wilson's score interval: the scores p for which s lies within z standard errors of p, a
    // game's variance taken as p (1 - p), the most a score of mean p can have. Unlike s plus and
    // minus the games' own spread, it is not empty when every game scored the same, and it
    // stays within 0 ... 1.
    const double z = 1.96;
    const double centre = (s + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(s * (1 - s) / n + z * z / (4 * n * n));
    e.score = s;
    e.difference = elo_of(s);
    // For 4 wins in 4 games, z² / n = 0.9604, the centre is 0.755 and the half-width is 0.245, so
    // the low end is 0.510 (about +7 Elo). The high end is exactly 1 in exact arithmetic.
    e.low = elo_of(centre - half);
    e.high = elo_of(centre + half);
    return e;
}

std::string Match_table(const std::vector<GameResult>& results, const std::string names[2],
                        const std::string& heading) {
    // tally[engine][0 attackers, 1 defenders, 2 both]
    Tally tally[2][3];
    std::map<std::string, int> endings;
    for (const GameResult& r : results) {
        for (int engine = 0; engine < 2; ++engine) {
            // Each result is counted for both engines, so each engine's "both" row has one game
            // per result. A winner that is neither -1 nor this engine counts as a loss.
            const int points_twice = r.winner == -1 ? 1 : r.winner == engine ? 2 : 0;
            tally[engine][r.attackers == engine ? 0 : 1].add(points_twice);
            tally[engine][2].add(points_twice);
        }
        // A std::map lists the endings sorted by their text, and endings with the same words are
        // merged into one row.
        ++endings[r.how];
    }
    std::string text = heading + "\n\n";
    for (int engine = 0; engine < 2; ++engine) {
        text += "- engine " + std::to_string(engine + 1) + ": `" + names[engine] + "`\n";
    }
    text += "\n| engine | colour | games | wins | draws | losses | score |\n";
    text += "|---|---|---|---|---|---|---|\n";
    for (int engine = 0; engine < 2; ++engine) {
        text += row(engine + 1, "attackers", tally[engine][0]);
        text += row(engine + 1, "defenders", tally[engine][1]);
        text += row(engine + 1, "both", tally[engine][2]);
    }
    text += "\n| how the game ended | games |\n|---|---|\n";
    for (const auto& [how, count] : endings) {
        text += "| " + how + " | " + std::to_string(count) + " |\n";
    }
    // Only engine 1's totals are used, since engine 2's score is 1 - s and its difference is the
    // negative of engine 1's.
    const Tally& first = tally[0][2];
    const EloEstimate e = Elo_from(first.wins, first.draws, first.losses);
    char line[320];
    if (e.games == 0) {
        text += "\nNo game was played: no Elo difference.\n";
        return text;
    }
    std::snprintf(line, sizeof line,
                  "\nEngine 1 against engine 2: score %.1f %% in %d games, Elo difference %s "
                  "(95 %% interval %s ... %s",
                  100.0 * e.score, e.games, elo_text(e.difference).c_str(), elo_text(e.low).c_str(),
                  elo_text(e.high).c_str());
    text += line;
    // The "+/-" value is half the interval's width in Elo. Because the Elo interval is not
    // symmetric about the difference, it is not the distance from the difference to either end,
    // and it has no meaning when either end is infinite.
    if (!std::isinf(e.low) && !std::isinf(e.high)) {
        std::snprintf(line, sizeof line, ", +/- %.0f", (e.high - e.low) / 2);
        text += line;
    }
    text += ").\n";
    text +=
        "\nThe Elo difference is -400 log10(1/s - 1) of engine 1's mean score s per game (a win "
        "1, a draw 1/2, a loss 0); the interval is Wilson's 95 % score interval for s over the "
        "games played (z = 1.96), turned into Elo the same way: it says how little a few games "
        "show, even when they all scored the same. A score of 0 or 1 has no finite difference "
        "(inf).\n";
    return text;
}

}  // namespace rw::match
