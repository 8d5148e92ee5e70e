// The engine's search at a level and by the clock, and the share of the clock it thinks in.
#include "engine/engine_think.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

#include "ai/profiles.h"
#include "ai/search.h"
#include "rules/tafl_text.h"

namespace rw::engine {
namespace {

// Stops the search once the deadline has passed, while armed.
class DeadlineHost : public SearchHost {
  public:
    DeadlineHost(EngineClock& clock, int64_t deadline) : clock_(clock), deadline_(deadline) {}
    bool search_should_pause() override { return armed && clock_.now_ms() >= deadline_; }
    bool armed = false;

  private:
    EngineClock& clock_;
    int64_t deadline_;
};

// What the search left at the root: its score and expected line.
void fill_report(LevelReport* report) {
    report->score = ai.score[0];
    report->line.clear();
    for (int i = 1; i <= ai.pv_end[0] && i < kPlies; ++i) {
        report->line.push_back(game.pv[1][i]);
    }
}

// The time the next level will likely take, from the last two: each level has taken some times
// longer than the one before, and the next will again.
int64_t expected_cost(int64_t last, int64_t before) {
    constexpr int64_t kGuessedGrowth = 4;
    const int64_t growth = before > 0 ? std::clamp<int64_t>(last / before, 2, 50) : kGuessedGrowth;
    return last * growth;
}

// Reads a number of at most 12 digits with an optional '*' after it.
bool read_number(std::string_view token, int64_t* value, bool* star) {
    *star = !token.empty() && token.back() == '*';
    if (*star) {
        token.remove_suffix(1);
    }
    if (token.empty() || token.size() > 12) {
        return false;
    }
    int64_t v = 0;
    for (const char c : token) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

}  // namespace

int64_t SteadyClock::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Set_thinking_level(int16_t level, const int16_t* profile) {
    game.params.level[0] = game.params.level[1] = level;
    Apply_settings();
    if (profile != nullptr) {
        for (auto& active : ai.active_profile) {
            std::memcpy(active, profile, sizeof active);
        }
    }
}

LevelReport Search_at_level(int16_t level, const int16_t* profile, EngineClock& clock) {
    Set_thinking_level(level, profile);
    set_search_host(nullptr);
    LevelReport report;
    report.level = level;
    const int64_t begun = clock.now_ms();
    report.move = calculate();
    report.elapsed_ms = clock.now_ms() - begun;
    fill_report(&report);
    return report;
}

LevelReport Search_by_clock(int64_t share_ms, const int16_t* profile, EngineClock& clock,
                            const std::function<void(const LevelReport&)>& on_level) {
    const int64_t begun = clock.now_ms();
    const int64_t deadline = begun + share_ms;
    // A proved result the game follows is played without a search, at whatever level.
    if (ai.forced_result != 0) {
        LevelReport report = Search_at_level(game.params.level[1], profile, clock);
        on_level(report);
        return report;
    }
    DeadlineHost host(clock, deadline);
    const auto kept = std::make_unique<GameSnapshot>();
    LevelReport best;
    int64_t last_cost = 0;
    int64_t cost_before = 0;
    for (int16_t level = 1; level <= kDeepestLevel; ++level) {
        // Step 1. Begin the level only when it will likely end in time; keep the game as the
        // last level left it, to go back to if this one has to be stopped.
        if (level > 1) {
            if (clock.now_ms() + expected_cost(last_cost, cost_before) > deadline) {
                break;
            }
            kept->Take();
        }
        // Step 2. The game's search at this level, stopped at the deadline (but never the
        // first level, whose move is the least the engine answers with).
        Set_thinking_level(level, profile);
        host.armed = level > 1;
        set_search_host(&host);
        const int64_t level_begun = clock.now_ms();
        const Move move = calculate();
        set_search_host(nullptr);
        // Step 3. A stopped level is forgotten: the game goes back to the last finished one.
        if (ai.paused != 0) {
            kept->Restore();
            break;
        }
        // Step 4. A finished level's move is the answer so far.
        best.level = level;
        best.move = move;
        best.elapsed_ms = clock.now_ms() - level_begun;
        fill_report(&best);
        on_level(best);
        if (move == no_move || ai.forced_result != 0) {
            break;
        }
        cost_before = last_cost;
        last_cost = std::max<int64_t>(best.elapsed_ms, 1);
    }
    return best;
}

bool Read_clock(std::string_view text, ClockState* clock, std::string* reason) {
    const std::vector<std::string_view> tokens = Split_words(text);
    int64_t values[5] = {};
    bool stars[5] = {};
    bool good = tokens.size() == 5;
    for (size_t i = 0; good && i < tokens.size(); ++i) {
        good = read_number(tokens[i], &values[i], &stars[i]);
    }
    if (!good) {
        *reason =
            "clock takes <att-ms> <def-ms> <overtime-s> <att-n> <def-n>, each a number from 0 "
            "(a * after a number marks overtime)";
        return false;
    }
    ClockState read;
    for (int p = 0; p < 2; ++p) {
        read.ms[p] = values[p];
        read.periods[p] = values[3 + p];
        read.overtime[p] = stars[p] || stars[3 + p];
    }
    read.overtime_s = values[2];
    *clock = read;
    return true;
}

int64_t Time_share(const ClockState& clock, int player) {
    const int64_t period = clock.overtime_s * 1000;
    int64_t share = 0;
    if (clock.overtime[player]) {
        share = period / 2;
        if (clock.ms[player] > 0) {
            share = std::min(share, clock.ms[player] / 2);
        }
    } else {
        share = clock.ms[player] / 20;
        if (period > 0 && clock.periods[player] > 0) {
            share += period / 2;
        }
    }
    return std::max(share, kLeastShareMs);
}

bool Read_share_divisor(std::string_view text, int* thousandths, std::string* reason) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // Two digits before the point say every divisor allowed; leading zeros are allowed.
    const std::string_view significant =
        whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty() || !digits(whole) || !digits(decimals) || significant.size() > 2 ||
        (point != std::string_view::npos && decimals.empty()) || decimals.size() > 3) {
        *reason =
            "--share-divisor takes a number such as 4 or 1.25 (at most three decimals), not \"";
        *reason += std::string(text) + "\"";
        return false;
    }
    int value = 0;
    for (const char c : significant) {
        value = value * 10 + (c - '0');
    }
    int scale = kWholeShare;
    value *= scale;
    for (const char c : decimals) {
        scale /= 10;
        value += (c - '0') * scale;
    }
    if (value < kWholeShare || value > kLargestShareDivisor) {
        *reason = "--share-divisor takes 1 ... 16, not " + std::string(text);
        return false;
    }
    *thousandths = value;
    return true;
}

int64_t Divided_share(int64_t share_ms, int thousandths) {
    return std::max(share_ms * kWholeShare / std::max(thousandths, 1), kLeastShareMs);
}

}  // namespace rw::engine
