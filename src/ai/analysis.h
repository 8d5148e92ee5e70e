// The king analysis of a position, the threat flags, the search's move generator with its
// filters, and making a move inside the search.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

// Directions, in the order every walk uses them: up (towards row 0), down, left, right.
inline constexpr int kUp = 0;
inline constexpr int kDown = 1;
inline constexpr int kLeft = 2;
inline constexpr int kRight = 3;

// Threat flags of analyse_position (-1 when the position ends the game).
inline constexpr int16_t kThreatCapture = 1;  // black can take the king next move
inline constexpr int16_t kThreatEscape = 2;   // white has an open line or a fork

// The king's situation in a position, passed by value to the generator and the evaluation.
struct Analysis {
    int16_t king_mobility;  // empty squares the king reaches in one move
    int16_t open_lines;     // directions clear to the edge
    int16_t open[4];        // 1 when that direction is clear to the edge
    int16_t fork_count;     // directions that have a fork square
    int16_t fork[4];        // row (up, down) or column (left, right) of the fork square, -1 if none
    int16_t king_attackers;  // black pieces next to the king
    int16_t free_row;        // an empty neighbour of the king that is not the throne, -1 if none
    int16_t free_col;
    int16_t one_short;        // 1 when the king is one black move away from capture
    int16_t capture_threats;  // black pieces that can move onto the free square
    int16_t threat_row;       // the last such piece found, -1 if none
    int16_t threat_col;
};

// Fills king_mobility, open_lines, open, fork_count and fork from the position.
void analyse_king(Analysis* a);

// The whole analysis; returns -1 when the position ends the game (terminal_score then holds its
// score), else the threat flags 0 ... 3. from_index is passed on to End_test.
int16_t analyse_position(Analysis* a, int16_t* terminal_score, int16_t from_index);

// Fills move_list[game.ply] for game.side and returns how many moves it placed there (the
// caller stores the count). depth is the iteration depth of the search.
int generate_moves(const Analysis& a, int16_t flags, int16_t depth);

// The generator's filters, each 0 or 1, on the position before the move.
int16_t blocks_escape(const Analysis& a, int16_t tr, int16_t tc);
int16_t defends_king(const Analysis& a, const Move& m);
int16_t makes_capture(const Move& m);
int16_t opens_king_line(const Move& m);

// Plays move k of the current ply's list and stores the new position for the repetition test.
void make_search_move(int k);

// Takes back move k of the current ply's list (Unmake_move with the masks).
void take_back_search_move(int k);

}  // namespace rw
