// The strong search's position: the rules' position loaded with its keys and masks, make and
// take-back through the rules, the end of a line and the repetitions.
#include "ai/strong/internals.h"

namespace rw::strong {

KingTest king_test() {
    KingTest t;
    t.around = Count_king_attackers(&t.free_row, &t.free_col);
    return t;
}

// The end of a line by the rules (Search::Decided()), with the king test it makes (left as it
// is when the king is on the edge).
int decided(KingTest* test) {
    const int n = game.params.board_size;
    const int kr = game.king_row;
    const int kc = game.king_col;
    if (kr == 0 || kc == 0 || kr == n - 1 || kc == n - 1) {
        return 1;
    }
    *test = king_test();
    if (test->around == 4 || (test->around == 3 && beside_throne(kr, kc, game.params.centre))) {
        return -1;
    }
    return 0;
}

void Search::State::load_position() {
    n = game.params.board_size;
    // The weights of the side it thinks for (Limits::weights_of, else the side to move): the
    // attackers' own where they have them (11 x 11 and 13 x 13). A change of them empties the
    // table, whose scores came from the other weights: the engine changes them between games
    // only, and the game's player names its own side when it ponders on the person's turn.
    const int weighed = weights_side != 0 ? weights_side : game.side;
    const bool attackers = !own_weights && attackers_weights && weighed == -1 &&
                           &Attackers_weights(n) != &Default_weights(n);
    if (attackers != weighing_attackers) {
        weighing_attackers = attackers;
        offset_size = 0;
        table.Clear();
    }
    if (offset_size != n) {
        if (!own_weights) {
            weights = attackers ? Attackers_weights(n) : Default_weights(n);
        }
        measure_offset();
    }
    centre = game.params.centre;
    slider = Slider(n);
    occ = LineMasks{};
    side_masks[0] = side_masks[1] = LineMasks{};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (game.board[r][c] != kEmpty) {
                occ.set(r, c);
                side_masks[game.board[r][c] == kBlack ? 0 : 1].set(r, c);
            }
        }
    }
    key = key_of_board();
    // The game's positions since its last capture, from the rules' packed copies, then the root.
    keys.clear();
    moves_played = game.moves_played;
    const int first = std::clamp<int>(game.last_capture_index, 0, game.moves_played);
    int16_t board[kMaxBoard][kMaxBoard];
    for (int i = first; i < game.moves_played && i <= game.past_board_top; ++i) {
        Unpack_position(game.past_board[i], static_cast<int16_t>(n), board);
        uint64_t k = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (board[r][c] != kEmpty) {
                    k ^= kZobrist.piece[kind_of(board[r][c])][r * kMaxBoard + c];
                }
            }
        }
        // Position i has the side to move of the root when (moves_played - i) is even.
        const int side_then = ((game.moves_played - i) % 2 == 0) ? game.side : -game.side;
        if (side_then == 1) {
            k ^= kZobrist.white_to_move;
        }
        keys.push_back(k);
    }
    root_index = static_cast<int>(keys.size());
    keys.push_back(key);
    keys.resize(static_cast<size_t>(root_index + kMaxPly + 2));
    reset_from[0] = 0;
}

uint64_t Search::State::key_of_board() const {
    uint64_t k = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (game.board[r][c] != kEmpty) {
                k ^= kZobrist.piece[kind_of(game.board[r][c])][r * kMaxBoard + c];
            }
        }
    }
    return game.side == 1 ? k ^ kZobrist.white_to_move : k;
}

void Search::State::make(const Move& m, int ply) {
    Undo& u = undo[ply];
    u.move = m;
    u.key = key;
    const int16_t piece = game.board[m.from_row][m.from_col];
    const int kind = kind_of(piece);
    // The rules' own move and captures; the search's scratch ply of the rules' tables.
    game.ply = 1;
    u.count = Move_piece(m);
    std::memcpy(u.captured, game.capture_list[1], sizeof u.captured);
    key ^= kZobrist.piece[kind][m.from_row * kMaxBoard + m.from_col] ^
           kZobrist.piece[kind][m.to_row * kMaxBoard + m.to_col] ^ kZobrist.white_to_move;
    occ.clear(m.from_row, m.from_col);
    occ.set(m.to_row, m.to_col);
    LineMasks& own = side_masks[game.player];
    LineMasks& theirs = side_masks[1 - game.player];
    own.clear(m.from_row, m.from_col);
    own.set(m.to_row, m.to_col);
    const int enemy_kind = game.side == -1 ? 1 : 0;
    for (int i = 0; i < u.count; ++i) {
        const Square s = u.captured[i];
        key ^= kZobrist.piece[enemy_kind][s.row * kMaxBoard + s.col];
        occ.clear(s.row, s.col);
        theirs.clear(s.row, s.col);
    }
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    keys[static_cast<size_t>(root_index + ply + 1)] = key;
    reset_from[ply + 1] = u.count > 0 ? root_index + ply + 1 : reset_from[ply];
    __builtin_prefetch(&eval_cache[key & (kEvalSlots - 1)]);
    ++nodes;
}

void Search::State::unmake(int ply) {
    const Undo& u = undo[ply];
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    game.ply = 1;
    game.move_list[1][1] = u.move;
    std::memcpy(game.capture_list[1], u.captured, sizeof u.captured);
    Unmake_move(1);
    occ.set(u.move.from_row, u.move.from_col);
    occ.clear(u.move.to_row, u.move.to_col);
    LineMasks& own = side_masks[game.player];
    LineMasks& theirs = side_masks[1 - game.player];
    own.set(u.move.from_row, u.move.from_col);
    own.clear(u.move.to_row, u.move.to_col);
    for (int i = 0; i < u.count; ++i) {
        occ.set(u.captured[i].row, u.captured[i].col);
        theirs.set(u.captured[i].row, u.captured[i].col);
    }
    key = u.key;
}

// Whether position `ply` ends the line as a draw: its third occurrence in the game (the rules'
// draw), or any earlier occurrence since the root (the side that repeats could repeat again).
// Tested before the table is read, so that no stored score hides a repetition.
bool Search::State::repeated(int ply) const {
    const int at = root_index + ply;
    int earlier = 0;
    for (int i = at - 4; i >= reset_from[ply]; i -= 2) {
        if (keys[static_cast<size_t>(i)] == key) {
            if (i >= root_index || ++earlier >= 2) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace rw::strong
