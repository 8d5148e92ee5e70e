// The match's referee: a game of any rule set played through the rules' one checked game (our own
// rules by the game's rules, any other by its referee), with no screen; it says which moves are
// legal and when and how the game has ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/checked_game.h"
#include "rules/game_status.h"
#include "rules/position.h"
#include "rules/tafl_text.h"

namespace rw::match {

enum class Result : int16_t { kNone, kDraw, kAttackersWon, kDefendersWon };

// The number `finish` sends for a result: 0 aborted, 1 draw, 2 attackers won, 3 defenders won.
int Finish_code(Result r);

class Referee {
  public:
    // A new game of the rule set from its start.
    void Start(const RuleSet& rules);

    // The side to move: -1 attackers (black), 1 defenders (white).
    int16_t Side() const;

    // Every legal move of the side to move, in the rules' order.
    std::vector<Move> Legal_moves() const;

    // Whether the move lies on this board and the rules allow it now. Nothing changes.
    bool Legal(const Move& m) const;

    // Plays a legal move, then sees whether the game has ended (king captured or escaped, a
    // position repeated three times, the side to move without a legal move, and whatever else the
    // rule set ends a game by). Returns the move with its captures and ending, as a record writes
    // it.
    TaflMove Play(const Move& m);

    // Ends the game against one side (an illegal, late or malformed answer, an engine that
    // died): the other side has won. kind names the fault in a few words, why tells it whole.
    void Forfeit(int16_t loser, const std::string& kind, const std::string& why);

    Result Outcome() const { return result_; }
    // How the game ended, in words ("the king escaped to a4", "an illegal move by the
    // attackers: ..."), and the kind of ending ("king escaped", "illegal move"); "" while it
    // goes on.
    const std::string& Termination() const { return termination_; }
    const std::string& Kind() const { return kind_; }

    // The board now, as the engines are told it.
    std::string Position() const;

    // The game's half-moves so far.
    const std::vector<TaflMove>& Moves() const { return moves_; }
    int16_t Size() const { return game_.Size(); }
    const RuleSet& Rules() const { return game_.Rules(); }

  private:
    void see_if_ended(const GameStatus& status);

    CheckedGame game_;
    Result result_ = Result::kNone;
    std::string termination_;
    std::string kind_;
    std::vector<TaflMove> moves_;
};

// Draws an opening of the given number of random legal half-moves with the game's random
// generator (its state goes on from one opening to the next). An opening after which the game
// is over, or one of those drawn before, is drawn again (up to a hundred times: a board with few
// openings of that length repeats them). An opening that ends the game is never given: false
// when every one drawn did. Leaves the referee's game at its start.
bool Draw_opening(Referee* referee, const RuleSet& rules, int plies,
                  const std::vector<std::vector<Move>>& before, std::vector<Move>* opening);

}  // namespace rw::match
