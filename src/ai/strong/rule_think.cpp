// The strong search's entry for any rule set: Search::Think on a RuleGame orders the root's moves
// and deepens one iteration at a time by the clock with the steps the entry for our own rules
// takes; and the views of its moves and its end test that the tests compare with the referee's.
#include <algorithm>

#include "ai/strong/internals.h"
#include "ai/strong/rule_search.h"

namespace rw::strong {

Search::RuleState& Search::rule_state() {
    if (!r_) {
        r_ = std::make_unique<RuleState>(&s_->table);
    }
    return *r_;
}

void Search::Set_rule_weights(const RuleWeights* weights) {
    RuleState& r = rule_state();
    r.own_weights = weights != nullptr;
    r.given = weights != nullptr ? *weights : RuleWeights{};
    r.weighed = RuleSet{};  // the next search sets its weights and offset again
    r.weighed.size = 0;
}

Report Search::Think(RuleGame& position, const Limits& limits, SearchClock& clock,
                     const std::function<void(const Report&)>& on_iteration) {
    RuleState& r = rule_state();
    const ClockWatch::Times times = r.start_clock(limits, clock);
    r.set_rules(position.Rules());
    r.board.Load(position);
    r.table->New_search();
    r.age(r.history);

    if (position.Outcome().Over()) {
        return Report{};
    }
    const int count = r.board.Generate(r.moves[0]);
    if (count == 0) {
        return Report{};
    }
    TableEntry entry;
    const RuleMove table_move = r.table->Probe(r.board.Key(), &entry) && entry.move != 0
                                    ? From_move(Unpack_table_move(entry.move))
                                    : RuleMove{};
    Order_root(r, count, table_move);
    r.set_root_penalties();
    const Report report = Deepen(r, limits, clock, times, r.board.Side(), on_iteration);
    s_->total_nodes += r.nodes;
    return report;
}

std::vector<Move> Search::Legal_moves(RuleGame& position) {
    RuleBoard board;
    board.Load(position);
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
    if (depth == 0 || position.Outcome().Over()) {
        return 1;
    }
    return perft(board, depth);
}

}  // namespace rw::strong
