// The rule set the game plays, and the game's moves, take-backs and end test by it.
#include "rules/game_rules.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "rules/rules.h"

namespace rw {
namespace {

// The rules of the chosen rule set as last read (our own: for the board size they were read for).
struct ReadRules {
    // The rule set and board size the cached rules below were built for; Game_rules builds them
    // again when either differs from the current choice.
    RuleSetId id = RuleSetId::kRuneward;
    int16_t size = 0;
    RuleSet rules;
};

GameRulesState& state() {
    return Game_rules_state();
}

// game.board, its counts and the king's square as the referee has them.
void copy_referee_board() {
    // Every cell up to kMaxBoard is rewritten, with those outside the referee's n-by-n board set
    // to kEmpty, so no piece of a larger earlier board is left behind; the two counts are rebuilt
    // from zero in the same pass.
    const RuleGame& referee = *state().referee;
    const int n = referee.Rules().size;
    game.black_count = game.white_count = 0;
    for (int row = 0; row < kMaxBoard; ++row) {
        for (int col = 0; col < kMaxBoard; ++col) {
            const int16_t cell = row < n && col < n ? referee.Cell(row, col) : kEmpty;
            game.board[row][col] = cell;
            game.black_count = static_cast<int16_t>(game.black_count + (cell == kBlack));
            game.white_count = static_cast<int16_t>(game.white_count + (cell == kWhite));
        }
    }
    game.king_row = referee.King().row;
    game.king_col = referee.King().col;
}

}  // namespace

GameRulesState& Game_rules_state() {
    static GameRulesState s;
    return s;
}

RuleSetId Game_rule_set() {
    return state().id;
}

bool Game_plays_own_rules() {
    return !state().referee.has_value();
}

RuleSetId Game_board_rule_set() {
    const GameRulesState& s = state();
    // referee_id is kept apart from id, so choosing another rule set with Set_game_rule_set does
    // not change the answer for a game already under way.
    return s.referee ? s.referee_id : RuleSetId::kRuneward;
}

const RuleSet& Game_rules() {
    const GameRulesState& s = state();
    if (s.referee) {
        return s.referee->Rules();
    }
    // Built on first use and kept between calls; only a change of rule set, or of board size for
    // Runeward, replaces its contents. The returned reference always points at this one object, so
    // a caller holding it sees the new rules after such a change.
    static std::optional<ReadRules> read;
    const int16_t n =
        s.id == RuleSetId::kRuneward ? game.params.board_size : Rule_set_board_size(s.id);
    if (!read || read->id != s.id || read->size != n) {
        read = ReadRules{s.id, n,
                         s.id == RuleSetId::kRuneward ? Runeward_rule_set(n) : Rule_set_of(s.id)};
    }
    return read->rules;
}

void Set_game_rule_set(RuleSetId id) {
    state().id = id;
    // Runeward keeps whatever board size params already has.
    if (id != RuleSetId::kRuneward) {
        Set_board_size(game.params, Rule_set_board_size(id));
    }
}

int16_t Rule_set_board_size(RuleSetId id) {
    // Read once: the screens ask while they draw.
    static const std::array<int16_t, std::size(kRuleSetIds)> sizes = [] {
        std::array<int16_t, std::size(kRuleSetIds)> out{};
        for (const RuleSetId each : kRuleSetIds) {
            out[static_cast<size_t>(each)] =
                each == RuleSetId::kRuneward ? int16_t{0} : Rule_set_of(each).size;
        }
        return out;
    }();
    const auto k = static_cast<size_t>(id);
    // An id beyond the table also gives 0.
    return k < sizes.size() ? sizes[k] : int16_t{0};
}

void Start_game_position() {
    GameRulesState& s = state();
    // A rule set other than ours is played on its own board, whatever size was set since.
    if (s.id != RuleSetId::kRuneward) {
        Set_board_size(game.params, Rule_set_board_size(s.id));
    }
    Start_position();
    // The old referee is dropped before Game_rules is called below; otherwise Game_rules would
    // return the old referee's rules instead of those of the chosen set.
    s.referee.reset();
    s.taken.clear();
    s.last_taken.clear();
    if (s.id == RuleSetId::kRuneward) {
        return;
    }
    // Start_position set the board size's tables; the rule set's board and layout replace the
    // pieces.
    s.referee.emplace(Game_rules());
    s.referee_id = s.id;
    copy_referee_board();
    game.side = s.referee->Side();
    game.player = game.side == kBlack ? 0 : 1;
    // With the top at -1, the Pack_position below stores the referee's start and raises the top by
    // one: to index 0 when moves_played and ply are both 0.
    game.past_board_top = -1;
    Pack_position();
}

bool Start_game_from_position() {
    GameRulesState& s = state();
    // Forgetting first means every false return leaves the game without a referee, and Game_rules
    // below reads the chosen set rather than an old referee's rules.
    Forget_game_referee();
    if (s.id == RuleSetId::kRuneward) {
        return true;
    }
    const RuleSet& rules = Game_rules();
    if (rules.size != game.params.board_size) {
        return false;
    }
    // Kings are counted only inside the rule set's board; none or more than one rejects the
    // position.
    int kings = 0;
    for (int row = 0; row < rules.size; ++row) {
        for (int col = 0; col < rules.size; ++col) {
            kings += game.board[row][col] == kKing ? 1 : 0;
        }
    }
    if (kings != 1) {
        return false;
    }
    // After the referee is built from game.board and game.side, copy_referee_board makes the
    // counts and the king's square agree with the referee's reading of the board.
    s.referee.emplace(rules, game.board, game.side);
    s.referee_id = s.id;
    copy_referee_board();
    return true;
}

void Forget_game_referee() {
    GameRulesState& s = state();
    s.referee.reset();
    s.taken.clear();
    s.last_taken.clear();
}

int16_t Check_game_move(const Move& m) {
    const GameRulesState& s = state();
    if (!s.referee) {
        return Check_move(m);
    }
    return s.referee->Is_legal(m) ? 1 : 0;
}

int16_t Play_game_move(const Move& m) {
    GameRulesState& s = state();
    if (!s.referee) {
        // On our own rules the captures are read from capture_list at the current ply, where a row
        // below 0 marks an unused entry.
        const int16_t captured = Move_piece(m);
        s.last_taken.clear();
        s.last_shieldwall = 0;
        for (const Square& c : game.capture_list[game.ply]) {
            if (c.row >= 0) {
                s.last_taken.push_back(c);
            }
        }
        return captured;
    }
    // Play gives no value for a move the referee refuses, so the caller must have checked the move
    // with Check_game_move first.
    const std::optional<RulePlay> play = s.referee->Play(m);
    if (!play) {
        Fatal_exit("Internal program problem. Illegal move!", -1, -1, 1);
    }
    s.last_taken = play->captures;
    s.last_shieldwall = play->shieldwall;
    // Resizing to Half_moves() - 1 before the push puts this half-move's captures at its own
    // index: after the fifth half-move Half_moves() is 5, the list is cut to 4 and the push fills
    // index 4.
    s.taken.resize(static_cast<size_t>(s.referee->Half_moves() - 1));
    s.taken.push_back(play->captures);
    copy_referee_board();
    // The first three also where our own rules keep a half-move's captures.
    Square* list = game.capture_list[game.ply];
    // Only the first three squares fit here; any further squares a shieldwall took are kept only
    // in last_taken and taken.
    for (int i = 0; i < 3; ++i) {
        list[i] = static_cast<size_t>(i) < play->captures.size() ? play->captures[i] : no_capture;
    }
    // History entries exist only below kHistorySize, so later half-moves keep their captures in
    // the referee's lists alone.
    if (game.moves_played < kHistorySize) {
        std::copy(list, list + 3, game.history[game.moves_played].captures);
    }
    return static_cast<int16_t>(play->captures.size());
}

int16_t Play_game_on_board(const Move& m) {
    return End_half_move(m, Play_game_move(m));
}

const std::vector<Square>& Game_move_captures() {
    return state().last_taken;
}

int Game_move_shieldwall() {
    return state().last_shieldwall;
}

std::vector<Square> Captures_of_half_move(int k) {
    const GameRulesState& s = state();
    std::vector<Square> out;
    if (s.referee) {
        // An index outside the half-moves played gives an empty list.
        if (k >= 0 && static_cast<size_t>(k) < s.taken.size()) {
            out = s.taken[static_cast<size_t>(k)];
        }
        return out;
    }
    if (k >= 0 && k < kHistorySize) {
        for (const Square& c : game.history[k].captures) {
            if (c.row >= 0) {
                out.push_back(c);
            }
        }
    }
    return out;
}

void Take_back_game_move() {
    GameRulesState& s = state();
    if (!s.referee) {
        Unmake_move(1);
        return;
    }
    s.referee->Take_back();
    // The guard keeps a take-back on an empty list from popping.
    if (!s.taken.empty()) {
        s.taken.pop_back();
    }
    copy_referee_board();
    for (Square& c : game.capture_list[1]) {
        c = no_capture;
    }
}

GameStatus Game_standing(StatusCheck check) {
    const GameRulesState& s = state();
    if (!s.referee) {
        return Game_status(check);
    }
    GameStatus status = s.referee->Status();
    // The move limit is added here only when the referee's own judgement says the game goes on.
    if (!status.Over() && game.moves_played >= kHistorySize) {
        status.reason = EndReason::kMoveLimit;
    }
    return status;
}

std::vector<Move> Game_legal_moves() {
    const GameRulesState& s = state();
    if (!s.referee) {
        return Legal_moves();
    }
    return s.referee->Legal_moves();
}

const RuleGame* Game_referee() {
    const GameRulesState& s = state();
    // The pointer stays valid until the referee is reset or built again.
    return s.referee ? &*s.referee : nullptr;
}

}  // namespace rw
