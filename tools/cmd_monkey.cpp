// runeward-tool monkey: the random-input tester. Runs the real game on the headless backend in a
// scratch folder, one child process per session of the program, driven by seeded random input
// and checked between events (see tools/monkey/). Exits 0 when every check held, 1 at the first
// failed check with the seed and the event that repeat it.
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>

#include "monkey/monkey.h"
#include "monkey/monkey_input.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

namespace fs = std::filesystem;
using monkey::Options;
using monkey::Shared;

// Totals over several seeds.
struct Totals {
    // Sums of the per-seed Shared counters; runs counts the seeds added.
    long runs = 0, events = 0, sessions = 0, games = 0, finished = 0, half_moves = 0, saves = 0,
         checks = 0, skipped = 0;
    // Called once per seed, after that seed's sessions. The Shared field skipped_checks is summed
    // into skipped.
    void add(const Shared& s) {
        ++runs;
        events += s.events;
        sessions += s.sessions;
        games += s.games;
        finished += s.finished;
        half_moves += s.half_moves;
        saves += s.saves;
        checks += s.checks;
        skipped += s.skipped_checks;
    }
};

// Follows the /proc/self/exe link to find the running program. If that fails, it returns ".", so
// the default data folder becomes "./rsys".
std::string executable_folder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// The scratch folder: the game's data linked in, and the folders typed file names go to.
bool set_up_scratch(Options* options, const std::string& parent) {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer;
    // std::string::data() gives one.
    std::string pattern = parent + "/rwmonkey.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "monkey: cannot make a scratch folder in %s\n", parent.c_str());
        return false;
    }
    // Stored as an absolute, normalised path because run_seed later changes into this folder and
    // must still reach it by name.
    options->scratch = fs::absolute(pattern).lexically_normal().string();
    const monkey::Places p = monkey::Places_for(options->scratch);
    std::error_code error;
    // The game data is linked, not copied, into the scratch folder as rsys.
    fs::create_directory_symlink(fs::absolute(options->rsys), options->scratch + "/rsys", error);
    for (const std::string& folder :
         {p.saves, p.deep_fits, p.deep_long, p.locked, options->scratch + "/data/" + p.data_long}) {
        fs::create_directories(folder, error);
    }
    std::ofstream(p.through_file) << "not a folder\n";
    // Mode 0555 is applied after the folder is created, so the program cannot create entries
    // inside it. remove_scratch restores 0755 first, since remove_all cannot delete entries of a
    // folder without write permission.
    chmod(p.locked.c_str(), 0555);
    if (error) {
        std::fprintf(stderr, "monkey: cannot set up %s: %s\n", options->scratch.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

void remove_scratch(const Options& options) {
    std::error_code error;
    chmod(monkey::Places_for(options.scratch).locked.c_str(), 0755);
    fs::remove_all(options.scratch, error);
}

// The temporary files left behind, once noted, so that the next end is checked afresh.
void remove_temporary_files() {
    // Walks the current folder, which is the scratch folder while run_seed runs, and does not
    // descend into rsys. It deletes names shaped "RW" + six characters + ".$$$", 12 in all, such
    // as "RW000001.$$$". Removal errors are ignored.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(".", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->path().lexically_relative(".") == "rsys") {
            it.disable_recursion_pending();
        } else if (name.size() == 12 && name.compare(0, 2, "RW") == 0 &&
                   name.compare(8, 4, ".$$$") == 0) {
            std::error_code e;
            fs::remove(it->path(), e);
        }
    }
}

// The printed repeat command sets --events to the failing event, so the rerun stops there, and
// joins the skip list back with commas.
void report_failure(const Options& options, const Shared& shared) {
    std::printf("monkey: FAILED at event %ld of seed %u: %s\n", shared.fail_event, options.seed,
                shared.failure);
    std::string skip;
    for (const std::string& s : options.skip) {
        skip += (skip.empty() ? " --skip-known " : ",") + s;
    }
    if (!options.plant.empty()) {
        skip += " --plant " + options.plant;
    }
    std::printf("monkey: repeat with: runeward-tool monkey --seed %u --events %ld%s --trace\n",
                options.seed, shared.fail_event, skip.c_str());
    std::printf("monkey: the last events:\n");
    // recent holds the last kRecent event lines as a ring, with event i at slot i % kRecent. For
    // example, with recent_count 25 and kRecent 10, i runs from 15 to 24 and reads slots 5 ... 9
    // and then 0 ... 4.
    const long first = std::max(0L, shared.recent_count - Shared::kRecent);
    for (long i = first; i < shared.recent_count; ++i) {
        std::printf("    %s\n", shared.recent[i % Shared::kRecent]);
    }
    std::printf("monkey: the scratch folder is kept: %s\n", options.scratch.c_str());
}

// Waits for the session process; a session that gives no event for stall_seconds is ended.
int wait_session(pid_t pid, const Shared& shared, long stall_seconds, bool* stalled) {
    // Polls every 20 ms without blocking. Progress means any change in shared.events, which the
    // child updates through the shared mapping.
    long last_events = shared.events;
    auto last_progress = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return status;
        }
        if (shared.events != last_events) {
            last_events = shared.events;
            last_progress = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - last_progress >
                   std::chrono::seconds(stall_seconds)) {
            kill(pid, SIGKILL);
            // The killed child is reaped so no zombie remains and its status can be returned.
            waitpid(pid, &status, 0);
            *stalled = true;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// One seed: sessions of the program until the events are given. 0, or 1 after a failure.
int run_seed(Options options, const std::string& parent, long stall_seconds, Totals* totals) {
    // Options is taken by value, so scratch and rsys_listing set here stay local to this seed.
    if (!set_up_scratch(&options, parent)) {
        return 2;
    }
    const std::string here = fs::current_path().string();
    if (chdir(options.scratch.c_str()) != 0) {
        return 2;
    }
    // Listed after the chdir, so the relative "rsys" resolves through the scratch folder's link.
    options.rsys_listing = monkey::Listing("rsys");
    // An anonymous shared mapping survives fork, so parent and child see the same Shared object.
    // Placement new constructs it in that memory.
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        std::fprintf(stderr, "monkey: no shared memory\n");
        return 2;
    }
    Shared* shared = new (memory) Shared();
    int result = 0;
    long quiet_sessions = 0;
    // Forks one child per session until the shared event count reaches the requested number.
    for (long session = 0; shared->events < options.events; ++session) {
        ++shared->sessions;
        const long events_before = shared->events;
        // Flushing before fork keeps buffered output from being written twice, once by each
        // process.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::fprintf(stderr, "monkey: cannot start a session\n");
            result = 2;
            break;
        }
        if (pid == 0) {
#ifdef __linux__
            // The session ends with the command, however the command ends.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
            monkey::Run_session(options, shared, session);
        }
        bool stalled = false;
        const int status = wait_session(pid, *shared, stall_seconds, &stalled);
        // The exit status is judged only when the child has not already recorded a failure, so the
        // first failure message is the one kept. Exit status 3 is reported as a wait for input
        // that never came.
        if (!shared->failed) {
            if (stalled) {
                monkey::Fail(shared, "the program gave no chance for input for " +
                                         std::to_string(stall_seconds) + " s (ended)");
            } else if (WIFSIGNALED(status)) {
                monkey::Fail(shared, std::string("the program was ended by signal ") +
                                         strsignal(WTERMSIG(status)));
            } else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
                monkey::Fail(shared, "the program waited an hour for input it was not given");
            } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                monkey::Fail(shared, "the program ended with status " +
                                         std::to_string(WEXITSTATUS(status)) +
                                         " (see the report above)");
            }
        }
        // Checks the leftover files only after an orderly end. When the temp-files fault is
        // skipped and the complaint mentions temporary files, the check is passed over and counted
        // instead of failed.
        if (!shared->failed && !shared->budget_done) {
            // An orderly end (quit or closed window): what it left behind.
            const std::string files =
                monkey::Check_files(monkey::Tree_rules(options, *shared), true);
            if (!files.empty() && files.find("temporary file") != std::string::npos &&
                options.skipped("temp-files")) {
                ++shared->skipped_checks;
                std::fprintf(stderr,
                             "monkey: passed over after event %ld of seed %u (temp-files): %s\n",
                             shared->events, options.seed, files.c_str());
                remove_temporary_files();
            } else if (!files.empty()) {
                monkey::Fail(shared, "after the program ended: " + files);
            }
        }
        if (shared->failed) {
            report_failure(options, *shared);
            result = 1;
            break;
        }
        if (shared->budget_done) {
            break;
        }
        // Counts consecutive sessions that added no events. Without this limit, a program that
        // quits at once would keep the loop running forever, because the loop ends only when
        // events grow.
        quiet_sessions = shared->events == events_before ? quiet_sessions + 1 : 0;
        if (quiet_sessions >= 3) {
            monkey::Fail(shared, "the program ended three times without asking for input");
            report_failure(options, *shared);
            result = 1;
            break;
        }
    }
    if (result == 0) {
        // A last check of the scratch tree, with false as the second argument, after every session
        // has ended without failure.
        const std::string files = monkey::Check_files(monkey::Tree_rules(options, *shared), false);
        if (!files.empty()) {
            monkey::Fail(shared, files);
            report_failure(options, *shared);
            result = 1;
        }
    }
    if (result == 0) {
        // The std::string built for the skipped count lives until printf returns, so its c_str()
        // is valid only inside this call.
        std::printf(
            "monkey: seed %u: %ld events in %ld sessions (%ld quits, %ld closed windows), "
            "%ld games begun, %ld ended, %ld half-moves, %ld saves checked, %ld checks"
            "%s\n",
            options.seed, shared->events, shared->sessions, shared->quits, shared->closes,
            shared->games, shared->finished, shared->half_moves, shared->saves, shared->checks,
            shared->skipped_checks > 0 ? (", " + std::to_string(shared->skipped_checks) +
                                          " failed checks of known faults passed over")
                                             .c_str()
                                       : "");
    }
    // Totals are added whatever the result, including after a failure.
    totals->add(*shared);
    munmap(memory, sizeof(Shared));
    // Returns to the starting folder before the scratch folder is removed. If that chdir fails,
    // the result is 2.
    if (chdir(here.c_str()) != 0) {
        result = 2;
    }
    // The scratch folder is kept after any failure, as report_failure states, and whenever --keep
    // is given.
    if (result == 0 && !options.keep) {
        remove_scratch(options);
    }
    std::fflush(nullptr);
    return result;
}

// Empty pieces are dropped, so "a,,b," gives {"a", "b"}.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

int run_monkey(const std::vector<std::string>& args) {
    long seed = 1, events = 1000, minutes = 0, stall = 600;
    if (!int_option(args, "--seed", 1, &seed) || !int_option(args, "--events", 1000, &events) ||
        !int_option(args, "--minutes", 0, &minutes) ||
        !int_option(args, "--stall-seconds", 600, &stall)) {
        return 2;
    }
    // The seed must fit uint32_t, because it is cast at the next use.
    if (seed < 0 || seed > 0xFFFFFFFFL || events < 1 || minutes < 0 || stall < 1) {
        std::fprintf(stderr, "monkey: --seed takes 0 ... 4294967295, --events 1 or more\n");
        return 2;
    }
    Options options;
    options.seed = static_cast<uint32_t>(seed);
    options.events = events;
    options.rsys = executable_folder() + "/rsys";
    if (const std::string* rsys = option(args, "--rsys")) {
        options.rsys = *rsys;
    }
    if (!fs::is_directory(options.rsys)) {
        std::fprintf(stderr, "monkey: no game data in %s (--rsys DIR)\n", options.rsys.c_str());
        return 2;
    }
    // Made absolute because run_seed changes into the scratch folder and links this path from
    // there.
    options.rsys = fs::absolute(options.rsys).string();
    if (const std::string* shots = option(args, "--shots")) {
        options.shots = fs::absolute(*shots).string();
    }
    if (const std::string* shots = option(args, "--trace-shots")) {
        options.trace_shots = fs::absolute(*shots).string();
        fs::create_directories(options.trace_shots);
    }
    // Any argument equal to --trace or --keep sets that flag, wherever it stands.
    for (const std::string& a : args) {
        options.trace = options.trace || a == "--trace";
        options.keep = options.keep || a == "--keep";
    }
    // Every listed name must appear in kKnownFaults; a single unknown name rejects the whole list.
    if (const std::string* skip = option(args, "--skip-known")) {
        options.skip = split(*skip);
        for (const std::string& s : options.skip) {
            bool known = false;
            for (const char* fault : monkey::kKnownFaults) {
                known = known || s == fault;
            }
            if (!known) {
                std::fprintf(stderr, "monkey: --skip-known takes a list of:");
                for (const char* fault : monkey::kKnownFaults) {
                    std::fprintf(stderr, " %s", fault);
                }
                std::fprintf(stderr, "\n");
                return 2;
            }
        }
    }
    if (const std::string* plant = option(args, "--plant")) {
        options.plant = *plant;
        bool known = false;
        for (const char* fault : monkey::kPlantedFaults) {
            known = known || options.plant == fault;
        }
        if (!known) {
            std::fprintf(stderr,
                         "monkey: --plant takes illegal-move, stray-file, lost-closing or fatal\n");
            return 2;
        }
    }
    const std::string* dir = option(args, "--dir");
    const std::string parent = dir != nullptr ? *dir : fs::temp_directory_path().string();
    // One seed, or successive seeds until the minutes have run out.
    Totals totals;
    // With minutes at 0, the loop condition fails after the first pass, so exactly one seed runs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    int result = 0;
    // Runs successive seeds until one fails, the time runs out, or the uint32_t seed wraps from
    // 4294967295 to 0.
    do {
        result = run_seed(options, parent, stall, &totals);
        ++options.seed;
    } while (result == 0 && minutes > 0 && std::chrono::steady_clock::now() < end &&
             options.seed != 0);
    // The summary is printed only in timed mode. "from %ld" shows the first seed that was given.
    if (minutes > 0) {
        std::printf(
            "monkey: %ld seeds from %ld: %ld events in %ld sessions, %ld games begun, "
            "%ld ended, %ld half-moves, %ld saves checked, %ld checks, %ld failed "
            "checks of known faults passed over%s\n",
            totals.runs, seed, totals.events, totals.sessions, totals.games, totals.finished,
            totals.half_moves, totals.saves, totals.checks, totals.skipped,
            result == 0 ? "; every check held" : "");
    }
    return result;
}

// Registers monkey with its usage text, which lists every option run_monkey reads.
const RegisterCommand monkey_command(
    {"monkey",
     "--seed S --events N [--minutes M] [--skip-known FAULT,...] "
     "[--trace] [--trace-shots DIR] [--shots DIR] "
     "[--dir DIR] [--keep] [--rsys DIR] [--stall-seconds T] [--plant FAULT]",
     run_monkey});

}  // namespace
}  // namespace rw::tool
