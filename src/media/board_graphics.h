// The drawn board: the piece shapes, grboard (picture, frame, grid, the rules' squares and
// labels) and gr_sq (one square, which shows a piece over the picture and can take it away again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "rules/position.h"

namespace rw {

// Piece colours on the board.
inline constexpr int16_t kBlackPieceColour = 4;
inline constexpr int16_t kWhitePieceColour = 15;
inline constexpr int16_t kKingColour = 14;

// Board pictures: the preview's and the two halves of the game board's.
inline constexpr const char* kPreviewBoardImage = "rsys/brd0.ima";
inline constexpr const char* kBoardImageTop = "rsys/brd1.ima";
inline constexpr const char* kBoardImageBottom = "rsys/brd2.ima";

// Fills the pointed piece silhouette of radius r centred at (cx, cy) in colour, with the fold
// line, or for the king (colour 14) the king's marks, in colour 1.
void draw_piece(int16_t colour, int16_t r, int16_t cx, int16_t cy);

// The two-pixel outline of that silhouette: colour 1, or highlighted 15 for the king and 14
// for any other piece.
void outline_piece(int16_t king, int16_t highlighted, int16_t r, int16_t cx, int16_t cy);

class grboard {
  public:
    // An edge other than 5, 7, 9, 11 or 13 ends the program ("Bad brd_size passed to grboard").
    grboard(int16_t brd_size, int16_t x, int16_t y, int16_t outer_size);

    // The picture (preview 1: the 256-pixel preview board), the grey beside and below the
    // board, the bevelled frame, the rules' squares and the grid; pointer hidden.
    void Draw(int16_t preview);
    // Row numbers on the left and column letters below (game screen only).
    void DrawLabels();

    int16_t brd_size;
    int16_t squareSize;
    int16_t left;
    int16_t top;
    int16_t width;
    int16_t height;
    // The squares the rules make special (row 0 at the bottom), drawn by Draw: a cross on each
    // throne (the centre square unless set otherwise) and darker wood inside a frame on each
    // corner square (none unless set). Squares off the board are not drawn.
    std::vector<Square> thrones;
    std::vector<Square> corners;

  private:
    bool on_board(const Square& square) const;
    // The top-left pixel of a square: its first column and row, grid line included.
    void square_corner(const Square& square, int* x, int* y) const;
    void draw_throne(const Square& square) const;
    void draw_corner(const Square& square) const;
};

class gr_sq {
  public:
    gr_sq() = default;  // every field 0 or empty; nothing is drawn
    gr_sq(const gr_sq&) = delete;
    gr_sq& operator=(const gr_sq&) = delete;
    ~gr_sq() = default;  // frees the saved blocks without drawing

    void SetGeometry(int16_t left, int16_t right, int16_t top, int16_t bottom, int16_t row,
                     int16_t column);
    // occupied 1 shows a piece of the colour (saving the picture under it); 0 takes a shown
    // piece away again.
    void SetPiece(int16_t occupied, int16_t colour);
    void OutlinePiece(int16_t highlighted);
    void HighlightSquare();
    void UnhighlightSquare();

    int16_t radius = 0;
    int16_t colour = 0;
    int16_t isKing = 0;
    std::unique_ptr<uint8_t[]> pieceBackground;
    size_t pieceBackgroundSize = 0;
    std::unique_ptr<uint8_t[]> squareBackground;
    size_t squareBackgroundSize = 0;
    int16_t boxX = 0;
    int16_t boxY = 0;
    int16_t boxWidth = 0;
    int16_t boxHeight = 0;
    int16_t left = 0;
    int16_t right = 0;
    int16_t top = 0;
    int16_t bottom = 0;
    int16_t occupied = 0;
    int16_t cx = 0;
    int16_t cy = 0;
    int16_t row = 0;
    int16_t column = 0;
    int16_t highlighted = 0;

    // The square's rectangle holds the point (bounds included).
    bool Contains(int px, int py) const {
        return left <= px && px <= right && top <= py && py <= bottom;
    }

  private:
    void DrawPiece();
};

}  // namespace rw
