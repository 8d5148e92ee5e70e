// The move arrays (Add_move), packed positions, the terminal test and the end-of-game check.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "core/fatal.h"
#include "core/messages.h"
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

// The place of every cell (row * n + column) for each board size, for the moves of a search.
struct PlaceTable {
    Place place[5][kMaxBoard * kMaxBoard];
    constexpr PlaceTable() : place() {
        for (int i = 0; i < 5; ++i) {
            const int n = 5 + 2 * i;
            for (int k = 0; k < n * n; ++k) {
                place[i][k] = packed_place(k, n * n);
            }
        }
    }
};
constexpr PlaceTable kPlaces;

// Packs one cell of the board again into a packed position.
void repack_cell(uint8_t* packed, int row, int col) {
    const Place p =
        kPlaces.place[(game.params.board_size - 5) / 2][row * game.params.board_size + col];
    const unsigned value = static_cast<unsigned>(game.board[row][col] + 1);
    if constexpr (std::endian::native == std::endian::little) {
        // Changed through the 8 bytes around the cell's byte: the repetition test reads the
        // first 8 bytes at once right after, and one wide read of a narrow write would wait.
        const int at = std::min(p.byte / 8 * 8, kMaxPacked - 8);
        const int shift = 8 * (p.byte - at) + p.shift;
        uint64_t word;
        std::memcpy(&word, packed + at, sizeof word);
        word = (word & ~(uint64_t{3} << shift)) | (uint64_t{value} << shift);
        std::memcpy(packed + at, &word, sizeof word);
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
    repack_cell(out, m.from_row, m.from_col);
    repack_cell(out, m.to_row, m.to_col);
    for (const Square& s : game.capture_list[game.ply]) {
        if (s.row < 0) {
            break;
        }
        repack_cell(out, s.row, s.col);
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

int16_t Count_king_attackers(int16_t* free_row, int16_t* free_col) {
    *free_row = -1;
    *free_col = -1;
    int16_t count = 0;
    const int16_t kr = game.king_row;
    const int16_t kc = game.king_col;
    const int16_t centre = game.params.centre;
    const int16_t neighbours[4][2] = {{static_cast<int16_t>(kr - 1), kc},
                                      {static_cast<int16_t>(kr + 1), kc},
                                      {kr, static_cast<int16_t>(kc - 1)},
                                      {kr, static_cast<int16_t>(kc + 1)}};
    const int16_t n = game.params.board_size;
    for (const auto& sq : neighbours) {
        // A king on the edge has fewer neighbours: the squares off the board count for nothing.
        if (sq[0] < 0 || sq[0] >= n || sq[1] < 0 || sq[1] >= n) {
            continue;
        }
        const int16_t v = game.board[sq[0]][sq[1]];
        if (v == kBlack) {
            ++count;
        } else if (v == kEmpty && !(sq[0] == centre && sq[1] == centre)) {
            // The last empty neighbour in this order wins.
            *free_row = sq[0];
            *free_col = sq[1];
        }
    }
    return count;
}

int16_t End_test(int16_t* attackers, int16_t* score, int16_t* free_row, int16_t* free_col,
                 int16_t from_index) {
    const int16_t w = game.win_offset[game.player];
    const int16_t last = static_cast<int16_t>(game.params.board_size - 1);
    const int16_t centre = game.params.centre;
    int16_t result = 0;

    // The king on an edge square: white has won.
    if (game.king_row == 0 || game.king_row == last || game.king_col == 0 ||
        game.king_col == last) {
        result = -1;
        *score = static_cast<int16_t>(10000 + w - game.ply);
    } else {
        // Surrounded on four sides, or on three beside the throne: black has won.
        *attackers = Count_king_attackers(free_row, free_col);
        const bool beside_throne =
            (game.king_row == centre && std::abs(game.king_col - centre) == 1) ||
            (game.king_col == centre && std::abs(game.king_row - centre) == 1);
        if (*attackers == 4 || (*attackers == 3 && beside_throne)) {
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

void Check_if_done() {
    GameOutlet& out = game_outlet();
    MessageBoxes& boxes = message_boxes();
    int16_t attackers = 0;
    int16_t score = 0;
    int16_t free_row = -1;
    int16_t free_col = -1;
    const int16_t r = End_test(&attackers, &score, &free_row, &free_col, game.last_capture_index);
    if (r == -1) {
        game.game_over = 1;
        out.show_to_move();
        out.show_game_finished();
        if (score >= 10000) {
            boxes.OKmsg("White Wins!", "", 7, 121, 137);
            out.record_write("White Wins!\n");
        } else if (score <= -10000) {
            boxes.OKmsg("Black Wins!", "", 7, 121, 137);
            out.record_write("Black Wins!\n");
        } else if (score != 0) {
            boxes.err_msg("Problem in Check_if_done().", "", 8, -1, -1);
        } else {
            boxes.OKmsg("The game is a draw!", "(Position repeated 3 times).", 7, 84, 137);
            out.record_write("The game is a draw!  ");
            out.record_write("(Position repeated 3 times).\n");
        }
    } else if (game.moves_played >= kHistorySize) {
        game.game_over = 1;
        out.show_to_move();
        out.show_game_finished();
        boxes.OKmsg("The game is a draw! (Maximum", "number of moves reached).", 7, 84, 137);
        out.record_write("The game is a draw! (Maximum ");
        out.record_write("number of moves reached).\n");
    }
    out.record_reopen();
}

}  // namespace rw
