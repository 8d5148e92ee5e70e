// The game's move step, in its fixed order.
#include "control/make_move.h"

#include "ai/ai_state.h"
#include "ai/analysis.h"
#include "ai/evaluate.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "control/close_request.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/move_lines.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/menu_screens.h"

namespace rw {
namespace {

// The evaluation shown for a Midgard player's move: the end of the game, a forced result, the
// search's value of that root move, or the evaluation of the new position.
int16_t midgard_move_score(const Move& move, bool followed) {
    Analysis a{};
    int16_t terminal = 0;
    const int16_t r = analyse_position(&a, &terminal, game.last_capture_index);
    if (r == -1) {
        return terminal;
    }
    if (ai.forced_result == -game.side || followed) {
        return static_cast<int16_t>(ai.forced_result * 10000);
    }
    for (int k = 1; k <= game.move_count[1]; ++k) {
        if (game.move_list[1][k] == move) {
            return ai.root_score[k];
        }
    }
    return evaluate(a);
}

}  // namespace

void Make_move(const Move& move, int16_t already_drawn, int16_t silent) {
    // A close request waits until the half-move is whole.
    const Close_deferred hold;
    // The evaluation pane empties at every half-move.
    bool followed = false;
    if (silent == 0) {
        Clear_info_lines(0);
    }
    // The board shows the move, from the position before it.
    if (already_drawn == 0) {
        animate_move(move);
    }
    const int16_t captured = Move_piece(move);
    animate_captures();
    // The history, the packed position for the repetition test, the last capture.
    game.history[game.moves_played].move = move;
    ++game.moves_played;
    Pack_position();
    if (captured > 0) {
        game.last_capture_index = game.moves_played;
    }
    if (ai.forced_result != 0) {
        followed = move == game.pv[1][1];
    }
    if (silent == 0) {
        // The record line and the move list, the panes, the end of the game.
        const bool computer = !Midgard_to_move();
        const int16_t score = computer ? ai.score[0] : midgard_move_score(move, followed);
        Write_move_lines(move, captured, score, computer);
        show_move_list(game.moves_played <= kMoveListLines ? control.list_line : -1);
        show_info_lines();
        Check_if_done();
    }
    for (Square& entry : game.capture_list[0]) {
        entry = no_capture;
    }
    // The expected line and the killers move one ply towards the root.
    Shift_search_tables();
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    if (game.game_over == 0 && silent == 0) {
        show_to_move();
    }
    // A proved result survives only while the game follows its line.
    if (ai.forced_result != 0 && (!followed || ai.pv_end[0] < 1)) {
        ai.forced_result = 0;
    }
    ai.search_done = 0;
    Open_record(0, 0);
}

}  // namespace rw
