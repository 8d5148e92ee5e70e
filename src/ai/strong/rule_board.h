// The strong search's position for any rule set: a bordered board with the rule set's squares
// as tables, its moves, make and take-back with the captures, the end of the game after a move,
// and the threats on the king the search and the evaluation ask about.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/rule_set.h"
#include "rules/rule_set_play.h"

namespace rw::strong {

// The board with a border of one square: square (r, c) is at (r + 1) * kPad + c + 1.
inline constexpr int kPad = kMaxBoard + 2;
inline constexpr int kPadCells = kPad * kPad;
inline constexpr int8_t kOff = 3;  // a border square (the cells are kEmpty, kBlack, kWhite,
                                   // kKing)
inline constexpr int kSteps4[4] = {kPad, -kPad, -1, 1};
inline constexpr int kMostMoves = 512;
inline constexpr int kMostCaptures = 64;

inline int pad_of(int row, int col) {
    return (row + 1) * kPad + col + 1;
}
inline int row_of(int sq) {
    return sq / kPad - 1;
}
inline int col_of(int sq) {
    return sq % kPad - 1;
}

// A move as two squares of the bordered board.
struct RuleMove {
    uint8_t from = 0;
    uint8_t to = 0;
    friend bool operator==(const RuleMove&, const RuleMove&) = default;
};
inline Move To_move(RuleMove m) {
    return Move{static_cast<int16_t>(row_of(m.from)), static_cast<int16_t>(col_of(m.from)),
                static_cast<int16_t>(row_of(m.to)), static_cast<int16_t>(col_of(m.to))};
}
inline RuleMove From_move(const Move& m) {
    return RuleMove{static_cast<uint8_t>(pad_of(m.from_row, m.from_col)),
                    static_cast<uint8_t>(pad_of(m.to_row, m.to_col))};
}

// 0 an attacker, 1 a defender, 2 the king (the index of the tables by piece).
inline int piece_index(int cell) {
    return cell == kBlack ? 0 : cell == kWhite ? 1 : 2;
}
inline int side_of(int cell) {
    return cell == kKing ? kWhite : cell;
}

class RuleBoard {
  public:
    // Sets the board up for the rule set (its tables) at the game's current position, with the
    // game's line of positions for the repetitions: the game is taken back to its first
    // position and played forward again, and is left as it was.
    void Load(RuleGame& game);

    const RuleSet& Rules() const { return rules_; }
    int Size() const { return n_; }
    int Side() const { return side_; }
    int King() const { return king_; }
    int Cell(int sq) const { return cell_[sq]; }
    uint64_t Key() const { return key_; }
    int Pieces(int side) const { return pieces_[side == kBlack ? 0 : 1]; }
    int Half_moves() const { return static_cast<int>(keys_.size()) - 1; }

    // Every legal move of the side to move, in RuleGame::Legal_moves's order; the count.
    int Generate(RuleMove* out) const;
    bool Has_move() const;
    // Whether the move of the side to move captures (a piece, a shieldwall or the king).
    bool Captures(RuleMove m) const;
    // The same, with the square (or -1) on which an attacker's move would take a king strong
    // where he stands (King_capturable's free square), which the caller worked out once for all
    // the moves of a position.
    bool Captures(RuleMove m, int king_free) const;
    // King_capturable's free square where the king is strong where he stands, the attackers to
    // move; -1 otherwise (what Captures asks of every attacker's move).
    int King_free() const;

    // Plays a legal move; Take_back takes the last one back.
    void Make(RuleMove m);
    void Take_back();
    // A pass (the search's null move): the other side to move, no repetition across it.
    void Pass();
    void Take_back_pass();
    // What the last move took: the number of pieces, and whether it took the king.
    int Last_captures() const { return undo_.empty() ? 0 : undo_.back().count; }

    // How the game stands after the last move, as RuleGame judges it (no_move: whether the side
    // to move has no legal move, asked only when the rest goes on; -1 works it out).
    RuleOutcome Judge(int no_move = -1) const;
    // The same but for the repetitions and the side without a move (the search asks these
    // itself): the escape, the king taken, an edge fort, surrounded defenders.
    RuleOutcome Judge_position() const;
    // Times the current position occurred before, since the last capture; within the last
    // `within` half-moves only when within >= 0.
    int Repeats(int within = -1) const;

    // Whether a piece of the side may end a move on sq (empty) this move, coming along a line.
    bool Reaches(int sq, int side) const;
    // The king's escape squares in one move (count), and the king's moves.
    int King_escapes() const;
    // Whether the attackers to move could take the king with their next move (free: the square
    // they would move onto).
    bool King_capturable(int* free = nullptr) const;

    // The tables of the rule set's squares.
    bool Escape_square(int sq) const { return escape_[sq]; }
    bool Corner(int sq) const { return kind_[sq] == 1; }
    bool Throne(int sq) const { return kind_[sq] == 2; }
    bool May_end(int piece, int sq) const { return may_end_[piece][sq]; }
    bool May_pass(int piece, int sq) const { return may_pass_[piece][sq]; }
    bool Hostile(int sq, int piece) const {
        return cell_[sq] != kEmpty || kind_[sq] == 1 ? hostile_full_[piece][sq]
                                                     : hostile_empty_[piece][sq];
    }
    bool King_weak_at(int sq) const { return weak_at_[sq]; }
    bool Armed(int cell) const { return cell != kKing || rules_.king_armed; }

  private:
    // A set of the bordered board's squares, for the surround's flood (four 64-bit words).
    struct Squares {
        uint64_t w[4] = {};
        void set(int sq) { w[sq >> 6] |= uint64_t{1} << (sq & 63); }
        void clear(int sq) { w[sq >> 6] &= ~(uint64_t{1} << (sq & 63)); }
    };
    struct Undo {
        RuleMove move;
        int count = 0;
        uint8_t captured[kMostCaptures];
        int8_t cells[kMostCaptures];
        bool king_taken = false;
        int since = 0;
    };
    void set_tables();
    void put(int sq, int cell);
    void lift(int sq);
    bool captures_with(int sq, int side) const {
        const int c = cell_[sq];
        return c != kEmpty && c != kOff && side_of(c) == side && Armed(c);
    }
    bool king_trapped() const;
    bool linnaean(int victim, int throne) const;
    void take_shieldwalls(int to, Undo& u);
    bool surrounded() const;
    bool edge_fort() const;

    RuleSet rules_;
    int n_ = 0;
    int8_t cell_[kPadCells] = {};
    uint8_t kind_[kPadCells] = {};  // 0 plain, 1 corner, 2 throne
    bool may_end_[3][kPadCells] = {};
    bool may_pass_[3][kPadCells] = {};
    bool hostile_full_[3][kPadCells] = {};
    bool hostile_empty_[3][kPadCells] = {};
    bool escape_[kPadCells] = {};
    bool edge_[kPadCells] = {};
    bool weak_at_[kPadCells] = {};
    Squares inside_;     // the board's squares
    Squares edge_bits_;  // its edge squares
    Squares black_;      // the attackers
    Squares white_;      // the defenders and the king
    int side_ = kBlack;
    int king_ = 0;
    int pieces_[2] = {};
    uint64_t key_ = 0;
    std::vector<uint64_t> keys_;  // every position's key, from the game's first
    std::vector<int> since_;      // each position's first index with its pieces
    std::vector<Undo> undo_;
};

// The keys of the rule search's positions: one per piece kind and bordered square (the strong
// search's own keys), and one for the defenders to move.
uint64_t Rule_key(int piece, int sq);
uint64_t Rule_white_key();

}  // namespace rw::strong
