// Games of other rule sets played to their end through the game's own input, in the default
// mode: a saved position loaded from the options menu, its half-moves typed by two people, and
// the ending said in the box, in the INFORMATION pane and in the record in that rule set's words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/ending_message.h"
#include "game/game_notes.h"
#include "game/review.h"
#include "golden_fixture.h"
#include "rule_set_positions.h"
#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {
namespace {

using test::add;
using ::testing::Contains;
namespace hl = headless;

class RuleSetEndings : public test::GoldenTest {
  protected:
    void TearDown() override {
        Set_game_rule_set(RuleSetId::kRuneward);
        test::GoldenTest::TearDown();
    }
    ScopedPlayMode mode_{false};
};

// The INFORMATION pane's lines, each in brackets, up to the first empty one.
std::string info_pane() {
    std::string lines;
    for (int k = 0; k < kInfoLines; ++k) {
        const std::string line = test::text_at(415 + 14, 374 + 24 + 11 * k, 24, 14);
        if (line.empty()) {
            break;
        }
        lines += "[" + line + "]";
    }
    return lines;
}

// The start up, then a game of two people of the rule set from the position (top row first, or
// its start when rows is null) saved as the file and loaded, the side to move's turn.
std::vector<hl::Step> loaded_game(const char* file, RuleSetId rules, const char* const* rows,
                                  int16_t side) {
    test::Save_position(file, Rule_set_board_size(rules), rows, side, 2, -1, rules);
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::load_from_options(file));
    // Two people: the strong search ponders on every turn (for Hint), by the clock.
    add(s, test::persons_turn(0));
    return s;
}

struct EndingCase {
    const char* name;
    RuleSetId rules;
    std::vector<const char*> rows;  // top row first; empty for the rule set's start
    int16_t side;
    std::vector<const char*> moves;
    const char* sentence;
};

const EndingCase kEndingCases[] = {
    {"CornerEscape",
     RuleSetId::kCopenhagen,
     test::kKingBesideCorner,
     kWhite,
     {"c1-a1"},
     "White wins: the king reached the corner a1."},
    {"EdgeFort",
     RuleSetId::kCopenhagen,
     test::kFortToClose,
     kWhite,
     {"c2-c1"},
     "White wins: an edge fort on c1; the king cannot be reached."},
    {"Surrounded",
     RuleSetId::kFetlar,
     test::kRingToClose,
     kBlack,
     {"f1-f4"},
     "Black wins: the defenders are surrounded."},
    {"RepetitionLoses",
     RuleSetId::kCopenhagen,
     {},
     kBlack,
     {"a4-b4", "f4-e4", "b4-a4", "e4-f4", "a4-b4", "f4-e4", "b4-a4", "e4-f4"},
     "Black wins: white brought the same position a third time and loses."},
};

class RuleSetEnding : public RuleSetEndings, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RuleSetEnding, IsPlayedByTypedMovesAndSaidInItsWords) {
    const EndingCase& c = GetParam();
    std::vector<hl::Step> s =
        loaded_game("ending.rwg", c.rules, c.rows.empty() ? nullptr : c.rows.data(), c.side);
    for (size_t k = 0; k < c.moves.size(); ++k) {
        add(s, test::type_move(c.moves[k]));
        if (k + 1 < c.moves.size()) {
            add(s, test::persons_turn(static_cast<int>(k + 1)));
        }
    }
    add(s, test::wait_for_anywhere(c.sentence, 14));
    add(s, test::shot(std::string("rules-ending-") + c.name));
    add(s, hl::key(Key::Enter));
    add(s, test::wait_for_text(415 + 14, 374 + 24, "Game finished.", 14));
    add(s, hl::idle());
    add(s, test::note_step([] { return "pane " + info_pane(); }));
    add(s, test::note_step([] { return "record " + test::Last_record_line(); }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    // The pane wraps the sentence at its 23 characters, under "Game finished.".
    std::string wrapped;
    for (const std::string& line : Wrapped_lines(c.sentence, kPaneLineSize - 1)) {
        wrapped += "[" + line + "]";
    }
    EXPECT_THAT(r, Contains("pane [Game finished.]" + wrapped + "[A: ask Mani about it]"));
    EXPECT_THAT(r, Contains(c.sentence[0] == 'W' ? "record White Wins!" : "record Black Wins!"));
}

INSTANTIATE_TEST_SUITE_P(RuleSets, RuleSetEnding, ::testing::ValuesIn(kEndingCases),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

// Mani goes over a finished game of another rule set by its rules: the king's half-move to the
// corner is the game's win in his notes, and the looking-back view shows them.
TEST_F(RuleSetEndings, ManiGoesOverAFinishedGameOfAnotherRuleSet) {
    std::vector<hl::Step> s =
        loaded_game("corner.rwg", RuleSetId::kCopenhagen, test::kKingBesideCorner.data(), kWhite);
    add(s, test::type_move("c1-a1"));
    add(s, test::wait_for_anywhere("White wins: the king reached the corner a1.", 14));
    add(s, hl::key(Key::Enter));
    add(s, test::wait_for_text(415 + 14, 374 + 24, "Game finished.", 14));
    add(s, hl::idle());
    add(s, hl::chr('a'));
    add(s, hl::until([] { return review.shown >= 0; }));
    add(s, hl::idle());
    add(s, test::note_step([] {
            const GameNotes* notes = Notes_of_game();
            return "notes " +
                   (notes == nullptr ? std::string("none")
                                     : std::to_string(notes->moves.size()) + " " +
                                           Note_score_text(notes->moves[0].score)) +
                   " " + test::text_at(415 + 14, 374 + 24, 24, 14) + " / " +
                   test::text_at(415 + 14, 374 + 24 + 33, 24, 14);
        }));
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(
        report(),
        Contains(::testing::MatchesRegex("notes 1 white wins Looking back: . of 1 / Mani: .*")));
}

// A shieldwall taken by a typed move: the INFORMATION pane says how many, the MOVES pane counts
// them, and the pieces are off the board.
TEST_F(RuleSetEndings, AShieldwallTakenByATypedMoveIsSaidAndCounted) {
    std::vector<hl::Step> s =
        loaded_game("wall.rwg", RuleSetId::kCopenhagen, test::kWallOfFour.data(), kBlack);
    add(s, test::type_move("g3-g1"));
    add(s, test::persons_turn(1));
    add(s, test::note_step([] {
            // The newest line of the MOVES pane is marked, in another colour.
            std::string line = test::text_at(415 + 14, 211 + 24, 24, 14);
            if (line.empty()) {
                line = test::text_at(415 + 14, 211 + 24, 24, 15);
            }
            return "after " + info_pane() + " " + line + " " + std::to_string(game.white_count);
        }));
    add(s, test::shot("rules-shieldwall"));
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(
        report(),
        Contains(::testing::MatchesRegex("after \\[Shieldwall: four taken\\.\\].*g3-g1 +x4 .* 0")));
}

}  // namespace
}  // namespace rw
