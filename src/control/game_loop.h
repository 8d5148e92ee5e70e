// The spine of the program: start-up of the game state, the options loop, new games, and the
// game loop that alternates between the computer's search and the player's input.
#pragma once

#include <cstdint>

#include "rules/position.h"
#include "rules/rule_set.h"

namespace rw {

// The game loop's own state.
struct LoopState {
    Move last_move = no_move;  // from the last search, or taken by use_reply
};
extern LoopState loop;

// The game state and the computer personalities, once at start-up.
void Init_game_control();
// The options menu until a game can be played; returns 1 when it leaves.
int16_t Options_loop();
// "You" with black against a personality drawn at random, 13 x 13, level 2.
void Default_players();
// A new game with the current settings and players, and its game screen.
void New_game();
// The rule set asked for at start-up (--rules), once the kept game was taken up. A game of it
// in progress stays on the board (resumed on its screen when play_now). Any other game on the
// board gives way as to the options menu's New game (Confirm_new_game asks about one that would
// be lost; NO keeps it), and a new game of the rule set starts at once; else the rule set is
// chosen, with the player taking the attackers
// against Mani Time-Reckoner (the personalities play only our own rules), and play_now starts
// its game. Returns 1 when a game is on the game screen, 0 for the options menu.
int16_t Take_up_asked_rule_set(RuleSetId id, bool play_now);
// One pass of the game loop: the computer's search or move, then the player's input.
void Game_loop_pass();
// The game screen's input: one command (and the take-back window after a take back).
void Game_input();
// A move entered on the board, by a drag or a first click (code 12) or a second click (11).
void Board_press();
void Board_target_press();

}  // namespace rw
