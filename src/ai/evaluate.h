// The static evaluation of a position with the active profile of the player to move at the
// root, and its edge-piece terms.
#pragma once

#include <cstdint>

#include "ai/analysis.h"
#include "rules/position.h"

namespace rw {

// A quiet position's value always lies within these bounds, clear of the proved results.
inline constexpr int16_t kMaxQuietScore = 9995;

// The value of the current position, seen from white. game.side is the colour that made the
// last move; the profile and win offset are those of game.player.
int16_t evaluate(const Analysis& a);

// 3 for a square touching the king (diagonally too), one less per further step each way.
int16_t king_closeness(int16_t row, int16_t col);

// 1 when the ordinary white piece on this edge square, close to the king, has a second white
// piece standing, or able to arrive, two squares further along the edge.
int16_t edge_support(int16_t row, int16_t col);

// White's rook distance grid: 1 white piece or king, -1 black piece, 2 ... 4 an empty square
// reached in 1 ... 3 rook moves (pieces block), 0 an empty square not reached.
void Build_reach_grid(int8_t grid[kMaxBoard][kMaxBoard]);

}  // namespace rw
