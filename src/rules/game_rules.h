// The rule set the game plays. Our own rules are played on `game` by the rules' own make,
// take-back and end test, as always; any other rule set by its referee (a RuleGame), which
// decides what is legal, what a half-move takes and how the game stands, and whose board
// `game.board` follows after every half-move. The game asks these functions, never the rules
// of one rule set, about the game on the board (ply 0); the personalities' search plays our
// own rules only and keeps to the rules' own functions.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/game_status.h"
#include "rules/position.h"
#include "rules/rule_set.h"
#include "rules/rule_set_play.h"

namespace rw {

// Everything the game's rule set holds beside `game`: the choice, and the referee's game with
// the pieces each of its half-moves took. A snapshot of the game takes it with `game`.
struct GameRulesState {
    RuleSetId id = RuleSetId::kRuneward;
    std::optional<RuleGame> referee;              // a game of another rule set under way
    RuleSetId referee_id = RuleSetId::kRuneward;  // the rule set the referee plays
    std::vector<std::vector<Square>> taken;
    std::vector<Square> last_taken;  // by the last half-move played
    int last_shieldwall = 0;         // how many of those a shieldwall capture took
};
GameRulesState& Game_rules_state();

// The rule set of the game (and of the next new game): Runeward until another is chosen.
RuleSetId Game_rule_set();
// Whether the game plays our own rules (Runeward on any size).
bool Game_plays_own_rules();
// The rule set of the game on the board, which a choice made since its start does not change:
// Runeward while it plays our own rules, else the rule set its referee plays.
RuleSetId Game_board_rule_set();
// The rules of the game: our own on params.board_size, or the chosen rule set.
const RuleSet& Game_rules();
// Chooses the rule set; a rule set other than ours sets its board size (params.board_size
// with its centre and size index). The game on the board is left alone: the next start
// (Start_game_position) plays it.
void Set_game_rule_set(RuleSetId id);
// The board a rule set fixes (7, 9 or 11); 0 for our own rules, which play every size.
int16_t Rule_set_board_size(RuleSetId id);

// The start of a game of the rule set on `game`: its board (params.board_size set to it), its
// layout, its counts, the attackers to move (Start_position for our own rules), and the referee
// at its start.
void Start_game_position();
// A game of the chosen rule set from the position on `game` as it stands (game.board and
// game.side, set up square by square or read from a file): the referee judges it from there.
// Our own rules: nothing to do. False, the referee forgotten, when the rule set's board is not
// params.board_size or the board does not hold one king (whether a game of the rule set could
// reach the position is the caller's to ask: Reachable_in in checked_game.h).
bool Start_game_from_position();
// Ends the referee's game: the board is our own rules' again until the next start (the reset
// of the rules' state does this, so that a position set up square by square plays our rules).
void Forget_game_referee();

// 1 when the rules of the game allow the move for game.side now (the game going on), else 0.
int16_t Check_game_move(const Move& m);
// Plays a move Check_game_move allows at ply 0: the board, the counts and the king's square;
// the pieces taken are Game_move_captures() (our own rules: capture_list[0] too). The side to
// move is left to the caller, as Move_piece leaves it. Returns the number taken.
int16_t Play_game_move(const Move& m);
// Play_on_board by the game's rule set: Play_game_move, then the history entry, the packed
// position, the last capture, and the turn passes (no record, screens or search tables). The
// move must be one Check_game_move allows. Returns the number taken.
int16_t Play_game_on_board(const Move& m);
// The squares the last Play_game_move took pieces from (a shieldwall may take more than three).
const std::vector<Square>& Game_move_captures();
// How many of them a shieldwall capture took (0 in our own rules, which have none).
int Game_move_shieldwall();
// The squares half-move k of the game (0 the first) took pieces from, as it was played.
std::vector<Square> Captures_of_half_move(int k);
// Takes back the last half-move at ply 0 as Unmake_move(1) does (game.side is already the
// mover's again; the history entry is the caller's to keep).
void Take_back_game_move();
// How the game stands on the board: Game_status for our own rules; for another rule set its
// referee's judgement (a side without a legal move included), and a draw at kHistorySize
// half-moves, the most a game holds.
GameStatus Game_standing(StatusCheck check = StatusCheck::kFull);
// The legal moves of the side to move in the game.
std::vector<Move> Game_legal_moves();
// The referee of a game of another rule set as it stands (nullptr for our own rules), for the
// strong search and the texts that explain the rules.
const RuleGame* Game_referee();

}  // namespace rw
