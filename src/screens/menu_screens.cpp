// The options screen and menu, the title pictures, the game screen and the tutorial screen.
#include "screens/menu_screens.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/review.h"
#include "media/image_file.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/command_codes.h"
#include "screens/message_boxes.h"
#include "screens/pictures.h"
#include "screens/start_up.h"
#include "toolkit/windw.h"

namespace rw {

MenuScreens menu_screens;

namespace {

constexpr const char* kOptionsItems[9] = {
    "Help             F1", "New game         F2", "Change settings  F3",
    "Resume game      F4", "Art of the siege F5", "Save game        F6",
    "Load saved game  F7", "Print to file    F8", "Quit             F9",
};
constexpr int16_t kOptionsCodes[10] = {
    kCmdHelp,     kCmdNewGame,  kCmdChangeSettings, kCmdResumeGame, kCmdTutorial,
    kCmdSaveGame, kCmdLoadGame, kCmdPrintGame,      kCmdQuit,       kCmdAbout};

constexpr const char* kTutorialItems[6] = {
    "I.   Introduction    F1", "II.  Rules of play   F2", "III. Strategy        F3",
    "Next screen          F4", "Previous screen      F5", "Back to Options menu F6",
};

constexpr int kEnterKey = 13;
constexpr int kEscKey = 27;
constexpr int kUpScan = 0x48;
constexpr int kDownScan = 0x50;
constexpr int16_t kResumeItem = 4;

// Outside the classic mode the options menu also takes the keys of a list: Up and Down move a
// highlight through its items (the pointer over the items leads instead), Enter chooses the
// highlighted item, and Esc goes back to a game on the board (Resume game). The item chosen, or
// 0. The About button, polled between the menu's reads, puts an extended key back as its scan
// code alone, so the arrows are known by their scan codes ('H' and 'P' move the highlight too,
// as the semicolon is F1).
int16_t options_key_choice(CapMenu& menu, int16_t* highlighted) {
    if (menu.PointerOnItems()) {
        *highlighted = -1;
        return 0;
    }
    const int key = menu.unused_key;
    const int count = menu.itemCount;
    if (key == kUpScan || key == kDownScan) {
        if (*highlighted < 0) {
            *highlighted = static_cast<int16_t>(key == kUpScan ? count - 1 : 0);
        } else {
            *highlighted =
                static_cast<int16_t>((*highlighted + (key == kUpScan ? count - 1 : 1)) % count);
        }
        menu.Highlight(*highlighted);
        return 0;
    }
    if (!menu.unused_extended && key == kEnterKey && *highlighted >= 0) {
        return static_cast<int16_t>(*highlighted + 1);
    }
    if (!menu.unused_extended && key == kEscKey && control.no_game == 0) {
        return kResumeItem;
    }
    return 0;
}

void clear_screen_grey() {
    fill_box(0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()), 7);
}

// Throws away every key waiting in the character stream.
void drain_keys() {
    while (kbhit() != 0) {
        getch();
    }
}

}  // namespace

void draw_options_screen() {
    clear_screen_grey();
    draw_image_at(403, 30, "rsys/lewis1a.ima");
    draw_title(5);
    draw_image_at(10, 100, "rsys/dogline.ima");
    draw_image_at(155, 170, "rsys/options.ima");
}

int16_t options_menu() {
    std::unique_ptr<CapMenu> opening_menu =
        make_or_exit<CapMenu>("opening_menu", int16_t{118}, int16_t{245}, int16_t{180}, int16_t{0},
                              int16_t{1}, int16_t{1}, "OPTIONS MENU", int16_t{9});
    opening_menu->DrawWindow();
    opening_menu->SetItems(kOptionsItems);
    std::unique_ptr<Button> aboutButn = make_or_exit<Button>(
        "aboutButn", int16_t{548}, int16_t{435}, int16_t{70}, int16_t{32}, "^About");
    aboutButn->DrawWindow();
    // Ctrl+A arrives as the character 1 in the stream.
    aboutButn->SetHotKey(1);
    drain_keys();
    int16_t choice = 0;
    int16_t highlighted = -1;  // the item Up and Down reached
    menu_screens.options_open = true;
    while (choice < 1 || choice > 10) {
        choice = opening_menu->Select();
        if (choice == 0 && Options_menu_takes_arrows()) {
            choice = options_key_choice(*opening_menu, &highlighted);
        }
        if (choice > 9) {
            // F10, Ctrl+A, F11 and F12 go back into the stream for the button to see.
            ungetch(choice - 58);
            choice = 0;
        }
        if (aboutButn->Poll(1) != 0) {
            choice = 10;
        }
    }
    menu_screens.options_open = false;
    // The menu puts back the screen under it; the button stays drawn.
    opening_menu.reset();
    aboutButn.reset();
    return kOptionsCodes[choice - 1];
}

void draw_title(int16_t number) {
    switch (number) {
        case 0:
        case 1:
            draw_image_at(416, 1, "rsys/skrttlG5.ima");
            break;
        case 2:
            draw_image_at(414, 1, "rsys/skrttlG5.ima");
            break;
        case 3:
            draw_pcx("rsys/skrttlF4.pcx", 30, 24);
            break;
        case 5:
            draw_image_at(25, 35, "rsys/skrttlF4.ima");
            break;
        case 6:
            draw_pcx("rsys/skrttlab.pcx", 83, 20);
            break;
        default:
            break;
    }
}

void draw_game_screen() {
    clear_screen_grey();
    draw_title(0);
    make_boardgraphic(0, 24, 30, 384);
    menu_screens.moves_pane =
        make_or_exit<CapLTWindw>("CapLTWindw mlist", int16_t{415}, int16_t{211}, int16_t{218},
                                 int16_t{154}, int16_t{1}, int16_t{0}, "MOVES", int16_t{0});
    menu_screens.moves_pane->DrawWindow();
    menu_screens.info_pane =
        make_or_exit<CapLTWindw>("CapLTWindw msgs", int16_t{415}, int16_t{374}, int16_t{218},
                                 int16_t{101}, int16_t{1}, int16_t{0}, "INFORMATION", int16_t{0});
    menu_screens.info_pane->DrawWindow();
    menu_screens.game_menu =
        make_or_exit<CapMenu>("game_menu", int16_t{415}, int16_t{44}, int16_t{218}, int16_t{0},
                              int16_t{1}, int16_t{0}, "GAME MENU", int16_t{9});
    menu_screens.game_menu->DrawWindow();
    menu_screens.game_menu->SetItems(kGameMenuItems);
    show_player_names();
    if (game.game_over == 0) {
        show_to_move();
    }
}

void draw_tutorial_screen() {
    clear_screen_grey();
    draw_title(2);
    draw_art_backdrop();
    menu_screens.tut_menu =
        make_or_exit<CapMenu>("tut_menu", int16_t{410}, int16_t{44}, int16_t{220}, int16_t{0},
                              int16_t{1}, int16_t{0}, "TUTORIAL MENU", int16_t{6});
    menu_screens.tut_menu->DrawWindow();
    menu_screens.tut_menu->SetItems(kTutorialItems);
}

int16_t Resume_game() {
    if (control.no_game == 1) {
        OKmsg("No game to resume. Try", "option: New game   F2.", 8, 98, 245);
        return 0;
    }
    draw_game_screen();
    show_moves_pane();
    show_info_lines();
    return 1;
}

namespace {

// The MOVES pane's right edge (its frame beside the lines): an arrow at the top when older
// half-moves lie above the lines shown, at the bottom when newer ones lie below (not in the
// classic mode). The frame is one colour down its length: an arrow goes by drawing that colour
// again, taken from the frame above the arrows.
constexpr int kEdgeLeft = 622;
constexpr int kEdgeRight = 634;
constexpr int kArrowCentre = 627;
constexpr int kArrowRows = 4;
constexpr int kArrowColour = 1;
// The MOVES pane's line height, and the mark of the shown half-move's line.
constexpr int kMoveLineHeight = 11;
constexpr int kShownMoveColour = 13;

void draw_edge_arrow(int tip_y, int direction, bool shown) {
    mouse.Hide();
    const int frame_y = kMovesTextTop - 8;
    for (int k = 0; k < kArrowRows; ++k) {
        const int y = tip_y + k * direction;
        for (int x = kArrowCentre - (kArrowRows - 1); x <= kArrowCentre + (kArrowRows - 1); ++x) {
            const bool in_arrow = shown && x >= kArrowCentre - k && x <= kArrowCentre + k;
            putpixel(x, y, in_arrow ? kArrowColour : getpixel(x, frame_y));
        }
    }
    mouse.Show();
}

}  // namespace

bool moves_pane_edge(int x, int y, int* direction) {
    const CapLTWindw* pane = menu_screens.moves_pane.get();
    if (pane == nullptr || x < kEdgeLeft || x > kEdgeRight || y < kMovesTextTop ||
        y > kMovesTextBottom) {
        return false;
    }
    *direction = y < (kMovesTextTop + kMovesTextBottom) / 2 ? -1 : 1;
    return true;
}

void show_moves_pane() {
    CapLTWindw* pane = menu_screens.moves_pane.get();
    if (!Moves_pane_scrolls()) {
        show_move_list(-1);
        return;
    }
    if (pane == nullptr) {
        return;
    }
    const char* lines[kMoveListLines];
    std::vector<std::string> page;
    if (review.lines_back == 0) {
        for (int k = 0; k < kMoveListLines; ++k) {
            lines[k] = control.move_list_lines[k];
        }
    } else {
        page = Move_list_page(&review.lines_back);
        for (int k = 0; k < kMoveListLines; ++k) {
            lines[k] = page[static_cast<size_t>(k)].c_str();
        }
    }
    pane->WriteLines(lines);
    // While a position is looked at, the half-move that led to it is marked as a list marks
    // its chosen line.
    const int marked = Shown_move_row(review.lines_back);
    if (marked >= 0) {
        const int top = pane->y + pane->topMargin + kMoveLineHeight * marked;
        mouse.Hide();
        setfillstyle(SOLID_FILL, kShownMoveColour);
        bar(pane->x + 12, top - 1, kEdgeLeft - 3, top + kMoveLineHeight - 3);
        setcolor(15);
        outtextxy(pane->x + 14, top, lines[marked]);
        mouse.Show();
    }
    draw_edge_arrow(kMovesTextTop + 2, 1, game.moves_played > kMoveListLines + review.lines_back);
    draw_edge_arrow(kMovesTextBottom - 2, -1, review.lines_back > 0);
}

void show_move_list(int16_t i) {
    CapLTWindw* pane = menu_screens.moves_pane.get();
    if (pane == nullptr) {
        return;
    }
    if (i >= 0 && i < kMoveListLines) {
        pane->WriteLine(i, control.move_list_lines[i]);
        return;
    }
    const char* lines[kMoveListLines];
    for (int k = 0; k < kMoveListLines; ++k) {
        lines[k] = control.move_list_lines[k];
    }
    pane->WriteLines(lines);
}

void show_info_lines() {
    CapLTWindw* pane = menu_screens.info_pane.get();
    if (pane == nullptr) {
        return;
    }
    const char* lines[kInfoLines];
    for (int k = 0; k < kInfoLines; ++k) {
        lines[k] = control.eval_windw_lines[k];
    }
    pane->WriteLines(lines);
}

}  // namespace rw
