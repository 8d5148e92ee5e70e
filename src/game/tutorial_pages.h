// The tutorial's page table: each page's text, the positions it loads, its demonstration move
// and its marked squares. The tutorial screen runs it; the tools and tests walk it.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace rw {

inline constexpr int16_t kTutorialPages = 34;
inline constexpr int16_t kRulesPage = 3;      // the first page with a board
inline constexpr int16_t kStrategyPage = 17;  // the first page of the strategy section
inline constexpr int16_t kTutorialPositions = 13;
inline constexpr int kMaxMarks = 12;

struct TutorialPage {
    const char* text;  // the page's coded text file
    // The position loaded when the page is reached by Next or a jump (forward) or by Previous
    // (backward); -1 keeps the board as it is.
    int16_t forward;
    int16_t backward;
    Move move;  // played when the page is reached going forward; null_move for none
    int16_t mark_count;
    int16_t marks[kMaxMarks];  // squares framed in yellow, index 0 the top-left one
};

// Page 0 ... 33.
const TutorialPage& tutorial_page(int16_t page);
// The saved game of position k: "rsys/skrtut00.rwg" ... "rsys/skrtut12.rwg".
const char* tutorial_position(int16_t k);

}  // namespace rw
