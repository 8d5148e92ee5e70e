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
#include "rules/rule_set_cases.h"
#include "rules/tafl_text.h"
#include "rules_fixture.h"

namespace rw {
namespace {

using namespace rule_cases;

std::vector<std::string> names(const std::vector<Square>& squares) {
    std::vector<std::string> out;
    for (const Square& s : squares) {
        out.push_back(Square_name(s));
    }
    std::sort(out.begin(), out.end());
    return out;
}

class Decides : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Decides, TheMove) {
    const MoveCase& c = GetParam();
    RuleGame game = game_on(c.entries, c.rows, c.side);
    ASSERT_FALSE(game.Outcome().Over());
    const std::optional<RulePlay> play = game.Play(test::Parse(c.move));
    ASSERT_TRUE(play.has_value()) << c.move << " is not legal";
    EXPECT_EQ(names(play->captures), c.captures);
    EXPECT_EQ(End_reason_name(play->outcome.reason), std::string(End_reason_name(c.end)));
    EXPECT_EQ(play->outcome.winner, c.winner);
    EXPECT_EQ(game.Outcome(), play->outcome);
    // Taken back, the game is as it was.
    ASSERT_TRUE(game.Take_back());
    EXPECT_FALSE(game.Outcome().Over());
    EXPECT_TRUE(game.Is_legal(test::Parse(c.move)));
}

INSTANTIATE_TEST_SUITE_P(Entries, Decides, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Where a piece may go ----

class MayGo : public ::testing::TestWithParam<LegalCase> {};

TEST_P(MayGo, TheMove) {
    const LegalCase& c = GetParam();
    const Move m = test::Parse(c.move);

    const RuleGame game = game_on(c.entries, kLegalBoard, c.move[0] == 'e' ? kWhite : kBlack);
    EXPECT_EQ(game.Is_legal(m), c.legal);
    const std::vector<Move> moves = game.Legal_moves();
    EXPECT_EQ(std::count(moves.begin(), moves.end(), m), c.legal ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, MayGo, ::testing::ValuesIn(kLegalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// atkf: who moves first from the start.
TEST(RuleGameTest, TheSideNamedMovesFirst) {
    for (const char* first : {"y", "n"}) {
        RuleSet rules;
        std::string reason;
        ASSERT_TRUE(Read_rule_set(
            std::string("dim:7 atkf:") + first + " start:/3t3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/", &rules,
            &reason))
            << reason;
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
    const Case cases[] = {{"tfr:d", RuleEnd::kRepetition, 0},
                          {"tfr:w", RuleEnd::kRepetition, kBlack},
                          {"tfr:l", RuleEnd::kRepetition, kWhite},
                          {"tfr:i", RuleEnd::kGoingOn, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tfr);
        RuleGame game = game_on(
            c.tfr, {".......", ".....T.", ".......", "...K...", ".......", ".t.....", "......."},
            kBlack);
        const char* shuttle[] = {"b2-b3", "f6-f5", "b3-b2", "f5-f6"};
        for (int i = 0; i < 8; ++i) {
            const std::optional<RulePlay> play = game.Play(test::Parse(shuttle[i % 4]));
            ASSERT_TRUE(play.has_value());
            if (i < 7) {
                EXPECT_FALSE(play->outcome.Over()) << i;
            }
        }
        EXPECT_EQ(game.Outcome(), (RuleOutcome{c.end, c.winner}));
    }
}

// A side without a legal move at the start of its turn loses; in our own rules it draws.
TEST(RuleGameTest, NoLegalMoveLosesOrDrawsInOurRules) {
    const Diagram stuck = {".......", ".......", ".......", ".t.....",
                           "tTt....", "tKt....", "...t..."};
    for (const bool ours : {true, false}) {
        RuleGame game = game_on(ours ? kOurs : kNotOurs, stuck, kBlack);
        const std::optional<RulePlay> play = game.Play(test::Parse("d1-b1"));
        ASSERT_TRUE(play.has_value());
        EXPECT_EQ(play->outcome, (RuleOutcome{RuleEnd::kNoLegalMove, ours ? int16_t{0} : kBlack}));
        EXPECT_TRUE(game.Legal_moves().empty());
        EXPECT_FALSE(game.Play(test::Parse("a2-a1")).has_value());
    }
}

// Random games of every rule set: each move takes only enemies beside where it went or in its
// edge row, and taking it back gives the position, the moves and the standing as they were.
TEST(RuleGameTest, RandomGamesOfEveryRuleSetTakeBackExactly) {
    Seed_random(380);
    for (const RuleSetId id : kRuleSetIds) {
        for (int round = 0; round < 8; ++round) {
            RuleGame game(Rule_set_of(id, 9));
            while (!game.Outcome().Over() && game.Half_moves() < 300) {
                const std::vector<Move> moves = game.Legal_moves();
                ASSERT_FALSE(moves.empty()) << Rule_set_name(id);
                const Move m = moves[static_cast<size_t>(Random_number()) % moves.size()];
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
                    EXPECT_EQ(before[s.row][s.col], -side) << Rule_set_name(id);
                    EXPECT_EQ(game.Cell(s.row, s.col), kEmpty);
                    const bool beside =
                        std::abs(s.row - m.to_row) + std::abs(s.col - m.to_col) == 1;
                    const int last = game.Rules().size - 1;
                    const bool on_edge = s.row == 0 || s.row == last || s.col == 0 || s.col == last;
                    EXPECT_TRUE(beside || on_edge) << Rule_set_name(id);
                }
                const RuleOutcome after = game.Outcome();
                ASSERT_TRUE(game.Take_back());
                for (int r = 0; r < game.Rules().size; ++r) {
                    for (int c = 0; c < game.Rules().size; ++c) {
                        ASSERT_EQ(game.Cell(r, c), before[r][c]);
                    }
                }
                EXPECT_EQ(game.Side(), side);
                EXPECT_EQ(game.Legal_moves(), moves);
                EXPECT_EQ(game.Play(m)->outcome, after);
            }
        }
    }
}

TEST(RuleGameTest, IllegalMovesChangeNothing) {
    RuleGame game(Rule_set_of(RuleSetId::kBrandubh));
    for (const char* text : {"d4-d5", "d2-d3", "a1-a2", "d7-d8", "d1-e2", "d1-d1", "n1-n2"}) {
        Move m{};
        Read_move(text, &m);
        EXPECT_FALSE(game.Play(m).has_value()) << text;
    }
    EXPECT_EQ(game.Half_moves(), 0);
    EXPECT_FALSE(game.Take_back());
    EXPECT_EQ(game.Side(), kBlack);
}

}  // namespace
}  // namespace rw
