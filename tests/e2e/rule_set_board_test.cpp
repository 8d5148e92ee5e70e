// The board of each rule set on the game screen, in the default mode, end to end: the start of a
// game of each, with its corners, throne and the line naming it; a finished Copenhagen game with
// the king on a corner, and a Brandubh game played to the king's escape there; a Sea Battle game
// whose typed moves put pieces on its centre and a corner, which it does not mark. Golden
// screens of each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/play_mode.h"
#include "golden_fixture.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens/menu_screens.h"

namespace rw {
namespace {

using test::add;
using ::testing::Contains;
namespace hl = headless;

// Cuts a screenshot to its left part, the board with its labels, tallies and rule set line: the
// panes on the right hold texts that are not the board's.
void keep_board_part(const std::string& name) {
    const std::string path = "shots/" + name + ".png";
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(hl::read_png(path, pixels, width, height));
    constexpr int kBoardPart = 410;
    std::vector<uint32_t> part;
    for (int y = 0; y < height; ++y) {
        part.insert(part.end(), pixels.begin() + y * width,
                    pixels.begin() + y * width + kBoardPart);
    }
    ASSERT_TRUE(hl::write_png(path, part.data(), kBoardPart, height));
}

class RuleSetBoards : public test::GoldenTest {
  protected:
    // Runs the script, then takes the shot and quits: the script must have noted the line, and
    // the board part of the shot is the golden screen.
    void Run_to_board_shot(std::vector<hl::Step> s, const std::string& shot,
                           const std::string& noted) {
        add(s, test::shot(shot));
        add(s, test::quit_through_options());
        run(s);
        EXPECT_THAT(report(), Contains(noted));
        keep_board_part(shot);
        test::Expect_golden(shot);
    }
    ScopedPlayMode mode_{false};
};

// The rule set's line under the board: its text ends at x 405, on y 461, in colour 12.
std::string rule_set_line(const std::string& text) {
    const int length = static_cast<int>(text.size());
    return test::text_at(405 - 8 * length, 461, length, 12);
}

// Holds the script until the half-moves have been played, the screen shows whose turn it is
// ("to move", the last thing a half-move draws) and every key has been taken.
hl::Step persons_turn(int moves) {
    return hl::until([moves] {
        const int row = game.player == 0 ? 183 : 197;
        return game.moves_played == moves && test::Input_taken() &&
               test::read_text(576, row, 7, 13) == "to move";
    });
}

// A new game of the rule set for two people at one board, started from the options menu over
// the game there (which the question lets go); the script holds until the first move is asked.
std::vector<hl::Step> new_game_of(RuleSetId id) {
    return {hl::call([id] {
                Set_game_rule_set(id);
                game.params.game_type = 2;
                std::snprintf(players.black_name, sizeof players.black_name, "You");
                std::snprintf(players.white_name, sizeof players.white_name, "Ragnhild");
            }),
            hl::key(Key::F2), test::wait_for_text(121, 315, "Start a new game all the same?", 14),
            hl::key(bios_code_ctrl_letter('y')), persons_turn(0)};
}

// The start of the script: the options menu, and a first game of our own rules left there, so
// that every later new game keeps the players the script gives.
std::vector<hl::Step> options_with_a_game() {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), test::players_turn(), hl::key(Key::F3)});
    add(s, test::options_menu_up());
    return s;
}

// Types the half-moves in turn, each when the one before has been played.
std::vector<hl::Step> play(const std::vector<const char*>& moves) {
    std::vector<hl::Step> s;
    int played = 0;
    for (const char* move : moves) {
        add(s, test::type_move(move));
        ++played;
        add(s, persons_turn(played));
    }
    return s;
}

// The golden name of a rule set's start: "rules-board-sea-battle".
std::string start_shot(RuleSetId id) {
    std::string name = "rules-board-";
    for (const char* c = Rule_set_name(id); *c != '\0'; ++c) {
        name += *c == ' ' ? '-' : static_cast<char>(*c | 0x20);
    }
    return name;
}

TEST_F(RuleSetBoards, TheStartOfEachRuleSet) {
    std::vector<hl::Step> s = options_with_a_game();
    for (const RuleSetId id : kRuleSetIds) {
        if (id == RuleSetId::kRuneward) {
            continue;
        }
        add(s, new_game_of(id));
        add(s, {test::note_step([id] {
                    const std::string name = Rule_set_name(id);
                    const std::string size = std::to_string(game.params.board_size);
                    return name + " [" + rule_set_line(name + " " + size + " x " + size) + "]";
                }),
                test::shot(start_shot(id)), hl::key(Key::F3)});
        add(s, test::options_menu_up());
    }
    // Our own rules again: the game screen as it always was, with no rule set's line.
    add(s, new_game_of(RuleSetId::kRuneward));
    add(s, test::note_step(
               [] { return "Runeward line [" + test::text_at(405 - 8 * 20, 461, 20, 12) + "]"; }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    for (const char* line :
         {"Brandubh [Brandubh 7 x 7]", "Tablut [Tablut 9 x 9]", "Sea Battle [Sea Battle 9 x 9]",
          "Fetlar [Fetlar 11 x 11]", "Copenhagen [Copenhagen 11 x 11]",
          "Tawlbwrdd [Tawlbwrdd 11 x 11]", "Runeward line []"}) {
        EXPECT_THAT(r, Contains(line));
    }
    for (const RuleSetId id : kRuleSetIds) {
        if (id != RuleSetId::kRuneward) {
            test::Expect_golden(start_shot(id));
        }
    }
}

// Copenhagen: the king has escaped to the corner a11, attackers stand beside the other corners
// and defenders round the empty throne. The position is set up square by square on the game
// screen, as finished, and the screen drawn again.
TEST_F(RuleSetBoards, TheKingOnACornerOfCopenhagen) {
    static const char* const kRows[11] = {
        "K....B.....", "..........B", "B..........", "B....W....B", "B...WWW...B", "BB.WW.WW.BB",
        "B...WWW...B", "B....W....B", "...........", "B.........B", ".B.BBBBB.B."};
    std::vector<hl::Step> s = options_with_a_game();
    add(s, new_game_of(RuleSetId::kCopenhagen));
    add(s, hl::call([] {
            Set_up_position(kRows, 11, kBlack);
            test::note(Start_game_from_position() ? "started" : "refused");
            game.game_over = 1;
            draw_game_screen();
        }));
    add(s, test::note_step([] {
            const GameStatus status = Game_standing();
            return "winner " + std::to_string(status.winner) + " at " +
                   std::to_string(status.square.row) + " " + std::to_string(status.square.col);
        }));
    add(s, test::shot("rules-board-copenhagen-corner"));
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(report(), Contains("started"));
    EXPECT_THAT(report(), Contains("winner 1 at 10 0"));
    test::Expect_golden("rules-board-copenhagen-corner");
}

// Brandubh played to its end: the king leaves the throne by the c-file and escapes along the
// top edge to the corner a7, past attackers beside the corners. The finished board shows him on
// the corner with his move's marks; the panes are left out of the golden screen, since their
// words are the ending's.
TEST_F(RuleSetBoards, TheKingEscapesToACornerOfBrandubh) {
    std::vector<hl::Step> s = options_with_a_game();
    add(s, new_game_of(RuleSetId::kBrandubh));
    add(s, play({"a4-a2", "c4-c2", "g4-g6", "d4-c4", "f4-f6", "c4-c7", "a2-a3"}));
    add(s, test::type_move("c7-a7"));
    add(s, {hl::until([] { return game.game_over == 1; }), hl::idle(), hl::key(Key::Enter),
            test::wait_for_text(415 + 14, 374 + 24, "Game finished.", 14), hl::idle()});
    add(s, test::note_step([] {
            return "king " + std::to_string(game.king_row) + " " + std::to_string(game.king_col);
        }));
    Run_to_board_shot(s, "rules-board-brandubh-escape", "king 6 0");
}

// Sea Battle has no throne and no corners: once the king has left the centre a defender stops
// there, and an attacker on the corner a1.
TEST_F(RuleSetBoards, PiecesOnTheCentreAndACornerOfSeaBattle) {
    std::vector<hl::Step> s = options_with_a_game();
    add(s, new_game_of(RuleSetId::kSeaBattle));
    add(s, play({"a4-a1", "e4-b4", "i4-i2", "e5-e4", "d1-d2", "e6-e5"}));
    add(s, test::note_step([] {
            return "centre " + std::to_string(game.board[4][4]) + " corner " +
                   std::to_string(game.board[0][0]) + " king " + std::to_string(game.king_row) +
                   " " + std::to_string(game.king_col);
        }));
    Run_to_board_shot(s, "rules-board-sea-battle-centre", "centre 1 corner -1 king 3 4");
}

}  // namespace
}  // namespace rw
