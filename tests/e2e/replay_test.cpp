// Whole sessions of the program replayed by input alone: start-up, the options menu, games
// played with the mouse and the keyboard, the game commands, files, quitting and closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ai/ai_state.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "replay_fixture.h"
#include "rules/rules.h"

namespace rw {
namespace {

using test::add;
using test::note_step;
using test::text_at;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace hl = headless;
namespace fs = std::filesystem;

class Replay : public test::ReplayTest {};

TEST_F(Replay, EscThroughStartUpThenNewGameAndQuit) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, note_step([] { return "options " + text_at(118 + 90 - 48, 245 + 12, 12, 13); }));
    add(s, test::type_key(Key::F2));
    add(s, test::players_turn());
    add(s, note_step([] {
            return "new game " + std::to_string(game.params.board_size) + " " +
                   std::to_string(game.params.game_type) + " " +
                   std::to_string(game.params.midgard_colour) + " " +
                   std::to_string(game.params.level[0]) + std::to_string(game.params.level[1]);
        }));
    add(s, note_step([] { return "black " + text_at(416, 183, 20, 1); }));
    add(s, note_step([] { return "status " + text_at(570, 183, 8, 13); }));
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("options OPTIONS MENU"));
    EXPECT_THAT(r, Contains("new game 13 1 -1 22"));
    EXPECT_THAT(r, Contains("black You"));
    EXPECT_THAT(r, Contains("status to move"));
    EXPECT_FALSE(fs::exists(kRecordPath));
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

using test::drag;
using test::Input_taken;
using test::players_turn;
using test::wait_for_text;

constexpr int kN = 13;

std::string number(int v) {
    return std::to_string(v);
}

// What the board shows on a square: "." empty, "b" black, "w" white, "k" the king.
std::string on_square(int row, int col) {
    const gr_sq* sq = square_at(static_cast<int16_t>(row), static_cast<int16_t>(col));
    if (sq == nullptr || sq->occupied == 0) {
        return ".";
    }
    return sq->colour == kBlackPieceColour ? "b" : sq->colour == kKingColour ? "k" : "w";
}

// Notes the first white piece seen lifted while the computer is to move: its reply is shown
// on the board before it is played.
hl::Step computer_piece_lifted() {
    return hl::until([] {
        if (game.player == 0 || game.ply != 0) {
            return false;  // white, the computer, is to move at the game's level
        }
        for (int16_t row = 0; row < game.params.board_size; ++row) {
            for (int16_t col = 0; col < game.params.board_size; ++col) {
                const gr_sq* sq = square_at(row, col);
                if (sq != nullptr && test::Lifted(*sq)) {
                    test::note("lifted " + on_square(row, col) + " moves " +
                               number(game.moves_played));
                    return true;
                }
            }
        }
        return false;
    });
}

TEST_F(Replay, AFirstGamePlayedWithTheMouseAndTheKeyboard) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), players_turn()});
    add(s, note_step([] {
            return "players " + number(players.black_personality) + " " +
                   number(players.white_personality) + " " + players.black_name + "|" +
                   players.white_name + "|" + text_at(416, 197, 20, 15);
        }));
    // A drag: a4 to c4. The computer answers, its piece lifted before it moves.
    add(s, drag(kN, 3, 0, 3, 2));
    add(s, computer_piece_lifted());
    add(s, players_turn());
    add(s, note_step([] {
            return "after drag " + on_square(3, 0) + on_square(3, 2) + " " +
                   number(game.moves_played) + " [" + control.move_list_lines[0] + "]";
        }));
    // A drag to a square off the piece's lines is refused.
    add(s, drag(kN, 9, 12, 8, 11));
    add(s, wait_for_text(121 + 90 - 68, 137 + 56, "Not a valid move.", 14));
    add(s, hl::key(Key::Enter));
    add(s, players_turn());
    add(s, note_step([] {
            return "refused " + on_square(9, 12) + on_square(8, 11) + " " +
                   number(game.moves_played) + " " + number(control.pick_state);
        }));
    // Two clicks: m4, then k4.
    add(s, test::click_at(test::square_x(12, kN), test::square_y(3, kN)));
    add(s, hl::wait(100));
    add(s, test::click_at(test::square_x(10, kN), test::square_y(3, kN)));
    add(s, players_turn());
    add(s, note_step([] {
            return "after clicks " + on_square(3, 12) + on_square(3, 10) + " " +
                   number(game.moves_played);
        }));
    // Typed: a text that is no move gets the error box and the input box again; Esc leaves it.
    add(s, {hl::key(Key::F8), hl::chr('z'), hl::chr('z'), hl::key(Key::Enter)});
    add(s, wait_for_text(91 + 120 - 100, 137 + 56, "Check for incorrect input", 14));
    add(s, note_step([] { return "typed error shown"; }));
    add(s, {hl::key(Key::Enter), hl::key(Key::Escape)});
    add(s, test::type_move("d1-d3"));
    add(s, players_turn());
    add(s, note_step([] {
            return "after typing " + on_square(0, 3) + on_square(2, 3) + " " +
                   number(game.moves_played);
        }));
    // The hint on the player's turn.
    add(s, hl::key(Key::F5));
    add(s, wait_for_text(415 + 14, 374 + 24, "Consider", 14));
    add(s, note_step([] {
            return "hint [" + text_at(415 + 14, 374 + 24, 24, 14) + "][" +
                   text_at(415 + 14, 374 + 35, 24, 14) + "]";
        }));
    // A move, and the hint while the computer thinks, once it is in its last iteration.
    add(s, test::type_move("j1-j3"));
    // (The iteration in progress shows in the quiescence horizon, three plies per depth.)
    add(s, hl::until([] {
            return game.player == 1 && hl::searching() && ai.qdepth == 3 * ai.max_depth[1] &&
                   ai.move_index[1] >= 2;
        }));
    add(s, hl::key(Key::F5));
    add(s, wait_for_text(415 + 14, 374 + 24, "Considering", 14));
    add(s, note_step([] {
            const int k = ai.move_index[1];
            const int n = game.move_count[1];
            return "considering [" + text_at(415 + 14, 374 + 24, 24, 14) + "] " +
                   (text_at(415 + 14, 374 + 24, 24, 14) ==
                            "Considering    (" + number(std::min(k, n)) + "/" + number(n) + ")"
                        ? "k/N"
                        : "?");
        }));
    // Force move: the computer plays at once, and the record marks it.
    add(s, hl::key(Key::F7));
    add(s, players_turn());
    add(s, note_step([] {
            return "forced " + number(game.moves_played) + " [" + test::Last_record_line() + "]";
        }));
    // Take back twice inside the two-second window: the computer's move, then the player's.
    add(s, {hl::key(Key::F6), hl::wait(500), hl::key(Key::F6)});
    add(s, players_turn());
    add(s, note_step([] { return "took back two " + number(game.moves_played); }));
    // Once more: the computer waits two seconds before it answers again.
    add(s, {hl::key(Key::F6), wait_for_text(570, 197, "paused", 13), hl::wait(1000)});
    add(s, note_step([] {
            return "window " + number(game.moves_played) + " " + text_at(570, 197, 8, 13);
        }));
    add(s, players_turn());
    add(s, note_step([] { return "answered " + number(game.moves_played); }));
    // Swap sides: the computer takes black and moves; the names change places.
    add(s, hl::key(Key::F4));
    add(s, players_turn());
    add(s, note_step([] {
            return "swapped " + number(game.moves_played) + " " + text_at(416, 183, 20, 1) + "|" +
                   text_at(416, 197, 20, 15);
        }));
    // Back to the options menu and into the game again.
    add(s, hl::key(Key::F3));
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F4), players_turn()});
    add(s, note_step([] {
            return "resumed " + number(game.moves_played) + " [" +
                   text_at(415 + 14, 211 + 24, 24, 14) + "]";
        }));
    // Save, print and load from the options menu.
    add(s, hl::key(Key::F3));
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F6), hl::wait(50), hl::key(Key::Enter)});
    add(s, test::options_menu_up());
    add(s, hl::call([] {
            std::fflush(record.record_file);
            std::filesystem::copy_file(kRecordPath, "record-at-print.txt");
        }));
    add(s, {hl::key(Key::F8), hl::wait(50), hl::key(Key::Enter)});
    add(s, test::load_from_options("runeward.rwg"));
    add(s, {hl::key(bios_code_ctrl_letter('y')), players_turn()});
    add(s, note_step([] { return "loaded " + number(game.moves_played); }));
    // Quit: About from the question, the question again, NO back to the game, then YES.
    add(s, {hl::key(Key::F9), test::quit_question_up(), hl::key(bios_code_ctrl_letter('a'))});
    add(s, wait_for_text(120, 170, "About page 1", 15));
    add(s, {hl::key(Key::Escape), test::quit_question_up(), hl::key(bios_code_ctrl_letter('n'))});
    add(s, players_turn());
    add(s, note_step([] { return "stayed " + number(game.moves_played); }));
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_FALSE(r.empty());
    // Two different personalities 1 ... 28; "You" plays black.
    int black = 0, white = 0;
    char names[80] = {};
    ASSERT_EQ(std::sscanf(r[0].c_str(), "players %d %d %79[^\n]", &black, &white, names), 3);
    EXPECT_NE(black, white);
    EXPECT_GE(black, 1);
    EXPECT_LE(black, 28);
    EXPECT_GE(white, 1);
    EXPECT_LE(white, 28);
    const std::string shown = names;
    EXPECT_EQ(shown.substr(0, 4), "You|");
    const std::string white_name = shown.substr(4, shown.find('|', 4) - 4);
    EXPECT_EQ(shown.substr(shown.find('|', 4) + 1), white_name);
    EXPECT_THAT(r, Contains("lifted w moves 1"));
    EXPECT_THAT(r, Contains("after drag .b 2 [  1.a4-c4        (   0)]"));
    EXPECT_THAT(r, Contains("refused b. 2 2"));
    EXPECT_THAT(r, Contains("after clicks .b 4"));
    EXPECT_THAT(r, Contains("typed error shown"));
    EXPECT_THAT(r, Contains("after typing .b 6"));
    EXPECT_THAT(r, Contains(StartsWith("hint [Consider][  4.")));
    EXPECT_THAT(r, Contains(EndsWith("] k/N")));
    EXPECT_THAT(r, Contains(AllOf(StartsWith("forced 8 ["), HasSubstr(" F ("))));
    EXPECT_THAT(r, Contains("took back two 6"));
    EXPECT_THAT(r, Contains("window 5 paused"));
    EXPECT_THAT(r, Contains("answered 6"));
    EXPECT_THAT(r, Contains("swapped 7 " + white_name + "|You"));
    EXPECT_THAT(r, Contains("resumed 7 [  1.a4-c4        (   0)]"));
    EXPECT_THAT(r, Contains("loaded 7"));
    EXPECT_THAT(r, Contains("stayed 7"));
    // The saved game loads; the printed game is the record as it stood; the record is gone.
    std::string reason;
    const auto saved = Read_saved_game_file("data/runeward.rwg", &reason);
    ASSERT_NE(saved, nullptr) << reason;
    EXPECT_EQ(saved->moves_played, 7);
    EXPECT_EQ(test::Read_file("data/prntgame.txt"), test::Read_file("record-at-print.txt"));
    EXPECT_FALSE(test::Read_file("data/prntgame.txt").empty());
    EXPECT_FALSE(fs::exists(kRecordPath));
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// The fourth black piece round the king on the throne takes him.
TEST_F(Replay, TheKingIsTakenAndTheGameIsOver) {
    const char* rows[] = {"...BBB...", ".........", ".........", "B...B...B", "B..BK.B.B",
                          "B...B...B", "....W....", ".........", "...BBB..."};
    test::Save_position("taken.rwg", 9, rows, -1, 1, -1);
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::load_from_options("taken.rwg"));
    add(s, test::players_turn());
    add(s, test::drag(9, 4, 6, 4, 5));
    add(s, test::wait_for_text(121 + 90 - 44, 137 + 62, "Black Wins!", 14));
    add(s, hl::key(Key::Enter));
    add(s, test::wait_for_text(415 + 14, 374 + 24, "Game finished.", 14));
    // Over: the loop only looks at the input; a board press does nothing, menus still work.
    add(s, test::drag(9, 3, 0, 2, 0));
    add(s, {hl::wait(3000), hl::key(Key::F8)});
    add(s, test::wait_for_text(123 + 90 - 56, 137 + 62, "Game finished.", 14));
    add(s, hl::key(Key::Enter));
    add(s, test::note_step([] {
            return "over " + std::to_string(game.game_over) + " " +
                   std::to_string(game.moves_played) + " [" + test::Last_record_line() + "] " +
                   on_square(3, 0) + on_square(2, 0);
        }));
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(report(), Contains("over 1 1 [Black Wins!] b."));
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// Closing the window while the computer searches: the search unwinds first, the game as it
// stands between half-moves is kept in data/, the record goes, and the next run resumes it.
TEST_F(Replay, ClosingTheWindowDuringASearchKeepsTheGameForTheNextRun) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), players_turn()});
    add(s, test::drag(kN, 3, 0, 3, 2));
    add(s, hl::until([] { return hl::searching() && game.player == 1; }));
    add(s, hl::wait(5));
    add(s, note_step([] {
            return "closing in search " + number(hl::searching()) + " " + number(game.ply >= 1);
        }));
    add(s, hl::close());
    run(s);
    EXPECT_THAT(report(), Contains("closing in search 1 1"));
    EXPECT_FALSE(fs::exists(kRecordPath));
    std::string reason;
    const auto kept = Read_saved_game_file("data/closed-window.rwg", &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->moves_played, 1);
    EXPECT_EQ(kept->side, 1);
    EXPECT_EQ(kept->board[3][0], kEmpty);
    EXPECT_EQ(kept->board[3][2], kBlack);

    // The next run: "Resume game" takes it up, and the computer answers.
    std::vector<hl::Step> next = test::esc_through_start_up();
    add(next, test::options_menu_up());
    add(next, {hl::key(Key::F4), players_turn()});
    add(next, note_step([] {
            std::string why;
            const auto kept_now = Read_saved_game_file("data/closed-window.rwg", &why);
            return "resumed " + number(game.moves_played) + " " + on_square(3, 0) +
                   on_square(3, 2) + " " + number(kept_now ? kept_now->moves_played : -1);
        }));
    add(next, test::quit_with_yes());
    run(next);
    // The kept file stays while the game goes on (a program ended from outside still has it),
    // kept again after the computer's answer.
    EXPECT_THAT(report(), Contains("resumed 2 .b 2"));
}

// A close request while the end of the game is being announced: the box answers itself, the
// half-move is finished, and the finished game is kept.
TEST_F(Replay, ClosingTheWindowWhileAGameEndsFinishesTheHalfMoveFirst) {
    test::Save_position("escape.rwg", 9, test::kKingEscapes, 1, 1, 1);
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::load_from_options("escape.rwg"));
    add(s, players_turn());
    add(s, test::type_move("e5-e9"));
    add(s, test::wait_for_text(121 + 90 - 44, 137 + 62, "White Wins!", 14));
    add(s, hl::close());
    run(s);
    std::string reason;
    const auto kept = Read_saved_game_file("data/closed-window.rwg", &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->moves_played, 1);
    EXPECT_EQ(kept->game_over, 1);
    EXPECT_EQ(kept->board[8][4], kKing);
}

// With no game, closing the window just ends the program.
TEST_F(Replay, ClosingTheWindowWithoutAGameJustEnds) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, hl::close());
    run(s);
    EXPECT_FALSE(fs::exists("data/closed-window.rwg"));
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// A new game chosen with the mouse leaves the pointer over the game menu, which pauses the
// computer's thinking before it has found any move. That says nothing about the position: the
// game goes on (it is not declared a draw for want of legal moves).
TEST_F(Replay, APausedSearchWithoutAMoveYetIsNoDraw) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), players_turn()});
    add(s, test::click_at(500, 44 + 24 + 11 + 5));
    add(s, wait_for_text(84 + 128 - 100, 137 + 56, "Current game destroyed if", 14));
    add(s, hl::key(bios_code_ctrl_letter('y')));
    add(s, hl::until([] { return hl::searching() && game.player == 0 && Input_taken(); }));
    add(s, {hl::wait(2000), note_step([] {
                return "new game " + number(game.game_over) + " " + number(game.moves_played) +
                       " " + text_at(570, 183, 8, 13);
            })});
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(), Contains("new game 0 0 to move"));
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// The game on the board in one line: the half-moves played, the side to move and every square.
std::string game_text() {
    std::string text = number(game.moves_played) + " " + number(game.side) + " ";
    for (int row = 0; row < kN; ++row) {
        for (int col = 0; col < kN; ++col) {
            text += on_square(row, col);
        }
    }
    return text;
}

// The text after the first line of the report that starts with the key.
std::string reported(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
        if (line.rfind(key, 0) == 0) {
            return line.substr(key.size());
        }
    }
    return "(not reported)";
}

// Quitting keeps the game in progress exactly as closing the window does: the next start's
// "Resume game" continues the same game. Quit from the game screen, then, two half-moves on,
// from the options menu.
TEST_F(Replay, QuittingKeepsTheGameForTheNextStart) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), players_turn()});
    add(s, drag(kN, 3, 0, 3, 2));
    add(s, players_turn());
    add(s, test::type_move("d1-c1"));
    add(s, players_turn());
    add(s, note_step([] { return "quit " + game_text(); }));
    add(s, test::quit_with_yes());
    run(s);
    const std::string first = reported(report(), "quit ");
    EXPECT_EQ(first.substr(0, 5), "4 -1 ");
    EXPECT_FALSE(fs::exists(kRecordPath));
    std::string reason;
    const auto kept = Read_saved_game_file("data/closed-window.rwg", &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->moves_played, 4);

    // The next start: "Resume game" has the same game; two half-moves more, and quit from the
    // options menu.
    std::vector<hl::Step> next = test::esc_through_start_up();
    add(next, test::options_menu_up());
    add(next, {hl::key(Key::F4), players_turn()});
    add(next, note_step([] { return "resumed " + game_text(); }));
    add(next, test::type_move("j1-k1"));
    add(next, players_turn());
    add(next, note_step([] { return "quit " + game_text(); }));
    add(next, test::quit_through_options());
    run(next);
    EXPECT_EQ(reported(report(), "resumed "), first);
    const std::string second = reported(report(), "quit ");
    EXPECT_EQ(second.substr(0, 5), "6 -1 ");

    // And once more: the game of six half-moves.
    std::vector<hl::Step> last = test::esc_through_start_up();
    add(last, test::options_menu_up());
    add(last, {hl::key(Key::F4), players_turn()});
    add(last, note_step([] { return "resumed " + game_text(); }));
    add(last, test::quit_with_yes());
    run(last);
    EXPECT_EQ(reported(report(), "resumed "), second);
}

// When the game cannot be kept, quitting says so and the game goes on; once the file can be
// written, quitting keeps it.
TEST_F(Replay, QuittingWhenTheGameCannotBeKeptStaysInTheGame) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), players_turn()});
    add(s, drag(kN, 3, 0, 3, 2));
    add(s, players_turn());
    // (The game is kept after every half-move: the kept file is there and gives way to a folder.)
    add(s, hl::call([] {
            fs::remove("data/closed-window.rwg");
            fs::create_directories("data/closed-window.rwg");
        }));
    add(s, test::quit_with_yes());
    add(s, wait_for_text(320 - 4 * 28, 164 + 56, "The game could not be saved,", 14));
    add(s, note_step([] { return "box " + text_at(320 - 4 * 26, 164 + 70, 26, 14); }));
    add(s, hl::key(Key::Enter));
    add(s, players_turn());
    add(s, note_step([] {
            return "stayed " + number(game.moves_played) + " " + text_at(570, 183, 8, 13);
        }));
    add(s, hl::call([] { fs::remove("data/closed-window.rwg"); }));
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(), Contains("box so Runeward does not quit."));
    EXPECT_THAT(report(), Contains("stayed 2 to move"));
    std::string reason;
    const auto kept = Read_saved_game_file("data/closed-window.rwg", &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->moves_played, 2);
}

}  // namespace
}  // namespace rw
