// Game records in tafl notation: the game in `game` written as one, and one read, checked and
// replayed by the rules.
//
// A record is tag lines "[key:value]" (attackers, defenders, date, result, termination,
// variant, the start position as [position:...] when the game did not begin from the
// initial layout, and last the rules string as [rules:...]), an empty line, and the moves two
// to a line, numbered from 1: "1. e1-e4 d7-d5", each with its captures and ending as a TaflMove
// writes them (a king's move with its "K"). Black (the attackers) has the first half of every
// numbered move; a game that begins with white to move opens with "1. ..." in place of black's
// half, so its first line is "1. ... d4-d5".
//
// The reader also takes what other tafl programs write: the rules on a line of their own after
// the tags (and the start position on the line after them), start: or starti: layouts, piece
// letters, the king among the captures ("xKf4"), notes after a move ("+", "-"), a resignation
// ("---"), comment lines in square brackets after a turn ("[|]"), and variations, which it
// passes over; tags it does not know are kept by name.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/position.h"
#include "rules/rule_set.h"
#include "rules/tafl_text.h"

namespace rw {

// A result as the result tag writes it: "1" black won, "0" draw, "-1" white won, "?" unfinished.
enum class TaflResult { kUnfinished, kBlackWon, kDraw, kWhiteWon };

const char* Tafl_result_text(TaflResult result);

// What the writer is told besides the game itself.
struct TaflRecordTags {
    std::string attackers;  // black's name
    std::string defenders;  // white's name
    std::string date;       // "YYYY.MM.DD"; empty when not known ("????.??.??" is written)
    // A game the rules have not ended may have been decided otherwise (a forfeit, a
    // resignation): its result and, in words, how. Ignored when the rules ended the game.
    std::optional<TaflResult> result;
    std::string termination;
};

// The record of the game in `game`: from position 0 (past_board[0], with the side that moved
// first), its moves_played half-moves of the history replayed by the rules for their captures,
// the end of the game and its result. `game` is left as it was. A history the rules refuse is an
// internal fault and fatal: every game in `game` was played by them.
std::string Tafl_record_text(const TaflRecordTags& tags);

// The record of a game of any rule set: from start (with first_side to move) its half-moves
// replayed by the rule set (CheckedGame) for their captures, the king's moves, the end of the
// game and its result; the variant tag names the rule set (Rule_set_variant), the position tag
// gives a start other than the rule set's layout, the rules tag is our own rules' string
// (Tafl_rules) or the rule set's (Rule_set_text). `game` is left as it was; a history the rules
// refuse is an internal fault and fatal.
std::string Tafl_record_text(const TaflRecordTags& tags, const RuleSet& rules,
                             const int16_t start[kMaxBoard][kMaxBoard], int16_t first_side,
                             std::span<const Move> history);

// A date as the date tag writes it: "2024.03.07".
std::string Tafl_date(const std::tm& when);

// The date of a saved game's record, from the first line of its header ("Date (DMY):
// 7\3\2024   Time ..."), as the date tag writes it; "" when the line holds no date.
std::string Tafl_date_of_record_line(const std::string& line);

// A record read and checked.
struct TaflRecord {
    std::string attackers;  // the tags' values ("" when a tag is missing)
    std::string defenders;
    std::string date;  // "YYYY.MM.DD", digits or '?'
    std::string variant;
    std::string termination;                // the termination tag
    std::optional<TaflResult> tag_result;   // the result tag
    std::vector<std::string> ignored_tags;  // the keys of tags that are not ours
    std::string rules_tag;                  // the rules tag's value, and its line (0: none)
    size_t rules_tag_line = 0;
    std::string position_tag;  // the position tag's value, and its line (0: none)
    size_t position_tag_line = 0;

    RuleSet rules;  // the rules tag's rule set (Is_our_rule_set: the game's own)
    int16_t size = 0;
    bool from_layout = true;
    int16_t start[kMaxBoard][kMaxBoard] = {};  // the first position
    int16_t first_side = -1;                   // -1 black, 1 white
    std::vector<TaflMove> moves;  // as the rules played them: captures and endings filled in

    // How the game stands after its last move: ended_by_rules when the rules ended it, with
    // the result and ending they give; otherwise the result tag's (unfinished without one) and
    // the termination tag's words.
    bool ended_by_rules = false;
    TaflResult result = TaflResult::kUnfinished;
    std::string ending;
};

// Reads a record and checks it: the tags, the rules string (any rule set we play; our own from
// its layout alone), the start position (one a game of the rule set can reach), and every move
// replayed by the rule set (CheckedGame), its piece letter, captures and ending checked where the
// record writes them, and the result tag against the end the rules (or a resignation) give.
// Lenient about blanks, tabs, empty lines and "\r\n" line ends; move numbers may be left out but
// must be right where written. On success, for our own rules, `game` holds the replayed game (its
// rules' state: position, history, past positions, game_over when it has ended); for another rule
// set `game` is left as it was. Otherwise false with the reason (naming the line, or the move as
// "move 12 (white): ...") and `game` as it was.
bool Read_tafl_record(std::string_view text, TaflRecord* out, std::string* reason);

// The working record's closing line for a game the rules did not end but a record says was
// decided (a forfeit, a resignation): "Decided: white won (black forfeited)". A saved game
// keeps it among its record lines, so that its record in tafl notation gives the result again.
// A reason too long for a record line is cut to fit, with "...".
std::string Decided_line(TaflResult result, const std::string& how);
// Reads such a line (its line end allowed); false when the line is not one.
bool Read_decided_line(const std::string& line, TaflResult* result, std::string* how);

// Makes a checked record of a rule set the game knows by name (Named_rule_set) the game on the
// board, of its rule set (Set_game_rule_set): a new game between two players at the board (both
// sides can be played on) under the record's names (or "Black" and "White"), with a new working
// record whose header carries the record's date when it gives one whole, else the time now; the
// start position and every half-move through the game's move step, so that the record and the
// move list get their lines and the end of the game is checked as in play. A result the rules did
// not give is written to the working record as its Decided_line. The caller chooses the message
// boxes and the game outlet the end of the game speaks to.
void Play_tafl_record(const TaflRecord& record);

}  // namespace rw
