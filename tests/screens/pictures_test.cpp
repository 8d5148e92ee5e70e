// Placed and full-screen PCX pictures, their failures, and text pages on the screen and in a
// pane.
#include "screens/pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "screens/start_up.h"
#include "stand_in_rsys.h"
#include "toolkit/cap_windows.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
namespace hl = headless;

class PicturesTest : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        start_graphics();
        cleardevice();
    }
};

TEST_F(PicturesTest, PlacedPictureLandsOnItsByteColumnWithColourZeroTransparent) {
    setfillstyle(SOLID_FILL, 6);
    bar(0, 0, 639, 479);
    // artofbld: 160 x 40, colour 14 inside a 2-pixel colour-0 border. Column 12 -> pixel 24.
    draw_pcx("rsys/artofbld.pcx", 12, 30);
    EXPECT_EQ(getpixel(24 + 2, 30 + 2), 14);
    EXPECT_EQ(getpixel(24 + 1, 30 + 2), 6);  // the border lets the screen through
    EXPECT_EQ(getpixel(23, 40), 6);
    EXPECT_EQ(getpixel(24 + 157, 30 + 37), 14);
    // A column that is not a multiple of four is rounded down to its byte.
    draw_pcx("rsys/artofbld.pcx", 15, 100);
    EXPECT_EQ(getpixel(24 + 2, 100 + 2), 14);
}

TEST_F(PicturesTest, FullScreenPictureFadesThroughBlackToTheBasePalette) {
    restore_base_palette();
    int darkest = 255;
    set_retrace_observer([&] { darkest = std::min<int>(darkest, screen.dac[15][0]); });
    show_pcx_screen("rsys/close.pcx", 1);
    set_retrace_observer(nullptr);
    EXPECT_EQ(darkest, 0);
    EXPECT_EQ(getpixel(320, 240), 3);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(screen.dac[i][0], base_palette[i].r) << i;
        EXPECT_EQ(screen.dac[i][2], base_palette[i].b) << i;
    }
    // Without the fade the colours stay as they are.
    const uint64_t writes = screen.dac_writes;
    show_pcx_screen("rsys/textscrn.pcx", 0);
    EXPECT_EQ(screen.dac_writes, writes);
    EXPECT_EQ(getpixel(320, 240), 8);
}

struct PcxFailure {
    int16_t code;
    const char* message;
};

class PcxErrorDeath : public ::testing::TestWithParam<PcxFailure> {};

TEST_P(PcxErrorDeath, EachOpenResultHasItsMessage) {
    EXPECT_EXIT(pcx_error(GetParam().code, "rsys/x.pcx"), ::testing::ExitedWithCode(1),
                GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PcxErrorDeath,
    ::testing::Values(PcxFailure{1, "Couldn't open PCX file: rsys/x.pcx"},
                      PcxFailure{2, "Couldn't read PCX file header: rsys/x.pcx"},
                      PcxFailure{3, "Not a PCX file: rsys/x.pcx"},
                      PcxFailure{4, "Not a 640x480 or smaller PCX file: rsys/x.pcx"}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(PicturesTest, AMissingPictureEndsTheProgramNamingIt) {
    pcx_error(0, "rsys/nothing.pcx");  // 0 does nothing
    EXPECT_EXIT(draw_pcx("rsys/nothing.pcx", 0, 0), ::testing::ExitedWithCode(1),
                "Couldn't open PCX file: rsys/nothing.pcx");
    EXPECT_EXIT(show_pcx_screen("rsys/nothing.pcx", 1), ::testing::ExitedWithCode(1),
                "Couldn't open PCX file: rsys/nothing.pcx");
}

TEST_F(PicturesTest, TextLinesGoOntoTheScreenElevenPixelsApart) {
    const std::string long_line(79, 'x');
    test::Write_file("page.txt", "First\nSecond\n\nFourth\n" + long_line + "\nLast");
    EXPECT_EQ(text_to_screen("page.txt", 0, 30, kPlainText), 0);
    EXPECT_EQ(read_text(0, 30, 5, 15), "First");
    EXPECT_EQ(read_text(0, 41, 6, 15), "Second");
    EXPECT_EQ(read_text(0, 63, 6, 15), "Fourth");
    // A line longer than the buffer is split: the first piece loses its last character and
    // the rest (here the line end alone) comes as the next line.
    EXPECT_EQ(read_text(0, 74, 79, 15), std::string(78, 'x') + " ");
    EXPECT_EQ(read_text(0, 85, 1, 15), " ");
    EXPECT_EQ(read_text(0, 96, 4, 15), "Last");
    // A coded page reads the same, decoded in memory: nothing is written, not even data/.
    test::Write_coded_text("page.cod", "Coded line\n");
    EXPECT_EQ(text_to_screen("page.cod", 20, 200, kCodedText), 0);
    EXPECT_EQ(read_text(20, 200, 10, 15), "Coded line");
    EXPECT_FALSE(std::filesystem::exists("data"));
    // A coded page that cannot be decoded is the caller's to report.
    EXPECT_EQ(text_to_screen("nothing.cod", 20, 300, kCodedText), 1);
    EXPECT_EXIT(text_to_screen("nothing.txt", 20, 300, kPlainText), ::testing::ExitedWithCode(1),
                "Can't open text file: nothing.txt");
}

TEST_F(PicturesTest, PaneFormsDifferInLineLengthAndColour) {
    test::Write_file("pane.txt", std::string(77, 'a') + "\n" + std::string(78, 'b') + "\nend\n");
    CapLTWindw pane(0, 10, 639, 200, 1, 0, "PANE", 0);
    pane.lineColour = 11;
    EXPECT_EQ(text_to_pane_short("pane.txt", &pane, kPlainText), 0);
    EXPECT_EQ(pane.lineColour, 11);
    const int top = 10 + pane.topMargin;
    EXPECT_EQ(read_text(14, top, 78, 11), std::string(77, 'a') + " ");
    // 78 characters do not fit the short form: the 78th is lost and the line end makes an
    // empty line.
    EXPECT_EQ(read_text(14, top + 11, 78, 11), std::string(77, 'b') + " ");
    EXPECT_EQ(read_text(14, top + 33, 3, 11), "end");
    // The long form takes it whole, in colour 15.
    EXPECT_EQ(text_to_pane("pane.txt", &pane, kPlainText), 0);
    EXPECT_EQ(pane.lineColour, 15);
    EXPECT_EQ(read_text(14, top + 11, 78, 15), std::string(78, 'b'));
    EXPECT_EQ(read_text(14, top + 22, 3, 15), "end");
    EXPECT_EQ(text_to_pane("nothing.cod", &pane, kCodedText), 1);
}

TEST_F(PicturesTest, BackdropsTileAndPlaceTheirPictures) {
    draw_celtic_backdrop();
    for (int x : {0, 160, 320, 480}) {
        for (int y : {0, 160, 320}) {
            EXPECT_EQ(getpixel(x, y), 1) << x << "," << y;  // each tile's frame corner
            EXPECT_EQ(getpixel(x + 80, y + 80), 9) << x << "," << y;
        }
    }
    cleardevice();
    draw_art_backdrop();
    EXPECT_EQ(getpixel(20, 20), 8);   // tutbg at (10, 10)
    EXPECT_EQ(getpixel(215, 20), 8);  // and at (205, 10)
    EXPECT_EQ(getpixel(30, 40), 14);  // artofbld at pixel 24, row 30
    EXPECT_EQ(getpixel(20, 100), 2);  // woden at column 4 (pixel 8), row 90
}

}  // namespace
}  // namespace rw
