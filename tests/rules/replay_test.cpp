// Replaying a history with a check at each half-move: the game it gives, or the first half-move
// refused and why.
#include "rules/replay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "rules_fixture.h"

namespace rw {
namespace {

using test::Parse;

// The position of a picture as a board, for Replay_history.
struct Board {
    // Zero-filled, so cells beyond n are empty, as Replay_history expects.
    int16_t cells[kMaxBoard][kMaxBoard] = {};
    int16_t n = 0;
};

// Sets the global game up from the picture as a side effect, then copies its board and size.
Board board_of(std::initializer_list<const char*> picture) {
    test::Set_position(picture);
    Board b;
    std::memcpy(b.cells, game.board, sizeof b.cells);
    b.n = game.params.board_size;
    return b;
}

std::vector<Move> moves_of(std::initializer_list<const char*> texts) {
    std::vector<Move> moves;
    for (const char* t : texts) {
        moves.push_back(Parse(t));
    }
    return moves;
}

TEST(ReplayHistory, GivesTheGameTheRulesMakeOfRandomLegalHistories) {
    // A fixed seed keeps the random games the same on every run, for each of the sizes 5, 7, 9, 11
    // and 13.
    std::mt19937 random(9);
    for (int16_t n = 5; n <= 13; n += 2) {
        SCOPED_TRACE(n);
        // A random game played directly by the rules' step.
        test::Start_game(n);
        int16_t start[kMaxBoard][kMaxBoard];
        std::memcpy(start, game.board, sizeof start);
        std::vector<Move> history;
        // Stops at 60 half-moves or at the end of the game. While the game is not over,
        // Legal_moves is taken to be non-empty, so the modulo never divides by zero.
        while (history.size() < 60 && !Game_status().Over()) {
            const std::vector<Move> legal = Legal_moves();
            history.push_back(legal[random() % legal.size()]);
            Play_on_board(history.back());
        }
        // A full copy of the game as the rules left it, made before Replay_history overwrites the
        // global game.
        const auto played = std::make_unique<GameState>(game);

        const ReplayResult r = Replay_history(start, n, kBlack, history);
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(r.Why(), "");
        EXPECT_EQ(r.played, static_cast<int>(history.size()));
        // The replay's status must match the status computed with StatusCheck::kWithoutMoves.
        EXPECT_EQ(r.status, Game_status(StatusCheck::kWithoutMoves));
        EXPECT_EQ(std::memcmp(game.board, played->board, sizeof game.board), 0);
        EXPECT_EQ(game.moves_played, played->moves_played);
        EXPECT_EQ(game.last_capture_index, played->last_capture_index);
        EXPECT_EQ(game.side, played->side);
        EXPECT_EQ(game.black_count, played->black_count);
        EXPECT_EQ(game.white_count, played->white_count);
        // past_board has one more entry than there are half-moves: index 0 is the start, and each
        // half-move adds one. The history has exactly moves_played entries.
        for (int i = 0; i <= game.moves_played; ++i) {
            EXPECT_EQ(std::memcmp(game.past_board[i], played->past_board[i], kMaxPacked), 0) << i;
        }
        for (int i = 0; i < game.moves_played; ++i) {
            EXPECT_EQ(game.history[i].move, played->history[i].move) << i;
            EXPECT_TRUE(std::equal(game.history[i].captures, game.history[i].captures + 3,
                                   played->history[i].captures))
                << i;
        }
    }
}

TEST(ReplayHistory, StopsAtTheFirstIllegalHalfMoveWithTheGameBeforeIt) {
    const Board b =
        board_of({".......", ".......", ".......", "...K...", ".......", "B......", "......W"});
    // The third half-move moves white's piece through black's.
    const std::vector<Move> moves = moves_of({"a2-b2", "g1-g2", "b2-b5", "g2-a2", "b5-b6"});
    ReplayResult r = Replay_history(b.cells, b.n, kBlack, moves);
    EXPECT_EQ(r.fault, ReplayFault::kNone);

    // White's g2-a2 passes through black's piece on c2.
    const std::vector<Move> bad = moves_of({"a2-b2", "g1-g2", "b2-c2", "g2-a2", "c2-c3"});
    // The replay stops at g2-a2. Worked: played is 3, Why numbers half-moves from 1 and so says
    // half-move 4, and the global game is left after b2-c2 with white to move.
    r = Replay_history(b.cells, b.n, kBlack, bad);
    EXPECT_EQ(r.fault, ReplayFault::kIllegal);
    EXPECT_EQ(r.played, 3);
    EXPECT_EQ(r.bad_move, Parse("g2-a2"));
    EXPECT_EQ(r.side, kWhite);
    EXPECT_EQ(r.Why(), "half-move 4 (g2-a2 by white) is not legal in the position before it");
    EXPECT_EQ(game.moves_played, 3);
    EXPECT_EQ(game.board[1][2], kBlack);  // c2
    EXPECT_EQ(game.side, kWhite);
}

TEST(ReplayHistory, RefusesAHalfMoveAfterTheEndAndSaysHowItEnded) {
    const Board b =
        board_of({".......", ".......", ".......", "...K...", ".......", ".......", "B......"});
    const std::vector<Move> moves = moves_of({"d4-d7", "a1-a2"});
    // d4-d7 takes the king to the top edge at Square{6, 3}, which ends the game, so the following
    // a1-a2 is refused as played after the end.
    const ReplayResult r = Replay_history(b.cells, b.n, kWhite, moves);
    EXPECT_EQ(r.fault, ReplayFault::kAfterTheEnd);
    EXPECT_EQ(r.played, 1);
    EXPECT_EQ(r.status.reason, EndReason::kKingEscaped);
    EXPECT_EQ(r.status.square, (Square{6, 3}));
    EXPECT_EQ(r.Why(), "half-move 2 (a1-a2) is played after the end of the game (king escaped)");
    // The end is reported only in r.status; game.game_over stays 0.
    EXPECT_EQ(game.game_over, 0);
    EXPECT_EQ(game.moves_played, 1);
}

// A half-move at a time, the replay plays what Replay_history plays and stops where it stops:
// after a refusal it plays nothing more, and the game is the one before the refused half-move.
TEST(ReplayHistory, AHalfMoveAtATimeIsTheSameReplay) {
    const Board b =
        board_of({".......", ".......", ".......", "...K...", ".......", "B......", "......W"});
    const std::vector<Move> bad = moves_of({"a2-b2", "g1-g2", "b2-c2", "g2-a2", "c2-c3"});
    // Steps through the same history one half-move at a time. Play returns false for the refused
    // half-move and for every one after it.
    Replay replay;
    replay.Start(b.cells, b.n, kBlack);
    std::vector<bool> played;
    for (const Move& m : bad) {
        played.push_back(replay.Play(m));
    }
    EXPECT_EQ(played, (std::vector<bool>{true, true, true, false, false}));
    const ReplayResult stepped = replay.Finish();
    EXPECT_EQ(game.moves_played, 3);
    const ReplayResult whole = Replay_history(b.cells, b.n, kBlack, bad);
    EXPECT_EQ(stepped.fault, whole.fault);
    EXPECT_EQ(stepped.played, whole.played);
    EXPECT_EQ(stepped.bad_move, whole.bad_move);
    EXPECT_EQ(stepped.Why(), whole.Why());
    // Started again, it forgets the refusal.
    replay.Start(b.cells, b.n, kBlack);
    EXPECT_TRUE(replay.Play(Parse("a2-b2")));
    EXPECT_TRUE(replay.Finish().Ok());
    EXPECT_EQ(replay.Finish().played, 1);
}

TEST(ReplayHistory, SetUpFromABoardMatchesTheTextSetUp) {
    const Board b =
        board_of({"..B....", ".......", "W......", "...K...", ".......", "....B..", "......W"});
    const auto by_text = std::make_unique<GameState>(game);
    // These changes must vanish, since Set_up_board_position rebuilds the game from the board:
    // moves_played goes back to 0, and the counts and king square are read from the cells.
    game.board[0][0] = kBlack;  // spoil the game; the set-up starts it afresh
    game.moves_played = 7;
    Set_up_board_position(b.cells, b.n, kBlack);
    EXPECT_EQ(std::memcmp(game.board, by_text->board, sizeof game.board), 0);
    EXPECT_EQ(game.moves_played, 0);
    EXPECT_EQ(game.black_count, 2);
    EXPECT_EQ(game.white_count, 2);
    EXPECT_EQ(game.king_row, 3);
    EXPECT_EQ(game.king_col, 3);
    EXPECT_EQ(std::memcmp(game.past_board[0], by_text->past_board[0], kMaxPacked), 0);
}

}  // namespace
}  // namespace rw
