// The tutorial's page table as the tutorial screen uses it: each page's text file, the
// positions it loads when reached going forward and going back, its demonstration move and its
// marked squares (square index 0 is the top-left square on screen).
#pragma once

#include <cstdint>
#include <vector>

#include "rules/position.h"

namespace rw {

struct TutorialPage {
    const char* file;
    int forward;   // position loaded when reached by Next or a jump; -1 keeps the board
    int backward;  // position loaded when reached by Previous
    Move move;     // played on the way forward; null_move for none
    std::vector<int> marks;
};

inline constexpr int kTutorialPages = 34;
inline constexpr int kTutorialPositions = 13;
inline constexpr int kRulesPage = 3;
inline constexpr int kStrategyPage = 17;

inline const std::vector<TutorialPage>& tutorial_pages() {
    constexpr Move none = null_move;
    static const std::vector<TutorialPage> pages = {
        {"tutintr1", -1, -1, none, {}},
        {"tutintr2", -1, -1, none, {}},
        {"tutintr3", -1, -1, none, {}},
        {"skrtut01", 0, 0, none, {}},
        {"skrtut02", 1, -1, none, {69, 80, 81, 82, 83, 84, 85, 86, 87, 91, 102, 113}},
        {"skrtut03", -1, -1, none, {68, 73}},
        {"skrtut04", -1, -1, {4, 2, 4, 7}, {}},
        {"skrtut05", -1, -1, {5, 8, 4, 8}, {}},
        {"skrtut06", -1, -1, {5, 5, 5, 8}, {}},
        {"skrtut07", -1, -1, {0, 5, 6, 5}, {}},
        {"skrtut08", -1, 2, {5, 10, 6, 10}, {65}},
        {"skrtut10", 3, -1, none, {29, 51, 53}},
        {"skrtut12", -1, 4, {8, 7, 6, 7}, {}},
        {"skrtut13", 5, 5, none, {49, 71}},
        {"skrtut18", 6, -1, none, {}},
        {"skrtut19", -1, 7, {5, 8, 5, 7}, {}},
        {"skrtut20", 8, 8, none, {64, 75}},
        {"skrtut21", 0, -1, none, {}},
        {"skrtut22", -1, -1, {3, 10, 3, 7}, {}},
        {"skrtut23", -1, -1, {7, 5, 7, 2}, {}},
        {"skrtut24", -1, -1, {7, 10, 7, 3}, {}},
        {"skrtut25", -1, -1, {6, 4, 7, 4}, {}},
        {"skrtut26", -1, -1, {0, 6, 3, 6}, {}},
        {"skrtut27", -1, -1, {5, 3, 2, 3}, {}},
        {"skrtut28", -1, -1, {0, 4, 3, 4}, {}},
        {"skrtut29", -1, 9, {2, 3, 2, 4}, {}},
        {"skrtut30", 10, -1, none, {}},
        {"skrtut31", -1, -1, {6, 4, 6, 1}, {}},
        {"skrtut32", -1, -1, {7, 2, 6, 2}, {}},
        {"skrtut33", -1, 11, {7, 5, 7, 1}, {}},
        {"skrtut34", 12, -1, none, {}},
        {"skrtut35", -1, -1, {5, 4, 5, 1}, {2, 13, 24, 35, 46, 57, 68, 79, 90, 101, 112}},
        {"skrtut36", -1, -1, {3, 0, 3, 1}, {}},
        {"skrtut37", -1, -1, {5, 5, 5, 2}, {}},
    };
    return pages;
}

}  // namespace rw
