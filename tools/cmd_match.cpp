// runeward-tool match: two engines play a match under any rule set, with records, a log and a
// table.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "match/match.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// Validates the arguments in two passes. The first pass checks that every word is a known option
// followed by a value, and collects the repeatable --engine and --name. The second pass reads the
// numbers with their defaults and checks their ranges. It then fills MatchOptions and returns
// Run_match's status. Every usage error returns 2.
int run_match(const std::vector<std::string>& args) {
    static const char* const kOptions[] = {
        "--size",          "--rules",         "--games",      "--engine", "--seed",
        "--opening-plies", "--time-per-move", "--move-limit", "--name",   "--out"};
    std::vector<std::string> engines;
    std::vector<std::string> names;
    // Steps by two because each option takes exactly one value, so no bare words are allowed. For
    // example, {"--games", "4", "--out"} reaches i = 2 with i + 1 == size, which prints "--out
    // needs a value".
    for (size_t i = 0; i < args.size(); i += 2) {
        const bool known =
            std::find(std::begin(kOptions), std::end(kOptions), args[i]) != std::end(kOptions);
        if (!known || i + 1 == args.size()) {
            std::fprintf(stderr,
                         known ? "%s needs a value\n" : "\"%s\" is not an option of match\n",
                         args[i].c_str());
            return 2;
        }
        if (args[i] == "--engine") {
            engines.push_back(args[i + 1]);
        }
        if (args[i] == "--name") {
            names.push_back(args[i + 1]);
        }
    }
    // Exactly two engines are required. --name may appear zero, one or two times.
    if (engines.size() != 2) {
        std::fprintf(stderr, "match needs two --engine \"COMMAND ...\", not %zu\n", engines.size());
        return 2;
    }
    if (names.size() > 2) {
        std::fprintf(stderr, "match takes at most two --name NAME, one for each engine\n");
        return 2;
    }
    long size = 0, games = 0, seed = 0, plies = 0, ms = 0, limit = 0;
    // The second argument of each int_option call is its default. --move-limit defaults to
    // kUntimedLimitMs in whole seconds; the value is multiplied back by 1000 when stored.
    if (!int_option(args, "--size", 7, &size) || !int_option(args, "--games", 2, &games) ||
        !int_option(args, "--seed", 1, &seed) || !int_option(args, "--opening-plies", 2, &plies) ||
        !int_option(args, "--time-per-move", 0, &ms) ||
        !int_option(args, "--move-limit", match::MatchOptions::kUntimedLimitMs / 1000, &limit)) {
        return 2;
    }
    const std::string* out = option(args, "--out");
    if (out == nullptr || out->empty()) {
        std::fprintf(stderr, "match needs --out DIR, the folder for its records, log and table\n");
        return 2;
    }
    // Only odd sizes from 5 to 13 pass; for example 8 fails size % 2 == 0.
    if (size < 5 || size > 13 || size % 2 == 0) {
        std::fprintf(stderr, "--size must be 5, 7, 9, 11 or 13\n");
        return 2;
    }
    if (games < 1 || games > 9999) {
        std::fprintf(stderr, "--games must be 1 ... 9999\n");
        return 2;
    }
    if (seed < 0 || seed > 0xFFFFFFFFL) {
        std::fprintf(stderr, "--seed takes a number from 0 to 4294967295\n");
        return 2;
    }
    if (plies < 0 || plies > 100) {
        std::fprintf(stderr, "--opening-plies must be 0 ... 100\n");
        return 2;
    }
    // The upper bound is one day: 24 * 60 * 60 * 1000 = 86,400,000 ms.
    if (ms < 0 || ms > 24L * 60 * 60 * 1000) {
        std::fprintf(stderr, "--time-per-move takes milliseconds from 0 (moves not timed)\n");
        return 2;
    }
    // The upper bound is one week, 604,800 s. Its value in ms, 604,800,000, still fits in a long.
    if (limit < 1 || limit > 7L * 24 * 60 * 60) {
        std::fprintf(stderr, "--move-limit takes seconds from 1\n");
        return 2;
    }
    // Tests whether --move-limit was given at all, not its value. Passing it alongside a nonzero
    // --time-per-move is rejected even if it equals the default.
    if (ms > 0 && option(args, "--move-limit") != nullptr) {
        std::fprintf(stderr, "--move-limit is for moves not timed: give it or --time-per-move\n");
        return 2;
    }
    match::MatchOptions options;
    // size has already been limited to 5 ... 13, so the int16_t cast cannot lose anything.
    if (!rules_option(args, "match", static_cast<int16_t>(size), &options.rules)) {
        return 2;
    }
    options.games = static_cast<int>(games);
    options.engines[0] = engines[0];
    options.engines[1] = engines[1];
    options.seed = static_cast<uint32_t>(seed);
    options.opening_plies = static_cast<int>(plies);
    options.time_per_move_ms = ms;
    options.out_dir = *out;
    options.untimed_limit_ms = limit * 1000;
    // Names go to engine slots in order. A single --name names only the first engine, and the
    // second keeps what MatchOptions holds.
    for (size_t e = 0; e < names.size(); ++e) {
        options.names[e] = names[e];
    }
    return match::Run_match(options, stdout);
}

const RegisterCommand match_command(
    {"match",
     "[--size N | --rules NAME|STRING [--size N]] --games G --engine \"CMD ...\" --engine "
     "\"CMD ...\" [--name NAME --name NAME] [--seed S] [--opening-plies K] [--time-per-move MS | "
     "--move-limit S] --out DIR  (our own rules on N x N, 7 unless given, or a rule set by name, "
     "Runeward (on --size N), Brandubh, Tablut, Sea_Battle, Fetlar, Copenhagen, Tawlbwrdd, or by "
     "its rules string; names for the records: the programs' names unless given; moves not timed "
     "lose after --move-limit seconds, 600 unless given)",
     run_match});

}  // namespace
}  // namespace rw::tool
