// Make_move and the evaluation a half-move shows in the record and the move list.
#include "game/make_move.h"

#include <cstdio>
#include <string>

#include "ai/ai_state.h"
#include "ai/analysis.h"
#include "ai/board_masks.h"
#include "ai/evaluate.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "ai/strong_player.h"
#include "core/fatal.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/ending_message.h"
#include "game/game_screens.h"
#include "game/move_lines.h"
#include "game/review.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {
namespace {

// The evaluation of a player's half-move, on the position after it with the mover still to
// move: the end of the game, the strong search's evaluation against the strong player, a proved
// result the move runs into or follows, the score the last search gave the move among its root
// moves, or the evaluation of the position.
int16_t player_move_score(const Move& m, bool followed) {
    // Another rule set: its end, or the strong search's evaluation (the personalities' analysis
    // knows our own rules only).
    if (!Game_plays_own_rules()) {
        const GameStatus status = Game_standing(StatusCheck::kWithoutMoves);
        return status.Over() ? static_cast<int16_t>(status.winner * 10000)
                             : Strong_score_of_position();
    }
    // The analysis and the evaluation read the search's copy of the position.
    load_search_position();
    Analysis a{};
    int16_t terminal = 0;
    if (analyse_position(&a, &terminal, game.last_capture_index) == -1) {
        return terminal;
    }
    // Against the strong player the strong search's evaluation, as its own half-moves show.
    if (Strong_plays(static_cast<int16_t>(-game.side))) {
        return Strong_score_of_position();
    }
    if (ai.forced_result == -game.side || followed) {
        return static_cast<int16_t>(ai.forced_result * 10000);
    }
    for (int k = 1; k <= game.move_count[1]; ++k) {
        if (game.move_list[1][k] == m) {
            return ai.root_score[k];
        }
    }
    return evaluate(a);
}

}  // namespace

std::string Count_words(int n) {
    static constexpr const char* kWords[] = {"none", "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "nine"};
    return n >= 0 && n < 10 ? kWords[n] : std::to_string(n);
}

int16_t Make_move(const Move& m, int16_t already_drawn, int16_t silent) {
    // The limit ends the game, so no half-move is ever played past it.
    if (game.moves_played >= kHistorySize) {
        Fatal_exit("Internal program problem. Move history overrun!", -1, -1, 1);
    }
    // Only a half-move the rules allow in the position on the board enters the game; before
    // anything has changed, so the rescue save keeps the game as it was.
    if (Check_game_move(m) != 1) {
        Fatal_exit("Internal program problem. Illegal move!", -1, -1, 1);
    }
    GameScreens& screens = game_screens();
    if (silent == 0) {
        Clear_info_lines(0);
    }
    if (already_drawn == 0) {
        screens.animate_move(m);
    }
    // The move with its captures; the mover took pieces of the other colour.
    const int16_t captured = Play_game_move(m);
    if (captured > 0) {
        int16_t& count = game.side == -1 ? control.captured_white : control.captured_black;
        count = static_cast<int16_t>(count + captured);
    }
    screens.animate_captures(Game_move_captures());
    // The history and the position for the repetition test.
    game.history[game.moves_played].move = m;
    ++game.moves_played;
    Pack_position();
    if (captured > 0) {
        game.last_capture_index = game.moves_played;
    }
    // Not in the classic mode: the board marks this half-move, and the MOVES pane and the board
    // come back from looking over the game to the newest move.
    Reset_review();
    screens.show_move_marks();
    const bool followed = ai.forced_result != 0 && m == game.pv[1][1];
    if (silent == 0) {
        const bool computer = !Midgard_to_move();
        const int16_t score = computer ? ai.score[0] : player_move_score(m, followed);
        Write_move_lines(m, captured, score, computer);
        if (Game_move_shieldwall() > 0) {
            std::snprintf(control.eval_windw_lines[0], kPaneLineSize, "Shieldwall: %s taken.",
                          Count_words(Game_move_shieldwall()).c_str());
        }
        screens.show_move_panes();
        Check_if_done();
    }
    for (auto& entry : game.capture_list[0]) {
        entry = no_capture;
    }
    // The search's tables follow the game one ply on; then the turn passes.
    Shift_search_tables(m);
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    if (game.game_over == 0 && silent == 0) {
        screens.show_to_move();
    }
    if (ai.forced_result != 0 && (!followed || ai.pv_end[0] < 1)) {
        ai.forced_result = 0;
    }
    ai.search_done = 0;
    // The record line reaches the disk (a game without a record, such as self-play without a
    // saved game, has none to flush).
    if (record.record_file != nullptr) {
        Open_record(0, 0);
    }
    return captured;
}

}  // namespace rw
