// What the web page's keyboard and pointer events mean to the program: pure functions, used by
// the web backend and tested natively beside the SDL backend's key translation.
#pragma once

#include <cstdint>
#include <string_view>

namespace rw::web {

// The BIOS key code for a keyboard event of the page: its key and code values (as the
// browser's KeyboardEvent gives them) and the modifiers held (KeyMods of platform/keys.h); 0
// for a key the program does not know. Browsers keep Ctrl+N, Ctrl+T and Ctrl+W for themselves,
// so Alt with a letter gives Ctrl with that letter: the page's way to press a button whose
// letter is marked. kPageAltGraph in mods says the layout's AltGr key is held (the event's
// getModifierState("AltGraph")): the key is then the character it types, never Ctrl or Alt
// with a letter, however the browser sets its Ctrl and Alt flags (on Windows it sets both).
inline constexpr int kPageAltGraph = 8;
uint16_t bios_code_for_page_key(std::string_view key, std::string_view code, int mods);

// The canvas where the page shows it, in the page's coordinates (CSS pixels).
struct CanvasRect {
    double left, top, width, height;
};

// Maps a point of the page to a pixel of the 640 x 480 screen through the canvas's rectangle,
// clamped to the screen.
void map_page_point(const CanvasRect& canvas, double page_x, double page_y, int* sx, int* sy);

}  // namespace rw::web
