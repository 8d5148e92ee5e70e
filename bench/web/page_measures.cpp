// The developer's measures in the web page: the search's bench (three rounds), what the input
// check costs the search (pairs of short rounds with and without it), and how soon a key pauses
// a search; each prints its figures for web_measures.mjs, which drives the page.
#include "page_measures.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai_state.h"
#include "ai/bench.h"
#include "ai/search.h"
#include "game/game_screens.h"
#include "game/signature.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/web_backend.h"
#include "rules/position.h"
#include "screens/message_boxes.h"

namespace rw {
namespace {

uint64_t bench_nodes = 0;
volatile int check_sink = 0;  // keeps the timed input checks' answers
double bench_seconds = 0;

void report(const BenchResult& r) {
    char move[kMoveTextSize];
    std::printf("%-12s level %d  %-8s score %6d  nodes %10" PRIu64 "  %8.3f s\n", r.name, r.level,
                Format_move(r.move, move), r.score, r.nodes, r.seconds);
    bench_nodes += r.nodes;
    bench_seconds += r.seconds;
}

// The game's input check in the search: the screens installed as the game installs them.
void install_input_check() {
    initgraph();
    mouse.Reset();
    Install_game_screens();
}

// One round of the bench: its speed, and the signature.
std::string bench_round(const char* label) {
    bench_nodes = 0;
    bench_seconds = 0;
    std::string signature = Search_signature(report);
    std::printf("%sNodes searched: %" PRIu64 "\n", label, bench_nodes);
    std::printf("%sTime: %.3f s\n", label, bench_seconds);
    std::printf("%sNodes/second: %.0f\n", label,
                bench_seconds > 0 ? static_cast<double>(bench_nodes) / bench_seconds : 0.0);
    return signature;
}

// ---- What the input check costs the search ----

// The search with the game's input check, or with the host that checks nothing (what the
// rounds without it have: the only difference between the two is the search's host).
void check_input(bool on) {
    set_search_host(on ? &game_screens() : nullptr);
}

struct Timed {
    double seconds = 0;
    uint64_t nodes = 0;
};

// Searches the bench positions first to last (indices), with or without the input check. The
// searches are timed by the page's clock, whose steps are a few microseconds where the page is
// isolated and a tenth of a millisecond otherwise; the processor time the bench gives has steps
// of a millisecond in the page, too coarse for short rounds.
Timed search_positions(int first, int last, bool checked) {
    check_input(checked);
    Timed t;
    for (int i = first; i <= last; ++i) {
        Set_up_bench_position(i);
        const uint64_t before = ai.nodes;
        const double start = web::now_ms();
        calculate();
        t.seconds += (web::now_ms() - start) / 1000.0;
        t.nodes += ai.nodes - before;
    }
    return t;
}

// Rounds before the measure, discarded: the browser first runs the program as it compiled it
// quickly and compiles what runs often again, better, meanwhile.
constexpr int kWarmUpRounds = 3;
// The short rounds: bench positions in a row of at least this many searched moves (some tens of
// milliseconds), the last ones joined to the round before.
constexpr uint64_t kShortRoundNodes = 100000;
// Each short round is searched this many times with the check and as many without, the two in
// turn, which goes first alternating.
constexpr int kCycles = 40;

// The i-th of the sorted values (from 0).
double order_statistic(std::vector<double> values, size_t i) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
    return values[i];
}

// The number of values below the lower end of a distribution-free 95 % interval of the median
// of n values: the largest k with P(B < k) <= 2.5 %, B binomial (n, 1/2).
size_t median_interval_rank(size_t n) {
    double p = std::ldexp(1.0, -static_cast<int>(n));  // P(B = 0)
    double below = 0;
    size_t k = 0;
    while (k < n && below + p <= 0.025) {
        below += p;
        ++k;
        p = p * static_cast<double>(n - k + 1) / static_cast<double>(k);  // P(B = k)
    }
    return k;
}

// The host's calls each poll of the search makes (every eleventh searched move), timed alone:
// the fastest of many short batches (a busy machine interrupts some), in nanoseconds a poll.
template <typename Call>
double ns_per_poll(Call call) {
    constexpr int kCalls = 200000;
    double fastest_ns = 1e9;
    for (int batch = 0; batch < 25; ++batch) {
        int sink = 0;
        const double start = web::now_ms();
        for (int i = 0; i < kCalls; ++i) {
            sink += call();
        }
        fastest_ns = std::min(fastest_ns, (web::now_ms() - start) * 1e6 / kCalls);
        check_sink = sink;
    }
    return fastest_ns;
}

// The input check's cost: short rounds of the bench searched in pairs, one with the check and
// one without, in turn, many times, after rounds that warm the browser's compiler up; each
// pair's cost is the time with against the time without. A busy machine takes the program off
// the processor at moments that fall on either round of a pair, so the median pair and a
// distribution-free interval of it are given, and the cost of the fastest of each short round
// with and without. Then the check's own time (its calls timed alone times the calls the rounds
// made), and the signature of the search with the check.
int run_input_check_cost() {
    install_input_check();
    const int count = Bench_position_count();
    std::vector<uint64_t> nodes(static_cast<size_t>(count));
    for (int round = 1; round <= kWarmUpRounds; ++round) {
        Timed with, without;
        for (int i = 0; i < count; ++i) {
            const bool checked_first = (round + i) % 2 == 0;
            const Timed a = search_positions(i, i, checked_first);
            const Timed b = search_positions(i, i, !checked_first);
            (checked_first ? with : without).seconds += a.seconds;
            (checked_first ? without : with).seconds += b.seconds;
            nodes[static_cast<size_t>(i)] = a.nodes;
        }
        std::printf("Warm-up round %d (discarded): with the check %.3f s, without %.3f s\n", round,
                    with.seconds, without.seconds);
    }
    // The short rounds, as first and last positions.
    std::vector<std::pair<int, int>> rounds;
    uint64_t in_round = 0;
    for (int i = 0; i < count; ++i) {
        if (in_round == 0) {
            rounds.emplace_back(i, i);
        }
        rounds.back().second = i;
        in_round += nodes[static_cast<size_t>(i)];
        if (in_round >= kShortRoundNodes) {
            in_round = 0;
        }
    }
    if (in_round > 0 && rounds.size() > 1) {
        rounds.pop_back();
        rounds.back().second = count - 1;
    }
    std::string names;
    for (const auto& [first, last] : rounds) {
        names += std::string(names.empty() ? "" : ", ") + Bench_position_name(first) +
                 (first == last ? "" : std::string("..") + Bench_position_name(last));
    }
    std::printf("Short rounds: %zu (%s)\n", rounds.size(), names.c_str());

    // Where the page is driven, the driver reads this thread's processor time at every step: the
    // first search of a pair runs from step 3k + 1 to 3k + 2, the second from there to 3k + 3.
    const bool driven = web::measure_driven();
    uint32_t step = 0;
    std::string orders;
    std::vector<double> costs;
    std::vector<double> fastest_with(rounds.size(), 1e9), fastest_without(rounds.size(), 1e9);
    const uint64_t page_calls_before = web::page_calls();
    Timed with_total, without_total;
    int status = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        for (size_t r = 0; r < rounds.size(); ++r) {
            const auto [first, last] = rounds[r];
            const bool checked_first = (static_cast<size_t>(cycle) + r) % 2 == 0;
            Timed with, without;
            orders += checked_first ? '1' : '0';
            web::driven_step(++step);
            for (const bool checked : {checked_first, !checked_first}) {
                (checked ? with : without) = search_positions(first, last, checked);
                web::driven_step(++step);
            }
            if (with.nodes != without.nodes) {
                std::printf("The input check changed the search: %" PRIu64 " nodes against %" PRIu64
                            " without it\n",
                            with.nodes, without.nodes);
                status = 1;
            }
            costs.push_back(100.0 * (with.seconds / std::max(without.seconds, 1e-6) - 1.0));
            fastest_with[r] = std::min(fastest_with[r], with.seconds);
            fastest_without[r] = std::min(fastest_without[r], without.seconds);
            with_total.seconds += with.seconds;
            with_total.nodes += with.nodes;
            without_total.seconds += without.seconds;
            without_total.nodes += without.nodes;
        }
    }
    check_input(true);
    if (driven) {
        // The driver's key to its readings: each pair's short round, and whether the search
        // with the check went first.
        std::printf("Driven pairs: %zu short rounds in turn; with the check first: %s\n",
                    rounds.size(), orders.c_str());
    }
    double sum_with = 0, sum_without = 0;
    for (size_t r = 0; r < rounds.size(); ++r) {
        sum_with += fastest_with[r];
        sum_without += fastest_without[r];
    }
    uint64_t bench_total = 0;
    for (const uint64_t n : nodes) {
        bench_total += n;
    }
    const size_t n = costs.size();
    if (n == 0) {
        std::printf("No short round was timed\n");
        return 1;
    }
    const size_t k = median_interval_rank(n);
    std::printf(
        "Input-check cost: %zu pairs, median %.2f %% (95 %% interval %.2f to %.2f %%), "
        "fastest rounds %.2f %%\n",
        n, order_statistic(costs, n / 2), order_statistic(costs, k > 0 ? k - 1 : 0),
        order_statistic(costs, n - std::max<size_t>(k, 1)), 100.0 * (sum_with / sum_without - 1.0));
    const uint64_t page_calls = web::page_calls() - page_calls_before;
    for (size_t r = 0; r < rounds.size(); ++r) {
        std::vector<double> round_costs;
        for (size_t i = r; i < costs.size(); i += rounds.size()) {
            round_costs.push_back(costs[i]);
        }
        std::printf(
            "Short round %zu: fastest with the check %.4f s, without %.4f s; median pair "
            "%.2f %%\n",
            r + 1, fastest_with[r], fastest_without[r],
            order_statistic(round_costs, round_costs.size() / 2));
    }
    std::printf("Fastest rounds: %" PRIu64 " nodes, with the check %.4f s, without %.4f s\n",
                bench_total, sum_with, sum_without);
    std::printf(
        "All rounds: with the check %.3f s, without %.3f s; calls to the page's thread "
        "meanwhile %" PRIu64 "\n",
        with_total.seconds, without_total.seconds, page_calls);

    // The check's own time: each poll's calls to the host timed alone, less those of the host
    // that checks nothing, times the polls the rounds with the check made (the search polls
    // alike with any host that never pauses it: a host that counts its polls counts them).
    struct CountingHost : SearchHost {
        uint64_t polls = 0;
        bool search_should_pause() override {
            ++polls;
            return false;
        }
    } counting;
    set_search_host(&counting);
    for (const auto& [first, last] : rounds) {
        for (int i = first; i <= last; ++i) {
            Set_up_bench_position(i);
            calculate();
        }
    }
    check_input(false);
    SearchHost& none = search_host();
    const double none_ns = ns_per_poll(
        [&none] { return (none.search_should_pause() ? 1 : 0) + (none.clock_seconds() & 1); });
    check_input(true);
    SearchHost& host = search_host();
    const double pause_ns = ns_per_poll([&host] { return host.search_should_pause() ? 1 : 0; });
    const double clock_ns = ns_per_poll([&host] { return host.clock_seconds() & 1; });
    const double both_ns = ns_per_poll(
        [&host] { return (host.search_should_pause() ? 1 : 0) + (host.clock_seconds() & 1); });
    const double own_ns = std::max(0.0, both_ns - none_ns);
    // The search's speed where the machine disturbed it least: the fastest short rounds.
    std::printf("Input check: %" PRIu64
                " polls in the bench's %.4f s (its fastest short rounds with it), %.1f ns each "
                "(%.1f less the %.1f of the host that checks nothing; its parts alone: the "
                "pause %.1f, the clock %.1f), %.2f %% of the search\n",
                counting.polls, sum_with, own_ns, both_ns, none_ns, pause_ns, clock_ns,
                100.0 * static_cast<double>(counting.polls) * own_ns * 1e-9 / sum_with);
    const std::string signature = bench_round("Checked ");
    std::printf("Signature:\n%sEnd of signature\n", signature.c_str());
    return status;
}

// Three rounds (the browser compiles the hot code better as it runs); each gives its speed, the
// last its signature.
int run_bench() {
    std::string signature;
    for (int round = 1; round <= 3; ++round) {
        signature = bench_round("");
    }
    std::printf("Signature:\n%sEnd of signature\n", signature.c_str());
    return 0;
}

// A key comes at a moment of a long search (the page's own timer types one, or, with
// ?pause-latency&driven, whoever drives the browser presses keys as a person would); the time
// from the key's event (when the browser had it) to the search's return is measured. A key that
// came before the search began is no sample.
int run_pause_latency() {
    install_input_check();
    Set_up_long_search();
    uint32_t state = 1;
    std::vector<double> latencies;
    for (int trial = 0; trial < 40; ++trial) {
        state = state * 1103515245u + 12345u;
        web::type_key_later(20 + static_cast<int>((state >> 16) % 100));
        const double before = web::last_key_page_ms();
        const double started = web::now_ms();
        calculate();
        const double returned = web::now_ms();
        if (ai.paused == 0 || web::last_key_page_ms() == before) {
            Set_up_long_search();  // finished before the key came: start again
        } else if (web::last_key_page_ms() >= started) {
            latencies.push_back(returned - web::last_key_page_ms());
        }
        while (ReadKey() != 0) {
        }
    }
    return Report_pause_latencies(latencies);
}

}  // namespace

int Run_page_measure(const std::string& name) {
    std::printf("Program: %s\n", web::runs_beside_page()
                                     ? "in a thread of its own beside the page's"
                                     : "on the page's thread, giving the browser its turn");
    const int status = name == "--bench"               ? run_bench()
                       : name == "--bench-input-check" ? run_input_check_cost()
                       : name == "--pause-latency"     ? run_pause_latency()
                                                       : 2;
    std::printf("Measure done, status %d\n", status);
    return status;
}

}  // namespace rw
