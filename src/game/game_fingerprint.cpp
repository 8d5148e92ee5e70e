// The game's fingerprint: FNV-1a over the bytes of what a saved game holds.
#include "game/game_fingerprint.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "ai/ai_state.h"
#include "game/control_state.h"
#include "game/set_aside.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {
namespace {

// 64-bit FNV-1a: each byte is XORed into the value, then the value is multiplied by the FNV prime,
// wrapping modulo 2^64. It starts from the standard offset basis.
class Fingerprint {
  public:
    template <typename T>
    void add(const T* data, size_t count = 1) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        // count is a number of elements, so sizeof(T) * count bytes are read from data.
        for (size_t i = 0; i < sizeof(T) * count; ++i) {
            value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

// The fingerprint of the game the player last saved or loaded; 0 for none.
uint64_t saved_by_player = 0;

}  // namespace

uint64_t Game_fingerprint() {
    Fingerprint f;
    f.add(&control.no_game);
    f.add(&game.params);
    const RuleSetId rules = Game_board_rule_set();
    f.add(&rules);
    f.add(&game.board);
    f.add(&game.side);
    f.add(&game.moves_played);
    f.add(&game.game_over);
    // Only the entries of half-moves played are hashed, clamped to 0..kHistorySize. With 12
    // half-moves, 12 entries count, and whatever lies beyond them never changes the fingerprint.
    f.add(game.history, static_cast<size_t>(std::clamp<int>(game.moves_played, 0, kHistorySize)));
    f.add(&players);
    f.add(&ai.max_depth);
    f.add(&ai.start_depth);
    f.add(set_aside.name.data(), set_aside.name.size());
    f.add(&set_aside.had_game);
    return f.value();
}

void Note_saved_by_player() {
    saved_by_player = Game_fingerprint();
}

// This needs a game, a noted fingerprint and a match. Any later change to a hashed field, such as
// a half-move or a player's level, makes it false until the next save or load.
bool Saved_as_it_stands() {
    return control.no_game == 0 && saved_by_player != 0 && saved_by_player == Game_fingerprint();
}

// A finished game (game_over nonzero) never counts as lost.
bool Game_would_be_lost() {
    return control.no_game == 0 && game.game_over == 0 && !Saved_as_it_stands();
}

}  // namespace rw
