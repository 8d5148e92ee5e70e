// The reading screens played by input alone: the options help and the game help with all their
// pages and ends, the game help dropping a pending selection and building the game screen
// again, the about pages by click and by key, and the closing picture behind the quit question.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control_state.h"
#include "replay_fixture.h"
#include "rules/rules.h"
#include "screens/board_view.h"

namespace rw {
namespace {

using test::add;
using test::note_step;
using test::text_at;
using test::wait_for_text;
using ::testing::ElementsAre;
namespace hl = headless;

constexpr int kHelpX = 27;
constexpr int kHelpY = 108;

hl::Step note_help_page(const std::string& label) {
    return note_step([label] { return label + " " + text_at(kHelpX + 14, kHelpY + 45, 13, 15); });
}

// Every page of a book with NEXT (cursor down and Ctrl+N), once past the end, back with
// PREVIOUS (cursor up and Ctrl+P) once past the start, each page noted.
std::vector<hl::Step> page_through(int pages) {
    std::vector<hl::Step> s = {hl::idle(), note_help_page("page")};
    for (int i = 0; i < pages; ++i) {
        add(s, {hl::key(i % 2 == 0 ? bios_code(Key::Down) : bios_code_ctrl_letter('n')), hl::idle(),
                note_help_page("next")});
    }
    for (int i = 0; i < pages; ++i) {
        add(s, {hl::key(i % 2 == 0 ? bios_code(Key::Up) : bios_code_ctrl_letter('p')), hl::idle(),
                note_help_page("previous")});
    }
    return s;
}

// The notes page_through gives for a book of that many pages.
std::vector<std::string> paged(int book, int pages) {
    const std::string page = "Help " + std::to_string(book) + " page ";
    std::vector<std::string> notes = {"page " + page + "1"};
    for (int i = 2; i <= pages; ++i) {
        notes.push_back("next " + page + std::to_string(i));
    }
    notes.push_back("next " + page + std::to_string(pages));
    for (int i = pages - 1; i >= 1; --i) {
        notes.push_back("previous " + page + std::to_string(i));
    }
    notes.push_back("previous " + page + "1");
    return notes;
}

class Reading : public test::ReplayTest {};

TEST_F(Reading, TheOptionsHelpEveryPageAndBack) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F1), wait_for_text(kHelpX + 292 - 48, kHelpY + 27, "OPTIONS HELP", 14)});
    add(s, page_through(4));
    // EXIT HELP with a click; the options screen comes back.
    add(s, test::click_at(kHelpX + 292 + 49 + 40, kHelpY + 325 - 52 + 16));
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_EQ(report(), paged(1, 4));
}

TEST_F(Reading, TheGameHelpDropsASelectionAndBuildsTheGameScreenAgain) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    add(s, {hl::key(Key::F2), test::players_turn()});
    // A click on a black piece selects it.
    add(s, test::click_at(test::square_x(0, 13), test::square_y(3, 13)));
    add(s, {hl::until([] { return control.pick_state == 1 && test::Input_taken(); }), note_step([] {
                return "selected " + std::to_string(control.pick_state) + " " +
                       std::to_string(control.entered_move.from_row) +
                       std::to_string(control.entered_move.from_col);
            })});
    add(s, {hl::key(Key::F1), wait_for_text(kHelpX + 292 - 36, kHelpY + 27, "GAME HELP", 14)});
    add(s, page_through(7));
    add(s, {hl::key(Key::Escape), test::players_turn()});
    add(s, note_step([] {
            return "back " + std::to_string(control.pick_state) + " " +
                   std::to_string(control.entered_move == null_move) + " " +
                   text_at(415 + 109 - 36, 44 + 12, 9, 13) + " " + text_at(570, 183, 7, 13) + " " +
                   std::to_string(square_at(3, 0)->colour);
        }));
    // The next move starts afresh: a drag plays it.
    add(s, test::drag(13, 3, 0, 3, 2));
    add(s, {test::players_turn(),
            note_step([] { return "moved " + std::to_string(game.moves_played); })});
    add(s, test::quit_through_options());
    run(s);
    std::vector<std::string> expected = {"selected 1 30"};
    for (const std::string& line : paged(3, 7)) {
        expected.push_back(line);
    }
    expected.push_back("back 2 1 GAME MENU to move 4");
    expected.push_back("moved 2");
    EXPECT_EQ(report(), expected);
}

hl::Step note_about(const std::string& label) {
    return note_step([label] { return label + " " + text_at(120, 170, 12, 15); });
}

// The centre of an about button (PREVIOUS 231, NEXT 320, EXIT 409).
std::vector<hl::Step> about_click(int left) {
    return test::click_at(left + 40, 435 + 16);
}

TEST_F(Reading, TheAboutPagesByClickAndByKey) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    // The About button by a click.
    add(s, test::click_at(548 + 35, 435 + 16));
    add(s, {wait_for_text(120, 170, "About page 1", 15), note_about("first")});
    add(s, about_click(231));
    add(s, {hl::idle(), note_about("previous on the first")});
    for (int i = 0; i < 6; ++i) {
        add(s, about_click(320));
        add(s, {hl::idle(), note_about("click next")});
    }
    for (uint16_t key : {bios_code_ctrl_letter('p'), bios_code(Key::Up), bios_code(Key::Down),
                         bios_code_ctrl_letter('n')}) {
        add(s, {hl::key(key), hl::idle(), note_about("key")});
    }
    // Ctrl+E: EXIT, back to the options screen; again by Ctrl+A, left with Esc and a click.
    add(s, hl::key(bios_code_ctrl_letter('e')));
    add(s, test::options_menu_up());
    add(s, {hl::key(bios_code_ctrl_letter('a')), wait_for_text(120, 170, "About page 1", 15),
            note_about("ctrl a"), hl::key(Key::Escape)});
    add(s, test::options_menu_up());
    add(s, {hl::key(bios_code_ctrl_letter('a')), wait_for_text(120, 170, "About page 1", 15)});
    add(s, about_click(409));
    add(s, test::options_menu_up());
    add(s, note_step([] { return std::string("options again"); }));
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(), ElementsAre("first About page 1", "previous on the first About page 1",
                                      "click next About page 2", "click next About page 3",
                                      "click next About page 4", "click next About page 5",
                                      "click next About page 6", "click next About page 6",
                                      "key About page 5", "key About page 4", "key About page 5",
                                      "key About page 6", "ctrl a About page 1", "options again"));
}

TEST_F(Reading, TheClosingPictureStandsBehindTheQuitQuestion) {
    std::vector<hl::Step> s = test::esc_through_start_up();
    add(s, test::options_menu_up());
    // The stand-in closing picture is colour 3 all over; the question stands on it.
    const auto closing = [](const std::string& label) {
        return note_step([label] {
            return label + " " + std::to_string(getpixel(5, 5)) +
                   std::to_string(getpixel(634, 474));
        });
    };
    add(s, {hl::key(Key::F9), test::quit_question_up(), closing("question")});
    // About from the question, and the closing picture again behind the question.
    add(s, {hl::key(bios_code_ctrl_letter('a')), wait_for_text(120, 170, "About page 1", 15),
            closing("about"), hl::key(Key::Escape), test::quit_question_up(), closing("again")});
    add(s, hl::key(bios_code_ctrl_letter('n')));
    add(s, test::options_menu_up());
    add(s, test::quit_with_yes());
    run(s);
    EXPECT_THAT(report(), ElementsAre("question 33", "about 88", "again 33"));
}

}  // namespace
}  // namespace rw
