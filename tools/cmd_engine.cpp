// runeward-tool engine: the computer player under another program's control, through the engine
// protocol on standard input and output.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "ai/profiles.h"
#include "engine/engine_session.h"
#include "files/coded_file.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// The strategy file: in rsys/ of the current folder, else beside the program (the host may start
// the engine anywhere). Empty when neither can be read.
std::string strategy_file() {
    std::string text;
    // The text is read only to learn whether the file can be read; it is dropped, and the returned
    // path is loaded later by Read_strategy_file.
    if (Read_coded_file(kStrategyFile, &text)) {
        return kStrategyFile;
    }
    std::error_code failed;
    // On Linux /proc/self/exe links to the running program; where it cannot be read, only the
    // current folder's copy is tried.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        const std::string beside = (program.parent_path() / kStrategyFile).string();
        if (Read_coded_file(beside.c_str(), &text)) {
            return beside;
        }
    }
    return "";
}

// Reads seventeen numbers "u0 ... u16"; false when the text is not that.
bool read_profile(const std::string& text, int16_t* profile) {
    std::istringstream in(text);
    long value = 0;
    int count = 0;
    // A token that is not a number stops the loop with eof unset, so the final test refuses it: "1
    // 2 x" ends with count 2 and no eof.
    while (in >> value) {
        // An eighteenth number, or one outside int16_t, fails at once rather than being truncated
        // by the cast.
        if (count == kProfileSize || value < -32768 || value > 32767) {
            return false;
        }
        profile[count++] = static_cast<int16_t>(value);
    }
    return count == kProfileSize && in.eof();
}

int run_engine(const std::vector<std::string>& args) {
    // This first pass checks only the names. An option that takes a value must have one after it,
    // and that value is skipped so that "--level 3" is not read as two options. Any other word
    // ends the run with exit 2.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takes_value = a == "--personality" || a == "--profile" || a == "--level" ||
                                 a == "--seed" || a == "--hash" || a == "--depth" ||
                                 a == "--share-divisor";
        if (a == "--time" || a == "--strong" || (takes_value && i + 1 < args.size())) {
            i += takes_value ? 1 : 0;
            continue;
        }
        std::fprintf(stderr, "engine: \"%s\" is not an option here (see runeward-tool help)\n",
                     a.c_str());
        return 2;
    }
    engine::EngineOptions options;
    long personality = 0;
    long level = 0;
    long seed = 0;
    // Absent options take these defaults; int_option returning false ends the run with exit 2, its
    // message left to int_option.
    if (!int_option(args, "--personality", engine::kDefaultPersonality, &personality) ||
        !int_option(args, "--level", engine::kDefaultLevel, &level) ||
        !int_option(args, "--seed", 1, &seed)) {
        return 2;
    }
    const std::string* profile = option(args, "--profile");
    // Presence is tested rather than value, so even "--personality 0" beside --profile is refused.
    if (profile != nullptr && option(args, "--personality") != nullptr) {
        std::fprintf(stderr, "engine: give --personality or --profile, not both\n");
        return 2;
    }
    if (personality < 0 || personality >= kPersonalities) {
        std::fprintf(stderr, "engine: --personality takes 0 ... %d\n", kPersonalities - 1);
        return 2;
    }
    if (profile != nullptr && !read_profile(*profile, options.profile)) {
        std::fprintf(stderr,
                     "engine: --profile needs seventeen numbers from -32768 to 32767 in quotes\n");
        return 2;
    }
    options.timed = std::find(args.begin(), args.end(), "--time") != args.end();
    if (options.timed && option(args, "--level") != nullptr) {
        std::fprintf(stderr, "engine: give --level or --time, not both\n");
        return 2;
    }
    // The board size comes with the rules; a level above a size's highest is refused then.
    if (level < 1 || level > 8) {
        std::fprintf(stderr, "engine: --level takes 1 ... 8 (the highest of the board sizes)\n");
        return 2;
    }
    // 0xFFFFFFFF is the largest uint32_t, so the later cast to uint32_t keeps every accepted seed
    // whole.
    if (seed < 0 || seed > 0xFFFFFFFFL) {
        std::fprintf(stderr, "engine: --seed takes a number from 0\n");
        return 2;
    }
    // The strong search: by the clock (the share of --time) or to --depth, with --hash MB of
    // table.
    options.strong = std::find(args.begin(), args.end(), "--strong") != args.end();
    long hash = 0;
    long depth = 0;
    if (const std::string* divisor = option(args, "--share-divisor"); divisor != nullptr) {
        std::string reason;
        if (!engine::Read_share_divisor(*divisor, &options.share_divisor, &reason)) {
            std::fprintf(stderr, "engine: %s\n", reason.c_str());
            return 2;
        }
    }
    // Unless --share-divisor changed it, the divisor stays at the whole share; any other divisor
    // needs both --strong and --time.
    if (options.share_divisor != engine::kWholeShare && !(options.strong && options.timed)) {
        std::fprintf(stderr, "engine: --share-divisor goes with --strong --time\n");
        return 2;
    }
    // The strong search's default table size fills hash when --hash is absent, so the range check
    // below passes for a weak engine too.
    if (!int_option(args, "--hash", static_cast<long>(strong::kDefaultHashMb), &hash) ||
        !int_option(args, "--depth", 0, &depth)) {
        return 2;
    }
    if (!options.strong &&
        (option(args, "--hash") != nullptr || option(args, "--depth") != nullptr)) {
        std::fprintf(stderr, "engine: --hash and --depth go with --strong\n");
        return 2;
    }
    // The weak engine's choices (--level, --profile, --personality) are refused with --strong,
    // which has its own search.
    if (options.strong &&
        (option(args, "--level") != nullptr || option(args, "--profile") != nullptr ||
         option(args, "--personality") != nullptr)) {
        std::fprintf(stderr, "engine: --strong thinks by its own search: give --depth or --time\n");
        return 2;
    }
    if (hash < 1 || hash > 4096) {
        std::fprintf(stderr, "engine: --hash takes 1 ... 4096 (megabytes)\n");
        return 2;
    }
    // With --strong exactly one of --time and a positive --depth must be given: timed with depth
    // 3, or untimed with depth 0, both fail.
    if (depth < 0 || depth > strong::kMaxDepth ||
        (options.strong && options.timed == (depth > 0))) {
        std::fprintf(stderr, "engine: --strong takes --time or --depth 1 ... %d\n",
                     strong::kMaxDepth);
        return 2;
    }
    options.hash_mb = static_cast<size_t>(hash);
    options.strong_depth = static_cast<int>(depth);
    options.personality = static_cast<int16_t>(personality);
    options.profile_given = profile != nullptr;
    options.level = static_cast<int16_t>(level);
    options.seed = static_cast<uint32_t>(seed);
    // The strategy file is loaded only when no --profile supplied the numbers directly.
    if (!options.profile_given) {
        const std::string path = strategy_file();
        if (path.empty()) {
            std::fprintf(stderr, "engine: cannot read %s (here or beside the program)\n",
                         kStrategyFile);
            return 2;
        }
        Read_strategy_file(path.c_str());
    }
    // A host that stops reading makes a write fail, which ends the session, instead of a signal.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // Replies go to standard output and messages to standard error; Run_session's result becomes
    // the tool's exit status.
    engine::SteadyClock clock;
    engine::EngineSession session(options, std::cout, std::cerr, clock);
    return engine::Run_session(std::cin, session);
}

// The usage text lists the two exclusive forms, weak and --strong, which the checks above enforce.
const RegisterCommand engine_command(
    {"engine",
     "[--personality N | --profile \"u0 ... u16\"] [--level L | --time] [--seed S] | --strong "
     "[--hash MB] (--time [--share-divisor D] | --depth N)  (the engine protocol on standard input "
     "and output; --share-divisor thinks with the share divided by D, 1 ... 16 with up to three "
     "decimals, for time odds)",
     run_engine});

}  // namespace
}  // namespace rw::tool
