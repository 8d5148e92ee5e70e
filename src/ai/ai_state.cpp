// The one instance of the computer player's state and of the players table.
#include "ai/ai_state.h"

namespace rw {

AiState ai;
Players players;

}  // namespace rw
