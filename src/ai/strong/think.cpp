// The strong search's clock and its entry: Search::Think on our own rules orders the root's moves
// and deepens one iteration at a time with aspiration windows (as on a rule set's board), and
// stops by the share of time, the soft limit and the caller's hook.
#include "ai/strong/internals.h"

namespace rw::strong {

void ClockWatch::poll_clock() {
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

ClockWatch::Times ClockWatch::start_clock(const Limits& limits, SearchClock& on) {
    const int64_t now = on.now_ms();
    Times times{};
    times.begun = limits.started_ms >= 0 ? std::min(limits.started_ms, now) : now;
    clock = &on;
    stop = limits.stop ? &limits.stop : nullptr;
    timed = limits.share_ms >= 0;
    reading_gap /= 2;
    last_reading = now;
    // Never past the share: a small margin for answering after the search stops.
    times.share = std::max<int64_t>(limits.share_ms, 1);
    const int64_t margin = std::clamp<int64_t>(times.share / 10, 5, 50);
    hard_deadline = times.begun + std::max<int64_t>(times.share - margin, 1);
    times.soft = times.share * 3 / 5;
    stopped = false;
    until_poll = kTimeCheckNodes;
    nodes = 0;
    return times;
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
    const ClockWatch::Times times = s.start_clock(limits, clock);
    s.weights_side = limits.weights_of;
    s.history_log.clear();
    s.deferring = 0;
    s.load_position();
    s.table.New_search();
    s.age(s.history);

    const int count = s.generate(s.moves[0]);
    if (count == 0) {
        game.ply = ply_before;
        return Report{};
    }
    TableEntry entry;
    const Move table_move =
        s.table.Probe(s.key, &entry) && entry.move != 0 ? Unpack_table_move(entry.move) : no_move;
    Order_root(s, count, table_move);
    const Report report = Deepen(s, limits, clock, times, game.side, on_iteration);
    s.total_nodes += s.nodes;
    game.ply = ply_before;
    return report;
}

}  // namespace rw::strong
