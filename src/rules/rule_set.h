// The rules of a tafl game as a value: what a rules string of the tafl notation says (board and
// layout, escape, who moves first, repetition, surrounding, the king, the corners and the
// throne, shieldwalls, edge forts, Linnaean capture), read from and written to such a string,
// and the rule sets the game knows by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/position.h"

namespace rw {

// A set of the notation's piece letters, one bit each in the order of kPieceLetters. The game
// plays 't' (an attacker), 'T' (a defender) and 'K' (the king); the other letters name pieces of
// variants not played here: a list may hold them (they are kept to be written back) and they
// change nothing.
using PieceLetters = uint16_t;
inline constexpr char kPieceLetters[] = "tcnkgmTCNKGM";
inline constexpr PieceLetters kAllPieceLetters = (1u << 12) - 1;

// The bit of a letter of kPieceLetters, 0 for any other character.
constexpr PieceLetters Piece_letter_bit(char letter) {
    for (int i = 0; kPieceLetters[i] != '\0'; ++i) {
        if (kPieceLetters[i] == letter) {
            return static_cast<PieceLetters>(1u << i);
        }
    }
    return 0;
}
inline constexpr PieceLetters kAttackerBit = Piece_letter_bit('t');
inline constexpr PieceLetters kDefenderBit = Piece_letter_bit('T');
inline constexpr PieceLetters kKingBit = Piece_letter_bit('K');

// Whether a set holds the letter of a cell's piece (kBlack, kWhite or kKing).
constexpr bool Holds_piece(PieceLetters set, int16_t cell) {
    const PieceLetters bit = cell == kBlack   ? kAttackerBit
                             : cell == kWhite ? kDefenderBit
                                              : kKingBit;
    return (set & bit) != 0;
}

// Where the king escapes (esc).
enum class Escape : char { kEdge = 'e', kCorner = 'c' };
// What a position occurring the third time does (tfr): a draw, the side that made the move
// producing it loses, that side wins, nothing.
enum class Repetition : char { kDraw = 'd', kMoverLoses = 'w', kMoverWins = 'l', kIgnored = 'i' };
// What takes the king (ks): four sides, two on a line, or four on or next to the throne and two
// elsewhere.
enum class KingStrength : char { kStrong = 's', kWeak = 'w', kStrongAtThrone = 'c' };
// Shieldwall captures (sw): none, closed by pieces only, or by pieces or a corner.
enum class Shieldwall : char { kNone = 'n', kWeak = 'w', kStrong = 's' };

// The corners or the throne: their squares and who may do what there. A piece ends a move on
// one when it may stop there and come onto it (stop and reenter both hold its letter).
struct SpecialSquares {
    std::vector<Square> squares;
    PieceLetters pass;           // corp, cenp: who may pass over
    PieceLetters stop;           // cors, cens: who may stop on it
    PieceLetters reenter;        // corre, cenre: who may come onto it from another square
    PieceLetters hostile;        // corh, cenh: to whom hostile (the throne: while occupied)
    PieceLetters hostile_empty;  // cenhe: to whom the empty throne is hostile (corners: unused)
    friend bool operator==(const SpecialSquares&, const SpecialSquares&) = default;
};

struct RuleSet {
    // The board (dim) and the start (start or starti), rank 1 in row 0, as in GameState::board.
    int16_t size = 11;
    int16_t layout[kMaxBoard][kMaxBoard] = {};
    std::string name;  // name: as written ("Sea_Battle"), empty when not given

    Escape escape = Escape::kCorner;
    bool attackers_first = true;  // atkf
    Repetition repetition = Repetition::kDraw;
    bool surround = true;    // surf: the defenders lose when they cannot reach the edge
    bool king_armed = true;  // ka: the king captures, as the mover and as the far side
    KingStrength king_strength = KingStrength::kStrong;
    // cor and cen with their defaults: the four corners, for the king alone, hostile to all;
    // the centre, passed by all, for the king alone, hostile to attackers while occupied and to
    // all while empty (the reader puts the squares of the board in).
    SpecialSquares corners{
        {}, kKingBit, kKingBit, kAllPieceLetters, kAllPieceLetters, kAllPieceLetters};
    SpecialSquares throne{{},           kAllPieceLetters, kKingBit, kAllPieceLetters,
                          kAttackerBit, kAllPieceLetters};
    Shieldwall shieldwall = Shieldwall::kNone;
    bool shieldwall_flank_only = true;  // swf: only the move onto a flank takes the wall
    bool edge_fort = false;             // efe
    bool linnaean = false;              // linc

    // Which entries the string spelled out (a bit per entry of the writer's order), so that the
    // writer gives them again even where they say the default ("atkf:y", "nj:n").
    uint32_t given = 0;

    // Our game's own rules, which no rules string spells: the reader sets them when a string's
    // entries are those of our own rules (Runeward_rule_set), whatever its layout and name.
    struct Own {
        bool empty_throne_hostile_to_king = false;  // besides cenhe (which our string leaves empty)
        bool king_taken_after_any_move = false;     // the king stepping into a trap is taken
        bool no_move_draws = false;                 // a side without a legal move draws, not loses
        int16_t move_limit = 0;                     // a draw after this many half-moves; 0 none
        friend bool operator==(const Own&, const Own&) = default;
    } own;

    friend bool operator==(const RuleSet&, const RuleSet&) = default;

    int16_t Side_to_move_first() const { return attackers_first ? kBlack : kWhite; }
};

// Reads a rules string: "dim:N" (5, 7, 9, 11 or 13), entries "key:value" in any order, the start
// as start: (rank 1 first) or starti: (the top rank first) with exactly one king; entries left
// out take the notation's defaults. Squares in cor: and cen: are written as "a1" and may be
// separated by commas. False, with the reason naming the entry, when an entry is unknown, given
// twice, has a value we do not play (a jump other than nj:n or cj:n, which change nothing; a
// start holding commanders, knights, mercenaries or guards) or is malformed; *out is then
// unchanged.
bool Read_rule_set(std::string_view text, RuleSet* out, std::string* reason);

// Writes a rule set as a rules string in one order: dim, name, esc, surf, atkf, tfr, ka, ks, nj,
// cj, cor, cen, corp, cors, corre, corh, cenp, cens, cenre, cenh, cenhe, sw, swf, efe, linc,
// start. An entry is written when the string it was read from gave it or when it differs from
// the notation's default; lists of letters in the order of kPieceLetters, squares joined by
// commas. Reading what it writes gives the same value, and for the strings of the rule sets the
// game knows by name (and any string in this order and spelling) it writes the string read.
std::string Rule_set_text(const RuleSet& rules);

// The rule sets the game knows by name.
enum class RuleSetId : uint8_t {
    kRuneward,  // our own rules, on each of the five sizes
    kBrandubh,
    kTablut,
    kSeaBattle,
    kFetlar,
    kCopenhagen,
    kTawlbwrdd,
};
inline constexpr RuleSetId kRuleSetIds[] = {
    RuleSetId::kRuneward, RuleSetId::kBrandubh,   RuleSetId::kTablut,    RuleSetId::kSeaBattle,
    RuleSetId::kFetlar,   RuleSetId::kCopenhagen, RuleSetId::kTawlbwrdd,
};

// "Runeward", "Brandubh", "Tablut", "Sea Battle", "Fetlar", "Copenhagen", "Tawlbwrdd".
const char* Rule_set_name(RuleSetId id);

// The rule set named, in any case, spaces, hyphens and underscores ignored ("sea_battle").
bool Find_rule_set(std::string_view name, RuleSetId* id);

// The rules string of a rule set as tafl programs write it; Runeward's is Tafl_rules(n) of the
// n x n board (n one of 5, 7, 9, 11, 13), the others have their own board and ignore n.
std::string Rule_set_string(RuleSetId id, int16_t n = 11);

// The rule set read from Rule_set_string(id, n).
RuleSet Rule_set_of(RuleSetId id, int16_t n = 11);

// Our own rules on the n x n board (5, 7, 9, 11 or 13) from its layout: Rule_set_of(kRuneward).
RuleSet Runeward_rule_set(int16_t n);

}  // namespace rw
