// The tutorial played whole, by input alone, with the game's own pages and positions: every page
// forward with its board, animated moves and marks, every page back to the first, the three
// jumps, and the game in progress given back unchanged by "Back to Options menu".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/asset_text.h"
#include "game/control_state.h"
#include "game/tutorial_pages.h"
#include "replay_fixture.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens_fixture.h"
#include "stand_in_rsys.h"

namespace rw {
namespace {

using test::add;
using test::note_step;
using test::text_at;
using test::tutorial_up;
using test::wait_for_text;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace hl = headless;

constexpr int kSize = 11;

// What a page shows: the first line of the pane; on the left the art, the tale's first line or
// the board (cells from the top row, the side to move, the half-moves and the last one played)
// with its marked squares.
std::string page_shown() {
    std::string shown = text_at(410 + 14, 154 + 24, 24, 15) + "|";
    if (!board_view.boardgraphic) {
        const std::string tale = text_at(17, 70, 24, 15) + text_at(17, 80, 24, 15);
        return shown + (tale.empty() ? "art" : "tale " + tale);
    }
    shown += "board " + std::to_string(board_view.boardgraphic->squareSize) + " ";
    for (int row = kSize - 1; row >= 0; --row) {
        for (int col = 0; col < kSize; ++col) {
            shown += "B.WK"[game.board[row][col] + 1];
        }
    }
    shown += " side " + std::to_string(game.side) + " moves " + std::to_string(game.moves_played);
    if (game.moves_played > 0) {
        char text[kMoveTextSize];
        shown +=
            " last " + std::string(Format_move(game.history[game.moves_played - 1].move, text));
    }
    shown += " marks";
    for (int i = 0; i < kSize * kSize; ++i) {
        if (board_view.squares[i] && board_view.squares[i]->highlighted == 1) {
            shown += " " + std::to_string(i);
        }
    }
    return shown;
}

hl::Step note_page(const std::string& label) {
    return note_step([label] { return label + "|" + page_shown(); });
}

// A piece outlined in the highlight colour on its square: the move's animation is on.
hl::Step piece_lifted() {
    return hl::until([] {
        for (const auto& sq : board_view.squares) {
            if (sq && test::Lifted(*sq)) {
                return true;
            }
        }
        return false;
    });
}

// The text after the label of a note.
std::string shown_part(const std::string& line) {
    return line.substr(line.find('|') + 1);
}

class Tutorial : public test::ReplayTest {};

TEST_F(Tutorial, EveryPageForwardAndBackTheJumpsAndTheGameGivenBack) {
    std::vector<hl::Step> s = test::a_game_in_progress();
    add(s, test::save_as("data/before.rwg"));
    add(s, {hl::key(Key::F5), tutorial_up(), hl::idle(), note_page("next 0")});
    for (int16_t p = 1; p < kTutorialPages; ++p) {
        add(s, hl::key(Key::F4));
        if (tutorial_page(p).move != null_move) {
            add(s, piece_lifted());
        }
        add(s, {hl::idle(), note_page("next " + std::to_string(p))});
    }
    add(s, {hl::key(Key::F4), hl::idle(), note_page("past the end")});
    for (int p = kTutorialPages - 2; p >= 0; --p) {
        add(s, {hl::key(Key::F5), hl::idle(), note_page("previous " + std::to_string(p))});
    }
    add(s, {hl::key(Key::F5), hl::idle(), note_page("before the start")});
    // The jumps: Rules from the first page, Strategy from page 5, Introduction from there.
    add(s, {hl::key(Key::F2), hl::idle(), note_page("rules"), hl::key(Key::F4), hl::key(Key::F4),
            hl::idle(), note_page("page 5"), hl::key(Key::F3), hl::idle(), note_page("strategy"),
            hl::key(Key::F1), hl::idle(), note_page("introduction")});
    // Back to the options menu: the game in progress is there again.
    add(s, {hl::key(Key::F6)});
    add(s, test::options_menu_up());
    add(s, test::save_as("data/after.rwg"));
    add(s, {hl::key(Key::F4), test::players_turn(), note_step([] {
                return "resumed " + std::to_string(game.params.board_size) + " " +
                       std::to_string(game.moves_played) + " " +
                       text_at(415 + 14, 211 + 24, 24, 14);
            })});
    add(s, test::quit_through_options());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 2u * kTutorialPages + 8u);
    std::map<std::string, std::string> note;
    for (const std::string& line : r) {
        note[line.substr(0, line.find('|'))] = line;
    }
    for (int16_t p = 0; p < kTutorialPages; ++p) {
        const std::string at = std::to_string(p);
        const std::string forward = shown_part(note["next " + at]);
        const TutorialPage& page = tutorial_page(p);
        // The page's text in the pane.
        const std::vector<std::string> lines = test::Read_coded_lines(page.text);
        ASSERT_FALSE(lines.empty()) << page.text;
        EXPECT_EQ(forward.substr(0, forward.find('|')), lines[0].substr(0, 24)) << at;
        // Going back shows what going forward showed (the last page is only reached forward).
        if (p < kTutorialPages - 1) {
            EXPECT_EQ(shown_part(note["previous " + at]), forward) << at;
        }
        if (p == 0) {
            EXPECT_THAT(forward, ::testing::EndsWith("|art"));
            continue;
        }
        if (p < kRulesPage) {
            const std::string tale = p == 1 ? "rsys/finnsbu1.cod" : "rsys/finnsbu2.cod";
            EXPECT_THAT(forward,
                        HasSubstr("|tale " + test::Read_coded_lines(tale)[0].substr(0, 10)))
                << at;
            continue;
        }
        // The board, 11 x 11 with squares of 34 pixels; the page's move played last; its marks.
        EXPECT_THAT(forward, HasSubstr("|board 34 ")) << at;
        if (page.move != null_move) {
            char text[kMoveTextSize];
            EXPECT_THAT(forward,
                        HasSubstr(" last " + std::string(Format_move(page.move, text)) + " marks"))
                << at;
        }
        std::string marks = " marks";
        for (int i = 0; i < page.mark_count; ++i) {
            marks += " " + std::to_string(page.marks[i]);
        }
        // The marks come in board order, and the table lists them so.
        EXPECT_THAT(forward, ::testing::EndsWith(marks)) << at;
    }
    const auto last = std::to_string(kTutorialPages - 1);
    EXPECT_EQ(shown_part(note["past the end"]), shown_part(note["next " + last]));
    EXPECT_EQ(shown_part(note["before the start"]), shown_part(note["next 0"]));
    EXPECT_EQ(shown_part(note["rules"]), shown_part(note["next 3"]));
    EXPECT_EQ(shown_part(note["page 5"]), shown_part(note["next 5"]));
    EXPECT_EQ(shown_part(note["strategy"]), shown_part(note["next 17"]));
    EXPECT_EQ(shown_part(note["introduction"]), shown_part(note["next 0"]));
    // The game in progress, byte for byte, and on its screen again.
    EXPECT_EQ(note["saved data/before.rwg 0"], "saved data/before.rwg 0");
    EXPECT_EQ(note["saved data/after.rwg 0"], "saved data/after.rwg 0");
    const std::string before = test::Read_file("data/before.rwg");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(test::Read_file("data/after.rwg"), before);
    EXPECT_THAT(r.back(), ::testing::StartsWith("resumed 13 2   1.a4-c4"));
    for (const auto& entry : std::filesystem::directory_iterator("data")) {
        EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
    }
}

// What a page shows when its position may be missing: the pane's first line, whether a board is
// built, how many pixels of the board area are not its background, and the game's half-moves.
std::string page_without_board() {
    int drawn = 0;
    for (int y = 0; y <= 479; ++y) {
        for (int x = 0; x <= 409; ++x) {
            drawn += getpixel(x, y) != 7 ? 1 : 0;
        }
    }
    return text_at(410 + 14, 154 + 24, 24, 15) + "|" +
           (board_view.boardgraphic ? "board" : "no board") + " drawn " + std::to_string(drawn) +
           " moves " + std::to_string(game.moves_played);
}

struct BrokenPosition {
    const char* name;
    const char* contents;  // nullptr: the file is missing
    int boxes;             // the loader's boxes that say so
};

void PrintTo(const BrokenPosition& c, std::ostream* os) {
    *os << c.name;
}

class TutorialBrokenPosition : public Tutorial,
                               public ::testing::WithParamInterface<BrokenPosition> {};

// Position 3, which page 11 loads, does not load. Page 11 shows its text over an empty board
// area; page 12, whose move would be played on that position, plays none; page 13 loads its own
// position and the board is back, and so is going back. The game in progress comes back whole.
TEST_P(TutorialBrokenPosition, ItsPageShowsTheTextOverAnEmptyBoardAndPlaysNoMove) {
    const BrokenPosition& c = GetParam();
    // rsys/ is a folder of links: the link goes, not the build's file.
    ASSERT_TRUE(std::filesystem::remove(tutorial_position(3)));
    if (c.contents != nullptr) {
        test::Write_coded_text(tutorial_position(3), c.contents);
    }
    auto note_plain = [](const std::string& label) {
        return note_step([label] { return label + "|" + page_without_board(); });
    };
    std::vector<hl::Step> s = test::a_game_in_progress();
    add(s, test::save_as("data/before.rwg"));
    add(s, {hl::key(Key::F5), tutorial_up(), hl::key(Key::F2), hl::idle()});
    for (int16_t p = kRulesPage + 1; p <= 10; ++p) {
        add(s, hl::key(Key::F4));
        if (tutorial_page(p).move != null_move) {
            add(s, piece_lifted());
        }
        add(s, hl::idle());
    }
    add(s, {note_plain("page 10"), hl::key(Key::F4)});
    for (int i = 0; i < c.boxes; ++i) {
        add(s, {hl::idle(), hl::key(Key::Enter)});
    }
    add(s, {hl::idle(), note_plain("page 11"), hl::key(Key::F4), hl::idle(), hl::wait(3000),
            note_plain("page 12"), hl::key(Key::F4), hl::idle(), note_page("page 13"),
            hl::key(Key::F5), hl::idle(), note_page("back to 12"), hl::key(Key::F5), hl::idle(),
            note_page("back to 11"), hl::key(Key::F6)});
    add(s, test::options_menu_up());
    add(s, test::save_as("data/after.rwg"));
    add(s, test::quit_with_yes());
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 8u) << ::testing::PrintToString(r);
    const std::string moves_at_10 = r[1].substr(r[1].rfind(" moves ") + 7);
    auto first_line = [](int16_t p) {
        return test::Read_coded_lines(tutorial_page(p).text)[0].substr(0, 24);
    };
    EXPECT_THAT(r[1], ::testing::StartsWith("page 10|" + first_line(10) + "|board drawn "));
    EXPECT_EQ(r[2], "page 11|" + first_line(11) + "|no board drawn 0 moves " + moves_at_10);
    EXPECT_EQ(r[3], "page 12|" + first_line(12) + "|no board drawn 0 moves " + moves_at_10);
    // Position 5 on page 13, position 4 going back to page 12, its move taken back on page 11.
    EXPECT_THAT(r[4], HasSubstr("|board 34 "));
    EXPECT_THAT(r[5], HasSubstr("|board 34 "));
    EXPECT_THAT(r[6], HasSubstr("|board 34 "));
    EXPECT_EQ(test::Read_file("data/after.rwg"), test::Read_file("data/before.rwg"));
}

INSTANTIATE_TEST_SUITE_P(Positions, TutorialBrokenPosition,
                         ::testing::Values(BrokenPosition{"Missing", nullptr, 1},
                                           BrokenPosition{"Damaged", "V0.1\nnot a saved game\n",
                                                          2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the window in the middle of the tutorial keeps the game in progress (not the tutorial's
// position on the board) for the next run, and leaves no temporary file behind.
TEST_F(Tutorial, ClosingTheWindowKeepsTheGameInProgress) {
    std::vector<hl::Step> s = test::a_game_in_progress();
    add(s, test::save_as("data/before.rwg"));
    add(s, {hl::key(Key::F5), tutorial_up(), hl::key(Key::F2), hl::idle(), hl::key(Key::F4),
            hl::key(Key::F4), hl::key(Key::F4), hl::key(Key::F4), piece_lifted(), hl::idle(),
            note_page("closing at"), hl::close()});
    run(s);
    const std::vector<std::string> r = report();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_THAT(r[1], HasSubstr(" last i6-i5 "));  // page 7's move on the board
    std::string reason;
    const auto kept = Read_saved_game_file("data/closed-window.rwg", &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->params.board_size, 13);
    EXPECT_EQ(kept->moves_played, 2);
    for (const auto& entry : std::filesystem::directory_iterator("data")) {
        EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
    }
    // The next run takes it up.
    std::vector<hl::Step> next = test::esc_through_start_up();
    add(next, test::options_menu_up());
    add(next, {hl::key(Key::F4), test::players_turn(), note_step([] {
                   return "resumed " + std::to_string(game.params.board_size) + " " +
                          std::to_string(game.moves_played);
               })});
    add(next, test::quit_through_options());
    run(next);
    EXPECT_EQ(report(), std::vector<std::string>{"resumed 13 2"});
}

}  // namespace
}  // namespace rw
