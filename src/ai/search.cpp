// calculate, get_best and back_up: the iterative deepening search with its pause and resume.
#include "ai/search.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "ai/ai_state.h"
#include "ai/analysis.h"
#include "ai/evaluate.h"
#include "ai/profiles.h"
#include "core/fatal.h"
#include "core/search_scope.h"
#include "rules/rules.h"

namespace rw {
namespace {

SearchHost default_host;
SearchHost* host = &default_host;

// Any value this far from 0 (and short of the initial bounds) is a proved result.
constexpr int16_t kProvedScore = 9996;

// What a search changes of the game as it stood at ply 0, kept while the search runs so that a
// rescue save during the search can save the game and not the search's trial moves.
struct GameAtPlyZero {
    bool searching = false;
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t king_row, king_col, black_count, white_count, side, player;
    Move line[kPlies];
    int16_t line_end;
    int16_t max_depth[2];
    int16_t win_offset[2];
};
GameAtPlyZero kept;

// The one list of what `kept` holds: each field of the game at ply 0 with its copy in `kept`,
// copied into `kept` (keeping) or back (restoring).
void copy_game_at_ply_zero(bool keeping) {
    const auto copy = [keeping](auto& kept_field, auto& game_field) {
        static_assert(std::is_same_v<decltype(kept_field), decltype(game_field)>);
        if (keeping) {
            std::memcpy(&kept_field, &game_field, sizeof kept_field);
        } else {
            std::memcpy(&game_field, &kept_field, sizeof kept_field);
        }
    };
    copy(kept.board, game.board);
    copy(kept.king_row, game.king_row);
    copy(kept.king_col, game.king_col);
    copy(kept.black_count, game.black_count);
    copy(kept.white_count, game.white_count);
    copy(kept.side, game.side);
    copy(kept.player, game.player);
    copy(kept.line, game.pv[1]);
    copy(kept.line_end, ai.pv_end[0]);
    copy(kept.max_depth, ai.max_depth);
    copy(kept.win_offset, game.win_offset);
}

void keep_game_at_ply_zero() {
    copy_game_at_ply_zero(true);
    kept.searching = true;
}

bool improves(int16_t side, int16_t value, int16_t best) {
    return (side == -1 && value < best) || (side == 1 && value > best);
}

bool at_least(int16_t side, int16_t value, int16_t bound) {
    return (side == -1 && value <= bound) || (side == 1 && value >= bound);
}

// Every eleventh move: input the host reports pauses the search; once a second "thinking"
// blinks.
void poll() {
    if (++ai.poll_count <= 10) {
        return;
    }
    ai.poll_count = 0;
    if (host->search_should_pause() && !ai.paused) {
        ai.paused = 1;
        ai.pause_ply = game.ply;
    }
    const int32_t now = host->clock_seconds();
    if (now != ai.last_blink) {
        ai.last_blink = now;
        host->blink_thinking();
    }
}

// Keeps the root moves sorted best first after root move k has been searched.
void sort_root(int k) {
    Move* list = game.move_list[1];
    ai.root_score[k] = ai.score[1];
    for (int j = k - 1; j >= 1; --j) {
        if (!improves(game.side, ai.root_score[j + 1], ai.root_score[j])) {
            break;
        }
        std::swap(ai.root_score[j], ai.root_score[j + 1]);
        std::swap(list[j], list[j + 1]);
    }
}

}  // namespace

void set_search_host(SearchHost* new_host) {
    host = new_host != nullptr ? new_host : &default_host;
}

SearchHost& search_host() {
    return *host;
}

void Restore_game_at_ply_zero() {
    if (!kept.searching) {
        return;
    }
    copy_game_at_ply_zero(false);
    game.ply = 0;
    ai.paused = 0;
    kept.searching = false;
}

Move calculate() {
    const SearchScope scope;
    keep_game_at_ply_zero();
    const int p = game.player;
    const bool pondering = Midgard_to_move();
    int16_t saved_offset = 0;
    // A Midgard player's turn is searched as deep as the search goes.
    if (pondering) {
        ai.max_depth[p] = 13;
        saved_offset = game.win_offset[p];
        game.win_offset[p] = 13;
    }
    // A fresh search starts at the first depth; a paused one resumes where it was,
    // unless the depth it was at is no longer allowed.
    if (!ai.paused) {
        ai.depth_reached = ai.start_depth[p];
    } else if (ai.max_depth[p] < ai.depth_reached) {
        ai.paused = 0;
    }
    // Iterative deepening; a proved result the game follows needs no search.
    if (ai.paused || ai.forced_result == 0 || pondering) {
        load_search_position();
        for (int16_t i = ai.depth_reached; i <= ai.max_depth[p]; ++i) {
            ai.qdepth = static_cast<int16_t>(std::min(13, 3 * i));
            if (!ai.paused) {
                ai.score[0] = static_cast<int16_t>(-game.side * kInfinity);
            }
            if (i == ai.start_depth[p] && !ai.paused) {
                Analysis a{};
                int16_t terminal = 0;
                const int16_t r = analyse_position(&a, &terminal, game.last_capture_index);
                if (r == -1) {
                    Fatal_exit("`calculate() trying to go past game end.'", -1, -1, 1);
                }
                game.ply = 1;
                game.move_count[1] = static_cast<int16_t>(generate_moves(a, r, i));
            } else {
                // Later iterations search the root moves in the order the last one left them.
                game.ply = 1;
            }
            get_best(game.last_capture_index, i);
            game.ply = 0;
            ai.depth_reached = i;
            if (ai.paused) {
                break;
            }
            const int16_t s = ai.score[0];
            if (std::abs(s) >= kProvedScore && std::abs(s) < kInfinity) {
                ai.forced_result = s > 0 ? 1 : -1;
                if (!pondering) {
                    break;
                }
            }
        }
    }
    // The move the search chose (no_move when the side has none).
    const Move result = game.pv[1][1];
    // A Midgard player's turn gets its own depth and offset back.
    if (pondering) {
        ai.max_depth[p] = game.params.level[p];
        game.win_offset[p] = saved_offset;
    }
    // Nothing is left to search once the search went as deep as it goes or proved a result.
    ai.search_done = (!ai.paused && (ai.depth_reached == 13 || ai.forced_result != 0)) ? 1 : 0;
    kept.searching = false;
    return result;
}

void get_best(int16_t from_index, int16_t depth) {
    const int ply = game.ply;
    // A resumed search goes on with the move it stopped at.
    const int16_t start = ai.paused ? ai.move_index[ply] : 1;
    // Back down where it stopped, the resumed search runs normally again.
    if (ply == ai.pause_ply || ply == ai.qdepth) {
        ai.paused = 0;
    }
    // No move inside the nominal depth is a draw.
    if (game.move_count[ply] == 0 && ply <= depth) {
        ai.score[ply - 1] = 0;
        if (ply == 1) {
            game.pv[1][1] = no_move;
        }
    }
    // Every move of this ply.
    for (ai.move_index[ply] = start; ai.move_index[ply] <= game.move_count[ply];
         ++ai.move_index[ply]) {
        const int k = ai.move_index[ply];
        // The bound the mover must beat.
        if (!ai.paused) {
            ai.score[ply] =
                ply <= 2 ? static_cast<int16_t>(game.side * kInfinity) : ai.score[ply - 2];
        }
        // The move, and the analysis of the position after it.
        make_search_move(k);
        Analysis a{};
        int16_t terminal = 0;
        const int16_t r = analyse_position(&a, &terminal, from_index);
        if (ply > ai.qdepth) {
            // Past the quiescence horizon the search has gone wrong.
            Fatal_exit("`get_best(): ply>qdepth...bail out'", -1, -1, 1);
        } else if (r == -1 || ply == ai.qdepth) {
            // The game ended, or the horizon: a leaf.
            ai.score[ply] = r == -1 ? terminal : evaluate(a);
            ai.pv_end[ply] = static_cast<int16_t>(ply);
        } else {
            // A quiet position at or past the nominal depth stands on its own value,
            // which the replies below may improve. A resumed search keeps the value and line
            // the replies had already improved: setting them again would drop what the replies
            // searched before the pause found, and the resumed search would end elsewhere.
            if (ply >= depth && r == 0 && !ai.paused) {
                ai.score[ply] = evaluate(a);
                ai.pv_end[ply] = static_cast<int16_t>(ply);
            }
            game.side = static_cast<int16_t>(-game.side);
            game.ply = static_cast<int16_t>(ply + 1);
            if (!ai.paused) {
                game.move_count[ply + 1] = static_cast<int16_t>(generate_moves(a, r, depth));
            }
            get_best(from_index, depth);
            game.ply = static_cast<int16_t>(ply);
            game.side = static_cast<int16_t>(-game.side);
        }
        // Take the move back and back its score up; a cutoff ends this ply.
        if (back_up(k, depth) == 1) {
            return;
        }
        // Input pauses the search; this move is searched again on resuming.
        poll();
        if (ai.paused) {
            return;
        }
        // The root moves stay sorted best first.
        if (ply == 1) {
            sort_root(k);
        }
    }
}

int16_t back_up(int k, int16_t /*depth*/) {
    take_back_search_move(k);
    // A pausing search backs nothing up.
    if (ai.paused) {
        return 0;
    }
    const int ply = game.ply;
    const int16_t side = game.side;
    // The move improves the mover's best so far.
    if (improves(side, ai.score[ply], ai.score[ply - 1])) {
        ai.score[ply - 1] = ai.score[ply];
        const Move& m = game.move_list[ply][k];
        // The opponent two plies up already has something at least as good.
        if (ply > 1 && at_least(side, ai.score[ply], ai.score[ply - 2])) {
            if (m != game.killer[0][ply]) {
                game.killer[1][ply] = game.killer[0][ply];
                game.killer[0][ply] = m;
            }
            const Move& best_above = game.pv[ply - 1][ply - 1];
            if (best_above != game.killer[2][ply - 1]) {
                game.killer[3][ply - 1] = game.killer[2][ply - 1];
                game.killer[2][ply - 1] = best_above;
            }
            return 1;
        }
        // The line through this move becomes the line of this ply.
        game.pv[ply][ply] = m;
        ai.pv_end[ply - 1] = ai.pv_end[ply];
        for (int i = ply + 1; i <= ai.pv_end[ply - 1]; ++i) {
            game.pv[ply][i] = game.pv[ply + 1][i];
        }
    }
    return 0;
}

void Shift_search_tables(const Move& played) {
    const int end = ai.pv_end[0];
    if (end < 1) {
        return;
    }
    const bool expected = played == game.pv[1][1];
    for (int i = 1; i <= end - 1; ++i) {
        game.pv[1][i] = game.pv[1][i + 1];
        for (auto& table : game.killer) {
            table[i] = table[i + 1];
        }
    }
    game.pv[1][end] = no_move;
    ai.pv_end[0] = static_cast<int16_t>(end - 1);
    if (!expected) {
        // The rest of the line answers a half-move that was not played.
        std::fill(game.pv[1] + 1, game.pv[1] + end, no_move);
        ai.pv_end[0] = 0;
    }
}

void Clear_search_state() {
    std::memset(ai.move_index, 0, sizeof ai.move_index);
    std::memset(ai.score, 0, sizeof ai.score);
    std::memset(ai.pv_end, 0, sizeof ai.pv_end);
    std::memset(ai.root_score, 0, sizeof ai.root_score);
    ai.qdepth = 0;
    ai.depth_reached = 0;
    ai.paused = 0;
    ai.pause_ply = 0;
    ai.search_done = 0;
    ai.forced_result = 0;
    ai.poll_count = 0;
}

}  // namespace rw
