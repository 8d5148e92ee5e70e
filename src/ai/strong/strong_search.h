// A second search, built for strength by the clock (the personalities' search is another): an
// iterative-deepening principal-variation search with aspiration windows, a transposition
// table, late move reductions, a quiescence search over captures and the king's escapes, and
// an evaluation made for the king's race to the edge. It plays on the rules' own position
// (`game`) with the rules' own make and take-back, and leaves it as it found it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ai/strong/transposition.h"
#include "rules/position.h"
#include "rules/rule_set_play.h"

namespace rw::strong {

// Scores are in hundredths of a piece, seen from the side named; a won game scores kWin less
// the half-moves to the win.
inline constexpr int kWin = 30000;
inline constexpr int kWonScore = kWin - 1000;  // every score beyond this is a proved result
inline constexpr int kMaxDepth = 64;
inline constexpr size_t kDefaultHashMb = 16;
// A draw (a repetition, or no legal move) is worth this much less than an even game to the side
// that searches: it plays on in an even position, and takes a draw only when behind.
inline constexpr int kContempt = 30;

// Milliseconds from some fixed moment; tests give a clock that counts its readings.
class SearchClock {
  public:
    virtual ~SearchClock() = default;
    virtual int64_t now_ms() = 0;
};

// The evaluation's weights (hundredths of a piece per unit of each feature). The numbers in
// Default_weights() come from the tuning program (runeward-tool strong-tune).
struct Weights {
    int white_piece;     // a defender
    int black_piece;     // an attacker
    int open_line;       // a line from the king to the edge, the attackers to move
    int two_open_lines;  // two or more such lines: the king escapes next move
    int escape_route;    // a square the king reaches from which a line is open to the edge
    int king_reach;      // a square the king reaches in one move
    int cordon;          // an attacker on the edge ring or the ring inside it
    int edge_guard;      // an edge square an attacker reaches or holds, of those the king
                         // could use
    int hanging;         // a piece the other side can capture with its next move
    int king_attacker;   // an attacker beside the king
    int king_defender;   // a defender beside the king
    int king_centre;     // the king's distance from the throne (it goes out to escape)
    int tempo;           // the side to move
    int fork;            // a square the king reaches with two lines open from it, the attackers
                         // to move (they must close it; two such squares, or the defenders to
                         // move, count two_open_lines less a third)
    int king_threat;     // the king one attacker short of capture, that attacker able to come,
                         // the defenders to move (the attackers to move take the king)
    int black_lines;     // a half row or half column whose first piece from the edge is an
                         // attacker
    int white_lines;     // ... is a defender or the king
    int white_edge;      // an edge square a defender (or the king) reaches or holds
    // Set by hand, not fitted (the games the fit comes from seldom reach a king with few
    // defenders): against a king with fewer than four defenders, per missing defender, a
    // quarter of these for each square the king reaches and each attacker beside it, so that
    // the attackers close in.
    int lone_king_reach;
    int lone_king_attacker;
    // The attackers' blockade, on boards of 9 x 9 and larger only (7 x 7 plays without it): the
    // king's region is the squares it could walk to, one square at a time, through every square
    // no attacker holds (defenders move away); the attackers close the board by holding lines
    // that cut it off from the edge.
    int region_edge;    // an edge square in the king's region
    int ring_closed;    // the region holds no edge square: the king is shut in
    int region_square;  // a square of the region (a tighter ring is worth more)
    // The attackers' plan for the opening, on boards of 9 x 9 and larger only: the ring that
    // shuts the king in is the diamond of squares as far from the throne as the edge's middle
    // (its points on the edge, its sides the corners' diagonals, joined at their corners so
    // that no piece passes). These count in full while no more than two pieces have been taken
    // and fade out over the next six captures.
    int plan_ring;       // an attacker on the diamond
    int plan_open_edge;  // an edge line with no attacker on it
    int plan_outside;    // a defender outside the diamond (it breaks a ring from outside)
};
// The search's weights for a board size (the larger boards weigh the blockade).
const Weights& Default_weights(int size);
// The weights the search evaluates with when it plays the attackers: on 11 x 11 and 13 x 13 their
// own (the blockade and the opening plan weighed), Default_weights(size) on the other sizes.
const Weights& Attackers_weights(int size);

// The opening plan's terms count opening / kOpeningSteps of their weight.
inline constexpr int kOpeningSteps = 6;

// The features the evaluation weighs, white's side first where a feature has two sides
// (for the tuning program).
struct Features {
    int white_pieces = 0;
    int black_pieces = 0;
    int open_lines = 0;
    int escape_routes = 0;
    int king_reach = 0;
    int cordon = 0;
    int edge_guard = 0;
    int hanging_white = 0;  // defenders black can capture next move
    int hanging_black = 0;  // attackers white can capture next move
    int king_attackers = 0;
    int king_defenders = 0;
    int king_centre = 0;
    int forks = 0;        // squares the king reaches with two or more lines open from them
    int king_threat = 0;  // 1: an attacker moves next to the king and takes it
    int black_lines = 0;
    int white_lines = 0;
    int white_edge = 0;
    int region_edge = 0;  // the blockade's features: 0 on boards below 9 x 9
    int ring_closed = 0;
    int region_squares = 0;
    int plan_ring = 0;  // the opening plan's features: 0 on boards below 9 x 9
    int plan_open_edges = 0;
    int plan_outside = 0;
    int opening = 0;  // how much the plan counts: 0 ... kOpeningSteps
};

// The evaluation of the rules' current position from white's side (positive favours the
// defenders), with the features it found.
int Evaluate(const Weights& w, Features* features = nullptr);

// The terms of the strong search's evaluation on a rule set (other than the entry for our own
// rules): what each feature counts, in the order of RuleWeights's values. The evaluation is the
// sum of each feature times its weight, from the defenders' side.
enum RuleTerm : int {
    kTermDefender,        // the defenders
    kTermAttacker,        // the attackers (the feature negative)
    kTermKingReach,       // squares the king reaches in one move
    kTermEscapeRoute,     // of those, squares from which an escape square is in reach (at most 4)
    kTermEscapeOpen,      // the attackers to move, one escape square open to the king
    kTermEscapeTwo,       // the attackers to move, two or more: the king escapes next move
    kTermFork,            // squares the king reaches with two escapes from them (at most 2; twice
                          // with the defenders to move)
    kTermHangingToMove,   // the side to move can take an enemy piece now (+1 the defenders)
    kTermHanging,         // the pieces of the side to move its opponent threatens (the defenders'
                          // negative)
    kTermKingAttacker,    // attackers beside the king
    kTermKingDefender,    // defenders beside the king
    kTermKingThreat,      // the defenders to move with their king capturable
    kTermTempo,           // the side to move (+1 the defenders)
    kTermCornerDistance,  // corner escape: the king's distance in steps to the nearest corner
    kTermCornerGuard,     // corner escape: attackers on the corners' guard squares (the diagonal
                          // square and the squares two along each edge)
    kTermApproachOpen,    // corner escape: empty squares beside the corners
    kTermKingCornerLine,  // corner escape: the king's open lines to a corner's approach: an empty
                          // edge square beside a corner he reaches in one move
    kTermEdgeGuard,       // edge escape: attackers on the edge
    kTermFortDefender,    // edge forts: defenders beside a king on the edge
    kTermWallFronted,     // shieldwalls: attackers fronted on the edge less defenders fronted
    kTermKingFlanks,      // a weak king: lines through him with an attacker on one side and the
                          // other side empty
    kRuleTerms
};
// Each term's name, as strong-tune prints it.
extern const char* const kRuleTermNames[kRuleTerms];

// The evaluation's weights on a rule set (hundredths of a piece per unit of each feature).
struct RuleWeights {
    int value[kRuleTerms] = {};
};
// The weights the search plays a rule set with: those fitted for it (strong-tune --rules) where
// it is one of the rule sets fitted, the hand-set ones otherwise.
RuleWeights Rule_weights(const RuleSet& rules);
// The weights set by hand for a rule set (by its escape, its king and its board), where a fit
// starts.
RuleWeights Hand_rule_weights(const RuleSet& rules);
// The evaluation's features in the game's position (for strong-tune).
void Rule_features(RuleGame& position, int features[kRuleTerms]);

// How far and how long to think.
struct Limits {
    int depth = kMaxDepth;  // the deepest iteration
    int64_t share_ms = -1;  // the time of the move; -1 to think to the depth only
    int first_depth = 1;    // the first iteration (deeper to search one depth only)
    // The side whose weights the evaluation takes (-1 the attackers, 1 the defenders; 0 the side
    // to move). A player that ponders on the other side's turn names its own side, so that the
    // table it fills there, with the same weights, serves its reply.
    int weights_of = 0;
    // The clock's reading when the move was asked for, from which the share counts (-1: when
    // the search begins).
    int64_t started_ms = -1;
    // Asked where the clock is read (every 512 moves, timed or not): true stops the search,
    // which gives the best move found so far, as when its time is up. The game stops it so for
    // the player's input.
    std::function<bool()> stop;
};

// The clock's rule for beginning another iteration: its first root move, estimated at
// kFirstMoveGrowth times the moves the last iteration's first move made, at the pace of the
// search so far (nodes moves in elapsed_ms), must end before the deadline (milliseconds from the
// search's beginning).
inline constexpr uint64_t kFirstMoveGrowth = 4;
bool First_move_fits(int64_t elapsed_ms, int64_t deadline_ms, uint64_t nodes,
                     uint64_t first_move_nodes);

// What an iteration (or the whole search) found.
struct Report {
    Move move = no_move;
    int score = 0;         // from white's side
    int depth = 0;         // the iteration that gave the move
    bool complete = true;  // false when the iteration was stopped after its first move
    std::vector<Move> line;
    uint64_t nodes = 0;
    int64_t elapsed_ms = 0;
    std::vector<Move> root_moves;  // every legal move, best first
};

class Search {
  public:
    explicit Search(size_t hash_mb = kDefaultHashMb);
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // A new game: the table and the move-ordering tables are emptied.
    void New_game();
    void Set_hash(size_t megabytes);
    // Weights for every size from now on (unless given: Attackers_weights of the size when
    // the search plays the attackers, and Default_weights of the size otherwise).
    void Set_weights(const Weights& weights);
    // Off: Default_weights for both sides too (the benches, which keep their signatures).
    void Set_attackers_weights(bool on);
    // The weights for every rule set's games from now on (nullptr: Rule_weights of each).
    void Set_rule_weights(const RuleWeights* weights);
    TranspositionTable& Table();

    // Thinks about the rules' current position for the side to move and returns its best move
    // (no_move when it has none). With a share of time: iteration after iteration, never past
    // the share; on_iteration hears of each iteration, and of a stopped one whose first move
    // was searched. The game must not be over.
    Report Think(const Limits& limits, SearchClock& clock,
                 const std::function<void(const Report&)>& on_iteration = nullptr);

    // The same for a game of any rule set (our own among them), on the search's own board for
    // the rule set: its moves, captures, end and evaluation follow the game's rules. The game is
    // left as it was found (its moves are taken back and played again to read its line). The
    // game must not be over.
    Report Think(RuleGame& position, const Limits& limits, SearchClock& clock,
                 const std::function<void(const Report&)>& on_iteration = nullptr);
    // Every legal move of the side to move in the game, as the rule search generates them, and
    // how the game stands after its last move by the rule search's end test (for the tests that
    // they agree with the referee).
    static std::vector<Move> Legal_moves(RuleGame& position);
    static RuleOutcome Judged(RuleGame& position);
    // The evaluation of the game's position as a think on it sees it before searching, from
    // white's side (the rule set's start scores 0).
    static int Position_score(RuleGame& position);
    // The number of legal move sequences of the depth from the game's position, by the rule
    // search's generation, captures and end test (as Rule_perft counts them).
    static uint64_t Perft(RuleGame& position, int depth);

    // The moves made inside the searches so far.
    uint64_t Nodes() const;

    // The static test the search ends a line with: +1 the defenders have won, -1 the attackers,
    // 0 neither (the king on the edge, or the king surrounded, as the rules say).
    static int Decided();

    // The key the table knows the rules' current position by (its pieces and the side to move).
    static uint64_t Key();

    // Every legal move of the side to move in the rules' position, as the search generates them.
    static std::vector<Move> Legal_moves();
    // The moves that capture, as the quiescence search generates them.
    static std::vector<Move> Capturing_moves();

    // The search's moves in their generated places with their order values and the place of
    // the first pick, for a table move, two killers and a history of random values (from
    // history_seed), made in one pass (as the search does) or by generate() and then the
    // ordering (as_two_passes); and the first move with its value as the search finds it
    // without generating the moves, where that value is above every history's (special). For
    // the tests that they agree.
    struct Ordering {
        std::vector<Move> moves;
        std::vector<int> values;
        int first_pick = 0;
        bool special = false;
        Move special_first = no_move;
        int special_value = 0;
    };
    static Ordering Ordered_moves(const Move& table_move, const Move& killer0, const Move& killer1,
                                  uint32_t history_seed, bool as_two_passes);

  private:
    struct State;
    struct RuleState;
    std::unique_ptr<State> s_;
    std::unique_ptr<RuleState> r_;  // made by the first search of a rule set's game
    RuleState& rule_state();
};

}  // namespace rw::strong
