// Piece shapes, the board picture with its frame, the rules' squares, grid and labels; squares.
#include "media/board_graphics.h"

#include <cstdio>
#include <new>
#include <span>

#include "core/fatal.h"
#include "media/image_file.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace rw {
namespace {

constexpr int16_t kPreviewOuterSize = 256;
constexpr int16_t kGameOuterSize = 384;
constexpr int kGrey = 7;
constexpr int kFrameLit = 11;
constexpr int kFrameShadow = 4;
constexpr int kGridColour = 1;
constexpr int kLabelColour = 12;
constexpr int kHighlightColour = 14;
// The board picture's wood and the darker wood of a corner square.
constexpr int kWoodGrey = 2;
constexpr int kWoodGreyToo = 3;
constexpr int kWoodDark = 4;
constexpr int kWoodOrange = 10;
constexpr int kWoodOrangeDark = 9;

// Radii and places with a factor are truncated toward zero.
int16_t times(double factor, int value) {
    return static_cast<int16_t>(factor * value);
}

// Saves the rectangle into a new block; the two messages name what went wrong.
std::unique_ptr<uint8_t[]> save_area(int x1, int y1, int x2, int y2, size_t* size,
                                     const char* too_large, const char* no_memory) {
    const unsigned bytes = imagesize(x1, y1, x2, y2);
    if (bytes == 0xFFFF) {
        Fatal_exit(too_large, -1, -1, 0);
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes]);
    if (!block) {
        Fatal_exit(no_memory, -1, -1, 0);
    }
    *size = bytes;
    getimage(x1, y1, x2, y2, std::span<uint8_t>(block.get(), bytes));
    return block;
}

// Puts a saved block back at (x, y) and frees it.
void restore_area(int x, int y, std::unique_ptr<uint8_t[]>& block, size_t& size) {
    mouse.Hide();
    putimage(x, y, std::span<const uint8_t>(block.get(), size), COPY_PUT);
    block.reset();
    size = 0;
    mouse.Show();
}

// The colour a pixel of the board's wood takes on a corner square.
int darker_wood(int colour) {
    switch (colour) {
        case kWoodGrey:
        case kWoodGreyToo:
            return kWoodDark;
        case kWoodOrange:
            return kWoodOrangeDark;
        default:
            return colour;
    }
}

void polyline(int x1, int y1, int x2, int y2, int x3, int y3) {
    moveto(x1, y1);
    lineto(x2, y2);
    lineto(x3, y3);
}

}  // namespace

// ---- Piece shapes ----

void draw_piece(int16_t colour, int16_t r, int16_t cx, int16_t cy) {
    // Two sectors make a pointed arch standing on the base line y = cy + r.
    const int xr = 2 * r;
    const int yr = times(2.31, r);
    setfillstyle(SOLID_FILL, colour);
    setcolor(colour);
    sector(cx + r, cy + r, 117, 180, xr, yr);
    sector(cx - r, cy + r, 0, 63, xr, yr);
    // The marks inside, in black.
    setcolor(1);
    if (colour != kKingColour) {
        ellipse(cx - r, cy + r, 0, 45, times(1.5, r), times(2.85, r));
    } else {
        ellipse(cx - r, cy + r, 20, 45, times(1.5, r), times(2.85, r));
        ellipse(cx, static_cast<int>(cy - 1.5 * r), 240, 300, times(1.7, r), times(1.7, r));
    }
}

void outline_piece(int16_t king, int16_t highlighted, int16_t r, int16_t cx, int16_t cy) {
    const int t = times(2.31, r);
    const int t1 = static_cast<int>(2.31 * r + 1);
    const int xr = 2 * r;
    if (highlighted == 0) {
        setcolor(1);
    } else {
        setcolor(king != 0 ? 15 : kHighlightColour);
    }
    // The right-hand flank, two pixels wide.
    ellipse(cx + r, cy + r, 117, 180, xr, t);
    ellipse(cx + r, cy + r, 117, 180, xr + 1, t1);
    ellipse(cx + r, cy + r, 117, 180, xr, t1);
    ellipse(cx + r, cy + r, 117, 180, xr + 1, t);
    // The left-hand flank.
    ellipse(cx - r, cy + r, 0, 63, xr, t);
    ellipse(cx - r, cy + r, 0, 62, xr + 1, t1);
    ellipse(cx - r, cy + r, 0, 62, xr, t1);
    ellipse(cx - r, cy + r, 0, 62, xr + 1, t);
    // The base.
    line(cx - r, cy + r, cx + r, cy + r);
    line(cx - r, cy + r - 1, cx + r, cy + r - 1);
}

// ---- grboard ----

grboard::grboard(int16_t brd_size_, int16_t x, int16_t y, int16_t outer_size)
    : brd_size(brd_size_), left(x), top(y) {
    if (brd_size != 5 && brd_size != 7 && brd_size != 9 && brd_size != 11 && brd_size != 13) {
        Fatal_exit("Bad brd_size passed to grboard", -1, -1, 1);
    }
    squareSize = static_cast<int16_t>((outer_size - 4) / brd_size);
    width = static_cast<int16_t>(squareSize * brd_size + 4);
    height = width;
    const int16_t centre = static_cast<int16_t>((brd_size - 1) / 2);
    thrones = {Square{centre, centre}};
}

bool grboard::on_board(const Square& square) const {
    return 0 <= square.row && square.row < brd_size && 0 <= square.col && square.col < brd_size;
}

void grboard::square_corner(const Square& square, int* x, int* y) const {
    *x = left + 2 + squareSize * square.col;
    *y = top + 2 + squareSize * (brd_size - 1 - square.row);
}

void grboard::draw_throne(const Square& square) const {
    // A cross from corner to corner, two pixels wide.
    int X1 = 0;
    int Y1 = 0;
    square_corner(square, &X1, &Y1);
    const int X2 = X1 + squareSize - 2;
    const int Y2 = Y1 + squareSize - 2;
    setcolor(kGridColour);
    line(X1, Y1, X2, Y2);
    line(X1 + 1, Y1, X2, Y2 - 1);
    line(X1, Y1 + 1, X2 - 1, Y2);
    line(X1, Y2, X2, Y1);
    line(X1 + 1, Y2, X2, Y1 + 1);
    line(X1, Y2 - 1, X2 - 1, Y1);
}

void grboard::draw_corner(const Square& square) const {
    int x1 = 0;
    int y1 = 0;
    square_corner(square, &x1, &y1);
    const int s = squareSize;
    // The wood darkened: the light grey between the grain's colours turns brown, the lighter
    // oranges the next darker ones; the grid and the frame are left alone.
    for (int y = y1; y < y1 + s; ++y) {
        for (int x = x1; x < x1 + s; ++x) {
            const int colour = getpixel(x, y);
            const int darker = darker_wood(colour);
            if (darker != colour) {
                putpixel(x, y, darker);
            }
        }
    }
    // A frame two pixels wide in the grid's colour just inside the three rings the last move's
    // marks take along the square's edges (a mark there hides nothing of it).
    const int cx = x1 + (s - 1) / 2;
    const int cy = y1 + (s - 1) / 2;
    const int h = (s - 1) / 2 - 4;
    setcolor(kGridColour);
    for (int ring = 0; ring < 2; ++ring) {
        const int a = h - ring;
        moveto(cx - a, cy - a);
        lineto(cx + a, cy - a);
        lineto(cx + a, cy + a);
        lineto(cx - a, cy + a);
        lineto(cx - a, cy - a);
    }
}

void grboard::Draw(int16_t preview) {
    const int L = left;
    const int T = top;
    const int W = width;
    const int H = height;
    const int s = squareSize;
    const int n = brd_size;
    const int D = preview != 0 ? kPreviewOuterSize : kGameOuterSize;
    mouse.Hide();
    // The picture of the playing surface.
    if (preview != 0) {
        draw_image_at(static_cast<int16_t>(L + 2), static_cast<int16_t>(T + 2), kPreviewBoardImage);
    } else {
        draw_image_at(static_cast<int16_t>(L + 2), static_cast<int16_t>(T + 2), kBoardImageTop);
        draw_image_at(static_cast<int16_t>(L + 2), static_cast<int16_t>(T + D / 2 + 2),
                      kBoardImageBottom);
    }
    // Grey over the part of the picture the board does not use.
    setfillstyle(SOLID_FILL, kGrey);
    bar(L + W, T + 2, L + D + 1, T + D + 1);
    bar(L + 2, T + H, L + D + 1, T + D + 1);
    // The frame: lit top and left, shadowed bottom and right.
    setcolor(kFrameLit);
    polyline(L + W - 2, T, L, T, L, T + H - 1);
    polyline(L + W - 3, T + 1, L + 1, T + 1, L + 1, T + H - 2);
    setcolor(kFrameShadow);
    polyline(L + 1, T + H - 1, L + W - 1, T + H - 1, L + W - 1, T);
    polyline(L + 2, T + H - 2, L + W - 2, T + H - 2, L + W - 2, T + 1);
    // The rules' squares.
    for (const Square& corner : corners) {
        if (on_board(corner)) {
            draw_corner(corner);
        }
    }
    for (const Square& throne : thrones) {
        if (on_board(throne)) {
            draw_throne(throne);
        }
    }
    // The grid of double lines.
    for (int k = 1; k <= n - 1; ++k) {
        line(L + 2, T + 1 + s * k, L + 1 + s * n, T + 1 + s * k);
        line(L + 2, T + 2 + s * k, L + 1 + s * n, T + 2 + s * k);
        line(L + 1 + s * k, T + 2, L + 1 + s * k, T + 1 + s * n);
        line(L + 2 + s * k, T + 2, L + 2 + s * k, T + 1 + s * n);
    }
    mouse.Show();
}

void grboard::DrawLabels() {
    const int L = left;
    const int T = top;
    const int s = squareSize;
    const int n = brd_size;
    mouse.Hide();
    setcolor(kLabelColour);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    char text[8];
    // Row numbers, 1 at the bottom.
    for (int k = 1; k <= n; ++k) {
        std::snprintf(text, sizeof text, "%d", k);
        const int x = k <= 9 ? L / 2 - 2 : L / 2 - 6;
        outtextxy(x, T + s * n - 2 - s / 2 - s * (k - 1), text);
    }
    // Column letters, a on the left.
    for (int k = 0; k < n; ++k) {
        text[0] = static_cast<char>('a' + k);
        text[1] = '\0';
        outtextxy(L + s / 2 - 2 + s * k, T + height + 3, text);
    }
    mouse.Show();
}

// ---- gr_sq ----

void gr_sq::SetGeometry(int16_t left_, int16_t right_, int16_t top_, int16_t bottom_, int16_t row_,
                        int16_t column_) {
    left = left_;
    right = right_;
    top = top_;
    bottom = bottom_;
    row = row_;
    column = column_;
    cx = static_cast<int16_t>((left + right) / 2);
    cy = static_cast<int16_t>((top + bottom) / 2);
    radius = static_cast<int16_t>((right - left) / 3);
}

void gr_sq::SetPiece(int16_t occupied_, int16_t colour_) {
    occupied = occupied_;
    colour = colour_;
    isKing = colour == kKingColour ? 1 : 0;
    if (occupied != 0) {
        DrawPiece();
    } else if (pieceBackground) {
        restore_area(boxX, boxY, pieceBackground, pieceBackgroundSize);
    }
}

void gr_sq::DrawPiece() {
    const int r = radius;
    boxX = static_cast<int16_t>(cx - r - 4);
    boxY = static_cast<int16_t>(cy - r - 4);
    boxWidth = static_cast<int16_t>(2 * r + 8);
    boxHeight = boxWidth;
    mouse.Hide();
    pieceBackground = save_area(boxX, boxY, boxX + boxWidth, boxY + boxHeight, &pieceBackgroundSize,
                                "gr_sq: Image too large to store.", "gr_sq out of memory.");
    draw_piece(colour, radius, cx, cy);
    OutlinePiece(0);
    mouse.Show();
}

void gr_sq::OutlinePiece(int16_t highlighted_) {
    mouse.Hide();
    outline_piece(isKing, highlighted_, radius, cx, cy);
    mouse.Show();
}

void gr_sq::HighlightSquare() {
    mouse.Hide();
    squareBackground = save_area(left, top, right - 1, bottom - 1, &squareBackgroundSize,
                                 "gr_sq: Image too large to store.", "gr_sq: Out of memory.");
    setcolor(kHighlightColour);
    moveto(left, top);
    lineto(left, bottom - 1);
    lineto(right - 1, bottom - 1);
    lineto(right - 1, top);
    lineto(left, top);
    moveto(left + 1, top + 1);
    lineto(left + 1, bottom - 2);
    lineto(right - 2, bottom - 2);
    lineto(right - 2, top + 1);
    lineto(left + 1, top + 1);
    highlighted = 1;
    mouse.Show();
}

void gr_sq::UnhighlightSquare() {
    if (squareBackground) {
        restore_area(left, top, squareBackground, squareBackgroundSize);
    }
    highlighted = 0;
}

}  // namespace rw
