// The strong search on every rule set: its moves, captures and end test against the referee
// (perft from each start, every entry's positions, random games), and its endgames converted.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ai/strong/rule_endgames.h"
#include "ai/strong/strong_search.h"
#include "rules/random.h"
#include "rules/rule_set_cases.h"
#include "rules_fixture.h"

namespace rw::test {
namespace {

using strong::Search;

// A clock that stands still: the searches go to their depth.
class StillClock : public strong::SearchClock {
  public:
    int64_t now_ms() override { return 0; }
};

// The referee's perft counts from each rule set's start (tests/rules/rule_set_perft_expected.txt),
// counted again by the strong search's board: depth 3 and Brandubh's 4.
TEST(StrongRules, PerftFromEveryStartEqualsTheReferees) {
    int checked = 0;
    for (const rule_cases::PerftLine& p : rule_cases::perft_lines()) {
        RuleGame game(Rule_set_of(p.id));
        EXPECT_EQ(Search::Perft(game, p.depth), p.expected) << p.text;
        ++checked;
    }
    EXPECT_GE(checked, 19);
}

// Every entry's positions of the referee's tests: the same moves before, and the same end after
// the move (the captures show in the moves that follow).
TEST(StrongRules, EveryEntrysPositionsAsTheRefereeDecidesThem) {
    for (const rule_cases::MoveCase& c : rule_cases::kMoveCases) {
        RuleGame game = rule_cases::game_on(c.entries, c.rows, c.side);
        EXPECT_EQ(Search::Legal_moves(game), game.Legal_moves()) << c.name;
        ASSERT_TRUE(game.Play(Parse(c.move)).has_value()) << c.name;
        EXPECT_EQ(Search::Judged(game), game.Outcome()) << c.name;
        EXPECT_EQ(Search::Legal_moves(game), game.Legal_moves()) << c.name;
    }
    for (const rule_cases::LegalCase& c : rule_cases::kLegalCases) {
        RuleGame game = rule_cases::game_on(c.entries, rule_cases::kLegalBoard,
                                            c.move[0] == 'e' ? kWhite : kBlack);
        EXPECT_EQ(Search::Legal_moves(game), game.Legal_moves()) << c.name;
    }
}

// Random games of every rule set (ours on 7 x 7 and 11 x 11 among them), captures preferred so
// that the games reach shieldwalls, forts and kings in danger: the same legal moves and the same
// end at every position.
TEST(StrongRules, RandomGamesAgreeWithTheRefereeAtEveryPosition) {
    Seed_random(38);
    std::vector<RuleSet> sets = {Runeward_rule_set(7), Runeward_rule_set(11)};
    for (const RuleSetId id : kRuleSetIds) {
        if (id != RuleSetId::kRuneward) {
            sets.push_back(Rule_set_of(id));
        }
    }
    for (const RuleSet& rules : sets) {
        for (int round = 0; round < 3; ++round) {
            RuleGame game(rules);
            while (!game.Outcome().Over() && game.Half_moves() < 160) {
                const std::vector<Move> moves = game.Legal_moves();
                ASSERT_EQ(Search::Legal_moves(game), moves) << rules.name << " " << round;
                // Of a few moves drawn at random, one that captures or ends the game if any.
                Move pick = moves[static_cast<size_t>(Random_number()) % moves.size()];
                for (int tries = 0; tries < 6; ++tries) {
                    const Move m = moves[static_cast<size_t>(Random_number()) % moves.size()];
                    const RulePlay play = *game.Play(m);
                    game.Take_back();
                    if (!play.captures.empty() || play.outcome.Over()) {
                        pick = m;
                        break;
                    }
                }
                game.Play(pick);
                ASSERT_EQ(Search::Judged(game), game.Outcome())
                    << rules.name << " " << round << " after " << game.Half_moves();
            }
        }
    }
}

// The endgames of every rule set (tests/ai/fixtures/rule_endgames.txt), the strong search on
// both sides to a depth: the side to move wins every one, at once where it can.
TEST(StrongRules, EndgamesOfEveryRuleSetAreConverted) {
    std::vector<strong::RuleEndgame> endgames;
    std::string fault;
    ASSERT_TRUE(strong::Read_rule_endgames(
        RUNEWARD_SOURCE_DIR "/tests/ai/fixtures/rule_endgames.txt", &endgames, &fault))
        << fault;
    int of_set[7] = {};
    Search search(4);
    for (const strong::RuleEndgame& e : endgames) {
        RuleGame game = strong::Endgame_game(e);
        ASSERT_FALSE(game.Outcome().Over()) << e.line;
        const int16_t side = game.Side();
        strong::Limits limits;
        limits.depth = 4;
        const strong::EndgamePlay played = strong::Play_endgame(search, game, limits, 12);
        EXPECT_EQ(played.outcome.winner, side) << "line " << e.line << ": " << e.rules_name << " "
                                               << End_reason_name(played.outcome.reason);
        if (e.in_one) {
            EXPECT_EQ(played.half_moves, 1) << "line " << e.line;
        }
        ++of_set[static_cast<int>(e.id)];
    }
    for (const RuleSetId id : kRuleSetIds) {
        if (id != RuleSetId::kRuneward) {
            EXPECT_GE(of_set[static_cast<int>(id)], 5) << Rule_set_name(id);
        }
    }
}

// The count of pieces given away: a move that leaves a piece to be taken for nothing gives it;
// one whose piece is taken after it took one (an exchange) gives nothing, but counts the
// piece when what it took is not told. Brandubh, the defenders to move.
TEST(StrongRules, PiecesGivenAwayTakeOffWhatTheMoveTook) {
    strong::RuleEndgame e;
    e.id = RuleSetId::kBrandubh;
    e.side = kWhite;
    e.rows = {".......", ".......", "....t..", "...K...", ".....T.", "...Tt.t", "......."};
    struct Case {
        const char* move;
        int took;
        int given_told;    // Pieces_given_away with what the move took
        int given_untold;  // and without
    };
    const Case cases[] = {
        {"f3-f2", 1, 0, 1},  // takes e2 (d2 beside it), and e5-e2 takes f2 against g2
        {"f3-f1", 0, 1, 1},  // e2-e1 takes f1 against the corner
        {"f3-f4", 0, 0, 0},  // nothing to take
    };
    for (const Case& c : cases) {
        RuleGame game = strong::Endgame_game(e);
        Move m = no_move;
        for (const Move& legal : game.Legal_moves()) {
            char text[kMoveTextSize];
            if (std::string(Format_move(legal, text)) == c.move) {
                m = legal;
            }
        }
        ASSERT_FALSE(m == no_move) << c.move;
        const std::optional<RulePlay> play = game.Play(m);
        ASSERT_TRUE(play.has_value()) << c.move;
        EXPECT_EQ(static_cast<int>(play->captures.size()), c.took) << c.move;
        EXPECT_EQ(strong::Pieces_given_away(game, c.took), c.given_told) << c.move;
        EXPECT_EQ(strong::Pieces_given_away(game), c.given_untold) << c.move;
    }
    RuleGame game = strong::Endgame_game(e);
    EXPECT_EQ(strong::Least_given_away(game), 0);
}

// Opening positions of every rule set (tests/ai/fixtures/rule_openings.txt) where the search
// once left a piece to be taken for nothing: searched to a depth by the board's size, its move
// leaves no more to be taken than the move that leaves the least.
TEST(StrongRules, OpeningMovesGiveNoPieceAwayForNothing) {
    std::vector<strong::RuleEndgame> openings;
    std::string fault;
    ASSERT_TRUE(strong::Read_rule_endgames(
        RUNEWARD_SOURCE_DIR "/tests/ai/fixtures/rule_openings.txt", &openings, &fault))
        << fault;
    int of_set[7] = {};
    Search search(4);
    for (const strong::RuleEndgame& e : openings) {
        ASSERT_TRUE(e.opening) << "line " << e.line;
        RuleGame game = strong::Endgame_game(e);
        ASSERT_FALSE(game.Outcome().Over()) << "line " << e.line;
        const int least = strong::Least_given_away(game);
        const int size = game.Rules().size;
        strong::Limits limits;
        limits.depth = size <= 7 ? 5 : size <= 9 ? 4 : 3;
        search.New_game();
        StillClock clock;
        const Move m = search.Think(game, limits, clock).move;
        const std::optional<RulePlay> play = game.Play(m);
        ASSERT_TRUE(play.has_value()) << "line " << e.line;
        const int given =
            game.Outcome().Over()
                ? 0
                : strong::Pieces_given_away(game, static_cast<int>(play->captures.size()));
        char text[kMoveTextSize];
        EXPECT_LE(given, std::max(least, 0))
            << "line " << e.line << ": " << e.rules_name << " " << Format_move(m, text);
        ++of_set[static_cast<int>(e.id)];
    }
    for (const RuleSetId id : kRuleSetIds) {
        if (id != RuleSetId::kRuneward) {
            EXPECT_GE(of_set[static_cast<int>(id)], 1) << Rule_set_name(id);
        }
    }
}

}  // namespace
}  // namespace rw::test
