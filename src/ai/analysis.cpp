// King analysis, threat flags, the forcing move generator and its filters, all read from the
// bit masks of the position.
#include "ai/analysis.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "ai/ai_state.h"
#include "ai/board_masks.h"
#include "rules/rules.h"

namespace rw {
namespace {

inline uint16_t bit(int i) {
    return static_cast<uint16_t>(1u << i);
}

inline int16_t cell(int r, int c) {
    return game.board[r][c];
}

bool beside_throne(int kr, int kc, int centre) {
    return (kr == centre && (kc - centre == 1 || centre - kc == 1)) ||
           (kc == centre && (kr - centre == 1 || centre - kr == 1));
}

// The pieces of a colour in a row (white's with the king), from the row's black pieces and
// all its pieces.
uint16_t own_pieces(int16_t side, uint16_t black, uint16_t occupied) {
    return side == -1 ? black : static_cast<uint16_t>(occupied & ~black);
}

// The squares a piece reaches along its column (bit r: row r) and along its row (bit c: column
// c), given the pieces of its row. Only the king stops on the throne; other pieces pass over
// it.
void piece_reach(int row, int col, uint16_t row_pieces, uint16_t* along_column,
                 uint16_t* along_row) {
    *along_column = ai.masks.line_reach(ai.masks.column.row(col), row);
    *along_row = ai.masks.line_reach(row_pieces, col);
    const int centre = game.params.centre;
    if (row == game.king_row && col == game.king_col) {
        return;
    }
    if (col == centre) {
        *along_column &= static_cast<uint16_t>(~bit(centre));
    }
    if (row == centre) {
        *along_row &= static_cast<uint16_t>(~bit(centre));
    }
}

// Calls visit(to_row, to_col) for a piece's targets in the generator's order: up, down, left,
// right, nearer squares first; stops when visit returns false.
template <typename Visit>
void each_target(int row, int col, uint16_t along_column, uint16_t along_row, Visit visit) {
    for (uint16_t up = along_column & below(row); up != 0; up ^= bit(highest(up))) {
        if (!visit(highest(up), col)) {
            return;
        }
    }
    for (uint16_t down = along_column & above(row); down != 0; down &= down - 1) {
        if (!visit(lowest(down), col)) {
            return;
        }
    }
    for (uint16_t left = along_row & below(col); left != 0; left ^= bit(highest(left))) {
        if (!visit(row, highest(left))) {
            return;
        }
    }
    for (uint16_t right = along_row & above(col); right != 0; right &= right - 1) {
        if (!visit(row, lowest(right))) {
            return;
        }
    }
}

// The moves a filter lets through: the target squares it accepts, seen by row and by column,
// and the pieces all of whose moves along their row, or their column, it accepts.
struct MoveFilter {
    uint16_t in_row[kLines];         // bit c of row r: (r, c) is accepted
    uint16_t in_column[kLines];      // bit r of column c: the same squares
    uint16_t row_movers[kLines];     // by row: pieces whose moves along the row count
    uint16_t column_movers[kLines];  // by row: pieces whose moves along their column count
    uint16_t target_rows;            // rows that hold an accepted square
    uint16_t target_columns;         // columns that hold an accepted square
    uint16_t mover_rows;             // rows that hold a piece of row_movers or column_movers

    // Lets nothing through. The four tables are cleared one by one: cleared as one block they
    // would be written by a slow string instruction.
    void clear() {
        std::memset(in_row, 0, sizeof in_row);
        std::memset(in_column, 0, sizeof in_column);
        std::memset(row_movers, 0, sizeof row_movers);
        std::memset(column_movers, 0, sizeof column_movers);
        target_rows = 0;
        target_columns = 0;
        mover_rows = 0;
    }
    void add(int r, int c) {
        in_row[r] |= bit(c);
        in_column[c] |= bit(r);
        target_rows |= bit(r);
        target_columns |= bit(c);
    }
    void add_row_mover(int r, int c) {
        row_movers[r] |= bit(c);
        mover_rows |= bit(r);
    }
    void add_column_mover(int r, int c) {
        column_movers[r] |= bit(c);
        mover_rows |= bit(r);
    }
    bool accepts(int r, int c) const { return (in_row[r] & bit(c)) != 0; }
};

// blocks_escape: black may stand on the first open line between the king and the edge or,
// against the first fork, between the king and the fork square or on its crossing line.
void escape_blocks(const Analysis& a, MoveFilter* f) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    int from = 0;  // the squares of the king's row or column that block, from ... to - 1
    int to = 0;
    bool in_column = true;
    if (a.open[kUp]) {
        to = kr;
    } else if (a.open[kDown]) {
        from = kr + 1;
        to = n;
    } else if (a.open[kLeft]) {
        to = kc;
        in_column = false;
    } else if (a.open[kRight]) {
        from = kc + 1;
        to = n;
        in_column = false;
    } else if (a.fork[kUp] != -1 || a.fork[kDown] != -1) {
        const int fork = a.fork[kUp] != -1 ? a.fork[kUp] : a.fork[kDown];
        from = std::min(fork, kr) + 1;
        to = std::max(fork, kr);
        for (int c = 0; c < n; ++c) {
            f->add(fork, c);
        }
    } else if (a.fork[kLeft] != -1 || a.fork[kRight] != -1) {
        const int fork = a.fork[kLeft] != -1 ? a.fork[kLeft] : a.fork[kRight];
        from = std::min(fork, kc) + 1;
        to = std::max(fork, kc);
        in_column = false;
        for (int r = 0; r < n; ++r) {
            f->add(r, fork);
        }
    }
    for (int i = from; i < to; ++i) {
        if (in_column) {
            f->add(i, kc);
        } else {
            f->add(kr, i);
        }
    }
}

// defends_king: white, with the king one black move from capture, moves the king, fills the
// free square, captures a black piece next to the king or, against a single threatening
// piece, captures it or blocks its way.
void king_defences(const Analysis& a, MoveFilter* f) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    const int fr = a.free_row;
    const int fc = a.free_col;
    // The king moves, or a piece fills the free square.
    f->add_row_mover(kr, kc);
    f->add_column_mover(kr, kc);
    if (fr >= 0) {
        f->add(fr, fc);
    }
    // Captures of a black neighbour of the king; the king encloses it from the far
    // side, or an ordinary white piece does beside the king.
    if (kc >= 2 && fc != kc - 1) {
        f->add(kr, kc - 2);
    }
    if (kc + 2 < n && fc != kc + 1) {
        f->add(kr, kc + 2);
    }
    if (kr >= 2 && fr != kr - 1) {
        f->add(kr - 2, kc);
    }
    if (kr + 2 < n && fr != kr + 1) {
        f->add(kr + 2, kc);
    }
    const auto pair = [](int r1, int c1, int r2, int c2) {
        return cell(r1, c1) == kBlack && cell(r2, c2) == kWhite;
    };
    for (const int dr : {-1, 1}) {
        for (const int dc : {-1, 1}) {
            if (pair(kr + dr, kc, kr + dr, kc - dc) || pair(kr, kc + dc, kr - dr, kc + dc)) {
                f->add(kr + dr, kc + dc);
            }
        }
    }
    // The one threatening piece is captured or its way blocked.
    if (a.capture_threats != 1) {
        return;
    }
    const int ar = a.threat_row;
    const int ac = a.threat_col;
    if (ar == fr) {
        if (ar >= 1 && ar + 1 < n && cell(ar + 1, ac) == kWhite) {
            f->add(ar - 1, ac);
        }
        if (ar >= 1 && ar + 1 < n && cell(ar - 1, ac) == kWhite) {
            f->add(ar + 1, ac);
        }
        for (int c = std::min(fc, ac) + 1; c < std::max(fc, ac); ++c) {
            f->add(fr, c);
        }
    }
    if (ac == fc) {
        if (ac >= 1 && ac + 1 < n && cell(ar, ac + 1) == kWhite) {
            f->add(ar, ac - 1);
        }
        if (ac >= 1 && ac + 1 < n && cell(ar, ac - 1) == kWhite) {
            f->add(ar, ac + 1);
        }
        for (int r = std::min(fr, ar) + 1; r < std::max(fr, ar); ++r) {
            f->add(r, fc);
        }
    }
}

// makes_capture: the empty squares beside an enemy piece with a piece of the side to move
// beyond it (the king counts for white), never against the edge.
void capture_targets(int16_t side, MoveFilter* f) {
    const BoardMasks& m = ai.masks;
    const Rows own = side == -1 ? m.black : without(m.occupied, m.black);
    const Rows& enemy = side == -1 ? m.white : m.black;
    // The enemy piece beside the square and the own piece beyond it, in each direction.
    const Rows targets = (along_rows<-1>(enemy) & along_rows<-2>(own)) |
                         (along_rows<1>(enemy) & along_rows<2>(own)) |
                         (along_columns<-1>(enemy) & along_columns<-2>(own)) |
                         (along_columns<1>(enemy) & along_columns<2>(own));
    const Rows empty = without(board_squares(game.params.board_size), m.occupied);
    for (int i = 0; i < 4; ++i) {
        for (uint64_t t = (targets & empty).word(i); t != 0; t &= t - 1) {
            const int b = std::countr_zero(t);
            f->add(4 * (b / 16) + i, b % 16);
        }
    }
}

// opens_king_line: a white piece that alone stands between the king and an edge at most two
// squares away opens the line by leaving the king's column (or row).
void line_openers(MoveFilter* f) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    for (int fr = 0; fr < kr && kr <= 2; ++fr) {
        if (kr == 1 || cell(1 - fr, kc) == kEmpty) {
            f->add_row_mover(fr, kc);
        }
    }
    for (int fr = kr + 1; fr < n && kr >= n - 3; ++fr) {
        if (kr == n - 2 || cell(2 * n - 3 - fr, kc) == kEmpty) {
            f->add_row_mover(fr, kc);
        }
    }
    for (int fc = 0; fc < kc && kc <= 2; ++fc) {
        if (kc == 1 || cell(kr, 1 - fc) == kEmpty) {
            f->add_column_mover(kr, fc);
        }
    }
    for (int fc = kc + 1; fc < n && kc >= n - 3; ++fc) {
        if (kc == n - 2 || cell(kr, 2 * n - 3 - fc) == kEmpty) {
            f->add_column_mover(kr, fc);
        }
    }
}

// Calls visit(from_row, from_col, to_row, to_col) for the moves of a piece that the filter
// lets through (all of them when filter is nullptr), in the order of each_target; false when
// visit asked to stop.
template <typename Visit>
bool visit_piece(int row, int col, uint16_t row_pieces, const MoveFilter* filter, Visit visit) {
    uint16_t along_column = 0;
    uint16_t along_row = 0;
    piece_reach(row, col, row_pieces, &along_column, &along_row);
    if (filter != nullptr) {
        along_column &=
            (filter->column_movers[row] & bit(col)) != 0 ? 0xFFFF : filter->in_column[col];
        along_row &= (filter->row_movers[row] & bit(col)) != 0 ? 0xFFFF : filter->in_row[row];
    }
    bool going = true;
    each_target(row, col, along_column, along_row, [&](int tr, int tc) {
        going = visit(row, col, tr, tc);
        return going;
    });
    return going;
}

// Calls visit(from_row, from_col, to_row, to_col) for every move of the side to move that the
// filter lets through (every move when filter is nullptr), in the generator's order: pieces
// row by row from row 0, each row from column 0, each piece's targets as each_target gives
// them; stops when visit returns false.
template <typename Visit>
void scan_moves(int16_t side, const MoveFilter* filter, Visit visit) {
    const BoardMasks& m = ai.masks;
    const int n = game.params.board_size;
    for (int row = 0; row < n; ++row) {
        const uint16_t row_pieces = m.occupied.row(row);
        uint16_t pieces = own_pieces(side, m.black.row(row), row_pieces);
        if (filter != nullptr) {
            // Only pieces that share a row or a column with an accepted square, or move freely.
            const uint16_t lines = filter->in_row[row] != 0 ? 0xFFFF : filter->target_columns;
            pieces &= lines | filter->row_movers[row] | filter->column_movers[row];
        }
        for (; pieces != 0; pieces &= pieces - 1) {
            if (!visit_piece(row, lowest(pieces), row_pieces, filter, visit)) {
                return;
            }
        }
    }
}

// Adds the moves onto the accepted squares of a filter that lets no piece move freely, placed
// as Add_move places them, in the generator's order; returns how many. The pieces that reach an
// empty square are the first met from it along its row and its column, so the few moves are
// found from the squares and then sorted, instead of walking every piece's reach.
int add_moves_onto_targets(int16_t side, const MoveFilter& f) {
    const BoardMasks& m = ai.masks;
    const int centre = game.params.centre;
    // A move and its place in the generator's order: from-square row by row, then the
    // direction (up, down, left, right), then the distance.
    struct Found {
        int order;
        Move move;
    };
    // At most four pieces reach each square; Place_move reports a list longer than a ply holds.
    Found found[4 * kMaxBoard * kMaxBoard];
    int count = 0;
    const auto add = [&](int fr, int fc, int tr, int tc) {
        // Only the king stops on the throne.
        if (tr == centre && tc == centre && !(fr == game.king_row && fc == game.king_col)) {
            return;
        }
        if ((own_pieces(side, m.black.row(fr), m.occupied.row(fr)) & bit(fc)) == 0) {
            return;
        }
        const int direction = tr < fr ? 0 : tr > fr ? 1 : tc < fc ? 2 : 3;
        const int distance = std::abs(tr - fr) + std::abs(tc - fc);
        // Kept sorted as it grows: the lists are short.
        const Found x{(fr << 10) | (fc << 6) | (direction << 4) | distance,
                      Move{static_cast<int16_t>(fr), static_cast<int16_t>(fc),
                           static_cast<int16_t>(tr), static_cast<int16_t>(tc)}};
        int i = count++;
        for (; i > 0 && found[i - 1].order > x.order; --i) {
            found[i] = found[i - 1];
        }
        found[i] = x;
    };
    for (uint16_t target_rows = f.target_rows; target_rows != 0; target_rows &= target_rows - 1) {
        const int r = lowest(target_rows);
        const uint16_t row_pieces = m.occupied.row(r);
        for (uint16_t squares = f.in_row[r] & ~row_pieces; squares != 0; squares &= squares - 1) {
            const int c = lowest(squares);
            const uint16_t column_pieces = m.column.row(c);
            if (const uint16_t left = row_pieces & below(c); left != 0) {
                add(r, highest(left), r, c);
            }
            if (const uint16_t right = row_pieces & above(c); right != 0) {
                add(r, lowest(right), r, c);
            }
            if (const uint16_t up = column_pieces & below(r); up != 0) {
                add(highest(up), c, r, c);
            }
            if (const uint16_t down = column_pieces & above(r); down != 0) {
                add(lowest(down), c, r, c);
            }
        }
    }
    Move* list = game.move_list[game.ply];
    const FrontMoves front = Front_moves();
    int placed = 0;
    int front_count = 0;
    for (int i = 0; i < count; ++i) {
        placed = Place_move(list, found[i].move, placed, &front_count, front);
    }
    return placed;
}

// Adds the moves scan_moves finds, placed as Add_move places them (their target squares are
// empty: the reach holds only empty squares); returns how many.
int add_filtered_moves(int16_t side, const MoveFilter* filter) {
    int count = 0;
    int front_count = 0;
    Move* list = game.move_list[game.ply];
    const FrontMoves front = Front_moves();
    scan_moves(side, filter, [&](int fr, int fc, int tr, int tc) {
        const Move m{static_cast<int16_t>(fr), static_cast<int16_t>(fc), static_cast<int16_t>(tr),
                     static_cast<int16_t>(tc)};
        count = Place_move(list, m, count, &front_count, front);
        return true;
    });
    return count;
}

// The first legal move of the side to move in the generator's order, if it has one.
bool first_legal_move(int16_t side, Move* first) {
    bool found = false;
    scan_moves(side, nullptr, [&](int fr, int fc, int tr, int tc) {
        *first = Move{static_cast<int16_t>(fr), static_cast<int16_t>(fc), static_cast<int16_t>(tr),
                      static_cast<int16_t>(tc)};
        found = true;
        return false;
    });
    return found;
}

// The packed position just stored is the board's (checked after every search move in debug
// builds).
[[maybe_unused]] bool packed_position_matches() {
    uint8_t packed[kMaxPacked];
    Pack_board(packed);
    return std::memcmp(packed, game.past_board[game.moves_played + game.ply], kMaxPacked) == 0;
}

}  // namespace

void analyse_king(Analysis* a) {
    const BoardMasks& m = ai.masks;
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    const uint16_t squares = line_squares(n);
    // The empty squares the king reaches along its column and its row.
    const uint16_t king_column = m.column.row(kc);
    const uint16_t king_row = m.occupied.row(kr);
    const uint16_t along_column = m.line_reach(king_column, kr);
    const uint16_t along_row = m.line_reach(king_row, kc);
    a->king_mobility = static_cast<int16_t>(bit_count(along_column) + bit_count(along_row));
    // Fork squares: the nearest square of each walk, short of the edge the walk heads for,
    // whose crossing row (or column) holds no piece.
    const uint16_t inner = static_cast<uint16_t>(squares & ~bit(0) & ~bit(n - 1));
    const uint16_t empty_rows = static_cast<uint16_t>(~m.column.any() & inner);
    const uint16_t empty_columns = static_cast<uint16_t>(~m.occupied.any() & inner);
    const auto nearest = [](uint32_t forks, bool downwards) {
        return static_cast<int16_t>(forks == 0 ? -1 : downwards ? highest(forks) : lowest(forks));
    };
    const int16_t fork[4] = {nearest(along_column & below(kr) & empty_rows, true),
                             nearest(along_column & above(kr) & empty_rows, false),
                             nearest(along_row & below(kc) & empty_columns, true),
                             nearest(along_row & above(kc) & empty_columns, false)};
    // A line is open when no piece stands between the king and the edge.
    const int16_t open[4] = {(king_column & below(kr)) == 0, (king_column & above(kr)) == 0,
                             (king_row & below(kc)) == 0, (king_row & above(kc)) == 0};
    // The counts come from the values, not from the record just written: reading those back
    // at once would make the processor wait.
    int16_t open_lines = 0;
    int16_t fork_count = 0;
    for (int d = 0; d < 4; ++d) {
        a->fork[d] = fork[d];
        a->open[d] = open[d];
        open_lines = static_cast<int16_t>(open_lines + open[d]);
        fork_count = static_cast<int16_t>(fork_count + (fork[d] != -1));
    }
    a->open_lines = open_lines;
    a->fork_count = fork_count;
}

int16_t analyse_position(Analysis* a, int16_t* terminal_score, int16_t from_index) {
    assert(board_masks_match());
    // No threat known.
    a->capture_threats = 0;
    a->threat_row = -1;
    a->threat_col = -1;
    // The terminal test; a finished position needs nothing more.
    const int16_t r =
        End_test(&a->king_attackers, terminal_score, &a->free_row, &a->free_col, from_index);
    if (r != 0) {
        return r;
    }
    analyse_king(a);
    // White threatens to escape.
    int16_t flags = (a->open_lines > 0 || a->fork_count > 0) ? kThreatEscape : 0;
    // One black move from capture.
    const bool near =
        a->king_attackers == 3 ||
        (a->king_attackers == 2 && beside_throne(game.king_row, game.king_col, game.params.centre));
    a->one_short = (near && a->free_row >= 0) ? 1 : 0;
    // Black pieces that can reach the free square: the first piece met in each
    // direction, up, down, left and right.
    if (a->one_short) {
        const BoardMasks& m = ai.masks;
        const int fr = a->free_row;
        const int fc = a->free_col;
        const uint16_t up = m.column.row(fc) & below(fr);
        const uint16_t down = m.column.row(fc) & above(fr);
        const uint16_t left = m.occupied.row(fr) & below(fc);
        const uint16_t right = m.occupied.row(fr) & above(fc);
        const int met[4][2] = {{up != 0 ? highest(up) : -1, fc},
                               {down != 0 ? lowest(down) : -1, fc},
                               {left != 0 ? fr : -1, left != 0 ? highest(left) : 0},
                               {right != 0 ? fr : -1, right != 0 ? lowest(right) : 0}};
        for (const auto& [r2, c2] : met) {
            if (r2 >= 0 && cell(r2, c2) == kBlack) {
                flags |= kThreatCapture;
                ++a->capture_threats;
                a->threat_row = static_cast<int16_t>(r2);
                a->threat_col = static_cast<int16_t>(c2);
            }
        }
    }
    return flags;
}

int16_t blocks_escape(const Analysis& a, int16_t tr, int16_t tc) {
    MoveFilter f;
    f.clear();
    escape_blocks(a, &f);
    return f.accepts(tr, tc);
}

int16_t defends_king(const Analysis& a, const Move& m) {
    MoveFilter f;
    f.clear();
    king_defences(a, &f);
    return (m.from_row == game.king_row && m.from_col == game.king_col) ||
           f.accepts(m.to_row, m.to_col);
}

int16_t makes_capture(const Move& m) {
    MoveFilter f;
    f.clear();
    capture_targets(game.side, &f);
    return f.accepts(m.to_row, m.to_col);
}

int16_t opens_king_line(const Move& m) {
    MoveFilter f;
    f.clear();
    line_openers(&f);
    const uint16_t from = bit(m.from_col);
    return ((f.row_movers[m.from_row] & from) != 0 && m.to_row == m.from_row) ||
           ((f.column_movers[m.from_row] & from) != 0 && m.to_col == m.from_col);
}

int generate_moves(const Analysis& a, int16_t flags, int16_t depth) {
    const int16_t n = game.params.board_size;
    const int16_t kr = game.king_row;
    const int16_t kc = game.king_col;
    const int16_t side = game.side;
    const int ply = game.ply;
    int count = 0;
    int front_count = 0;

    // Black takes the king.
    if (a.one_short && a.capture_threats > 0 && side == -1) {
        return Add_move(a.threat_row, a.threat_col, a.free_row, a.free_col, count, &front_count);
    }
    // The king escapes along the first open line.
    if (a.open_lines > 0 && side == 1) {
        const int16_t last = static_cast<int16_t>(n - 1);
        if (a.open[kUp]) {
            return Add_move(kr, kc, 0, kc, count, &front_count);
        }
        if (a.open[kDown]) {
            return Add_move(kr, kc, last, kc, count, &front_count);
        }
        if (a.open[kLeft]) {
            return Add_move(kr, kc, kr, 0, count, &front_count);
        }
        return Add_move(kr, kc, kr, last, count, &front_count);
    }
    // The king goes to the first fork square.
    if (a.fork_count > 0 && side == 1) {
        if (a.fork[kUp] != -1) {
            return Add_move(kr, kc, a.fork[kUp], kc, count, &front_count);
        }
        if (a.fork[kDown] != -1) {
            return Add_move(kr, kc, a.fork[kDown], kc, count, &front_count);
        }
        if (a.fork[kLeft] != -1) {
            return Add_move(kr, kc, kr, a.fork[kLeft], count, &front_count);
        }
        return Add_move(kr, kc, kr, a.fork[kRight], count, &front_count);
    }

    // Every move of the side to move, through the filter the situation asks for: a
    // black move must block white's escape; inside the nominal depth every move counts, beyond
    // it only captures and, for white, moves that open the king's line; white under a capture
    // threat must defend the king.
    MoveFilter filter;
    filter.clear();
    const MoveFilter* through = &filter;
    if (a.open_lines > 0 || a.fork_count > 0) {
        escape_blocks(a, &filter);
    } else if (a.capture_threats > 0) {
        king_defences(a, &filter);
    } else if (depth < ply) {
        capture_targets(side, &filter);
        if (side == 1) {
            line_openers(&filter);
        }
    } else {
        through = nullptr;
    }
    count = through != nullptr && filter.mover_rows == 0 ? add_moves_onto_targets(side, filter)
                                                         : add_filtered_moves(side, through);
    // Inside the nominal depth, or under a threat, a side with a move gets one.
    Move first{};
    if (count == 0 && (ply <= depth || flags > 0) && first_legal_move(side, &first)) {
        count = Add_move(first.from_row, first.from_col, first.to_row, first.to_col, count,
                         &front_count);
    }
    return count;
}

void make_search_move(int k) {
    const Move& m = game.move_list[game.ply][k];
    const int ply = game.ply;
    Move_piece(m);
    ai.masks_before[ply] = ai.masks;
    move_masks(m, game.board[m.to_row][m.to_col], game.capture_list[ply]);
    Pack_position_after(ply == 1 ? ai.root_packed : game.past_board[game.moves_played + ply - 1],
                        m);
    assert(packed_position_matches());
    ++ai.nodes;
}

void take_back_search_move(int k) {
    ai.masks = ai.masks_before[game.ply];
    Unmake_move(k);
}

}  // namespace rw
