// runeward-tool perft: legal move sequences of a depth from an initial layout, by our own rules
// or by any rule set.
#include <cinttypes>
#include <cstdio>

#include "rules/perft.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

int run_perft(const std::vector<std::string>& args) {
    long size = 0;
    long depth = 0;
    if (!int_option(args, "--size", 13, &size) || !int_option(args, "--depth", 1, &depth)) {
        return 2;
    }
    if (size < 5 || size > 13 || size % 2 == 0 || depth < 0 || depth > kPlies - 1) {
        std::fprintf(stderr, "perft needs --size 5, 7, 9, 11 or 13 and --depth 0 ... %d\n",
                     kPlies - 1);
        return 2;
    }
    if (option(args, "--rules") == nullptr) {
        Clear_rules_state();
        game.params.board_size = static_cast<int16_t>(size);
        Start_position();
        std::printf("%" PRIu64 "\n", Perft(static_cast<int>(depth)));
        return 0;
    }
    // Any rule set, counted by its referee.
    RuleSet rules;
    if (!rules_option(args, "perft", static_cast<int16_t>(size), &rules)) {
        return 2;
    }
    RuleGame referee(rules);
    std::printf("%" PRIu64 "\n", Rule_perft(referee, static_cast<int>(depth)));
    return 0;
}

const RegisterCommand perft_command(
    {"perft",
     "--size N --depth D | --rules NAME|STRING [--size N] --depth D  (our own rules on the "
     "N x N board; or a rule set by name, Runeward (on --size N), Brandubh, Tablut, Sea_Battle, "
     "Fetlar, Copenhagen, Tawlbwrdd, or by its rules string, counted by its referee)",
     run_perft});

}  // namespace
}  // namespace rw::tool
