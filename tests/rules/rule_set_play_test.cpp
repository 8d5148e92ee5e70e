// The referee of any rule set: for each entry of a rules string, positions where it decides a
// move, a capture or the end of the game, and where it does not.
#include "rules/rule_set_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "rules/game_status.h"
#include "rules/random.h"
#include "rules/tafl_text.h"
#include "rules_fixture.h"

namespace rw {
namespace {

// A board drawn top row first: 't' an attacker, 'T' a defender, 'K' the king, '.' empty.
using Diagram = std::vector<const char*>;

// The game of the rules entries (besides dim and start) on the diagram's board, side to move.
RuleGame game_on(const std::string& entries, const Diagram& rows, int16_t side) {
    // Reads the diagram into a board, writes that board as the start position of a rules string,
    // and builds a game on it. The first diagram row becomes board row n - 1, so in a 7-row
    // diagram the top string is rank 7. Each row string must hold at least n characters.
    const int16_t n = static_cast<int16_t>(rows.size());
    int16_t board[kMaxBoard][kMaxBoard] = {};
    for (int i = 0; i < n; ++i) {
        for (int col = 0; col < n; ++col) {
            const char c = rows[static_cast<size_t>(i)][col];
            // Any character other than 't', 'T' or 'K', including '.', leaves the square empty.
            board[n - 1 - i][col] = c == 't'   ? kBlack
                                    : c == 'T' ? kWhite
                                    : c == 'K' ? kKing
                                               : kEmpty;
        }
    }
    // The start entry comes from the same board that is passed to RuleGame below, so the rule
    // set's start and the game's position agree.
    const std::string text =
        "dim:" + std::to_string(n) + " " + entries + " start:" + Tafl_position(board, n);
    RuleSet rules;
    std::string reason;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void. A string that cannot be read fails the test, yet a game is still returned.
    EXPECT_TRUE(Read_rule_set(text, &rules, &reason)) << text << ": " << reason;
    return RuleGame(rules, board, side);
}

// Sorted so a case's expected captures, listed in name order, match whatever order the referee
// reports them in.
std::vector<std::string> names(const std::vector<Square>& squares) {
    std::vector<std::string> out;
    for (const Square& s : squares) {
        out.push_back(Square_name(s));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// kNotOurs is kOurs with tfr:i added. The paired cases below expect the king taken beside the
// empty throne or in the trap, and a stuck side drawing, only with kOurs.
constexpr const char* kOurs = "esc:e surf:n atkf:y cor: cenhe:";  // our own rules' entries
constexpr const char* kNotOurs = "esc:e surf:n atkf:y cor: cenhe: tfr:i";

// ---- A move: its captures and the end it makes ----

struct MoveCase {
    // Used in gtest's parameter print and in the generated test name, so each case's name must be
    // unique and made of letters, digits or underscores.
    const char* name;
    // Added between dim and start; an empty string leaves every other entry at its default.
    std::string entries;
    Diagram rows;
    int16_t side;
    const char* move;
    std::vector<std::string> captures;  // the squares taken, in order of their names
    // Cases that leave end and winner out expect the game to go on with no winner.
    RuleEnd end = RuleEnd::kGoingOn;
    int16_t winner = 0;
};

// gtest calls this to print a parameter in failure messages, so only the case name is shown.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class Decides : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Decides, TheMove) {
    const MoveCase& c = GetParam();
    RuleGame game = game_on(c.entries, c.rows, c.side);
    // The diagram alone must not already end the game; otherwise the move would be judged on a
    // finished game.
    ASSERT_FALSE(game.Outcome().Over());
    // Play gives no value for an illegal move, which the next line turns into a failure naming the
    // move.
    const std::optional<RulePlay> play = game.Play(test::Parse(c.move));
    ASSERT_TRUE(play.has_value()) << c.move << " is not legal";
    EXPECT_EQ(names(play->captures), c.captures);
    // Compared as names, so a mismatch prints readable end reasons.
    EXPECT_EQ(End_reason_name(play->outcome.reason), std::string(End_reason_name(c.end)));
    EXPECT_EQ(play->outcome.winner, c.winner);
    // The standing kept by the game must match what Play reported for the move.
    EXPECT_EQ(game.Outcome(), play->outcome);
    // Taken back, the game is as it was.
    ASSERT_TRUE(game.Take_back());
    EXPECT_FALSE(game.Outcome().Over());
    EXPECT_TRUE(game.Is_legal(test::Parse(c.move)));
}

// 7 x 7 unless drawn larger: the throne d4, the corners a1, a7, g1, g7 by default.
const Diagram kEscape = {".......", ".......", ".......", "...K...",
                         ".......", ".......", ".t....."};
const Diagram kToCorner = {"...K...", ".......", ".......", ".......",
                           ".......", ".......", ".t....."};
// King c2, attacker e2, defender f2. In c2-d2 the king lands beside e2 and takes it against f2
// only while the king is armed. kKingBeyond swaps king and defender, so the king is the far side.
const Diagram kKingTakes = {".....t.", ".......", ".......", ".......",
                            ".......", "..K.tT.", "......."};
const Diagram kKingBeyond = {".....t.", ".......", ".......", ".......",
                             ".......", "..T.tK.", "......."};
const Diagram kKingOnALine = {".......", "tK.....", ".......", ".......",
                              "..t....", ".......", "......."};
const Diagram kKingFourSides = {"..t....", ".tKt...", ".......", ".......",
                                ".......", "..t....", "......."};
const Diagram kKingOnEdge = {".......", "t......", "Kt.....", "......T",
                             ".......", "t......", "......."};
const Diagram kBesideThrone = {"....t..", ".......", "..tK...", ".......",
                               ".......", ".......", "......."};
const Diagram kBesideThroneThree = {"....t..", "...t...", "..tK...", ".......",
                                    ".......", ".......", "......."};
// Defender c3 goes to c1, leaving the attacker on b1 between c1 and the corner a1. It is taken
// only while corners are hostile to attackers.
const Diagram kCorner = {".......", ".....K.", ".......", "......t",
                         "..T....", ".......", ".t....."};
// Defender f6 to d6 sandwiches the attacker on d5 against the king on the throne d4. With ka:n the
// king cannot take, so any capture comes from the throne.
const Diagram kOccupiedThrone = {".......", ".....T.", "...t...", "...K...",
                                 ".......", "t......", "......."};
// Attacker b6 to d6 sandwiches the defender on d5 against the empty throne d4, while the king
// stays away on f3.
const Diagram kEmptyThrone = {".......", ".t.....", "...T...", ".......",
                              ".......", ".....K.", "......."};
const Diagram kOursBesideThrone = {".......", ".t.....", "..tKt..", ".......",
                                   ".......", ".......", "......."};
const Diagram kOursIntoTrap = {".......", "...t...", "..t.t..", "...K...",
                               ".......", ".......", "......."};
const Diagram kLinnaean = {".......", ".......", "...t...", "..tKt..",
                           "...T...", ".t.....", "......."};
const Diagram kLinnaeanTwo = {".......", ".......", "...t...", "..tK...",
                              "...T...", ".t.....", "......."};
const Diagram kRing = {".......", "..ttt..", ".t...t.", ".t.K.t.", ".t...t.", "..tt..t", "......."};
const Diagram kRingGap = {".......", "..t.t..", ".t...t.", ".t.K.t.",
                          ".t...t.", "..tt..t", "......."};
// Attackers c2 to e2 face defenders c1 to e1, with b1 at one end. Attacker f3 to f1 closes the
// other end, so the row can be taken as a shieldwall.
const Diagram kWall = {".......", ".....K.", ".......", ".......", ".....t.", "..ttt..", ".tTTT.."};
const Diagram kWallAtCorner = {".......", ".....K.", ".......", ".......",
                               "....t..", ".ttt...", ".TTT..."};
const Diagram kWallWithKing = {".......", ".......", ".......", ".......",
                               ".....t.", "..ttt..", ".tTKT.."};
const Diagram kWallWithGap = {".......", ".....K.", ".......", ".......",
                              ".....t.", "..t.t..", ".tT.T.."};
const Diagram kWallFront = {".......", ".....K.", ".......", "....t..",
                            ".......", "..tt...", ".tTTTt."};
// 9 x 9 forts on the bottom edge: the throne e5 is far from them.
const Diagram kFort = {".........", ".........", "......t..", ".........", ".........",
                       ".........", "..TT.....", ".TK.T....", ".T..T...."};
const Diagram kFortBreakable = {".........", ".........", "......t..", ".........", ".........",
                                ".........", "...T.....", "..TKT....", ".T..T...."};
const Diagram kFortAttackerInside = {".........", ".........", "......t..",
                                     ".........", ".........", ".........",
                                     "..TT.....", ".TKtT....", ".T..T...."};
const Diagram kFortKingStuck = {".........", ".........", "......t..", ".........", ".........",
                                ".........", "...T.....", ".TT......", ".TK......"};

// Example, WallClosedByAFlankMove: sw:w on kWall, black plays f3-f1, and captures c1, d1 and e1.
// None of these squares is beside f1 except e1, which is why the random test below also allows
// captures on the edge.
const MoveCase kMoveCases[] = {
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

// The generator makes each case its own test named after MoveCase::name.
INSTANTIATE_TEST_SUITE_P(Entries, Decides, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Where a piece may go ----

struct LegalCase {
    const char* name;
    const char* entries;
    const char* move;
    bool legal;
};

void PrintTo(const LegalCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case builds the board drawn in TheMove with its entries, then checks one move's legality.
class MayGo : public ::testing::TestWithParam<LegalCase> {};

// The throne d4 (or a corner put on d1), attackers to pass over them, the king beside the
// throne (the moves from e4 are his).
TEST_P(MayGo, TheMove) {
    // Board: king e4 beside the throne d4, an attacker on d2 to pass over or stop on the throne,
    // and an attacker on a1 for the corner put on d1.
    const LegalCase& c = GetParam();
    const Move m = test::Parse(c.move);
    const Diagram board = {".......", ".......", ".......", "....K..",
                           ".......", "...t...", "t......"};
    // A move from the e-file is the king's, so White moves; any other move is Black's.
    const RuleGame game = game_on(c.entries, board, c.move[0] == 'e' ? kWhite : kBlack);
    EXPECT_EQ(game.Is_legal(m), c.legal);
    const std::vector<Move> moves = game.Legal_moves();
    // A legal move must appear exactly once in Legal_moves and an illegal one not at all, so
    // Is_legal and the move list must agree.
    EXPECT_EQ(std::count(moves.begin(), moves.end(), m), c.legal ? 1 : 0);
}

// Example, PassOverTheThrone: d2-d6 crosses the throne d4. NoPassingOverTheThrone repeats it with
// cenp:TK, which must forbid it for attackers.
const LegalCase kLegalCases[] = {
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

INSTANTIATE_TEST_SUITE_P(Entries, MayGo, ::testing::ValuesIn(kLegalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// atkf: who moves first from the start.
TEST(RuleGameTest, TheSideNamedMovesFirst) {
    // In the start string d1 holds an attacker and d3 a defender, so exactly one of the two probe
    // moves is legal for whichever side moves first.
    for (const char* first : {"y", "n"}) {
        RuleSet rules;
        std::string reason;
        ASSERT_TRUE(Read_rule_set(
            std::string("dim:7 atkf:") + first + " start:/3t3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/", &rules,
            &reason))
            << reason;
        // Built from the rules alone, the game starts from the rule set's start entry.
        const RuleGame game(rules);
        const int16_t side = *first == 'y' ? kBlack : kWhite;
        EXPECT_EQ(game.Side(), side);
        EXPECT_TRUE(game.Is_legal(test::Parse(side == kBlack ? "d1-c1" : "d3-c3")));
        EXPECT_FALSE(game.Is_legal(test::Parse(side == kBlack ? "d3-c3" : "d1-c1")));
    }
}

// tfr: the third time a position comes, by the move of the defenders (f6-f7 back).
TEST(RuleGameTest, TheThirdRepetitionIsDecidedByTheRules) {
    struct Case {
        const char* tfr;
        RuleEnd end;
        int16_t winner;
    };
    // For each tfr value, the end and winner expected once the position comes a third time. tfr:i
    // ignores the repetition and the game goes on.
    const Case cases[] = {{"tfr:d", RuleEnd::kRepetition, 0},
                          {"tfr:w", RuleEnd::kRepetition, kBlack},
                          {"tfr:l", RuleEnd::kRepetition, kWhite},
                          {"tfr:i", RuleEnd::kGoingOn, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tfr);
        RuleGame game = game_on(
            c.tfr, {".......", ".....T.", ".......", "...K...", ".......", ".t.....", "......."},
            kBlack);
        // The four half-moves return every piece to where it started. The start position then
        // comes again after half-moves 4 and 8, the third time by the defenders' f5-f6.
        const char* shuttle[] = {"b2-b3", "f6-f5", "b3-b2", "f5-f6"};
        for (int i = 0; i < 8; ++i) {
            const std::optional<RulePlay> play = game.Play(test::Parse(shuttle[i % 4]));
            ASSERT_TRUE(play.has_value());
            // Only the eighth half-move may end the game, since the position comes a second time
            // before it.
            if (i < 7) {
                EXPECT_FALSE(play->outcome.Over()) << i;
            }
        }
        EXPECT_EQ(game.Outcome(), (RuleOutcome{c.end, c.winner}));
    }
}

// A side without a legal move at the start of its turn loses; in our own rules it draws.
TEST(RuleGameTest, NoLegalMoveLosesOrDrawsInOurRules) {
    // Attacker d1 to b1 closes the king on b2 with attackers on a2, c2 and b1 and his own defender
    // on b3. That defender is itself blocked by a3, c3, b4 and the king, so White has no move.
    const Diagram stuck = {".......", ".......", ".......", ".t.....",
                           "tTt....", "tKt....", "...t..."};
    for (const bool ours : {true, false}) {
        RuleGame game = game_on(ours ? kOurs : kNotOurs, stuck, kBlack);
        const std::optional<RulePlay> play = game.Play(test::Parse("d1-b1"));
        ASSERT_TRUE(play.has_value());
        EXPECT_EQ(play->outcome, (RuleOutcome{RuleEnd::kNoLegalMove, ours ? int16_t{0} : kBlack}));
        EXPECT_TRUE(game.Legal_moves().empty());
        // Once the game is over, Play refuses any further move.
        EXPECT_FALSE(game.Play(test::Parse("a2-a1")).has_value());
    }
}

// Random games of every rule set: each move takes only enemies beside where it went or in its
// edge row, and taking it back gives the position, the moves and the standing as they were.
TEST(RuleGameTest, RandomGamesOfEveryRuleSetTakeBackExactly) {
    // A fixed seed makes the random games the same on every run.
    Seed_random(380);
    for (const RuleSetId id : kRuleSetIds) {
        for (int round = 0; round < 8; ++round) {
            RuleGame game(Rule_set_of(id, 9));
            // The 300 half-move cap bounds games that would otherwise go on.
            while (!game.Outcome().Over() && game.Half_moves() < 300) {
                const std::vector<Move> moves = game.Legal_moves();
                ASSERT_FALSE(moves.empty()) << Rule_set_name(id);
                const Move m = moves[static_cast<size_t>(Random_number()) % moves.size()];
                // The board before the move, to check the captures and restore it after Take_back.
                int16_t before[kMaxBoard][kMaxBoard] = {};
                for (int r = 0; r < game.Rules().size; ++r) {
                    for (int c = 0; c < game.Rules().size; ++c) {
                        before[r][c] = game.Cell(r, c);
                    }
                }
                const int16_t side = game.Side();
                const std::optional<RulePlay> play = game.Play(m);
                ASSERT_TRUE(play.has_value());
                for (const Square& s : play->captures) {
                    // Each square taken held a piece of the other side: the two sides are stored
                    // as negatives of each other. King captures are not listed here; the move
                    // cases show them as an end with no captures.
                    EXPECT_EQ(before[s.row][s.col], -side) << Rule_set_name(id);
                    EXPECT_EQ(game.Cell(s.row, s.col), kEmpty);
                    // Beside the landing square covers sandwich captures; on the edge covers
                    // shieldwall captures further along the edge row.
                    const bool beside =
                        std::abs(s.row - m.to_row) + std::abs(s.col - m.to_col) == 1;
                    const int last = game.Rules().size - 1;
                    const bool on_edge = s.row == 0 || s.row == last || s.col == 0 || s.col == last;
                    EXPECT_TRUE(beside || on_edge) << Rule_set_name(id);
                }
                // Kept so that replaying the move after the take-back must reach the same
                // standing.
                const RuleOutcome after = game.Outcome();
                ASSERT_TRUE(game.Take_back());
                for (int r = 0; r < game.Rules().size; ++r) {
                    for (int c = 0; c < game.Rules().size; ++c) {
                        ASSERT_EQ(game.Cell(r, c), before[r][c]);
                    }
                }
                EXPECT_EQ(game.Side(), side);
                // The whole list is compared, order included, so taking back must restore the move
                // generation exactly.
                EXPECT_EQ(game.Legal_moves(), moves);
                // Replaying the move both checks its outcome again and advances the game. Without
                // it the loop would redraw from the same position each turn.
                EXPECT_EQ(game.Play(m)->outcome, after);
            }
        }
    }
}

TEST(RuleGameTest, IllegalMovesChangeNothing) {
    RuleGame game(Rule_set_of(RuleSetId::kBrandubh));
    // Each text is played on the Brandubh start with Black to move, and Play must give no value
    // for any of them.
    for (const char* text : {"d4-d5", "d2-d3", "a1-a2", "d7-d8", "d1-e2", "d1-d1", "n1-n2"}) {
        Move m{};
        Read_move(text, &m);
        EXPECT_FALSE(game.Play(m).has_value()) << text;
    }
    // Refused moves are not counted, leave nothing to take back and do not pass the turn.
    EXPECT_EQ(game.Half_moves(), 0);
    EXPECT_FALSE(game.Take_back());
    EXPECT_EQ(game.Side(), kBlack);
}

}  // namespace
}  // namespace rw
