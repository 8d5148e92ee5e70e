// The game's entry point: the window, then the program.
#include <cstdio>

#include "control/program.h"
#include "platform/sdl_backend.h"

int main() {
    if (!rw::sdl::start("Runeward")) {
        std::printf("Graphics error: %s\n", rw::sdl::error().c_str());
        return 1;
    }
    rw::Run_program(rw::sdl::stop);
}
