// The strong search's tree: the principal-variation search, the quiescence search and the
// root's moves of an iteration.
#include "ai/strong/internals.h"

namespace rw::strong {

// The quiescence search, beyond the depth: only the moves that change the score at once
// (captures, the king's escapes and the answers to the threats on the king), so that no line
// ends in the middle of an exchange or with a threat left open. Steps 1 and 2 are here; search()
// makes them itself and enters quiesce_checked() at step 3.
int Search::State::quiesce(int alpha, int beta, int ply, int qply) {
    // Step 1. Initialize the node: its line starts empty.
    pv_length[ply] = ply;

    // Step 2. The clock (a stopped search gives up the node) and the repetitions (a draw).
    poll_clock();
    if (stopped) {
        return 0;
    }
    if (repeated(ply)) {
        return draw_score(ply);
    }
    return quiesce_checked(alpha, beta, ply, qply);
}

int Search::State::quiesce_checked(int alpha, int beta, int ply, int qply) {
    KingFacts& king = king_at[ply];
    const int open = king.open_lines;
    const int side = game.side;

    // Step 3. The defenders to move with a line open to the edge have won.
    if (side == 1 && open > 0) {
        return kWin - ply - 1;  // the king walks out
    }

    // Step 4. No ply left (or the game's record full): the evaluation.
    if (ply >= kMaxPly - 2 || game.moves_played + ply >= kHistorySize) {
        return eval(king);
    }
    const int kr = game.king_row;
    const int kc = game.king_col;

    // Step 5. The threats that forbid standing pat: the attackers facing an open line must block it
    // or take the king, and facing a square from which the king would have two lines (a fork), must
    // close the way to it; the defenders whose king an attacker can take next move must save it.
    const bool must_answer = side == -1 && open > 0;
    uint16_t fork_block[kLines] = {};
    int forks = 0;
    if (side == -1 && !must_answer) {
        king.ways = king_ways(occ, slider, kr, kc, fork_block);
        king.ways_known = true;
        forks = king.ways.forks;
    }
    Square free_square{-1, -1};
    const bool one_short = king_one_short(king.test, &free_square);
    const bool threatened = side == 1 && one_short && reaches(free_square, -1);
    const bool forced = must_answer || forks > 0 || threatened;

    // Step 6. Stand pat: where nothing must be answered (or the quiescence has gone deep enough),
    // the side to move can do at least as well as the evaluation, which may cut off at once.
    int best = -kInfinite;
    if (!forced || qply >= kMaxQuiescence + 4) {
        best = eval(king);
        if (best >= beta || qply >= kMaxQuiescence) {
            return best;
        }
        alpha = std::max(alpha, best);
    }

    // Step 7. Generate the moves: captures, and the attackers' moves that take the king; for the
    // attackers facing an open line, moves onto it or beside the king, and facing a fork, moves
    // onto the king's way to it or onto its lines; for the defenders, king moves to a fork, and
    // (early in the quiescence) king moves that open a line, and under threat, moves that save
    // the king.
    LineMasks threat_line{};
    if (must_answer) {
        const unsigned along_row = slider.reach(occ.rows[kr], kc);
        const unsigned along_col = slider.reach(occ.cols[kc], kr);
        const unsigned last = 1u << (n - 1);
        if (along_row & 1u)
            threat_line.rows[kr] |= static_cast<uint16_t>(along_row & below(kc));
        if (along_row & last)
            threat_line.rows[kr] |= static_cast<uint16_t>(along_row & above(kc));
        if (along_col & 1u) {
            for (unsigned b = along_col & below(kr); b; b &= b - 1)
                threat_line.set(std::countr_zero(b), kc);
        }
        if (along_col & last) {
            for (unsigned b = along_col & above(kr); b; b &= b - 1)
                threat_line.set(std::countr_zero(b), kc);
        }
    }
    int count = 0;
    uint16_t capturing[kLines];
    capture_squares(capturing);
    if (must_answer || forks > 0 || threatened) {
        // Only the moves the filter below keeps: onto the open line or beside the king; onto
        // the ways to the forks, the capturing squares and the king's last square; the king's
        // moves, the capturing squares and the king's last square.
        LineMasks targets{};
        if (must_answer) {
            for (int r = 0; r < n; ++r) {
                for (unsigned b = threat_line.rows[r]; b != 0; b &= b - 1) {
                    targets.set(r, std::countr_zero(b));
                }
            }
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& st : steps) {
                const int r = kr + st[0];
                const int c = kc + st[1];
                if (r >= 0 && r < n && c >= 0 && c < n) {
                    targets.set(r, c);
                }
            }
        } else {
            for (int r = 0; r < n; ++r) {
                for (unsigned b = capturing[r] | fork_block[r]; b != 0; b &= b - 1) {
                    targets.set(r, std::countr_zero(b));
                }
            }
            if (one_short) {
                targets.set(free_square.row, free_square.col);
            }
        }
        count = generate_onto(moves[ply], &targets, !must_answer && forks == 0);
    } else {
        count = generate_captures(moves[ply]);
        if (side == -1 && one_short) {
            count = movers_to(free_square.row, free_square.col, moves[ply], count);
        }
        if (side == 1) {
            // The king's moves, for those that open a line.
            const auto r16 = static_cast<int16_t>(kr);
            const auto c16 = static_cast<int16_t>(kc);
            Move* out = moves[ply];
            const int captures = count;
            const auto add = [&](const Move& m) {
                if (std::find(out, out + captures, m) == out + captures) {
                    out[count++] = m;
                }
            };
            for (unsigned b = slider.reach(occ.rows[kr], kc); b != 0; b &= b - 1) {
                add(Move{r16, c16, r16, static_cast<int16_t>(std::countr_zero(b))});
            }
            for (unsigned b = slider.reach(occ.cols[kc], kr); b != 0; b &= b - 1) {
                add(Move{r16, c16, static_cast<int16_t>(std::countr_zero(b)), c16});
            }
        }
    }

    // Step 8. Keep the moves that meet the threat or win something, with their order values.
    int kept = 0;
    int first_best = 0;
    for (int i = 0; i < count; ++i) {
        const Move m = moves[ply][i];
        const int taken = captures_to(capturing, m);
        const bool king = m.from_row == kr && m.from_col == kc;
        const bool takes_king =
            side == -1 && one_short && m.to_row == free_square.row && m.to_col == free_square.col;
        bool keep = taken > 0 || takes_king;
        int score = taken + (takes_king ? 100 : 0);
        if (must_answer) {
            keep = threat_line.has(m.to_row, m.to_col) ||
                   std::abs(m.to_row - kr) + std::abs(m.to_col - kc) == 1 || takes_king;
            score += std::abs(m.to_row - kr) + std::abs(m.to_col - kc) == 1 ? 8 : 0;
        } else if (forks > 0) {
            keep = keep || ((fork_block[m.to_row] >> m.to_col) & 1u) != 0;
        } else if (threatened) {
            keep = keep || king || (m.to_row == free_square.row && m.to_col == free_square.col);
            score += king ? 4 : 0;
        } else if (!keep && king) {
            LineMasks after = occ;
            after.clear(m.from_row, m.from_col);
            const int lines = slider.open_lines(after, m.to_row, m.to_col);
            keep = lines >= 2 || (lines > 0 && qply < 2);
            score += lines >= 2 ? 50 : 0;
        }
        if (keep) {
            moves[ply][kept] = m;
            order[ply][kept] = score;
            if (score > order[ply][first_best]) {
                first_best = kept;
            }
            ++kept;
        }
    }
    first_pick[ply] = first_best;

    // Step 9. Search the kept moves, best ordered first; a move that ends the game is scored
    // without a search below it.
    for (int i = 0; i < kept; ++i) {
        const Move m = pick(ply, kept, i);
        const int mover = game.side;
        make(m, ply);
        const int decided = decide(ply + 1);
        int score;
        if (decided != 0) {
            score = Ended_score(decided == mover, ply);
        } else {
            score = -quiesce(-beta, -alpha, ply + 1, qply + 1);
        }
        unmake(ply);
        if (stopped) {
            return 0;
        }
        if (scored(ply, m, score, best, alpha, beta)) {
            break;
        }
    }

    // Step 10. No move met the threat (and no stand pat was allowed): the king walks out, or is
    // taken.
    if (best == -kInfinite) {
        if (threatened) {
            return -(kWin - ply - 2);
        }
        return must_answer ? -(kWin - ply - 2) : -(kWin - ply - 4);
    }
    return best;
}

// The principal-variation search of a node below the root, `depth` plies left: the first move
// with the full window, the others with a null window (and searched again when they beat it).
int Search::State::search(int depth, int alpha, int beta, int ply, bool pv_node) {
    // Step 1. Initialize the node: its line starts empty.
    pv_length[ply] = ply;

    // Step 2. The clock: a stopped search gives up the node (Think keeps what it had).
    poll_clock();
    if (stopped) {
        return 0;
    }

    // Step 3. Draws: the game's record full, or a position met before (before the table is
    // read, so that no stored score hides a repetition).
    if (game.moves_played + ply >= kHistorySize || repeated(ply)) {
        return draw_score(ply);
    }

    // Step 4. The defenders to move with a line open to the edge have won.
    const int side = game.side;
    KingFacts& king = king_at[ply];
    const int open = king.open_lines;
    if (side == 1 && open > 0) {
        return kWin - ply - 1;
    }

    // Step 5. No depth left: the quiescence search (its steps 1 and 2 are made above).
    if (depth <= 0 || ply >= kMaxPly - kMaxQuiescence - 4) {
        return quiesce_checked(alpha, beta, ply, 0);
    }

    // Step 6. Win-distance pruning: no line can be longer than the nearest possible result.
    if (Window_closed(alpha, beta, ply)) {
        return alpha;
    }

    // Step 7. The transposition table: its move is tried first, and outside the principal
    // variation a deep enough score that fits the window ends the node.
    TableEntry entry;
    Move table_move = no_move;
    if (table.Probe(key, &entry)) {
        table_move = entry.move != 0 ? Unpack_table_move(entry.move) : no_move;
        const int stored = from_table(entry.score, ply);
        if (!pv_node && Table_settles(entry, stored, depth, alpha, beta)) {
            return stored;
        }
    }

    // Step 8. The king's threats the attackers must answer (an open line, or a fork made once
    // the depth pays for it): such nodes are neither passed nor reduced.
    if (side == -1 && open == 0 && depth >= 3 && !king.ways_known) {
        king.ways = king_ways(occ, slider, game.king_row, game.king_col, nullptr);
        king.ways_known = true;
    }
    const bool answering = side == -1 && (open > 0 || (depth >= 3 && king.ways.forks > 0));

    // Step 9. Null move: where a pass of the attackers still leaves them above beta, the
    // position is good enough not to search in full (not after a pass, nor when the king's line
    // must be closed). The defenders never pass: the attackers' threats on the king build up
    // slowly, and a pass hides them (in short matches the defenders lost every game with passes
    // of their own).
    if (side == -1 && !pv_node && depth >= 3 && !answering && !null_before[ply] &&
        eval(king) >= beta) {
        const uint64_t key_before = key;
        game.side = static_cast<int16_t>(-game.side);
        game.player = static_cast<int16_t>(1 - game.player);
        key ^= kZobrist.white_to_move;
        keys[static_cast<size_t>(root_index + ply + 1)] = key;
        reset_from[ply + 1] = root_index + ply + 1;
        null_before[ply + 1] = true;
        king_at[ply + 1] = king;
        const int reduction = depth >= 6 ? 3 : 2;
        const int score = -search(depth - 1 - reduction, -beta, -beta + 1, ply + 1, false);
        null_before[ply + 1] = false;
        game.side = static_cast<int16_t>(-game.side);
        game.player = static_cast<int16_t>(1 - game.player);
        key = key_before;
        if (stopped) {
            return 0;
        }
        if (score >= beta) {
            return score >= kWonScore ? beta : score;
        }
    }

    // Step 10. Deferred generation: where the first move is one of the special ones (nearly
    // always), it is searched before the others are generated: most often it cuts off, and they
    // never are. Otherwise every move is generated and ordered (none at all: a draw).
    Move first = no_move;
    int first_value = 0;
    bool deferred =
        special_first(table_move, killers[ply][0], killers[ply][1], &first, &first_value);
    const size_t history_mark = history_log.size();
    int count = 1;
    if (!deferred) {
        count = generate_ordered(ply, table_move);
        if (count == 0) {
            return draw_score(ply);  // no legal move: a draw
        }
    }
    const int alpha_before = alpha;
    int best = -kInfinite;
    Move best_move = no_move;
    const int player = game.player;

    // Step 11. Loop through the moves, best ordered first.
    for (int i = 0; i < count || deferred; ++i) {
        // Step 12. The first move did not cut off: generate the others, ordered with the
        // history as it was before its search; the first pick is the move searched.
        if (deferred && i == 1) {
            deferred = false;
            swap_history(history_mark, true);
            count = generate_ordered(ply, table_move);
            swap_history(history_mark, false);
            pick(ply, count, 0);
            if (i >= count) {
                break;
            }
        }

        // Step 13. Make the move; one that ends the game is scored without a search below it.
        const Move m = deferred ? first : pick(ply, count, i);
        const bool tactical = (deferred ? first_value : order[ply][i]) >= (1 << 26);
        const int mover = game.side;
        deferring += deferred ? 1 : 0;
        make(m, ply);
        if (depth > 1) {
            table.Prefetch(key);
        }
        const int decided = decide(ply + 1);
        int score;
        if (decided != 0) {
            score = Ended_score(decided == mover, ply);
        } else {
            // Step 14. Extension: a move that opens a line for the king is answered in full.
            const bool threat = mover == 1 && king_at[ply + 1].open_lines > 0;
            const int extension = threat && ply < 2 * root_depth ? 1 : 0;
            const int next = depth - 1 + extension;
            // Step 15. The first move with the full window; the others with a null window,
            // late quiet moves reduced (late move reductions), and searched again in full
            // depth and then in the full window where they beat alpha.
            const auto child = [&](int d, int a, int b, bool pv) {
                return -search(d, -b, -a, ply + 1, pv);
            };
            score = Search_move(child, i, depth, next, alpha, beta, pv_node,
                                !tactical && !threat && !answering);
        }

        // Step 16. Take the move back; a new best extends the line, and a cut-off rewards a
        // quiet move in the killers and the history.
        unmake(ply);
        deferring -= deferred ? 1 : 0;
        if (stopped) {
            return 0;
        }
        if (scored(ply, m, score, best, best_move, alpha, beta, tactical)) {
            if (!tactical) {
                add_history(player, m, depth);
            }
            break;
        }
    }

    // Step 17. Store the result in the transposition table, with its bound.
    if (deferring == 0) {
        history_log.clear();  // no node needs the changes any more
    }
    table.Store(key, best_move, to_table(best, ply), depth, Bound_of(best, alpha_before, beta));
    return best;
}

// An iteration's search of the root's moves in their order (Think's), as search() does below
// the root: the best goes first for the next iteration, and a cut-off ends the pass (Think
// widens the aspiration window and searches again).
int Search::State::root_search(int depth, Window& window) {
    pv_length[0] = 0;
    int alpha = window.alpha;
    const int beta = window.beta;
    const int player = game.player;
    int best = -kInfinite;
    for (size_t i = 0; i < root_moves.size(); ++i) {
        const Move m = root_moves[i];
        const int mover = game.side;
        make(m, 0);
        const int decided = decide(1);
        int score;
        if (decided != 0) {
            score = Ended_score(decided == mover, 0);
        } else {
            const bool threat = mover == 1 && king_at[1].open_lines > 0;
            const int next = depth - 1 + (threat ? 1 : 0);
            const auto child = [&](int d, int a, int b, bool pv) {
                return -search(d, -b, -a, 1, pv);
            };
            score = Search_move(child, static_cast<int>(i), depth, next, alpha, beta, true, false);
            // By the clock, a first move that falls below the window is searched again at once
            // with the window widened below, so that the iteration has a move and its score
            // before the deadline can stop it (a search to a depth finishes every iteration, and
            // keeps its tree).
            while (i == 0 && timed && !stopped && score <= alpha && alpha > -kInfinite) {
                window.widen_below();
                alpha = window.alpha;
                score = child(next, alpha, beta, true);
            }
        }
        unmake(0);
        if (stopped) {
            break;
        }
        if (root_scored(i, m, score, best, alpha) && score >= beta) {
            add_history(player, m, depth);
            break;
        }
    }
    return best;
}

}  // namespace rw::strong
