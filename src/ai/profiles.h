// The computer personalities: reading the strategy file, and giving each side its profile and
// its search settings.
#pragma once

#include <cstdint>

namespace rw {

inline constexpr const char* kStrategyFile = "rsys/skrstrat.cod";

// Reads the 29 personalities (a name line and a line of seventeen numbers each) from the coded
// strategy file into ai.asgard_name and ai.profile, then copies profile 0 into slot 29 and puts
// the strong player's name after the cast's. A numbers line with fewer than seventeen numbers
// leaves the missing ones as they were. A file that cannot be opened is fatal: "Can't open
// file: " and the path.
void Read_strategy_file(const char* path = kStrategyFile);

// Gives each side its active profile: its personality's when the computer plays it, slot 29
// when a Midgard player does.
void Set_profiles();

// A fresh game of the computer against itself, with no screen: the rules' and the search's
// tables cleared, game_type 0 on an n x n board, both sides thinking at `level`. The players,
// Apply_settings and the position come after.
void New_computer_game(int16_t n, int16_t level);

// Turns the thinking levels and the players into the search settings, then Set_profiles.
void Apply_settings();

// Who plays the side to move: 1 for a Midgard player, 0 for the computer.
bool Midgard_to_move();

}  // namespace rw
