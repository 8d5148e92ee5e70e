// The search's bit masks of the position: loading, checking and changing them, and the tables
// of sliding reach and bit counts.
#include "ai/board_masks.h"

#include <cstring>
#include <initializer_list>

#include "ai/ai_state.h"
#include "rules/rules.h"

namespace rw {

constexpr SlideTables kSlides;
constexpr BitCounts kBitCounts;

namespace {

// Every square alone, by row and by column, side by side: a square's change of the masks
// reads one place of the table. The masks change a whole vector at a time: a line written
// alone and then read with its neighbours in one vector would make the processor wait.
struct OneSquare {
    Rows by_row;
    Rows by_column;
};
struct OneSquareTable {
    OneSquare at[kMaxBoard][kMaxBoard];
    constexpr OneSquareTable() : at() {
        for (int i = 0; i < kMaxBoard; ++i) {
            for (int j = 0; j < kMaxBoard; ++j) {
                at[i][j].by_row = squares_where(
                    kMaxBoard, [i, j](int, int r, int c) { return r == i && c == j; });
                at[i][j].by_column = squares_where(
                    kMaxBoard, [i, j](int, int r, int c) { return r == j && c == i; });
            }
        }
    }
};
constexpr OneSquareTable kOneSquare;

// Changes the masks for a piece that leaves or reaches a square.
void toggle(BoardMasks& m, int row, int col, int16_t piece) {
    const OneSquare& square = kOneSquare.at[row][col];
    if (piece == kBlack) {
        m.black.w ^= square.by_row.w;
    } else if (piece == kWhite) {
        m.white.w ^= square.by_row.w;
    }
    m.occupied.w ^= square.by_row.w;
    m.column.w ^= square.by_column.w;
}

// Rows per board size 5, 7, 9, 11 and 13.
struct BySize {
    Rows board[5];
    constexpr BySize() : board() {
        for (int i = 0; i < 5; ++i) {
            board[i] = squares_where(5 + 2 * i, [](int, int, int) { return true; });
        }
    }
};
constexpr BySize kBySize;

}  // namespace

const Rows& board_squares(int n) {
    return kBySize.board[(n - 5) / 2];
}

void load_search_position() {
    Pack_board(ai.root_packed);
    BoardMasks& m = ai.masks;
    std::memset(&m, 0, sizeof m);
    const int n = game.params.board_size;
    m.slides = kSlides.reach + SlideTables::start(n);
    m.inner = n - 2;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (game.board[r][c] != kEmpty) {
                toggle(m, r, c, game.board[r][c]);
            }
        }
    }
}

bool board_masks_match() {
    const BoardMasks saved = ai.masks;
    uint8_t root[kMaxPacked];
    std::memcpy(root, ai.root_packed, sizeof root);
    load_search_position();
    const BoardMasks& loaded = ai.masks;
    bool same = saved.slides == loaded.slides && saved.inner == loaded.inner;
    for (const auto part :
         {&BoardMasks::black, &BoardMasks::white, &BoardMasks::occupied, &BoardMasks::column}) {
        same = same && std::memcmp(&(saved.*part), &(loaded.*part), sizeof(Rows)) == 0;
    }
    ai.masks = saved;
    std::memcpy(ai.root_packed, root, sizeof root);
    return same;
}

void move_masks(const Move& m, int16_t piece, const Square* captured) {
    // The from and to squares change together: each mask changes once for both.
    const OneSquare& from = kOneSquare.at[m.from_row][m.from_col];
    const OneSquare& to = kOneSquare.at[m.to_row][m.to_col];
    BoardMasks& masks = ai.masks;
    masks.occupied.w ^= from.by_row.w ^ to.by_row.w;
    masks.column.w ^= from.by_column.w ^ to.by_column.w;
    // The vectors are read from the table again rather than kept: kept across a branch, the
    // compiler would pass them through memory.
    if (piece == kBlack) {
        masks.black.w ^= from.by_row.w ^ to.by_row.w;
    } else if (piece == kWhite) {
        masks.white.w ^= from.by_row.w ^ to.by_row.w;
    }
    const int16_t enemy = piece == kBlack ? kWhite : kBlack;
    for (int i = 0; i < 3 && captured[i].row >= 0; ++i) {
        toggle(masks, captured[i].row, captured[i].col, enemy);
    }
}

}  // namespace rw
