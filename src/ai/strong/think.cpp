// The strong search's iterations and clock: Search::Think deepens one iteration at a time with
// aspiration windows, and stops by the share of time, the soft limit and the caller's hook.
#include "ai/strong/internals.h"

namespace rw::strong {

void Search::State::poll_clock() {
    if (stopped || --until_poll > 0) {
        return;
    }
    until_poll = kTimeCheckNodes;
    if (timed) {
        const int64_t now = clock->now_ms();
        reading_gap = std::max(reading_gap, now - last_reading);
        last_reading = now;
        stopped = now + reading_gap >= hard_deadline;
    }
    if (!stopped && stop != nullptr && (*stop)()) {
        stopped = true;
    }
}

bool First_move_fits(int64_t elapsed_ms, int64_t deadline_ms, uint64_t nodes,
                     uint64_t first_move_nodes) {
    const double pace = nodes == 0 ? 0.0
                                   : static_cast<double>(std::max<int64_t>(elapsed_ms, 0)) /
                                         static_cast<double>(nodes);
    const double estimate = static_cast<double>(first_move_nodes * kFirstMoveGrowth) * pace;
    return static_cast<double>(elapsed_ms) + estimate < static_cast<double>(deadline_ms);
}

Report Search::Think(const Limits& limits, SearchClock& clock,
                     const std::function<void(const Report&)>& on_iteration) {
    State& s = *s_;
    const int16_t ply_before = game.ply;
    // The share counts from when the move was asked for, when the caller says so.
    const int64_t now = clock.now_ms();
    const int64_t begun = limits.started_ms >= 0 ? std::min(limits.started_ms, now) : now;
    s.clock = &clock;
    s.stop = limits.stop ? &limits.stop : nullptr;
    s.timed = limits.share_ms >= 0;
    s.weights_side = limits.weights_of;
    s.reading_gap /= 2;
    s.last_reading = now;
    // Never past the share: a small margin for answering after the search stops.
    const int64_t share = std::max<int64_t>(limits.share_ms, 1);
    const int64_t margin = std::clamp<int64_t>(share / 10, 5, 50);
    s.hard_deadline = begun + std::max<int64_t>(share - margin, 1);
    int64_t soft = share * 3 / 5;
    s.stopped = false;
    s.history_log.clear();
    s.deferring = 0;
    s.until_poll = kTimeCheckNodes;
    s.nodes = 0;
    s.load_position();
    s.table.New_search();
    for (auto& k : s.killers) {
        k[0] = k[1] = no_move;
    }
    for (auto& side : s.history) {
        for (auto& from : side) {
            for (int& h : from) {
                h /= 8;
            }
        }
    }

    Report report;
    const int count = s.generate(s.moves[0]);
    if (count == 0) {
        game.ply = ply_before;
        return report;
    }
    TableEntry entry;
    const Move table_move =
        s.table.Probe(s.key, &entry) && entry.move != 0 ? Unpack_table_move(entry.move) : no_move;
    s.order_moves(0, count, table_move);
    s.root_moves.clear();
    for (int i = 0; i < count; ++i) {
        s.root_moves.push_back(s.pick(0, count, i));
    }
    report.move = s.root_moves.front();
    const int side = game.side;
    const int deepest = std::clamp(limits.depth, 1, kMaxDepth);
    int last_score = 0;
    int stable = 0;
    Move last_move = no_move;
    for (int depth = std::clamp(limits.first_depth, 1, deepest); depth <= deepest; ++depth) {
        s.root_depth = depth;
        s.iteration_best = no_move;
        s.iteration_nodes = s.nodes;
        Window window{-kInfinite, kInfinite, kAspiration};
        if (depth >= 4 && std::abs(last_score) < kWonScore) {
            window.alpha = last_score - kAspiration;
            window.beta = last_score + kAspiration;
        }
        int score = 0;
        for (;;) {
            score = s.root_search(depth, window);
            if (s.stopped) {
                break;
            }
            if (score <= window.alpha && window.alpha > -kInfinite) {
                window.widen_below();
            } else if (score >= window.beta && window.beta < kInfinite) {
                window.widen_above();
            } else {
                break;
            }
        }
        const bool complete = !s.stopped;
        if (!complete && s.iteration_best == no_move) {
            break;  // nothing of this iteration is known: the last one stands
        }
        report.move = complete ? s.root_moves.front() : s.iteration_best;
        report.score = (complete ? score : s.iteration_score) * side;
        report.depth = depth;
        report.complete = complete;
        report.line.assign(s.pv[0], s.pv[0] + s.pv_length[0]);
        if (report.line.empty() || !(report.line.front() == report.move)) {
            report.line.assign(1, report.move);
        }
        report.nodes = s.nodes;
        report.elapsed_ms = clock.now_ms() - begun;
        report.root_moves = s.root_moves;
        if (on_iteration) {
            on_iteration(report);
        }
        if (!complete) {
            break;
        }
        // Time: a proved result needs no more; a move that stays the best stops sooner; a
        // score that drops buys more time, never past the share.
        if (std::abs(score) >= kWonScore || s.root_moves.size() == 1) {
            break;
        }
        stable = report.move == last_move ? stable + 1 : 0;
        if (depth >= 4 && score < last_score - 30) {
            soft = std::min<int64_t>(soft * 2, share * 4 / 5);
        }
        last_move = report.move;
        last_score = score;
        // An iteration whose first move would likely not end by the deadline is not begun: its
        // time would buy nothing.
        if (s.timed) {
            const int64_t elapsed = clock.now_ms() - begun;
            const int64_t limit = stable >= 4 ? soft / 2 : soft;
            if (elapsed >= limit ||
                !First_move_fits(elapsed, s.hard_deadline - begun, s.nodes, s.first_move_nodes)) {
                break;
            }
        }
    }
    s.total_nodes += s.nodes;
    report.nodes = s.nodes;
    report.elapsed_ms = clock.now_ms() - begun;
    if (report.root_moves.empty()) {
        report.root_moves = s.root_moves;
    }
    game.ply = ply_before;
    return report;
}

}  // namespace rw::strong
