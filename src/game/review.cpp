// The reviewed position and the MOVES pane's pages.
#include "game/review.h"

#include <algorithm>

#include "files/record.h"
#include "game/control_state.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {

ReviewState review;

int16_t Shown_moves() {
    return review.shown >= 0 ? review.shown : game.moves_played;
}

bool Last_shown_move(Move* move) {
    const int16_t n = Shown_moves();
    if (n <= 0 || n > game.moves_played) {
        return false;
    }
    *move = game.history[n - 1].move;
    return true;
}

void Shown_captures(int16_t* black, int16_t* white) {
    *black = control.captured_black;
    *white = control.captured_white;
    // The last half-move was made by the side not to move, the one before it by the other.
    int16_t mover = static_cast<int16_t>(-game.side);
    for (int i = game.moves_played - 1; i >= Shown_moves(); --i) {
        for (size_t taken = Captures_of_half_move(i).size(); taken > 0; --taken) {
            --(mover == -1 ? *white : *black);
        }
        mover = static_cast<int16_t>(-mover);
    }
}

int Shown_move_row(int16_t lines_back) {
    if (review.shown <= 0) {
        return -1;
    }
    const int first = std::max(0, game.moves_played - kMoveListLines - lines_back);
    const int row = review.shown - 1 - first;
    return row >= 0 && row < kMoveListLines ? row : -1;
}

void Reset_review() {
    review.shown = -1;
    review.lines_back = 0;
}

std::vector<std::string> Whole_move_list() {
    std::vector<std::string> lines = Record_move_fields();
    if (lines.size() > static_cast<size_t>(game.moves_played)) {
        lines.resize(static_cast<size_t>(game.moves_played));
    }
    // The pane's own lines are the newest ten as shown: they stand for the record's where the
    // record lacks them (a record that could not be written).
    const int newest = control.list_line + 1;
    if (lines.size() < static_cast<size_t>(newest)) {
        lines.clear();
        for (int k = 0; k < newest; ++k) {
            lines.emplace_back(control.move_list_lines[k]);
        }
    }
    return lines;
}

std::vector<std::string> Move_list_page(int16_t* lines_back) {
    const std::vector<std::string> all = Whole_move_list();
    const int count = static_cast<int>(all.size());
    const int most_back = std::max(0, count - kMoveListLines);
    *lines_back = static_cast<int16_t>(std::clamp<int>(*lines_back, 0, most_back));
    std::vector<std::string> page(kMoveListLines);
    const int first = std::max(0, count - kMoveListLines - *lines_back);
    for (int k = 0; k < kMoveListLines && first + k < count; ++k) {
        page[static_cast<size_t>(k)] = all[static_cast<size_t>(first + k)];
    }
    return page;
}

}  // namespace rw
