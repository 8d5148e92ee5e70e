// PCX pictures placed or shown full screen, text pages written onto the screen or into a pane,
// and the backdrops several screens share.
#pragma once

#include <cstdint>

namespace rw {

class CapLTWindw;

// Text modes: a coded file (decoded through a temporary file) or a plain one.
inline constexpr int16_t kCodedText = 0;
inline constexpr int16_t kPlainText = 1;

// Draws a PCX picture with colour 0 transparent, its left edge at byte column column / 4 and
// its first row at row; the palette is not changed.
void draw_pcx(const char* name, int16_t column, int16_t row);
// Draws a PCX picture opaquely from the top-left corner; with fade the colours first fade to
// black and afterwards to the base palette.
void show_pcx_screen(const char* name, int16_t fade);
// Ends the program with the message for a PCX reader's open result; 0 does nothing.
void pcx_error(int16_t code, const char* name);

// Writes the file's lines onto the screen from (x, y), 11 pixels apart, in colour 15.
// 1 when a coded file cannot be decoded (the caller reports it), else 0.
int16_t text_to_screen(const char* name, int16_t x, int16_t y, int16_t mode);
// Writes the file's lines into the pane (cleared and drawn first). The long form takes lines of
// up to 78 characters and sets the pane's line colour to 15; the short form takes up to 77 and
// keeps the pane's colours. 0 or 1 as above.
int16_t text_to_pane(const char* name, CapLTWindw* pane, int16_t mode);
int16_t text_to_pane_short(const char* name, CapLTWindw* pane, int16_t mode);

// The tutorial backdrop at (10, 10) and (205, 10).
void draw_tut_backdrop();
// The knot tile over the whole screen, twelve copies.
void draw_celtic_backdrop();
// The tutorial backdrop with the "Art of the Siege" lettering and the god with his ravens.
void draw_art_backdrop();

}  // namespace rw
