// How the game stands as a value, its names, and the legal moves of the side to move.
#include "rules/game_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "message_fixture.h"
#include "rules/perft.h"
#include "rules_fixture.h"

namespace rw {
namespace {

using test::Parse;
using test::Set_position;

// The rules answer and show nothing: no box is asked for.
class GameStatusTest : public ::testing::Test {
  protected:
    void SetUp() override { set_message_boxes(&boxes); }
    void TearDown() override {
        EXPECT_TRUE(boxes.messages.empty());
        set_message_boxes(nullptr);
    }
    // Plays a move as the game does and runs the end-of-game check.
    GameStatus play(const char* text) {
        const Move m = Parse(text);
        EXPECT_EQ(Check_move(m), 1) << text;
        Play_on_board(m);
        return Check_end_of_game();
    }
    test::RecordingBoxes boxes;
};

TEST_F(GameStatusTest, EachEndingIsAValueWithItsWinnerAndSquare) {
    // The king escapes to d7 (row 6, column 3).
    Set_position({".......", ".......", ".......", "...K...", ".......", ".......", "B......"}, 1);
    GameStatus s = play("d4-d7");
    EXPECT_EQ(s.reason, EndReason::kKingEscaped);
    EXPECT_EQ(s.winner, kWhite);
    EXPECT_EQ(s.square, (Square{6, 3}));
    EXPECT_EQ(Square_name(s.square), "d7");
    EXPECT_TRUE(s.Over());
    EXPECT_FALSE(s.Draw());
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(Game_status(), s);

    // The king captured on d4's neighbour d5 (row 4, column 3): three attackers beside the
    // throne.
    Set_position({".......", ".......", "...B...", "..BK...", "...B...", "....B..", "......."}, -1);
    s = play("e2-e4");
    EXPECT_EQ(s.reason, EndReason::kKingCaptured);
    EXPECT_EQ(s.winner, kBlack);
    EXPECT_EQ(s.square, (Square{3, 3}));
    EXPECT_EQ(Square_name(s.square), "d4");
    EXPECT_EQ(Square_name(Square{12, 12}), "m13");
    EXPECT_EQ(Square_name(Square{0, 0}), "a1");
}

TEST_F(GameStatusTest, RepetitionAndTheLimitAreDraws) {
    Set_position({"B......", ".......", ".......", "...K...", ".......", ".......", "......W"});
    const char* const cycle[] = {"a7-b7", "g1-g2", "b7-a7", "g2-g1"};
    GameStatus s;
    for (const char* m : cycle) {
        s = play(m);
        EXPECT_FALSE(s.Over()) << m;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(play(cycle[i]).Over()) << cycle[i];
    }
    EXPECT_EQ(Game_status(), GameStatus{});
    s = play(cycle[3]);  // the first position for the third time
    EXPECT_EQ(s.reason, EndReason::kRepetition);
    EXPECT_TRUE(s.Draw());
    EXPECT_EQ(s.square, no_capture);
    EXPECT_EQ(game.game_over, 1);

    // The half-move limit.
    Set_position({"B......", ".......", ".......", "...K...", ".......", ".......", "......W"});
    game.moves_played = kHistorySize;
    game.last_capture_index = kHistorySize;
    game.past_board_top = kHistorySize - 1;
    Pack_position();
    s = Game_status();
    EXPECT_EQ(s.reason, EndReason::kMoveLimit);
    EXPECT_TRUE(s.Draw());
}

TEST_F(GameStatusTest, NoLegalMoveIsAskedOnlyInTheFullCheck) {
    // Black's only piece, on a1, is shut in by white pieces on a2 and b1.
    Set_position({".......", ".......", ".......", "...K...", ".......", "W......", "BW....."}, -1);
    EXPECT_FALSE(Has_legal_move());
    EXPECT_TRUE(Legal_moves().empty());
    const GameStatus s = Game_status();
    EXPECT_EQ(s, No_legal_move_status(kBlack));
    EXPECT_EQ(s.stuck_side, kBlack);
    EXPECT_TRUE(s.Draw());
    EXPECT_FALSE(Game_status(StatusCheck::kWithoutMoves).Over());
    // The end-of-game check leaves it to the game loop, as it always has.
    EXPECT_FALSE(Check_end_of_game().Over());
    EXPECT_EQ(game.game_over, 0);
    // White, to move there, has moves.
    game.side = kWhite;
    game.player = 1;
    EXPECT_TRUE(Has_legal_move());
    EXPECT_FALSE(Game_status().Over());
}

TEST_F(GameStatusTest, StatusIsAskedAtPlyZeroWhateverThePly) {
    Set_position({".......", ".......", ".......", "...K...", ".......", ".......", "B......"}, 1);
    Play_on_board(Parse("d4-d7"));
    game.ply = 5;
    const GameStatus s = Game_status();
    EXPECT_EQ(game.ply, 5);
    EXPECT_EQ(s.reason, EndReason::kKingEscaped);
}

// How a game ended in the words of records and logs, with the square and the side where they
// belong; the half-move limit is the history's size.
TEST(EndReasonTest, EveryEndingHasItsWords) {
    struct Case {
        EndReason reason;
        Square square;
        int16_t stuck;
        const char* words;
        const char* with_square;
    };
    const Case cases[] = {
        {EndReason::kGoingOn, no_capture, 0, "", ""},
        {EndReason::kKingEscaped, Square{6, 5}, 0, "the king escaped", "the king escaped to f7"},
        {EndReason::kKingCaptured, Square{3, 3}, 0, "the king was captured",
         "the king was captured on d4"},
        {EndReason::kRepetition, no_capture, 0, "a position occurred for the third time",
         "a position occurred for the third time"},
        {EndReason::kNoLegalMove, no_capture, kBlack, "black had no legal move",
         "black had no legal move"},
        {EndReason::kNoLegalMove, no_capture, kWhite, "white had no legal move",
         "white had no legal move"},
        {EndReason::kMoveLimit, no_capture, 0, "the game reached 1001 half-moves",
         "the game reached 1001 half-moves"},
    };
    for (const Case& c : cases) {
        GameStatus s;
        s.reason = c.reason;
        s.square = c.square;
        s.stuck_side = c.stuck;
        EXPECT_EQ(End_words(s), c.words) << End_reason_name(c.reason);
        EXPECT_EQ(End_words(s, true), c.with_square) << End_reason_name(c.reason);
    }
    EXPECT_EQ(std::to_string(kHistorySize), "1001");
    EXPECT_STREQ(Colour_name(kBlack), "black");
    EXPECT_STREQ(Colour_name(kWhite), "white");
}

TEST(EndReasonTest, EveryEndingHasANameOfItsOwn) {
    std::vector<std::string> names;
    for (const EndReason end :
         {EndReason::kGoingOn, EndReason::kKingEscaped, EndReason::kKingCaptured,
          EndReason::kRepetition, EndReason::kNoLegalMove, EndReason::kMoveLimit}) {
        names.emplace_back(End_reason_name(end));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"going on", "king escaped", "king captured",
                                               "repetition", "no legal move", "move limit"}));
}

// The legal moves against every from-to pair the rules allow, and against the search's
// generator, along random games on each board size.
TEST(LegalMovesTest, AreExactlyTheMovesTheRulesAllowAlongRandomGames) {
    std::mt19937 random(25);
    for (int16_t n = 5; n <= 13; n += 2) {
        test::Start_game(n);
        for (int half_move = 0; half_move < 120; ++half_move) {
            std::vector<Move> by_pairs = test::Moves_check_move_allows();
            std::vector<Move> legal = Legal_moves();
            const int count = Generate_all_moves();
            std::vector<Move> generated(game.move_list[game.ply] + 1,
                                        game.move_list[game.ply] + 1 + count);
            EXPECT_EQ(legal, generated) << "size " << n << ", half-move " << half_move;
            const auto order = [](const Move& a, const Move& b) {
                return Move_bits(a) < Move_bits(b);
            };
            std::sort(legal.begin(), legal.end(), order);
            std::sort(by_pairs.begin(), by_pairs.end(), order);
            ASSERT_EQ(legal, by_pairs) << "size " << n << ", half-move " << half_move;
            ASSERT_EQ(Has_legal_move(), !legal.empty());
            if (legal.empty() || Game_status().Over()) {
                break;
            }
            Play_on_board(legal[random() % legal.size()]);
        }
    }
}

}  // namespace
}  // namespace rw
