// The game's input check for the bench and the pause-latency measure.
#include "input_check.h"

#include <cstdio>
#include <cstdlib>

#include "game/game_screens.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "screens/message_boxes.h"

namespace rw::tool {
bool Install_real_input_check() {
#ifdef RUNEWARD_HAVE_SDL
    // When the environment names neither an X11 nor a Wayland display, SDL is pointed at its dummy
    // video driver; the last argument 0 leaves a driver already set in the environment as it is.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    if (!sdl::start("Runeward input check")) {
        std::fprintf(stderr, "No window: %s\n", sdl::error().c_str());
        return false;
    }
    initgraph();
    mouse.Reset();
    Install_game_screens();
    return true;
#else
    std::fprintf(stderr, "This build has no window system\n");
    return false;
#endif
}

// Clears the installed game screens before SDL stops; a build without SDL only clears them.
void Remove_real_input_check() {
    set_game_screens(nullptr);
#ifdef RUNEWARD_HAVE_SDL
    sdl::stop();
#endif
}

}  // namespace rw::tool
