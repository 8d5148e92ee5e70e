// Replaying a history from a start position by the rules, with a check at each half-move: the
// one way saved games, records and the random-input tester find out whether a list of moves is
// a game, and the first one that is not.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "rules/game_status.h"
#include "rules/position.h"

namespace rw {

// Starts the rules' state (Clear_rules_state: the parameters and win offsets are kept) from
// the n x n position on board (cells holding kBlack, kWhite, kKing or kEmpty; the cells outside
// n x n are not read) with side to move: the board size and its centre, the piece counts, the
// king's square, position 0 packed.
void Set_up_board_position(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side);

// Why a replay stopped before the end of the history.
enum class ReplayFault : uint8_t {
    kNone,         // every half-move was played
    kAfterTheEnd,  // the half-move comes after the end of the game
    kIllegal,      // the half-move is not legal for the side to move
};

struct ReplayResult {
    ReplayFault fault = ReplayFault::kNone;
    // The half-moves played: all of them, or those before the one refused (its index from 0).
    int played = 0;
    Move bad_move{};   // the refused half-move
    int16_t side = 0;  // the side that was to play it
    // How the game stands after the half-moves played (StatusCheck::kWithoutMoves); for
    // kAfterTheEnd, how it had ended.
    GameStatus status;

    bool Ok() const { return fault == ReplayFault::kNone; }
    // The refusal in words, "" when none: "half-move 3 (e2-e4 by black) is not legal in the
    // position before it", "half-move 9 (d4-d7) is played after the end of the game (king
    // escaped)".
    std::string Why() const;
};

// A replay a half-move at a time, for a reader that checks more at each half-move than the rules
// do (what a record claims of it). Replay_history is one run to the end.
class Replay {
  public:
    // Sets up the start position (Set_up_board_position) and forgets the half-moves played.
    void Start(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side);
    // Start, then the game's rule set judges the game from there (Start_game_from_position: our
    // own rules as Start, another rule set by its referee); false when its referee cannot take
    // the position (see there).
    bool Start_game(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side);
    // Plays m as Replay_history plays each half-move: when the game still goes on and m is
    // legal. False, with the refusal in the result, otherwise; after a refusal nothing is played.
    // A game started by Start_game is judged and played by its rule set (Game_standing,
    // Check_game_move, Play_game_on_board), which for our own rules is what Start's is.
    bool Play(const Move& m);
    // The result so far; the status is how the game stands now (before a refused half-move).
    const ReplayResult& Finish();

  private:
    ReplayResult result_;
};

// Sets up the start position (Set_up_board_position) and plays the moves in order by the rules'
// half-move step (Play_on_board: history with captures, packed positions, the last capture, the
// turn). Before each half-move the game must still go on (Game_status without the legal-move
// question, which also sets each position's repetition flag) and the move must be legal
// (Check_move). Stops at the first half-move refused. The rules' state is left as the replay
// made it: the game after the half-moves played, with the repetition flag of every position up
// to the last one set; game_over is left 0. Captured pieces are in game.history[i].captures.
ReplayResult Replay_history(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side,
                            std::span<const Move> moves);

}  // namespace rw
