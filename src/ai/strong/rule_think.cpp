// The strong search's entry for any rule set: Search::Think on a RuleGame deepens one iteration
// at a time by the clock, as the entry for our own rules does; and the views of its moves and
// its end test that the tests compare with the referee's.
#include <algorithm>

#include "ai/strong/internals.h"
#include "ai/strong/rule_search.h"

namespace rw::strong {

// Runs the strong search on a RuleGame. rule_state() builds the RuleState on first use, over the
// same transposition table as the search for our own rules, and Set_rule_weights resets its
// weights. Think loads the game into the state's board, orders the root moves once, then deepens
// one iteration at a time with an aspiration window until the depth, a proved score, a single
// legal move, a stop or the clock ends it. Legal_moves, Judged, Position_score and Perft each load
// a fresh RuleBoard from the game, leaving the search's state alone.
Search::RuleState& Search::rule_state() {
    if (!r_) {
        r_ = std::make_unique<RuleState>(&s_->table);
    }
    return *r_;
}

void Search::Set_rule_weights(const RuleWeights* weights) {
    RuleState& r = rule_state();
    // own_weights records whether the caller gave weights; given holds a copy of them, or a
    // default RuleWeights when none were given.
    r.own_weights = weights != nullptr;
    r.given = weights != nullptr ? *weights : RuleWeights{};
    r.weighed = RuleSet{};  // the next search sets its weights and offset again
    r.weighed.size = 0;
}

Report Search::Think(RuleGame& position, const Limits& limits, SearchClock& clock,
                     const std::function<void(const Report&)>& on_iteration) {
    RuleState& r = rule_state();
    const int64_t now = clock.now_ms();
    // The share counts from when the move was asked for, but never from a reading later than now;
    // -1 counts from this call.
    const int64_t begun = limits.started_ms >= 0 ? std::min(limits.started_ms, now) : now;
    r.clock = &clock;
    r.stop = limits.stop ? &limits.stop : nullptr;
    r.timed = limits.share_ms >= 0;
    r.reading_gap /= 2;
    r.last_reading = now;
    // Worked example: a share of 1000 ms gives a margin of clamp(100, 5, 50) = 50, a hard deadline
    // 950 ms after begun and a soft limit of 600. With no share (-1), share becomes 1 and timed is
    // false.
    const int64_t share = std::max<int64_t>(limits.share_ms, 1);
    const int64_t margin = std::clamp<int64_t>(share / 10, 5, 50);
    r.hard_deadline = begun + std::max<int64_t>(share - margin, 1);
    int64_t soft = share * 3 / 5;
    r.stopped = false;
    r.until_poll = kTimeCheckNodes;
    r.nodes = 0;
    r.set_rules(position.Rules());
    r.board.Load(position);
    r.table->New_search();
    // Killers belong to this position's plies only; the history is divided by 8 (80 becomes 10),
    // so earlier searches still order moves, but weakly.
    for (auto& k : r.killers) {
        k[0] = k[1] = RuleMove{};
    }
    for (auto& side : r.history) {
        for (auto& from : side) {
            for (int& h : from) {
                h /= 8;
            }
        }
    }

    Report report;
    // A game that is over, or a side with no move, returns the default report with no_move.
    if (position.Outcome().Over()) {
        return report;
    }
    const int count = r.board.Generate(r.moves[0]);
    if (count == 0) {
        return report;
    }
    TableEntry entry;
    // The table's move from an earlier search, if there is one, goes first in the root order; a
    // stored move of 0 means none.
    const RuleMove table_move = r.table->Probe(r.board.Key(), &entry) && entry.move != 0
                                    ? From_move(Unpack_table_move(entry.move))
                                    : RuleMove{};
    r.order_moves(0, count, table_move);
    r.root_moves.clear();
    for (int i = 0; i < count; ++i) {
        r.root_moves.push_back(r.pick(0, count, i));
    }
    r.set_root_penalties();
    const auto to_moves = [](const RuleMove* from, size_t n) {
        std::vector<Move> out;
        for (size_t i = 0; i < n; ++i) {
            out.push_back(To_move(from[i]));
        }
        return out;
    };
    report.move = To_move(r.root_moves.front());
    // The board's side turns the side-to-move scores into white's view for the report.
    const int side = r.board.Side();
    const int deepest = std::clamp(limits.depth, 1, kMaxDepth);
    int last_score = 0;
    int stable = 0;
    RuleMove last_move{};
    for (int depth = std::clamp(limits.first_depth, 1, deepest); depth <= deepest; ++depth) {
        r.root_depth = depth;
        r.iteration_best = RuleMove{};
        r.iteration_nodes = r.nodes;
        Window window{-kInfinite, kInfinite, kAspiration};
        // From depth 4 on, the window is narrowed around the last score unless that score was
        // already a proved result.
        if (depth >= 4 && std::abs(last_score) < kWonScore) {
            window.alpha = last_score - kAspiration;
            window.beta = last_score + kAspiration;
        }
        int score = 0;
        for (;;) {
            score = r.root_search(depth, window.alpha, window.beta);
            if (r.stopped) {
                break;
            }
            // A fail low or fail high against a finite bound widens that side and searches again;
            // with infinite bounds the score is exact.
            if (score <= window.alpha && window.alpha > -kInfinite) {
                window.widen_below();
            } else if (score >= window.beta && window.beta < kInfinite) {
                window.widen_above();
            } else {
                break;
            }
        }
        const bool complete = !r.stopped;
        // Stopped before any root move finished: the previous iteration's report stands.
        if (!complete && r.iteration_best.from == 0) {
            break;
        }
        // A complete root_search has moved its best move to the front of root_moves.
        const RuleMove best = complete ? r.root_moves.front() : r.iteration_best;
        report.move = To_move(best);
        report.score = (complete ? score : r.iteration_score) * side;
        report.depth = depth;
        report.complete = complete;
        report.line = to_moves(r.pv[0], static_cast<size_t>(r.pv_length[0]));
        // A stopped iteration's line may not start with its move, so the line becomes just that
        // move.
        if (report.line.empty() || !(report.line.front() == report.move)) {
            report.line.assign(1, report.move);
        }
        report.nodes = r.nodes;
        report.elapsed_ms = clock.now_ms() - begun;
        report.root_moves = to_moves(r.root_moves.data(), r.root_moves.size());
        if (on_iteration) {
            on_iteration(report);
        }
        // Deepening ends on a stop, a proved result, or a single legal move.
        if (!complete || std::abs(score) >= kWonScore || r.root_moves.size() == 1) {
            break;
        }
        // Example with a 1000 ms share: a drop of more than 30 at depth 4 or deeper doubles soft
        // from 600 toward 1200, capped at 800. Four or more iterations with the same best move
        // halve the limit.
        stable = best == last_move ? stable + 1 : 0;
        if (depth >= 4 && score < last_score - 30) {
            soft = std::min<int64_t>(soft * 2, share * 4 / 5);
        }
        last_move = best;
        last_score = score;
        if (r.timed) {
            const int64_t elapsed = clock.now_ms() - begun;
            const int64_t limit = stable >= 4 ? soft / 2 : soft;
            if (elapsed >= limit ||
                !First_move_fits(elapsed, r.hard_deadline - begun, r.nodes, r.first_move_nodes)) {
                break;
            }
        }
    }
    s_->total_nodes += r.nodes;
    report.nodes = r.nodes;
    report.elapsed_ms = clock.now_ms() - begun;
    // Empty only when no iteration reported; the ordered root moves are given then.
    if (report.root_moves.empty()) {
        report.root_moves = to_moves(r.root_moves.data(), r.root_moves.size());
    }
    return report;
}

std::vector<Move> Search::Legal_moves(RuleGame& position) {
    RuleBoard board;
    board.Load(position);
    // The board is loaded before the end check; a finished game has no legal moves.
    if (position.Outcome().Over()) {
        return {};
    }
    RuleMove moves[kMostMoves];
    const int count = board.Generate(moves);
    std::vector<Move> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(To_move(moves[i]));
    }
    return out;
}

RuleOutcome Search::Judged(RuleGame& position) {
    RuleBoard board;
    board.Load(position);
    return board.Judge();
}

int Search::Position_score(RuleGame& position) {
    // The rule set's start position is evaluated with the same weights and subtracted, so the
    // start scores 0. The clamp keeps the result below every proved score.
    const RuleWeights weights = Rule_weights(position.Rules());
    RuleGame start(position.Rules());
    RuleBoard at_start;
    at_start.Load(start);
    RuleBoard board;
    board.Load(position);
    return std::clamp(Rule_evaluate(board, weights) - Rule_evaluate(at_start, weights),
                      -(kWonScore - 1), kWonScore - 1);
}

namespace {

// Counts leaves: a side left without moves counts as one line, and at depth 1 each generated move
// is one.
uint64_t perft(RuleBoard& board, int depth) {
    RuleMove moves[kMostMoves];
    const int count = board.Generate(moves);
    if (count == 0) {
        return 1;
    }
    if (depth == 1) {
        return static_cast<uint64_t>(count);
    }
    uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        board.Make(moves[i]);
        // A move that ends the game counts once; the side left without a move is the count of
        // zero moves above.
        total += board.Judge(0).Over() ? 1 : perft(board, depth - 1);
        board.Take_back();
    }
    return total;
}

}  // namespace

uint64_t Search::Perft(RuleGame& position, int depth) {
    RuleBoard board;
    board.Load(position);
    // Depth 0, or a finished game, is a single line.
    if (depth == 0 || position.Outcome().Over()) {
        return 1;
    }
    return perft(board, depth);
}

}  // namespace rw::strong
