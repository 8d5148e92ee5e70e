// The game parameters, the position, the move value and its notation, the initial layouts.
#pragma once

#include <cstdint>
#include <string>

namespace rw {

inline constexpr int kMaxBoard = 13;         // largest board edge; tables are sized for it
inline constexpr int kPlies = 14;            // plies 0 (the game) and 1 ... 13 (the search)
inline constexpr int kMovesPerPly = 584;     // hard limit of one ply's move list
inline constexpr int kHistorySize = 1001;    // half-moves a game can hold
inline constexpr int kPastPositions = 1015;  // 1001 game positions + 13 search plies + 1
inline constexpr int kMaxPacked = 44;        // packed bytes of a 13 x 13 position

// Cell values of the board.
inline constexpr int16_t kBlack = -1;
inline constexpr int16_t kEmpty = 0;
inline constexpr int16_t kWhite = 1;
inline constexpr int16_t kKing = 2;

struct Params {
    int16_t board_size = 13;
    int16_t centre = 6;
    int16_t size_index = 4;
    int16_t game_type = 1;  // 0 computer v computer, 1 Midgard v computer, 2 Midgard v Midgard
    int16_t midgard_colour = -1;  // the Midgard player's colour when game_type is 1
    int16_t level[2] = {2, 2};    // thinking level of black (0) and white (1)
};

// The throne's row and column on an n x n board, and the index of n among 5, 7, 9, 11 and 13.
inline constexpr int16_t Centre_of(int16_t n) {
    return static_cast<int16_t>((n - 1) / 2);
}
inline constexpr int16_t Size_index_of(int16_t n) {
    return static_cast<int16_t>((n - 5) / 2);
}

// Sets the board size with its centre and size index.
inline void Set_board_size(Params& params, int16_t n) {
    params.board_size = n;
    params.centre = Centre_of(n);
    params.size_index = Size_index_of(n);
}

// Whether a cell holds a piece the side moves: its own pieces, and for white the king too.
inline constexpr bool Is_own_piece(int16_t cell, int16_t side) {
    return cell == side || (cell == kKing && side == 1);
}

struct Move {
    int16_t from_row;
    int16_t from_col;
    int16_t to_row;
    int16_t to_col;
    friend bool operator==(const Move&, const Move&) = default;
};

// A captured square; a negative row means no capture.
struct Square {
    int16_t row;
    int16_t col;
    friend bool operator==(const Square&, const Square&) = default;
};

inline constexpr Move no_move{0, 0, 0, 0};        // the side to move has no legal move
inline constexpr Move null_move{-1, -1, -1, -1};  // a cleared entry
inline constexpr Square no_capture{-1, -1};

inline constexpr int kMoveTextSize = 16;

// Writes the move as "e5-b5" into out (kMoveTextSize bytes); returns out.
char* Format_move(const Move& m, char* out);

// The move as Format_move writes it and a blank for each one-digit row number, so that moves
// line up in a column: "e5-b5  ", "a10-a9 " (the record's and the panes' form).
std::string Padded_move(const Move& m);

// A square as the board's edges name it: its column letter and row number from 1 ("f7").
std::string Square_name(const Square& s);

// A side's colour in words: "black" (kBlack, -1) or "white" (anything else).
const char* Colour_name(int16_t side);

// Reads a move written as "e5-b5" (letters in either case); false if the text is not one.
// The coordinates are not checked against the board.
bool Read_move(const char* text, Move* m);

}  // namespace rw
