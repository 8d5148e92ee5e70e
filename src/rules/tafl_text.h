// Positions, rules strings and moves in the text forms tafl programs share: what the engine
// protocol and the game records in tafl notation are written in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_status.h"
#include "rules/position.h"

namespace rw {

// A side as the tafl texts and the engine protocol name it: "attackers" (black, -1) or
// "defenders" (anything else).
const char* Side_name(int16_t side);

// The side a word names: -1 for "attackers", 1 for "defenders", 0 for any other word.
int16_t Read_side_name(std::string_view word);

// The words of a text, split at spaces (runs of spaces count as one; none at either end).
std::vector<std::string_view> Split_words(std::string_view text);

// The n x n position as text: "/" then each row from row 1 up, each followed by "/"; a digit run
// counts empty squares, 't' is an attacker (black), 'T' a defender (white), 'K' the king. The
// 7 x 7 layout is "/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/".
std::string Tafl_position(const int16_t board[kMaxBoard][kMaxBoard], int16_t n);

// Reads a position text into board (cells outside n x n emptied) and its size into *n (the
// number of rows, each of that many squares; 5, 7, 9, 11 or 13). False, with the reason in
// *reason, when the text is not a position of one of those sizes; board is then unchanged.
bool Read_tafl_position(std::string_view text, int16_t board[kMaxBoard][kMaxBoard], int16_t* n,
                        std::string* reason);

// Whether some game could reach the position: exactly one king, no other piece on the throne,
// and no side with more pieces than it starts with. False with the reason otherwise.
bool Reachable_position(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, std::string* reason);

// The same from a start of any layout, with the throne's square (none: off the board, as
// no_capture).
bool Reachable_from(const int16_t start[kMaxBoard][kMaxBoard],
                    const int16_t board[kMaxBoard][kMaxBoard], int16_t n, Square throne,
                    std::string* reason);

// The rules string of a game of ours on an n x n board from its initial layout.
std::string Tafl_rules(int16_t n);

// Reads a rules string. True, with the board size in *n, when it describes our rules on one of
// the five sizes with its initial layout, given as start: (rank 1 first) or starti: (the top row
// first) (tokens equal to the common defaults may be missing, "name:" is ignored); false with
// the reason when it is malformed or names other rules.
bool Read_tafl_rules(std::string_view text, int16_t* n, std::string* reason);

// How a move ended the game, as a record marks it.
enum class TaflEnding { kNone, kKingEscaped, kKingCaptured };

// The mark of the move that brought the game to status: the king's escape or capture, else none.
TaflEnding Tafl_ending(const GameStatus& status);

// A move as a record writes it: "K" when the king moves, "e1-e4", then its captures ("xd6",
// several "xd6/f4"; a shieldwall's take many), then "--" when the king escaped or "++" when it
// was captured.
struct TaflMove {
    Move move{};
    std::vector<Square> captures;
    TaflEnding ending = TaflEnding::kNone;
    // The piece that moves, where known (kKing writes the "K"); kEmpty when not given.
    int16_t piece = kEmpty;
    // Read only: where a record lists the king among the captures ("xKf4"), its square.
    Square king_captured = no_capture;
};

std::string Tafl_move_text(const TaflMove& m);

// Reads a move as tafl programs write it: a piece letter may come first (t, T or K, in either
// case: "Kd4-d5"), the squares' letters in either case, captures after "x", each square once (the
// king among them
// written "xKf4", which ends the game as "++" does), and a note at the end: "+" (the king can be
// captured next), "-" (the king has a way out), "++" or "--". The squares are not checked
// against a board, only that they lie on the largest one. False with the reason when it is not
// a move, or is a jump ("^") or berserk move ("="), which belong to variants not played here.
bool Read_tafl_move(std::string_view text, TaflMove* m, std::string* reason);

}  // namespace rw
