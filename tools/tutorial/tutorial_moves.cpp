// Silent half-moves and take-backs for the tutorial's prepared lines: the game's own move step
// and take-back, in the silent form the tutorial screen uses.
#include "tutorial/tutorial_moves.h"

#include "game/make_move.h"
#include "game/take_back.h"

namespace rw {

int16_t Tutorial_move(const Move& m) {
    if (Check_move(m) != 1 || game.moves_played >= kHistorySize) {
        return -1;
    }
    return Make_move(m, 0, 1);
}

bool Tutorial_take_back() {
    if (game.moves_played <= 0) {
        return false;
    }
    Take_back(1);
    return true;
}

}  // namespace rw
