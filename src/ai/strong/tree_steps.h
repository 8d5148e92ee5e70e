// The strong search's steps that are the same on our own rules' board and on a rule set's board:
// the clock's reading, the line of best moves, the node's window tests, a move's search with the
// null window and the late move reductions, and Think's iterations by the clock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "ai/strong/strong_search.h"
#include "ai/strong/transposition.h"

namespace rw::strong {

// The deepest ply, quiescence and extensions included.
inline constexpr int kMaxPly = kMaxDepth + 32;
inline constexpr int kMaxQuiescence = 10;  // half-moves of quiescence beyond the depth
inline constexpr int kInfinite = kWin + 1;
inline constexpr int kTimeCheckNodes = 512;  // nodes between two readings of the clock

// The root's aspiration window: [alpha, beta] around the last iteration's score, kAspiration
// either side, widened fourfold on the side a search falls outside it.
inline constexpr int kAspiration = 35;
struct Window {
    int alpha;
    int beta;
    int width;
    void widen_below() {
        alpha = std::max(-kInfinite, alpha - width * 4);
        width *= 4;
    }
    void widen_above() {
        beta = std::min(kInfinite, beta + width * 4);
        width *= 4;
    }
};

// Win scores are stored in the table as distances from the stored position, and read back from
// the ply.
inline int to_table(int score, int ply) {
    return score >= kWonScore ? score + ply : score <= -kWonScore ? score - ply : score;
}
inline int from_table(int score, int ply) {
    return score >= kWonScore ? score - ply : score <= -kWonScore ? score + ply : score;
}

// A stored score that ends a node outside the principal variation: deep enough, and exact or a
// bound beyond the window.
inline bool Table_settles(const TableEntry& entry, int stored, int depth, int alpha, int beta) {
    return entry.depth >= depth &&
           (entry.bound == Bound::kExact || (entry.bound == Bound::kLower && stored >= beta) ||
            (entry.bound == Bound::kUpper && stored <= alpha));
}

// The bound a node's best score is stored with.
inline Bound Bound_of(int best, int alpha_before, int beta) {
    return best >= beta ? Bound::kLower : best > alpha_before ? Bound::kExact : Bound::kUpper;
}

// Win-distance pruning: no line can be longer than the nearest possible result; true where the
// window closes.
inline bool Window_closed(int& alpha, int& beta, int ply) {
    alpha = std::max(alpha, -kWin + ply);
    beta = std::min(beta, kWin - ply - 1);
    return alpha >= beta;
}

// The score, for the side that moved at ply, of a move that won or lost the game at once: a win
// found sooner scores higher.
inline int Ended_score(bool mover_won, int ply) {
    return mover_won ? kWin - ply - 1 : -(kWin - ply - 1);
}

// A move searched below a node, `i` its place in the order, `next` the depth it is searched to:
// the first with the full window; the others with a null window, late quiet ones (`quiet`)
// reduced, and searched again in full depth and then in the full window where they beat alpha.
// child(depth, alpha, beta, pv_node) searches the position after the move with the window seen
// from the node's side and gives its score for that side.
template <class Child>
inline int Search_move(const Child& child, int i, int depth, int next, int alpha, int beta,
                       bool pv_node, bool quiet) {
    if (i == 0) {
        return child(next, alpha, beta, pv_node);
    }
    int reduction = 0;
    if (quiet && depth >= 3 && i >= 3) {
        reduction = 1 + (i >= 10 && depth >= 6 ? 1 : 0);
    }
    int score = child(next - reduction, alpha, alpha + 1, false);
    if (score > alpha && reduction > 0) {
        score = child(next, alpha, alpha + 1, false);
    }
    if (score > alpha && score < beta) {
        score = child(next, alpha, beta, true);
    }
    return score;
}

// The search's clock and the moves it has made: a search stops at the hard deadline (early by
// the longest gap between two readings of the clock lately) or when the caller's hook says so.
struct ClockWatch {
    bool timed = false;
    bool stopped = false;
    int until_poll = 0;  // nodes to the next reading of the clock
    int64_t hard_deadline = 0;
    // The longest time between two readings of the clock lately: the search stops that much
    // before its deadline (a loaded machine may leave it without a reading for as long again).
    // Halved at every search.
    int64_t reading_gap = 0;
    int64_t last_reading = 0;
    SearchClock* clock = nullptr;
    const std::function<bool()>* stop = nullptr;  // the caller's stop hook, or none

    uint64_t nodes = 0;
    // The moves the iteration had made when its first root move had its score, and those made
    // before it began: the next iteration's first move is estimated from them.
    uint64_t first_move_nodes = 0;
    uint64_t iteration_nodes = 0;

    void poll_clock();

    // A search's times: from when it counts (the share counts from when the move was asked
    // for, when the caller says so), its share and its soft limit.
    struct Times {
        int64_t begun;
        int64_t share;
        int64_t soft;
    };
    // Sets the clock for a search by the limits and starts its count of moves.
    Times start_clock(const Limits& limits, SearchClock& on);
};

// The search's tree on a board whose moves are M (M{} is no move): the killers, the line of best
// moves and the root's moves.
template <class M>
struct Tree : ClockWatch {
    M killers[kMaxPly][2] = {};
    M pv[kMaxPly + 1][kMaxPly + 1];
    int pv_length[kMaxPly + 1] = {};
    bool null_before[kMaxPly + 2] = {};  // the move into this ply was a pass

    // The root's moves, best first, and the best of the current iteration with its score.
    std::vector<M> root_moves;
    M iteration_best{};
    int iteration_score = 0;
    int root_depth = 0;

    // Contempt: a draw is worth this much less than 0 to the side to move at the root.
    int contempt = kContempt;
    int draw_score(int ply) const { return ply % 2 == 0 ? -contempt : contempt; }

    void update_pv(int ply, const M& m) {
        pv[ply][ply] = m;
        for (int i = ply + 1; i < pv_length[ply + 1]; ++i) {
            pv[ply][i] = pv[ply + 1][i];
        }
        pv_length[ply] = std::max(pv_length[ply + 1], ply + 1);
    }
    // A move's score at the node of ply: a new best, and above alpha a new line; true where it
    // reaches beta (a cut-off).
    bool scored(int ply, const M& m, int score, int& best, int& alpha, int beta) {
        if (score <= best) {
            return false;
        }
        best = score;
        if (score <= alpha) {
            return false;
        }
        alpha = score;
        update_pv(ply, m);
        return score >= beta;
    }
    // scored() at a node that keeps its best move (best_move), where a quiet move (not
    // tactical) that cuts off becomes the first killer.
    bool scored(int ply, const M& m, int score, int& best, M& best_move, int& alpha, int beta,
                bool tactical) {
        if (score > best) {
            best_move = m;
        }
        if (!scored(ply, m, score, best, alpha, beta)) {
            return false;
        }
        if (!tactical) {
            add_killer(ply, m);
        }
        return true;
    }
    void add_killer(int ply, const M& m) {
        if (!(killers[ply][0] == m)) {
            killers[ply][1] = killers[ply][0];
            killers[ply][0] = m;
        }
    }
    // At a search's start: no killers, and the history (by side, from and to) an eighth.
    template <class History>
    void age(History& history) {
        for (auto& k : killers) {
            k[0] = k[1] = M{};
        }
        for (auto& side : history) {
            for (auto& from : side) {
                for (int& h : from) {
                    h /= 8;
                }
            }
        }
    }
    // A root move searched (its place i, its score): the best so far goes first, the others
    // keep their order; true where it raised alpha.
    bool root_scored(size_t i, const M& m, int score, int& best, int& alpha) {
        if (i == 0) {
            first_move_nodes = nodes - iteration_nodes;
        }
        best = std::max(best, score);
        if (score <= alpha) {
            return false;
        }
        alpha = score;
        update_pv(0, m);
        std::rotate(root_moves.begin(), root_moves.begin() + static_cast<long>(i),
                    root_moves.begin() + static_cast<long>(i) + 1);
        iteration_best = m;
        iteration_score = score;
        return true;
    }
};

// A move of our own board as the report gives it (a rule set's board has its own).
inline Move To_move(const Move& m) {
    return m;
}

// The root's moves (count of them in S's first list) in S's order, the table's move first.
template <class S, class M>
void Order_root(S& s, int count, const M& table_move) {
    s.order_moves(0, count, table_move);
    s.root_moves.clear();
    for (int i = 0; i < count; ++i) {
        s.root_moves.push_back(s.pick(0, count, i));
    }
}

// Think's iterations, one deeper at a time with aspiration windows from the root's moves that
// S (a Tree with root_search(depth, Window&)) has ordered, until the depth of the limits, a
// proved result, a single move or the clock; `side` the side to move. The report tells each
// iteration to on_iteration and ends with the last.
template <class S>
Report Deepen(S& s, const Limits& limits, SearchClock& clock, ClockWatch::Times times, int side,
              const std::function<void(const Report&)>& on_iteration) {
    using M = typename decltype(s.root_moves)::value_type;
    const auto to_moves = [](const M* from, size_t n) {
        std::vector<Move> out;
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            out.push_back(To_move(from[i]));
        }
        return out;
    };
    Report report;
    report.move = To_move(s.root_moves.front());
    const int deepest = std::clamp(limits.depth, 1, kMaxDepth);
    int last_score = 0;
    int stable = 0;
    Move last_move = no_move;
    for (int depth = std::clamp(limits.first_depth, 1, deepest); depth <= deepest; ++depth) {
        s.root_depth = depth;
        s.iteration_best = M{};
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
        if (!complete && s.iteration_best == M{}) {
            break;  // nothing of this iteration is known: the last one stands
        }
        report.move = To_move(complete ? s.root_moves.front() : s.iteration_best);
        report.score = (complete ? score : s.iteration_score) * side;
        report.depth = depth;
        report.complete = complete;
        report.line = to_moves(s.pv[0], static_cast<size_t>(s.pv_length[0]));
        if (report.line.empty() || !(report.line.front() == report.move)) {
            report.line.assign(1, report.move);
        }
        report.nodes = s.nodes;
        report.elapsed_ms = clock.now_ms() - times.begun;
        report.root_moves = to_moves(s.root_moves.data(), s.root_moves.size());
        if (on_iteration) {
            on_iteration(report);
        }
        // Time: a proved result needs no more; a move that stays the best stops sooner; a
        // score that drops buys more time, never past the share.
        if (!complete || std::abs(score) >= kWonScore || s.root_moves.size() == 1) {
            break;
        }
        stable = report.move == last_move ? stable + 1 : 0;
        if (depth >= 4 && score < last_score - 30) {
            times.soft = std::min<int64_t>(times.soft * 2, times.share * 4 / 5);
        }
        last_move = report.move;
        last_score = score;
        // An iteration whose first move would likely not end by the deadline is not begun: its
        // time would buy nothing.
        if (s.timed) {
            const int64_t elapsed = clock.now_ms() - times.begun;
            const int64_t limit = stable >= 4 ? times.soft / 2 : times.soft;
            if (elapsed >= limit || !First_move_fits(elapsed, s.hard_deadline - times.begun,
                                                     s.nodes, s.first_move_nodes)) {
                break;
            }
        }
    }
    report.nodes = s.nodes;
    report.elapsed_ms = clock.now_ms() - times.begun;
    if (report.root_moves.empty()) {
        report.root_moves = to_moves(s.root_moves.data(), s.root_moves.size());
    }
    return report;
}

}  // namespace rw::strong
