// The strong player in the game: its turns, its pauses for input, its line and its scores.
#include "ai/strong_player.h"

#include <algorithm>
#include <chrono>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "core/play_mode.h"
#include "core/search_scope.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {

StrongPlayer strong_player;

namespace {

// Seconds a move at thinking levels 1 ... 8: a second a level at first, then about half as
// much again a level, where the larger boards' levels end (13 x 13 goes to level 4, 7 x 7 to
// level 7).
constexpr int64_t kMoveSeconds[8] = {1, 2, 3, 5, 8, 12, 20, 30};
// On the person's turn it ponders at most this many times its time a move.
constexpr int64_t kPonderMoves = 4;

// The time the strong search reads: the real time, whatever clock the screens keep.
class SteadyClock : public strong::SearchClock {
  public:
    int64_t now_ms() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

int16_t personality_of(int player) {
    return player == 0 ? players.black_personality : players.white_personality;
}

// A score of the strong search (hundredths of a piece, white's side) in the record's units:
// a proved result as the personalities' search gives one, the rest within the field's width.
int16_t record_units(int score) {
    if (score >= strong::kWonScore) {
        return 10000;
    }
    if (score <= -strong::kWonScore) {
        return -10000;
    }
    return static_cast<int16_t>(std::clamp(score, -9990, 9990));
}

strong::Search& the_search() {
    if (!strong_player.search) {
        strong_player.search = std::make_unique<strong::Search>();
    }
    return *strong_player.search;
}

// A think on the game: on the rules' own position for our own rules, on a copy of the referee's
// game for another rule set.
strong::Report think(const strong::Limits& limits, strong::SearchClock& clock) {
    const SearchScope scope;
    if (const RuleGame* referee = Game_referee()) {
        RuleGame position = *referee;
        return the_search().Think(position, limits, clock);
    }
    return the_search().Think(limits, clock);
}

// The best line of the turn as the game's expected line: pv[1][1 ...], pv_end[0], and the score
// the record gives the computer's half-move.
void show_best_line() {
    const StrongPlayer& sp = strong_player;
    const int length = std::min<int>(static_cast<int>(sp.best_line.size()), kPlies - 1);
    for (int i = 0; i < length; ++i) {
        game.pv[1][i + 1] = sp.best_line[static_cast<size_t>(i)];
    }
    if (length == 0) {
        game.pv[1][1] = no_move;
    }
    ai.pv_end[0] = static_cast<int16_t>(length);
    ai.score[0] = record_units(sp.best_score);
}

// Keeps what a think found when it went at least as deep as the turn's earlier thinks.
void keep_if_deeper(const strong::Report& r) {
    StrongPlayer& sp = strong_player;
    if (r.move == no_move || r.depth < sp.best_depth) {
        return;
    }
    sp.best_depth = r.depth;
    sp.best_score = r.score;
    sp.best_line = r.line.empty() ? std::vector<Move>{r.move} : r.line;
}

// The side the strong player plays on its turn, and against which the person moves while it
// ponders: its weights are that side's on both turns.
int16_t strong_side() {
    return Midgard_to_move() ? static_cast<int16_t>(-game.side) : game.side;
}

Move strong_calculate() {
    StrongPlayer& sp = strong_player;
    const bool pondering = Midgard_to_move();
    // A turn stopped for input goes on; anything else is a fresh turn.
    const bool resuming = ai.paused != 0 && sp.left_paused && sp.turn_moves == game.moves_played &&
                          sp.turn_ponder == pondering;
    if (!resuming) {
        sp.turn_moves = game.moves_played;
        sp.turn_ponder = pondering;
        sp.thought_ms = 0;
        sp.best_depth = -1;
        sp.best_score = 0;
        sp.best_line.clear();
    }
    // The personalities' search keeps no proved line or depth across the strong player's turn.
    ai.paused = 0;
    ai.forced_result = 0;
    ai.depth_reached = 0;
    const int16_t level = game.params.level[game.player];
    const int64_t budget = pondering ? Strong_ponder_ms(level) : Strong_move_ms(level);
    strong::Limits limits;
    limits.weights_of = strong_side();
    if (sp.test_depth > 0) {
        limits.depth = sp.test_depth;
    } else {
        limits.share_ms = std::max<int64_t>(budget - sp.thought_ms, 1);
    }
    // Where it reads its clock: input stops it (a key, a button, the pointer on the game menu,
    // a close request), and "thinking" blinks once a second.
    SearchHost& host = search_host();
    bool stopped_for_input = false;
    limits.stop = [&host, &stopped_for_input] {
        const int32_t now = host.clock_seconds();
        if (now != ai.last_blink) {
            ai.last_blink = now;
            host.blink_thinking();
        }
        stopped_for_input = host.search_should_pause();
        return stopped_for_input;
    };
    SteadyClock clock;
    const strong::Report r = think(limits, clock);
    sp.thought_ms += r.elapsed_ms;
    if (r.root_moves.empty()) {
        // No legal move: the game loop ends the game.
        sp.best_line.clear();
        sp.best_depth = -1;
    } else {
        keep_if_deeper(r);
    }
    show_best_line();
    const bool time_left = sp.test_depth > 0 || sp.thought_ms < budget;
    ai.paused = stopped_for_input && time_left && !r.root_moves.empty() ? 1 : 0;
    sp.left_paused = ai.paused != 0;
    // A person's turn has nothing more to think about once the pondering is done.
    ai.search_done = pondering && ai.paused == 0 ? 1 : 0;
    return game.pv[1][1];
}

}  // namespace

int16_t Offered_players() {
    return static_cast<int16_t>(Strong_player_offered() ? kPersonalities + 1 : kPersonalities);
}

int64_t Strong_move_ms(int16_t level) {
    return 1000 * kMoveSeconds[std::clamp<int>(level, 1, 8) - 1];
}

int64_t Strong_ponder_ms(int16_t level) {
    return kPonderMoves * Strong_move_ms(level);
}

bool Strong_plays(int16_t colour) {
    if (!Strong_player_offered()) {
        return false;
    }
    const Params& params = game.params;
    const bool computer =
        params.game_type == 0 || (params.game_type == 1 && params.midgard_colour == -colour);
    return computer && personality_of(colour == -1 ? 0 : 1) == kStrongPlayer;
}

bool Strong_turn() {
    // The personalities' search plays our own rules only: on another rule set the strong search
    // thinks on every turn, the person's (for Hint) too.
    if (!Game_plays_own_rules()) {
        return true;
    }
    if (!Midgard_to_move()) {
        return Strong_plays(game.side);
    }
    // A person to move ponders against the strong player.
    return game.params.game_type == 1 && Strong_plays(static_cast<int16_t>(-game.side));
}

Move Game_calculate() {
    if (Strong_turn()) {
        return strong_calculate();
    }
    // A pause the strong search left is not the personalities' search's to take up.
    if (strong_player.left_paused) {
        strong_player.left_paused = false;
        ai.paused = 0;
    }
    return calculate();
}

void Strong_quick_move() {
    strong::Limits limits;
    limits.depth = 1;
    limits.weights_of = strong_side();
    SteadyClock clock;
    const strong::Report r = think(limits, clock);
    StrongPlayer& sp = strong_player;
    sp.best_depth = -1;
    sp.best_line.clear();
    keep_if_deeper(r);
    show_best_line();
}

int16_t Strong_score_of_position() {
    if (const RuleGame* referee = Game_referee()) {
        RuleGame position = *referee;
        return record_units(strong::Search::Position_score(position));
    }
    return record_units(strong::Evaluate(strong::Default_weights(game.params.board_size)));
}

void Strong_new_game() {
    StrongPlayer& sp = strong_player;
    if (sp.search) {
        sp.search->New_game();
    }
    sp.turn_moves = -1;
    sp.left_paused = false;
    sp.thought_ms = 0;
    sp.best_depth = -1;
    sp.best_line.clear();
}

}  // namespace rw
