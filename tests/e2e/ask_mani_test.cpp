// Asking Mani about a finished game, end to end in the default mode: A offered in the finished
// game's INFORMATION pane, the box with its bar while he goes over the game, his notes and the
// graph in the looking-back view, the printed notes, Esc stopping him with the game kept, and
// nothing of it in the classic mode. Golden screens of the box and the notes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/play_mode.h"
#include "game/game_notes.h"
#include "game/review.h"
#include "golden_fixture.h"

namespace rw {
namespace {

using test::add;
using ::testing::Contains;
namespace hl = headless;

// A game of two people on 7 x 7: Mani's own moves, then black's e1-d1 opens the e-file and the
// king escapes to e1.
const char* const kGame[] = {"f1-f2", "e4-e6", "g3-g4", "d4-e4", "e1-d1", "e4-e1"};
constexpr int kPaneX = 415 + 14;
constexpr int kPaneY = 374 + 24;

// The text anywhere in the rows of the middle of the screen, in the colour.
bool on_screen(const std::string& text, int colour) {
    for (int y = 140; y < 340; ++y) {
        for (int x = 0; x + 8 * static_cast<int>(text.size()) <= kScreenWidth; ++x) {
            if (test::read_text(x, y, 1, colour)[0] == text[0] &&
                test::read_text(x, y, static_cast<int>(text.size()), colour) == text) {
                return true;
            }
        }
    }
    return false;
}

// Holds the script until the text is on screen, looking at every hundredth input check (the
// search checks often, and a look reads the middle of the screen).
hl::Step wait_on_screen(const std::string& text, int colour) {
    auto checks = std::make_shared<int>(0);
    return hl::until([=] { return ++*checks % 100 == 0 && on_screen(text, colour); });
}

class AskMani : public test::GoldenTest {
  protected:
    // Plays the game to its end and takes the box away: the finished game's screen.
    std::vector<hl::Step> finished_game() {
        test::Save_position("mani.rwg", 7, nullptr, -1, 2, -1);
        std::vector<hl::Step> s = test::esc_through_start_up();
        add(s, test::load_from_options("mani.rwg"));
        add(s, test::players_turn());
        for (const char* move : kGame) {
            add(s, test::type_move(move));
            // The last move ends the game: its box waits for the player.
            add(s, move == kGame[std::size(kGame) - 1] ? hl::idle() : test::players_turn());
        }
        add(s, hl::key(Key::Enter));
        if (!Classic_mode()) {
            add(s, test::wait_for_text(kPaneX, kPaneY, "Game finished.", 14));
        }
        add(s, hl::idle());
        return s;
    }
};

hl::Step note(const std::string& label, std::function<std::string()> what) {
    return test::note_step([label, what] { return label + " " + what(); });
}

std::string pane_lines() {
    std::string lines;
    for (int k = 0; k < kInfoLines; ++k) {
        lines += "[" + test::text_at(kPaneX, kPaneY + 11 * k, 24, 14) + "]";
    }
    return lines;
}

TEST_F(AskMani, HeGoesOverTheGameAndTheLookingBackViewShowsHisNotes) {
    const ScopedPlayMode mode(false);
    std::vector<hl::Step> s = finished_game();
    add(s, note("finished", pane_lines));
    add(s, hl::chr('a'));
    add(s, wait_on_screen("Position 4 of 7", 14));
    add(s, test::shot("ask-mani-progress"));
    add(s, hl::until([] { return review.shown >= 0; }));
    add(s, hl::idle());
    add(s, note("notes", [] {
            const GameNotes* notes = Notes_of_game();
            return std::to_string(review.shown) + " " +
                   (notes == nullptr ? "none" : std::to_string(notes->moves.size())) + " " +
                   pane_lines() + " " + test::text_at(kPaneX, kPaneY + 44, 24, 12);
        }));
    add(s, test::shot("ask-mani-blunder"));
    add(s, {hl::key(Key::Left), hl::idle()});
    add(s, note("one back", pane_lines));
    add(s, test::shot("ask-mani-quiet"));
    add(s, note("printed", [] { return Printed_notes(); }));
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    EXPECT_THAT(r, Contains("finished [Game finished.][White wins: the king][escaped to e1.]"
                            "[A: ask Mani about it][][]"));
    // The loss and the better move stand in light red.
    EXPECT_THAT(r, Contains("notes 5 6 [Looking back: 5 of 6][][][Mani: white wins][]"
                            "[keeping white +0.1] Lost 9.9! Better g2-g3"));
    EXPECT_THAT(r,
                Contains(::testing::MatchesRegex("one back \\[Looking back: 4 of 6\\]\\[\\]\\[\\]"
                                                 "\\[Mani: .*\\]\\[Left, Right: a move\\]"
                                                 "\\[Esc: back to the game\\]")));
    EXPECT_THAT(r,
                Contains("Mani Time-Reckoner's notes (every position searched 4 half-moves deep;"));
    EXPECT_THAT(r, Contains("   3. e1-d1   Mani: white wins; lost 9.9, better g2-g3 (white +0.1)"));
    EXPECT_THAT(r, Contains("      e4-e1   Mani: white wins"));
    test::Expect_golden("ask-mani-progress");
    test::Expect_golden("ask-mani-blunder");
    test::Expect_golden("ask-mani-quiet");
}

TEST_F(AskMani, EscStopsHimAndTheGameIsKept) {
    const ScopedPlayMode mode(false);
    std::vector<hl::Step> s = finished_game();
    add(s, hl::chr('a'));
    add(s, wait_on_screen("Position 2 of 7", 14));
    add(s, hl::key(Key::Escape));
    add(s, hl::idle());
    add(s, note("stopped", [] {
            return std::to_string(Notes_of_game() != nullptr) + " " +
                   std::to_string(game.game_over) + " " + std::to_string(game.moves_played) + " " +
                   std::to_string(review.shown) + " " +
                   std::to_string(on_screen("Esc stops him.", 14)) + " " + pane_lines();
        }));
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(report(), Contains("stopped 0 1 6 -1 0 [Game finished.][White wins: the king]"
                                   "[escaped to e1.][A: ask Mani about it][][]"));
}

TEST_F(AskMani, TheClassicModeOffersNothing) {
    const ScopedPlayMode mode(true);
    std::vector<hl::Step> s = finished_game();
    add(s, {hl::chr('a'), hl::idle()});
    add(s, note("classic", [] {
            return std::to_string(Notes_of_game() != nullptr) + " " + std::to_string(review.shown);
        }));
    add(s, test::quit_through_options());
    run(s);
    EXPECT_THAT(report(), Contains("classic 0 -1"));
}

}  // namespace
}  // namespace rw
