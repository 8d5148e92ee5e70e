// A game of each rule set through the game's move step: it follows its referee move by move and
// back again, ends as its rules say with the words for it, and refuses moves with the reason.
#include "rules/game_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/play_mode.h"
#include "game/ending_message.h"
#include "game/game_snapshot.h"
#include "game/refused_move.h"
#include "game/take_back.h"
#include "game_fixture.h"
#include "rule_set_positions.h"
#include "rules/random.h"

namespace rw {
namespace {

class GameRules : public test::GameFilesTest {
  protected:
    void TearDown() override {
        Set_game_rule_set(RuleSetId::kRuneward);
        Clear_game();
        test::GameFilesTest::TearDown();
    }
    // A game of two people of the rule set from its start.
    static void start(RuleSetId id) { test::New_test_game(0, 2, -1, id); }
    // A game of two people of the rule set from the position (top row first, 'B' an attacker,
    // 'W' a defender, 'K' the king), side to move.
    static void start_at(RuleSetId id, const std::vector<const char*>& rows, int16_t side) {
        start(id);
        const auto n = static_cast<int16_t>(rows.size());
        Set_up_position(rows.data(), n, side);
        ASSERT_TRUE(Start_game_from_position());
        ASSERT_FALSE(Game_plays_own_rules());
    }
    static Move move(const char* text) {
        Move m{};
        EXPECT_TRUE(Read_move(text, &m)) << text;
        return m;
    }
    // Whether game.board, the counts and the king's square are the referee's.
    static std::string board_differences(const RuleGame& referee) {
        std::string found;
        int black = 0;
        int white = 0;
        for (int row = 0; row < kMaxBoard; ++row) {
            for (int col = 0; col < kMaxBoard; ++col) {
                const int n = referee.Rules().size;
                const int16_t want = row < n && col < n ? referee.Cell(row, col) : kEmpty;
                if (game.board[row][col] != want) {
                    found +=
                        Square_name({static_cast<int16_t>(row), static_cast<int16_t>(col)}) + " ";
                }
                black += want == kBlack ? 1 : 0;
                white += want == kWhite ? 1 : 0;
            }
        }
        if (game.black_count != black || game.white_count != white) {
            found += "counts ";
        }
        if (Square{game.king_row, game.king_col} != referee.King()) {
            found += "king ";
        }
        return found;
    }
    ScopedPlayMode mode_{false};
};

// Random games of every rule set played through Make_move beside a referee of their own: the
// same legal moves, board, captures and end after every half-move, and taken back to the start
// through the game's take-back.
TEST_F(GameRules, EveryRuleSetsGameFollowsItsRefereeAndIsTakenBackWhole) {
    Seed_random(5);
    for (const RuleSetId id : kRuleSetIds) {
        if (id == RuleSetId::kRuneward) {
            continue;
        }
        SCOPED_TRACE(Rule_set_name(id));
        start(id);
        RuleGame referee(Rule_set_of(id));
        ASSERT_EQ(board_differences(referee), "");
        int played = 0;
        while (game.game_over == 0 && played < 120) {
            const std::vector<Move> legal = Game_legal_moves();
            ASSERT_EQ(legal, referee.Legal_moves()) << "after " << played;
            ASSERT_FALSE(legal.empty());
            const Move m = legal[Random_number() % legal.size()];
            const auto play = referee.Play(m);
            ASSERT_TRUE(play.has_value());
            EXPECT_EQ(Make_move(m, 0, 0), static_cast<int16_t>(play->captures.size()));
            ++played;
            EXPECT_EQ(Game_move_captures(), play->captures);
            EXPECT_EQ(Captures_of_half_move(played - 1), play->captures);
            ASSERT_EQ(board_differences(referee), "") << "after " << played;
            EXPECT_EQ(game.side, referee.Side());
            EXPECT_EQ(Game_standing(), referee.Status());
            EXPECT_EQ(game.game_over == 1, referee.Status().Over());
        }
        EXPECT_GT(played, 10);
        while (game.moves_played > 0) {
            Take_back(1);
            referee.Take_back();
            ASSERT_EQ(board_differences(referee), "") << "back at " << game.moves_played;
            ASSERT_EQ(game.side, referee.Side());
        }
        EXPECT_EQ(game.game_over, 0);
        EXPECT_EQ(Game_legal_moves(), RuleGame(Rule_set_of(id)).Legal_moves());
    }
}

// The end of a game of another rule set, as the game shows it (box and record line).
struct Ending {
    const char* name;
    RuleSetId id;
    std::vector<const char*> rows;
    int16_t side;
    std::vector<const char*> moves;
    EndReason reason;
    const char* sentence;
    const char* record;  // the record's closing line
};

// The king alone on 11 x 11.
const std::vector<const char*> kLoneKing = {
    "...........", "...........", "...........", "...........", "...........", ".....K.....",
    "...........", "...........", "...........", "...........", "..........."};

const Ending kEndings[] = {
    {"CornerEscape",
     RuleSetId::kCopenhagen,
     test::kKingBesideCorner,
     kWhite,
     {"c1-a1"},
     EndReason::kKingEscaped,
     "White wins: the king reached the corner a1.",
     "White Wins!"},
    {"EdgeEscapeOfTablut",
     RuleSetId::kTablut,
     {".........", ".........", "...B.....", ".........", ".........", ".........", "......K..",
      ".........", "........."},
     kWhite,
     {"g3-i3"},
     EndReason::kKingEscaped,
     "White wins: the king escaped to i3.",
     "White Wins!"},
    {"Surrounded",
     RuleSetId::kCopenhagen,
     test::kRingToClose,
     kBlack,
     {"f1-f4"},
     EndReason::kSurrounded,
     "Black wins: the defenders are surrounded.",
     "Black Wins!"},
    {"EdgeFort",
     RuleSetId::kCopenhagen,
     test::kFortToClose,
     kWhite,
     {"c2-c1"},
     EndReason::kEdgeFort,
     "White wins: an edge fort on c1; the king cannot be reached.",
     "White Wins!"},
    {"WeakKingTaken",
     RuleSetId::kBrandubh,
     {".......", ".......", ".......", ".B.....", ".K.....", ".......", ".B....."},
     kBlack,
     {"b1-b2"},
     EndReason::kKingCaptured,
     "Black wins: the king was captured on b3.",
     "Black Wins!"},
};

class GameRulesEnding : public GameRules, public ::testing::WithParamInterface<Ending> {};

TEST_P(GameRulesEnding, IsSaidInTheWordsOfTheRuleSet) {
    const Ending& e = GetParam();
    start_at(e.id, e.rows, e.side);
    for (const char* m : e.moves) {
        ASSERT_EQ(Refusal_reason(move(m)), "") << m;
        test::Play_move(move(m));
    }
    const GameStatus status = Game_standing();
    EXPECT_EQ(status.reason, e.reason) << End_reason_name(status.reason);
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(Ending_message(status).sentence, e.sentence);
    EXPECT_EQ(Ending_texts(status).closing_line, std::string(e.record));
    EXPECT_EQ(boxes_.finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, GameRulesEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

// Copenhagen's tfr:w: the side whose move brings a position the third time loses.
TEST_F(GameRules, TheThirdRepetitionLosesForTheSideThatMadeIt) {
    start(RuleSetId::kCopenhagen);
    const char* const shuffle[] = {"a4-b4", "f4-e4", "b4-a4", "e4-f4"};
    for (int round = 0; round < 2; ++round) {
        for (const char* m : shuffle) {
            ASSERT_EQ(game.game_over, 0) << m;
            test::Play_move(move(m));
        }
    }
    const GameStatus status = Game_standing();
    EXPECT_EQ(status.reason, EndReason::kRepetition);
    EXPECT_EQ(status.winner, kBlack);
    EXPECT_EQ(Ending_message(status).sentence,
              "Black wins: white brought the same position a third time and loses.");
}

// A shieldwall of four taken in one move: the pane says so, the move line counts them, the
// tallies take them, and a take-back puts all four back.
TEST_F(GameRules, AShieldwallTakesItsWholeRowAndComesBackWhole) {
    start_at(RuleSetId::kCopenhagen, test::kWallOfFour, kBlack);
    test::Play_move(move("g3-g1"));
    EXPECT_EQ(Game_move_captures().size(), 4u);
    EXPECT_EQ(Game_move_shieldwall(), 4);
    EXPECT_STREQ(control.eval_windw_lines[0], "Shieldwall: four taken.");
    const std::string line = control.move_list_lines[control.list_line];
    EXPECT_NE(line.find("g3-g1"), std::string::npos) << line;
    EXPECT_NE(line.find(" x4 "), std::string::npos) << line;
    EXPECT_EQ(control.captured_white, 4);
    EXPECT_EQ(game.white_count, 0);
    Take_back(1);
    EXPECT_EQ(game.white_count, 4);
    EXPECT_EQ(control.captured_white, 0);
    for (const char* sq : {"c1", "d1", "e1", "f1"}) {
        EXPECT_EQ(game.board[0][sq[0] - 'a'], kWhite) << sq;
    }
}

struct SpecialRefusal {
    const char* name;
    RuleSetId id;
    std::vector<const char*> rows;
    int16_t side;
    const char* move;
    const char* reason;
};

const SpecialRefusal kSpecialRefusals[] = {
    {"AttackerToACorner",
     RuleSetId::kBrandubh,
     {".......", ".......", ".......", "...K...", ".......", ".......", ".B....."},
     kBlack,
     "b1-a1",
     "Only the king may stop on a corner."},
    {"KingToACorner",
     RuleSetId::kBrandubh,
     {".......", ".......", ".......", ".......", ".......", ".......", ".K..B.."},
     kWhite,
     "b1-a1",
     ""},
    {"DefenderToTheThrone",
     RuleSetId::kCopenhagen,
     {"...........", "...........", "...........", "...........", "...........", "..W........",
      "...........", "...........", "......B....", ".K.........", "..........."},
     kWhite,
     "c6-f6",
     "Only the king may stop on the throne."},
    {"KingBackToTheThroneOfTablut",
     RuleSetId::kTablut,
     {".........", ".........", "...B.....", ".........", ".....K...", ".........", ".........",
      ".........", "........."},
     kWhite,
     "f5-e5",
     "No piece may stop on the throne in this rule set."},
    {"ThroneIsAPlainSquareInSeaBattle",
     RuleSetId::kSeaBattle,
     {".........", ".........", "...B.....", ".........", "..W......", ".........", ".........",
      "....K....", "........."},
     kWhite,
     "c5-e5",
     ""},
};

class GameRulesRefusal : public GameRules, public ::testing::WithParamInterface<SpecialRefusal> {};

TEST_P(GameRulesRefusal, SaysWhichSquareRuleStopsTheMove) {
    const SpecialRefusal& r = GetParam();
    start_at(r.id, r.rows, r.side);
    EXPECT_EQ(Refusal_reason(move(r.move)), r.reason);
    EXPECT_EQ(Check_game_move(move(r.move)), std::string(r.reason).empty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, GameRulesRefusal, ::testing::ValuesIn(kSpecialRefusals),
                         [](const ::testing::TestParamInfo<SpecialRefusal>& info) {
                             return std::string(info.param.name);
                         });

// A snapshot of the game takes the referee's game with it: what a tool does on the side (a
// position set up on the game's tables) leaves the game of the rule set as it was.
TEST_F(GameRules, ASnapshotKeepsTheRuleSetsGame) {
    start(RuleSetId::kFetlar);
    test::Play_move(Game_legal_moves().front());
    {
        const KeptGameSnapshot kept;
        Set_up_position(kLoneKing.data(), 11, kBlack);
        EXPECT_TRUE(Game_plays_own_rules());
    }
    ASSERT_FALSE(Game_plays_own_rules());
    EXPECT_EQ(Game_referee()->Half_moves(), 1);
    RuleGame referee(Rule_set_of(RuleSetId::kFetlar));
    referee.Play(referee.Legal_moves().front());
    EXPECT_EQ(board_differences(referee), "");
}

}  // namespace
}  // namespace rw
