// The tutorial screen: its pages, positions, demonstration moves and marks.
#include "screens/tutorial.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/fatal.h"
#include "files/coded_file.h"
#include "game/control_state.h"
#include "game/make_move.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "game/take_back.h"
#include "game/tutorial_pages.h"
#include "platform/input.h"
#include "screens/board_view.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/pictures.h"
#include "screens/start_up.h"
#include "toolkit/cap_windows.h"

namespace rw {
namespace {

// Codes of the tutorial menu's items 1 ... 6.
constexpr int16_t kIntroduction = 18;
constexpr int16_t kRules = 19;
constexpr int16_t kStrategy = 20;
constexpr int16_t kNextScreen = 21;
constexpr int16_t kPreviousScreen = 22;
constexpr int16_t kBackToOptions = 23;

// The left side of the screen, where the pictures and the board stand.
void clear_left() {
    fill_box(0, 0, 409, 479, 7);
}

[[noreturn]] void cannot_open(const char* name) {
    const std::string message = std::string("Can't open coded file: ") + name;
    Fatal_exit(message.c_str(), -1, -1, 1);
}

// Page p's text in the pane.
void show_text(int16_t p, CapLTWindw* tut_windw) {
    const char* text = tutorial_page(p).text;
    if (text_to_pane(text, tut_windw, kCodedText) != 0) {
        cannot_open(text);
    }
}

// The picture pages 1 and 2: the tale of the hall beside its heading.
void show_tale(const char* text, int16_t y) {
    clear_left();
    draw_tut_backdrop();
    draw_pcx("rsys/finnsbld.pcx", 13, 20);
    if (text_to_screen(text, 17, y, kCodedText) != 0) {
        cannot_open(text);
    }
}

void delete_board() {
    free_squares();
    free_boardgraphic();
}

// Loads position k and builds the board for it. A position that does not load (the loader has
// said why) leaves the board area empty: false.
bool show_position(int16_t k) {
    clear_left();
    const bool loaded = Load_game(1, tutorial_position(k), 1) == 1;
    delete_board();
    if (loaded) {
        make_boardgraphic(0, 24, 30, 384);
    }
    return loaded;
}

void mark_squares(int16_t count, const int16_t* list) {
    for (int i = 0; i < count; ++i) {
        if (gr_sq* sq = board_view.squares[list[i]].get(); sq != nullptr) {
            sq->HighlightSquare();
        }
    }
}

void unmark_squares() {
    for (std::unique_ptr<gr_sq>& sq : board_view.squares) {
        if (sq && sq->highlighted == 1) {
            sq->UnhighlightSquare();
        }
    }
}

}  // namespace

void run_tutorial() {
    // Step 1: the game in progress is set aside.
    std::string temp_name;
    if (!Set_aside_game(&temp_name)) {
        const std::string line2 = "parameters to temp file: " + temp_name;
        err_msg("Can't run tutorial. Problem saving game", line2.c_str(), 8, 10, 245);
        return;
    }
    // Steps 2 and 3: the screen and page 0.
    draw_tutorial_screen();
    auto tut_windw = make_or_exit<CapLTWindw>("tut_windw", int16_t{410}, int16_t{154}, int16_t{220},
                                              int16_t{320}, int16_t{1}, int16_t{0}, "", int16_t{0});
    int16_t p = 0;
    show_text(p, tut_windw.get());
    // Step 4: the pages, until "Back to Options menu". The pages' moves are played only on a
    // board that holds a page's position: not before the first one, nor after one that did not
    // load, until another loads.
    int16_t code = 0;
    bool position_shown = false;
    while (code != kBackToOptions) {
        mouse.WaitRelease();
        mouse.Poll();
        const int16_t item = menu_screens.tut_menu->Select();
        if (item < 1 || item > 6) {
            continue;
        }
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
                    left_clears = p == kRulesPage;
                }
                break;
            case kPreviousScreen:
                if (p > 0) {
                    --p;
                    redraw = true;
                    left_clears = p == 0;
                    board_goes = p == kRulesPage - 1;
                }
                break;
            default:
                break;
        }
        if (board_goes) {
            delete_board();
            clear_left();
            position_shown = false;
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
            if (const int16_t k = backward ? page.backward : page.forward; k >= 0) {
                position_shown = show_position(k);
            }
            // Without a position the page's text stands over an empty board area.
            if (position_shown && !backward && page.move != null_move) {
                Make_move(page.move, 0, 1);
            } else if (position_shown && backward &&
                       tutorial_page(static_cast<int16_t>(p + 1)).move != null_move) {
                // Leaving page p + 1 backwards takes its move back.
                Take_back(1);
            }
            mark_squares(page.mark_count, page.marks);
        } else if (p == 1) {
            show_tale("rsys/finnsbu1.cod", 70);
        } else if (p == 2) {
            show_tale("rsys/finnsbu2.cod", 80);
        } else {
            draw_art_backdrop();
        }
    }
    // Step 5.
    menu_screens.tut_menu.reset();
    tut_windw.reset();
    delete_board();
    control.no_game = 1;
    // Step 6: the game in progress comes back (or stays in its file, and the player is told).
    End_set_aside(Bring_back_game());
}

}  // namespace rw
