// The board picture with its frame, grid, cross and labels; squares showing, outlining and
// taking away pieces; the piece shapes; image files.
#include "media/board_graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/image_file.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

// Pixels of one colour inside the rectangle (inclusive).
int count(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            n += getpixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

class BoardGraphicsTest : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        cleardevice();
    }
};

struct BoardSize {
    int16_t n, outer, square, width;
};

class BoardGeometry : public ::testing::TestWithParam<BoardSize> {};

TEST_P(BoardGeometry, SquareSizeAndWidthFollowTheOuterSize) {
    const BoardSize b = GetParam();
    grboard board(b.n, 24, 30, b.outer);
    EXPECT_EQ(board.squareSize, b.square);
    EXPECT_EQ(board.width, b.width);
    EXPECT_EQ(board.height, b.width);
}

INSTANTIATE_TEST_SUITE_P(GameAndPreview, BoardGeometry,
                         ::testing::Values(BoardSize{5, 384, 76, 384}, BoardSize{7, 384, 54, 382},
                                           BoardSize{9, 384, 42, 382}, BoardSize{11, 384, 34, 378},
                                           BoardSize{13, 384, 29, 381}, BoardSize{5, 256, 50, 254},
                                           BoardSize{7, 256, 36, 256}, BoardSize{9, 256, 28, 256},
                                           BoardSize{11, 256, 22, 246},
                                           BoardSize{13, 256, 19, 251}),
                         [](const auto& info) {
                             return std::to_string(info.param.n) + "on" +
                                    std::to_string(info.param.outer);
                         });

TEST_F(BoardGraphicsTest, GameBoardOf13HasItsGreyBarsFrameCrossAndGrid) {
    grboard board(13, 24, 30, 384);
    board.Draw(0);
    // The picture (stand-in colour 10) shows inside the frame.
    EXPECT_EQ(getpixel(40, 40), 10);
    // Grey to the right of the board (columns 405 to 409, rows 32 to 415) and below it (rows
    // 411 to 415, columns 26 to 409).
    EXPECT_EQ(count(7, 405, 32, 409, 415), 5 * 384);
    EXPECT_EQ(count(7, 26, 411, 409, 415), 384 * 5);
    EXPECT_EQ(getpixel(410, 100), 0);  // the picture's frame beyond is untouched (nothing drawn)
    // Frame: lit top and left in 11, shadow bottom and right in 4.
    EXPECT_EQ(getpixel(24, 30), 11);
    EXPECT_EQ(getpixel(25, 31), 11);
    EXPECT_EQ(getpixel(24, 410), 11);
    EXPECT_EQ(getpixel(24 + 381 - 1, 30 + 381 - 1), 4);
    EXPECT_EQ(getpixel(24 + 381 - 2, 100), 4);
    EXPECT_EQ(getpixel(100, 30 + 381 - 2), 4);
    // The centre cross spans (200, 206) to (227, 233), both diagonals two pixels wide.
    EXPECT_EQ(getpixel(200, 206), 1);
    EXPECT_EQ(getpixel(227, 233), 1);
    EXPECT_EQ(getpixel(200, 233), 1);
    EXPECT_EQ(getpixel(227, 206), 1);
    EXPECT_EQ(getpixel(201, 206), 1);
    EXPECT_EQ(getpixel(213, 219), 1);
    // Grid: double lines after each square, from the first square's edge to the last.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(getpixel(100, 30 + 1 + 29 * k), 1) << k;
        EXPECT_EQ(getpixel(100, 30 + 2 + 29 * k), 1) << k;
        EXPECT_EQ(getpixel(24 + 1 + 29 * k, 100), 1) << k;
        EXPECT_EQ(getpixel(24 + 2 + 29 * k, 100), 1) << k;
    }
    EXPECT_EQ(getpixel(100, 30 + 29 + 3), 10);
}

// The rules' squares where they are set: no throne, two corner squares of darker wood in a
// frame, and a square off the board drawn nowhere.
TEST_F(BoardGraphicsTest, TheRulesSquaresAreDrawnWhereTheyAreSet) {
    grboard board(7, 24, 30, 384);  // squares of 54 pixels from (26, 32)
    board.thrones.clear();
    board.corners = {Square{0, 0}, Square{6, 6}, Square{7, 0}, Square{0, -1}};
    board.Draw(0);
    // No cross on the centre square d4 (from (188, 194)).
    EXPECT_EQ(getpixel(188 + 3, 194 + 3), 10);
    EXPECT_EQ(getpixel(188 + 50, 194 + 3), 10);
    // a1 (from (26, 356)) and g7 (from (350, 32)): wood 10 darkened to 9 to the grid, the frame
    // four pixels in from the square's first pixel, two pixels wide.
    for (const auto& [x, y] : {std::pair{26, 356}, std::pair{350, 32}}) {
        SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
        EXPECT_EQ(getpixel(x + 2, y + 2), 9);
        EXPECT_EQ(getpixel(x + 52, y + 52), 9);
        EXPECT_EQ(getpixel(x + 4, y + 27), 1);
        EXPECT_EQ(getpixel(x + 5, y + 27), 1);
        EXPECT_EQ(getpixel(x + 6, y + 27), 9);
        EXPECT_EQ(getpixel(x + 27, y + 48), 1);
        EXPECT_EQ(getpixel(x + 27, y + 50), 9);
    }
    // The grid crossing a corner square's edge keeps its colour; the other squares their wood.
    EXPECT_EQ(getpixel(26 + 54, 356 + 10), 1);
    EXPECT_EQ(getpixel(26 + 54 + 3, 356 + 10), 10);
    EXPECT_EQ(getpixel(350 + 10, 32 + 54 + 3), 10);
    // Nothing above the board or left of it, where the squares off the board would be.
    EXPECT_EQ(count(10, 0, 0, 639, 29), 0);
    EXPECT_EQ(count(9, 0, 0, 23, 479), 0);
}

TEST_F(BoardGraphicsTest, LabelsNumberTheRowsFromTheBottomAndLetterTheColumns) {
    grboard board(13, 24, 30, 384);
    board.Draw(0);
    board.DrawLabels();
    // Number 1 at row T + s * n - 2 - s / 2, at column L / 2 - 2; 10 and above at L / 2 - 6.
    EXPECT_EQ(test::read_text(10, 30 + 29 * 13 - 2 - 14, 1, 12), "1");
    EXPECT_EQ(test::read_text(10, 30 + 29 * 13 - 2 - 14 - 29 * 8, 1, 12), "9");
    EXPECT_EQ(test::read_text(6, 30 + 29 * 13 - 2 - 14 - 29 * 12, 2, 12), "13");
    // Letters at row T + H + 3 from column L + s / 2 - 2.
    EXPECT_EQ(test::read_text(24 + 14 - 2, 30 + 381 + 3, 1, 12), "a");
    EXPECT_EQ(test::read_text(24 + 14 - 2 + 29 * 12, 30 + 381 + 3, 1, 12), "m");
}

TEST_F(BoardGraphicsTest, PreviewUsesThePreviewPicture) {
    // A different colour for the preview picture shows which one was drawn.
    test::Write_image_file("rsys/brd0.ima", 256, 256, [](int, int) { return 6; });
    grboard board(9, 82, 115, 256);
    board.Draw(1);
    EXPECT_EQ(getpixel(90, 120), 6);
    EXPECT_EQ(board.width, 256);
}

TEST(BoardGraphicsDeath, AnEdgeOfSixEndsTheProgram) {
    EXPECT_EXIT(grboard(6, 24, 30, 384), ::testing::ExitedWithCode(1),
                "Bad brd_size passed to grboard");
}

TEST_F(BoardGraphicsTest, SquareGeometryGivesCentreRadiusAndPieceBox) {
    gr_sq sq;
    sq.SetGeometry(32, 60, 40, 68, 3, 0);
    EXPECT_EQ(sq.cx, 46);
    EXPECT_EQ(sq.cy, 54);
    EXPECT_EQ(sq.radius, 9);
    test::fill_pattern();
    sq.SetPiece(1, kBlackPieceColour);
    EXPECT_EQ(sq.boxX, 46 - 13);
    EXPECT_EQ(sq.boxWidth, 26);
    EXPECT_EQ(sq.occupied, 1);
    EXPECT_EQ(sq.isKing, 0);
}

TEST_F(BoardGraphicsTest, TakingAPieceAwayPutsBackExactlyWhatWasThere) {
    test::fill_pattern();
    const test::Pixels before = screen.pixels;
    gr_sq sq;
    sq.SetGeometry(100, 133, 100, 133, 0, 0);
    sq.SetPiece(1, kKingColour);
    EXPECT_EQ(sq.isKing, 1);
    EXPECT_NE(screen.pixels, before);
    sq.SetPiece(0, 0);
    EXPECT_EQ(screen.pixels, before);
    EXPECT_EQ(sq.pieceBackground, nullptr);
    // Clearing a square that shows no piece draws nothing.
    sq.SetPiece(0, 0);
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(BoardGraphicsTest, HighlightFramesTheSquareAndUnhighlightRestoresIt) {
    test::fill_pattern();
    const test::Pixels before = screen.pixels;
    gr_sq sq;
    sq.SetGeometry(100, 129, 200, 229, 0, 0);
    // Not highlighted: only the flag changes.
    sq.highlighted = 1;
    sq.UnhighlightSquare();
    EXPECT_EQ(sq.highlighted, 0);
    EXPECT_EQ(screen.pixels, before);
    sq.HighlightSquare();
    EXPECT_EQ(sq.highlighted, 1);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {100, 200}, {100, 228}, {128, 228}, {128, 200}, {101, 201}, {127, 227}}) {
        EXPECT_EQ(getpixel(x, y), 14) << x << "," << y;
    }
    EXPECT_NE(getpixel(129, 229), 14);  // the frame stays inside right - 1, bottom - 1
    sq.UnhighlightSquare();
    EXPECT_EQ(screen.pixels, before);
}

// Where the silhouette is: the base line, the body, the point, and the marks.
TEST_F(BoardGraphicsTest, PieceShapeStandsOnItsBaseWithAPointedTop) {
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 479);
    const int r = 25, cx = 100, cy = 100;
    draw_piece(kWhitePieceColour, r, cx, cy);
    outline_piece(0, 0, r, cx, cy);
    // Base line y = cy + r in the outline colour, two pixels thick.
    EXPECT_EQ(getpixel(cx, cy + r), 1);
    EXPECT_EQ(getpixel(cx, cy + r - 1), 1);
    EXPECT_EQ(getpixel(cx - r, cy + r), 1);
    EXPECT_EQ(getpixel(cx + r, cy + r), 1);
    // Nothing below the base or beyond its ends.
    EXPECT_EQ(getpixel(cx, cy + r + 1), 7);
    EXPECT_EQ(getpixel(cx - r - 3, cy + r - 2), 7);
    // The body is white; the tip is about 1.06 r above the centre, and nothing higher.
    EXPECT_EQ(getpixel(cx + 5, cy), 15);
    EXPECT_EQ(getpixel(cx, cy - 20), 15);
    EXPECT_EQ(getpixel(cx, cy - r - 5), 7);
    EXPECT_NE(count(1, cx - 3, cy - r - 3, cx + 3, cy - r + 1), 0);
    // A highlighted outline is yellow for a piece and white for the king.
    outline_piece(0, 1, r, cx, cy);
    EXPECT_EQ(getpixel(cx, cy + r), 14);
    draw_piece(kKingColour, r, 300, 100);
    outline_piece(1, 1, r, 300, 100);
    EXPECT_EQ(getpixel(300, 100 + r), 15);
    EXPECT_EQ(getpixel(305, 100), 14);
}

TEST_F(BoardGraphicsTest, TheKingHasACollarAndNoFoldLine) {
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 479);
    const int r = 25, cx = 100, cy = 100;
    draw_piece(kKingColour, r, cx, cy);
    // The collar: an arc around (cx, trunc(cy - 1.5 r)) of radius trunc(1.7 r); its lowest
    // point lies on the piece's middle line.
    const int collar_bottom = static_cast<int>(cy - 1.5 * r) + static_cast<int>(1.7 * r);
    EXPECT_EQ(count(1, cx - 1, collar_bottom - 1, cx + 1, collar_bottom + 1) > 0, true);
    // A plain piece has no collar there.
    draw_piece(kBlackPieceColour, r, 300, cy);
    EXPECT_EQ(count(1, 299, collar_bottom - 1, 301, collar_bottom + 1), 0);
}

// ---- Image files ----

TEST_F(BoardGraphicsTest, DrawImageStampsTheFileAtEveryPosition) {
    test::Write_image_file("rsys/tile.ima", 10, 10, [](int x, int y) { return (x + y) % 2 + 4; });
    const int16_t xs[12] = {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220};
    const int16_t ys[12] = {5, 5, 5, 5, 5, 5, 50, 50, 50, 50, 50, 50};
    draw_image(xs, ys, 12, "rsys/tile.ima");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(getpixel(xs[i], ys[i]), 4);
        EXPECT_EQ(getpixel(xs[i] + 1, ys[i]), 5);
        EXPECT_EQ(getpixel(xs[i] + 9, ys[i] + 9), 4);
    }
    EXPECT_EQ(getpixel(10, 5), 0);
    // A null name does nothing.
    draw_image(xs, ys, 12, nullptr);
}

TEST_F(BoardGraphicsTest, AnImageFileOf65535BytesLoads) {
    test::Write_file("rsys/big.ima", std::string(65535, '\x01'));
    const LoadedImage image = load_image("rsys/big.ima");
    EXPECT_EQ(image.size, 65535u);
}

using ImageFileDeath = BoardGraphicsTest;

TEST_F(ImageFileDeath, MissingTooLargeAndDamagedFilesEndTheProgramNamingThem) {
    EXPECT_EXIT(load_image("rsys/nothing.ima"), ::testing::ExitedWithCode(1),
                "Couldn't load image file: rsys/nothing.ima");
    test::Write_file("rsys/huge.ima", std::string(65536, '\x01'));
    EXPECT_EXIT(load_image("rsys/huge.ima"), ::testing::ExitedWithCode(1),
                "Couldn't read image file: rsys/huge.ima");
    // A block whose header promises more rows than the file holds.
    test::Write_file("rsys/cut.ima", std::string("\x09\x00\x09\x00\x00\x00", 6));
    EXPECT_EXIT(draw_image_at(0, 0, "rsys/cut.ima"), ::testing::ExitedWithCode(1),
                "Couldn't read image file: rsys/cut.ima");
}

}  // namespace
}  // namespace rw
