// The game's entry point: the command line, the folders, the window, then the program.
#include <cstdio>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "control/program.h"
#include "platform/sdl_backend.h"

int main(int argc, char** argv) {
    // argv[0] is skipped when present; with argc 0 both ends are argv, so the vector is empty.
    rw::CommandLineAnswer answer = rw::Read_command_line(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), RUNEWARD_VERSION);
    // When the answer says not to go on, its prepared output and error text are written out and
    // its status becomes the exit status.
    if (!answer.go_on) {
        std::fputs(answer.out.c_str(), stdout);
        std::fputs(answer.err.c_str(), stderr);
        return answer.status;
    }
    std::string where;
    // where collects the places looked in; it is read only for the message below.
    if (!rw::Find_game_folders(argv[0], RUNEWARD_RSYS_FROM_EXECUTABLE, RUNEWARD_INSTALLED_RSYS,
                               &where)) {
        std::fprintf(stderr, "Runeward cannot find its data files (a folder rsys). Looked in: %s\n",
                     where.c_str());
        return 1;
    }
    std::string problems;
    // Problems met while choosing the play mode are only reported; the start goes on, and the
    // rules are checked afterwards against that mode.
    rw::Choose_play_mode(answer.classic, &problems);
    std::fputs(problems.c_str(), stderr);
    answer = rw::Check_rules_for_play_mode(answer);
    if (!answer.go_on) {
        std::fputs(answer.err.c_str(), stderr);
        return answer.status;
    }
    if (!rw::sdl::start("Runeward")) {
        std::printf("Graphics error: %s\n", rw::sdl::error().c_str());
        return 1;
    }
    // --rules chooses the rule set for the next new game.
    rw::Run_program(rw::sdl::stop, {answer.rules, false});
}
