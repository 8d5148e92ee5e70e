// runeward-tool gallery --out DIR: renders the test cards of the drawing layer headless and
// writes them as PNG files, including a frame in the middle of a palette fade.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery_output.h"
#include "media/palette.h"
#include "media/pcx.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "test_card.h"
#include "tool_command.h"
#include "toolkit/windw.h"

namespace rw::tool {

namespace {

// The game's base colours (DAC intensities), drawing colour i on DAC entry i.
constexpr uint8_t kBaseColours[16][3] = {
    {0, 0, 0},    {0, 0, 0},    {43, 43, 43}, {43, 43, 43}, {33, 22, 22}, {33, 22, 22},
    {33, 22, 22}, {22, 22, 33}, {25, 25, 40}, {55, 24, 2},  {58, 30, 6},  {63, 34, 10},
    {63, 45, 0},  {60, 7, 26},  {56, 56, 6},  {63, 63, 63},
};

// Fills rows 0 to 17 across the whole width with colour 8 and writes the caption in colour 15 at
// (6, 5). It resets justification to left and top first, because the text card leaves other
// settings behind. The fade in run_gallery also draws it over whatever the PCX card left.
void title(const char* text) {
    setfillstyle(SOLID_FILL, 8);
    bar(0, 0, getmaxx(), 17);
    setcolor(15);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(6, 5, text);
}

// cleardevice alone does not set the card's colour, so the whole screen is then painted with a
// full-size bar in the given colour.
void clear_card(int colour) {
    cleardevice();
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, getmaxx(), getmaxy());
}

// The picture used for the PCX card: rings of every colour with colour 0 outside them.
std::vector<uint8_t> ring_picture(int w, int h) {
    // Pixels are stored row by row, w * h bytes, one colour index each, starting as colour 0.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // dx and dy scale the picture to -1..1 on each axis, so d < 1 is an ellipse touching
            // all four edges rather than a circle.
            const double dx = (x - w / 2.0) / (w / 2.0);
            const double dy = (y - h / 2.0) / (h / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            uint8_t c = 0;
            if (d < 1.0) {
                // The ring index is the distance in fifteenths, plus 1, so colours run from 1 at
                // the centre to 15 at the rim. For example, d = 0.5 gives 7 + 1 = 8 and d = 0.99
                // gives 14 + 1 = 15.
                c = static_cast<uint8_t>(1 + static_cast<int>(d * 15) % 15);
            }
            // Rows 0 to 5 of the left half are overwritten after the ring colour, so the bar wins
            // over any ring there.
            if (y < 6 && x < w / 2) {
                c = 15;  // a white bar on the top left marks the picture's corner
            }
            pixels[static_cast<size_t>(y) * w + x] = c;
        }
    }
    return pixels;
}

}  // namespace

// Points palette register i at DAC entry i and loads that entry with base colour i. The other
// gallery commands call this to put the card colours back after they change the DAC.
void set_card_palette() {
    for (int i = 0; i < 16; ++i) {
        setpalette(i, i);
        setrgbpalette(i, kBaseColours[i][0], kBaseColours[i][1], kBaseColours[i][2]);
    }
}

// A bevelled window as the window toolkit draws it, without saving the screen under it.
void draw_bevel(int x, int y, int w, int h, bool panel) {
    // Coordinates are narrowed to int16_t for the toolkit. The panel flag becomes 1 or 0.
    Windw window(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                 static_cast<int16_t>(h), panel ? 1 : 0, 0);
    window.DrawWindow();
}

// Covers the line drawing paths: all directions, near-equal slopes, relative drawing and clipping.
void draw_card_lines() {
    clear_card(7);
    title("Lines: every 5 degrees, polylines, clipped at the edges");
    // A star of lines every 5 degrees, alternating colours.
    const int cx = 170, cy = 200, r = 140;
    for (int a = 0; a < 360; a += 5) {
        const double t = a * 3.14159265358979 / 180.0;
        // Multiples of 15 degrees are white and other multiples of 10 are yellow (14), with the
        // rest in colour 11. For example, 30 gives 15, 20 gives 14 and 5 gives 11.
        setcolor(a % 15 == 0 ? 15 : (a % 10 == 0 ? 14 : 11));
        // The sine is subtracted because screen y grows downward, so angles turn anticlockwise on
        // screen.
        line(cx, cy, cx + static_cast<int>(std::lround(r * std::cos(t))),
             cy - static_cast<int>(std::lround(r * std::sin(t))));
    }
    // Shallow and steep lines one pixel apart.
    setcolor(15);
    for (int k = 0; k < 10; ++k) {
        // Line k drops 3k pixels over 290 columns, so neighbouring lines differ by one step in
        // slope; k = 0 is horizontal.
        line(340, 40 + 6 * k, 630, 40 + 6 * k + k * 3);
        // These are the steep counterparts: line k leans 3k columns over 210 rows.
        line(340 + 6 * k, 120, 340 + 6 * k + k * 3, 330);
    }
    // A polyline with moveto and lineto.
    setcolor(14);
    moveto(420, 140);
    for (int k = 1; k <= 12; ++k) {
        // Odd steps go down to y 200 and even steps go back to 140, making a 12-segment zigzag
        // that ends at x 612.
        lineto(420 + 16 * k, k % 2 ? 200 : 140);
    }
    // Lines running far off every edge are clipped.
    setcolor(13);
    line(-1000, 470, 700, 350);
    line(320, -5000, 639, 479);
    // The end points lie far outside the 640 x 480 screen on both sides, so only the clipped
    // middle part is drawn.
    line(-100000000, 400, 100000000, 410);
    // This vertical line starts one row below the screen and ends above the top.
    line(5, 480, 5, -10);
    setcolor(1);
    for (int k = 0; k < 4; ++k) {
        // Each line is 40 wide and 80 tall, so it is easy to check whether both end pixels are
        // drawn.
        line(20 + 40 * k, 380, 60 + 40 * k, 460);  // 2:1 slopes end at both points
    }
    setcolor(15);
    outtextxy(20, 465, "1:2 slopes, end points included; magenta lines start off screen");
}

void draw_card_shapes() {
    clear_card(7);
    title("Bars, elliptical arcs and filled sectors");
    // Bars: both corners included; one-pixel bars.
    for (int k = 0; k < 8; ++k) {
        setfillstyle(SOLID_FILL, 8 + k);
        // Bar k spans x 10 + 20k to 25 + 20k inclusive, which is 16 columns, in colours 8 to 15.
        bar(10 + 20 * k, 30, 25 + 20 * k, 60);
    }
    setfillstyle(SOLID_FILL, 15);
    // Degenerate bars: one column wide, then one row tall, then a single pixel at (40, 70).
    bar(10, 70, 10, 90);
    bar(14, 70, 30, 70);
    bar(40, 70, 40, 70);
    // Arcs: several radii and angle ranges.
    const int ranges[][2] = {{0, 360}, {0, 90}, {45, 135}, {90, 270}, {300, 60}, {117, 180}};
    for (int i = 0; i < 6; ++i) {
        const int x = 220 + 70 * (i % 6);
        setcolor(14);
        // Each range is drawn three times: as a circle of radius 30, a wide 20 x 10 ellipse and a
        // tall 5 x 25 ellipse.
        ellipse(x, 70, ranges[i][0], ranges[i][1], 30, 30);
        setcolor(11);
        ellipse(x, 70, ranges[i][0], ranges[i][1], 20, 10);
        setcolor(15);
        ellipse(x, 70, ranges[i][0], ranges[i][1], 5, 25);
        char label[16];
        // The label, such as "300-60", is printed under its arcs.
        std::snprintf(label, sizeof label, "%d-%d", ranges[i][0], ranges[i][1]);
        setcolor(1);
        outtextxy(x - 24, 108, label);
    }
    // Sectors: fill colour inside, outline in the drawing colour.
    for (int i = 0; i < 6; ++i) {
        const int x = 60 + 100 * i;
        setfillstyle(SOLID_FILL, 9 + i);
        setcolor(i % 2 ? 15 : 1);
        // The y radius grows by 5 per sector, from 30 to 55, and the outline alternates between
        // white and colour 1.
        sector(x, 190, ranges[i][0], ranges[i][1], 40, 30 + 5 * i);
    }
    for (int i = 0; i < 6; ++i) {
        const int x = 60 + 100 * i;
        const int r = 3 + 6 * i;
        setfillstyle(SOLID_FILL, 14);
        setcolor(14);
        // Each sector has a 60 degree gap from 330 to 30. Radii are 3, 9, 15, 21, 27 and 33,
        // testing very small fills.
        sector(x, 280, 30, 330, r, r);
    }
    // A piece silhouette built from two sectors and arcs, at three sizes.
    const int radii[] = {8, 13, 25};
    for (int i = 0; i < 3; ++i) {
        const int r = radii[i];
        const int cx = 120 + 150 * i, cy = 400;
        // Truncated: r 8, 13 and 25 give y radii 18, 30 and 57.
        const int ry = static_cast<int>(2.31 * r);
        const int colour = i == 1 ? 14 : (i == 0 ? 4 : 15);
        setfillstyle(SOLID_FILL, colour);
        setcolor(colour);
        // The two sectors mirror each other: 117..180 on the right centre and 0..63 on the left
        // centre cover equal 63 degree spans. Their centres are 2r apart, each with x radius 2r.
        sector(cx + r, cy + r, 117, 180, 2 * r, ry);
        sector(cx - r, cy + r, 0, 63, 2 * r, ry);
        setcolor(1);
        // For r = 8 this outline ellipse is 12 x 22.
        ellipse(cx - r, cy + r, 0, 45, static_cast<int>(1.5 * r), static_cast<int>(2.85 * r));
        ellipse(cx + r, cy + r, 117, 180, 2 * r, ry);
        ellipse(cx - r, cy + r, 0, 63, 2 * r, ry);
        // The base joins the two sector centres.
        line(cx - r, cy + r, cx + r, cy + r);
    }
    // Shapes clipped at the screen edge.
    setfillstyle(SOLID_FILL, 13);
    setcolor(15);
    // Centred on the last column, so the sector's left half is drawn and the rest is clipped. The
    // ellipse below is centred on column 0.
    sector(639, 470, 90, 270, 60, 40);
    ellipse(0, 300, 0, 360, 30, 60);
}

void draw_card_text() {
    clear_card(7);
    title("The 8 x 8 font: all printable characters, sizes 1 and 2, justification");
    // Room for one 32-character row plus its terminator.
    char row[40];
    for (int line_no = 0; line_no < 3; ++line_no) {
        int n = 0;
        // Rows hold codes 32 to 63, 64 to 95 and 96 to 126. The last row stops before 127, giving
        // 31 characters.
        for (int c = 32 + 32 * line_no; c < 32 + 32 * (line_no + 1) && c < 127; ++c) {
            row[n++] = static_cast<char>(c);
        }
        row[n] = '\0';
        setcolor(14);
        outtextxy(20, 40 + 12 * line_no, row);
        // Size 2 is used only for the second copy. The style is set back to 1 straight after, so
        // the next row and all later text stay at size 1.
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
        setcolor(15);
        outtextxy(20, 90 + 20 * line_no, row);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    }
    setcolor(1);
    outtextxy(20, 160, "The quick brown fox jumps over the lazy dog. 0123456789");
    setcolor(13);
    outtextxy(20, 172, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! (e5-b5) [a1] {x}");
    setcolor(14);
    outtextxy(20, 184, "Help                  F1   Midgard player   8 eternal");
    // Justification around marked points.
    const int px[] = {120, 320, 520};
    const int hj[] = {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT};
    const char* names[] = {"left", "centre", "right"};
    const int vj[] = {TOP_TEXT, CENTER_TEXT, BOTTOM_TEXT};
    for (int h = 0; h < 3; ++h) {
        for (int v = 0; v < 3; ++v) {
            const int y = 230 + 40 * v;
            setcolor(13);
            // The cross marks the reference point, so the text's position relative to it shows the
            // justification.
            line(px[h] - 12, y, px[h] + 12, y);
            line(px[h], y - 12, px[h], y + 12);
            settextjustify(hj[h], vj[v]);
            setcolor(15);
            outtextxy(px[h], y, names[h]);
        }
    }
    // Later text on this card assumes left and top justification again.
    settextjustify(LEFT_TEXT, TOP_TEXT);
    // Centred captions as the windows place them: x + w / 2 - 4 * length.
    setfillstyle(SOLID_FILL, 9);
    bar(200, 360, 440, 380);
    setcolor(14);
    const char* caption = "CENTRED CAPTION";
    // The caption is 15 characters of 8 pixels, so 120 wide. 200 + 120 - 60 = 260 leaves 60 pixels
    // on each side inside the bar from 200 to 440.
    outtextxy(200 + 240 / 2 - 4 * 15, 366, caption);
    // Text running off the edges is clipped.
    setcolor(11);
    // 25 characters from x 560 need 200 pixels, so they run past column 639. The next line starts
    // at -20, and the 8 rows from y 475 pass row 479.
    outtextxy(560, 420, "clipped at the right edge");
    outtextxy(-20, 440, "clipped at the left edge");
    outtextxy(300, 475, "clipped at the bottom");
}

void draw_card_palette() {
    clear_card(7);
    title("The 16 base colours (drawing colour i on DAC entry i)");
    for (int c = 0; c < 16; ++c) {
        // A 4 x 4 grid of 140 x 81 swatches, 150 pixels apart across and 105 down, each framed by
        // a one-pixel white border.
        const int x = 20 + 150 * (c % 4);
        const int y = 40 + 105 * (c / 4);
        setfillstyle(SOLID_FILL, 15);
        bar(x - 1, y - 1, x + 140, y + 81);
        setfillstyle(SOLID_FILL, c);
        bar(x, y, x + 139, y + 80);
        // Light colours get a label in colour 1, and all others get white.
        setcolor(c == 15 || c == 14 || c == 12 || c == 11 || c == 2 || c == 3 ? 1 : 15);
        char label[32];
        std::snprintf(label, sizeof label, "%2d: %2d %2d %2d", c, kBaseColours[c][0],
                      kBaseColours[c][1], kBaseColours[c][2]);
        outtextxy(x + 6, y + 6, label);
    }
}

void draw_card_window() {
    clear_card(7);
    title("Windows: bevelled frame, sunken panel, buttons, pressed look");
    draw_bevel(20, 30, 300, 180, true);
    setcolor(14);
    outtextxy(40, 50, "A window with a panel");
    setcolor(1);
    outtextxy(40, 62, "text in the panel");
    draw_bevel(340, 30, 280, 120, false);
    setcolor(14);
    outtextxy(350, 50, "A window without a panel");
    // Buttons as dialogs draw them: label centred, hot letter underlined.
    const char* labels[] = {"^OK", "^CANCEL", "^Continue"};
    for (int i = 0; i < 3; ++i) {
        // The caret in each label marks the hot letter.
        Button button(static_cast<int16_t>(350 + 90 * i), 100, 80, 32, labels[i]);
        button.DrawWindow();
    }
    // The pressed look, as the toolkit's buttons show a press, beside a normal one.
    Button pressed(40, 260, 120, 40, "Pressed");
    pressed.DrawWindow();
    // The pressed look is drawn over a button that has just been drawn normally.
    pressed.DrawPressed();
    Button normal(200, 260, 120, 40, "Normal");
    normal.DrawWindow();
    // A saved area put back: a message box drawn over a pattern and removed again.
    for (int k = 0; k < 20; ++k) {
        setcolor(k % 2 ? 11 : 13);
        line(340, 200 + 12 * k, 630, 200 + 12 * k);
    }
    // image_bytes gives the buffer size for the rectangle. The area is saved before the bevel is
    // drawn, so putimage restores the striped lines under it.
    std::vector<uint8_t> saved(image_bytes(380, 260, 600, 330));
    getimage(380, 260, 600, 330, saved);
    draw_bevel(380, 260, 220, 70, true);
    putimage(380, 260, saved);
    setcolor(15);
    outtextxy(350, 440, "box drawn and removed: lines intact");
}

// Writes the ring picture as rings.pcx in dir and reads it back through TFLPCX, so both the
// encoder and the reader are exercised. It reports and returns false if the file cannot be created
// or opened.
bool draw_card_pcx(const std::string& dir) {
    clear_card(7);
    title("PCX picture: opaque at (16, 30); transparent at (160, 30), (12, 260), (264, 260)");
    // A background pattern, so that transparency shows.
    for (int y = 20; y < 480; y += 16) {
        for (int x = 0; x < 640; x += 16) {
            // The parity of (x + y) / 16 alternates colours 8 and 2 in 16-pixel tiles, a
            // checkerboard that shows through transparent pixels.
            setfillstyle(SOLID_FILL, ((x + y) / 16) % 2 ? 8 : 2);
            bar(x, y, x + 15, y + 15);
        }
    }
    const int w = 256, h = 200;
    const std::vector<uint8_t> picture = ring_picture(w, h);
    // The base colours are copied into a mutable array to pass to EncodePcx.
    uint8_t colours[16][3];
    for (int c = 0; c < 16; ++c) {
        for (int k = 0; k < 3; ++k) {
            colours[c][k] = kBaseColours[c][k];
        }
    }
    const std::vector<uint8_t> encoded = EncodePcx(picture.data(), w, h, colours);
    const std::string path = dir + "/rings.pcx";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        return false;
    }
    std::fwrite(encoded.data(), 1, encoded.size(), out);
    std::fclose(out);
    TFLPCX pcx(path.c_str());
    // Open returns 0 on success; any other value is printed as the error code.
    if (const int code = pcx.Open(); code != 0) {
        std::fprintf(stderr, "Cannot open %s: code %d\n", path.c_str(), code);
        return false;
    }
    pcx.ShowOpaque(16, 30);        // byte column 4: pixel 32
    pcx.ShowTransparent(160, 30);  // byte column 40: pixel 320
    pcx.ShowTransparent(12, 260);  // byte column 3: pixel 24
    setcolor(15);
    outtextxy(32, 240, "opaque: x 16 -> pixel 32");
    outtextxy(320, 240, "transparent: x 160 -> pixel 320");
    // From pixel 528 the 256-wide picture would reach 784, past the 640-pixel screen.
    pcx.ShowTransparent(264, 260);  // byte column 66: pixel 528, cut at the edge
    outtextxy(24, 464, "transparent at x 12 -> pixel 24;  x 264 -> 528, cut at the edge");
    return true;
}

void draw_card_overview() {
    clear_card(7);
    title("Runeward drawing test card");
    for (int c = 0; c < 16; ++c) {
        setfillstyle(SOLID_FILL, 15);
        // Each swatch is 35 x 21 inside a one-pixel white frame, 38 pixels apart, so the last one
        // ends at x 614.
        bar(9 + 38 * c, 23, 10 + 38 * c + 35, 45);
        setfillstyle(SOLID_FILL, c);
        bar(10 + 38 * c, 24, 10 + 38 * c + 34, 44);
    }
    draw_bevel(10, 52, 300, 150, true);
    setcolor(14);
    outtextxy(24, 66, "Window, panel and text");
    setcolor(15);
    // Rows of 24 characters start at codes 32, 56, 80 and 104. The last row stops at 126 and
    // relies on the zeroed array for its terminator.
    for (int c = 32; c < 127; c += 24) {
        char row[25] = {};
        for (int k = 0; k < 24 && c + k < 127; ++k) {
            row[k] = static_cast<char>(c + k);
        }
        outtextxy(26, 90 + 12 * ((c - 32) / 24), row);
    }
    for (int a = 0; a < 360; a += 10) {
        const double t = a * 3.14159265358979 / 180.0;
        setcolor(a % 30 == 0 ? 15 : 11);
        line(470, 130, 470 + static_cast<int>(std::lround(75 * std::cos(t))),
             130 - static_cast<int>(std::lround(75 * std::sin(t))));
    }
    setfillstyle(SOLID_FILL, 9);
    setcolor(14);
    sector(100, 280, 30, 300, 60, 45);
    setcolor(12);
    ellipse(250, 280, 0, 360, 50, 30);
    // The same centre is used with the radii swapped over half the turn.
    ellipse(250, 280, 45, 225, 30, 50);
}

namespace {

// start_gallery returns a nonzero status to end at once, and otherwise fills dir. Each card is
// drawn and then written. The && chain skips writes after the first failure, but the cards are
// still drawn.
int run_gallery(const std::vector<std::string>& args) {
    std::string dir;
    if (const int status = start_gallery(args, "gallery", &dir)) {
        return status;
    }
    bool ok = true;
    draw_card_lines();
    ok = ok && write_card(dir, "lines.png");
    draw_card_shapes();
    ok = ok && write_card(dir, "shapes.png");
    ok = ok && write_zoom(dir, "shapes-zoom.png", 90, 360, 200, 80, 4);
    draw_card_text();
    ok = ok && write_card(dir, "text.png");
    ok = ok && write_zoom(dir, "text-zoom.png", 16, 36, 272, 36, 4);
    ok = ok && write_zoom(dir, "text-zoom2.png", 16, 156, 272, 36, 4);
    ok = ok && write_zoom(dir, "text-justify.png", 96, 214, 448, 112, 2);
    draw_card_palette();
    ok = ok && write_card(dir, "palette.png");
    draw_card_window();
    ok = ok && write_card(dir, "window.png");
    // The PCX card is written only if the picture could be written and opened.
    ok = ok && draw_card_pcx(dir) && write_card(dir, "pcx.png");
    // A fade from the base colours to black over one second: the frame at its middle.
    Palette base{}, black{};
    // base holds the DAC as the PCX card left it. The fade runs from these entries to all black.
    ReadDacRange(&base, 0, 16);
    const Rgb none{0, 0, 0};
    FillPaletteRange(&black, 0, 16, &none);
    title("A fade to black over 1000 ms: the frame after 30 of its 61 retraces");
    int frame = 0;
    bool fade_ok = true;
    // The observer runs on every retrace during the fade. Counting before the test means the PNG
    // is taken on the 31st call, after 30 retraces.
    set_retrace_observer([&]() {
        if (++frame == 31) {
            fade_ok = write_card(dir, "fade.png");
        }
    });
    FadePalette(&base, &black, 0, 16, 1000);
    // The lambda captures frame, fade_ok and dir by reference, so it must be removed before these
    // locals go out of scope.
    set_retrace_observer(nullptr);
    // The run fails unless the fade took exactly 61 retraces.
    ok = ok && fade_ok && frame == 61;
    draw_card_overview();
    // The fade leaves entries 0 to 15 black, so they are restored before the overview card is
    // written.
    WriteDacRange(&base, 0, 16);
    ok = ok && write_card(dir, "overview.png");
    headless::stop();
    return ok ? 0 : 1;
}

// A static object that registers the command's name, usage and handler when the program starts.
const RegisterCommand gallery_command({"gallery", "--out DIR", run_gallery});

}  // namespace
}  // namespace rw::tool
