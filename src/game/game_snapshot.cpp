// Taking and putting back everything a game is.
#include "game/game_snapshot.h"

namespace rw {

// Copies each live global into its own heap object.
GameSnapshot::GameSnapshot()
    : game_(std::make_unique<GameState>(game)),
      ai_(std::make_unique<AiState>(ai)),
      control_(std::make_unique<ControlState>(control)),
      players_(std::make_unique<Players>(players)),
      rules_(std::make_unique<GameRulesState>(Game_rules_state())) {}

GameSnapshot::~GameSnapshot() = default;

// Assigns into the existing objects, so references returned by Rules(), Search() and the other
// getters stay valid and see the new copy.
void GameSnapshot::Take() {
    *game_ = game;
    *ai_ = ai;
    *control_ = control;
    *players_ = players;
    *rules_ = Game_rules_state();
}

void GameSnapshot::Restore() const {
    const uint64_t nodes = ai.nodes;
    game = *game_;
    ai = *ai_;
    ai.nodes = nodes;
    control = *control_;
    players = *players_;
    // Game_rules_state() yields the live rules state by reference.
    Game_rules_state() = *rules_;
}

}  // namespace rw
