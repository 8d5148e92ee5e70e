// Take_back: the half-move step undone.
#include "game/take_back.h"

#include <algorithm>
#include <cstring>

#include "ai/ai_state.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/game_screens.h"
#include "game/review.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {
namespace {

constexpr int16_t kWhitePiece = 15;
constexpr int16_t kBlackPiece = 4;

// The move list after a take back: the line of the taken-back half-move goes, and once more
// than nine half-moves remain the line that had scrolled out comes back at the top.
void rewind_move_list(const char* text) {
    if (control.list_line < 0) {
        return;
    }
    control.move_list_lines[control.list_line][0] = '\0';
    --control.list_line;
    if (game.moves_played > kMoveListLines - 1) {
        // The last line (just emptied) becomes the first.
        std::memmove(control.move_list_lines[1], control.move_list_lines[0],
                     sizeof control.move_list_lines - kPaneLineSize);
        // The record line's first 24 characters at most, as every move-list line.
        const size_t n = strnlen(text, kPaneLineSize - 1);
        std::memcpy(control.move_list_lines[0], text, n);
        control.move_list_lines[0][n] = '\0';
        ++control.list_line;
    }
}

}  // namespace

void Take_back(int16_t quiet) {
    GameScreens& screens = game_screens();
    if (control.pick_state == 1) {
        screens.cancel_selection();
    }
    if (game.moves_played <= 0) {
        screens.OKmsg("There are no more", "moves to take back.", 7, 116, 137);
        return;
    }
    // The search's line and every ply's captures start again.
    for (auto& row : game.pv) {
        std::fill(std::begin(row), std::end(row), no_move);
    }
    for (auto& ply : game.capture_list) {
        std::fill(std::begin(ply), std::end(ply), no_capture);
    }
    --game.moves_played;
    const int16_t saved_ply = game.ply;
    game.ply = 1;
    const HistoryEntry h = game.history[game.moves_played];
    game.move_list[1][1] = h.move;
    std::copy(std::begin(h.captures), std::end(h.captures), game.capture_list[1]);
    // The piece is seen going back, then the side that made the move is to move again.
    screens.animate_move(Move{h.move.to_row, h.move.to_col, h.move.from_row, h.move.from_col});
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    // The captured pieces come back, and the tallies lose them.
    for (const Square& c : Captures_of_half_move(game.moves_played)) {
        if (game.side == -1) {
            --control.captured_white;
        } else {
            --control.captured_black;
        }
        screens.show_piece_returned(c, game.side == -1 ? kWhitePiece : kBlackPiece);
    }
    Take_back_game_move();
    Reset_review();
    screens.show_move_marks();
    // After a capture is taken back, an earlier position may count for repetition again.
    if (h.captures[0].row >= 0) {
        int16_t i = game.moves_played;
        while (i > 0 && game.history[i - 1].captures[0].row < 0) {
            --i;
        }
        game.last_capture_index = i;
    }
    if (quiet == 0) {
        char text[kRecordLineSize];
        Rewrite_record(text);
        rewind_move_list(text);
        Clear_info_lines(0);
        screens.show_move_panes();
    }
    game.game_over = 0;
    game.ply = saved_ply;
    ai.paused = 0;
    ai.forced_result = 0;
    ai.search_done = 0;
    ai.depth_reached = 0;
    control.entered_move = null_move;
}

}  // namespace rw
