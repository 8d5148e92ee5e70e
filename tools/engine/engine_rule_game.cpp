// The engine session's game of a rule set other than our own: the host's commands on the
// referee of any rule set, our moves by the strong search.
#include <algorithm>
#include <cstring>

#include "engine/engine_session.h"
#include "rules/rules.h"
#include "rules/tafl_text.h"

namespace rw::engine {

namespace {

// Zeroes the whole kMaxBoard square first, then copies only the rule set's size x size corner from
// the game, so cells outside the board are zero rather than stale when callers compare the full
// array.
void board_of(const RuleGame& g, int16_t out[kMaxBoard][kMaxBoard]) {
    std::memset(out, 0, sizeof(int16_t) * kMaxBoard * kMaxBoard);
    for (int r = 0; r < g.Rules().size; ++r) {
        for (int c = 0; c < g.Rules().size; ++c) {
            out[r][c] = g.Cell(r, c);
        }
    }
}

// A winner of 0 reads as a draw. Any other winner is named through Side_name. The end reason's
// name comes first, joined with a comma.
std::string outcome_words(const RuleOutcome& o) {
    return std::string(End_reason_name(o.reason)) + ", " +
           (o.winner == 0 ? std::string("a draw")
                          : std::string("the ") + Side_name(o.winner) + " won");
}

}  // namespace

// Reached from rules() only when the text is not our own rules and a strong search exists. The
// game flags are cleared before parsing, so a rule set that fails to read leaves no game. It still
// returns true, so the session waits for other rules. On success the RuleGame starts from the rule
// set's own layout and the strong search is reset for it.
bool EngineSession::rule_set_rules(std::string_view args) {
    RuleSet rules;
    std::string reason;
    in_game_ = false;
    move_pending_ = false;
    if (!Read_rule_set(args, &rules, &reason)) {
        error(reason);  // no game; the session goes on for the next rules
        return true;
    }
    rule_game_ = std::make_unique<RuleGame>(rules);
    in_game_ = true;
    strong_->New_game();
    return true;
}

// Returns the rule set's board size, so the caller knows which corner of out holds the board.
int16_t EngineSession::rule_board(int16_t out[kMaxBoard][kMaxBoard]) const {
    board_of(*rule_game_, out);
    return rule_game_->Rules().size;
}

// Unlike position() for our rules, the only checks are size and exactly one king; no reachability
// check is made. Building a new RuleGame drops the old one's history, so Take_back cannot reach
// earlier moves.
void EngineSession::rule_position(std::string_view args) {
    const std::vector<std::string_view> all = Split_words(args);
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t n = 0;
    std::string reason;
    const int16_t size = rule_game_->Rules().size;
    if (all.size() != 1) {
        error("position takes one board text");
    } else if (!Read_tafl_position(all[0], board, &n, &reason)) {
        error(reason);
    } else if (n != size) {
        error("the position is " + std::to_string(n) + " x " + std::to_string(n) +
              ", the game's board " + std::to_string(size) + " x " + std::to_string(size));
    } else {
        // Counts kings only inside the n x n area that Read_tafl_position filled.
        int kings = 0;
        for (int r = 0; r < n; ++r) {
            kings += static_cast<int>(std::count(board[r], board[r] + n, kKing));
        }
        if (kings != 1) {
            error("the position needs one king");
            return;
        }
        // The new game keeps the rule set and the side to move. Any move of ours still waiting for
        // an answer is forgotten.
        const RuleSet rules = rule_game_->Rules();
        rule_game_ = std::make_unique<RuleGame>(rules, board, rule_game_->Side());
        move_pending_ = false;
    }
}

void EngineSession::rule_side(std::string_view args) {
    const std::vector<std::string_view> all = Split_words(args);
    // Read_side_name gives 0 for an unknown name; more than one word also gives 0.
    const int16_t s = all.size() == 1 ? Read_side_name(all[0]) : int16_t{0};
    if (s == 0) {
        error("side takes attackers or defenders");
    } else if (s != rule_game_->Side()) {
        int16_t board[kMaxBoard][kMaxBoard];
        board_of(*rule_game_, board);
        const RuleSet rules = rule_game_->Rules();
        rule_game_ = std::make_unique<RuleGame>(rules, board, s);
        move_pending_ = false;
    }
}

void EngineSession::rule_opponent_move(std::string_view args) {
    // The moves in turn; on a fault every one of them is taken back.
    int played = 0;
    // played counts the moves actually applied, so the restore callback takes back exactly those
    // and no more.
    play_opponent_moves(
        args,
        [this, &played](const Move& m) -> std::string {
            // Checked before each move, so once one move ends the game every later move in the
            // list is refused.
            if (rule_game_->Outcome().Over()) {
                return "comes after the end: " + outcome_words(rule_game_->Outcome());
            }
            // An empty optional from Play marks the move as illegal; nothing was applied, so
            // played is not counted.
            if (!rule_game_->Play(m).has_value()) {
                return std::string("is illegal for the ") + Side_name(rule_game_->Side());
            }
            ++played;
            return "";
        },
        [this, &played]() {
            for (; played > 0; --played) {
                rule_game_->Take_back();
            }
        });
}

void EngineSession::rule_play(std::string_view args, int64_t asked_ms) {
    const std::vector<std::string_view> all = Split_words(args);
    const int16_t s = all.size() == 1 ? Read_side_name(all[0]) : int16_t{0};
    if (s == 0) {
        error("play takes attackers or defenders");
        return;
    }
    if (s != rule_game_->Side()) {
        error(std::string("the ") + Side_name(rule_game_->Side()) + " are to move, not the " +
              Side_name(s));
        return;
    }
    if (rule_game_->Outcome().Over()) {
        error("the game is over: " + outcome_words(rule_game_->Outcome()));
        return;
    }
    // The share stays -1 when the strong search has a fixed depth, and status then leaves the
    // share out of its line.
    int64_t share = -1;
    const strong::Limits limits =
        strong_limits(asked_ms, rule_game_->Side() == kBlack ? int16_t{0} : int16_t{1}, &share);
    const strong::Report report = strong_->Think(
        *rule_game_, limits, clock_, [&](const strong::Report& r) { status(level_of(r), share); });
    if (report.move == no_move) {
        error(std::string("the ") + Side_name(rule_game_->Side()) + " have no legal move");
        return;
    }
    // The search's root moves are kept in its order as fallbacks, and refused_moves_ restarts for
    // this turn.
    candidates_ = report.root_moves;
    refused_moves_.clear();
    rule_play_ours(report.move);
}

void EngineSession::rule_play_ours(const Move& move) {
    // Our move is applied before it is written, so the game already shows it while the host's
    // answer is awaited. move_pending_ lets rule_refused take it back.
    rule_game_->Play(move);
    our_move_ = move;
    move_pending_ = true;
    write("move " + Move_text(move));
}

// The host refused our move: another legal one, the search's order first.
void EngineSession::rule_refused() {
    // Nothing is waiting, so there is nothing to take back. refused() has already logged the
    // host's line.
    if (!in_game_ || !move_pending_) {
        return;
    }
    rule_game_->Take_back();
    refused_moves_.push_back(our_move_);
    move_pending_ = false;
    // The candidates come first, then every legal move; a move in both lists is simply tried
    // twice. Each is checked with Is_legal after the take-back. refused_moves_ grows with each
    // refusal in the same turn, so the host is never offered a refused move again.
    std::vector<Move> all = candidates_;
    const std::vector<Move> legal = rule_game_->Legal_moves();
    all.insert(all.end(), legal.begin(), legal.end());
    for (const Move& m : all) {
        if (std::find(refused_moves_.begin(), refused_moves_.end(), m) == refused_moves_.end() &&
            rule_game_->Is_legal(m)) {
            rule_play_ours(m);
            return;
        }
    }
    // Every legal move has been refused. No move is left pending.
    error(std::string("the ") + Side_name(rule_game_->Side()) + " have no other legal move");
}

}  // namespace rw::engine
