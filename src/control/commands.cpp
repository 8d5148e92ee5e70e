// Type in move, take back, force move, swap sides and hint.
#include "control/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "control/close_request.h"
#include "control/make_move.h"
#include "core/fatal.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/line_of_play.h"
#include "game/typed_move.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "toolkit/dialogs.h"

namespace rw {
namespace {

bool no_game_to_play() {
    if (control.no_game == 1 || game.game_over == 1) {
        OKmsg("Game finished.", "", 7, 123, 137);
        return true;
    }
    return false;
}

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
        std::snprintf(control.move_list_lines[0], kPaneLineSize, "%s", text);
        ++control.list_line;
    }
}

}  // namespace

bool Computer_to_move() {
    const Params& params = game.params;
    return params.game_type == 0 || (params.game_type == 1 && game.side != params.midgard_colour);
}

void Type_in_move() {
    if (no_game_to_play()) {
        return;
    }
    if (Computer_to_move()) {
        OKmsg("Asgard player to move.", "", 7, 109, 137);
        return;
    }
    std::unique_ptr<InputWindw> get_move(new (std::nothrow) InputWindw(
        415, 44, "INPUT MOVE", "Follow example format.", "Example   e5-b5", "", 2));
    if (!get_move) {
        Out_of_memory("get_move");
    }
    get_move->DrawWindow();
    Move move{};
    bool cancelled = false;
    for (;;) {
        if (get_move->Run() == kResultCancel) {
            cancelled = true;
            break;
        }
        if (Parse_move(get_move->text, &move) == 0) {
            break;
        }
        err_msg("Check for incorrect input", "format or invalid move.", 7, 91, 137);
    }
    get_move.reset();
    if (cancelled) {
        return;
    }
    Make_move(move, 0, 0);
    control.pick_state = 0;
    ai.paused = 0;
}

void Take_back(int16_t quiet) {
    if (control.pick_state == 1) {
        cancel_selection();
    }
    if (game.moves_played <= 0) {
        OKmsg("There are no more", "moves to take back.", 7, 116, 137);
        return;
    }
    const Close_deferred hold;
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
    // The piece is seen going back.
    animate_move(Move{h.move.to_row, h.move.to_col, h.move.from_row, h.move.from_col});
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    // The captured pieces come back, and the tallies lose them.
    for (const Square& c : h.captures) {
        if (c.row < 0) {
            continue;
        }
        if (gr_sq* sq = square_at(c.row, c.col); sq != nullptr) {
            sq->SetPiece(1, game.side == -1 ? kWhitePieceColour : kBlackPieceColour);
        }
        if (game.side == -1) {
            --control.captured_white;
        } else {
            --control.captured_black;
        }
        show_captured(control.captured_black, control.captured_white, 0);
    }
    Unmake_move(1);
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
        show_move_list(-1);
        Clear_info_lines(0);
        show_info_lines();
    }
    game.game_over = 0;
    game.ply = saved_ply;
    ai.paused = 0;
    ai.forced_result = 0;
    ai.search_done = 0;
    ai.depth_reached = 0;
    control.entered_move = null_move;
}

void Force_move() {
    if (no_game_to_play()) {
        return;
    }
    if (!Computer_to_move()) {
        OKmsg("Your turn to move.", "", 7, 121, 137);
        return;
    }
    const int p = game.player;
    if (game.pv[1][1] == no_move) {
        // No search result yet: one ply, at once.
        ai.max_depth[p] = 1;
        const Close_deferred hold;
        game.pv[1][1] = calculate();
        ai.max_depth[p] = game.params.level[p];
    }
    control.use_reply = 1;
    control.forced_mark = 1;
}

void Swap_sides(int16_t redraw) {
    game.params.midgard_colour = static_cast<int16_t>(-game.params.midgard_colour);
    std::swap(players.black_name, players.white_name);
    std::swap(players.midgard_name[0], players.midgard_name[1]);
    std::swap(players.black_personality, players.white_personality);
    if (redraw != 0) {
        show_player_names();
    }
    std::swap(ai.active_profile[0], ai.active_profile[1]);
}

void Hint() {
    if (control.no_game == 1 || game.game_over == 1) {
        return;
    }
    char heading[kPaneLineSize];
    if (Midgard_to_move()) {
        std::snprintf(heading, sizeof heading, "Consider");
    } else {
        const int n = game.move_count[1];
        const int k =
            ai.max_depth[game.player] > ai.depth_reached ? 0 : std::min<int>(ai.move_index[1], n);
        std::snprintf(heading, sizeof heading, "Considering    (%d/%d)", k, n);
    }
    Show_line_of_play(heading, 1);
    show_info_lines();
}

}  // namespace rw
