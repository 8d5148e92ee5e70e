// The game's input check for the bench and the pause-latency measure.
#include "input_check.h"

#include <cstdio>
#include <cstdlib>

#include "ai/search.h"
#include "control/search_host.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"

namespace rw::tool {
namespace {

GameSearchHost host;

}  // namespace

bool Install_real_input_check() {
#ifdef RUNEWARD_HAVE_SDL
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    if (!sdl::start("Runeward input check")) {
        std::fprintf(stderr, "No window: %s\n", sdl::error().c_str());
        return false;
    }
    initgraph();
    mouse.Reset();
    set_search_host(&host);
    return true;
#else
    std::fprintf(stderr, "This build has no window system\n");
    return false;
#endif
}

void Remove_real_input_check() {
    set_search_host(nullptr);
#ifdef RUNEWARD_HAVE_SDL
    sdl::stop();
#endif
}

}  // namespace rw::tool
