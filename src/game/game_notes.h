// Mani going over a finished game: every position of the game replayed from its start and its
// half-moves, searched by the strong search to a fixed depth, with his score after each
// half-move and, where a half-move lost much for the side that played it, the move he would
// have played and the score it would have kept. No screen: the looking-back view and the printed
// game show what this finds.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "rules/position.h"

namespace rw {

// The depth of every search: the same notes on a busy machine as on an idle one.
inline constexpr int kNotesDepth = 4;
// A half-move that loses this much (hundredths of a piece) for the side that played it is
// flagged, for either side.
inline constexpr int kNotesLossThreshold = 150;
// Scores are counted within this many hundredths of a piece (a won game counts as this much),
// so that a game already lost loses nothing more.
inline constexpr int kNotesScoreCap = 1000;

// What Mani says about one half-move. Scores are hundredths of a piece from white's side
// (positive favours the defenders), within kNotesScoreCap.
struct MoveNote {
    int score = 0;          // the position after the half-move
    int loss = 0;           // what the half-move lost for the side that played it (0 or more)
    Move better = no_move;  // flagged: the move he would have played
    int kept = 0;           // flagged: the score that move would have kept
    bool flagged = false;   // the loss is kNotesLossThreshold or more
};

struct GameNotes {
    int start_score = 0;          // the position before the first half-move
    std::vector<MoveNote> moves;  // one a half-move of the game, in order
};

// Goes over the game of the n x n start position (side to move first) and its half-moves, which
// must be legal in turn, by the rule set the game plays (Game_rules). progress hears of every
// position gone over (done, of total); stop is asked between positions and inside each search, and
// true gives up. Returns false when stopped or when a half-move is not legal (out is then left as
// it was). The rules' state (`game`) is left as it was found.
bool Make_game_notes(const int16_t start[kMaxBoard][kMaxBoard], int16_t n, int16_t side,
                     std::span<const Move> moves, const std::function<bool()>& stop,
                     const std::function<void(int done, int total)>& progress, GameNotes* out);

// The notes of the game as it is on the board, kept with its half-moves: they hold while the
// game has the same half-moves and is over.
void Keep_game_notes(const GameNotes& notes);
// The notes of the game as it is, or nullptr when Mani has not gone over it.
const GameNotes* Notes_of_game();
// The notes as the printed game ends with them: a heading and a line a half-move; "" without.
std::string Printed_notes();

// A score in words from the side it favours: "white +1.2", "black +0.4", "even", "white wins".
std::string Note_score_text(int score);

// The note of a half-move as the printed game gives it: "Mani: white +1.2" and, when flagged,
// "; lost 2.3, better d3-d9 (black +0.4)".
std::string Note_text(const MoveNote& note);

}  // namespace rw
