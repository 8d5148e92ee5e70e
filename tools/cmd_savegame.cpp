// runeward-tool savegame: a short summary of a saved game, or why it is refused.
#include <cstdio>

#include "game/saved_game.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

const char* kind(const SavedGame& s, int colour) {
    const Params& p = s.params;
    // game_type 2 makes both sides Midgard. game_type 1 makes only the side whose colour equals
    // midgard_colour Midgard; every other case is Asgard.
    const bool midgard = p.game_type == 2 || (p.game_type == 1 && p.midgard_colour == colour);
    return midgard ? "Midgard" : "Asgard";
}

int run_savegame(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: runeward-tool savegame FILE\n");
        return 2;
    }
    std::string reason;
    const auto saved = Read_saved_game_file(args[0], &reason);
    if (saved == nullptr) {
        // A refusal goes to standard output with its reason, and the exit code is 1.
        std::printf("%s is refused: %s\n", args[0].c_str(), reason.c_str());
        return 1;
    }
    const SavedGame& s = *saved;
    std::printf("Rules: %s\n", Rule_set_name(s.rule_set));
    std::printf("Board size: %d\n", s.params.board_size);
    // Black is passed as colour -1 and white as 1 to kind.
    std::printf("Black: %s (%s)\n", s.black_name, kind(s, -1));
    std::printf("White: %s (%s)\n", s.white_name, kind(s, 1));
    // Only the first level entry is shown.
    std::printf("Thinking level: %d\n", s.params.level[0]);
    std::printf("Half-moves: %d\n", s.moves_played);
    // A file with no game on the board stops here, before the side to move is printed.
    if (s.no_game == 1) {
        std::printf("No game on the board\n");
        return 0;
    }
    std::printf("To move: %s\n", Colour_name(s.side));
    if (s.game_over == 1) {
        // The saved game is installed first so that Closing_line has this game to describe.
        Install_saved_game(s);
        std::printf("Result: %s\n", Closing_line().c_str());
    }
    return 0;
}

const RegisterCommand savegame_command({"savegame", "FILE", run_savegame});

}  // namespace
}  // namespace rw::tool
