// The main program once a display is there: start-up, title sequence, options loop and the game
// loop for ever. The program ends through Shut_down.
#pragma once

#include <optional>

#include "rules/rule_set.h"

namespace rw {

// What the start asks for beyond the title and the options menu: a rule set (--rules) after
// the kept game was taken up, and whether a game of it is to be on the board at once (the page
// opened with ?rules=NAME) rather than at the options menu's New game.
struct ProgramStart {
    std::optional<RuleSetId> rules;
    bool play_at_once = false;
};

// close_display closes the window at the very end (nullptr when there is none to close).
[[noreturn]] void Run_program(void (*close_display)(), const ProgramStart& start = {});

// Whether the start-up is over (the title, the kept game and the rule set asked for): the
// options menu or a game runs, and the rule set of the game is the player's.
bool Program_started();

// What the game installs at start-up: its fatal-error report with the rescue save, the screens
// game control talks to (message boxes, search host, end-of-game outlet) with close_display to
// close the window at the end, and the answer to a request to close the window.
void Install_game_services(void (*close_display)());

}  // namespace rw
