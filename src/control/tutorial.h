// The tutorial: 34 pages in a pane beside a live board, with prepared positions, demonstration
// moves played silently and squares marked with yellow frames. The game in progress is set
// aside in a temporary saved game while it runs and comes back when it ends.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

inline constexpr int kTutorialPages = 34;
inline constexpr int16_t kRulesPage = 3;
inline constexpr int16_t kStrategyPage = 17;
inline constexpr int kTutorialPositions = 13;
inline constexpr int kMaxMarks = 12;

// What a board page (3 ... 33) does: the position loaded when the page is reached by Next or a
// jump (forward) or by Previous (backward), -1 keeping the board; the move played on arrival
// (null_move for none); the squares marked (index 0 the top-left square).
struct TutorialPage {
    int16_t forward;
    int16_t backward;
    Move move;
    int16_t mark_count;
    int16_t marks[kMaxMarks];
};

// Page p's text file, and board page p's entry (p from 3 on).
const char* tutorial_text(int16_t page);
const TutorialPage& tutorial_page(int16_t page);
// The saved game of position k, "rsys/skrtut00.rwg" ... "rsys/skrtut12.rwg".
const char* tutorial_position(int16_t k);

// Runs the tutorial until "Back to Options menu"; the game in progress is then back as it was.
void run_tutorial();

}  // namespace rw
