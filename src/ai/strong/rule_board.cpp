// The strong search's position for any rule set: its tables, moves, captures and end test,
// which agree with the referee's (RuleGame) move for move.
#include "ai/strong/rule_board.h"

#include <cstdlib>

#include "ai/strong/internals.h"
#include "rules/edge_fort.h"
#include "rules/shieldwall.h"

namespace rw::strong {

// The strong search's keys (internals.h), by the square's row and column.
uint64_t Rule_key(int piece, int sq) {
    // The padded square is turned back into its row and column, so the index is the same row *
    // kMaxBoard + col that the search's position uses for its keys.
    return kZobrist.piece[piece][row_of(sq) * kMaxBoard + col_of(sq)];
}
uint64_t Rule_white_key() {
    return kZobrist.white_to_move;
}

namespace {

// Each piece not of `side` beside square `to` with a square of the board beyond it, as
// visit(its square, the square beyond, the piece), which is true to stop (the cells are read as
// visit leaves them); true where one stopped it.
template <class Visit>
bool each_enemy_beside(const int8_t* cell, int to, int side, const Visit& visit) {
    // Each of the four neighbours of `to` is tried. `v` is tested against kOff before `b` is read,
    // so `b` lies at most one step into the border, where it reads as kOff.
    for (const int step : kSteps4) {
        const int v = to + step;
        const int b = v + step;
        const int victim = cell[v];
        if (victim == kEmpty || victim == kOff || side_of(victim) == side || cell[b] == kOff) {
            continue;
        }
        // A true from visit ends the walk. Captures uses this to answer at the first capture it
        // finds. Make's visitor always returns false, so all four sides are visited.
        if (visit(v, b, victim)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- Setting up ----

void RuleBoard::set_tables() {
    // Every padded cell starts off the board, with no kind and no flags. Only the n x n inside is
    // then opened, so the border stays kOff and stops every slide and every walk.
    n_ = rules_.size;
    for (int sq = 0; sq < kPadCells; ++sq) {
        cell_[sq] = kOff;
        kind_[sq] = 0;
        escape_[sq] = edge_[sq] = weak_at_[sq] = false;
    }
    inside_ = edge_bits_ = black_ = white_ = Squares{};
    for (const Square& s : rules_.corners.squares) {
        kind_[pad_of(s.row, s.col)] = 1;
    }
    // The throne is written after the corners, so a square listed in both ends up as kind 2.
    for (const Square& s : rules_.throne.squares) {
        kind_[pad_of(s.row, s.col)] = 2;
    }
    // This order gives the index p used by the per-piece tables: 0 for black, 1 for white, 2 for
    // the king. King_escapes reads may_end_[2], and edge_fort reads index 1 for the defenders.
    const int16_t pieces[3] = {kBlack, kWhite, kKing};
    for (int r = 0; r < n_; ++r) {
        for (int c = 0; c < n_; ++c) {
            const int sq = pad_of(r, c);
            cell_[sq] = kEmpty;
            edge_[sq] = r == 0 || c == 0 || r == n_ - 1 || c == n_ - 1;
            inside_.set(sq);
            if (edge_[sq]) {
                edge_bits_.set(sq);
            }
            // Under edge escape any edge square frees the king; otherwise only the corners (kind
            // 1) do.
            escape_[sq] = rules_.escape == Escape::kEdge ? edge_[sq] : kind_[sq] == 1;
            const SpecialSquares* special = kind_[sq] == 1   ? &rules_.corners
                                            : kind_[sq] == 2 ? &rules_.throne
                                                             : nullptr;
            for (int p = 0; p < 3; ++p) {
                const int16_t piece = pieces[p];
                // A piece may end a move on a special square only if that square lets it both stop
                // and re-enter. Plain squares allow every piece to end and to pass.
                may_end_[p][sq] =
                    special == nullptr || Holds_piece(special->stop & special->reenter, piece);
                may_pass_[p][sq] = special == nullptr || Holds_piece(special->pass, piece);
                hostile_full_[p][sq] = special != nullptr && Holds_piece(special->hostile, piece);
                // An empty corner is as hostile as an occupied one. An empty throne uses its own
                // hostile_empty set, or is hostile to the king when the rules' own option says so.
                hostile_empty_[p][sq] =
                    special != nullptr &&
                    (kind_[sq] == 1
                         ? hostile_full_[p][sq]
                         : Holds_piece(special->hostile_empty, piece) ||
                               (piece == kKing && rules_.own.empty_throne_hostile_to_king));
            }
            // weak_at_ marks where the king falls to two enemies on a line. For example, with the
            // king strong at a throne at (5,5), square (5,6) is at distance 1 and stays strong,
            // while (6,6) is at distance 2 and is weak.
            bool weak = rules_.king_strength == KingStrength::kWeak;
            if (rules_.king_strength == KingStrength::kStrongAtThrone) {
                weak = true;
                for (const Square& t : rules_.throne.squares) {
                    if (std::abs(t.row - r) + std::abs(t.col - c) <= 1) {
                        weak = false;
                    }
                }
            }
            weak_at_[sq] = weak;
        }
    }
}

// Anything that is not kBlack, the king included, goes into white_. The key toggles by XOR, so
// lift undoes put exactly.
void RuleBoard::put(int sq, int cell) {
    cell_[sq] = static_cast<int8_t>(cell);
    key_ ^= Rule_key(piece_index(cell), sq);
    (cell == kBlack ? black_ : white_).set(sq);
    if (cell == kKing) {
        king_ = sq;
    }
}

void RuleBoard::lift(int sq) {
    key_ ^= Rule_key(piece_index(cell_[sq]), sq);
    (cell_[sq] == kBlack ? black_ : white_).clear(sq);
    cell_[sq] = kEmpty;
}

// The game is walked back to its first position, recording each move. Both the game and this board
// are then replayed forward, so the game ends where it began and this board matches it.
void RuleBoard::Load(RuleGame& game) {
    // The game's moves back to its first position, then forward again on both boards.
    std::vector<Move> line;
    std::vector<Move> played;
    // Each move is recovered by comparing the position before and after Take_back. The mover is
    // -Side(), because Side() already names the side that moves next.
    while (game.Half_moves() > 0) {
        // The move taken back is found by comparing the two positions.
        int from_r = -1, from_c = -1, to_r = -1, to_c = -1;
        int16_t after[kMaxBoard][kMaxBoard];
        const int16_t mover = static_cast<int16_t>(-game.Side());
        for (int r = 0; r < game.Rules().size; ++r) {
            for (int c = 0; c < game.Rules().size; ++c) {
                after[r][c] = game.Cell(r, c);
            }
        }
        game.Take_back();
        for (int r = 0; r < game.Rules().size; ++r) {
            for (int c = 0; c < game.Rules().size; ++c) {
                const int16_t before = game.Cell(r, c);
                // A square counts as the origin only if it held the mover's piece and is empty
                // after the move. The side test keeps captured enemies, which also went from full
                // to empty, from being taken for it.
                if (before != after[r][c] && before != kEmpty && side_of(before) == mover &&
                    after[r][c] == kEmpty) {
                    from_r = r;
                    from_c = c;
                }
                // The destination is the one square that was empty before the move and full after
                // it.
                if (after[r][c] != kEmpty && before == kEmpty) {
                    to_r = r;
                    to_c = c;
                }
            }
        }
        line.push_back(Move{static_cast<int16_t>(from_r), static_cast<int16_t>(from_c),
                            static_cast<int16_t>(to_r), static_cast<int16_t>(to_c)});
    }
    rules_ = game.Rules();
    set_tables();
    key_ = 0;
    pieces_[0] = pieces_[1] = 0;
    for (int r = 0; r < n_; ++r) {
        for (int c = 0; c < n_; ++c) {
            const int16_t cell = game.Cell(r, c);
            if (cell != kEmpty) {
                put(pad_of(r, c), cell);
                // pieces_ counts the black pieces and the white pieces other than the king; the
                // king adds nothing.
                pieces_[cell == kBlack ? 0 : 1] += cell == kKing ? 0 : 1;
            }
        }
    }
    side_ = game.Side();
    if (side_ == kWhite) {
        key_ ^= Rule_white_key();
    }
    // Both stacks start with the first position: keys_ holds one key per position, and since_
    // holds the index of the first key after the last capture or pass.
    keys_.assign(1, key_);
    since_.assign(1, 0);
    undo_.clear();
    undo_.reserve(1024);
    // The line was collected latest move first, so it is replayed in reverse.
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        game.Play(*it);
        Make(From_move(*it));
    }
}

// ---- Moves ----

int RuleBoard::Generate(RuleMove* out) const {
    // Moves are listed row by row, each piece sliding in four directions until a non-empty cell,
    // the border included. A square may be passable but not an end (no move, the slide goes on),
    // or an end but not passable (one move, then the slide stops).
    int count = 0;
    for (int r = 0; r < n_; ++r) {
        for (int sq = pad_of(r, 0), end = sq + n_; sq < end; ++sq) {
            const int cell = cell_[sq];
            if (cell == kEmpty || side_of(cell) != side_) {
                continue;
            }
            const int p = piece_index(cell);
            for (const int step : kSteps4) {
                for (int to = sq + step; cell_[to] == kEmpty; to += step) {
                    if (may_end_[p][to]) {
                        out[count++] = RuleMove{static_cast<uint8_t>(sq), static_cast<uint8_t>(to)};
                    }
                    if (!may_pass_[p][to]) {
                        break;
                    }
                }
            }
        }
    }
    return count;
}

bool RuleBoard::Has_move() const {
    // All moves are generated into a buffer just to learn whether there is one.
    RuleMove moves[kMostMoves];
    return Generate(moves) > 0;
}

// Whether a piece of `side` can slide to `sq`: from `sq`, each direction is walked to its first
// occupied cell, and that piece must belong to `side`, be allowed to end on `sq`, and be allowed
// to pass every square in between.
bool RuleBoard::Reaches(int sq, int side) const {
    for (const int step : kSteps4) {
        int at = sq + step;
        while (cell_[at] == kEmpty) {
            at += step;
        }
        const int cell = cell_[at];
        if (cell == kOff || side_of(cell) != side || !may_end_[piece_index(cell)][sq]) {
            continue;
        }
        bool passes = true;
        // The loop tests only the squares strictly between `sq` and the piece; `sq` itself is
        // covered by may_end_.
        for (int q = sq + step; q != at && passes; q += step) {
            passes = may_pass_[piece_index(cell)][q];
        }
        if (passes) {
            return true;
        }
    }
    return false;
}

// Counts the escape squares that the king reaches in one move from where it stands.
int RuleBoard::King_escapes() const {
    int count = 0;
    for (const int step : kSteps4) {
        for (int to = king_ + step; cell_[to] == kEmpty; to += step) {
            if (escape_[to] && may_end_[2][to]) {
                ++count;
            }
            if (!may_pass_[2][to]) {
                break;
            }
        }
    }
    return count;
}

// ---- Captures ----

bool RuleBoard::king_trapped() const {
    // This test covers only the strong king, which is taken when all four neighbours are attackers
    // or hostile squares. A neighbour off the board means a king on the edge, which is never
    // trapped here.
    if (weak_at_[king_]) {
        return false;
    }
    for (const int step : kSteps4) {
        const int at = king_ + step;
        if (cell_[at] == kOff || (cell_[at] != kBlack && !Hostile(at, 2))) {
            return false;
        }
    }
    return true;
}

// Whether one black move captures the king; `free` receives the square that move goes to. The weak
// case needs an empty near side and a far side closed by a black piece or a hostile square.
bool RuleBoard::King_capturable(int* free) const {
    if (weak_at_[king_]) {
        // Two on a line: one side closed, the other empty and reached by an attacker.
        for (const int step : kSteps4) {
            const int near = king_ + step;
            const int far = king_ - step;
            if (cell_[far] == kOff || cell_[near] != kEmpty) {
                continue;
            }
            const bool closed = captures_with(far, kBlack) || Hostile(far, 2);
            if (closed && Reaches(near, kBlack)) {
                if (free != nullptr) {
                    *free = near;
                }
                return true;
            }
        }
        return false;
    }
    // Four sides: three closed, the fourth empty and reached by an attacker.
    int open = -1;
    // The strong case needs exactly one empty neighbour, with every other neighbour black or
    // hostile. A border cell, a white piece or a second empty square rules the capture out.
    for (const int step : kSteps4) {
        const int at = king_ + step;
        if (cell_[at] == kOff) {
            return false;
        }
        if (cell_[at] == kBlack || Hostile(at, 2)) {
            continue;
        }
        if (cell_[at] != kEmpty || open >= 0) {
            return false;
        }
        open = at;
    }
    if (open >= 0 && Reaches(open, kBlack)) {
        if (free != nullptr) {
            *free = open;
        }
        return true;
    }
    return false;
}

// A defender beside an occupied throne is taken when the throne's other three neighbours are all
// attackers. Here `throne` is the square beyond the victim.
bool RuleBoard::linnaean(int victim, int throne) const {
    if (!rules_.linnaean || kind_[throne] != 2 || cell_[throne] != kKing ||
        cell_[victim] != kWhite) {
        return false;
    }
    for (const int step : kSteps4) {
        const int at = throne + step;
        if (at != victim && cell_[at] != kBlack) {
            return false;
        }
    }
    return true;
}

int RuleBoard::King_free() const {
    int free = -1;
    // A free square is reported only when black is to move and the king is strong where it stands.
    // Otherwise -1 is returned, and the weak king's capture is found by the custodian test in
    // Captures.
    if (side_ == kBlack && !weak_at_[king_] && !King_capturable(&free)) {
        free = -1;
    }
    return free;
}

bool RuleBoard::Captures(RuleMove m) const {
    return Captures(m, King_free());
}

// Predicts whether move `m` captures, without making it. Because cell_ still shows the piece at
// m.from, a far square equal to m.from is judged as it will be after the move: empty, and hostile
// only through hostile_empty_.
bool RuleBoard::Captures(RuleMove m, int king_free) const {
    const int piece = cell_[m.from];
    const int side = side_of(piece);
    if (Armed(piece) && each_enemy_beside(cell_, m.to, side, [&](int v, int b, int victim) {
            const bool trapped = (b != m.from && captures_with(b, side)) ||
                                 (b == m.from ? hostile_empty_[piece_index(victim)][b]
                                              : Hostile(b, piece_index(victim)));
            // The king falls to a two-sided capture only where it is weak. Other victims may also
            // fall to the linnaean rule.
            return victim == kKing ? trapped && weak_at_[v] : trapped || linnaean(v, b);
        })) {
        return true;
    }
    // Moving onto the king's free square completes a four-sided capture.
    if (side == kBlack && king_free == m.to) {
        return true;
    }
    // This answer can be true without a capture. Any enemy on the edge beside the target square
    // makes it true, and the search learns the result by making the move.
    if (rules_.shieldwall != Shieldwall::kNone && (edge_[m.to] || !rules_.shieldwall_flank_only)) {
        // A possible shieldwall: an enemy on the edge beside the square moved to (the move
        // closes a flank, or a front where any move closing the row takes it); the search makes
        // the move to know.
        for (const int step : kSteps4) {
            const int at = m.to + step;
            if (edge_[at] && cell_[at] != kEmpty && side_of(cell_[at]) != side) {
                return true;
            }
        }
    }
    return false;
}

// The shieldwalls the move to `to` takes (shieldwall.h), kept in the take-back's record.
void RuleBoard::take_shieldwalls(int to, Undo& u) {
    struct OnBoard {
        RuleBoard& b;
        Undo& u;
        int side;
        bool enemy(int r, int c) const {
            const int cell = b.cell_[pad_of(r, c)];
            return cell != kEmpty && side_of(cell) == -side;
        }
        bool mover(int r, int c) const { return b.captures_with(pad_of(r, c), side); }
        bool closing_corner(int r, int c) const {
            const int q = pad_of(r, c);
            return b.rules_.shieldwall == Shieldwall::kStrong && b.kind_[q] == 1 &&
                   b.cell_[q] == kEmpty;
        }
        void take(int r, int c) {
            const int q = pad_of(r, c);
            // Shieldwalls never take the king, and the record holds at most kMostCaptures entries.
            if (b.cell_[q] != kKing && u.count < kMostCaptures) {
                u.captured[u.count] = static_cast<uint8_t>(q);
                u.cells[u.count++] = b.cell_[q];
                b.lift(q);
            }
        }
    };
    OnBoard board{*this, u, side_};
    Take_shieldwalls(n_, rules_.shieldwall_flank_only, row_of(to), col_of(to), board);
}

// ---- Playing ----

void RuleBoard::Make(RuleMove m) {
    // The piece is lifted before it is put, so m.from is already empty when the neighbours are
    // judged. This is why Make needs no special case for m.from, unlike Captures.
    undo_.emplace_back();
    Undo& u = undo_.back();
    u.move = m;
    const int piece = cell_[m.from];
    const int side = side_;
    lift(m.from);
    put(m.to, piece);

    // 1. The enemies beside the square moved to, against a piece of the mover's or a hostile
    // square.
    if (Armed(piece)) {
        each_enemy_beside(cell_, m.to, side, [&](int v, int b, int victim) {
            const bool trapped = captures_with(b, side) || Hostile(b, piece_index(victim));
            if (victim == kKing) {
                // A captured king is only flagged, never lifted: it stays on the board, and
                // Judge_position reads king_taken.
                u.king_taken = u.king_taken || (trapped && weak_at_[v]);
            } else if (trapped || linnaean(v, b)) {
                u.captured[u.count] = static_cast<uint8_t>(v);
                u.cells[u.count++] = static_cast<int8_t>(victim);
                lift(v);
            }
            return false;
        });
    }
    // 2. Shieldwalls (a flank is on the edge; a front square on the second line).
    if (rules_.shieldwall != Shieldwall::kNone) {
        take_shieldwalls(m.to, u);
    }
    // 3. A king taken on four sides.
    const bool beside_king = side == kBlack && (m.to == king_ + 1 || m.to == king_ - 1 ||
                                                m.to == king_ + kPad || m.to == king_ - kPad);
    if ((beside_king || rules_.own.king_taken_after_any_move) && king_trapped()) {
        u.king_taken = true;
    }
    for (int i = 0; i < u.count; ++i) {
        // u.cells never holds the king: step 1 only flags it and take_shieldwalls skips it. So
        // every non-black cell here is a white piece.
        --pieces_[u.cells[i] == kBlack ? 0 : 1];
    }
    // 4. The turn passes.
    side_ = -side_;
    key_ ^= Rule_white_key();
    u.since = since_.back();
    // After a capture the new position opens a new repetition window (its index is keys_.size()
    // before the push); otherwise the window carries on.
    since_.push_back(u.count > 0 ? static_cast<int>(keys_.size()) : since_.back());
    keys_.push_back(key_);
}

void RuleBoard::Take_back() {
    const Undo& u = undo_.back();
    keys_.pop_back();
    since_.pop_back();
    side_ = -side_;
    key_ ^= Rule_white_key();
    // Captures are restored in the reverse order of their lifting, and the moved piece last. Each
    // XOR on the key cancels the one made in Make.
    for (int i = u.count - 1; i >= 0; --i) {
        put(u.captured[i], u.cells[i]);
        ++pieces_[u.cells[i] == kBlack ? 0 : 1];
    }
    const int piece = cell_[u.move.to];
    lift(u.move.to);
    put(u.move.from, piece);
    undo_.pop_back();
}

void RuleBoard::Pass() {
    side_ = -side_;
    key_ ^= Rule_white_key();
    // A pass also opens a new repetition window, so positions before it are never counted as
    // repeats.
    since_.push_back(static_cast<int>(keys_.size()));
    keys_.push_back(key_);
}

void RuleBoard::Take_back_pass() {
    keys_.pop_back();
    since_.pop_back();
    side_ = -side_;
    key_ ^= Rule_white_key();
}

// ---- The end ----

int RuleBoard::Repeats(int within) const {
    // Earlier positions are compared in steps of 2, so only positions with the same side to move
    // count. For example, with 9 keys, since_.back() 0 and within 4, first is max(0, 4) = 4 and
    // keys 6 and 4 are checked.
    const int current = static_cast<int>(keys_.size()) - 1;
    int earlier = 0;
    const int first = within >= 0 ? std::max(since_.back(), current - within) : since_.back();
    for (int i = current - 2; i >= first; i -= 2) {
        earlier += keys_[static_cast<size_t>(i)] == key_;
    }
    return earlier;
}

RuleOutcome RuleBoard::Judge_position() const {
    // mover is the side that has just moved. Escape is judged before capture, then the edge fort
    // after a white move and the surround after a black move.
    const int mover = -side_;
    if (escape_[king_]) {
        return {RuleEnd::kKingEscaped, kWhite};
    }
    if (!undo_.empty() && undo_.back().king_taken) {
        return {RuleEnd::kKingCaptured, kBlack};
    }
    if (rules_.edge_fort && mover == kWhite && edge_[king_] && edge_fort()) {
        return {RuleEnd::kEdgeFort, kWhite};
    }
    if (rules_.surround && mover == kBlack && surrounded()) {
        return {RuleEnd::kSurrounded, kBlack};
    }
    return {};
}

RuleOutcome RuleBoard::Judge(int no_move) const {
    const RuleOutcome position = Judge_position();
    if (position.Over()) {
        return position;
    }
    const int16_t mover = static_cast<int16_t>(-side_);
    // Two earlier occurrences make the current one the third.
    if (rules_.repetition != Repetition::kIgnored && Repeats() >= 2) {
        return Repetition_outcome(rules_.repetition, mover);
    }
    if (rules_.own.move_limit > 0 && Half_moves() >= rules_.own.move_limit) {
        return {RuleEnd::kMoveLimit, 0};
    }
    // A negative no_move asks for moves to be generated. A positive one states there are none, and
    // zero states there is one.
    if (no_move < 0 ? !Has_move() : no_move > 0) {
        return {RuleEnd::kNoLegalMove, rules_.own.no_move_draws ? int16_t{0} : mover};
    }
    return {};
}

bool RuleBoard::surrounded() const {
    // The defenders' flood through every square but the attackers', four words at a time: the
    // squares one step from the flood (a step of kPad along the columns, of 1 along the rows; the
    // border is outside the board) added until it reaches the edge or grows no more.
    constexpr int kSteps[2] = {1, kPad};
    // open is every board square without an attacker. The flood starts from the defenders, the
    // king included, so a defender already on the edge ends the test at once.
    Squares open;
    Squares flood;
    for (int i = 0; i < 4; ++i) {
        open.w[i] = inside_.w[i] & ~black_.w[i];
        flood.w[i] = white_.w[i];
    }
    for (;;) {
        uint64_t reached = 0;
        for (int i = 0; i < 4; ++i) {
            reached |= flood.w[i] & edge_bits_.w[i];
        }
        if (reached != 0) {
            return false;
        }
        Squares grown = flood;
        for (const int k : kSteps) {
            for (int i = 0; i < 4; ++i) {
                // Each word shifts by one square along the row or by kPad along the column, and
                // the bits that cross a word boundary are carried from the neighbouring word. Bits
                // pushed into the border are cleared by the mask with open.
                const uint64_t up = flood.w[i] << k | (i > 0 ? flood.w[i - 1] >> (64 - k) : 0);
                const uint64_t down = flood.w[i] >> k | (i < 3 ? flood.w[i + 1] << (64 - k) : 0);
                grown.w[i] |= up | down;
            }
        }
        bool same = true;
        for (int i = 0; i < 4; ++i) {
            grown.w[i] &= open.w[i];
            same = same && grown.w[i] == flood.w[i];
        }
        // The flood only grows inside open, so a pass that adds nothing means a fixed point that
        // never touched the edge: the defenders are enclosed.
        if (same) {
            return true;
        }
        flood = grown;
    }
}

// The edge fort's test (edge_fort.h) on the bordered board.
bool RuleBoard::edge_fort() const {
    struct OnBoard {
        const RuleBoard& b;
        int piece(int r, int c) const { return b.cell_[pad_of(r, c)]; }
        bool king_may_end(int r, int c) const { return b.may_end_[2][pad_of(r, c)]; }
        bool throne(int r, int c) const { return b.kind_[pad_of(r, c)] == 2; }
        // A special square counts as hostile to the defenders (piece index 1) whether it is full
        // or empty.
        bool hostile_to_defenders(int r, int c) const {
            const int q = pad_of(r, c);
            return b.kind_[q] != 0 && (b.hostile_full_[1][q] || b.hostile_empty_[1][q]);
        }
    };
    return Edge_fort(n_, rules_.linnaean, rules_.shieldwall != Shieldwall::kNone, row_of(king_),
                     col_of(king_), OnBoard{*this});
}

}  // namespace rw::strong
