// Bringing the display up and everything before the options menu: the base palette and the
// palettes every screen shares, fill_box, the title sequence (splash, introduction pages,
// "Contacting Asgard") and the figure flash.
#pragma once

#include <cstdint>

#include "media/palette.h"

namespace rw {

// The shared palettes (entries 0 ... 15 in use).
extern Palette base_palette;   // the base colours as read back from the DAC
extern Palette black_palette;  // all black
extern Palette fade_a;         // scratch palettes of the fades
extern Palette fade_b;

// The start of the display: VGA test, graphics, base palette, the no-mouse message, the
// pointer confined to the screen and shown. Without a display it prints its message and ends
// with status 1. Returns 1.
int16_t start_graphics();
// Ends the program with the graphics error text when the last graphics call failed.
void check_graphics();
void set_base_palette();
void restore_base_palette();
// A solid bar in colour over the rectangle (corners included), the pointer hidden meanwhile.
void fill_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

// The splash and its pause: 1 when the user pressed Esc.
int16_t title_sequence();
// The splash picture faded in stage by stage: 1 when cut short with Esc.
int16_t splash_screen();
// The three introduction pages with their Continue button: 1 when left with Esc.
int16_t intro_pages();
// The "Contacting Asgard" scene (esc, the result of intro_pages, is not used).
void contacting_asgard(int16_t esc);
// Mode 1 draws the figure and flashes it in; mode 2 blinks the figure already shown.
void lewis_flash(int16_t mode);

// Picture and text files of these screens.
inline constexpr const char* kSplashPicture = "rsys/splshscn.pcx";
inline constexpr const char* kTextScreenPicture = "rsys/textscrn.pcx";
inline constexpr const char* kIntroImage = "rsys/intro.ima";
inline constexpr const char* kFigureImage = "rsys/lewis2b.ima";
inline constexpr const char* kIntroPages[3] = {"rsys/skrintr1.cod", "rsys/skrintr2.cod",
                                               "rsys/skrintr3.cod"};

}  // namespace rw
