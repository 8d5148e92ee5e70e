// The referee of any RuleSet: legal moves, captures, the end of the game and perft.
#include "rules/rule_set_play.h"

#include <cstdlib>
#include <cstring>

#include "rules/edge_fort.h"
#include "rules/shieldwall.h"

namespace rw {
namespace {

constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

// Whether a cell holds a piece of the side (the king is the defenders').
bool of_side(int16_t cell, int16_t side) {
    return cell != kEmpty && (cell == kKing ? kWhite : cell) == side;
}

}  // namespace

// ---- Setting up ----

RuleGame::RuleGame(const RuleSet& rules) : rules_(rules), n_(rules.size) {
    set_up(rules.layout, rules.Side_to_move_first());
}

RuleGame::RuleGame(const RuleSet& rules, const int16_t board[kMaxBoard][kMaxBoard], int16_t side)
    : rules_(rules), n_(rules.size) {
    set_up(board, side);
}

void RuleGame::set_up(const int16_t board[kMaxBoard][kMaxBoard], int16_t side) {
    for (const Square& s : rules_.corners.squares) {
        kind_[s.row][s.col] = SquareKind::kCorner;
    }
    for (const Square& s : rules_.throne.squares) {
        kind_[s.row][s.col] = SquareKind::kThrone;
    }
    Snapshot s{};
    s.side = side == kWhite ? kWhite : kBlack;
    s.king = no_capture;
    for (int row = 0; row < n_; ++row) {
        for (int col = 0; col < n_; ++col) {
            const int16_t cell = board[row][col];
            if (cell == kBlack || cell == kWhite || cell == kKing) {
                s.board[row][col] = cell;
            }
            if (cell == kKing) {
                s.king = {static_cast<int16_t>(row), static_cast<int16_t>(col)};
            }
        }
    }
    line_.reserve(64);
    line_.push_back(s);
    // Judged as it stands: the trap that takes the king after any move, and what the side that
    // moved last could have brought about.
    line_.back().outcome =
        judge(line_.back(), rules_.own.king_taken_after_any_move && king_trapped(line_.back()));
}

// ---- Squares ----

const SpecialSquares* RuleGame::special(int row, int col) const {
    switch (kind_[row][col]) {
        case SquareKind::kCorner:
            return &rules_.corners;
        case SquareKind::kThrone:
            return &rules_.throne;
        case SquareKind::kPlain:
            break;
    }
    return nullptr;
}

bool RuleGame::may_end_on(int row, int col, int16_t piece) const {
    const SpecialSquares* sq = special(row, col);
    return sq == nullptr || Holds_piece(sq->stop & sq->reenter, piece);
}

// Whether the square is hostile to the piece: a corner by corh, the throne by cenh while
// occupied and by cenhe (and in our own rules to the king) while empty; no other square, nor
// the board's edge.
bool RuleGame::hostile(const Snapshot& s, int row, int col, int16_t piece) const {
    const SpecialSquares* sq = special(row, col);
    if (sq == nullptr) {
        return false;
    }
    if (kind_[row][col] == SquareKind::kCorner || s.board[row][col] != kEmpty) {
        return Holds_piece(sq->hostile, piece);
    }
    return Holds_piece(sq->hostile_empty, piece) ||
           (piece == kKing && rules_.own.empty_throne_hostile_to_king);
}

// Whether the square holds a piece that takes part in the side's captures (the king by ka).
bool RuleGame::captures_with(const Snapshot& s, int row, int col, int16_t side) const {
    const int16_t cell = s.board[row][col];
    return of_side(cell, side) && (cell != kKing || rules_.king_armed);
}

// ---- Moves ----

// Calls visit(move) for each legal move of the piece on (row, col), in the order of
// Legal_moves, until it returns false; false when it was stopped.
template <typename Visit>
bool RuleGame::visit_piece_moves(const Snapshot& s, int16_t row, int16_t col, Visit visit) const {
    const int16_t piece = s.board[row][col];
    for (const auto& d : kSteps) {
        for (int r = row + d[0], c = col + d[1]; on_board(r, c) && s.board[r][c] == kEmpty;
             r += d[0], c += d[1]) {
            if (may_end_on(r, c, piece) &&
                !visit(Move{row, col, static_cast<int16_t>(r), static_cast<int16_t>(c)})) {
                return false;
            }
            // A special square stops the pieces that may not pass over it.
            const SpecialSquares* sq = special(r, c);
            if (sq != nullptr && !Holds_piece(sq->pass, piece)) {
                break;
            }
        }
    }
    return true;
}

// The same for every piece of the side to move.
template <typename Visit>
bool RuleGame::visit_moves(const Snapshot& s, Visit visit) const {
    for (int16_t row = 0; row < n_; ++row) {
        for (int16_t col = 0; col < n_; ++col) {
            if (of_side(s.board[row][col], s.side) && !visit_piece_moves(s, row, col, visit)) {
                return false;
            }
        }
    }
    return true;
}

std::vector<Move> RuleGame::Legal_moves() const {
    std::vector<Move> moves;
    if (!Outcome().Over()) {
        visit_moves(now(), [&moves](const Move& m) {
            moves.push_back(m);
            return true;
        });
    }
    return moves;
}

bool RuleGame::Has_legal_move() const {
    return !Outcome().Over() && !visit_moves(now(), [](const Move&) { return false; });
}

bool RuleGame::Is_legal(const Move& m) const {
    if (Outcome().Over() || !on_board(m.from_row, m.from_col) || !on_board(m.to_row, m.to_col) ||
        !of_side(Cell(m.from_row, m.from_col), Side())) {
        return false;
    }
    bool found = false;
    visit_piece_moves(now(), m.from_row, m.from_col, [&m, &found](const Move& legal) {
        found = legal == m;
        return !found;
    });
    return found;
}

// ---- Captures ----

// Whether the king may be taken two on a line here (ks:w, or ks:c away from the throne).
bool RuleGame::king_is_weak(const Snapshot& s) const {
    switch (rules_.king_strength) {
        case KingStrength::kStrong:
            return false;
        case KingStrength::kWeak:
            return true;
        case KingStrength::kStrongAtThrone:
            for (const Square& t : rules_.throne.squares) {
                if (std::abs(t.row - s.king.row) + std::abs(t.col - s.king.col) <= 1) {
                    return false;
                }
            }
            return true;
    }
    return false;
}

// Whether a king taken only on four sides stands with an attacker or a square hostile to him on
// each (a side off the board saves him).
bool RuleGame::king_trapped(const Snapshot& s) const {
    if (s.king.row < 0 || king_is_weak(s)) {
        return false;
    }
    for (const auto& d : kSteps) {
        const int r = s.king.row + d[0];
        const int c = s.king.col + d[1];
        if (!on_board(r, c) || (s.board[r][c] != kBlack && !hostile(s, r, c, kKing))) {
            return false;
        }
    }
    return true;
}

// linc: a defender beside the throne where the king sits with attackers on its three other
// sides is taken against it.
bool RuleGame::linnaean(const Snapshot& s, Square victim, Square throne) const {
    if (!rules_.linnaean || kind_[throne.row][throne.col] != SquareKind::kThrone ||
        s.board[throne.row][throne.col] != kKing || s.board[victim.row][victim.col] != kWhite) {
        return false;
    }
    for (const auto& d : kSteps) {
        const int r = throne.row + d[0];
        const int c = throne.col + d[1];
        if ((r != victim.row || c != victim.col) && (!on_board(r, c) || s.board[r][c] != kBlack)) {
            return false;
        }
    }
    return true;
}

// The shieldwalls the move to `to` takes (shieldwall.h), on the snapshot.
void RuleGame::take_shieldwalls(Snapshot& s, Square to, std::vector<Square>* captures) const {
    const int16_t side = s.side;
    struct OnSnapshot {
        const RuleGame& game;
        Snapshot& s;
        int16_t side;
        std::vector<Square>* captures;
        bool enemy(int r, int c) const { return of_side(s.board[r][c], -side); }
        bool mover(int r, int c) const { return game.captures_with(s, r, c, side); }
        bool closing_corner(int r, int c) const {
            return game.rules_.shieldwall == Shieldwall::kStrong &&
                   game.kind_[r][c] == SquareKind::kCorner && s.board[r][c] == kEmpty;
        }
        void take(int r, int c) {
            int16_t& cell = s.board[r][c];
            if (cell != kKing) {
                cell = kEmpty;
                captures->push_back({static_cast<int16_t>(r), static_cast<int16_t>(c)});
            }
        }
    };
    OnSnapshot board{*this, s, side, captures};
    Take_shieldwalls(n_, rules_.shieldwall_flank_only, to.row, to.col, board);
}

// ---- Playing ----

std::optional<RulePlay> RuleGame::Play(const Move& m) {
    if (!Is_legal(m)) {
        return std::nullopt;
    }
    Snapshot s = now();
    const int16_t side = s.side;
    const int16_t piece = s.board[m.from_row][m.from_col];
    s.board[m.from_row][m.from_col] = kEmpty;
    s.board[m.to_row][m.to_col] = piece;
    if (piece == kKing) {
        s.king = {m.to_row, m.to_col};
    }
    const Square to{m.to_row, m.to_col};

    // 1. The enemies beside the square moved to, taken against a piece of the mover's beyond
    // them or a square hostile to them (never against the board's edge).
    RulePlay play;
    bool king_taken = false;
    const bool armed = piece != kKing || rules_.king_armed;
    for (const auto& d : kSteps) {
        const int vr = to.row + d[0];
        const int vc = to.col + d[1];
        const int br = to.row + 2 * d[0];
        const int bc = to.col + 2 * d[1];
        if (!armed || !on_board(br, bc)) {
            continue;
        }
        int16_t& victim = s.board[vr][vc];
        if (!of_side(victim, -side)) {
            continue;
        }
        const bool trapped = captures_with(s, br, bc, side) || hostile(s, br, bc, victim);
        if (victim == kKing) {
            king_taken = king_taken || (trapped && king_is_weak(s));
        } else if (trapped || linnaean(s, {static_cast<int16_t>(vr), static_cast<int16_t>(vc)},
                                       {static_cast<int16_t>(br), static_cast<int16_t>(bc)})) {
            victim = kEmpty;
            play.captures.push_back({static_cast<int16_t>(vr), static_cast<int16_t>(vc)});
        }
    }
    // 2. Shieldwalls.
    if (rules_.shieldwall != Shieldwall::kNone) {
        const size_t by_sides = play.captures.size();
        take_shieldwalls(s, to, &play.captures);
        play.shieldwall = static_cast<int>(play.captures.size() - by_sides);
    }
    // 3. A king taken only on four sides: by the attackers' move beside him, or in our own
    // rules after any move (the king stepping into a trap).
    const bool beside_king =
        side == kBlack && std::abs(to.row - s.king.row) + std::abs(to.col - s.king.col) == 1;
    if ((beside_king || rules_.own.king_taken_after_any_move) && king_trapped(s)) {
        king_taken = true;
    }

    // 4. The turn passes; the game is judged.
    s.side = static_cast<int16_t>(-side);
    if (!play.captures.empty()) {
        s.since_capture = static_cast<int>(line_.size());
    }
    line_.push_back(s);
    line_.back().outcome = judge(line_.back(), king_taken);
    play.outcome = line_.back().outcome;
    return play;
}

GameStatus RuleGame::Status() const {
    GameStatus status;
    status.reason = Outcome().reason;
    status.winner = Outcome().winner;
    if (status.reason == EndReason::kKingEscaped || status.reason == EndReason::kKingCaptured ||
        status.reason == EndReason::kEdgeFort) {
        status.square = King();
    }
    if (status.reason == EndReason::kNoLegalMove) {
        status.stuck_side = Side();
    }
    return status;
}

bool RuleGame::Take_back() {
    if (line_.size() <= 1) {
        return false;
    }
    line_.pop_back();
    return true;
}

// How the game stands in s, the last position of the line, after a move of the other side:
// the king's escape or capture, an edge fort, surrounded defenders, the third repetition, the
// limit of half-moves, then whether the side to move has a move.
RuleOutcome RuleGame::judge(const Snapshot& s, bool king_taken) const {
    const int16_t mover = static_cast<int16_t>(-s.side);
    const Square k = s.king;
    if (k.row >= 0) {
        const bool on_edge = k.row == 0 || k.row == n_ - 1 || k.col == 0 || k.col == n_ - 1;
        if (rules_.escape == Escape::kEdge ? on_edge : kind_[k.row][k.col] == SquareKind::kCorner) {
            return {RuleEnd::kKingEscaped, kWhite};
        }
    }
    if (king_taken) {
        return {RuleEnd::kKingCaptured, kBlack};
    }
    if (rules_.edge_fort && mover == kWhite && edge_fort(s)) {
        return {RuleEnd::kEdgeFort, kWhite};
    }
    if (rules_.surround && mover == kBlack && surrounded(s)) {
        return {RuleEnd::kSurrounded, kBlack};
    }
    if (rules_.repetition != Repetition::kIgnored) {
        int earlier = 0;
        const int current = static_cast<int>(line_.size()) - 1;
        for (int i = current - 2; i >= s.since_capture; i -= 2) {
            const Snapshot& o = line_[static_cast<size_t>(i)];
            earlier += std::memcmp(o.board, s.board, sizeof s.board) == 0;
        }
        if (earlier >= 2) {
            return Repetition_outcome(rules_.repetition, mover);
        }
    }
    if (rules_.own.move_limit > 0 && static_cast<int>(line_.size()) - 1 >= rules_.own.move_limit) {
        return {RuleEnd::kMoveLimit, 0};
    }
    if (visit_moves(s, [](const Move&) { return false; })) {
        return {RuleEnd::kNoLegalMove, rules_.own.no_move_draws ? int16_t{0} : mover};
    }
    return {};
}

// ---- The ends found by reach ----

// surf: a flood from every defender through all but the attackers reaches no edge square.
bool RuleGame::surrounded(const Snapshot& s) const {
    bool seen[kMaxBoard][kMaxBoard] = {};
    Square queue[kMaxBoard * kMaxBoard];
    int count = 0;
    for (int16_t row = 0; row < n_; ++row) {
        for (int16_t col = 0; col < n_; ++col) {
            if (of_side(s.board[row][col], kWhite)) {
                seen[row][col] = true;
                queue[count++] = {row, col};
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        const Square q = queue[i];
        if (q.row == 0 || q.row == n_ - 1 || q.col == 0 || q.col == n_ - 1) {
            return false;
        }
        for (const auto& d : kSteps) {
            const int r = q.row + d[0];
            const int c = q.col + d[1];
            if (!seen[r][c] && s.board[r][c] != kBlack) {
                seen[r][c] = true;
                queue[count++] = {static_cast<int16_t>(r), static_cast<int16_t>(c)};
            }
        }
    }
    return true;
}

// efe: the edge fort's test (edge_fort.h) on the snapshot.
bool RuleGame::edge_fort(const Snapshot& s) const {
    struct OnSnapshot {
        const RuleGame& game;
        const Snapshot& s;
        int piece(int r, int c) const { return s.board[r][c]; }
        bool king_may_end(int r, int c) const { return game.may_end_on(r, c, kKing); }
        bool throne(int r, int c) const { return game.kind_[r][c] == SquareKind::kThrone; }
        bool hostile_to_defenders(int r, int c) const {
            const SpecialSquares* sq = game.special(r, c);
            return sq != nullptr && Holds_piece(sq->hostile | sq->hostile_empty, kWhite);
        }
    };
    return Edge_fort(n_, rules_.linnaean, rules_.shieldwall != Shieldwall::kNone, s.king.row,
                     s.king.col, OnSnapshot{*this, s});
}

RuleOutcome Repetition_outcome(Repetition repetition, int16_t mover) {
    switch (repetition) {
        case Repetition::kMoverLoses:
            return {RuleEnd::kRepetition, static_cast<int16_t>(-mover)};
        case Repetition::kMoverWins:
            return {RuleEnd::kRepetition, mover};
        default:
            return {RuleEnd::kRepetition, 0};
    }
}

// ---- Perft ----

uint64_t Rule_perft(RuleGame& game, int depth) {
    if (depth == 0 || game.Outcome().Over()) {
        return 1;
    }
    const std::vector<Move> moves = game.Legal_moves();
    if (moves.empty()) {
        return 1;
    }
    if (depth == 1) {
        return moves.size();
    }
    uint64_t total = 0;
    for (const Move& m : moves) {
        game.Play(m);
        total += Rule_perft(game, depth - 1);
        game.Take_back();
    }
    return total;
}

}  // namespace rw
