// The strong player in the game: whose turns it thinks on, in which mode, its pause for input
// and the turn taken up again, the line and score it leaves for the game, and the cast's own
// search left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "ai/strong_player.h"
#include "core/play_mode.h"
#include "rules_fixture.h"

namespace rw::test {
namespace {

// A host that asks for a pause from its n-th question on (never when n is 0), and whose clock
// moves on a second at each reading, so that "thinking" blinks at every one.
class ScriptedHost : public SearchHost {
  public:
    bool search_should_pause() override {
        ++questions;
        return pause_from > 0 && questions >= pause_from;
    }
    int32_t clock_seconds() override { return ++seconds; }
    void blink_thinking() override { ++blinks; }

    int pause_from = 0;
    int questions = 0;
    int32_t seconds = 0;
    int blinks = 0;
};

class StrongPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_search_host(&host_);
        strong_player.test_depth = 0;
    }
    void TearDown() override {
        set_search_host(nullptr);
        strong_player.test_depth = 0;
        Strong_new_game();
    }
    // A 9 x 9 game of a person (black) against the strong player (white) at level 1, with
    // black's first move played: the strong player to move.
    static void Against_the_strong_player(int16_t level = 1) {
        Start_game(9);
        Clear_search_state();
        Strong_new_game();
        Strong_player_settings(level);
        Play_on_board(Parse("a4-c4"));
    }
    // The settings of such a game: a person (black) against the strong player (white).
    static void Strong_player_settings(int16_t level) {
        Params& p = game.params;
        p.game_type = 1;
        p.midgard_colour = -1;
        p.level[0] = p.level[1] = level;
        players.black_personality = 3;
        players.white_personality = kStrongPlayer;
        Apply_settings();
    }
    static bool legal(const Move& m) {
        const std::vector<Move> moves = strong::Search::Legal_moves();
        return std::find(moves.begin(), moves.end(), m) != moves.end();
    }
    ScriptedHost host_;
    ScopedPlayMode mode_{false};
};

TEST_F(StrongPlayerTest, ThinksOnItsTurnsAndPondersAgainstAPersonOutsideTheClassicModeOnly) {
    struct Case {
        const char* what;
        bool classic;
        int16_t game_type;
        int16_t midgard_colour;
        int16_t black, white;  // personalities
        int16_t side;          // to move
        bool strong_turn;
    };
    const Case cases[] = {
        {"its move", false, 1, -1, 3, kStrongPlayer, 1, true},
        {"the person's move: it ponders", false, 1, -1, 3, kStrongPlayer, -1, true},
        {"with black against a person", false, 1, 1, kStrongPlayer, 3, -1, true},
        {"a personality's move against it", false, 0, -1, kStrongPlayer, 3, 1, false},
        {"its move against a personality", false, 0, -1, kStrongPlayer, 3, -1, true},
        {"named for a person's side", false, 2, -1, kStrongPlayer, kStrongPlayer, -1, false},
        {"named for the person's side", false, 1, -1, kStrongPlayer, 3, -1, false},
        {"the classic mode", true, 1, -1, 3, kStrongPlayer, 1, false},
        {"the classic mode, the person's move", true, 1, -1, 3, kStrongPlayer, -1, false},
    };
    for (const Case& c : cases) {
        ScopedPlayMode mode(c.classic);
        Start_game(7);
        game.params.game_type = c.game_type;
        game.params.midgard_colour = c.midgard_colour;
        players.black_personality = c.black;
        players.white_personality = c.white;
        game.side = c.side;
        game.player = c.side == -1 ? 0 : 1;
        EXPECT_EQ(Strong_turn(), c.strong_turn) << c.what;
        EXPECT_EQ(Offered_players(), c.classic ? kPersonalities : kPersonalities + 1);
    }
}

TEST_F(StrongPlayerTest, TheLevelGivesItsTimeAMove) {
    int64_t before = 0;
    for (int16_t level = 1; level <= 8; ++level) {
        EXPECT_GT(Strong_move_ms(level), before) << level;
        EXPECT_GT(Strong_ponder_ms(level), Strong_move_ms(level));
        before = Strong_move_ms(level);
    }
    EXPECT_EQ(Strong_move_ms(1), 1000);
    EXPECT_EQ(Strong_move_ms(2), 2000);
    EXPECT_EQ(Strong_move_ms(3), 3000);
    EXPECT_LE(Strong_move_ms(8), 60000);
}

// Input stops its thinking at once with a legal best move so far in the game's line; the game
// does not play it (paused), and the next call goes on with the time thought so far counted,
// to a move of its own. The position is the game's all along.
TEST_F(StrongPlayerTest, InputPausesItsTurnAndTheNextCallGoesOn) {
    Against_the_strong_player();
    const GameState before = game;
    host_.pause_from = 30;
    const Move first = Game_calculate();
    EXPECT_EQ(ai.paused, 1);
    EXPECT_EQ(host_.questions, 30);
    EXPECT_GT(host_.blinks, 0);
    EXPECT_TRUE(legal(first)) << Text(first);
    EXPECT_EQ(game.pv[1][1], first);
    EXPECT_GE(ai.pv_end[0], 1);
    EXPECT_EQ(ai.search_done, 0);
    const int64_t thought = strong_player.thought_ms;
    EXPECT_LT(thought, Strong_move_ms(1));
    EXPECT_EQ(std::memcmp(game.board, before.board, sizeof game.board), 0);
    // Still paused while input waits: each call thinks 512 moves more.
    host_.questions = 0;
    host_.pause_from = 1;
    Game_calculate();
    EXPECT_EQ(ai.paused, 1);
    EXPECT_GE(strong_player.thought_ms, thought);
    // The input taken, it thinks on to the end of its time and leaves its move.
    host_.pause_from = 0;
    const Move move = Game_calculate();
    EXPECT_EQ(ai.paused, 0);
    EXPECT_TRUE(legal(move)) << Text(move);
    EXPECT_EQ(game.pv[1][1], move);
    EXPECT_GE(strong_player.best_depth, 1);
    EXPECT_GT(strong_player.thought_ms, thought);
    // Its time is the level's; a busy machine may keep it a little past the share.
    EXPECT_LT(strong_player.thought_ms, 3 * Strong_move_ms(1));
    EXPECT_EQ(std::memcmp(game.board, before.board, sizeof game.board), 0);
    EXPECT_EQ(game.side, before.side);
    EXPECT_EQ(game.ply, 0);
}

// To a depth (the tests' hook) it plays as the strong search does, with its whole line as the
// game's expected line and its score in the record's units; on the person's turn it ponders
// to that depth and then has nothing more to think about.
TEST_F(StrongPlayerTest, ItsLineAndScoreAreTheGamesAndItsPonderingEnds) {
    Against_the_strong_player();
    strong_player.test_depth = 4;
    const Move move = Game_calculate();
    strong::Search fresh;
    strong::Limits limits;
    limits.depth = 4;
    struct NoClock : strong::SearchClock {
        int64_t now_ms() override { return 0; }
    } clock;
    const strong::Report r = fresh.Think(limits, clock);
    EXPECT_EQ(move, r.move);
    EXPECT_EQ(ai.paused, 0);
    ASSERT_EQ(ai.pv_end[0], static_cast<int16_t>(std::min<size_t>(r.line.size(), kPlies - 1)));
    for (int i = 1; i <= ai.pv_end[0]; ++i) {
        EXPECT_EQ(game.pv[1][i], r.line[static_cast<size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(ai.score[0], std::clamp(r.score, -9990, 9990));
    // The person's turn: it ponders (the hint's line), then stops.
    Play_on_board(move);
    ASSERT_TRUE(Midgard_to_move());
    ASSERT_TRUE(Strong_turn());
    const Move hint = Game_calculate();
    EXPECT_TRUE(legal(hint)) << Text(hint);
    EXPECT_EQ(game.pv[1][1], hint);
    EXPECT_EQ(ai.search_done, 1);
    EXPECT_EQ(ai.paused, 0);
}

// On 11 x 11 and 13 x 13 the attackers evaluate with weights of their own. The strong player as
// the attackers ponders on the person's turn with its own weights, so the table the pondering
// fills is the one its reply reads: the pondering's entry for the position after the person's
// move is still there after the reply, which searches fewer moves than the same reply on an
// emptied table (when the weights changed with the side to move, every think emptied the table:
// the entry was gone and the two searched the same).
TEST_F(StrongPlayerTest, ItsTableSurvivesPondering) {
    for (const auto& [size, depth] : {std::pair<int16_t, int>{11, 4}, {13, 3}}) {
        // Ponders on the person's first move, the person plays the move it expected, and it
        // replies; the table emptied before the reply or not. Returns the reply's moves searched.
        const auto ponder_then_reply = [size, depth](bool empty_the_table) {
            Start_game(size);
            Clear_search_state();
            Strong_new_game();
            Params& p = game.params;
            p.game_type = 1;
            p.midgard_colour = 1;
            p.level[0] = p.level[1] = 1;
            players.black_personality = kStrongPlayer;
            players.white_personality = 3;
            Apply_settings();
            strong_player.test_depth = depth;
            Play_on_board(Game_calculate());  // its first move
            EXPECT_TRUE(Midgard_to_move());
            const Move expected = Game_calculate();  // it ponders
            EXPECT_EQ(ai.search_done, 1);
            Play_on_board(expected);
            strong::TableEntry entry;
            EXPECT_TRUE(strong_player.search->Table().Probe(strong::Search::Key(), &entry)) << size;
            EXPECT_GE(entry.depth, depth - 1) << size;
            if (empty_the_table) {
                strong_player.search->Table().Clear();
            }
            // The reply to the depth the pondering searched the position to.
            strong_player.test_depth = depth - 1;
            const uint64_t key = strong::Search::Key();
            const uint64_t before = strong_player.search->Nodes();
            EXPECT_NE(Game_calculate(), no_move);
            // The search stores no entry for its root: the one found is the pondering's.
            strong::TableEntry after;
            EXPECT_EQ(strong_player.search->Table().Probe(key, &after), !empty_the_table) << size;
            if (!empty_the_table) {
                EXPECT_EQ(after.depth, entry.depth) << size;
                EXPECT_EQ(after.move, entry.move) << size;
            }
            return strong_player.search->Nodes() - before;
        };
        const uint64_t kept = ponder_then_reply(false);
        const uint64_t emptied = ponder_then_reply(true);
        EXPECT_LT(kept, emptied) << size << " x " << size << ": " << kept << " moves with the "
                                 << "table kept, " << emptied << " on an emptied table";
    }
}

// Where its move wins, the line the game shows is that move alone, also when an earlier think
// left longer lines in its search.
TEST_F(StrongPlayerTest, ItsLineStopsAtTheMoveThatWins) {
    Against_the_strong_player();
    strong_player.test_depth = 3;
    Game_calculate();
    ASSERT_GT(ai.pv_end[0], 1);
    const std::vector<const char*> rows = {"..BBBBB..", "B.......B", "B..W....B",
                                           "B.......B", "....K....", "B.......B",
                                           "B.......B", "B.......B", "..BBBBB.."};
    Set_up_position(rows.data(), 9, 1);
    Strong_player_settings(1);
    ASSERT_TRUE(Strong_turn());
    const Move move = Game_calculate();
    EXPECT_EQ(ai.pv_end[0], 1);
    EXPECT_EQ(game.pv[1][1], move);
    EXPECT_EQ(ai.score[0], 10000);
    Play_on_board(move);
    EXPECT_EQ(strong::Search::Decided(), 1) << Text(move);
}

// Force move with no move known: a one-ply answer at once.
TEST_F(StrongPlayerTest, AQuickMoveForForceMove) {
    Against_the_strong_player();
    game.pv[1][1] = no_move;
    Strong_quick_move();
    EXPECT_TRUE(legal(game.pv[1][1])) << Text(game.pv[1][1]);
    EXPECT_EQ(ai.pv_end[0], 1);
}

// The personalities' turns are calculate's, move for move, and a pause the strong player left
// is not taken up by their search as if it were its own.
TEST_F(StrongPlayerTest, ThePersonalitiesSearchIsUntouched) {
    const auto personality_game = [] {
        Start_game(7);
        Clear_search_state();
        game.params.game_type = 0;
        game.params.level[0] = game.params.level[1] = 3;
        players.black_personality = 16;
        players.white_personality = 20;
        Apply_settings();
    };
    personality_game();
    const Move expected = calculate();
    const int16_t expected_score = ai.score[0];
    // The strong player paused on a turn of its own, then the personality plays instead.
    Against_the_strong_player();
    host_.pause_from = 1;
    Game_calculate();
    ASSERT_EQ(ai.paused, 1);
    host_.pause_from = 0;
    personality_game();
    ai.paused = 1;  // as the strong player left it
    EXPECT_EQ(Game_calculate(), expected);
    EXPECT_EQ(ai.score[0], expected_score);
    EXPECT_EQ(ai.paused, 0);
}

}  // namespace
}  // namespace rw::test
