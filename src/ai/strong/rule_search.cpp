// The strong search on any rule set: the principal-variation search, the quiescence search, the
// root's iterations by the clock (Search::Think on a RuleGame), on the rule set's own board.
#include "ai/strong/rule_search.h"

#include <algorithm>

namespace rw::strong {

namespace {

// The score, for the side that moved at ply, of a move that ended the game.
int ended_score(const RuleOutcome& outcome, int mover, int ply, int draw) {
    if (outcome.winner == 0) {
        return draw;
    }
    return outcome.winner == mover ? kWin - ply - 1 : -(kWin - ply - 1);
}

Move table_move_of(RuleMove m) {
    return m.from == 0 ? no_move : To_move(m);
}
RuleMove rule_move_of(uint16_t bits) {
    return bits == 0 ? RuleMove{} : From_move(Unpack_table_move(bits));
}

}  // namespace

// ---- Set-up, evaluation and ordering ----

void Search::RuleState::set_rules(const RuleSet& rules) {
    if (rules == weighed && weighed.size != 0) {
        return;
    }
    weighed = rules;
    weights = own_weights ? given : Rule_weights(rules);
    RuleGame start(rules);
    RuleBoard b;
    b.Load(start);
    offset = -Rule_evaluate(b, weights);
    std::fill(eval_cache.begin(), eval_cache.end(), EvalSlot{});
}

int Search::RuleState::eval(int escapes) {
    const uint64_t key = board.Key();
    EvalSlot& slot = eval_cache[key & (kEvalSlots - 1)];
    if (slot.key == key && key != 0) {
        return slot.score;
    }
    const int white = std::clamp(Rule_evaluate(board, weights, escapes) + offset, -(kWonScore - 1),
                                 kWonScore - 1);
    slot.key = key;
    slot.score = white * board.Side();
    return slot.score;
}

int& Search::RuleState::history_of(int side, RuleMove m) {
    return history[side == kWhite ? 1 : 0][m.from][m.to];
}

bool Search::RuleState::repetition(int ply, int* score) const {
    const RuleSet& rules = board.Rules();
    if (rules.own.move_limit > 0 && board.Half_moves() >= rules.own.move_limit) {
        *score = draw_score(ply);
        return true;
    }
    // The third time ends the game by tfr; a position met before within the search is a cycle
    // that gains nothing, scored as a draw.
    if (rules.repetition != Repetition::kIgnored && board.Repeats() >= 2) {
        *score = rules.repetition == Repetition::kMoverLoses  ? kWin - ply
                 : rules.repetition == Repetition::kMoverWins ? -(kWin - ply)
                                                              : draw_score(ply);
        return true;
    }
    if (ply > 0 && board.Repeats(ply) >= 1) {
        *score = draw_score(ply);
        return true;
    }
    return false;
}

void Search::RuleState::poll_clock() {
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

// The order values: the table's move, captures, the king's moves towards an escape, the
// killers, then the history.
void Search::RuleState::order_moves(int ply, int count, RuleMove table_move) {
    const int side = board.Side();
    const int king = board.King();
    const int king_free = board.King_free();
    for (int i = 0; i < count; ++i) {
        const RuleMove m = moves[ply][i];
        int value = 0;
        if (m == table_move) {
            value = 1 << 30;
        } else if (board.Captures(m, king_free)) {
            value = 1 << 28;
        } else if (m.from == king && board.Escape_square(m.to)) {
            value = (1 << 28) + 1;
        } else if (m == killers[ply][0]) {
            value = (1 << 26) + 1;
        } else if (m == killers[ply][1]) {
            value = 1 << 26;
        } else {
            value = history_of(side, m);
        }
        order[ply][i] = value;
    }
}

RuleMove Search::RuleState::pick(int ply, int count, int i) {
    int best = i;
    for (int j = i + 1; j < count; ++j) {
        if (order[ply][j] > order[ply][best]) {
            best = j;
        }
    }
    std::swap(moves[ply][i], moves[ply][best]);
    std::swap(order[ply][i], order[ply][best]);
    return moves[ply][i];
}

void Search::RuleState::update_pv(int ply, RuleMove m) {
    pv[ply][ply] = m;
    for (int i = ply + 1; i < pv_length[ply + 1]; ++i) {
        pv[ply][i] = pv[ply + 1][i];
    }
    pv_length[ply] = std::max(pv_length[ply + 1], ply + 1);
}

// ---- The tree ----

// The quiescence search, beyond the depth: captures, the king's moves that open an escape, and
// every move where a threat must be met (an escape open to the king, the attackers to move; the
// king capturable, the defenders to move).
int Search::RuleState::quiesce(int alpha, int beta, int ply, int qply) {
    // Step 1. Initialize the node: its line starts empty.
    pv_length[ply] = ply;

    // Step 2. The clock, the repetitions and the half-move limit.
    poll_clock();
    if (stopped) {
        return 0;
    }
    int score = 0;
    if (repetition(ply, &score)) {
        return score;
    }

    // Step 3. The side to move wins at once: the king escapes, or is taken.
    const int side = board.Side();
    const int escapes = board.King_escapes();
    if (side == kWhite && escapes > 0) {
        return kWin - ply - 1;
    }
    const bool capturable = board.King_capturable();
    if (side == kBlack && capturable) {
        return kWin - ply - 1;
    }
    if (ply >= kMaxPly - 2) {
        return eval(escapes);
    }

    // Step 4. The threats that forbid standing pat.
    const bool forced =
        qply < kMaxQuiescence && ((side == kBlack && escapes > 0) ||
                                  (side == kWhite && capturable && qply < kMaxQuiescence / 2));

    // Step 5. Stand pat where nothing must be met.
    int best = -kInfinite;
    if (!forced) {
        best = eval(escapes);
        if (best >= beta || qply >= kMaxQuiescence) {
            return best;
        }
        alpha = std::max(alpha, best);
    }

    // Step 6. The moves: all of them under a threat, else captures and the king's moves.
    const int count = board.Generate(moves[ply]);
    if (count == 0) {
        return board.Rules().own.no_move_draws ? draw_score(ply) : -(kWin - ply);
    }
    const int king = board.King();
    const int king_free = board.King_free();
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const RuleMove m = moves[ply][i];
        const bool capture = board.Captures(m, king_free);
        if (forced || capture || (side == kWhite && m.from == king)) {
            moves[ply][kept] = m;
            order[ply][kept] = capture ? 2 : m.from == king ? 1 : 0;
            ++kept;
        }
    }

    // Step 7. Search them, best ordered first; a quiet king move is kept only where it opens an
    // escape (two, or one early in the quiescence).
    for (int i = 0; i < kept; ++i) {
        const RuleMove m = pick(ply, kept, i);
        const int mover = side;
        board.Make(m);
        ++nodes;
        const RuleOutcome outcome = board.Judge_position();
        if (outcome.Over()) {
            score = ended_score(outcome, mover, ply, draw_score(ply));
        } else {
            if (!forced && board.Last_captures() == 0) {
                const int opened = board.King_escapes();
                if (!(opened >= 2 || (opened > 0 && qply < 2))) {
                    board.Take_back();
                    continue;
                }
            }
            score = -quiesce(-beta, -alpha, ply + 1, qply + 1);
        }
        board.Take_back();
        if (stopped) {
            return 0;
        }
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                update_pv(ply, m);
                if (score >= beta) {
                    break;
                }
            }
        }
    }

    // Step 8. A threat no move met: the king escapes or is taken.
    if (best == -kInfinite) {
        return -(kWin - ply - 2);
    }
    return best;
}

// The principal-variation search of a node below the root, `depth` plies left.
int Search::RuleState::search(int depth, int alpha, int beta, int ply, bool pv_node) {
    // Step 1. Initialize the node: its line starts empty.
    pv_length[ply] = ply;

    // Step 2. The clock: a stopped search gives up the node.
    poll_clock();
    if (stopped) {
        return 0;
    }

    // Step 3. The repetitions and the half-move limit (before the table is read).
    int score = 0;
    if (repetition(ply, &score)) {
        return score;
    }

    // Step 4. The side to move wins at once: the king escapes, or is taken.
    const int side = board.Side();
    const int escapes = board.King_escapes();
    if (side == kWhite && escapes > 0) {
        return kWin - ply - 1;
    }
    const bool capturable = board.King_capturable();
    if (side == kBlack && capturable) {
        return kWin - ply - 1;
    }

    // Step 5. No depth left: the quiescence search.
    if (depth <= 0 || ply >= kMaxPly - kMaxQuiescence - 4) {
        return quiesce(alpha, beta, ply, 0);
    }

    // Step 6. Win-distance pruning.
    alpha = std::max(alpha, -kWin + ply);
    beta = std::min(beta, kWin - ply - 1);
    if (alpha >= beta) {
        return alpha;
    }

    // Step 7. The transposition table.
    TableEntry entry;
    RuleMove table_move{};
    if (table->Probe(board.Key(), &entry)) {
        table_move = rule_move_of(entry.move);
        const int stored = from_table(entry.score, ply);
        if (!pv_node && entry.depth >= depth &&
            (entry.bound == Bound::kExact || (entry.bound == Bound::kLower && stored >= beta) ||
             (entry.bound == Bound::kUpper && stored <= alpha))) {
            return stored;
        }
    }

    // Step 8. A threat to meet: the attackers facing an escape, the defenders a capture.
    const bool answering = (side == kBlack && escapes > 0) || (side == kWhite && capturable);

    // Step 9. Null move: where a pass still leaves the side above beta, the node is not searched
    // in full (not after a pass, nor under a threat).
    if (!pv_node && depth >= 3 && !answering && !null_before[ply] && eval(escapes) >= beta) {
        board.Pass();
        null_before[ply + 1] = true;
        const int reduction = depth >= 6 ? 3 : 2;
        score = -search(depth - 1 - reduction, -beta, -beta + 1, ply + 1, false);
        null_before[ply + 1] = false;
        board.Take_back_pass();
        if (stopped) {
            return 0;
        }
        if (score >= beta) {
            return score >= kWonScore ? beta : score;
        }
    }

    // Step 10. Generate and order the moves; none: the side to move has lost (or drawn).
    const int count = board.Generate(moves[ply]);
    if (count == 0) {
        return board.Rules().own.no_move_draws ? draw_score(ply) : -(kWin - ply);
    }
    order_moves(ply, count, table_move);
    const int alpha_before = alpha;
    int best = -kInfinite;
    RuleMove best_move{};

    // Step 11. Loop through the moves, best ordered first.
    for (int i = 0; i < count; ++i) {
        const RuleMove m = pick(ply, count, i);
        const bool tactical = order[ply][i] >= (1 << 26);

        // Step 12. Make the move; one that ends the game is scored without a search below it.
        board.Make(m);
        ++nodes;
        const RuleOutcome outcome = board.Judge_position();
        if (outcome.Over()) {
            score = ended_score(outcome, side, ply, draw_score(ply));
        } else {
            // Step 13. Extension: a move that makes a threat (an escape open, the king
            // capturable) is answered in full.
            const bool threat = side == kWhite ? board.King_escapes() > 0 : board.King_capturable();
            const int next = depth - 1 + (threat && ply < 2 * root_depth ? 1 : 0);
            // Step 14. The first move with the full window; the others with a null window, late
            // quiet moves reduced, searched again where they beat alpha.
            if (i == 0) {
                score = -search(next, -beta, -alpha, ply + 1, pv_node);
            } else {
                int reduction = 0;
                if (depth >= 3 && i >= 3 && !tactical && !threat && !answering) {
                    reduction = 1 + (i >= 10 && depth >= 6 ? 1 : 0);
                }
                score = -search(next - reduction, -alpha - 1, -alpha, ply + 1, false);
                if (score > alpha && reduction > 0) {
                    score = -search(next, -alpha - 1, -alpha, ply + 1, false);
                }
                if (score > alpha && score < beta) {
                    score = -search(next, -beta, -alpha, ply + 1, true);
                }
            }
        }

        // Step 15. Take the move back; a cut-off rewards a quiet move.
        board.Take_back();
        if (stopped) {
            return 0;
        }
        if (score > best) {
            best = score;
            best_move = m;
            if (score > alpha) {
                alpha = score;
                update_pv(ply, m);
                if (score >= beta) {
                    if (!tactical) {
                        if (!(killers[ply][0] == m)) {
                            killers[ply][1] = killers[ply][0];
                            killers[ply][0] = m;
                        }
                        int& h = history_of(side, m);
                        h = std::min(h + depth * depth, 1 << 24);
                    }
                    break;
                }
            }
        }
    }

    // Step 16. Store the result with its bound.
    const Bound bound = best >= beta          ? Bound::kLower
                        : best > alpha_before ? Bound::kExact
                                              : Bound::kUpper;
    table->Store(board.Key(), table_move_of(best_move), to_table(best, ply), depth, bound);
    return best;
}

int Search::RuleState::given_away(RuleMove m) {
    const int mover = board.Side();
    board.Make(m);
    const int took = board.Last_captures();
    int worst = 0;
    RuleMove replies[kMostMoves];
    RuleMove answers[kMostMoves];
    const int count = board.Judge_position().Over() ? 0 : board.Generate(replies);
    for (int i = 0; i < count && worst >= 0; ++i) {
        board.Make(replies[i]);
        const RuleOutcome outcome = board.Judge_position();
        int lost = board.Last_captures();
        if (outcome.Over()) {
            lost = outcome.winner == -mover ? -1 : 0;
        } else if (lost > 0) {
            int back = 0;
            const int n = board.Generate(answers);
            for (int j = 0; j < n; ++j) {
                board.Make(answers[j]);
                back = std::max(
                    back, board.Judge_position().winner == mover ? lost : board.Last_captures());
                board.Take_back();
            }
            lost -= back;
        }
        board.Take_back();
        worst = lost < 0 ? -1 : std::max(worst, lost);
    }
    board.Take_back();
    return worst < 0 ? -1 : std::max(worst - took, 0);
}

void Search::RuleState::set_root_penalties() {
    std::vector<int> given;
    int least = kMostCaptures;
    for (const RuleMove m : root_moves) {
        given.push_back(given_away(m));
        if (given.back() >= 0) {
            least = std::min(least, given.back());
        }
    }
    const int piece = std::max(
        board.Side() == kWhite ? weights.value[kTermDefender] : weights.value[kTermAttacker], 0);
    root_penalties.clear();
    for (const int g : given) {
        root_penalties.push_back(g > least ? (g - least) * piece : 0);
    }
}

// An iteration's search of the root's moves; the best goes first for the next iteration.
int Search::RuleState::root_search(int depth, int alpha, int beta) {
    pv_length[0] = 0;
    const int side = board.Side();
    int best = -kInfinite;
    for (size_t i = 0; i < root_moves.size(); ++i) {
        const RuleMove m = root_moves[i];
        board.Make(m);
        ++nodes;
        // At the root the whole rule decides: the repetitions and a side left without a move.
        const RuleOutcome outcome = board.Judge();
        int score = 0;
        if (outcome.Over()) {
            score = ended_score(outcome, side, 0, draw_score(0));
            pv_length[1] = 1;
        } else {
            const bool threat = side == kWhite ? board.King_escapes() > 0 : board.King_capturable();
            const int next = depth - 1 + (threat ? 1 : 0);
            // A move's penalty is taken off its score short of a win or a loss, which it keeps
            // whole: the move is searched with the window's bounds raised as much (a bound
            // raised into the wins asks for a win).
            const int penalty = i < root_penalties.size() ? root_penalties[i] : 0;
            const auto raised = [penalty](int bound) {
                return std::abs(bound) >= kWonScore ? bound
                                                    : std::min(bound + penalty, kWonScore - 1);
            };
            const int low = raised(alpha);
            const int high = raised(beta);
            if (i == 0) {
                score = -search(next, -high, -low, 1, true);
            } else {
                score = -search(next, -low - 1, -low, 1, false);
                if (score > low && score < high) {
                    score = -search(next, -high, -low, 1, true);
                }
            }
            if (std::abs(score) < kWonScore) {
                score = std::max(score - penalty, -kWonScore + 1);
            }
        }
        board.Take_back();
        if (stopped) {
            break;
        }
        if (i == 0) {
            first_move_nodes = nodes - iteration_nodes;
        }
        if (score > best) {
            best = score;
        }
        if (score > alpha) {
            alpha = score;
            update_pv(0, m);
            std::rotate(root_moves.begin(), root_moves.begin() + static_cast<long>(i),
                        root_moves.begin() + static_cast<long>(i) + 1);
            if (i < root_penalties.size()) {
                std::rotate(root_penalties.begin(), root_penalties.begin() + static_cast<long>(i),
                            root_penalties.begin() + static_cast<long>(i) + 1);
            }
            iteration_best = m;
            iteration_score = score;
            if (score >= beta) {
                break;
            }
        }
    }
    return best;
}

}  // namespace rw::strong
