// Endgames of any rule set for the strong search: positions won for the side to move (the
// king one move from escape, a king that can be taken, wins in a few moves), read from a file,
// made at random and checked by the referee, and played out by the search on both sides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/strong/strong_search.h"
#include "rules/rule_set.h"
#include "rules/rule_set_play.h"

namespace rw::strong {

struct RuleEndgame {
    RuleSetId id = RuleSetId::kBrandubh;
    std::string rules_name;         // as written in the file
    int16_t side = kWhite;          // to move, and to win
    bool in_one = false;            // won with the first move
    bool opening = false;           // not a won position: an opening's, for its moves
    std::vector<std::string> rows;  // the top row first: t, T, K and .
    int line = 0;                   // the file's line of the block
};

// Reads blocks of a line "NAME attackers|defenders in-one|in-more|opening" (NAME a rule set's,
// not our own) and the board's rows, the top row first; lines starting with '#' and empty lines
// are skipped. False with the line at fault.
bool Read_rule_endgames(const std::string& path, std::vector<RuleEndgame>* out, std::string* fault);
// The block of an endgame, as Read_rule_endgames reads it.
std::string Rule_endgame_text(const RuleEndgame& e);

// The game of the endgame's rule set at its position, its side to move.
RuleGame Endgame_game(const RuleEndgame& e);

// Plays the game out by the search on both sides, each move with the limits (a clock that
// stands still when they give no share), for at most `longest` half-moves.
struct EndgamePlay {
    RuleOutcome outcome;
    int half_moves = 0;
};
EndgamePlay Play_endgame(Search& search, RuleGame& game, const Limits& limits, int longest,
                         SearchClock* clock = nullptr);

// Endgames of the rule set made at random from the seed, in turn: the king one move from escape,
// a king that can be taken at once, and wins the search proves at depth 5 but not in one move
// (both sides by turns); each checked by the referee.
std::vector<RuleEndgame> Make_rule_endgames(RuleSetId id, int count, uint32_t seed);

// The pieces the side that just moved loses to the opponent's best reply, less those it takes
// back with its next move and the `taken` its move took (never below 0; a reply that wins the
// game: kGameLost); and the least such loss among the moves of the side to move (what it cannot
// avoid; 0 where a move ends the game).
inline constexpr int kGameLost = 100;
int Pieces_given_away(RuleGame& game, int taken = 0);
int Least_given_away(RuleGame& game);

}  // namespace rw::strong
