// The shared game state of the rules: position, move arrays, history, past positions, and the
// operations on them (moves and captures, packing, the terminal test, the end-of-game check).
#pragma once

#include <cstdint>
#include <cstring>

#include "core/fatal.h"
#include "rules/game_status.h"
#include "rules/position.h"

namespace rw {

struct HistoryEntry {
    Move move;
    Square captures[3];
};

// The rules' state. One instance, `game`, shared by the game (ply 0) and the search.
struct GameState {
    Params params;

    // The position.
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t king_row;
    int16_t king_col;
    int16_t black_count;  // cells holding -1
    int16_t white_count;  // cells holding 1 (the king is not counted)
    int16_t side;         // colour to move: -1 black, +1 white
    int16_t player;       // the same as an index: 0 black, 1 white
    int16_t ply;          // 0 in the game, 1 ... 13 inside the search

    // Captures of the move made at each ply.
    Square capture_list[kPlies][3];

    // The game so far.
    HistoryEntry history[kHistorySize];
    int16_t moves_played;        // 0 ... 1001
    int16_t last_capture_index;  // moves_played just after the last capturing move
    int16_t game_over;

    // Packed copies of the positions of the game (index = half-moves played) and of the search
    // (index = moves_played + ply). Storage is fixed; past_board_top is the highest index in use.
    uint8_t past_board[kPastPositions][kMaxPacked];
    int16_t past_board_top;
    int16_t packed_size;
    int16_t repeated[kPastPositions];

    // Per-ply move lists of the search (indices 1 ... move_count[ply]; 0 unused) and the
    // ordering tables Add_move consults. Stored by ply first so that one ply's list is contiguous.
    Move move_list[kPlies][kMovesPerPly + 1];
    int16_t move_count[kPlies];
    Move killer[4][kPlies];
    Move pv[kPlies][kPlies];

    // Added to every win and loss score of one search; set from the thinking level.
    int16_t win_offset[2];
};

extern GameState game;

// Puts the initial layout of size n into the top-left n x n block of the given board (the
// cells outside are left as they are), then sets params.centre and params.size_index from
// params.board_size. A size that is not one of the five leaves the board unchanged.
void Set_up_board(int16_t board[kMaxBoard][kMaxBoard], int16_t n);

// The initial layout of size n on an emptied board, the game's parameters untouched.
void Initial_layout(int16_t n, int16_t board[kMaxBoard][kMaxBoard]);

// (board_size^2 + 3) / 4, plus one if that is odd: 8, 14, 22, 32 and 44 bytes.
int16_t Packed_size_for(int16_t board_size);

// Splits a move into its four numbers.
inline void Unpack_move(const Move& m, int16_t* fr, int16_t* fc, int16_t* tr, int16_t* tc) {
    *fr = m.from_row;
    *fc = m.from_col;
    *tr = m.to_row;
    *tc = m.to_col;
}

// 1 if the move is legal for game.side, else 0. No side effect.
int16_t Check_move(const Move& m);

// Plays a legal move for game.side at game.ply with its captures; returns the number captured.
int16_t Move_piece(const Move& m);

// Takes back move k of the current ply's move list; game.side is still the mover's colour.
void Unmake_move(int k);

// Checks the position's consistency: every cell a piece value, the cells outside the board
// empty, the piece counts those of the board, one king, on the king square. An inconsistency is
// fatal. Builds with RUNEWARD_CHECK_POSITION (the Debug builds the tests run in) check after
// every Move_piece and Unmake_move.
void Check_position();

// Appends a move to move_list[ply] whose current count is n, placing the killer, pv and other
// ordering moves at the front; front_count counts them. Returns n + 1.
int Add_move(int16_t fr, int16_t fc, int16_t tr, int16_t tc, int n, int* front_count);

// The moves that go to the front of a ply's move list, each as one 64-bit value: the newest
// killer, which always comes first, and the expected move and the other killers.
struct FrontMoves {
    uint64_t newest_killer;
    uint64_t others[4];
};

static_assert(sizeof(Move) == sizeof(uint64_t));
inline uint64_t Move_bits(const Move& m) {
    uint64_t bits;
    std::memcpy(&bits, &m, sizeof bits);
    return bits;
}

// The front moves of the current ply, read when its list is begun: the search changes the
// tables while it goes through the list.
inline FrontMoves Front_moves() {
    const int ply = game.ply;
    return {Move_bits(game.killer[0][ply]),
            {Move_bits(game.pv[1][ply]), Move_bits(game.killer[1][ply]),
             Move_bits(game.killer[2][ply]), Move_bits(game.killer[3][ply])}};
}

// Add_move's placement in a list whose count is n, with the front moves read once for the
// whole list; the caller has checked that the target square is empty. Returns n + 1.
inline int Place_move(Move* list, const Move& m, int n, int* front_count, const FrontMoves& front) {
    if (n == kMovesPerPly) {
        Fatal_exit("Internal program problem. Move array overrun!", -1, -1, 1);
    }
    ++n;
    const uint64_t bits = Move_bits(m);
    if (bits == front.newest_killer) {
        ++*front_count;
        list[n] = list[*front_count];
        list[*front_count] = list[1];
        list[1] = m;
    } else if (bits == front.others[0] || bits == front.others[1] || bits == front.others[2] ||
               bits == front.others[3]) {
        ++*front_count;
        list[n] = list[*front_count];
        list[*front_count] = m;
    } else {
        list[n] = m;
    }
    return n;
}

// Stores the current position at index moves_played + ply.
void Pack_position();

// Packs the current position into out (kMaxPacked bytes).
void Pack_board(uint8_t* out);

// Stores the position after move m, just made at game.ply with the captures in its
// capture_list entry, at index moves_played + ply: a copy of `before`, the packed position
// before the move, with only the cells the move changed packed again.
void Pack_position_after(const uint8_t* before, const Move& m);

// The board of a packed n x n position (the cells outside n x n are emptied).
void Unpack_position(const uint8_t* packed, int16_t n, int16_t board[kMaxBoard][kMaxBoard]);

// Black pieces next to the king (0 ... 4) and the last empty non-throne neighbour on the board;
// the king may stand anywhere on the board, edges included.
int16_t Count_king_attackers(int16_t* free_row, int16_t* free_col);

// -1 when the position ends the game, else 0. Score > 0 white won, < 0 black won, 0 draw or
// not ended. Repetitions are counted back to from_index.
int16_t End_test(int16_t* attackers, int16_t* score, int16_t* free_row, int16_t* free_col,
                 int16_t from_index);

// The end-of-game check after a game move, a set-up or a load: how the game stands (Game_status
// without the legal-move question: the game loop finds a side without a move by its search).
// When the king escaped or was captured, a position occurred for the third time or the half-move
// limit is reached, marks the game over (game_over). Shows and writes nothing: whoever asks
// shows the answer as it wants to (the game, its Check_if_done, with a message box and the
// record's closing line).
GameStatus Check_end_of_game();

// Empties the rules' state of a game: board, move arrays, ordering tables, history, past
// positions, counters and game_over. The parameters and win offsets are kept.
void Clear_rules_state();

// Empties the rules' state and sets up a position drawn as text: rows[0] is the top row on
// screen (row n - 1) and rows[n - 1] is row 0, each from column a: 'B' black, 'W' white, 'K' the
// king, anything else empty. Counts the pieces, packs position 0 and gives the move to side.
void Set_up_position(const char* const* rows, int16_t n, int16_t side);

// The rules' half-move step without the game around it (no record, screens or search tables):
// the piece moves with its captures (left in capture_list[ply] and the history entry), the
// packed position and the last capture are stored, and the turn passes. The move must be legal
// (Check_move). Returns the pieces captured.
int16_t Play_on_board(const Move& m);
// What Play_on_board does after the piece moved (by whichever rules) with its captures: the
// history's move, the packed position, the last capture, the turn. Returns captured.
int16_t End_half_move(const Move& m, int16_t captured);

// Puts the initial layout of params.board_size on a cleared board and starts the game there:
// piece counts, king on the throne, black to move, position 0 packed.
void Start_position();

}  // namespace rw
