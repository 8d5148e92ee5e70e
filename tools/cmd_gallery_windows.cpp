// runeward-tool gallery-windows --out DIR: renders every window class and message box headless
// (buttons normal and pressed, a highlighted menu item, entry dialogs with text, the player
// panels, the quit question, the fatal-error screen) and writes them as PNG files.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gallery_output.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "screens/fatal_report.h"
#include "test_card.h"
#include "tool_command.h"
#include "toolkit/cap_windows.h"
#include "toolkit/dialogs.h"
#include "toolkit/menu.h"
#include "toolkit/player_def.h"

namespace rw::tool {

namespace {

// Fills the whole screen with one solid colour so each card starts from a blank screen. getmaxx()
// and getmaxy() are the last pixel coordinates, so bar() covers every pixel up to and including
// the edges.
void clear_screen() {
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, getmaxx(), getmaxy());
}

// Draws several window kinds and buttons side by side on one cleared screen, then writes one full
// card and two zoomed crops. The && chain stops at the first failed write, so the later files are
// then not written and false is returned.
bool frames_and_buttons(const std::string& dir) {
    clear_screen();
    Windw plain(10, 20, 100, 50, 0, 0);
    plain.DrawWindow();
    Windw panelled(130, 20, 100, 50, 1, 0);
    panelled.DrawWindow();
    CapWindw captioned(250, 20, 170, 80, 1, 0, "PLAIN", 0);
    captioned.DrawWindow();
    CapWindw boxed(440, 20, 180, 110, 1, 0, "BOXED", 1);
    boxed.DrawWindow();
    const char* labels[] = {"^OK", "^CANCEL", "^YES", "^NO", "^INFO"};
    // Places five buttons 80 pixels apart from x = 20, so at x = 20, 100, 180, 260 and 340.
    for (int i = 0; i < 5; ++i) {
        // The position is computed as int and narrowed to int16_t; the largest value, 340, fits.
        Button b(static_cast<int16_t>(20 + 80 * i), 160, labels[i]);
        b.DrawWindow();
    }
    Button help(420, 160, 96, 32, "^EXIT HELP");
    help.DrawWindow();
    Button pressed(20, 220, "^OK");
    pressed.DrawWindow();
    // DrawPressed runs after DrawWindow, so this card shows the button's pressed look drawn over
    // its normal frame.
    pressed.DrawPressed();
    // Two unlabelled buttons of the same 20 x 20 size, one left up and one pressed, so the two
    // states can be compared side by side.
    Button square_up(120, 226, 20, 20, "");
    square_up.DrawWindow();
    Button square_down(160, 226, 20, 20, "");
    square_down.DrawWindow();
    square_down.DrawPressed();
    return write_card(dir, "frames-buttons.png") &&
           write_zoom(dir, "frames-closeup.png", 4, 14, 120, 62, 6) &&
           write_zoom(dir, "buttons-closeup.png", 14, 154, 180, 100, 4);
}

bool message_boxes(const std::string& dir) {
    // ok is combined with &&, so after one failed write the later write_card calls are skipped,
    // although the boxes are still drawn.
    bool ok = true;
    // The screen is cleared only here. Each later box is drawn over what earlier boxes left, and
    // each card is written straight after its own box.
    clear_screen();
    {
        OKWindw box("MESSAGE", "Game saved in file data/runeward.rwg", "", 8);
        box.DrawWindow();
        ok = ok && write_card(dir, "ok-message.png");
    }
    {
        OKWindw box("ERROR", "Can't find that file.", "Try another name.", 8, 105, 245);
        box.DrawWindow();
        ok = ok && write_card(dir, "error-box.png");
    }
    {
        OKWindw box("ERROR", "Runeward is closing - Internal program problem. Move array overrun!",
                    "Current game saved in file named: data/RW000001.$$$", 7);
        box.DrawWindow();
        ok = ok && write_card(dir, "fatal-box.png");
    }
    {
        YesNoWindw box("QUERY", "Current game destroyed if", "New Game started. Continue?", 7, 84,
                       137);
        box.DrawWindow();
        ok = ok && write_card(dir, "query.png");
    }
    {
        YesNoCanWindw box("QUERY", "    Do you really want to quit?    ", " ", "^About", 8, 290,
                          139);
        box.DrawWindow();
        ok = ok && write_card(dir, "quit-question.png");
    }
    return ok;
}

// Each dialog is drawn first and then given its text with SetText, so the card shows the dialog
// with text already typed in. The screen is cleared once for both dialogs.
bool entry_dialogs(const std::string& dir) {
    bool ok = true;
    clear_screen();
    {
        InputWindw box(85, 245, "SAVE FILE NAME", "Type file name (using DOS ",
                       "file name conventions).", "", 2);
        box.DrawWindow();
        box.SetText("runeward.rwg");
        ok = ok && write_card(dir, "file-name.png");
    }
    {
        InputInfoWindw box(180, 120, "MIDGARD PLAYER", "Type the name of the player", "", "", 2);
        box.DrawWindow();
        box.SetText("A name longer than the field shows its end");
        ok = ok && write_card(dir, "entry-info.png");
    }
    return ok;
}

// The menu frame is drawn before its items are set, and Highlight is called after SetItems. The
// three captioned text windows then get their lines with WriteLines after their own DrawWindow.
bool panes_and_menu(const std::string& dir) {
    clear_screen();
    CapMenu menu(5, 34, 240, 0, 1, 0, "OPTIONS MENU", 9);
    menu.DrawWindow();
    static const char* const items[] = {
        "Help             F1", "New game         F2", "Change settings  F3",
        "Resume game      F4", "Art of siege     F5", "Save game        F6",
        "Load saved game  F7", "Print to file    F8", "Quit             F9",
    };
    menu.SetItems(items);
    menu.Highlight(2);
    CapLTWindw moves(260, 34, 180, 154, 1, 0, "MOVES", 0);
    moves.DrawWindow();
    // Each line list passed to WriteLines ends with a nullptr entry; the menu's item array has no
    // such entry.
    const char* move_lines[] = {"1. e1-e4   f5-f3", "2. d11-d8  e5-b5", "3. k6-k9", nullptr};
    moves.WriteLines(move_lines);
    CapLTWindw info(450, 34, 185, 101, 1, 0, "INFORMATION", 0);
    info.DrawWindow();
    const char* info_lines[] = {"Black: You", "White: Brynhild", "Level 3 steady", nullptr};
    info.WriteLines(info_lines);
    CapButLTWindw help(27, 200, 585, 270, 1, 0, "HELP", 1, "^PREVIOUS", "^NEXT", "^EXIT HELP");
    help.DrawWindow();
    const char* help_lines[] = {"The attackers move first. Every piece moves like a rook.",
                                "A piece between two enemies is taken.", nullptr};
    help.WriteLines(help_lines);
    return write_card(dir, "menu-panes.png") &&
           write_zoom(dir, "menu-closeup.png", 5, 34, 240, 134, 3);
}

// Draws two player panels at y = 34 and y = 388. The close-up starts at y = 380, so it takes in
// the lower panel.
bool player_panels(const std::string& dir) {
    clear_screen();
    gr_player_def black(5, 34, 1, "You", "Brynhild", 7);
    black.Draw();
    gr_player_def white(5, 388, 0, "Astrid", "Ulfhedinn", 10);
    white.Draw();
    return write_card(dir, "player-panels.png") &&
           write_zoom(dir, "player-closeup.png", 5, 380, 400, 90, 2);
}

// Draws the fatal screen twice, once with short texts and once with long ones. The second card is
// written only if the first write succeeded.
bool fatal_screen(const std::string& dir) {
    Draw_fatal_screen("ERROR: Runeward is closing - DrawWindow: Not enough memory.",
                      "Current game saved in file named: data/RW000001.$$$");
    bool ok = write_card(dir, "fatal-screen.png");
    // Lines longer than the screen's 79 columns, broken between words.
    Draw_fatal_screen(
        "ERROR: Runeward is closing - Can't open coded file: rsys/skrtut01.cod, which is there "
        "but too short to be a page.",
        "Current game saved in file named: /home/player/.local/share/runeward/RW000001.$$$");
    return ok && write_card(dir, "fatal-screen-long.png");
}

// Returns start_gallery's nonzero status unchanged when it fails. Otherwise it runs the six groups
// in order, stops at the first one that fails, and calls headless::stop whatever the outcome.
// Returns 0 only if every file was written.
int run_gallery_windows(const std::vector<std::string>& args) {
    std::string dir;
    if (const int status = start_gallery(args, "gallery-windows", &dir)) {
        return status;
    }
    const bool ok = frames_and_buttons(dir) && message_boxes(dir) && entry_dialogs(dir) &&
                    panes_and_menu(dir) && player_panels(dir) && fatal_screen(dir);
    headless::stop();
    return ok ? 0 : 1;
}

// A namespace-scope object, so it is constructed before main runs; it bundles the command name,
// the usage text and the function.
const RegisterCommand gallery_windows_command({"gallery-windows", "--out DIR",
                                               run_gallery_windows});

}  // namespace

}  // namespace rw::tool
