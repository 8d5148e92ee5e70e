// The screen state, the palette registers and the DAC, and present(): the one conversion of
// drawing colours to RGB, with the mouse pointer laid over the result.
#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"

namespace rw {

// The one screen shared by the drawing calls, present() and the backends.
ScreenState screen;

namespace {

// Palette registers after a mode set: the sixteen EGA colours.
constexpr uint8_t kDefaultRegisters[kColours] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                 56, 57, 58, 59, 60, 61, 62, 63};

// The pointer, hot spot at its top-left corner: 'X' black edge, 'o' white inside.
constexpr const char* kPointer[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",       "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XooX",  "      XXX",
};

// Widens a 6-bit DAC component to 8 bits by copying its top bits into the low two: 63 becomes 255,
// 32 becomes 130 and 0 stays 0. Bits above the six are dropped first.
uint32_t argb_of(const uint8_t rgb[3]) {
    auto eight = [](uint8_t v) -> uint32_t {
        v &= 63;
        return static_cast<uint32_t>((v << 2) | (v >> 4));
    };
    return 0xFF000000u | (eight(rgb[0]) << 16) | (eight(rgb[1]) << 8) | eight(rgb[2]);
}

// Each pointer pixel outside the screen is skipped on its own, so a pointer at the right or bottom
// edge is drawn in part; spaces leave the frame below them as it was.
void draw_pointer(uint32_t* argb, int px, int py) {
    for (size_t row = 0; row < std::size(kPointer); ++row) {
        const int y = py + static_cast<int>(row);
        if (y < 0 || y >= kScreenHeight) {
            continue;
        }
        for (int col = 0; kPointer[row][col] != '\0'; ++col) {
            const int x = px + col;
            const char c = kPointer[row][col];
            if (x < 0 || x >= kScreenWidth || c == ' ') {
                continue;
            }
            argb[y * kScreenWidth + x] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}

}  // namespace

// Clears the screen to colour 0, puts back the palette registers, rebuilds the DAC and resets the
// drawing state, then asks for a new frame.
void initgraph() {
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
    std::memcpy(screen.palette_register, kDefaultRegisters, sizeof kDefaultRegisters);
    std::memset(screen.dac, 0, sizeof screen.dac);
    // DAC entries 0..63 hold the 64 EGA colours: bits 0..2 two thirds of blue, green, red,
    // bits 3..5 one third of each.
    for (int i = 0; i < 64; ++i) {
        // Example: index 9 has bits 0 and 3, so blue is 42 + 21 = 63 while green and red stay 0.
        const int b = ((i & 1) ? 42 : 0) + ((i & 8) ? 21 : 0);
        const int g = ((i & 2) ? 42 : 0) + ((i & 16) ? 21 : 0);
        const int r = ((i & 4) ? 42 : 0) + ((i & 32) ? 21 : 0);
        screen.dac[i][0] = static_cast<uint8_t>(r);
        screen.dac[i][1] = static_cast<uint8_t>(g);
        screen.dac[i][2] = static_cast<uint8_t>(b);
    }
    screen.colour = 15;
    screen.fill_colour = 15;
    screen.fill_pattern = SOLID_FILL;
    screen.cp_x = 0;
    screen.cp_y = 0;
    screen.text_size = 1;
    screen.justify_h = LEFT_TEXT;
    screen.justify_v = TOP_TEXT;
    screen.changed = true;
}

void closegraph() {
    screen.changed = true;
}

// Nothing here can fail, so the result is always grOk.
int graphresult() {
    return grOk;
}

const char* grapherrormsg(int code) {
    return code == grOk ? "No error" : "Graphics error";
}

int getmaxx() {
    return kScreenWidth - 1;
}

int getmaxy() {
    return kScreenHeight - 1;
}

int getmaxcolor() {
    return kColours - 1;
}

// A register outside 0..15 is ignored; the DAC index keeps only its low six bits, so 64 selects
// entry 0.
void setpalette(int reg, int dac_index) {
    if (reg < 0 || reg >= kColours) {
        return;
    }
    screen.palette_register[reg] = static_cast<uint8_t>(dac_index & 63);
    screen.changed = true;
}

// Only the index is range-checked here; dac_write cuts each component to six bits.
void setrgbpalette(int dac_index, int r, int g, int b) {
    if (dac_index < 0 || dac_index >= kDacEntries) {
        return;
    }
    dac_write(dac_index, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// The index is masked to 0..255 and each component to six bits; each write counts in dac_writes
// and asks for a new frame.
void dac_write(int index, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* entry = screen.dac[index & 255];
    entry[0] = r & 63;
    entry[1] = g & 63;
    entry[2] = b & 63;
    ++screen.dac_writes;
    screen.changed = true;
}

// The index is masked the same way as in dac_write, so reading an index just written gives back
// the masked components.
void dac_read(int index, uint8_t* r, uint8_t* g, uint8_t* b) {
    const uint8_t* entry = screen.dac[index & 255];
    *r = entry[0];
    *g = entry[1];
    *b = entry[2];
}

// Each drawing colour passes through its palette register to a DAC entry; the sixteen results are
// worked out once per frame, not per pixel. argb must hold kScreenWidth * kScreenHeight values.
void present(uint32_t* argb, bool with_pointer) {
    uint32_t colour_of[kColours];
    for (int c = 0; c < kColours; ++c) {
        colour_of[c] = argb_of(screen.dac[screen.palette_register[c]]);
    }
    const uint8_t* src = screen.pixels.data();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        // Only the low four bits of a pixel choose its colour.
        argb[i] = colour_of[src[i] & 15];
    }
    // The pointer is laid over the finished frame, so the screen pixels beneath it stay as they
    // were drawn.
    if (with_pointer && mouse.Visible() && input.pointer_inside) {
        draw_pointer(argb, input.pointer_x, input.pointer_y);
    }
    // Clearing the flag here lets the backends skip frames until something is drawn again.
    screen.changed = false;
}

}  // namespace rw
