// The game loop and the game commands on the headless backend with the game screen up: a
// paused search is no result, a side without a legal move draws, and taking back a capture
// brings the pieces and the tallies back.
#include "control/game_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "control/commands.h"
#include "control/program.h"
#include "core/fatal.h"
#include "core/messages.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/game_screens.h"
#include "game/make_move.h"
#include "game/saved_game.h"
#include "game/take_back.h"
#include "platform/keys.h"
#include "rules/rules.h"
#include "rules_fixture.h"
#include "screens/board_view.h"
#include "screens/menu_screens.h"
#include "screens/start_up.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

namespace hl = headless;

class GameLoopTest : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        start_graphics();
        Install_game_services(nullptr);
        Init_game_control();
    }
    void TearDown() override {
        free_game_screen();
        Close_record();
        set_game_screens(nullptr);
        set_quit_handler(nullptr);
        set_fatal_reporter(nullptr);
        set_shut_down(nullptr);
        test::StandInTest::TearDown();
    }
    // A game on the given position, the screen built: You with black against the computer, or
    // the other way round.
    static void start(const std::vector<const char*>& rows, int16_t side, int16_t midgard_colour) {
        Default_players();
        game.params.midgard_colour = midgard_colour;
        game.params.board_size = static_cast<int16_t>(rows.size());
        Apply_settings();
        New_game();
        free_game_screen();
        Set_up_position(rows.data(), static_cast<int16_t>(rows.size()), side);
        draw_game_screen();
    }
};

TEST_F(GameLoopTest, APausedSearchWithoutAMoveYetIsNoResult) {
    Default_players();
    Apply_settings();
    New_game();
    Make_move(Move{3, 0, 3, 2}, 0, 0);
    // As after a take back: no line yet, and the search's first look at the input comes at
    // its first move, with the pointer resting on the game menu.
    for (auto& row : game.pv) {
        std::fill(std::begin(row), std::end(row), no_move);
    }
    ai.poll_count = 10;
    move_pointer(500, 100);
    // (Enter at the end would close a draw box, were one shown.)
    hl::script({hl::wait(200), hl::move(300, 300), hl::wait(200), hl::key(Key::Enter)});
    test::ScreenWatch watch;
    Game_loop_pass();
    EXPECT_EQ(ai.paused, 1);
    EXPECT_EQ(game.game_over, 0);
    EXPECT_EQ(game.moves_played, 1);
    for (const test::Pixels& shot : watch.shots) {
        ASSERT_NE(test::read_text(shot, 115 + 96 - 76, 137 + 56, 19, 14), "The game is a draw!");
    }
}

TEST_F(GameLoopTest, ASideWithoutALegalMoveDraws) {
    // Black, the computer, has one piece, boxed in by white on a2 and b1.
    start({".....", ".....", "..K..", "W....", "BW..."}, -1, 1);
    test::ScreenWatch watch;
    hl::script({hl::wait(100), hl::key(Key::Enter)});
    Game_loop_pass();
    EXPECT_EQ(game.game_over, 1);
    EXPECT_TRUE(watch.saw_text(115 + 96 - 76, 137 + 56, "The game is a draw!", 14));
    EXPECT_TRUE(watch.saw_text(115 + 96 - 68, 137 + 70, "(No legal moves).", 14));
    EXPECT_STREQ(control.eval_windw_lines[0], "Game finished.    ");
    std::fflush(record.record_file);
    EXPECT_NE(test::Read_file(kRecordPath).find("The game is a draw!  (No legal moves).\n"),
              std::string::npos);
}

TEST_F(GameLoopTest, TakingBackACaptureBringsThePiecesAndTalliesBack) {
    // Black g1 to g2 takes the white piece on g3 (black beyond it on g4) and the one on f2
    // (black beyond it on e2).
    start({".......", ".K.....", ".......", "......B", "......W", "....BW.", "......B"}, -1, -1);
    const test::Pixels before = screen.pixels;
    Make_move(Move{0, 6, 1, 6}, 0, 0);
    EXPECT_EQ(game.white_count, 0);
    EXPECT_EQ(control.captured_white, 2);
    EXPECT_EQ(game.last_capture_index, 1);
    EXPECT_EQ(getpixel(13, 14), kWhitePieceColour);
    EXPECT_EQ(getpixel(38, 14), kWhitePieceColour);
    // The computer's turn now: take the move back.
    Take_back(0);
    EXPECT_EQ(game.moves_played, 0);
    EXPECT_EQ(game.side, -1);
    EXPECT_EQ(game.white_count, 2);
    EXPECT_EQ(game.board[2][6], kWhite);
    EXPECT_EQ(game.board[1][5], kWhite);
    EXPECT_EQ(control.captured_white, 0);
    EXPECT_EQ(game.last_capture_index, 0);
    EXPECT_EQ(square_at(2, 6)->colour, kWhitePieceColour);
    EXPECT_EQ(square_at(1, 5)->colour, kWhitePieceColour);
    EXPECT_EQ(square_at(0, 6)->colour, kBlackPieceColour);
    EXPECT_EQ(getpixel(13, 14), 7);
    EXPECT_STREQ(control.move_list_lines[0], "");
    // The board and the tallies look as they did.
    for (int y = 0; y < 420; ++y) {
        for (int x = 0; x < 410; ++x) {
            ASSERT_EQ(getpixel(x, y), before[y * kScreenWidth + x]) << x << "," << y;
        }
    }
    // Nothing more to take back.
    test::ScreenWatch watch;
    hl::script({hl::wait(100), hl::key(Key::Enter)});
    Take_back(0);
    EXPECT_TRUE(watch.saw_text(116 + 96 - 68, 137 + 56, "There are no more", 14));
}

// 7 x 7, black (the player) to move against white. While the player thought, the computer
// predicted g1-g3 and planned a2-f2 in reply; d1-d2 would block that reply's way.
const std::vector<const char*> kBlockedReply = {".......", "...B...", ".......", ".B.K.B.",
                                                ".......", "W......", "...B..B"};
const Move kPredicted = test::Parse("g1-g3");
const Move kPlannedReply = test::Parse("a2-f2");
const Move kBlocking = test::Parse("d1-d2");

class PredictedReplyTest : public GameLoopTest {
  protected:
    // The position, and the search's line from the player's turn: the prediction and the
    // reply, found at a depth beyond the computer's own.
    static void start_with_prediction() {
        start(kBlockedReply, -1, -1);
        game.pv[1][1] = kPredicted;
        game.pv[1][2] = kPlannedReply;
        ai.pv_end[0] = 2;
        ai.depth_reached = 6;
        loop.last_move = kPredicted;
    }
    // Plays the computer's turn: passes of the game loop until it has moved.
    static void computer_moves() {
        for (int pass = 0; pass < 20 && game.moves_played < 2; ++pass) {
            Game_loop_pass();
        }
        ASSERT_EQ(game.moves_played, 2);
    }
    // The game saved now loads: every half-move of its history is legal from the start.
    static void expect_game_loads() {
        std::filesystem::create_directories("data");
        int16_t status = kSaveFailed;
        Save_game(1, "data/check.rwg", 1, 0, &status);
        ASSERT_EQ(status, kSaveDone);
        std::string reason;
        EXPECT_NE(Read_saved_game_file("data/check.rwg", &reason), nullptr) << reason;
    }
};

// The player leaves the predicted line; the computer's search pauses before it has backed up a
// move of its own (the pointer on the game menu, where it stays while Force move is chosen);
// Force move then plays a move of the position on the board, never the reply planned for the
// move that was not played.
TEST_F(PredictedReplyTest, ForceMoveAfterAnUnpredictedMovePlaysALegalMove) {
    start_with_prediction();
    control.entered_move = kBlocking;
    Make_move(kBlocking, 0, 0);
    ai.paused = 0;
    ai.poll_count = 10;
    move_pointer(500, 100);
    static int16_t paused_before_f7;
    paused_before_f7 = 0;
    hl::script({hl::wait(200), hl::call([] { paused_before_f7 = ai.paused; }), hl::key(Key::F7),
                hl::wait(2000), hl::move(300, 300)});
    Game_loop_pass();
    ASSERT_EQ(paused_before_f7, 1);
    ASSERT_EQ(game.moves_played, 1);
    ASSERT_EQ(control.use_reply, 1);  // F7 chose Force move
    computer_moves();
    const Move played = game.history[1].move;
    EXPECT_NE(played, kPlannedReply);
    EXPECT_EQ(game.board[1][3], kBlack);  // d2 still holds the piece the reply would pass
    expect_game_loads();
    // The forced move is marked in the move list.
    const std::string line = control.move_list_lines[1];
    EXPECT_NE(line.find(test::Text(played)), std::string::npos) << line;
    EXPECT_NE(line.find("F "), std::string::npos) << line;
}

// The quick reply to a predicted move goes by the half-move the player made, typed or dragged:
// a typed prediction is answered at once with the planned reply, and another typed move is
// searched for, whatever move the player last entered on the board.
struct TypedCase {
    const char* name;
    Move typed;
    Move last_board_move;
    bool answered_at_once;
};

class TypedMoveTest : public PredictedReplyTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedMoveTest, QuickReplyOnlyToThePredictedMove) {
    const TypedCase& c = GetParam();
    start_with_prediction();
    control.entered_move = c.last_board_move;
    std::vector<hl::Step> keys = {hl::wait(50)};
    for (char ch : test::Text(c.typed)) {
        keys.push_back(hl::chr(ch));
    }
    keys.push_back(hl::key(Key::Enter));
    hl::script(keys);
    Type_in_move();
    ASSERT_EQ(game.moves_played, 1);
    ASSERT_EQ(game.history[0].move, c.typed);
    const uint64_t nodes = ai.nodes;
    computer_moves();
    if (c.answered_at_once) {
        EXPECT_EQ(game.history[1].move, kPlannedReply);
        EXPECT_EQ(ai.nodes, nodes);
    } else {
        EXPECT_NE(game.history[1].move, kPlannedReply);
        EXPECT_GT(ai.nodes, nodes);
    }
    expect_game_loads();
}

INSTANTIATE_TEST_SUITE_P(
    TypedMoves, TypedMoveTest,
    ::testing::Values(TypedCase{"ThePrediction", kPredicted, null_move, true},
                      TypedCase{"AnotherMoveAfterTheSameBoardMove", kBlocking, kPredicted, false}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rw
