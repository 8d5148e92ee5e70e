// Drawing primitives on the headless screen: exact pixels, clipping, text, image blocks, and
// the conversion to RGB through the palette registers and the DAC.
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless_fixture.h"

namespace rw {
namespace {

using test::HeadlessTest;

// Inked pixels of a character's glyph.
int count_ink(char c) {
    const uint8_t* glyph = font_glyph(static_cast<unsigned char>(c));
    int ink = 0;
    for (int r = 0; r < 8; ++r) {
        ink += __builtin_popcount(glyph[r]);
    }
    return ink;
}

using DrawTest = HeadlessTest;

TEST_F(DrawTest, BarIncludesBothCornersInEitherOrder) {
    setfillstyle(SOLID_FILL, 5);
    bar(12, 22, 108, 68);
    EXPECT_EQ(getpixel(12, 22), 5);
    EXPECT_EQ(getpixel(108, 68), 5);
    EXPECT_EQ(getpixel(108, 22), 5);
    EXPECT_EQ(getpixel(12, 68), 5);
    EXPECT_EQ(getpixel(11, 22), 0);
    EXPECT_EQ(getpixel(109, 68), 0);
    EXPECT_EQ(getpixel(12, 21), 0);
    EXPECT_EQ(getpixel(12, 69), 0);
    EXPECT_EQ(count(5), 97 * 47);

    setfillstyle(SOLID_FILL, 6);
    bar(300, 200, 290, 190);  // corners given the other way round
    EXPECT_EQ(count(6), 11 * 11);
    setfillstyle(EMPTY_FILL, 6);
    bar(290, 190, 300, 200);
    EXPECT_EQ(count(6), 0);
}

TEST_F(DrawTest, LinesIncludeBothEndsAndOnePixelPerStep) {
    setcolor(3);
    line(10, 10, 20, 10);
    EXPECT_EQ(count(3), 11);
    cleardevice();
    line(50, 100, 50, 60);
    EXPECT_EQ(count(3), 41);
    EXPECT_EQ(getpixel(50, 60), 3);
    EXPECT_EQ(getpixel(50, 100), 3);
    cleardevice();
    line(0, 0, 30, 30);
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(getpixel(i, i), 3) << i;
    }
    EXPECT_EQ(count(3), 31);
    // A shallow line: exactly one pixel in every column, ends exact.
    cleardevice();
    line(100, 200, 300, 237);
    EXPECT_EQ(getpixel(100, 200), 3);
    EXPECT_EQ(getpixel(300, 237), 3);
    for (int x = 100; x <= 300; ++x) {
        EXPECT_EQ(count(3, x, 0, x, kScreenHeight - 1), 1) << x;
    }
}

// Every line gives the same pixels whichever end it starts from.
class LineSymmetry : public HeadlessTest,
                     public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LineSymmetry, SamePixelsBothWays) {
    const auto [dx, dy] = GetParam();
    std::vector<uint8_t> forward;
    setcolor(9);
    line(320, 240, 320 + dx, 240 + dy);
    forward = screen.pixels;
    cleardevice();
    line(320 + dx, 240 + dy, 320, 240);
    EXPECT_EQ(screen.pixels, forward);
}

INSTANTIATE_TEST_SUITE_P(Slopes, LineSymmetry,
                         ::testing::Values(std::pair{7, 2}, std::pair{2, 7}, std::pair{-9, 4},
                                           std::pair{4, -9}, std::pair{100, 1}, std::pair{1, -100},
                                           std::pair{-5, -5}, std::pair{6, 3}));

TEST_F(DrawTest, MovetoLinetoFollowsTheCurrentPosition) {
    setcolor(4);
    moveto(10, 10);
    lineto(20, 10);
    lineto(20, 20);
    EXPECT_EQ(getx(), 20);
    EXPECT_EQ(gety(), 20);
    EXPECT_EQ(count(4), 21);
    EXPECT_EQ(getpixel(20, 15), 4);
}

TEST_F(DrawTest, ClippedLineKeepsItsOnScreenPixels) {
    setcolor(2);
    line(-10, -10, 20, 20);
    for (int i = 0; i <= 20; ++i) {
        EXPECT_EQ(getpixel(i, i), 2);
    }
    EXPECT_EQ(count(2), 21);
    cleardevice();
    // From far outside on both sides: one pixel in every column, close to the ideal line.
    line(-100000000, 400, 100000000, 410);
    for (int x = 0; x < kScreenWidth; ++x) {
        EXPECT_EQ(count(2, x, 400, x, 410), 1) << x;
    }
    EXPECT_EQ(count(2), kScreenWidth);
}

// Calls that reach far beyond the screen: nothing may be written outside the framebuffer
// (the sanitizer build checks every access), and they must end quickly.
TEST_F(DrawTest, HostileCoordinatesAreClipped) {
    setcolor(15);
    setfillstyle(SOLID_FILL, 14);
    const int far[] = {INT_MIN, -100000, -1, 0, 639, 640, 479, 480, 100000, INT_MAX};
    for (int a : far) {
        for (int b : far) {
            line(a, b, b, a);
            line(a, 0, b, 479);
            bar(a, b, b, a);
            putpixel(a, b, 3);
            outtextxy(a, b, "Hostile");
            ellipse(a, b, 0, 360, 50, 40);
            sector(b, a, 10, 300, 30, 60);
        }
    }
    ellipse(320, 240, INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    sector(320, 240, INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    sector(-20000, 240, 0, 360, 20400, 100);
    bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(count(14), kScreenWidth * kScreenHeight);
    EXPECT_EQ(getpixel(-1, 0), 0);
    EXPECT_EQ(getpixel(0, 480), 0);
}

TEST_F(DrawTest, EllipseArcsReachTheirExtremePoints) {
    setcolor(7);
    ellipse(100, 100, 0, 360, 30, 20);
    EXPECT_EQ(getpixel(130, 100), 7);
    EXPECT_EQ(getpixel(70, 100), 7);
    EXPECT_EQ(getpixel(100, 80), 7);
    EXPECT_EQ(getpixel(100, 120), 7);
    EXPECT_EQ(getpixel(100, 100), 0);
    EXPECT_EQ(count(7, 131, 0, 639, 479), 0);
    EXPECT_EQ(count(7, 0, 0, 639, 79), 0);
    // A quarter counter-clockwise from +x: right and top, with y pointing down.
    cleardevice();
    ellipse(100, 100, 0, 90, 30, 20);
    EXPECT_EQ(getpixel(130, 100), 7);
    EXPECT_EQ(getpixel(100, 80), 7);
    EXPECT_EQ(count(7, 0, 0, 99, 479), 0);
    EXPECT_EQ(count(7, 0, 101, 639, 479), 0);
    // An end before the start wraps through 0: 270 .. 90 is the right half.
    cleardevice();
    ellipse(100, 100, 270, 90, 30, 20);
    EXPECT_EQ(getpixel(130, 100), 7);
    EXPECT_EQ(getpixel(100, 80), 7);
    EXPECT_EQ(getpixel(100, 120), 7);
    EXPECT_EQ(count(7, 0, 0, 99, 479), 0);  // nothing left of the centre
}

TEST_F(DrawTest, ArcAnglesAreTheEllipseParameter) {
    // At 117 degrees on x radius 2r, y radius 2.31r the point is near the top of the arch:
    // x = 2r cos 117, y = 2.31r sin 117 (not the polar angle).
    setcolor(1);
    const int r = 25;
    ellipse(300, 300, 117, 117, 2 * r, 57);
    EXPECT_EQ(getpixel(300 + -23, 300 - 51), 1);
    EXPECT_EQ(getpixel(300 - 25, 300 - 49), 0);  // where the polar angle 117 would be
}

TEST_F(DrawTest, SectorFillsItsSliceAndOutlinesIt) {
    setfillstyle(SOLID_FILL, 9);
    setcolor(14);
    sector(200, 200, 0, 90, 40, 30);
    EXPECT_EQ(getpixel(200, 200), 14);  // the radii meet at the centre
    EXPECT_EQ(getpixel(240, 200), 14);  // arc at 0 degrees
    EXPECT_EQ(getpixel(200, 170), 14);  // arc at 90 degrees
    EXPECT_EQ(getpixel(215, 190), 9);   // inside the slice
    EXPECT_EQ(getpixel(185, 210), 0);   // the opposite quarter stays empty
    EXPECT_EQ(getpixel(215, 210), 0);
    EXPECT_EQ(count(9, 0, 201, 639, 479), 0);
    EXPECT_EQ(count(9, 0, 0, 199, 479), 0);

    cleardevice();
    setfillstyle(SOLID_FILL, 9);
    setcolor(9);
    sector(300, 300, 0, 360, 20, 20);
    EXPECT_EQ(getpixel(300, 300), 9);
    EXPECT_EQ(getpixel(319, 300), 9);
    EXPECT_EQ(getpixel(281, 300), 9);
    EXPECT_EQ(getpixel(315, 315), 0);  // outside the circle, inside its box
    EXPECT_GT(count(9), 1200);         // about pi * 20 * 20
    EXPECT_LT(count(9), 1330);
}

TEST_F(DrawTest, TextAdvancesEightPixelsPerCharacter) {
    setcolor(12);
    outtextxy(100, 50, "AB");
    for (int i = 0; i < 2; ++i) {
        const uint8_t* glyph = font_glyph(static_cast<unsigned char>("AB"[i]));
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const int expected = (glyph[row] & (0x80 >> col)) ? 12 : 0;
                EXPECT_EQ(getpixel(100 + 8 * i + col, 50 + row), expected)
                    << "character " << i << " row " << row << " column " << col;
            }
        }
    }
    EXPECT_EQ(count(12, 116, 0, 639, 479), 0);
    EXPECT_EQ(textwidth("abc"), 24);
    EXPECT_EQ(textheight("abc"), 8);
}

TEST_F(DrawTest, TextSizesAndJustification) {
    setcolor(10);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    EXPECT_EQ(textwidth("ab"), 16);  // size 0 is 8 x 8 like size 1
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textwidth("ab"), 32);
    outtextxy(0, 0, "I");
    EXPECT_EQ(count(10, 16, 0, 639, 479), 0);
    EXPECT_EQ(count(10, 0, 16, 639, 479), 0);
    EXPECT_EQ(count(10), 4 * count_ink('I'));
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(320, 100, "HH");  // 16 wide: starts at 312
    EXPECT_GT(count(10, 312, 100, 327, 107), 0);
    EXPECT_EQ(count(10, 0, 0, 311, 479), 0);
    EXPECT_EQ(count(10, 328, 0, 639, 479), 0);
    cleardevice();
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    outtextxy(320, 100, "HH");  // ends at 319, rows 92 .. 99
    EXPECT_EQ(count(10, 304, 92, 319, 99), count(10));
    EXPECT_GT(count(10), 0);
}

TEST_F(DrawTest, OuttextMovesTheCurrentPosition) {
    moveto(10, 20);
    outtext("abc");
    EXPECT_EQ(getx(), 34);
    EXPECT_EQ(gety(), 20);
}

TEST(Font, EveryPrintableCharacterHasItsOwnGlyph) {
    std::set<std::vector<uint8_t>> seen;
    for (int c = 33; c < 127; ++c) {
        const uint8_t* g = font_glyph(static_cast<unsigned char>(c));
        std::vector<uint8_t> rows(g, g + 8);
        int ink = 0;
        for (uint8_t r : rows) {
            ink += __builtin_popcount(r);
        }
        EXPECT_GT(ink, 0) << "character " << c;
        EXPECT_TRUE(seen.insert(rows).second) << "character " << static_cast<char>(c);
    }
    for (int c : {0, 10, 31, 32, 127, 200, 255}) {
        const uint8_t* g = font_glyph(static_cast<unsigned char>(c));
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(g[r], 0) << c;
        }
    }
}

// Every glyph leaves the top row of its cell blank, so text written just under a line (a
// caption under a panel's edge, a line of a pane under the one above) never touches it; capitals
// and digits use all seven rows below it, and the letters with descenders end on the last row.
TEST(Font, TheTopRowIsBlankAndTheRestIsUsed) {
    int used_rows = 0;
    for (int c = 32; c < 127; ++c) {
        const uint8_t* g = font_glyph(static_cast<unsigned char>(c));
        EXPECT_EQ(g[0], 0) << "character " << static_cast<char>(c);
        for (int r = 0; r < 8; ++r) {
            used_rows |= g[r] != 0 ? 1 << r : 0;
        }
    }
    EXPECT_EQ(used_rows, 0xFE);
    for (char c : std::string("AHMZ0189[]|")) {
        const uint8_t* g = font_glyph(static_cast<unsigned char>(c));
        EXPECT_NE(g[1], 0) << c;
        EXPECT_NE(g[7], 0) << c;
    }
    for (char c : std::string("gjpqy,_")) {
        EXPECT_NE(font_glyph(static_cast<unsigned char>(c))[7], 0) << c;
    }
    // The lower-case letters share one height: the top of an x-height letter is row 3.
    for (char c : std::string("acegmnopqrsuvwxyz")) {
        const uint8_t* g = font_glyph(static_cast<unsigned char>(c));
        EXPECT_EQ(g[1] | g[2], 0) << c;
        EXPECT_NE(g[3], 0) << c;
    }
}

TEST(ImageSize, CountsFourPlanesOfWholeBytesAndCapsAt64K) {
    EXPECT_EQ(imagesize(0, 0, 7, 0), 4u + 4u);
    EXPECT_EQ(imagesize(0, 0, 8, 0), 4u + 8u);
    EXPECT_EQ(imagesize(10, 20, 110, 70), 4u + 13u * 4u * 51u);
    EXPECT_EQ(imagesize(110, 70, 10, 20), imagesize(10, 20, 110, 70));
    EXPECT_EQ(imagesize(0, 0, 343, 379), 65364u);
    EXPECT_EQ(imagesize(0, 0, 343, 380), 0xFFFFu);  // exactly 65536 bytes
    EXPECT_EQ(image_bytes(0, 0, 343, 380), 65536u);
    EXPECT_EQ(imagesize(0, 0, 639, 479), 0xFFFFu);
}

TEST_F(DrawTest, GetimagePutimageRoundTripAndClip) {
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 10; ++y) {
            putpixel(50 + x, 60 + y, (x + 3 * y) % 16);
        }
    }
    std::vector<uint8_t> block(image_bytes(50, 60, 69, 69));
    ASSERT_TRUE(getimage(50, 60, 69, 69, block));
    ASSERT_TRUE(putimage(300, 200, block));
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(getpixel(300 + x, 200 + y), (x + 3 * y) % 16);
        }
    }
    // Partly off every edge: the visible part lands, nothing else is touched.
    ASSERT_TRUE(putimage(-5, -3, block));
    EXPECT_EQ(getpixel(0, 0), (5 + 3 * 3) % 16);
    ASSERT_TRUE(putimage(630, 475, block));
    EXPECT_EQ(getpixel(639, 479), (9 + 3 * 4) % 16);
    EXPECT_TRUE(putimage(INT_MIN, INT_MAX, block));
    // An area partly off the screen reads as 0 there.
    std::vector<uint8_t> edge(image_bytes(-4, 0, 3, 0));
    ASSERT_TRUE(getimage(-4, 0, 3, 0, edge));
    cleardevice();
    putimage(10, 10, edge);
    EXPECT_EQ(getpixel(10, 10), 0);
    EXPECT_EQ(getpixel(14, 10), (5 + 3 * 3) % 16);
}

TEST_F(DrawTest, MalformedImageBlocksDrawNothing) {
    std::vector<uint8_t> block(image_bytes(0, 0, 15, 15));
    EXPECT_FALSE(getimage(0, 0, 15, 15, std::span<uint8_t>(block).first(block.size() - 1)));
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 15, 15);
    ASSERT_TRUE(getimage(0, 0, 15, 15, block));
    cleardevice();
    EXPECT_FALSE(putimage(0, 0, std::span<const uint8_t>(block).first(block.size() - 1)));
    EXPECT_FALSE(putimage(0, 0, std::span<const uint8_t>(block).first(3)));
    const uint8_t huge[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    EXPECT_FALSE(putimage(0, 0, huge));
    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight);
}

TEST_F(DrawTest, PutimageModesCombineColours) {
    const std::pair<int, int> expected[] = {
        {COPY_PUT, 0b0110}, {XOR_PUT, 0b1100 ^ 0b0110}, {OR_PUT, 0b1110},
        {AND_PUT, 0b0100},  {NOT_PUT, 0b1001},
    };
    putpixel(0, 0, 0b0110);
    std::vector<uint8_t> block(image_bytes(0, 0, 0, 0));
    ASSERT_TRUE(getimage(0, 0, 0, 0, block));
    for (const auto& [op, colour] : expected) {
        putpixel(5, 5, 0b1100);
        putimage(5, 5, block, op);
        EXPECT_EQ(getpixel(5, 5), colour) << "mode " << op;
    }
}

TEST_F(DrawTest, PresentLooksColoursUpThroughRegistersAndDac) {
    setpalette(3, 40);
    setrgbpalette(40, 63, 0, 32);
    putpixel(0, 0, 3);
    std::vector<uint32_t> rgb(kScreenWidth * kScreenHeight);
    present(rgb.data(), false);
    EXPECT_EQ(rgb[0], 0xFFFF0082u);  // 63 -> 255, 32 -> 130
    EXPECT_FALSE(screen.changed);
    // Writing the DAC recolours what is already on the screen.
    dac_write(40, 0, 63, 0);
    EXPECT_TRUE(screen.changed);
    present(rgb.data(), false);
    EXPECT_EQ(rgb[0], 0xFF00FF00u);
    // Default registers after initgraph: colour 6 shows DAC entry 20 (brown).
    initgraph();
    EXPECT_EQ(screen.palette_register[6], 20);
    EXPECT_EQ(screen.palette_register[15], 63);
    putpixel(0, 0, 6);
    present(rgb.data(), false);
    EXPECT_EQ(rgb[0], 0xFFAA5500u);
}

TEST_F(DrawTest, PointerIsDrawnOnTheImageNeverIntoTheFramebuffer) {
    setfillstyle(SOLID_FILL, 15);
    bar(0, 0, 639, 479);
    const std::vector<uint8_t> before = screen.pixels;
    move_pointer(100, 100);
    mouse.Show();
    std::vector<uint32_t> rgb(kScreenWidth * kScreenHeight);
    present(rgb.data(), true);
    EXPECT_EQ(rgb[100 * kScreenWidth + 100], 0xFF000000u);  // the pointer's tip
    EXPECT_EQ(screen.pixels, before);
    present(rgb.data(), false);
    EXPECT_EQ(rgb[100 * kScreenWidth + 100], 0xFFFFFFFFu);
    mouse.Hide();
    present(rgb.data(), true);
    EXPECT_EQ(rgb[100 * kScreenWidth + 100], 0xFFFFFFFFu);
}

}  // namespace
}  // namespace rw
