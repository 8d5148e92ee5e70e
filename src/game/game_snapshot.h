// A snapshot of everything a game is, to be taken and put back: the rules' state (board, counts,
// history, packed positions and repetition flags, game_over), the search's state (its tables,
// depths, profiles, the proved result it follows), the game's control state (captured counts,
// the move list and INFORMATION lines with the move list's latest line, the reply flag), the
// players and the rule set with its referee's game. What a tool or a check does to the game on the
// side is undone with it.
#pragma once

#include <memory>

#include "ai/ai_state.h"
#include "game/control_state.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {

class GameSnapshot {
  public:
    // Takes the game as it stands.
    GameSnapshot();
    ~GameSnapshot();
    GameSnapshot(const GameSnapshot&) = delete;
    GameSnapshot& operator=(const GameSnapshot&) = delete;

    // Takes the game as it stands now, in place of what was taken before.
    void Take();
    // Puts the game back as it was taken. The count of positions the search has visited
    // (ai.nodes) goes on: it counts work done, not the game.
    void Restore() const;

    // What was taken.
    const GameState& Rules() const { return *game_; }
    const AiState& Search() const { return *ai_; }
    const ControlState& Control() const { return *control_; }
    const Players& Players_of_game() const { return *players_; }

  private:
    std::unique_ptr<GameState> game_;
    std::unique_ptr<AiState> ai_;
    std::unique_ptr<ControlState> control_;
    std::unique_ptr<Players> players_;
    std::unique_ptr<GameRulesState> rules_;
};

// Takes a snapshot and puts it back when it goes out of scope, unless told to keep the game as
// it is then: for setting up and checking another game on the game's tables.
class KeptGameSnapshot {
  public:
    KeptGameSnapshot() = default;
    ~KeptGameSnapshot() {
        if (!keep_) {
            snapshot_.Restore();
        }
    }
    KeptGameSnapshot(const KeptGameSnapshot&) = delete;
    KeptGameSnapshot& operator=(const KeptGameSnapshot&) = delete;

    // The game as it stands when the scope ends stays.
    void Keep_new_game() { keep_ = true; }
    const GameSnapshot& Kept() const { return snapshot_; }

  private:
    GameSnapshot snapshot_;
    bool keep_ = false;
};

}  // namespace rw
