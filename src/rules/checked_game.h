// A game under any rule set with every half-move checked: the one way the tools play, replay and
// judge games (the match's referee, the records written and read, perft). Our own rules are
// played by the game's rules on the shared `game` (Replay: Check_move, Play_on_board,
// Game_status), so that a tool sees exactly what the game does; any other rule set by its
// referee, RuleGame, which leaves `game` alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/game_status.h"
#include "rules/position.h"
#include "rules/replay.h"
#include "rules/rule_set.h"
#include "rules/rule_set_play.h"
#include "rules/tafl_text.h"

namespace rw {

// Whether a rule set is our game's own (its entries those of Runeward_rule_set, whatever its
// layout and name): the rules the game itself plays.
bool Is_our_rule_set(const RuleSet& rules);

// The rule set read from a NAME that Find_rule_set knows (our own on the n x n board) or from a
// rules string. False with the reason (an unknown name, or the rules string's entry that is
// refused) otherwise.
bool Rule_set_from(const std::string& name_or_string, int16_t n, RuleSet* out, std::string* reason);

// The rule set the game knows by name that the rules are (our own on any board: kRuneward),
// whatever name and spelled-out entries their string had; false for any other rules.
bool Named_rule_set(const RuleSet& rules, RuleSetId* id);

// The rule set's name as a record's variant tag gives it with its board ("Runeward 9x9",
// "Copenhagen 11x11", a rule set not known by name under its name: entry); "" when it has no name.
std::string Rule_set_variant(const RuleSet& rules);

// Whether some game of the rule set could reach the position: one king, and no side with more
// pieces than its start gives it (our own rules: Reachable_position). False with the reason.
bool Reachable_in(const RuleSet& rules, const int16_t board[kMaxBoard][kMaxBoard],
                  std::string* reason);

class CheckedGame {
  public:
    // Starts from the rule set's start (its layout, the side its atkf says), or from the position
    // on board (rank 1 in row 0) with side to move (-1 the attackers, 1 the defenders).
    void Start(const RuleSet& rules);
    void Start(const RuleSet& rules, const int16_t board[kMaxBoard][kMaxBoard], int16_t side);

    const RuleSet& Rules() const { return rules_; }
    bool Ours() const { return !other_.has_value(); }
    int16_t Size() const { return rules_.size; }
    int16_t Side() const;
    int16_t Cell(int row, int col) const;
    Square King() const;
    // The half-moves played since the start.
    int Half_moves() const { return played_; }

    // The legal moves of the side to move, in the rules' order; none once the game is over.
    std::vector<Move> Legal_moves() const;
    // Whether the move lies on the board and the rules allow it now (the game going on).
    bool Is_legal(const Move& m) const;
    // How the game stands: the end and its reason, or going on (a side without a legal move
    // included).
    GameStatus Status() const;

    // Plays m when the game goes on and the rules allow it: the move as a record writes it ("K"
    // for the king, its captures, the mark of the end it brought). Nothing, the game unchanged,
    // otherwise.
    std::optional<TaflMove> Play(const Move& m);

    // The board as the engine protocol and the records write it.
    std::string Position() const;

  private:
    RuleSet rules_;
    Replay replay_;                  // our own rules, on `game`
    std::optional<RuleGame> other_;  // any other rule set
    int played_ = 0;
};

}  // namespace rw
