// The tutorial's page table and its loop.
#include "control/tutorial.h"

#include <cstdio>
#include <memory>
#include <string>

#include "control/commands.h"
#include "control/make_move.h"
#include "core/fatal.h"
#include "files/coded_file.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "platform/input.h"
#include "screens/board_view.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/pictures.h"
#include "screens/start_up.h"
#include "toolkit/cap_windows.h"

namespace rw {
namespace {

// Page p's text, by page number: 0 to 2 are the introduction, 3 on the board pages; show_text
// indexes it directly, so the count must stay kTutorialPages.
constexpr const char* kPageTexts[kTutorialPages] = {
    "rsys/tutintr1.cod", "rsys/tutintr2.cod", "rsys/tutintr3.cod", "rsys/skrtut01.cod",
    "rsys/skrtut02.cod", "rsys/skrtut03.cod", "rsys/skrtut04.cod", "rsys/skrtut05.cod",
    "rsys/skrtut06.cod", "rsys/skrtut07.cod", "rsys/skrtut08.cod", "rsys/skrtut10.cod",
    "rsys/skrtut12.cod", "rsys/skrtut13.cod", "rsys/skrtut18.cod", "rsys/skrtut19.cod",
    "rsys/skrtut20.cod", "rsys/skrtut21.cod", "rsys/skrtut22.cod", "rsys/skrtut23.cod",
    "rsys/skrtut24.cod", "rsys/skrtut25.cod", "rsys/skrtut26.cod", "rsys/skrtut27.cod",
    "rsys/skrtut28.cod", "rsys/skrtut29.cod", "rsys/skrtut30.cod", "rsys/skrtut31.cod",
    "rsys/skrtut32.cod", "rsys/skrtut33.cod", "rsys/skrtut34.cod", "rsys/skrtut35.cod",
    "rsys/skrtut36.cod", "rsys/skrtut37.cod",
};

// The saved games that TutorialPage's forward and backward fields index; show_position loads them
// with Load_game.
constexpr const char* kPositions[kTutorialPositions] = {
    "rsys/skrtut00.rwg", "rsys/skrtut01.rwg", "rsys/skrtut02.rwg", "rsys/skrtut03.rwg",
    "rsys/skrtut04.rwg", "rsys/skrtut05.rwg", "rsys/skrtut06.rwg", "rsys/skrtut07.rwg",
    "rsys/skrtut08.rwg", "rsys/skrtut09.rwg", "rsys/skrtut10.rwg", "rsys/skrtut11.rwg",
    "rsys/skrtut12.rwg",
};

// Marks a board page that plays no move; the loop compares a page's move against it both on
// arrival and when stepping back.
constexpr Move kNone = null_move;

// Pages 3 ... 33.
constexpr TutorialPage kBoardPages[kTutorialPages - kRulesPage] = {
    {0, 0, kNone, 0, {}},
    {1, -1, kNone, 12, {69, 80, 81, 82, 83, 84, 85, 86, 87, 91, 102, 113}},
    {-1, -1, kNone, 2, {68, 73}},
    {-1, -1, {4, 2, 4, 7}, 0, {}},
    {-1, -1, {5, 8, 4, 8}, 0, {}},
    {-1, -1, {5, 5, 5, 8}, 0, {}},
    {-1, -1, {0, 5, 6, 5}, 0, {}},
    {-1, 2, {5, 10, 6, 10}, 1, {65}},
    {3, -1, kNone, 3, {29, 51, 53}},
    {-1, 4, {8, 7, 6, 7}, 0, {}},
    {5, 5, kNone, 2, {49, 71}},
    {6, -1, kNone, 0, {}},
    {-1, 7, {5, 8, 5, 7}, 0, {}},
    {8, 8, kNone, 2, {64, 75}},
    {0, -1, kNone, 0, {}},
    {-1, -1, {3, 10, 3, 7}, 0, {}},
    {-1, -1, {7, 5, 7, 2}, 0, {}},
    {-1, -1, {7, 10, 7, 3}, 0, {}},
    {-1, -1, {6, 4, 7, 4}, 0, {}},
    {-1, -1, {0, 6, 3, 6}, 0, {}},
    {-1, -1, {5, 3, 2, 3}, 0, {}},
    {-1, -1, {0, 4, 3, 4}, 0, {}},
    {-1, 9, {2, 3, 2, 4}, 0, {}},
    {10, -1, kNone, 0, {}},
    {-1, -1, {6, 4, 6, 1}, 0, {}},
    {-1, -1, {7, 2, 6, 2}, 0, {}},
    {-1, 11, {7, 5, 7, 1}, 0, {}},
    {12, -1, kNone, 0, {}},
    {-1, -1, {5, 4, 5, 1}, 11, {2, 13, 24, 35, 46, 57, 68, 79, 90, 101, 112}},
    {-1, -1, {3, 0, 3, 1}, 0, {}},
    {-1, -1, {5, 5, 5, 2}, 0, {}},
};

// Codes of the tutorial menu's items 1 ... 6.
constexpr int16_t kIntroduction = 18;
constexpr int16_t kRules = 19;
constexpr int16_t kStrategy = 20;
constexpr int16_t kNextScreen = 21;
constexpr int16_t kPreviousScreen = 22;
constexpr int16_t kBackToOptions = 23;

// The left side of the screen, where the pictures and the board stand.
void clear_left() {
    // Colour 7 from x 0 to 409 over the full height; the text pane starts at x 410, so it is never
    // touched.
    fill_box(0, 0, 409, 479, 7);
}

// Fatal_exit does not return: the installed reporter or the plain stderr report ends the process.
[[noreturn]] void cannot_open(const char* name) {
    const std::string message = std::string("Can't open coded file: ") + name;
    Fatal_exit(message.c_str(), -1, -1, 1);
}

// Page p's text in the pane.
void show_text(int16_t p, CapLTWindw* tut_windw) {
    // A non-zero result means the coded file could not be shown, which ends the program rather
    // than leaving an empty pane.
    if (text_to_pane(kPageTexts[p], tut_windw, kCodedText) != 0) {
        cannot_open(kPageTexts[p]);
    }
}

// The picture pages 1 and 2: the tale of the hall beside its heading.
void show_tale(const char* text, int16_t y) {
    // The tale's text goes at x 17 and the caller's y, over the backdrop and the hall picture
    // drawn first.
    clear_left();
    draw_tut_backdrop();
    draw_pcx("rsys/finnsbld.pcx", 13, 20);
    if (text_to_screen(text, 17, y, kCodedText) != 0) {
        cannot_open(text);
    }
}

// Squares go before the board graphic; both are rebuilt by show_position.
void delete_board() {
    free_squares();
    free_boardgraphic();
}

// Loads position k (k >= 0) and builds the board for it.
void show_position(int16_t k) {
    // -1 in a TutorialPage keeps the board and whatever moves were played on it.
    if (k < 0) {
        return;
    }
    clear_left();
    // The loaded game replaces the board's contents, so the old squares are dropped and the
    // graphic rebuilt to match it.
    Load_game(1, kPositions[k], 1);
    delete_board();
    make_boardgraphic(0, 24, 30, 384);
}

// list holds indexes into board_view.squares; a missing square is skipped.
void mark_squares(int16_t count, const int16_t* list) {
    for (int i = 0; i < count; ++i) {
        if (gr_sq* sq = board_view.squares[list[i]].get(); sq != nullptr) {
            sq->HighlightSquare();
        }
    }
}

// Clears every highlighted square, whatever page marked it.
void unmark_squares() {
    for (std::unique_ptr<gr_sq>& sq : board_view.squares) {
        if (sq && sq->highlighted == 1) {
            sq->UnhighlightSquare();
        }
    }
}

}  // namespace

const char* tutorial_text(int16_t page) {
    return kPageTexts[page];
}

const TutorialPage& tutorial_page(int16_t page) {
    // Only for pages 3 to 33: page 3 gives entry 0, page 33 entry 30.
    return kBoardPages[page - kRulesPage];
}

const char* tutorial_position(int16_t k) {
    return kPositions[k];
}

void run_tutorial() {
    // Step 1: the game in progress is set aside.
    const std::string temp_name = Make_temp_name();
    int16_t status = kSaveFailed;
    // The returned file stays open until the tutorial ends and is closed just before the game is
    // reloaded from it.
    std::FILE* saved = Save_game(1, temp_name.c_str(), 1, 1, &status);
    // On failure the screen is untouched and the half-made temporary file is removed before the
    // box.
    if (status == kSaveFailed) {
        Delete_file(temp_name, 0);
        const std::string line2 = "parameters to temp file: " + temp_name;
        err_msg("Can't run tutorial. Problem saving game", line2.c_str(), 8, 10, 245);
        return;
    }
    // Steps 2 and 3: the screen and page 0.
    draw_tutorial_screen();
    auto tut_windw = make_or_exit<CapLTWindw>("tut_windw", int16_t{410}, int16_t{154},
                                              int16_t{220}, int16_t{320}, int16_t{1}, int16_t{0},
                                              "", int16_t{0});
    int16_t p = 0;
    show_text(p, tut_windw.get());
    // Step 4: the pages, until "Back to Options menu".
    int16_t code = 0;
    while (code != kBackToOptions) {
        mouse.WaitRelease();
        mouse.Poll();
        const int16_t item = menu_screens.tut_menu->Select();
        // A click outside items 1 to 6 changes nothing; code keeps its last value, so the loop
        // goes on.
        if (item < 1 || item > 6) {
            continue;
        }
        // Item 1 gives 18 (kIntroduction), item 6 gives 23 (kBackToOptions).
        code = static_cast<int16_t>(item + kIntroduction - 1);
        const int16_t previous = p;
        if (p >= kRulesPage) {
            unmark_squares();
        }
        bool redraw = false;
        bool jump = false;
        bool board_goes = false;
        bool left_clears = false;
        switch (code) {
            case kIntroduction:
                p = 0;
                // The tale pictures 1 and 2 leave their art on the left; leaving a board page also
                // drops the board.
                left_clears = previous == 1 || previous == 2;
                board_goes = previous >= kRulesPage;
                redraw = true;
                break;
            case kRules:
            case kStrategy:
                p = code == kRules ? kRulesPage : kStrategyPage;
                left_clears = previous == 1 || previous == 2;
                redraw = true;
                jump = true;
                break;
            case kNextScreen:
                if (p < kTutorialPages - 1) {
                    ++p;
                    redraw = true;
                    // Going from tale page 2 onto the first board page wipes the tale picture.
                    left_clears = p == kRulesPage;
                }
                break;
            case kPreviousScreen:
                if (p > 0) {
                    --p;
                    redraw = true;
                    left_clears = p == 0;
                    // Previous from page 3 to page 2 drops the board, since the tale page has
                    // none.
                    board_goes = p == kRulesPage - 1;
                }
                break;
            default:
                break;
        }
        if (board_goes) {
            delete_board();
            clear_left();
        }
        if (left_clears) {
            clear_left();
        }
        if (!redraw) {
            continue;
        }
        show_text(p, tut_windw.get());
        if (p >= kRulesPage) {
            // A jump counts as going forward.
            const bool backward = previous > p && !jump;
            const TutorialPage& page = tutorial_page(p);
            // Example: Previous from page 7 to 6; entry 3 has backward -1, so the board is kept,
            // and page 7's move {5, 8, 4, 8} is taken back below.
            show_position(backward ? page.backward : page.forward);
            if (!backward && page.move != kNone) {
                Make_move(page.move, 0, 1);
            } else if (backward && tutorial_page(static_cast<int16_t>(p + 1)).move != kNone) {
                // Leaving page p + 1 backwards takes its move back.
                Take_back(1);
            }
            // Marks come last, so they stand on the position after the move or take-back.
            mark_squares(page.mark_count, page.marks);
        } else if (p == 1) {
            show_tale("rsys/finnsbu1.cod", 70);
        } else if (p == 2) {
            show_tale("rsys/finnsbu2.cod", 80);
        } else {
            // Page 0 shows the art backdrop on the left.
            draw_art_backdrop();
        }
    }
    // Step 5.
    menu_screens.tut_menu.reset();
    tut_windw.reset();
    delete_board();
    // With no saved game to reload, the program is left with no game on the board.
    control.no_game = 1;
    // Step 6: the game in progress comes back.
    if (saved != nullptr) {
        std::fclose(saved);
        // The game reloads from the temporary file written at the start, and that file is then
        // deleted.
        Load_game(1, temp_name.c_str(), 1);
        Delete_file(temp_name, 1);
    }
}

}  // namespace rw
