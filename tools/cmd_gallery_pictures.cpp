// runeward-tool gallery-pictures --out DIR [--in DIR]: every picture of rsys/ (in the folder
// given with --in, else the working folder) on the screen that shows it, drawn by the screens'
// own picture and board code with that screen's windows over it; the splash at the end of each
// of its five colour stages, the warder at three moments of his flash, and a contact sheet of
// all of them (contact.png).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery_output.h"
#include "media/image_file.h"
#include "media/palette.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/pictures.h"
#include "test_card.h"
#include "tool_command.h"
#include "toolkit/cap_windows.h"
#include "toolkit/dialogs.h"
#include "toolkit/menu.h"
#include "toolkit/player_def.h"
#include "toolkit/windw.h"

namespace rw::tool {
namespace {

// One screenshot: its file name without extension and one ARGB word per screen pixel.
struct Frame {
    std::string name;
    std::vector<uint32_t> argb;
};

// Holds every shot of the run for the contact sheet. ok turns false at the first PNG that cannot
// be written, but later shots still go ahead.
class Gallery {
  public:
    explicit Gallery(std::string out) : out_(std::move(out)) {}

    bool ok = true;

    // Captures whatever is on screen now, so each screen must be fully drawn before this is
    // called. The path is printed and the frame kept even when the write fails.
    void shoot(const std::string& name) {
        Frame frame{name, std::vector<uint32_t>(kScreenWidth * kScreenHeight)};
        present(frame.argb.data(), false);
        const std::string path = out_ + "/" + name + ".png";
        if (!headless::write_png(path, frame.argb.data(), kScreenWidth, kScreenHeight)) {
            report(path);
        }
        std::printf("%s\n", path.c_str());
        frames_.push_back(std::move(frame));
    }
    // All frames at half size, four to a row, on one sheet.
    void contact_sheet() {
        // Thumbnails are 320 x 240. With the 21 shots of run_gallery_pictures there are 6 rows, so
        // the sheet is 4 * 328 + 8 = 1320 by 6 * 248 + 8 = 1496.
        const int tw = kScreenWidth / 2, th = kScreenHeight / 2, gap = 8, cols = 4;
        const int rows = static_cast<int>((frames_.size() + cols - 1) / cols);
        const int sw = cols * (tw + gap) + gap, sh = rows * (th + gap) + gap;
        // Cells left empty on the last row keep this opaque dark grey.
        std::vector<uint32_t> sheet(static_cast<size_t>(sw) * sh, 0xFF303030u);
        for (size_t i = 0; i < frames_.size(); ++i) {
            const int ox = gap + static_cast<int>(i % cols) * (tw + gap);
            const int oy = gap + static_cast<int>(i / cols) * (th + gap);
            for (int y = 0; y < th; ++y) {
                for (int x = 0; x < tw; ++x) {
                    uint32_t sum[3] = {0, 0, 0};
                    // k runs over the 2 x 2 block: k / 2 picks the row and k % 2 the column.
                    for (int k = 0; k < 4; ++k) {
                        const uint32_t p =
                            frames_[i].argb[(2 * y + k / 2) * kScreenWidth + 2 * x + k % 2];
                        for (int c = 0; c < 3; ++c) {
                            // Channel c sits at bits 8c: blue, then green, then red. Alpha is not
                            // summed.
                            sum[c] += (p >> (8 * c)) & 0xFF;
                        }
                    }
                    // Each channel is the block's average, repacked with alpha set to opaque.
                    sheet[static_cast<size_t>(oy + y) * sw + ox + x] =
                        0xFF000000u | (sum[2] / 4) << 16 | (sum[1] / 4) << 8 | sum[0] / 4;
                }
            }
        }
        const std::string path = out_ + "/contact.png";
        if (!headless::write_png(path, sheet.data(), sw, sh)) {
            report(path);
        }
        std::printf("%s\n", path.c_str());
    }

  private:
    // Prints the path and marks the run as failed, without stopping it.
    void report(const std::string& path) {
        std::fprintf(stderr, "Cannot use %s\n", path.c_str());
        ok = false;
    }
    std::string out_;
    std::vector<Frame> frames_;
};

void fill(int x1, int y1, int x2, int y2, int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(x1, y1, x2, y2);
}

// Lines are 11 pixels apart, and an empty string leaves a blank line.
void text_lines(int x, int y, int colour, std::initializer_list<const char*> lines) {
    setcolor(colour);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    for (const char* line : lines) {
        outtextxy(x, y, line);
        y += 11;
    }
}

void dac(int index, int r, int g, int b) {
    setrgbpalette(index, r, g, b);
}

// The menu's height comes from the number of items. The frame is drawn before the items are set.
void menu(int x, int y, int width, const char* caption, std::vector<const char*> items) {
    CapMenu m(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width), 0, 1,
              0, caption, static_cast<int16_t>(items.size()));
    m.DrawWindow();
    m.SetItems(items);
}

void pane(int x, int y, int w, int h, const char* caption, int style = 0) {
    CapLTWindw p(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                 static_cast<int16_t>(h), 1, 0, caption, static_cast<int16_t>(style));
    p.DrawWindow();
}

void button(int x, int y, int w, int h, const char* label) {
    Button b(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
             static_cast<int16_t>(h), label);
    b.DrawWindow();
}

// The board of the screen as the game builds it, with a new game's pieces of size n.
void board(int n, int16_t preview, int16_t x, int16_t y, int16_t size) {
    game.params.board_size = static_cast<int16_t>(n);
    Clear_rules_state();
    Start_position();
    make_boardgraphic(preview, x, y, size);
    free_boardgraphic();
}

// Sets all 16 DAC entries to black before the picture is shown, then changes a few entries at a
// time, shooting after each of the five stages. The card palette is restored at the end for the
// screens that follow.
void splash(Gallery& g) {
    const int black[16][3] = {};
    auto set_all = [](const int colours[16][3]) {
        for (int i = 0; i < 16; ++i) {
            dac(i, colours[i][0], colours[i][1], colours[i][2]);
        }
    };
    set_all(black);
    show_pcx_screen("rsys/splshscn.pcx", 0);
    g.shoot("splash-1-black");
    dac(6, 45, 0, 0);
    dac(15, 63, 63, 63);
    g.shoot("splash-2-red-white");
    dac(5, 0, 40, 0);
    dac(9, 0, 40, 0);
    dac(2, 43, 43, 43);
    g.shoot("splash-3-green-grey");
    dac(7, 22, 22, 33);
    dac(8, 25, 25, 40);
    dac(1, 0, 0, 0);
    dac(9, 0, 0, 0);
    g.shoot("splash-4-sky");
    dac(3, 43, 43, 43);
    g.shoot("splash-5-lightning");
    set_card_palette();
}

void options(Gallery& g) {
    fill(0, 0, 639, 479, 7);
    draw_image_at(403, 30, "rsys/lewis1a.ima");
    draw_image_at(25, 35, "rsys/skrttlF4.ima");
    draw_image_at(10, 100, "rsys/dogline.ima");
    draw_image_at(155, 170, "rsys/options.ima");
    menu(118, 245, 180, "OPTIONS MENU",
         {"Help             F1", "New game         F2", "Change settings  F3",
          "Resume game      F4", "Art of the siege F5", "Save game        F6",
          "Load saved game  F7", "Print to file    F8", "Quit             F9"});
    button(548, 435, 70, 32, "^About");
    g.shoot("options");
}

void intro(Gallery& g) {
    show_pcx_screen("rsys/textscrn.pcx", 0);
    draw_image_at(260, 125, "rsys/intro.ima");
    button(550, 430, 74, 32, "^Continue");
    // The text area is cleared to colour 7 over the picture before the lines are written.
    fill(120, 175, 639, 420, 7);
    text_lines(120, 175, 15,
               {"In the long winters of the north, when the halls were",
                "snowed in and the "
                "mead ran low, the",
                "warriors played at war upon a board of squares.", "",
                "One side holds the king in his hall; the other lays siege."});
    g.shoot("intro");
}

// Contacting Asgard with the warder flashing in: hidden, half way, and shown.
void contacting(Gallery& g) {
    show_pcx_screen("rsys/textscrn.pcx", 0);
    text_lines(200, 225, 15, {"Contacting Asgard......."});
    for (int i = 0; i < 15; ++i) {
        fill(200 + 10 * i, 240, 207 + 10 * i, 250, 11);
    }
    // Both palettes start as copies of the current DAC. hidden sets entries 2, 3 and 5 to slate,
    // while shown sets 3 to black and 5 to white.
    Palette hidden, shown;
    ReadDacRange(&hidden, 0, 16);
    ReadDacRange(&shown, 0, 16);
    const Rgb slate{22, 22, 33}, blackc{0, 0, 0}, white{63, 63, 63};
    for (int i : {2, 3, 5}) {
        SetPaletteEntry(&hidden, static_cast<int16_t>(i), &slate);
    }
    SetPaletteEntry(&shown, 3, &blackc);
    SetPaletteEntry(&shown, 5, &white);
    // The hidden palette is loaded before the image is drawn, so the first shot shows the warder
    // hidden.
    WriteDacRange(&hidden, 0, 16);
    draw_image_at(453, 155, "rsys/lewis2b.ima");
    g.shoot("contacting-flash-1-hidden");
    Palette middle = hidden;
    // middle starts as hidden and receives the intermediate palette that FadeStep computes toward
    // shown.
    FadeStep(&hidden, &shown, 0, 16, 2, 1, &middle);
    WriteDacRange(&middle, 0, 16);
    g.shoot("contacting-flash-2-half");
    WriteDacRange(&shown, 0, 16);
    text_lines(200, 270, 15, {"Communication established."});
    g.shoot("contacting-flash-3-shown");
    set_card_palette();
}

void settings(Gallery& g) {
    fill(0, 0, 639, 479, 7);
    draw_image_at(416, 1, "rsys/skrttlG5.ima");
    // Sets entries 3 and 5 as in the shown palette of the flash before the warder is drawn.
    dac(3, 0, 0, 0);
    dac(5, 63, 63, 63);
    draw_image_at(453, 155, "rsys/lewis2b.ima");
    draw_image_at(140, 5, "rsys/blkttl1.ima");
    draw_image_at(140, 445, "rsys/whtttl1.ima");
    menu(407, 44, 226, "GAME SETTINGS MENU",
         {"Help                   F1", "Board Size:      11x11 F2", "Swap sides             F3",
          "Thinking:   4 thoughtful F4", "Cancel and return      F5", "Accept and return      F6"});
    gr_player_def black(5, 34, 1, "You", "Skadi", 7);
    black.Draw();
    gr_player_def white(5, 388, 0, "You", "Bragi", 10);
    white.Draw();
    // An 11 x 11 board with the preview flag set, at (82, 115) with size 256.
    board(11, 1, 82, 115, 256);
    g.shoot("settings");
    set_card_palette();
}

void game(Gallery& g, int n) {
    fill(0, 0, 639, 479, 7);
    draw_image_at(416, 1, "rsys/skrttlG5.ima");
    board(n, 0, 24, 30, 384);
    pane(415, 211, 218, 154, "MOVES");
    pane(415, 374, 218, 101, "INFORMATION");
    menu(415, 44, 218, "GAME MENU",
         {"Help                  F1", "New game              F2", "Back to options menu  F3",
          "Swap sides            F4", "Hint                  F5", "Take back move        F6",
          "Force move            F7", "Type in move          F8", "Quit                  F9"});
    text_lines(416, 183, 1, {"Skadi"});
    text_lines(416, 197, 15, {"You"});
    setcolor(13);
    outtextxy(570, 197, "to move");
    // The shot name carries the board size, so each size gets its own PNG, such as game-5.
    g.shoot("game-" + std::to_string(n));
}

void tutorial(Gallery& g, bool tale) {
    fill(0, 0, 639, 479, 7);
    draw_image_at(414, 1, "rsys/skrttlG5.ima");
    if (tale) {
        draw_tut_backdrop();
        draw_pcx("rsys/finnsbld.pcx", 13, 20);
        text_lines(17, 70, 15,
                   {"Hnaef the Half-Dane and his sixty men lay",
                    "asleep in the hall at "
                    "Finnsburg when the",
                    "watchman saw a light in the east: no dawn,",
                    "no dragon, no fire on "
                    "the gables, but",
                    "the gleam of mail. \"Wake, warriors!\""});
    } else {
        draw_art_backdrop();
    }
    menu(410, 44, 220, "TUTORIAL MENU",
         {"I.   Introduction    F1", "II.  Rules of play   F2", "III. Strategy        F3",
          "Next screen          F4", "Previous screen      F5", "Back to Options menu F6"});
    // The text lines are terminated by nullptr for WriteLines.
    CapLTWindw page(410, 154, 220, 320, 1, 0, "", 0);
    page.DrawWindow();
    const char* lines[] = {"The game is a siege.", "", "Black lays siege to", "the king's hall.",
                           nullptr};
    page.WriteLines(lines);
    g.shoot(tale ? "tutorial-tale" : "tutorial");
}

void help(Gallery& g) {
    draw_celtic_backdrop();
    draw_pcx("rsys/skrttlF4.pcx", 30, 24);
    CapButLTWindw window(27, 108, 585, 325, 1, 0, "OPTIONS HELP", 1, "^PREVIOUS", "^NEXT",
                         "^EXIT HELP");
    window.DrawWindow();
    const char* lines[] = {"Press F2 to start a new game.", nullptr};
    window.WriteLines(lines);
    g.shoot("help");
}

void about(Gallery& g) {
    show_pcx_screen("rsys/textscn.pcx", 0);
    draw_pcx("rsys/skrttlab.pcx", 83, 20);
    draw_pcx("rsys/skrttlre.pcx", 137, 120);
    fill(80, 160, 639, 429, 7);
    text_lines(120, 170, 15,
               {"Runeward is a game of the tafl family, played",
                "in the "
                "north for "
                "a thousand "
                "years."});
    button(231, 435, 80, 32, "^PREVIOUS");
    button(320, 435, 80, 32, "^NEXT");
    button(409, 435, 80, 32, "^EXIT");
    g.shoot("about");
}

void quit(Gallery& g) {
    show_pcx_screen("rsys/close.pcx", 0);
    YesNoCanWindw question("QUERY", "    Do you really want to quit?    ", " ", "^About", 8, 290,
                           139);
    question.DrawWindow();
    g.shoot("quit");
}

int run_gallery_pictures(const std::vector<std::string>& args) {
    std::string dir;
    if (const int status = start_gallery(args, "gallery-pictures", &dir)) {
        return status;
    }
    // The screens read rsys/ of the working folder, as the game does.
    std::error_code ec;
    // out is made absolute before any change of working folder. Otherwise a relative --out would
    // end up inside the --in folder.
    const std::string out = std::filesystem::absolute(dir, ec).string();
    // The folder is changed only when resolving out succeeded.
    if (const std::string* in = option(args, "--in"); in != nullptr && !ec) {
        std::filesystem::current_path(*in, ec);
    }
    // ec carries a failure from either absolute or current_path.
    if (ec) {
        std::fprintf(stderr, "Cannot work in the given folder: %s\n", ec.message().c_str());
        headless::stop();
        return 1;
    }
    Gallery g(out);
    splash(g);
    intro(g);
    contacting(g);
    options(g);
    settings(g);
    for (int n : {5, 7, 9, 11, 13}) {
        game(g, n);
    }
    tutorial(g, false);
    tutorial(g, true);
    help(g);
    about(g);
    quit(g);
    // The sheet is built only after every screen has been shot.
    g.contact_sheet();
    headless::stop();
    return g.ok ? 0 : 1;
}

// Registers the command at start-up with its name, usage and handler.
const RegisterCommand gallery_pictures_command({"gallery-pictures", "--out DIR [--in DIR]",
                                                run_gallery_pictures});

}  // namespace
}  // namespace rw::tool
