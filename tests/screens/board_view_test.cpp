// The board view: the game screen's layout, square geometry for every board size, dragging and
// two-click entry with their refusals, the band around the squares, the command poll, the
// animations with their timings, the captured tallies, and the status line.
#include "screens/board_view.h"
#include "screens/command_codes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens/menu_screens.h"
#include "screens/start_up.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

namespace hl = headless;
using test::read_text;

constexpr int kL = 24;
constexpr int kT = 30;

// The game screen's square size for a board.
int square_size(int n) {
    return (384 - 4) / n;
}

// The centre of a square of the position on the game screen's board.
int centre_x(int column, int n = 13) {
    return kL + 2 + square_size(n) * column + (square_size(n) - 1) / 2;
}
int centre_y(int row, int n = 13) {
    return kT + 2 + square_size(n) * (n - 1 - row) + (square_size(n) - 1) / 2;
}

// A drag as a hand makes it: press on one square, a few moves on the way, release on another.
// Each step waits a little, as a hand does, so that the game screen's polls see every one.
std::vector<hl::Step> drag(int from_row, int from_col, int to_row, int to_col) {
    std::vector<hl::Step> steps = {hl::move(centre_x(from_col), centre_y(from_row)), hl::press(),
                                   hl::wait(40)};
    for (int k = 1; k <= 4; ++k) {
        steps.push_back(
            hl::move(centre_x(from_col) + (centre_x(to_col) - centre_x(from_col)) * k / 4,
                     centre_y(from_row) + (centre_y(to_row) - centre_y(from_row)) * k / 4));
        steps.push_back(hl::wait(40));
    }
    steps.push_back(hl::release());
    return steps;
}

// A click: press, hold for a moment, let go.
std::vector<hl::Step> click(int x, int y) {
    return {hl::move(x, y), hl::press(), hl::wait(60), hl::release()};
}

class BoardViewTest : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        start_graphics();
        new_game(13);
    }
    void TearDown() override {
        free_game_screen();
        test::StandInTest::TearDown();
    }
    // "You" as black against the computer, black to move, the game screen built.
    static void new_game(int16_t n) {
        free_game_screen();
        game.params.board_size = n;
        game.params.game_type = 1;
        game.params.midgard_colour = -1;
        Clear_rules_state();
        Start_position();
        ai.paused = 0;
        control = ControlState();
        control.no_game = 0;
        control.pick_state = 2;
        copy_name(players.black_name, "You");
        copy_name(players.white_name, "Gudrun the Grey");
        draw_game_screen();
    }
    static void copy_name(char* to, const char* name) {
        std::snprintf(to, sizeof players.black_name, "%s", name);
    }
    // Polls the game screen until it reports a command (or the script has run out).
    static int16_t command() {
        return test::poll_until_answer([] { return get_game_command(); });
    }
    // The piece shown on a square: its colour, or 0 when it is empty.
    static int shown(int row, int col) {
        const gr_sq* sq = square_at(static_cast<int16_t>(row), static_cast<int16_t>(col));
        return sq->occupied != 0 ? sq->colour : 0;
    }
};

TEST_F(BoardViewTest, GameScreenShowsBoardPanesMenuNamesAndTurn) {
    // Panes and menu with their captions (colour 13, centred) at their places.
    EXPECT_EQ(read_text(415 + 109 - 20, 211 + 12, 5, 13), "MOVES");
    EXPECT_EQ(read_text(415 + 109 - 44, 374 + 12, 11, 13), "INFORMATION");
    EXPECT_EQ(read_text(415 + 109 - 36, 44 + 12, 9, 13), "GAME MENU");
    EXPECT_EQ(read_text(415 + 14, 44 + 24, 24, 14), "Help                  F1");
    EXPECT_EQ(read_text(415 + 14, 44 + 24 + 88, 24, 14), "Quit                  F9");
    // Title picture, names and status.
    EXPECT_EQ(getpixel(420, 5), 12);
    EXPECT_EQ(read_text(416, 183, 3, 1), "You");
    EXPECT_EQ(read_text(416, 197, 15, 15), "Gudrun the Grey");
    EXPECT_EQ(read_text(570, 183, 7, 13), "to move");
    EXPECT_EQ(board_view.thinking_shown, 0);
    // The pieces of the initial layout, black at the bottom left corner's row a4.
    EXPECT_EQ(shown(3, 0), kBlackPieceColour);
    EXPECT_EQ(shown(6, 6), kKingColour);
    EXPECT_EQ(shown(6, 5), kWhitePieceColour);
    EXPECT_EQ(shown(0, 0), 0);
    // Empty tallies.
    EXPECT_EQ(getpixel(13, 14), 7);
    EXPECT_EQ(getpixel(13, 437), 7);
}

struct SizeCase {
    int16_t n, square, radius;
};

class BoardSizes : public BoardViewTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BoardSizes, SquaresTileTheBoardWithTheirRadii) {
    const SizeCase c = GetParam();
    new_game(c.n);
    const gr_sq* top_left = board_view.squares[0].get();
    EXPECT_EQ(top_left->left, kL + 2);
    EXPECT_EQ(top_left->top, kT + 2);
    EXPECT_EQ(top_left->right - top_left->left + 1, c.square);
    EXPECT_EQ(top_left->radius, c.radius);
    EXPECT_EQ(top_left->row, c.n - 1);
    EXPECT_EQ(top_left->column, 0);
    const gr_sq* last = board_view.squares[c.n * c.n - 1].get();
    EXPECT_EQ(last->row, 0);
    EXPECT_EQ(last->column, c.n - 1);
    EXPECT_EQ(last->right, kL + 1 + c.square * c.n);
    // Every piece of the position is shown, and nothing else.
    int shown_pieces = 0;
    for (int i = 0; i < c.n * c.n; ++i) {
        shown_pieces += board_view.squares[i]->occupied;
    }
    EXPECT_EQ(shown_pieces, game.black_count + game.white_count + 1);
}

INSTANTIATE_TEST_SUITE_P(FiveSizes, BoardSizes,
                         ::testing::Values(SizeCase{5, 76, 25}, SizeCase{7, 54, 17},
                                           SizeCase{9, 42, 13}, SizeCase{11, 34, 11},
                                           SizeCase{13, 29, 9}),
                         [](const auto& info) { return "Edge" + std::to_string(info.param.n); });

// Each rule set's board: the throne's cross where it has one, darker wood in a frame on its
// corner squares, and the line naming it under the board; our own rules' board has the centre's
// cross alone and no line. The stand-in picture's wood is colour 10, a corner's 9.
struct RuleSetBoardCase {
    RuleSetId id;
    bool throne;
    bool corners;
    const char* line;
};

class RuleSetBoard : public BoardViewTest, public ::testing::WithParamInterface<RuleSetBoardCase> {
  protected:
    void TearDown() override {
        Set_game_rule_set(RuleSetId::kRuneward);
        BoardViewTest::TearDown();
    }
};

TEST_P(RuleSetBoard, DrawsItsThroneCornersAndName) {
    const RuleSetBoardCase c = GetParam();
    free_game_screen();
    Set_game_rule_set(c.id);
    if (c.id == RuleSetId::kRuneward) {
        game.params.board_size = 11;
    }
    Start_game_position();
    draw_game_screen();
    const int n = game.params.board_size;
    const int s = square_size(n);
    const int centre = (n - 1) / 2;
    // The top-left pixel of a square of the position, and a point of its top-left quarter on
    // the diagonal, inside the rings of the marks and outside any piece.
    const auto x_of = [&](int column) { return kL + 2 + s * column; };
    const auto y_of = [&](int row) { return kT + 2 + s * (n - 1 - row); };
    EXPECT_EQ(getpixel(x_of(centre) + 3, y_of(centre) + 3), c.throne ? 1 : 10);
    for (const Square corner : {Square{0, 0}, Square{0, static_cast<int16_t>(n - 1)},
                                Square{static_cast<int16_t>(n - 1), 0},
                                Square{static_cast<int16_t>(n - 1), static_cast<int16_t>(n - 1)}}) {
        const int x = x_of(corner.col);
        const int y = y_of(corner.row);
        SCOPED_TRACE(std::to_string(corner.row) + " " + std::to_string(corner.col));
        // Darker wood from the square's edge in, the frame's two pixels from the fifth in.
        EXPECT_EQ(getpixel(x + 2, y + s / 2), c.corners ? 9 : 10);
        EXPECT_EQ(getpixel(x + 4, y + s / 2), c.corners ? 1 : 10);
        EXPECT_EQ(getpixel(x + 5, y + s / 2), c.corners ? 1 : 10);
        EXPECT_EQ(getpixel(x + s / 2, y + 4), c.corners ? 1 : 10);
        EXPECT_EQ(getpixel(x + 6, y + 6), c.corners ? 9 : 10);
    }
    // An edge square beside a corner, and every other square on the diagonal, keep the wood.
    EXPECT_EQ(getpixel(x_of(1) + 2, y_of(0) + s / 2), 10);
    EXPECT_EQ(getpixel(x_of(1) + 3, y_of(1) + 3), 10);
    const std::string line = c.line;
    const int length = line.empty() ? 20 : static_cast<int>(line.size());
    EXPECT_EQ(read_text(405 - 8 * length, 461, length, 12),
              line.empty() ? std::string(20, ' ') : line);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRuleSet, RuleSetBoard,
    ::testing::Values(RuleSetBoardCase{RuleSetId::kRuneward, true, false, ""},
                      RuleSetBoardCase{RuleSetId::kBrandubh, true, true, "Brandubh 7 x 7"},
                      RuleSetBoardCase{RuleSetId::kTablut, true, false, "Tablut 9 x 9"},
                      RuleSetBoardCase{RuleSetId::kSeaBattle, false, false, "Sea Battle 9 x 9"},
                      RuleSetBoardCase{RuleSetId::kFetlar, true, true, "Fetlar 11 x 11"},
                      RuleSetBoardCase{RuleSetId::kCopenhagen, true, true, "Copenhagen 11 x 11"},
                      RuleSetBoardCase{RuleSetId::kTawlbwrdd, false, false, "Tawlbwrdd 11 x 11"}),
    [](const auto& info) {
        std::string name;
        for (const char* c = Rule_set_name(info.param.id); *c != '\0'; ++c) {
            if (*c != ' ') {
                name += *c;
            }
        }
        return name;
    });

// The rule set's line stays when the tallies are drawn again from nothing, and the lower row of
// captured attackers, as long as a rule set's attackers go, ends before it.
TEST_F(BoardViewTest, TheRuleSetsLineStaysBesideTheTallies) {
    free_game_screen();
    Set_game_rule_set(RuleSetId::kCopenhagen);
    Start_game_position();
    draw_game_screen();
    show_captured(24, 12, 0);
    EXPECT_EQ(read_text(405 - 8 * 18, 461, 18, 12), "Copenhagen 11 x 11");
    show_captured(3, 1, 1);
    EXPECT_EQ(read_text(405 - 8 * 18, 461, 18, 12), "Copenhagen 11 x 11");
    EXPECT_EQ(getpixel(25 * 1 - 12, 14), 15);
    Set_game_rule_set(RuleSetId::kRuneward);
    Start_game_position();
    show_captured(0, 0, 1);
    EXPECT_EQ(read_text(405 - 8 * 18, 461, 18, 12), std::string(18, ' '));
}

TEST_F(BoardViewTest, ADragEntersTheMoveAndLeavesThePieceOnItsNewSquare) {
    hl::script(drag(3, 0, 3, 2));  // a4 to c4
    EXPECT_EQ(command(), kCmdBoardPress);
    board_click();
    EXPECT_EQ(control.entered_move, (Move{3, 0, 3, 2}));
    EXPECT_EQ(control.pick_state, 0);
    EXPECT_EQ(shown(3, 0), 0);
    EXPECT_EQ(shown(3, 2), kBlackPieceColour);
    // The view never changes the position itself.
    EXPECT_EQ(game.board[3][0], kBlack);
    // The pointer is free again.
    EXPECT_EQ(input.limit_x1, 0);
    EXPECT_EQ(input.limit_x2, 639);
}

TEST_F(BoardViewTest, DraggingBackHomeAbandonsTheEntry) {
    const test::Pixels before = screen.pixels;
    std::vector<hl::Step> steps = drag(3, 0, 3, 2);
    steps.insert(steps.end() - 1, {hl::move(centre_x(1), centre_y(3)), hl::wait(40)});
    steps.insert(steps.end() - 1, {hl::move(centre_x(0), centre_y(3)), hl::wait(40)});
    hl::script(steps);
    EXPECT_EQ(command(), kCmdBoardPress);
    board_click();
    EXPECT_EQ(control.pick_state, 2);
    EXPECT_EQ(control.entered_move, null_move);
    EXPECT_EQ(shown(3, 0), kBlackPieceColour);
    EXPECT_EQ(shown(3, 2), 0);
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(BoardViewTest, ADropWhereThePieceMayNotGoIsRefusedAndThePieceGoesBack) {
    const test::Pixels before = screen.pixels;
    test::ScreenWatch watch;
    hl::script(drag(3, 0, 2, 1));  // a4 to b3: not along a line
    hl::script(hl::key(Key::Enter));
    EXPECT_EQ(command(), kCmdBoardPress);
    board_click();
    EXPECT_TRUE(watch.saw_text(121 + 90 - 68, 137 + 56, "Not a valid move.", 14));
    EXPECT_EQ(control.pick_state, 2);
    EXPECT_EQ(control.entered_move, null_move);
    EXPECT_EQ(shown(3, 0), kBlackPieceColour);
    EXPECT_EQ(shown(2, 1), 0);
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(BoardViewTest, DraggingOverPiecesStopsOnTheLastEmptySquare) {
    // a4 towards g4 along row 4: b4 to f4 are empty, g4 holds a white piece. On the way the
    // pointer passes b4, d4 and e4 and ends on g4.
    hl::script(drag(3, 0, 3, 6));
    EXPECT_EQ(command(), kCmdBoardPress);
    board_click();
    // The piece stayed on the last empty square it reached, e4, and that move was entered.
    EXPECT_EQ(control.entered_move, (Move{3, 0, 3, 4}));
    EXPECT_EQ(control.pick_state, 0);
    EXPECT_EQ(shown(3, 4), kBlackPieceColour);
    EXPECT_EQ(shown(3, 0), 0);
    EXPECT_EQ(shown(3, 6), kWhitePieceColour);
}

TEST_F(BoardViewTest, TwoClicksSelectThePieceThenItsDestination) {
    hl::script(click(centre_x(0), centre_y(3)));
    EXPECT_EQ(command(), kCmdBoardPress);
    board_click();
    EXPECT_EQ(control.pick_state, 1);
    EXPECT_EQ(board_view.selected_square, (Square{3, 0}));
    EXPECT_EQ(control.entered_move.from_row, 3);
    // The selected piece is outlined in yellow.
    const gr_sq* a4 = square_at(3, 0);
    EXPECT_EQ(getpixel(a4->cx, a4->cy + a4->radius), 14);
    hl::script(click(centre_x(3), centre_y(3)));
    EXPECT_EQ(command(), kCmdBoardTarget);
    board_click();
    EXPECT_EQ(control.pick_state, 0);
    EXPECT_EQ(control.entered_move, (Move{3, 0, 3, 3}));
    EXPECT_EQ(shown(3, 0), 0);
    EXPECT_EQ(shown(3, 3), kBlackPieceColour);
    const gr_sq* d4 = square_at(3, 3);
    EXPECT_EQ(getpixel(d4->cx, d4->cy + d4->radius), 1);
}

TEST_F(BoardViewTest, WithASelectionWrongTargetsAreRefusedAndTheSelectedPieceCancels) {
    test::ScreenWatch watch;
    hl::script(click(centre_x(0), centre_y(3)));
    command();
    board_click();
    // An empty square off the piece's lines: the message, and the selection stays.
    hl::script(click(centre_x(2), centre_y(4)));
    hl::script(hl::key(Key::Enter));
    EXPECT_EQ(command(), kCmdBoardTarget);
    board_click();
    EXPECT_TRUE(watch.saw_text(121 + 90 - 68, 137 + 56, "Not a valid move.", 14));
    EXPECT_EQ(control.pick_state, 1);
    // Another piece: the message again, the to-part cleared.
    watch.shots.clear();
    hl::script(click(centre_x(0), centre_y(4)));
    hl::script(hl::key(Key::Enter));
    EXPECT_EQ(command(), kCmdBoardTarget);
    board_click();
    EXPECT_TRUE(watch.saw_text(121 + 90 - 68, 137 + 56, "Not a valid move.", 14));
    EXPECT_EQ(control.pick_state, 1);
    EXPECT_EQ(control.entered_move.to_row, -1);
    // The selected piece itself: the selection is dropped.
    hl::script(click(centre_x(0), centre_y(3)));
    EXPECT_EQ(command(), kCmdBoardTarget);
    board_click();
    EXPECT_EQ(control.pick_state, 2);
    EXPECT_EQ(control.entered_move, null_move);
    const gr_sq* a4 = square_at(3, 0);
    EXPECT_EQ(getpixel(a4->cx, a4->cy + a4->radius), 1);
}

TEST_F(BoardViewTest, PressesThatChangeNothing) {
    const test::Pixels before = screen.pixels;
    const Move entered = control.entered_move;
    // A white piece while black is to move; an empty square with no selection; the band
    // between the frame and the squares.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{centre_x(5), centre_y(6)},
                                                               {centre_x(1), centre_y(1)},
                                                               {kL + 1, 200},
                                                               {200, kT + 1}}) {
        hl::script(click(x, y));
        EXPECT_EQ(command(), kCmdBoardPress) << x << "," << y;
        board_click();
        EXPECT_EQ(control.pick_state, 2);
        EXPECT_EQ(control.entered_move, entered);
        EXPECT_EQ(screen.pixels, before);
    }
    // The frame itself is not inside the board.
    hl::script(click(kL, 200));
    hl::script(hl::key(Key::F5));
    EXPECT_EQ(command(), kCmdHint);
}

TEST_F(BoardViewTest, TheBoardTakesNoPressWhileTheComputerMovesOrAfterTheEnd) {
    game.side = 1;
    game.player = 1;  // the computer's white to move
    hl::script(click(centre_x(5), centre_y(6)));
    hl::script(hl::key(Key::F7));
    EXPECT_EQ(command(), kCmdForceMove);
    game.side = -1;
    game.player = 0;
    game.game_over = 1;
    hl::script(click(centre_x(0), centre_y(3)));
    hl::script(hl::key(Key::F6));
    EXPECT_EQ(command(), kCmdTakeBack);
    game.game_over = 0;
    game.params.game_type = 0;
    hl::script(click(centre_x(0), centre_y(3)));
    hl::script(hl::key(Key::F4));
    EXPECT_EQ(command(), kCmdSwapSides);
}

TEST_F(BoardViewTest, EveryGameMenuKeyHasItsCode) {
    const std::vector<std::pair<Key, int16_t>> keys = {
        {Key::F1, 3}, {Key::F2, 1},  {Key::F3, 15}, {Key::F4, 17}, {Key::F5, 6},
        {Key::F6, 9}, {Key::F7, 14}, {Key::F8, 10}, {Key::F9, 5},
    };
    for (const auto& [k, code] : keys) {
        hl::script(hl::key(k));
        EXPECT_EQ(command(), code);
    }
    // Nothing waiting: 0 at once.
    EXPECT_EQ(get_game_command(), 0);
}

TEST_F(BoardViewTest, AMoveIsAnimatedForAboutOneSecondAndSevenTenths) {
    const uint64_t start = now_us();
    animate_move(Move{3, 0, 3, 2});
    EXPECT_NEAR((now_us() - start) / 1000.0, 1700.0, 20.0);
    EXPECT_EQ(shown(3, 0), 0);
    EXPECT_EQ(shown(3, 2), kBlackPieceColour);
    // Back again, as take back shows it.
    animate_move(Move{3, 2, 3, 0});
    EXPECT_EQ(shown(3, 0), 0);  // the view follows the position's value at the from-square
}

TEST_F(BoardViewTest, CapturesAreShownAndAddedToTheTallies) {
    // A white piece on f7 and a black one shown on g8 captured; the move step has counted them.
    const Square captured[3] = {{6, 5}, {-1, -1}, {7, 6}};
    square_at(7, 6)->SetPiece(1, kBlackPieceColour);
    control.captured_white = 1;
    control.captured_black = 1;
    const uint64_t start = now_us();
    animate_captures(captured);
    EXPECT_NEAR((now_us() - start) / 1000.0, 1400.0, 20.0);
    EXPECT_EQ(shown(6, 5), 0);
    EXPECT_EQ(shown(7, 6), 0);
    EXPECT_EQ(getpixel(13, 14), 15);  // first white tally piece at (13, 14)
    EXPECT_EQ(getpixel(13, 437), 4);  // first black tally piece at (13, 437)
    EXPECT_EQ(getcolor(), 14);
}

TEST_F(BoardViewTest, TalliesFillTwoRowsOfBlackAndShrinkAgain) {
    show_captured(20, 16, 0);
    EXPECT_EQ(getpixel(25 * 16 - 12, 437), 4);  // 16th in the upper row
    EXPECT_EQ(getpixel(25 * 4 - 12, 465), 4);   // 20th is the 4th of the lower row
    EXPECT_EQ(getpixel(25 * 5 - 12, 465), 7);
    EXPECT_EQ(getpixel(25 * 16 - 12, 14), 15);
    show_captured(17, 3, 0);
    EXPECT_EQ(getpixel(25 * 1 - 12, 465), 4);
    EXPECT_EQ(getpixel(25 * 2 - 12, 465), 7);
    EXPECT_EQ(getpixel(25 * 3 - 12, 14), 15);
    EXPECT_EQ(getpixel(25 * 4 - 12, 14), 7);
    EXPECT_EQ(board_view.shown_black, 17);
    show_captured(2, 0, 1);
    EXPECT_EQ(getpixel(25 * 3 - 12, 437), 7);
    EXPECT_EQ(getpixel(13, 14), 7);
}

// The longest names a player can be given (19 characters) stay whole beside the status, whose
// "to move", "thinking" and its blink clear only their own place. The classic screen has the
// status 2 pixels after such a name, where the two read as one ("...Thorvaldssonto move"); the
// default mode leaves a character's width between them.
TEST_F(BoardViewTest, TheLongestNamesStayWholeBesideTheStatus) {
    struct Case {
        bool classic;
        int status_x;
    };
    for (const Case c : {Case{true, 570}, Case{false, 576}}) {
        SCOPED_TRACE(c.classic ? "classic" : "default");
        ScopedPlayMode mode(c.classic);
        game.side = -1;
        game.player = 0;
        copy_name(players.black_name, "Asgeir Thorvaldsson");
        copy_name(players.white_name, "Gudrun Osvifsdottir");
        show_player_names();
        show_to_move();
        EXPECT_EQ(read_text(416, 183, 19, 1), "Asgeir Thorvaldsson");
        EXPECT_EQ(read_text(416, 197, 19, 15), "Gudrun Osvifsdottir");
        EXPECT_EQ(read_text(c.status_x, 183, 7, 13), "to move");
        game.side = 1;
        game.player = 1;
        show_to_move();
        board_view.blink_phase = 0;
        blink_thinking();
        EXPECT_EQ(read_text(c.status_x, 197, 8, 15), "thinking");
        EXPECT_EQ(read_text(416, 183, 19, 1), "Asgeir Thorvaldsson");
        EXPECT_EQ(read_text(416, 197, 19, 15), "Gudrun Osvifsdottir");
        // Nothing is drawn between the name's last character and the status.
        int drawn = 0;
        for (int y = 197; y < 197 + 8; ++y) {
            for (int x = 416 + 8 * 19; x < c.status_x; ++x) {
                drawn += getpixel(x, y) != 7 ? 1 : 0;
            }
        }
        EXPECT_EQ(drawn, 0);
    }
}

// A name the game keeps with more characters than the screen's 19 (a tafl record's may have 20)
// is cut where the game screen shows it, to its first 16 and "...", outside the classic mode,
// and stays whole in the game; the classic mode writes it as it is.
TEST_F(BoardViewTest, ANameLongerThanTheScreenEndsInDotsOutsideTheClassicMode) {
    copy_name(players.black_name, "Thorfinn Thordarsson");
    copy_name(players.white_name, "Gudrun Osvifsdottir");
    for (const bool classic : {true, false}) {
        ScopedPlayMode mode(classic);
        show_player_names();
        EXPECT_EQ(read_text(416, 183, 20, 1),
                  classic ? "Thorfinn Thordarsson" : "Thorfinn Thordar... ");
        EXPECT_EQ(read_text(416, 197, 20, 15), "Gudrun Osvifsdottir ");
        EXPECT_STREQ(players.black_name, "Thorfinn Thordarsson");
    }
}

TEST_F(BoardViewTest, StatusShowsWhoIsToMoveAndBlinksThinking) {
    game.side = 1;
    game.player = 1;
    show_to_move();
    EXPECT_EQ(read_text(570, 197, 8, 13), "thinking");
    EXPECT_EQ(read_text(570, 183, 7, 13), "       ");
    EXPECT_EQ(board_view.thinking_shown, 1);
    EXPECT_EQ(board_view.thinking_y, 197);
    board_view.blink_phase = 0;
    blink_thinking();
    EXPECT_EQ(read_text(570, 197, 8, 15), "thinking");
    blink_thinking();
    EXPECT_EQ(read_text(570, 197, 8, 13), "thinking");
    ai.paused = 1;
    show_to_move();
    EXPECT_EQ(read_text(570, 197, 6, 13), "paused");
    ai.paused = 0;
    // Two Midgard players: "to move" for either.
    game.params.game_type = 2;
    show_to_move();
    EXPECT_EQ(read_text(570, 197, 7, 13), "to move");
    EXPECT_EQ(board_view.thinking_shown, 0);
    // A finished game shows no status.
    game.game_over = 1;
    show_to_move();
    EXPECT_EQ(read_text(570, 197, 7, 13), "       ");
}

}  // namespace
}  // namespace rw
