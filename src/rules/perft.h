// Counting legal move sequences from the current position: a check of the move rules.
#pragma once

#include <cstdint>

namespace rw {

// Fills move_list[game.ply] with every legal move of game.side through Add_move, in the order
// squares are scanned (row by row, then up, down, left, right); returns the count.
int Generate_all_moves();

// The number of legal move sequences of the given depth (at most 13) from the current position
// with game.side to move. A position where the game has ended, or whose side to move has no
// legal move, is a leaf and counts once. The position is unchanged afterwards.
uint64_t Perft(int depth);

}  // namespace rw
