// The strong search's interface: the Search class's set-up, its tables and the views of its
// moves that the tests compare (Search::Think is in think.cpp).
#include "ai/strong/internals.h"
#include "ai/strong/rule_search.h"

namespace rw::strong {

// Sets up the strong search's State and exposes views of it for the tests. The constructor makes
// the State with a table of hash_mb megabytes, and the setters change that State's table, weights
// and move-ordering tables in place. New_game also clears the rule search's RuleState when one
// exists. The static views each build a throwaway State with a table of 0 megabytes, load the
// rules' position into it, and read its generation, ordering or key, leaving any live search
// untouched.
Search::Search(size_t hash_mb) : s_(std::make_unique<State>(hash_mb)) {}
Search::~Search() = default;

void Search::New_game() {
    s_->table.Clear();
    std::memset(s_->history, 0, sizeof s_->history);
    for (auto& k : s_->killers) {
        k[0] = k[1] = no_move;
    }
    // r_ exists only after a rule set's first search; when it does, its history and killers are
    // cleared too.
    if (r_) {
        std::memset(r_->history, 0, sizeof r_->history);
        for (auto& k : r_->killers) {
            k[0] = k[1] = RuleMove{};
        }
    }
}

void Search::Set_hash(size_t megabytes) {
    s_->table.Resize(megabytes);
}

void Search::Set_weights(const Weights& weights) {
    s_->weights = weights;
    s_->own_weights = true;
    s_->offset_size = 0;
}

void Search::Set_attackers_weights(bool on) {
    s_->attackers_weights = on;
}

TranspositionTable& Search::Table() {
    return s_->table;
}

uint64_t Search::Nodes() const {
    return s_->total_nodes;
}

int Search::Decided() {
    KingTest test;
    return decided(&test);
}

uint64_t Search::Key() {
    const auto s = std::make_unique<State>(0);
    s->n = game.params.board_size;
    return s->key_of_board();
}

std::vector<Move> Search::Legal_moves() {
    const auto s = std::make_unique<State>(0);
    s->load_position();
    const int count = s->generate(s->moves[0]);
    return std::vector<Move>(s->moves[0], s->moves[0] + count);
}

std::vector<Move> Search::Capturing_moves() {
    const auto s = std::make_unique<State>(0);
    s->load_position();
    const int count = s->generate_captures(s->moves[0]);
    return std::vector<Move>(s->moves[0], s->moves[0] + count);
}

Search::Ordering Search::Ordered_moves(const Move& table_move, const Move& killer0,
                                       const Move& killer1, uint32_t history_seed,
                                       bool as_two_passes) {
    const auto s = std::make_unique<State>(0);
    s->load_position();
    uint32_t x = history_seed;
    for (auto& side : s->history) {
        for (auto& from : side) {
            for (int& h : from) {
                // One linear congruential step per entry, taking the top 8 bits, so the same seed
                // always gives the same histories.
                x = x * 1664525u + 1013904223u;
                h = static_cast<int>(x >> 24);  // 0 ... 255: ties are common
            }
        }
    }
    s->killers[0][0] = killer0;
    s->killers[0][1] = killer1;
    int count = 0;
    // Two passes run generate() and then order_moves(); one pass runs the search's own
    // generate_ordered(), so the tests can compare the two results.
    if (as_two_passes) {
        count = s->generate(s->moves[0]);
        s->order_moves(0, count, table_move);
    } else {
        count = s->generate_ordered(0, table_move);
    }
    Ordering out;
    out.moves.assign(s->moves[0], s->moves[0] + count);
    out.values.assign(s->order[0], s->order[0] + count);
    out.first_pick = s->first_pick[0];
    out.special =
        s->special_first(table_move, killer0, killer1, &out.special_first, &out.special_value);
    return out;
}

}  // namespace rw::strong
