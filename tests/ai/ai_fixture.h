// Test helpers for the computer player: a position drawn as text with search settings, and a
// scripted search host.
#pragma once

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "ai/ai_state.h"
#include "ai/analysis.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "rules/random.h"
#include "rules_fixture.h"

namespace rw::test {

// A profile of zeros apart from the constants of the five sizes.
inline std::vector<int16_t> Zero_profile() {
    return std::vector<int16_t>(kProfileSize, 0);
}

// A profile that uses every term, without noise.
inline std::vector<int16_t> Full_profile() {
    return {20, 24, 30, 4, 6, 6, 1, 1, 3, 4, 6, 0, 0, 0, 0, 0, 0};
}

using Picture = std::vector<const char*>;

// Sets up the position (drawn as for Set_position: rows from the top of the board) for a
// computer-against-computer game at the level, with a fresh search and the given profile for
// both sides.
inline void Set_search_position(const Picture& picture, int16_t side, int16_t level,
                                const std::vector<int16_t>& profile = Full_profile()) {
    Set_up_position(picture.data(), static_cast<int16_t>(picture.size()), side);
    Clear_search_state();
    game.params.game_type = 0;
    game.params.midgard_colour = -1;
    game.params.level[0] = game.params.level[1] = level;
    Apply_settings();
    for (int p = 0; p < 2; ++p) {
        std::memcpy(ai.active_profile[p], profile.data(), sizeof ai.active_profile[p]);
    }
    load_search_position();
}

// Fills the board of a started n x n game at random, square by square: black when a draw from
// 0 ... spread - 1 falls below black, white when it falls below black + white, else empty.
// Then puts the king on a random square off the edge.
inline void Random_position(int16_t n, int spread, int black, int white) {
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int x = Random_number() % spread;
            game.board[r][c] = x < black ? kBlack : x < black + white ? kWhite : kEmpty;
        }
    }
    const int16_t kr = static_cast<int16_t>(1 + Random_number() % (n - 2));
    const int16_t kc = static_cast<int16_t>(1 + Random_number() % (n - 2));
    game.board[kr][kc] = kKing;
    game.king_row = kr;
    game.king_col = kc;
}

// The moves generate_moves places at the current ply for the given depth, in list order.
inline std::vector<std::string> Generated(int16_t depth, int16_t* flags = nullptr) {
    load_search_position();
    Analysis a{};
    int16_t terminal = 0;
    const int16_t r = analyse_position(&a, &terminal, game.last_capture_index);
    if (flags != nullptr) {
        *flags = r;
    }
    const int count = generate_moves(a, r, depth);
    std::vector<std::string> moves;
    for (int k = 1; k <= count; ++k) {
        moves.push_back(Text(game.move_list[game.ply][k]));
    }
    return moves;
}

// A host whose input the test scripts: key_at(poll number) decides whether input waits at that
// poll; the clock advances one second per poll.
class ScriptedHost : public SearchHost {
  public:
    std::function<bool(long)> key_at = [](long) { return false; };
    long polls = 0;
    long blinks = 0;

    bool search_should_pause() override { return key_at(polls++); }
    int32_t clock_seconds() override { return static_cast<int32_t>(polls); }
    void blink_thinking() override { ++blinks; }
};

// Installs a host for the life of the object.
class HostScope {
  public:
    explicit HostScope(SearchHost* host) { set_search_host(host); }
    ~HostScope() { set_search_host(nullptr); }
};

}  // namespace rw::test
