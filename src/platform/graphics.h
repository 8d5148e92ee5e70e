// The drawing surface: 640 x 480 framebuffer of colours 0..15, palette registers, DAC, BGI-like
// drawing calls, the 8 x 8 font, image blocks, and the one conversion to RGB (present).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rw {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kColours = 16;      // drawing colours and palette registers
constexpr int kDacEntries = 256;  // DAC entries, 6 bits per component

// Fill patterns (setfillstyle): EMPTY_FILL paints colour 0, every other pattern paints solid.
enum FillPattern { EMPTY_FILL = 0, SOLID_FILL = 1 };
// Text justification (settextjustify) and style (settextstyle).
enum TextJustify { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };
enum TextFont { DEFAULT_FONT = 0 };
enum TextDirection { HORIZ_DIR = 0 };
// putimage modes: the block's colour replaces, or is combined bitwise with, the screen's.
enum PutOp { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };
constexpr int grOk = 0;

// State of the display: one instance, `screen`. Drawing calls read and change it; tests may
// read it. pixels[y * kScreenWidth + x] is a drawing colour 0..15.
struct ScreenState {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenWidth * kScreenHeight, 0);
    uint8_t palette_register[kColours] = {};  // drawing colour -> DAC entry
    uint8_t dac[kDacEntries][3] = {};         // r, g, b, each 0..63
    int colour = 15;                          // setcolor
    int fill_colour = 15;                     // setfillstyle
    int fill_pattern = SOLID_FILL;
    int cp_x = 0;  // current position (moveto, lineto, outtext)
    int cp_y = 0;
    int text_size = 1;  // 0 and 1 both mean 8 x 8
    int justify_h = LEFT_TEXT;
    int justify_v = TOP_TEXT;
    bool changed = true;      // something visible changed since last present
    uint64_t dac_writes = 0;  // DAC entries written so far (for tests)
};
extern ScreenState screen;

// ---- Mode and palette ----
void initgraph();                         // clears the screen, default palette and state
void closegraph();                        // leaves graphics (nothing to release here)
int graphresult();                        // always grOk: the screen cannot fail to start
const char* grapherrormsg(int code);      // text for a graphresult code
int getmaxx();                            // 639
int getmaxy();                            // 479
int getmaxcolor();                        // 15
void setpalette(int reg, int dac_index);  // palette register reg (0..15) selects a DAC entry
void setrgbpalette(int dac_index, int r, int g, int b);      // one DAC entry, 6-bit components
void dac_write(int index, uint8_t r, uint8_t g, uint8_t b);  // DAC entry 0..255, values & 63
void dac_read(int index, uint8_t* r, uint8_t* g, uint8_t* b);

// ---- Drawing (every call clips to the screen; corners of rectangles are included) ----
void cleardevice();         // whole screen colour 0, position (0, 0)
void setcolor(int colour);  // colour of lines, arcs and text
int getcolor();
void setfillstyle(int pattern, int colour);  // fill of bar and sector
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);                 // 0 outside the screen
void bar(int x1, int y1, int x2, int y2);   // filled rectangle, no outline
void line(int x1, int y1, int x2, int y2);  // both end points drawn
void moveto(int x, int y);
void lineto(int x, int y);  // line from the current position, which moves
int getx();
int gety();
// Elliptical arc around (x, y); angles in degrees counter-clockwise from +x (screen y points
// down), taken as the ellipse's parameter; end < start wraps through 360.
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
// Filled elliptical pie slice in the fill style, outlined (arc and both radii) in the colour.
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);

// ---- Text: one 8 x 8 font, drawn in the current colour, background untouched ----
void settextstyle(int font, int direction, int size);  // sizes 0 and 1 are 8 x 8, n > 1 is 8n
void settextjustify(int horiz, int vert);
void outtextxy(int x, int y, const char* text);
void outtext(const char* text);    // at the current position, which moves on
int textwidth(const char* text);   // 8 per character (times the size above 1)
int textheight(const char* text);  // 8 (times the size above 1)
// The glyph of a character: 8 rows, bit 7 the leftmost pixel; blank outside 32..126.
const uint8_t* font_glyph(unsigned char c);

// ---- Image blocks: 16-bit width - 1, 16-bit height - 1 (little-endian), then per row the
// four bit planes of (width + 7) / 8 bytes each, leftmost pixel in bit 7 ----
unsigned imagesize(int x1, int y1, int x2, int y2);  // bytes, or 0xFFFF for 64 KiB or more
size_t image_bytes(int x1, int y1, int x2, int y2);  // the true size, never capped
// Copies the rectangle into block (pixels off the screen read as 0); false if too small.
bool getimage(int x1, int y1, int x2, int y2, std::span<uint8_t> block);
// Draws a block with its top-left corner at (x, y); false (nothing drawn) if malformed.
bool putimage(int x, int y, std::span<const uint8_t> block, int op = COPY_PUT);

// ---- Presentation: the only place that turns colours into RGB ----
// Writes 640 x 480 pixels 0xAARRGGBB through the palette registers and the DAC, with the mouse
// pointer on top when with_pointer is set, the pointer is visible and the system pointer is over
// the window; clears screen.changed.
void present(uint32_t* argb, bool with_pointer);

}  // namespace rw
