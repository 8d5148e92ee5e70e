// The SDL2 backend: a resizable window showing the screen with sharp integer scaling. Callers
// include this header only; SDL itself stays inside the platform folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rw::sdl {

// Opens the window (2x where the desktop fits) and installs the backend; false with a message
// in error() when the video system or the window cannot be had.
bool start(const char* title);
void stop();  // closes the window, back to the built-in backend
const std::string& error();
// Reads back what the window shows now, at the window's pixel size (tests, screenshots).
bool read_window(std::vector<uint32_t>& argb, int& width, int& height);
void present_now();  // presents at once, whatever the frame pacing says

// Where the 640 x 480 picture lands in a drawable of w x h pixels: integer scale >= 1 where it
// fits (else the largest fraction), centred with black bars.
struct Placement {
    int x, y, w, h;
};
Placement place(int drawable_w, int drawable_h);
// Maps a point of the drawable to screen pixels, clamped to 0..639, 0..479.
void map_to_screen(const Placement& p, int px, int py, int* sx, int* sy);
// The BIOS key code for an SDL key (SDL_Keycode value, SDL_Keymod value); 0 if none. Printable
// characters without Ctrl or Alt come from text input instead and give 0 here.
uint16_t bios_code_for_sdl_key(int32_t sdl_keycode, int sdl_mod);

// Input put into SDL's own event queue, as the window system would deliver it (tests and the
// demo's self-check). Window coordinates are in the window's own units.
void send_key(int32_t sdl_keycode, int sdl_mod);
void send_text(const char* utf8);
void send_mouse_motion(int window_x, int window_y);
void send_mouse_button(int window_x, int window_y, int button, bool down);  // 1 left, 3 right
void send_quit();
void send_pointer_leaves();  // the system pointer leaves the window
void send_pointer_enters();  // and comes back into it

}  // namespace rw::sdl
