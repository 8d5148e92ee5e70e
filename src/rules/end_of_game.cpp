// The move arrays (Add_move), packed positions, the terminal test and the end-of-game check.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "core/fatal.h"
#include "rules/game_rules.h"
#include "rules/game_status.h"
#include "rules/rules.h"

namespace rw {

int Add_move(int16_t fr, int16_t fc, int16_t tr, int16_t tc, int n, int* front_count) {
    if (game.board[tr][tc] != kEmpty) {
        Fatal_exit("Internal program problem. Bad move in Add_move()!", -1, -1, 1);
    }
    return Place_move(game.move_list[game.ply], Move{fr, fc, tr, tc}, n, front_count,
                      Front_moves());
}

namespace {

// The buffer of the position at index moves_played + ply.
uint8_t* packed_slot() {
    const int i = game.moves_played + game.ply;
    if (game.past_board_top < i) {
        // Indices are reached in order, one at a time.
        ++game.past_board_top;
    }
    return game.past_board[i];
}

// Where cell k (row by row) of a packed position of `cells` cells lies: a byte of four cells
// holds its first cell in the high bits; the last, partial byte holds its last cell in the low.
struct Place {
    int byte = 0;
    int shift = 0;
};

constexpr Place packed_place(int k, int cells) {
    const int byte = k / 4;
    return {byte, byte < cells / 4 ? 6 - 2 * (k % 4) : 2 * (cells - 1 - k)};
}

// The place of every cell for each board size, for the moves of a search, with the 8 bytes
// around its byte that a search move changes it through where the processor stores the low
// bytes of a word first: the repetition test reads the first 8 bytes at once right after
// the change, and one wide read of a narrow write would wait.
struct CellPlace {
    uint8_t byte = 0;
    uint8_t shift = 0;
    uint8_t word_at = 0;     // the first of the 8 bytes
    uint8_t word_shift = 0;  // the cell's lowest bit in them
};

struct PlaceTable {
    CellPlace place[5][kMaxBoard][kMaxBoard];
    constexpr PlaceTable() : place() {
        for (int i = 0; i < 5; ++i) {
            const int n = 5 + 2 * i;
            for (int k = 0; k < n * n; ++k) {
                const Place p = packed_place(k, n * n);
                const int at = std::min(p.byte / 8 * 8, kMaxPacked - 8);
                place[i][k / n][k % n] = {static_cast<uint8_t>(p.byte),
                                          static_cast<uint8_t>(p.shift), static_cast<uint8_t>(at),
                                          static_cast<uint8_t>(8 * (p.byte - at) + p.shift)};
            }
        }
    }
};
constexpr PlaceTable kPlaces;

// Packs one cell of the board again into a packed position; `places` are those of the board's
// size.
void repack_cell(uint8_t* packed, const CellPlace (&places)[kMaxBoard][kMaxBoard], int row,
                 int col) {
    const CellPlace p = places[row][col];
    const unsigned value = static_cast<unsigned>(game.board[row][col] + 1);
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t word;
        std::memcpy(&word, packed + p.word_at, sizeof word);
        word = (word & ~(uint64_t{3} << p.word_shift)) | (uint64_t{value} << p.word_shift);
        std::memcpy(packed + p.word_at, &word, sizeof word);
    } else {
        packed[p.byte] =
            static_cast<uint8_t>((packed[p.byte] & ~(3u << p.shift)) | (value << p.shift));
    }
}

}  // namespace

void Pack_board(uint8_t* out) {
    // Two bits per cell (value + 1), row by row, the first cell of each group of four in the
    // high bits. The cells are gathered into one line first; a multiplication then moves the
    // four 16-bit cells of a group into one byte (the other products fall below bit 48 or off
    // the top of the word).
    const int n = game.params.board_size;
    int16_t line[kMaxBoard * kMaxBoard];
    for (int row = 0; row < n; ++row) {
        std::memcpy(line + row * n, game.board[row], sizeof(int16_t) * static_cast<size_t>(n));
    }
    const int cells = n * n;
    int k = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kLow2 = 0x0003000300030003u;
        for (; 4 * k + 4 <= cells; ++k) {
            uint64_t group;
            std::memcpy(&group, line + 4 * k, sizeof group);
            // value + 1 in each 16-bit lane, without a carry into the next: -1 has low bits 3.
            group = ((group & kLow2) + 0x0001000100010001u) & kLow2;
            out[k] = static_cast<uint8_t>((group * 0x0040001000040001u) >> 48);
        }
    } else {
        for (; 4 * k + 4 <= cells; ++k) {
            const int16_t* c = line + 4 * k;
            out[k] = static_cast<uint8_t>(((c[0] + 1) << 6) | ((c[1] + 1) << 4) |
                                          ((c[2] + 1) << 2) | (c[3] + 1));
        }
    }
    // The last, partial byte keeps its cells in its low bits; the bytes after it are 0.
    if (4 * k < cells) {
        unsigned byte = 0;
        for (int c = 4 * k; c < cells; ++c) {
            byte = (byte << 2) | static_cast<unsigned>(line[c] + 1);
        }
        out[k++] = static_cast<uint8_t>(byte);
    }
    std::memset(out + k, 0, static_cast<size_t>(kMaxPacked - k));
}

void Pack_position() {
    Pack_board(packed_slot());
}

void Pack_position_after(const uint8_t* before, const Move& m) {
    uint8_t* out = packed_slot();
    std::memcpy(out, before, kMaxPacked);
    const auto& places = kPlaces.place[(game.params.board_size - 5) >> 1];
    repack_cell(out, places, m.from_row, m.from_col);
    repack_cell(out, places, m.to_row, m.to_col);
    for (const Square& s : game.capture_list[game.ply]) {
        if (s.row < 0) {
            break;
        }
        repack_cell(out, places, s.row, s.col);
    }
}

void Unpack_position(const uint8_t* packed, int16_t n, int16_t board[kMaxBoard][kMaxBoard]) {
    std::memset(board, 0, sizeof(int16_t) * kMaxBoard * kMaxBoard);
    const int cells = n * n;
    for (int c = 0; c < cells; ++c) {
        const Place p = packed_place(c, cells);
        board[c / n][c % n] = static_cast<int16_t>(((packed[p.byte] >> p.shift) & 3) - 1);
    }
}

namespace {

// Count_king_attackers for a king at (kr, kc). The edges are tested with != so that where the
// caller already knows the king is off the edges the compiler drops the tests.
int16_t king_attackers(int kr, int kc, int16_t* free_row, int16_t* free_col) {
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    // The neighbours up, down, left and right. A king on the edge has fewer: the squares off
    // the board count for nothing.
    // The king's square as a place in the board's rows one after another: the neighbours lie a
    // row or a cell before or after it.
    const int16_t* const at = &game.board[0][0] + kr * kMaxBoard + kc;
    constexpr int16_t kOff = 3;
    const int16_t up = kr != 0 ? at[-kMaxBoard] : kOff;
    const int16_t down = kr != n - 1 ? at[kMaxBoard] : kOff;
    const int16_t left = kc != 0 ? at[-1] : kOff;
    const int16_t right = kc != n - 1 ? at[1] : kOff;
    // The last empty neighbour in the order up, down, left, right, the throne excepted: the
    // first in the opposite order.
    const auto is_free = [centre](int16_t v, int r, int c) {
        return v == kEmpty && (r != centre || c != centre);
    };
    int fr = -1;
    int fc = -1;
    if (is_free(right, kr, kc + 1)) {
        fr = kr;
        fc = kc + 1;
    } else if (is_free(left, kr, kc - 1)) {
        fr = kr;
        fc = kc - 1;
    } else if (is_free(down, kr + 1, kc)) {
        fr = kr + 1;
        fc = kc;
    } else if (is_free(up, kr - 1, kc)) {
        fr = kr - 1;
        fc = kc;
    }
    *free_row = static_cast<int16_t>(fr);
    *free_col = static_cast<int16_t>(fc);
    return static_cast<int16_t>((up == kBlack) + (down == kBlack) + (left == kBlack) +
                                (right == kBlack));
}

}  // namespace

int16_t Count_king_attackers(int16_t* free_row, int16_t* free_col) {
    return king_attackers(game.king_row, game.king_col, free_row, free_col);
}

int16_t End_test(int16_t* attackers, int16_t* score, int16_t* free_row, int16_t* free_col,
                 int16_t from_index) {
    const int16_t w = game.win_offset[game.player];
    const int last = game.params.board_size - 1;
    const int centre = game.params.centre;
    const int kr = game.king_row;
    const int kc = game.king_col;
    int16_t result = 0;

    // The king on an edge square: white has won.
    if (kr == 0 || kr == last || kc == 0 || kc == last) {
        result = -1;
        *score = static_cast<int16_t>(10000 + w - game.ply);
    } else {
        // Surrounded on four sides, or on three beside the throne: black has won.
        const int16_t count = king_attackers(kr, kc, free_row, free_col);
        *attackers = count;
        const bool beside_throne = std::abs(kr - centre) + std::abs(kc - centre) == 1;
        if (count == 4 || (count == 3 && beside_throne)) {
            result = -1;
            *score = static_cast<int16_t>(-10000 - w + game.ply);
        } else {
            *score = 0;
        }
    }

    // Repetition: the nearest earlier occurrence with the same side to move decides.
    const int c = game.moves_played + game.ply;
    game.repeated[c] = 0;
    const uint8_t* now = game.past_board[c];
    const size_t bytes = static_cast<size_t>(game.packed_size);
    // Every packed position has at least 8 bytes: comparing them first rules most out at once.
    uint64_t head = 0;
    std::memcpy(&head, now, sizeof head);
    for (int i = c - 4; i >= from_index; i -= 2) {
        uint64_t other = 0;
        std::memcpy(&other, game.past_board[i], sizeof other);
        if (other == head && std::memcmp(game.past_board[i], now, bytes) == 0) {
            if (game.repeated[i] == 1) {
                *score = 0;
                result = -1;
            } else {
                game.repeated[c] = 1;
            }
            break;
        }
    }
    return result;
}

GameStatus Check_end_of_game() {
    const GameStatus status = Game_standing(StatusCheck::kWithoutMoves);
    if (status.Over()) {
        game.game_over = 1;
    }
    return status;
}

}  // namespace rw
