// The strong search on any rule set, for its own files only: the evaluation's weights by rule
// set, and the search's state (Search::RuleState) on the rule set's board.
#pragma once

#include <functional>
#include <vector>

#include "ai/strong/internals.h"
#include "ai/strong/rule_board.h"
#include "ai/strong/strong_search.h"
#include "ai/strong/transposition.h"

namespace rw::strong {

// The evaluation of the board from the defenders' side, with what the caller knows: the king's
// escapes in one move (-1: not known).
int Rule_evaluate(const RuleBoard& board, const RuleWeights& w, int escapes = -1);
// Its features (kRuleTerms of them, in the order of the terms).
void Rule_features(const RuleBoard& board, int escapes, int* features);

struct Search::RuleState {
    explicit RuleState(TranspositionTable* t) : table(t) {}
    TranspositionTable* table;
    RuleBoard board;
    RuleWeights weights{};
    RuleSet weighed;           // the rule set the weights and the offset are for
    bool own_weights = false;  // weights given (Set_rule_weights) in place of the rule set's
    RuleWeights given{};
    int offset = 0;  // the evaluation of the rule set's start, taken off

    RuleMove moves[kMaxPly][kMostMoves];
    int order[kMaxPly][kMostMoves];
    RuleMove killers[kMaxPly][2] = {};
    int history[2][kPadCells][kPadCells] = {};  // by side, from-square and to-square
    RuleMove pv[kMaxPly + 1][kMaxPly + 1];
    int pv_length[kMaxPly + 1] = {};
    bool null_before[kMaxPly + 2] = {};
    std::vector<RuleMove> root_moves;
    // What each root move (in root_moves's order) costs for the pieces it leaves to be taken
    // for nothing (set_root_penalties).
    std::vector<int> root_penalties;
    RuleMove iteration_best{};
    int iteration_score = 0;
    int root_depth = 0;
    int root_half_moves = 0;

    uint64_t nodes = 0;
    uint64_t iteration_nodes = 0;
    uint64_t first_move_nodes = 0;
    bool timed = false;
    bool stopped = false;
    int until_poll = 0;
    int64_t hard_deadline = 0;
    int64_t reading_gap = 0;
    int64_t last_reading = 0;
    SearchClock* clock = nullptr;
    const std::function<bool()>* stop = nullptr;
    int contempt = kContempt;

    struct EvalSlot {
        uint64_t key = 0;
        int score = 0;
    };
    static constexpr size_t kEvalSlots = size_t{1} << 15;
    std::vector<EvalSlot> eval_cache = std::vector<EvalSlot>(kEvalSlots);

    void set_rules(const RuleSet& rules);
    int eval(int escapes);
    int& history_of(int side, RuleMove m);
    int draw_score(int ply) const { return ply % 2 == 0 ? -contempt : contempt; }
    // The end of the line for the repetitions and the half-move limit: true with *score set.
    bool repetition(int ply, int* score) const;
    void poll_clock();
    void order_moves(int ply, int count, RuleMove table_move);
    RuleMove pick(int ply, int count, int i);
    void update_pv(int ply, RuleMove m);
    int search(int depth, int alpha, int beta, int ply, bool pv_node);
    int quiesce(int alpha, int beta, int ply, int qply);
    int root_search(int depth, int alpha, int beta);
    // The pieces the side to move leaves to be taken by the reply to m, less those m takes and
    // those it takes back with its next move; -1 where a reply wins the game (the search sees
    // that itself).
    int given_away(RuleMove m);
    // A root move that leaves more pieces to be taken for nothing than another root move costs
    // a piece for each: the evaluation's terms of the king's ways must not buy a piece.
    void set_root_penalties();
};

}  // namespace rw::strong
