// Positions of every rules entry for the referee of any rule set and for the strong search's
// board to agree on: a move with the captures and the end it makes, and where a piece may go.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/rule_set_play.h"
#include "rules/tafl_text.h"

namespace rw::rule_cases {

// A line of tests/rules/rule_set_perft_expected.txt: the referee's count from a rule set's start
// when it was written (our own counts), "name depth count".
struct PerftLine {
    RuleSetId id{};
    int depth = 0;
    uint64_t expected = 0;
    std::string text;  // the line, for the failure messages
};

// The fixture's lines; a line that cannot be read fails the test that reads it.
inline std::vector<PerftLine> perft_lines() {
    std::vector<PerftLine> lines;
    std::ifstream in(RUNEWARD_SOURCE_DIR "/tests/rules/rule_set_perft_expected.txt");
    EXPECT_TRUE(in) << "rule_set_perft_expected.txt missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name;
        PerftLine p;
        p.text = line;
        EXPECT_TRUE(fields >> name >> p.depth >> p.expected) << line;
        EXPECT_TRUE(Find_rule_set(name, &p.id)) << line;
        lines.push_back(p);
    }
    return lines;
}

// A board drawn top row first: 't' an attacker, 'T' a defender, 'K' the king, '.' empty.
using Diagram = std::vector<const char*>;

// The game of the rules entries (besides dim and start) on the diagram's board, side to move.
inline RuleGame game_on(const std::string& entries, const Diagram& rows, int16_t side) {
    const int16_t n = static_cast<int16_t>(rows.size());
    int16_t board[kMaxBoard][kMaxBoard] = {};
    for (int i = 0; i < n; ++i) {
        for (int col = 0; col < n; ++col) {
            const char c = rows[static_cast<size_t>(i)][col];
            board[n - 1 - i][col] = c == 't'   ? kBlack
                                    : c == 'T' ? kWhite
                                    : c == 'K' ? kKing
                                               : kEmpty;
        }
    }
    const std::string text =
        "dim:" + std::to_string(n) + " " + entries + " start:" + Tafl_position(board, n);
    RuleSet rules;
    std::string reason;
    EXPECT_TRUE(Read_rule_set(text, &rules, &reason)) << text << ": " << reason;
    return RuleGame(rules, board, side);
}

constexpr const char* kOurs = "esc:e surf:n atkf:y cor: cenhe:";  // our own rules' entries
constexpr const char* kNotOurs = "esc:e surf:n atkf:y cor: cenhe: tfr:i";

// ---- A move: its captures and the end it makes ----

struct MoveCase {
    const char* name;
    std::string entries;
    Diagram rows;
    int16_t side;
    const char* move;
    std::vector<std::string> captures;  // the squares taken, in order of their names
    RuleEnd end = RuleEnd::kGoingOn;
    int16_t winner = 0;
};

inline void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

// 7 x 7 unless drawn larger: the throne d4, the corners a1, a7, g1, g7 by default.
inline const Diagram kEscape = {".......", ".......", ".......", "...K...",
                                ".......", ".......", ".t....."};
inline const Diagram kToCorner = {"...K...", ".......", ".......", ".......",
                                  ".......", ".......", ".t....."};
inline const Diagram kKingTakes = {".....t.", ".......", ".......", ".......",
                                   ".......", "..K.tT.", "......."};
inline const Diagram kKingBeyond = {".....t.", ".......", ".......", ".......",
                                    ".......", "..T.tK.", "......."};
inline const Diagram kKingOnALine = {".......", "tK.....", ".......", ".......",
                                     "..t....", ".......", "......."};
inline const Diagram kKingFourSides = {"..t....", ".tKt...", ".......", ".......",
                                       ".......", "..t....", "......."};
inline const Diagram kKingOnEdge = {".......", "t......", "Kt.....", "......T",
                                    ".......", "t......", "......."};
inline const Diagram kBesideThrone = {"....t..", ".......", "..tK...", ".......",
                                      ".......", ".......", "......."};
inline const Diagram kBesideThroneThree = {"....t..", "...t...", "..tK...", ".......",
                                           ".......", ".......", "......."};
inline const Diagram kCorner = {".......", ".....K.", ".......", "......t",
                                "..T....", ".......", ".t....."};
inline const Diagram kOccupiedThrone = {".......", ".....T.", "...t...", "...K...",
                                        ".......", "t......", "......."};
inline const Diagram kEmptyThrone = {".......", ".t.....", "...T...", ".......",
                                     ".......", ".....K.", "......."};
inline const Diagram kOursBesideThrone = {".......", ".t.....", "..tKt..", ".......",
                                          ".......", ".......", "......."};
inline const Diagram kOursIntoTrap = {".......", "...t...", "..t.t..", "...K...",
                                      ".......", ".......", "......."};
inline const Diagram kLinnaean = {".......", ".......", "...t...", "..tKt..",
                                  "...T...", ".t.....", "......."};
inline const Diagram kLinnaeanTwo = {".......", ".......", "...t...", "..tK...",
                                     "...T...", ".t.....", "......."};
inline const Diagram kRing = {".......", "..ttt..", ".t...t.", ".t.K.t.",
                              ".t...t.", "..tt..t", "......."};
inline const Diagram kRingGap = {".......", "..t.t..", ".t...t.", ".t.K.t.",
                                 ".t...t.", "..tt..t", "......."};
inline const Diagram kWall = {".......", ".....K.", ".......", ".......",
                              ".....t.", "..ttt..", ".tTTT.."};
inline const Diagram kWallAtCorner = {".......", ".....K.", ".......", ".......",
                                      "....t..", ".ttt...", ".TTT..."};
inline const Diagram kWallWithKing = {".......", ".......", ".......", ".......",
                                      ".....t.", "..ttt..", ".tTKT.."};
inline const Diagram kWallWithGap = {".......", ".....K.", ".......", ".......",
                                     ".....t.", "..t.t..", ".tT.T.."};
inline const Diagram kWallFront = {".......", ".....K.", ".......", "....t..",
                                   ".......", "..tt...", ".tTTTt."};
// 9 x 9 forts on the bottom edge: the throne e5 is far from them.
inline const Diagram kFort = {".........", ".........", "......t..", ".........", ".........",
                              ".........", "..TT.....", ".TK.T....", ".T..T...."};
inline const Diagram kFortBreakable = {".........", ".........", "......t..",
                                       ".........", ".........", ".........",
                                       "...T.....", "..TKT....", ".T..T...."};
inline const Diagram kFortAttackerInside = {".........", ".........", "......t..",
                                            ".........", ".........", ".........",
                                            "..TT.....", ".TKtT....", ".T..T...."};
inline const Diagram kFortKingStuck = {".........", ".........", "......t..",
                                       ".........", ".........", ".........",
                                       "...T.....", ".TT......", ".TK......"};

inline const MoveCase kMoveCases[] = {
    // esc, cor: where the king escapes.
    {"EdgeEscape", "esc:e", kEscape, kWhite, "d4-d7", {}, RuleEnd::kKingEscaped, kWhite},
    {"EdgeIsNoCornerEscape", "esc:c", kEscape, kWhite, "d4-d7", {}},
    {"CornerEscape", "esc:c", kToCorner, kWhite, "d7-a7", {}, RuleEnd::kKingEscaped, kWhite},
    {"NoCornerNoEscape", "esc:c cor:", kToCorner, kWhite, "d7-a7", {}},
    // ka: the king as the moving piece and as the far side.
    {"ArmedKingTakes", "", kKingTakes, kWhite, "c2-d2", {"e2"}},
    {"UnarmedKingTakesNothing", "ka:n", kKingTakes, kWhite, "c2-d2", {}},
    {"ArmedKingIsTheFarSide", "", kKingBeyond, kWhite, "c2-d2", {"e2"}},
    {"UnarmedKingIsNoFarSide", "ka:n", kKingBeyond, kWhite, "c2-d2", {}},
    // ks: what takes the king.
    {"WeakKingTakenOnALine",
     "ks:w",
     kKingOnALine,
     kBlack,
     "c3-c6",
     {},
     RuleEnd::kKingCaptured,
     kBlack},
    {"StrongKingNotOnALine", "ks:s", kKingOnALine, kBlack, "c3-c6", {}},
    {"StrongKingOnFourSides",
     "ks:s",
     kKingFourSides,
     kBlack,
     "c2-c5",
     {},
     RuleEnd::kKingCaptured,
     kBlack},
    {"StrongKingSafeOnTheEdge", "ks:s", kKingOnEdge, kBlack, "a2-a4", {}},
    {"WeakKingTakenOnTheEdge",
     "ks:w",
     kKingOnEdge,
     kBlack,
     "a2-a4",
     {},
     RuleEnd::kKingCaptured,
     kBlack},
    {"KingWeakAwayFromThrone",
     "ks:c",
     kKingOnALine,
     kBlack,
     "c3-c6",
     {},
     RuleEnd::kKingCaptured,
     kBlack},
    {"KingStrongBesideThrone", "ks:c", kBesideThrone, kBlack, "e7-e5", {}},
    {"KingBesideThroneTakenAgainstIt",
     "ks:c",
     kBesideThroneThree,
     kBlack,
     "e7-e5",
     {},
     RuleEnd::kKingCaptured,
     kBlack},
    {"KingBesideThroneNotHostileToHim", "ks:c cenhe:tT", kBesideThroneThree, kBlack, "e7-e5", {}},
    // cor, corh: the corners hostile.
    {"CornerHostile", "", kCorner, kWhite, "c3-c1", {"b1"}},
    {"CornerHostileToDefendersOnly", "corh:T", kCorner, kWhite, "c3-c1", {}},
    {"NoCorners", "cor:", kCorner, kWhite, "c3-c1", {}},
    // cen, cenh, cenhe: the throne hostile, occupied and empty.
    {"OccupiedThroneHostileToAttackers", "ka:n", kOccupiedThrone, kWhite, "f6-d6", {"d5"}},
    {"OccupiedThroneHostileToNobody", "ka:n cenh:", kOccupiedThrone, kWhite, "f6-d6", {}},
    {"EmptyThroneHostile", "", kEmptyThrone, kBlack, "b6-d6", {"d5"}},
    {"EmptyThroneHostileToAttackersOnly", "cenhe:t", kEmptyThrone, kBlack, "b6-d6", {}},
    {"NoThrone", "cen:", kEmptyThrone, kBlack, "b6-d6", {}},
    // Our own rules: the empty throne hostile to the king alone, and a king stepping into a trap.
    {"OursKingBesideTheEmptyThrone",
     kOurs,
     kOursBesideThrone,
     kBlack,
     "b6-d6",
     {},
     RuleEnd::kKingCaptured,
     kBlack},
    {"NotOursKingBesideTheEmptyThrone", kNotOurs, kOursBesideThrone, kBlack, "b6-d6", {}},
    {"OursKingStepsIntoATrap",
     kOurs,
     kOursIntoTrap,
     kWhite,
     "d4-d5",
     {},
     RuleEnd::kKingCaptured,
     kBlack},
    {"NotOursKingStepsIntoATrap", kNotOurs, kOursIntoTrap, kWhite, "d4-d5", {}},
    // linc: Linnaean capture against the occupied throne.
    {"Linnaean", "linc:y cenh:", kLinnaean, kBlack, "b2-d2", {"d3"}},
    {"NoLinnaean", "cenh:", kLinnaean, kBlack, "b2-d2", {}},
    {"LinnaeanNeedsThreeAttackers", "linc:y cenh:", kLinnaeanTwo, kBlack, "b2-d2", {}},
    // surf: the defenders surrounded.
    {"RingClosed", "", kRing, kBlack, "g2-e2", {}, RuleEnd::kSurrounded, kBlack},
    {"RingClosedNotPlayed", "surf:n", kRing, kBlack, "g2-e2", {}},
    {"RingWithAGap", "", kRingGap, kBlack, "g2-e2", {}},
    // sw, swf: shieldwalls.
    {"WallClosedByAFlankMove", "sw:w", kWall, kBlack, "f3-f1", {"c1", "d1", "e1"}},
    {"NoShieldwalls", "sw:n", kWall, kBlack, "f3-f1", {}},
    {"WallClosedByACorner", "sw:s", kWallAtCorner, kBlack, "e3-e1", {"b1", "c1", "d1"}},
    {"WeakWallNotClosedByACorner", "sw:w", kWallAtCorner, kBlack, "e3-e1", {}},
    {"KingInTheWallStays", "sw:w", kWallWithKing, kBlack, "f3-f1", {"c1", "e1"}},
    {"WallWithAGap", "sw:w", kWallWithGap, kBlack, "f3-f1", {}},
    {"WallClosedInFront", "sw:w swf:n", kWallFront, kBlack, "e4-e2", {"c1", "d1", "e1"}},
    {"WallClosedInFrontFlankOnly", "sw:w", kWallFront, kBlack, "e4-e2", {}},
    // efe: edge forts.
    {"FortHolds", "efe:y", kFort, kWhite, "c2-c1", {}, RuleEnd::kEdgeFort, kWhite},
    {"FortNotPlayed", "efe:n", kFort, kWhite, "c2-c1", {}},
    {"FortHoldsWithShieldwalls",
     "efe:y sw:s",
     kFort,
     kWhite,
     "c2-c1",
     {},
     RuleEnd::kEdgeFort,
     kWhite},
    {"FortWithABreakableDefender", "efe:y", kFortBreakable, kWhite, "d2-d1", {}},
    {"FortWithAnAttackerInside", "efe:y", kFortAttackerInside, kWhite, "c2-c1", {}},
    {"FortWhereTheKingCannotMove", "efe:y", kFortKingStuck, kWhite, "d3-d1", {}},
};

struct LegalCase {
    const char* name;
    const char* entries;
    const char* move;
    bool legal;
};

inline void PrintTo(const LegalCase& c, std::ostream* os) {
    *os << c.name;
}

// The throne d4 (or a corner put on d1), attackers to pass over them, the king beside the
// throne (the moves from e4 are his).
inline const Diagram kLegalBoard = {".......", ".......", ".......", "....K..",
                                    ".......", "...t...", "t......"};

inline const LegalCase kLegalCases[] = {
    // cenp, cens, cenre: the throne.
    {"PassOverTheThrone", "", "d2-d6", true},
    {"NoPassingOverTheThrone", "cenp:TK", "d2-d6", false},
    {"AttackerMayNotStopOnTheThrone", "", "d2-d4", false},
    {"AttackerMayStopOnTheThrone", "cens:tK", "d2-d4", true},
    {"KingBackOnTheThrone", "", "e4-d4", true},
    {"NobodyStopsOnTheThrone", "cens:", "e4-d4", false},
    {"KingMayNotComeBack", "cenre:tT", "e4-d4", false},
    // corp, cors, corre: a corner put on d1 (passing over the corners of the board cannot be).
    {"NoPassingOverACorner", "cor:d1", "a1-f1", false},
    {"PassOverACorner", "cor:d1 corp:tK", "a1-f1", true},
    {"AttackerMayNotStopOnACorner", "cor:d1", "a1-d1", false},
    {"AttackerMayStopOnACorner", "cor:d1 cors:t", "a1-d1", true},
    {"AttackerMayNotComeOntoACorner", "cor:d1 cors:t corre:T", "a1-d1", false},
};

}  // namespace rw::rule_cases
