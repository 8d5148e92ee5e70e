// The game as a web page: the page's backend, the data folder kept in the browser's storage,
// then the program. The page's address can ask for a developer's measure instead: the search's
// bench (--bench, --bench-input-check, three rounds) or how soon a key pauses a search
// (--pause-latency).
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "ai/ai_state.h"
#include "ai/bench.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "control/close_request.h"
#include "control/command_line.h"
#include "control/program.h"
#include "core/play_mode.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "game/control_state.h"
#include "game/game_screens.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "game/signature.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/web_backend.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"

namespace rw {
namespace {

int kept_count = 0;  // games kept for the next start (the page's tests wait for it)

// What the page exposes to its tests besides the backend's state: whether a game is on the
// board (the page asks before the tab closes), which screen is built (the game's, the
// tutorial's or another), who is to move, the half-moves played, whether the game is over and
// how it ended, whether a piece is picked up on the board, whether the classic mode is played,
// and the wheel's notches the page has passed (towards the player positive).
std::string game_status() {
    const Params& p = game.params;
    const bool midgard =
        p.game_type == 2 || (p.game_type == 1 && game.player == (p.midgard_colour == -1 ? 0 : 1));
    const char* screen = menu_screens.game_menu      ? "game"
                         : menu_screens.tut_menu     ? "tutorial"
                         : menu_screens.options_open ? "options"
                                                     : "other";
    // How a finished game ended, from the rules' status, its words joined by '-'.
    std::string ending =
        End_reason_name(control.no_game == 0 && game.game_over != 0 ? Ended_game_status().reason
                                                                    : EndReason::kGoingOn);
    std::replace(ending.begin(), ending.end(), ' ', '-');
    char text[240];
    std::snprintf(text, sizeof text,
                  "game=%d screen=%s turn=%s moves=%d over=%d ending=%s pick=%d filebox=%d kept=%d "
                  "classic=%d wheel=%d",
                  control.no_game ? 0 : 1, screen, midgard ? "midgard" : "computer",
                  game.moves_played, game.game_over, ending.c_str(), control.pick_state,
                  file_dialogs_open > 0 ? 1 : 0, kept_count, Classic_mode() ? 1 : 0,
                  web::wheel_notches());
    return text;
}

// ---- The game kept for the next start after every change ----

// FNV-1a over the bytes of plain objects.
class Fingerprint {
  public:
    template <typename T>
    void add(const T* data, size_t count = 1) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        for (size_t i = 0; i < sizeof(T) * count; ++i) {
            value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

// What the kept game holds and the settings the player chooses: the board, the game so far, the
// players and their levels, and whether a screen has set the game aside.
uint64_t game_fingerprint() {
    Fingerprint f;
    f.add(&control.no_game);
    f.add(&game.params);
    f.add(&game.board);
    f.add(&game.side);
    f.add(&game.moves_played);
    f.add(&game.game_over);
    f.add(game.history, static_cast<size_t>(std::clamp<int>(game.moves_played, 0, kHistorySize)));
    f.add(&players);
    f.add(&ai.max_depth);
    f.add(&ai.start_depth);
    f.add(set_aside.name.data(), set_aside.name.size());
    f.add(&set_aside.had_game);
    return f.value();
}

uint64_t kept_fingerprint = 0;

// A tab may be closed, reloaded or lost at any moment, with nothing run at its end: the game is
// kept as a closed window keeps it (Resume game continues it at the next visit) after every
// change, and data/ is in the browser's storage before the program takes its next input. A
// game that cannot be kept is said in a box once per change, never silently dropped.
void keep_game() {
    static bool keeping = false;
    if (keeping || Game_step_under_way() || (control.no_game != 0 && set_aside.name.empty())) {
        return;
    }
    const uint64_t now = game_fingerprint();
    if (now == kept_fingerprint) {
        return;
    }
    keeping = true;
    kept_fingerprint = now;
    if (Keep_game_for_next_start("so closing the page would lose it.")) {
        ++kept_count;
    }
    keeping = false;
}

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

// Three rounds (the browser compiles the hot code better as it runs); each gives its speed, the
// last its signature. With the input check: rounds without it and with it in turn, in the same
// page, so that the machine's load and the browser's compiling weigh on both alike; the rounds
// with it are marked "Checked", and the signature is theirs.
int run_bench(bool input_check) {
    std::string signature;
    if (!input_check) {
        for (int round = 1; round <= 3; ++round) {
            signature = bench_round("");
        }
    } else {
        install_input_check();
        uint64_t checks = 0;
        double checked_seconds = 0;
        // Nine pairs: a busy machine swings one round's speed far more than the check costs,
        // and the fastest of nine rounds is a steadier figure than that of five.
        // Which of a pair runs first alternates, so that neither gains from its place.
        const auto unchecked_round = [] {
            set_game_screens(nullptr);
            bench_round("");
        };
        for (int round = 1; round <= 9; ++round) {
            if (round % 2 == 1) {
                unchecked_round();
            }
            Install_game_screens();
            const uint64_t before = web::input_checks();
            signature = bench_round("Checked ");
            checks += web::input_checks() - before;
            checked_seconds += bench_seconds;
            if (round % 2 == 0) {
                unchecked_round();
            }
        }
        // The check's own time, which the machine's load hardly sways: the search's calls to
        // its host timed alone, the fastest of five batches, times the calls the rounds made.
        SearchHost& host = game_screens();
        constexpr int kCalls = 1000000;
        double fastest_ns = 1e9;
        for (int batch = 0; batch < 5; ++batch) {
            int paused = 0;
            const double start = web::now_ms();
            for (int i = 0; i < kCalls; ++i) {
                paused += host.search_should_pause() ? 1 : 0;
                paused += host.clock_seconds() & 1;
            }
            fastest_ns = std::min(fastest_ns, (web::now_ms() - start) * 1e6 / kCalls);
            check_sink = paused;
        }
        std::printf("Input check: %" PRIu64
                    " calls in %.3f s of checked rounds, %.1f ns each, "
                    "%.2f %% of the search\n",
                    checks, checked_seconds, fastest_ns,
                    checked_seconds > 0
                        ? 100.0 * static_cast<double>(checks) * fastest_ns * 1e-9 / checked_seconds
                        : 0.0);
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
}  // namespace rw

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    // --classic plays the classic mode; anything else asks for a measure.
    const bool classic = first == "--classic";
    const std::string measure = classic ? "" : first;
    // The page has rsys/ beside data/, which the browser's storage keeps: the folders of a
    // checkout, and every save goes under data/.
    rw::game_folders = rw::GameFolders{};
    rw::file_ops_state.after_change = rw::web::sync_data;
    rw::web::start();
    rw::web::set_status_source(rw::game_status);
    rw::web::set_before_waiting(rw::keep_game);
    rw::Set_game_watcher(rw::keep_game);
    if (!measure.empty()) {
        std::printf("Program: %s\n", rw::web::runs_beside_page()
                                         ? "in a thread of its own beside the page's"
                                         : "on the page's thread, giving the browser its turn");
        const int status = measure == "--bench"               ? rw::run_bench(false)
                           : measure == "--bench-input-check" ? rw::run_bench(true)
                           : measure == "--pause-latency"     ? rw::run_pause_latency()
                                                              : 2;
        std::printf("Measure done, status %d\n", status);
        rw::web::stop();
        return status;
    }
    std::string problems;
    rw::Choose_play_mode(classic, &problems);
    std::fputs(problems.c_str(), stderr);
    rw::Run_program(rw::web::stop);
}
