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

// Every square alone, by line and place. The masks change a whole vector at a time: a line
// written alone and then read with its neighbours in one vector would make the processor wait.
struct OneSquare {
    Rows at[kMaxBoard][kMaxBoard];
    constexpr OneSquare() : at() {
        for (int i = 0; i < kMaxBoard; ++i) {
            for (int j = 0; j < kMaxBoard; ++j) {
                at[i][j] = squares_where(kMaxBoard,
                                         [i, j](int, int r, int c) { return r == i && c == j; });
            }
        }
    }
};
constexpr OneSquare kOneSquare;

void toggle(BoardMasks& m, int row, int col, int16_t piece) {
    const Rows& square = kOneSquare.at[row][col];
    if (piece == kBlack) {
        m.black.w ^= square.w;
    } else if (piece == kWhite) {
        m.white.w ^= square.w;
    }
    m.occupied.w ^= square.w;
    m.column.w ^= kOneSquare.at[col][row].w;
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
    // The from and to squares change together: one vector each, by row and by column, and
    // each mask is changed once.
    Rows::Vector rows =
        kOneSquare.at[m.from_row][m.from_col].w ^ kOneSquare.at[m.to_row][m.to_col].w;
    Rows::Vector columns =
        kOneSquare.at[m.from_col][m.from_row].w ^ kOneSquare.at[m.to_col][m.to_row].w;
    BoardMasks& masks = ai.masks;
    if (piece == kBlack) {
        masks.black.w ^= rows;
    } else if (piece == kWhite) {
        masks.white.w ^= rows;
    }
    if (captured[0].row >= 0) {
        Rows::Vector taken{};
        for (int i = 0; i < 3 && captured[i].row >= 0; ++i) {
            taken ^= kOneSquare.at[captured[i].row][captured[i].col].w;
            columns ^= kOneSquare.at[captured[i].col][captured[i].row].w;
        }
        if (piece == kBlack) {
            masks.white.w ^= taken;
        } else {
            masks.black.w ^= taken;
        }
        rows ^= taken;
    }
    masks.occupied.w ^= rows;
    masks.column.w ^= columns;
}

}  // namespace rw
