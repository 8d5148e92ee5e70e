// Test cards of the drawing layer, shared by "runeward-tool gallery" and "sdl-demo".
#pragma once

#include <string>

namespace rw::tool {

void set_card_palette();  // palette registers i -> i and the game's 16 colours
void draw_bevel(int x, int y, int w, int h, bool panel);  // a raised frame, as windows draw it
void draw_card_lines();                      // lines at all angles, polylines, clipping
void draw_card_shapes();                     // bars, arcs, sectors, a piece silhouette
void draw_card_text();                       // the whole font, sizes, justification
void draw_card_palette();                    // the 16 colours with their numbers
void draw_card_window();                     // frames, panels, buttons, pressed look
bool draw_card_pcx(const std::string& dir);  // a picture opaque and transparent (file in dir)
void draw_card_overview();                   // one card of everything for the window demo

}  // namespace rw::tool
