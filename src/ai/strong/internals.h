// The strong search's shared internals, for its own files only: the board's lines as masks,
// the keys, the king's facts, and the search's state (Search::State) with its members.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "ai/board_masks.h"
#include "ai/strong/strong_search.h"
#include "ai/strong/transposition.h"
#include "ai/strong/tree_steps.h"
#include "rules/rules.h"

namespace rw::strong {

inline constexpr int kCells = kMaxBoard * kMaxBoard;

// The Zobrist keys: one per piece kind and square, and one for white to move.
struct Zobrist {
    uint64_t piece[3][kCells];  // 0 attacker, 1 defender, 2 king
    uint64_t white_to_move;
    constexpr Zobrist() : piece(), white_to_move() {
        uint64_t x = 0x9E3779B97F4A7C15u;
        const auto next = [&x]() {
            // splitmix64
            x += 0x9E3779B97F4A7C15u;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            return z ^ (z >> 31);
        };
        for (auto& kind : piece) {
            for (uint64_t& k : kind) {
                k = next();
            }
        }
        white_to_move = next();
    }
};
inline constexpr Zobrist kZobrist;

inline int kind_of(int16_t cell) {
    return cell == kBlack ? 0 : cell == kWhite ? 1 : 2;
}

// The board's lines as masks: rows[r] bit c, cols[c] bit r, for one side or every piece.
struct LineMasks {
    // Sixteen lines (those past the board's size empty), so that all can be read at once.
    uint16_t rows[kLines] = {};
    uint16_t cols[kLines] = {};
    void set(int r, int c) {
        rows[r] = static_cast<uint16_t>(rows[r] | (1u << c));
        cols[c] = static_cast<uint16_t>(cols[c] | (1u << r));
    }
    void clear(int r, int c) {
        rows[r] = static_cast<uint16_t>(rows[r] & ~(1u << c));
        cols[c] = static_cast<uint16_t>(cols[c] & ~(1u << r));
    }
    bool has(int r, int c) const { return (rows[r] >> c) & 1u; }
};

// The sliding reach along a line from the game's slide tables.
struct Slider {
    const uint16_t* slides = nullptr;
    int inner = 0;
    int n = 0;
    unsigned inner_squares = 0;  // the squares 1 ... n - 2 of a line, as the table reads them
    unsigned last = 0;           // the last square of a line
    explicit Slider(int size)
        : slides(kSlides.reach + SlideTables::start(size)),
          inner(size - 2),
          n(size),
          inner_squares((1u << (size - 2)) - 1),
          last(1u << (size - 1)) {}
    uint16_t reach(uint16_t pieces, int pos) const {
        return static_cast<uint16_t>(slides[(pos << inner) + ((pieces >> 1) & inner_squares)] &
                                     ~pieces);
    }
    // The lines open from (r, c) to the edge, with the given pieces: 0 ... 4. Always inlined:
    // the end test after every move makes it (as a call, about 1 % more for the whole search).
    [[gnu::always_inline]] int open_lines(const LineMasks& occ, int r, int c) const {
        return lines_to_edge(reach(occ.rows[r], c), reach(occ.cols[c], r));
    }
    // The lines open to the edge of a square's reach along its row and its column.
    int lines_to_edge(unsigned along_row, unsigned along_col) const {
        return ((along_row & 1u) != 0) + ((along_row & last) != 0) + ((along_col & 1u) != 0) +
               ((along_col & last) != 0);
    }
};

// Eight lines of 16 squares, one to a lane (the processor's vectors are no wider, where
// comparisons of wider ones would be made lane by lane), and as signed numbers for comparing
// them (no line uses its sign bit).
typedef uint16_t EightLanes __attribute__((vector_size(16)));
typedef int16_t SignedEightLanes __attribute__((vector_size(16)));

// The eight lines from `at` on, one to a lane.
inline EightLanes eight_lines(const uint16_t* at) {
    EightLanes x;
    std::memcpy(&x, at, sizeof x);
    return x;
}

inline bool beside_throne(int r, int c, int centre) {
    return std::abs(r - centre) + std::abs(c - centre) == 1;
}

// The rules' king test (Count_king_attackers): the attackers beside the king and the last
// empty square beside it (-1 when none), for a caller that made it already.
struct KingTest {
    int16_t around = 0;
    int16_t free_row = -1;
    int16_t free_col = -1;
};

KingTest king_test();

// The end of a line by the rules (Search::Decided()), with the king test it makes (left as it
// is when the king is on the edge).
int decided(KingTest* test);

// The king's squares in one move and the lines open to the edge from each, the king's square
// left empty: the squares, their lines (at most two a square: the escape routes in two moves)
// and the forks (squares with two or more lines). With block (a row's squares to a line), the
// squares that close the forks (the king's way to each and the open lines from it) go into it.
struct KingWays {
    int reach = 0;
    int escape_routes = 0;
    int forks = 0;
};

KingWays king_ways(const LineMasks& occ, const Slider& slider, int kr, int kc, uint16_t* block);

// What the search made of the king in a position already, for the evaluation not to make it
// again: the rules' king test, the lines open from the king's square, and (ways_known) its
// squares in one move.
struct KingFacts {
    KingTest test;
    int open_lines = 0;
    bool ways_known = false;
    KingWays ways;
};

// The evaluation on the position's masks: black's pieces, white's with the king, and both
// (slider: the board size's), with what the caller knows of the king already (known).
int evaluate_masks(const LineMasks& black, const LineMasks& white, const LineMasks& occ,
                   const Slider& slider, const Weights& w, Features* features,
                   const KingFacts* known = nullptr);

// The search's state: the position's masks and key, the path's keys for the repetition rule,
// the move lists and the ordering tables. Its members are defined by subject: position.cpp
// (loading, keys, make and take-back, repetitions), moves.cpp (generation and the capture
// tests), ordering.cpp, evaluation.cpp (the offset), search.cpp (the tree, the quiescence and the
// root's moves) and think.cpp (Think); the steps it shares with the search on a rule set's
// board (tree_steps.h) are its base.
struct Search::State : Tree<Move> {
    explicit State(size_t mb) : table(mb), weights(Default_weights(7)) {}

    TranspositionTable table;
    Weights weights;
    bool own_weights = false;         // given by Set_weights: kept on every size
    bool attackers_weights = true;    // Attackers_weights when the search plays the attackers
    bool weighing_attackers = false;  // the weights in use are Attackers_weights(n)

    int n = 0;
    int centre = 0;
    Slider slider{5};
    LineMasks occ;
    LineMasks side_masks[2];  // 0 black's pieces, 1 white's with the king
    uint64_t key = 0;

    // keys[i]: the key of position i, from the game's last capture on; the root is at
    // root_index and the position at ply p at root_index + p. reset_from[p]: the first index
    // that position p can repeat (after the last capture before it).
    std::vector<uint64_t> keys;
    int root_index = 0;
    int reset_from[kMaxPly + 2] = {};
    int16_t moves_played = 0;

    struct Undo {
        Move move;
        Square captured[3];
        int count;
        uint64_t key;
    };
    Undo undo[kMaxPly + 1];

    Move moves[kMaxPly][kMovesPerPly];
    int order[kMaxPly][kMovesPerPly];
    // pick()'s tournament trees (pick_tree_from[ply]: the first place the ply's tree holds, -1
    // when the ply picks by scanning).
    static constexpr int kPickTreeMoves = 24;
    uint64_t pick_tree[kMaxPly][2 * kMovesPerPly];
    int pick_tree_from[kMaxPly] = {};
    int first_pick[kMaxPly] = {};  // the first of the highest order, found as the ply's moves
                                   // were ordered
    // History by side, from-square and to-square; a move stays in its row or its column, so
    // the to-square is its column (0 ... 12) or 13 + its row: 26 places a square, a table
    // that stays in the nearer caches.
    static constexpr int kHistoryTargets = 2 * kMaxBoard;
    int history[2][kCells][kHistoryTargets] = {};
    int& history_of(int player, const Move& m) {
        return history[player][m.from_row * kMaxBoard + m.from_col]
                      [m.to_row == m.from_row ? m.to_col : kMaxBoard + m.to_row];
    }
    uint64_t total_nodes = 0;
    int weights_side = 0;  // the side whose weights the evaluation takes (0: the side to move)

    void load_position();
    uint64_t key_of_board() const;
    int generate(Move* out) const;
    int generate_onto(Move* out, const LineMasks* targets, bool all_king_moves) const;
    int captures_of(const Move& m) const;
    void capture_squares(uint16_t* out) const;
    int captures_to(const uint16_t* squares, const Move& m) const {
        return ((squares[m.to_row] >> m.to_col) & 1u) != 0 ? captures_of(m) : 0;
    }
    void make(const Move& m, int ply);
    void unmake(int ply);
    bool repeated(int ply) const;
    int open_lines() const { return slider.open_lines(occ, game.king_row, game.king_col); }
    // The king in the position at each ply (its test and open lines), made once by decide()
    // after the move that leads there and read by the node and its evaluation.
    KingFacts king_at[kMaxPly + 2];
    int decide(int ply);
    // The evaluation for the side to move, through a cache by the position's key (the key
    // holds the side to move; the cache is emptied when the weights or the board's size
    // change).
    struct EvalSlot {
        uint64_t key = 0;
        int score = 0;
    };
    static constexpr size_t kEvalSlots = size_t{1} << 15;
    std::vector<EvalSlot> eval_cache = std::vector<EvalSlot>(kEvalSlots);
    int eval(const KingFacts& known) {
        EvalSlot& slot = eval_cache[key & (kEvalSlots - 1)];
        if (slot.key == key && key != 0) {
            return slot.score;
        }
        const int score =
            (evaluate_masks(side_masks[0], side_masks[1], occ, slider, weights, nullptr, &known) +
             offset) *
            game.side;
        slot.key = key;
        slot.score = score;
        return score;
    }
    // Scores relative to the start: the evaluation of the size's start position is taken off,
    // so that an even game scores about 0 (and so does a draw).
    int offset = 0;
    int offset_size = 0;
    void measure_offset();
    int generate_captures(Move* out) const;
    int movers_to(int lr, int lc, Move* out, int count) const;
    bool reaches(const Square& to, int side) const;
    bool king_one_short(const KingTest& test, Square* free_square) const;
    void order_moves(int ply, int count, const Move& table_move);
    int generate_ordered(int ply, const Move& table_move);
    bool special_first(const Move& table_move, const Move& killer0, const Move& killer1,
                       Move* first, int* value) const;
    // The history's changes while a node searches its first move before generating the others
    // (deferring: how many such nodes are open), so that it generates them with the history as
    // it was before: each entry the value it held and its place.
    struct HistoryChange {
        int* entry;
        int value;
    };
    std::vector<HistoryChange> history_log;
    int deferring = 0;
    void add_history(int player, const Move& m, int depth) {
        int& h = history_of(player, m);
        if (deferring > 0) {
            history_log.push_back({&h, h});
        }
        h = std::min(h + depth * depth, 1 << 24);
    }
    void swap_history(size_t from, bool back);
    Move pick(int ply, int count, int i);
    static uint64_t pick_key(int order_value, int place);
    static int pick_place(uint64_t key);
    void build_pick_tree(int ply, int count, int from);
    void update_pick_tree(int ply, int node);
    int search(int depth, int alpha, int beta, int ply, bool pv_node);
    // The quiescence search, and its part after the clock and the repetitions are checked
    // (where search() turns to it, having checked them).
    int quiesce(int alpha, int beta, int ply, int qply);
    int quiesce_checked(int alpha, int beta, int ply, int qply);
    int root_search(int depth, Window& window);
};

// The rules' end of the line after the move into position `ply` (as Decided()); where it goes
// on, the king's test and open lines of the position, for its node. Where the game ends, no
// node is searched there, so its line is emptied here: the line of the move that ended the game
// stops with it (not with the line some earlier search left at that ply).
inline int Search::State::decide(int ply) {
    KingFacts& king = king_at[ply];
    const int result = decided(&king.test);
    if (result == 0) {
        king.open_lines = open_lines();
        king.ways_known = false;
    } else {
        pv_length[ply] = ply;
    }
    return result;
}

}  // namespace rw::strong
