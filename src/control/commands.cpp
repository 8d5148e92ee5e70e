// Type in move, force move, swap sides and hint.
#include "control/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "ai/strong_player.h"
#include "control/ask_mani.h"
#include "control/close_request.h"
#include "core/fatal.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/game_notes.h"
#include "game/line_of_play.h"
#include "game/make_move.h"
#include "game/refused_move.h"
#include "game/review.h"
#include "game/take_back.h"
#include "game/typed_move.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/command_codes.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/notes_view.h"
#include "toolkit/cap_windows.h"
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
        if (!Refusal_says_why()) {
            err_msg("Check for incorrect input", "format or invalid move.", 7, 91, 137);
        } else {
            // Why the move is refused, or the form a move takes.
            const std::string reason = Typed_refusal_reason(get_move->text);
            err_msg("Not a valid move.", reason.c_str(), 7, -1, -1);
        }
        // The refused text comes back selected: the next move typed replaces it.
        get_move->selected = Refused_text_selected();
    }
    get_move.reset();
    if (cancelled) {
        return;
    }
    {
        const Close_deferred hold;
        Make_move(move, 0, 0);
    }
    control.pick_state = 0;
    ai.paused = 0;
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
    if (Check_game_move(game.pv[1][1]) != 1 && Strong_turn()) {
        // The strong player has no move for this position yet: its one-ply answer.
        const Close_deferred hold;
        Strong_quick_move();
    } else if (Check_game_move(game.pv[1][1]) != 1) {
        // No move of the search for this position yet: a search of one ply, at once. Input
        // (the pointer still on the game menu) only pauses it; it goes on to its end.
        ai.max_depth[p] = 1;
        const Close_deferred hold;
        do {
            calculate();
        } while (ai.paused == 1);
        ai.max_depth[p] = game.params.level[p];
    }
    // Only a move the rules allow on the board is played. (Without one the side to move has no
    // legal move, and the game loop's search finds the draw.)
    if (Check_game_move(game.pv[1][1]) == 1) {
        control.use_reply = 1;
        control.forced_mark = 1;
    }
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
    char heading[48];  // the pane line takes the first 24 characters
    if (Midgard_to_move()) {
        std::snprintf(heading, sizeof heading, "Consider");
    } else if (Strong_turn()) {
        // The strong player: the depth its best line so far comes from.
        std::snprintf(heading, sizeof heading, "Considering  (depth %d)",
                      std::max(strong_player.best_depth, 0));
    } else {
        const int n = game.move_count[1];
        const int k =
            ai.max_depth[game.player] > ai.depth_reached ? 0 : std::min<int>(ai.move_index[1], n);
        std::snprintf(heading, sizeof heading, "Considering    (%d/%d)", k, n);
    }
    Show_line_of_play(heading, 1);
    show_info_lines();
}

void Scroll_move_list(int lines) {
    review.lines_back = static_cast<int16_t>(std::clamp(review.lines_back - lines, 0, 1000));
    show_moves_pane();
}

bool Review_allowed() {
    return control.no_game == 0 && game.moves_played > 0 &&
           (game.game_over == 1 || (game.params.game_type != 0 && !Computer_to_move()));
}

namespace {

void show_review_info() {
    CapLTWindw* pane = menu_screens.info_pane.get();
    if (pane == nullptr) {
        return;
    }
    if (const GameNotes* notes = Notes_of_game(); notes != nullptr) {
        Show_review_notes(*pane, *notes, review.shown);
        return;
    }
    char heading[48];  // the pane line takes the first 24 characters
    std::snprintf(heading, sizeof heading, "Looking back: %d of %d", review.shown,
                  game.moves_played);
    // The pane stops at an empty line: blank lines are one blank.
    const bool ask = game.game_over == 1 && Ask_mani_offered();
    const char* lines[kInfoLines] = {heading,
                                     ask ? "A: ask Mani about it" : " ",
                                     "Left, Right: a move",
                                     "Home, End: first, last",
                                     "Enter: play from here",
                                     "Esc: back to the game"};
    pane->WriteLines(lines);
}

}  // namespace

void Review_to(int moves) {
    if (!Review_allowed()) {
        return;
    }
    if (control.pick_state == 1) {
        cancel_selection();
    }
    const int shown = std::clamp(moves, 0, static_cast<int>(game.moves_played));
    if (shown == game.moves_played) {
        End_review();
        return;
    }
    review.shown = static_cast<int16_t>(shown);
    show_position_after(review.shown);
    int16_t black = 0;
    int16_t white = 0;
    Shown_captures(&black, &white);
    show_captured(black, white, 0);
    // The half-move that led to the shown position stands at the bottom of the MOVES pane.
    review.lines_back = static_cast<int16_t>(game.moves_played - shown);
    show_moves_pane();
    show_review_info();
}

void End_review() {
    const bool was_reviewing = review.shown >= 0;
    Reset_review();
    if (was_reviewing) {
        show_position_after(game.moves_played);
        show_captured(control.captured_black, control.captured_white, 0);
        show_info_lines();
    }
    show_moves_pane();
}

void Play_from_here() {
    if (review.shown < 0) {
        return;
    }
    const int back = game.moves_played - review.shown;
    {
        const Close_deferred hold;
        // The board already shows the position the take backs lead to.
        review.quiet_board = true;
        for (int i = 0; i < back; ++i) {
            Take_back(0);
        }
        review.quiet_board = false;
    }
    Reset_review();
    show_position_after(game.moves_played);
    show_captured(control.captured_black, control.captured_white, 0);
    show_moves_pane();
    show_info_lines();
}

bool Look_back_command(int16_t code) {
    switch (code) {
        case kCmdMovesPageBack:
            Scroll_move_list(-kMoveListLines);
            return true;
        case kCmdMovesPageOn:
            Scroll_move_list(kMoveListLines);
            return true;
        case kCmdMovesWheel:
            Scroll_move_list(board_view.wheel_lines);
            board_view.wheel_lines = 0;
            return true;
        case kCmdReviewBack:
            Review_to(Shown_moves() - 1);
            return true;
        case kCmdReviewOn:
            if (review.shown >= 0) {
                Review_to(review.shown + 1);
            }
            return true;
        case kCmdReviewFirst:
            Review_to(0);
            return true;
        case kCmdReviewLast:
            if (review.shown >= 0) {
                End_review();
            }
            return true;
        case kCmdPlayFromHere:
            Play_from_here();
            return true;
        case kCmdEndReview:
            End_review();
            return true;
        case kCmdAskMani:
            Ask_mani();
            return true;
        default:
            return false;
    }
}

}  // namespace rw
