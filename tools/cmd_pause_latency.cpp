// runeward-tool pause-latency: how soon a key pauses the computer's search. A real window (or
// SDL's dummy driver) and the game's input check; another thread types a key at a random moment
// of a long search, and the time from the key to the search's return is measured.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "ai/ai_state.h"
#include "ai/bench.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "input_check.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

using Clock = std::chrono::steady_clock;

int run_pause_latency(const std::vector<std::string>& args) {
    long trials = 0;
    if (!int_option(args, "--trials", 40, &trials) || trials < 1) {
        return 2;
    }
    if (!Install_real_input_check()) {
        return 1;
    }
    Set_up_long_search();
    std::mt19937 random(1);
    std::vector<double> latencies_ms;
    for (long t = 0; t < trials; ++t) {
        const int after_ms = 20 + static_cast<int>(random() % 100);
        std::atomic<int64_t> typed_at{0};
        std::thread typist([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
            typed_at = Clock::now().time_since_epoch().count();
#ifdef RUNEWARD_HAVE_SDL
            sdl::send_text("x");
#endif
        });
        calculate();
        const int64_t returned_at = Clock::now().time_since_epoch().count();
        typist.join();
        if (ai.paused == 0) {
            Set_up_long_search();  // finished before the key came: start again
        } else {
            latencies_ms.push_back(
                std::chrono::duration<double, std::milli>(Clock::duration(returned_at - typed_at))
                    .count());
        }
        // The key is taken before the next search starts (ReadKey fetches what the window
        // system holds, where the search's own check may not have looked yet).
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (ReadKey() != 0) {
        }
    }
    Remove_real_input_check();
    return Report_pause_latencies(latencies_ms);
}

const RegisterCommand pause_latency_command({"pause-latency", "[--trials N]", run_pause_latency});

}  // namespace
}  // namespace rw::tool
