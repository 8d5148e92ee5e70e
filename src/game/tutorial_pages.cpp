// The tutorial's page table.
#include "game/tutorial_pages.h"

namespace rw {
namespace {

// Stands in the move column of pages that play no demonstration move.
constexpr Move kNone = null_move;

// One entry per page, in order: the text file, the forward and backward indexes into kPositions
// (-1 keeps the board), the move played going forward, then how many marks follow and the marks
// themselves. Each mark_count equals the length of its list. For example, skrtut02 loads position
// 1 going forward, keeps the board going back and frames 12 squares.
constexpr TutorialPage kPages[kTutorialPages] = {
    // I. Introduction: pictures and the tale.
    {"rsys/tutintr1.cod", -1, -1, kNone, 0, {}},
    {"rsys/tutintr2.cod", -1, -1, kNone, 0, {}},
    {"rsys/tutintr3.cod", -1, -1, kNone, 0, {}},
    // II. Rules of play.
    {"rsys/skrtut01.cod", 0, 0, kNone, 0, {}},
    {"rsys/skrtut02.cod", 1, -1, kNone, 12, {69, 80, 81, 82, 83, 84, 85, 86, 87, 91, 102, 113}},
    {"rsys/skrtut03.cod", -1, -1, kNone, 2, {68, 73}},
    {"rsys/skrtut04.cod", -1, -1, {4, 2, 4, 7}, 0, {}},
    {"rsys/skrtut05.cod", -1, -1, {5, 8, 4, 8}, 0, {}},
    {"rsys/skrtut06.cod", -1, -1, {5, 5, 5, 8}, 0, {}},
    {"rsys/skrtut07.cod", -1, -1, {0, 5, 6, 5}, 0, {}},
    {"rsys/skrtut08.cod", -1, 2, {5, 10, 6, 10}, 1, {65}},
    {"rsys/skrtut10.cod", 3, -1, kNone, 3, {29, 51, 53}},
    {"rsys/skrtut12.cod", -1, 4, {8, 7, 6, 7}, 0, {}},
    {"rsys/skrtut13.cod", 5, 5, kNone, 2, {49, 71}},
    {"rsys/skrtut18.cod", 6, -1, kNone, 0, {}},
    {"rsys/skrtut19.cod", -1, 7, {5, 8, 5, 7}, 0, {}},
    {"rsys/skrtut20.cod", 8, 8, kNone, 2, {64, 75}},
    // III. Strategy.
    {"rsys/skrtut21.cod", 0, -1, kNone, 0, {}},
    {"rsys/skrtut22.cod", -1, -1, {3, 10, 3, 7}, 0, {}},
    {"rsys/skrtut23.cod", -1, -1, {7, 5, 7, 2}, 0, {}},
    {"rsys/skrtut24.cod", -1, -1, {7, 10, 7, 3}, 0, {}},
    {"rsys/skrtut25.cod", -1, -1, {6, 4, 7, 4}, 0, {}},
    {"rsys/skrtut26.cod", -1, -1, {0, 6, 3, 6}, 0, {}},
    {"rsys/skrtut27.cod", -1, -1, {5, 3, 2, 3}, 0, {}},
    {"rsys/skrtut28.cod", -1, -1, {0, 4, 3, 4}, 0, {}},
    {"rsys/skrtut29.cod", -1, 9, {2, 3, 2, 4}, 0, {}},
    {"rsys/skrtut30.cod", 10, -1, kNone, 0, {}},
    {"rsys/skrtut31.cod", -1, -1, {6, 4, 6, 1}, 0, {}},
    {"rsys/skrtut32.cod", -1, -1, {7, 2, 6, 2}, 0, {}},
    {"rsys/skrtut33.cod", -1, 11, {7, 5, 7, 1}, 0, {}},
    {"rsys/skrtut34.cod", 12, -1, kNone, 0, {}},
    {"rsys/skrtut35.cod", -1, -1, {5, 4, 5, 1}, 11, {2, 13, 24, 35, 46, 57, 68, 79, 90, 101, 112}},
    {"rsys/skrtut36.cod", -1, -1, {3, 0, 3, 1}, 0, {}},
    {"rsys/skrtut37.cod", -1, -1, {5, 5, 5, 2}, 0, {}},
};

// Indexed by a page's forward or backward value; between them the pages use each of the 13
// positions, 0 through 12.
constexpr const char* kPositions[kTutorialPositions] = {
    "rsys/skrtut00.rwg", "rsys/skrtut01.rwg", "rsys/skrtut02.rwg", "rsys/skrtut03.rwg",
    "rsys/skrtut04.rwg", "rsys/skrtut05.rwg", "rsys/skrtut06.rwg", "rsys/skrtut07.rwg",
    "rsys/skrtut08.rwg", "rsys/skrtut09.rwg", "rsys/skrtut10.rwg", "rsys/skrtut11.rwg",
    "rsys/skrtut12.rwg",
};

}  // namespace

// page must lie in 0 ... kTutorialPages - 1; it indexes the table unchecked.
const TutorialPage& tutorial_page(int16_t page) {
    return kPages[page];
}

// k must lie in 0 ... kTutorialPositions - 1, as every non-negative forward and backward value in
// kPages does.
const char* tutorial_position(int16_t k) {
    return kPositions[k];
}

}  // namespace rw
