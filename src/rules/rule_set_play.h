// A referee for any RuleSet: a game's positions, its legal moves, a move played with its
// captures, how the game stands after it, taking moves back, and perft.
//
// The attackers are kBlack and the defenders kWhite, as on the game's own board. Standalone:
// it neither reads nor writes the rules' shared state (`game`).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/game_status.h"
#include "rules/position.h"
#include "rules/rule_set.h"

namespace rw {

// Why a game ended, or that it goes on: the game's own reasons (rules/game_status.h), where
// each has its name and its words; our own rules reach all but kEdgeFort and kSurrounded, the
// other rule sets all but kMoveLimit.
using RuleEnd = EndReason;

// How the game stands in short, as the search's end test gives it too; RuleGame::Status gives it
// whole (where the king stood, the side without a move), for its name and words.
struct RuleOutcome {
    RuleEnd reason = RuleEnd::kGoingOn;
    int16_t winner = 0;  // kBlack or kWhite; 0 for a draw and while the game goes on
    bool Over() const { return reason != RuleEnd::kGoingOn; }
    friend bool operator==(const RuleOutcome&, const RuleOutcome&) = default;
};

// The end by a position met the third time, by tfr, for the side that made the move (mover).
RuleOutcome Repetition_outcome(Repetition repetition, int16_t mover);

// What a move did: the pieces it took off the board (by the four sides, then by shieldwalls),
// and how the game stands after it. A captured king stays on his square: the game is over.
struct RulePlay {
    std::vector<Square> captures;
    int shieldwall = 0;  // how many of them a shieldwall capture took (the last ones)
    RuleOutcome outcome;
};

class RuleGame {
  public:
    // The rule set's start, the attackers first when it says atkf:y.
    explicit RuleGame(const RuleSet& rules);
    // A position of the rule set's board (cells kBlack, kWhite, kKing or kEmpty; one king) with
    // side to move, judged as it stands: an escaped king, our own rules' king in a trap, a side
    // without a move, an edge fort (attackers to move) or surrounded defenders (defenders to
    // move).
    RuleGame(const RuleSet& rules, const int16_t board[kMaxBoard][kMaxBoard], int16_t side);

    const RuleSet& Rules() const { return rules_; }
    int16_t Side() const { return now().side; }
    int16_t Cell(int row, int col) const { return now().board[row][col]; }
    Square King() const { return now().king; }
    const RuleOutcome& Outcome() const { return now().outcome; }
    // The same whole: with the king's square when he escaped, was captured or stands in an edge
    // fort, and the side to move when it has no legal move (End_words gives its words).
    GameStatus Status() const;
    // Half-moves played since the position the game began from.
    int Half_moves() const { return static_cast<int>(line_.size()) - 1; }

    // Every legal move of the side to move, row 0 upwards, each row from column a, from each
    // piece towards higher rows, lower rows, lower columns, higher columns, nearest first (the
    // order of the game's own Legal_moves). Empty once the game is over.
    std::vector<Move> Legal_moves() const;
    bool Has_legal_move() const;
    bool Is_legal(const Move& m) const;

    // Plays a legal move of the side to move; nothing when the move is not legal or the game is
    // over (the game is then unchanged).
    std::optional<RulePlay> Play(const Move& m);

    // Takes back the last move played; false at the position the game began from.
    bool Take_back();

  private:
    struct Snapshot {
        int16_t board[kMaxBoard][kMaxBoard];
        int16_t side;
        Square king;
        int since_capture;  // the first position of the line with the pieces of this one
        RuleOutcome outcome;
    };
    enum class SquareKind : uint8_t { kPlain, kCorner, kThrone };

    const Snapshot& now() const { return line_.back(); }
    void set_up(const int16_t board[kMaxBoard][kMaxBoard], int16_t side);
    template <typename Visit>
    bool visit_piece_moves(const Snapshot& s, int16_t row, int16_t col, Visit visit) const;
    template <typename Visit>
    bool visit_moves(const Snapshot& s, Visit visit) const;
    bool on_board(int row, int col) const { return row >= 0 && row < n_ && col >= 0 && col < n_; }
    const SpecialSquares* special(int row, int col) const;
    bool may_end_on(int row, int col, int16_t piece) const;
    bool hostile(const Snapshot& s, int row, int col, int16_t piece) const;
    bool captures_with(const Snapshot& s, int row, int col, int16_t side) const;
    bool king_is_weak(const Snapshot& s) const;
    bool king_trapped(const Snapshot& s) const;
    bool linnaean(const Snapshot& s, Square victim, Square throne) const;
    void take_shieldwalls(Snapshot& s, Square to, std::vector<Square>* captures) const;
    bool surrounded(const Snapshot& s) const;
    bool edge_fort(const Snapshot& s) const;
    RuleOutcome judge(const Snapshot& s, bool king_taken) const;

    RuleSet rules_;
    int n_;
    SquareKind kind_[kMaxBoard][kMaxBoard] = {};
    std::vector<Snapshot> line_;  // the positions of the game, the current one last
};

// The number of legal move sequences of the given depth from the game's position: a position
// where the game is over counts once, as one whose side to move has no legal move. The game is
// unchanged afterwards.
uint64_t Rule_perft(RuleGame& game, int depth);

}  // namespace rw
