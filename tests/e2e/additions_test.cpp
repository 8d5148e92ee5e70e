// The additions for the player, in the default mode, end to end: the last move marked on the
// board, a refused move saying why, the MOVES pane read back through the whole game, looking
// back over a game and playing on from an earlier position. Golden screens of each; the classic
// mode's screens are the other golden tests'.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/play_mode.h"
#include "game/review.h"
#include "golden_fixture.h"
#include "screens_fixture.h"

namespace rw {
namespace {

using test::add;
using test::find_text;
using test::wait_for_anywhere;
using ::testing::Contains;
namespace hl = headless;

class Additions : public test::GoldenTest {
  public:
    void Run(const std::vector<hl::Step>& steps) { run(steps); }
    static std::vector<std::string> Report() { return report(); }

  protected:
    ScopedPlayMode mode_{false};
};

// The colours of a square's mark rings (1 to 3 from its edge) at the middle of its top side
// and at its top-left corner, as "m1 m2 m3 / c1 c2 c3".
std::string mark_colours(int row, int column) {
    const gr_sq* sq = square_at(static_cast<int16_t>(row), static_cast<int16_t>(column));
    if (sq == nullptr) {
        return "no square";
    }
    std::ostringstream out;
    const int mid = (sq->left + sq->right) / 2;
    for (int ring = 1; ring <= 3; ++ring) {
        out << getpixel(mid, sq->top + ring) << (ring < 3 ? " " : " / ");
    }
    for (int ring = 1; ring <= 3; ++ring) {
        out << getpixel(sq->left + ring + 1, sq->top + ring) << (ring < 3 ? " " : "");
    }
    return out.str();
}

// The squares whose rings show the mark colour, as "c3 e3", in the order of the board's rows
// from the top.
std::string marked_squares() {
    std::string found;
    const int n = game.params.board_size;
    for (int row = n - 1; row >= 0; --row) {
        for (int column = 0; column < n; ++column) {
            const gr_sq* sq = square_at(static_cast<int16_t>(row), static_cast<int16_t>(column));
            if (sq != nullptr && getpixel(sq->left + 2, sq->top + 1) == 13) {
                found += std::string(found.empty() ? "" : " ") + static_cast<char>('a' + column) +
                         std::to_string(row + 1);
            }
        }
    }
    return found;
}

// The ten lines of the MOVES pane.
std::string moves_pane() {
    std::string lines;
    for (int k = 0; k < kMoveListLines; ++k) {
        lines += "[" + test::text_at(415 + 14, 211 + 24 + 11 * k, 24, 14) + "]";
    }
    return lines;
}

hl::Step note(const std::string& label, std::function<std::string()> what) {
    return test::note_step([label, what] { return label + " " + what(); });
}

// Every piece drawn on the board stands where the position after `moves` half-moves has one.
bool board_shows(int moves) {
    const int n = game.params.board_size;
    int16_t board[kMaxBoard][kMaxBoard];
    Unpack_position(game.past_board[moves], static_cast<int16_t>(n), board);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const gr_sq* sq = square_at(static_cast<int16_t>(row), static_cast<int16_t>(column));
            if ((sq->occupied != 0) != (board[row][column] != kEmpty)) {
                return false;
            }
        }
    }
    return true;
}

// The captured pieces drawn beside the board ("white black") and, from the positions, those
// taken before the position after `moves` half-moves.
std::string tallies_drawn() {
    int white = 0;
    int black = 0;
    for (int k = 1; k <= 16; ++k) {
        white += getpixel(25 * k - 12, 14) != 7 ? 1 : 0;
        black += getpixel(25 * k - 12, kScreenHeight - 56 + 14) != 7 ? 1 : 0;
    }
    return std::to_string(white) + " " + std::to_string(black);
}
std::string taken_before(int moves) {
    const int n = game.params.board_size;
    int counts[2][2] = {};
    for (int at = 0; at < 2; ++at) {
        int16_t board[kMaxBoard][kMaxBoard];
        Unpack_position(game.past_board[at == 0 ? 0 : moves], static_cast<int16_t>(n), board);
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                counts[at][0] += board[row][column] == kWhite ? 1 : 0;
                counts[at][1] += board[row][column] == kBlack ? 1 : 0;
            }
        }
    }
    return std::to_string(counts[0][0] - counts[1][0]) + " " +
           std::to_string(counts[0][1] - counts[1][1]);
}

// The MOVES pane's row whose line is marked (on the mark colour), or -1.
int marked_moves_row() {
    for (int k = 0; k < kMoveListLines; ++k) {
        if (getpixel(415 + 13, 211 + 24 + 11 * k) == 13) {
            return k;
        }
    }
    return -1;
}

// What the screen shows of the position looked at: the tallies drawn and taken, and the MOVES
// pane's marked row and its line.
std::string shown_position() {
    const int row = marked_moves_row();
    return "tallies " + tallies_drawn() + " taken " + taken_before(Shown_moves()) + " marked " +
           std::to_string(row) + " [" +
           (row >= 0 ? test::text_at(415 + 14, 211 + 24 + 11 * row, 24, 15) : "") + "]";
}

// Holds the script until the wheel's turn has been taken and the computer ponders again.
hl::Step wheel_taken() {
    return hl::until([] {
        return input.wheel == 0 && board_view.wheel_lines == 0 && hl::searching() &&
               test::Input_taken();
    });
}

// A game of two people on 11 x 11 from the start, moves typed.
const char* const kDuelMoves[] = {"h1-k1", "d6-d3", "k5-h5", "d3-d10", "a8-a11", "h6-i6",  "b6-b1",
                                  "f8-j8", "d1-d9", "j8-f8", "e11-e8", "e5-e2",  "g11-g8", "g5-g2"};

std::vector<hl::Step> duel_start() {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::load_from_options("duel.rwg"));
    add(s, test::players_turn());
    return s;
}

TEST_F(Additions, TheLastMoveIsMarkedAndARefusedMoveSaysWhy) {
    test::Save_position("duel.rwg", 11, nullptr, -1, 2, -1);
    std::vector<hl::Step> s = duel_start();
    add(s, note("start", marked_squares));
    // Black's first half-move, from h1 (light wood) to k1; then white's, from d6 to d3.
    add(s, test::type_move("h1-k1"));
    add(s, test::players_turn());
    add(s, note("after h1-k1", marked_squares));
    add(s, note("k1 rings", [] { return mark_colours(0, 10); }));
    add(s, note("h1 rings", [] { return mark_colours(0, 7); }));
    add(s, test::type_move("d6-d3"));
    add(s, test::players_turn());
    add(s, note("after d6-d3", marked_squares));
    add(s, test::type_move("f10-c10"));
    add(s, test::players_turn());
    add(s, note("after f10-c10", marked_squares));
    add(s, test::shot("marks-two-woods"));
    // White drags f8 up onto f10, the square black's piece has just left: held there, the
    // piece is lifted inside the marks.
    const int n = 11;
    add(s, {hl::move(test::square_x(5, n), test::square_y(7, n)), hl::press(), hl::wait(40),
            hl::move(test::square_x(5, n), test::square_y(8, n)), hl::wait(40),
            hl::move(test::square_x(5, n), test::square_y(9, n)), hl::wait(40)});
    add(s, hl::until([] { return test::Lifted(*square_at(9, 5)); }));
    add(s, note("lifted", marked_squares));
    add(s, test::shot("marks-selected"));
    add(s, hl::release());
    add(s, test::players_turn());
    add(s, note("after f8-f10", marked_squares));
    // Black selects a6 with a click; its way right is blocked at once: the refusal names b6.
    add(s, test::click_at(test::square_x(0, n), test::square_y(5, n)));
    add(s, hl::until([] { return test::Lifted(*square_at(5, 0)); }));
    add(s, test::click_at(test::square_x(2, n), test::square_y(5, n)));
    add(s, wait_for_anywhere("The way is blocked at b6.", 14));
    add(s, test::shot("refused-blocked"));
    add(s, hl::key(Key::Enter));
    add(s, test::players_turn());
    // The selection dropped by a second click on a6; then a press on the empty c3.
    add(s, test::click_at(test::square_x(0, n), test::square_y(5, n)));
    add(s, test::players_turn());
    add(s, test::click_at(test::square_x(2, n), test::square_y(2, n)));
    add(s, wait_for_anywhere("There is no piece on c3.", 14));
    add(s, hl::key(Key::Enter));
    add(s, test::players_turn());
    add(s, {hl::key(Key::F8)});
    add(s, test::type_text("hello"));
    add(s, hl::key(Key::Enter));
    add(s, wait_for_anywhere("Type a move as e5-b5.", 14));
    add(s, test::shot("refused-typed"));
    add(s, {hl::key(Key::Enter), hl::idle(), hl::key(Key::Escape), test::players_turn()});
    // Take back: the marks go back to black's f10-c10.
    add(s, hl::key(Key::F6));
    add(s, test::players_turn());
    add(s, note("taken back", marked_squares));
    // A new game has none.
    add(s, {hl::key(Key::F2), hl::idle(), hl::key(bios_code_ctrl_letter('y'))});
    add(s, test::players_turn());
    add(s, note("new game", marked_squares));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("start "));
    EXPECT_THAT(r, Contains("after h1-k1 h1 k1"));
    // The to-square has the whole frame, the from-square only its corners; both end in a dark
    // ring inside.
    EXPECT_THAT(r, Contains("k1 rings 13 13 1 / 13 13 1"));
    EXPECT_THAT(r, Contains(::testing::MatchesRegex("h1 rings [0-9]+ [0-9]+ [0-9]+ / 13 13 1")));
    EXPECT_THAT(r, Contains("after d6-d3 d6 d3"));
    EXPECT_THAT(r, Contains("after f10-c10 c10 f10"));
    EXPECT_THAT(r, Contains("lifted c10 f10"));
    EXPECT_THAT(r, Contains("after f8-f10 f10 f8"));
    EXPECT_THAT(r, Contains("taken back c10 f10"));
    EXPECT_THAT(r, Contains("new game "));
    test::Expect_golden("marks-two-woods");
    test::Expect_golden("marks-selected");
    test::Expect_golden("refused-blocked");
    test::Expect_golden("refused-typed");
}

TEST_F(Additions, TheMovesPaneScrollsBackThroughTheWholeGame) {
    test::Save_position("duel.rwg", 11, nullptr, -1, 2, -1);
    std::vector<hl::Step> s = duel_start();
    for (const char* move : kDuelMoves) {
        add(s, test::type_move(move));
        add(s, test::players_turn());
    }
    add(s, note("newest", moves_pane));
    add(s, hl::key(Key::PageUp));
    add(s, test::players_turn());
    add(s, note("page back", moves_pane));
    add(s, test::shot("moves-scrolled"));
    // The wheel: two lines a notch towards the player.
    add(s, {hl::wheel(1), wheel_taken()});
    add(s, note("wheel on", moves_pane));
    // A press on the pane's edge, lower half: a page on, back to the newest.
    add(s, test::click_at(626, 330));
    add(s, test::players_turn());
    add(s, note("edge on", moves_pane));
    add(s, test::click_at(626, 240));
    add(s, test::players_turn());
    add(s, note("edge back", moves_pane));
    // The next half-move brings the pane back to the newest.
    add(s, test::type_move("k4-k3"));
    add(s, test::players_turn());
    add(s, note("after a move", moves_pane));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    const std::string first_ten =
        "[  1.h1-k1        (   0)][    d6-d3        (   0)][  2.k5-h5        (   0)]"
        "[    d3-d10       (-124)][  3.a8-a11       (   0)][    h6-i6        (   0)]"
        "[  4.b6-b1        (   0)][    f8-j8        (   0)][  5.d1-d9   x    (-110)]"
        "[    j8-f8        (   0)]";
    EXPECT_THAT(r, Contains("page back " + first_ten));
    EXPECT_THAT(r, Contains("edge back " + first_ten));
    EXPECT_THAT(r, Contains(::testing::StartsWith("wheel on [  2.k5-h5")));
    EXPECT_THAT(r, Contains(::testing::StartsWith("newest [  3.a8-a11")));
    EXPECT_THAT(r, Contains(::testing::StartsWith("edge on [  3.a8-a11")));
    EXPECT_THAT(r, Contains(::testing::StartsWith("after a move [    h6-i6")));
    test::Expect_golden("moves-scrolled");
}

// The end of a game says how, in the box and the INFORMATION pane, and from the person's side;
// the finished game can be looked back over, and played again from its start.
TEST_F(Additions, TheEndSaysHowAndAFinishedGameCanBeLookedBackOver) {
    test::Save_position("escape.rwg", 9, test::kKingEscapes, 1, 1, 1);
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::load_from_options("escape.rwg"));
    add(s, test::players_turn());
    add(s, test::type_move("e5-e9"));
    add(s, wait_for_anywhere("White wins: the king escaped to e9.", 14));
    add(s, note("box", [] {
            return find_text("White wins: the king escaped to e9.", 14) + " | " +
                   find_text("You win.", 14);
        }));
    add(s, test::shot("end-message"));
    add(s, hl::key(Key::Enter));
    add(s, test::wait_for_text(415 + 14, 374 + 24, "Game finished.", 14));
    add(s, hl::idle());
    add(s, note("pane", [] {
            std::string lines;
            for (int k = 0; k < kInfoLines; ++k) {
                lines += "[" + test::text_at(415 + 14, 374 + 24 + 11 * k, 24, 14) + "]";
            }
            return lines + " " + test::Last_record_line() + " " + marked_squares();
        }));
    add(s, test::shot("finished-default"));
    add(s, {hl::key(Key::Left), hl::idle()});
    add(s, note("looked back", [] {
            return std::to_string(review.shown) + " " + std::to_string(board_shows(0)) + " [" +
                   marked_squares() + "] " + test::text_at(415 + 14, 374 + 24, 24, 14);
        }));
    add(s, test::shot("review-finished"));
    // Playing from the start reopens the game, with the record as after a take back.
    add(s, hl::key(Key::Enter));
    add(s, test::players_turn());
    add(s, note("played from the start", [] {
            return std::to_string(game.game_over) + " " + std::to_string(game.moves_played) + " " +
                   std::to_string(board_shows(0)) + " [" + test::Last_record_line() + "]";
        }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains(::testing::MatchesRegex("box [0-9]+ [0-9]+ \\| [0-9]+ [0-9]+")));
    EXPECT_THAT(r, Contains("pane [Game finished.][White wins: the king][escaped to e9.][You win.]"
                            "[A: ask Mani about it][] White Wins! e9 e5"));
    EXPECT_THAT(r, Contains("looked back 0 1 [] Looking back: 0 of 1"));
    EXPECT_THAT(r, Contains(::testing::StartsWith("played from the start 0 0 1 [")));
    test::Expect_golden("end-message");
    test::Expect_golden("finished-default");
    test::Expect_golden("review-finished");
}

// The tutorial's positions and moves are marked as the game's are, beside its own highlights.
TEST_F(Additions, TheTutorialsMovesAreMarked) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F5), test::tutorial_up(), hl::idle()});
    for (int page = 1; page <= 4; ++page) {
        add(s, {hl::key(Key::F4), hl::idle()});
    }
    // Page 4: the position reached by k9-k8, with the squares a defender may reach highlighted.
    add(s, note("page 4", marked_squares));
    add(s, test::shot("tutorial-marks"));
    // Page 6 plays c5-h5 on the board.
    add(s, {hl::key(Key::F4), hl::idle(), hl::key(Key::F4), hl::idle()});
    add(s, note("page 6", marked_squares));
    add(s, test::shot("tutorial-move-marked"));
    // Back to page 5 takes the move back: the marks with it.
    add(s, {hl::key(Key::F5), hl::idle()});
    add(s, note("page 5", marked_squares));
    add(s, hl::key(Key::F6));
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("page 4 k9 k8"));
    EXPECT_THAT(r, Contains("page 6 c5 h5"));
    EXPECT_THAT(r, Contains("page 5 k9 k8"));
    test::Expect_golden("tutorial-marks");
    test::Expect_golden("tutorial-move-marked");
}

// The proposal in a file box and a refused typed move are selected: what is typed next replaces
// them. The options menu takes Up, Down and Enter, and Esc goes back to the game.
TEST_F(Additions, TypingReplacesWhatIsSelectedAndTheOptionsMenuTakesTheArrows) {
    // The first character of a field shown selected stands on the mark colour.
    const auto field = [](int x, int y) {
        return std::to_string(getpixel(x + 16, y + 87)) + " [" +
               test::text_at(x + 15, y + 88, 30, 15) + "]";
    };
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    // Down twice from no item: the second item, New game, chosen with Enter.
    add(s, {hl::key(Key::Down), hl::key(Key::Down), hl::idle(), test::shot("options-arrows"),
            hl::key(Key::Enter), test::players_turn()});
    add(s, note("new game", [] { return std::to_string(game.moves_played); }));
    // A refused typed move comes back selected; the next move replaces it.
    add(s, test::type_move("zz"));
    add(s, {wait_for_anywhere("Type a move as e5-b5.", 14), hl::key(Key::Enter), hl::idle(),
            note("refused", [field] { return field(415, 44); })});
    for (char c : std::string("a4-c4")) {
        add(s, hl::chr(c));
    }
    add(s, {hl::key(Key::Enter), hl::until([] { return game.moves_played >= 1; }),
            test::players_turn()});
    add(s, note("typed", [] { return std::to_string(game.moves_played); }));
    // Esc in the options menu goes back to the game.
    add(s, hl::key(Key::F3));
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::Escape), test::players_turn(),
            note("esc", [] { return test::text_at(415 + 109 - 36, 44 + 12, 9, 13); }),
            hl::key(Key::F3)});
    add(s, test::options_menu_up());
    // The save box proposes the name alone, selected: a name typed replaces it.
    add(s, {hl::key(Key::F6), hl::wait(50),
            test::wait_for_text(85 + 148 - 4 * 14, 139 + 27, "SAVE FILE NAME", 14), hl::idle(),
            note("proposed", [field] { return field(85, 139); })});
    add(s, test::type_text("game1.rwg"));
    add(s, {hl::idle(), note("replaced", [field] { return field(85, 139); }), hl::key(Key::Enter),
            test::wait_for_text(320 - 4 * 18, 164 + 56, "Saved as game1.rwg", 14),
            hl::key(Key::Enter)});
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("new game 0"));
    EXPECT_THAT(r, Contains("refused 13 [zz]"));
    EXPECT_THAT(r, Contains("typed 2"));
    EXPECT_THAT(r, Contains("esc GAME MENU"));
    EXPECT_THAT(r, Contains("proposed 13 [runeward.rwg]"));
    EXPECT_THAT(r, Contains("replaced 1 [game1.rwg]"));
    EXPECT_TRUE(std::filesystem::exists("data/game1.rwg"));
    test::Expect_golden("options-arrows");
}

// The record and the move list after looking back three half-moves and playing from there,
// or after three take backs.
std::vector<std::string> replay_back(Additions* t, bool play_from_here);

TEST_F(Additions, LookingBackAndPlayingFromThere) {
    test::Save_position("duel.rwg", 11, nullptr, -1, 2, -1);
    std::vector<hl::Step> s = duel_start();
    for (const char* move : kDuelMoves) {
        add(s, test::type_move(move));
        add(s, test::players_turn());
    }
    add(s, note("live", shown_position));
    add(s, {hl::key(Key::Left), test::players_turn(), hl::key(Key::Left), test::players_turn()});
    add(s, note("two back", [] {
            return std::to_string(review.shown) + " " + std::to_string(game.moves_played) + " " +
                   std::to_string(board_shows(12)) + " " + marked_squares();
        }));
    add(s, test::shot("review"));
    // Back to before the captures: the tallies and the MOVES pane follow the position shown.
    for (int i = 0; i < 4; ++i) {
        add(s, {hl::key(Key::Left), test::players_turn()});
    }
    add(s, note("eight", shown_position));
    add(s, {hl::key(Key::Home), test::players_turn()});
    add(s, note("first", [] {
            return std::to_string(review.shown) + " " + std::to_string(board_shows(0)) + " [" +
                   marked_squares() + "] " + shown_position();
        }));
    add(s, {hl::key(Key::Right), test::players_turn()});
    add(s, note("one on", [] {
            return std::to_string(review.shown) + " " + std::to_string(board_shows(1)) + " " +
                   marked_squares() + " " + shown_position();
        }));
    // A press on the board while a position is looked at moves nothing.
    add(s, test::click_at(test::square_x(3, 11), test::square_y(0, 11)));
    add(s, test::players_turn());
    add(s, {hl::key(Key::End), test::players_turn()});
    add(s, note("end", [] {
            return std::to_string(review.shown) + " " + std::to_string(board_shows(14)) + " " +
                   marked_squares() + " " + shown_position();
        }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("two back 12 14 1 e5 e2"));
    EXPECT_THAT(r, Contains("live tallies 2 1 taken 2 1 marked -1 []"));
    EXPECT_THAT(r, Contains("eight tallies 0 0 taken 0 0 marked 7 [    f8-j8        (   0)]"));
    EXPECT_THAT(r, Contains("first 0 1 [] tallies 0 0 taken 0 0 marked -1 []"));
    EXPECT_THAT(
        r, Contains("one on 1 1 h1 k1 tallies 0 0 taken 0 0 marked 0 [  1.h1-k1        (   0)]"));
    EXPECT_THAT(r, Contains("end -1 1 g5 g2 tallies 2 1 taken 2 1 marked -1 []"));
    test::Expect_golden("review");

    const std::vector<std::string> taken_back = replay_back(this, false);
    const std::vector<std::string> played_from = replay_back(this, true);
    ASSERT_FALSE(taken_back.empty());
    EXPECT_EQ(played_from, taken_back);
}

std::vector<std::string> replay_back(Additions* t, bool play_from_here) {
    // A run of its own: no game kept from the run before.
    std::filesystem::remove_all("data");
    test::Save_position("duel.rwg", 11, nullptr, -1, 2, -1);
    std::vector<hl::Step> s = duel_start();
    for (const char* move : kDuelMoves) {
        add(s, test::type_move(move));
        add(s, test::players_turn());
    }
    if (play_from_here) {
        for (int i = 0; i < 3; ++i) {
            add(s, {hl::key(Key::Left), test::players_turn()});
        }
        add(s, hl::key(Key::Enter));
    } else {
        for (int i = 0; i < 3; ++i) {
            add(s, hl::key(Key::F6));
            add(s, test::players_turn());
        }
    }
    add(s, test::players_turn());
    add(s, note("state", [] {
            std::fflush(record.record_file);
            std::ifstream in(kRecordPath);
            std::stringstream text;
            text << in.rdbuf();
            // The date line differs from run to run.
            std::string record = text.str();
            record = record.substr(record.find('\n'));
            std::string lines;
            for (const auto& line : control.move_list_lines) {
                lines += std::string("[") + line + "]";
            }
            return std::to_string(game.moves_played) + " " + std::to_string(game.player) + " " +
                   std::to_string(board_shows(11)) + " " + marked_squares() + " " + lines + " " +
                   moves_pane() + " " + std::to_string(record.size()) + " " +
                   std::to_string(std::hash<std::string>{}(record));
        }));
    if (play_from_here) {
        add(s, test::shot("played-from-here"));
    }
    add(s, test::quit_through_options());
    t->Run(s);
    std::vector<std::string> states;
    for (const std::string& line : t->Report()) {
        if (line.rfind("state ", 0) == 0) {
            states.push_back(line);
        }
    }
    return states;
}

}  // namespace
}  // namespace rw
