// The board of the game screen: the drawn position, move and capture animation, the captured
// tallies, the turn status and player names, square picking by drag or two clicks, and the
// game screen's command poll.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "media/board_graphics.h"
#include "rules/position.h"

namespace rw {

inline constexpr int kMaxSquares = 169;

extern const char* const kGameMenuItems[9];

// The board objects and the view's own state; one instance.
struct BoardView {
    std::unique_ptr<grboard> boardgraphic;
    std::unique_ptr<gr_sq> squares[kMaxSquares];  // index (n - 1 - row) * n + column
    int16_t shown_black = 0;                      // captured pieces drawn in the tallies now
    int16_t shown_white = 0;
    Square selected_square{-1, -1};  // the piece selected by a click
    int16_t thinking_shown = 0;      // the status shows "thinking" or "paused"
    int16_t thinking_y = 183;
    int16_t blink_phase = 0;
    // The last move's marks (not in the classic mode): the board as drawn before any piece or
    // mark, row by row over the board's rectangle, and the squares that have had a mark since
    // the board was built (a piece put on one saves the mark with the picture under it).
    std::vector<uint8_t> clean_board;
    bool ever_marked[kMaxSquares] = {};
    int wheel_lines = 0;  // MOVES pane lines the wheel turned (kCmdMovesWheel), down the page
};
extern BoardView board_view;

// Builds and draws the board at (x, y) with the outer size and puts the position's pieces on
// it; the game screen (preview 0) also gets the tallies and labels.
void make_boardgraphic(int16_t preview, int16_t x, int16_t y, int16_t size);
void make_squares();
void free_squares();
void free_boardgraphic();
// The board, the squares, the two panes and the game menu.
void free_game_screen();

// The square of a place of the position, or nullptr when the board is not built.
gr_sq* square_at(int16_t row, int16_t column);

// Shows a move on the board (before the position changes): the piece outlined, lifted, put on
// its new square, outlined, then normal.
void animate_move(const Move& move);
// Shows the captures of the move just made (squares with a negative row are none): each piece
// is outlined, taken away and added to the tallies, which end showing the captured counts.
void animate_captures(std::span<const Square> captured);
// Brings the drawn tallies to the counts; reset redraws both bands from nothing.
void show_captured(int16_t black_count, int16_t white_count, int16_t reset);

// Marks the last half-move played before the shown position on the game board (its from- and
// to-square), and takes away the marks of any earlier one; nothing in the classic mode or on a
// board without marks (the preview).
void show_move_marks();
// The board shows the position after `moves` half-moves of the game (marks included).
void show_position_after(int16_t moves);

// One poll of the game screen: a board press (11 or 12), a game menu command, or 0.
int16_t get_game_command();
// Handles a press on the board: a drag completes entered_move, a click selects or targets.
void board_click();
// Drops a pending click selection (pick_state 1).
void cancel_selection();

// The turn status: "to move", "thinking" or "paused" beside the player to move.
void show_to_move();
// One blink step of "thinking".
void blink_thinking();
// Both players' names.
void show_player_names();

}  // namespace rw
