// A fingerprint of the game as a saved game holds it (the rule set, the board, the game so far,
// the players and their levels) and of whether a screen has set it aside: equal fingerprints,
// the same game. It tells whether the game changed since it was kept for the next start, or
// since the player saved or loaded it.
#pragma once

#include <cstdint>

namespace rw {

uint64_t Game_fingerprint();

// The player saved the game as it stands, or loaded it (the file dialog's Save and Load): a
// question before a new game or a load need not ask about it.
void Note_saved_by_player();
bool Saved_as_it_stands();

// A game is on the board that is neither finished nor saved as it stands: a new game or a load
// would lose it.
bool Game_would_be_lost();

// The first line of the questions before a new game or a load (outside the classic mode).
inline constexpr const char* kUnsavedGameLine = "The game in progress is not saved.";

}  // namespace rw
