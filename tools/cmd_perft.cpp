// runeward-tool perft: legal move sequences of a depth from an initial layout.
#include <cinttypes>
#include <cstdio>

#include "rules/perft.h"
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
    Clear_rules_state();
    game.params.board_size = static_cast<int16_t>(size);
    Start_position();
    std::printf("%" PRIu64 "\n", Perft(static_cast<int>(depth)));
    return 0;
}

const RegisterCommand perft_command({"perft", "--size N --depth D", run_perft});

}  // namespace
}  // namespace rw::tool
