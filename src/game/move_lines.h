// The two texts every half-move leaves: its line in the working record and in the move list.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

// Writes the half-move just played (moves_played already counts it) to the record and into the
// move-list lines: the number, move, captures, force mark and evaluation of score, and after a
// computer move the expected continuation pv[1][2] ... pv[1][pv_end[0]]. The move list scrolls
// once its ten lines are used; the force mark is used up.
void Write_move_lines(const Move& move, int16_t captured, int16_t score, bool computer);

}  // namespace rw
