// The INFORMATION pane's line of play: the search's best line written two half-moves to a
// line under a heading.
#pragma once

namespace rw {

// Line 0 of the INFORMATION lines becomes the heading; lines 1 to 5 take the search's best
// line pv[1][first] ... pv[1][pv_end[0]], each line starting with its move number, Black's
// half-move and then White's (8 blanks in Black's place when the line starts with White).
// Half-moves that would need a sixth line are dropped; lines not used are emptied.
void Show_line_of_play(const char* heading, int first);

}  // namespace rw
