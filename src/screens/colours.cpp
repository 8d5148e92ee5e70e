// The base palette, the shared palettes, the start of the display and fill_box.
#include <cstdio>
#include <cstdlib>

#include "media/palette.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/message_boxes.h"
#include "screens/start_up.h"

namespace rw {

Palette base_palette;
Palette black_palette;
Palette fade_a;
Palette fade_b;

namespace {

// The base colours, drawing colour i on DAC entry i (red, green, blue, 0 ... 63).
constexpr uint8_t kBaseColours[16][3] = {
    {0, 0, 0},    {0, 0, 0},    {43, 43, 43}, {43, 43, 43}, {33, 22, 22}, {33, 22, 22},
    {33, 22, 22}, {22, 22, 33}, {25, 25, 40}, {55, 24, 2},  {58, 30, 6},  {63, 34, 10},
    {63, 45, 0},  {60, 7, 26},  {56, 56, 6},  {63, 63, 63},
};

}  // namespace

int16_t start_graphics() {
    // Without a display nothing can be shown: the message goes to the terminal.
    if (VgaPresent() == 0) {
        std::printf("This program requires VGA graphics. Press any key to close:\n");
        std::fflush(stdout);
        std::exit(1);
    }
    initgraph();
    check_graphics();
    set_base_palette();
    if (mouse.present == 0) {
        OKmsg("No Mouse Found. Use keyboard", "entry for all menus and windows.", 8, -1, -1);
    }
    mouse.SetLimits(0, static_cast<int16_t>(getmaxx()), 0, static_cast<int16_t>(getmaxy()));
    mouse.Show();
    const Rgb black{0, 0, 0};
    FillPaletteRange(&black_palette, 0, 16, &black);
    return 1;
}

void check_graphics() {
    const int result = graphresult();
    if (result != grOk) {
        std::printf("Graphics error: %s\n", grapherrormsg(result));
        std::printf("Press any key to close:\n");
        std::fflush(stdout);
        std::exit(1);
    }
}

void set_base_palette() {
    for (int i = 0; i < 16; ++i) {
        setpalette(i, i);
    }
    for (int i = 0; i < 16; ++i) {
        setrgbpalette(i, kBaseColours[i][0], kBaseColours[i][1], kBaseColours[i][2]);
    }
    ReadDacRange(&base_palette, 0, 16);
}

void restore_base_palette() {
    WriteDacRange(&base_palette, 0, 16);
}

void fill_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    mouse.Hide();
    setfillstyle(SOLID_FILL, colour);
    bar(x1, y1, x2, y2);
    mouse.Show();
}

}  // namespace rw
