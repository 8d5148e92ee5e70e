// runeward-tool gallery-pictures --out DIR [--rsys DIR]: every picture of rsys/ on the screen
// that shows it, with that screen's windows drawn over it as the screen draws them; the splash
// at the end of each of its five colour stages, the warder at three moments of his flash, and
// a contact sheet of all of them (contact.png).
#include <cstdio>
#include <string>
#include <vector>

#include "gallery_output.h"
#include "media/palette.h"
#include "media/pcx.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "test_card.h"
#include "tool_command.h"
#include "toolkit/cap_windows.h"
#include "toolkit/dialogs.h"
#include "toolkit/menu.h"
#include "toolkit/player_def.h"
#include "toolkit/windw.h"

namespace rw::tool {
namespace {

struct Frame {
    std::string name;
    std::vector<uint32_t> argb;
};

class Gallery {
  public:
    Gallery(std::string out, std::string rsys) : out_(std::move(out)), rsys_(std::move(rsys)) {}

    bool ok = true;

    // An image file stamped opaquely at (x, y).
    void image(const char* name, int x, int y) {
        const std::string path = rsys_ + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::vector<uint8_t> block(70000);
        const size_t n = file != nullptr ? std::fread(block.data(), 1, block.size(), file) : 0;
        if (file != nullptr) {
            std::fclose(file);
        }
        block.resize(n);
        if (n == 0 || !putimage(x, y, block)) {
            report(path);
        }
    }
    // A PCX picture: at byte column / 4 and row with colour 0 transparent, or the whole screen.
    void pcx(const char* name, int column, int row, bool opaque = false) {
        const std::string path = rsys_ + "/" + name;
        TFLPCX picture(path.c_str());
        if (picture.Open() != 0) {
            report(path);
            return;
        }
        if (opaque) {
            picture.ShowOpaque(0, 0);
        } else {
            picture.ShowTransparent(static_cast<int16_t>(column), static_cast<int16_t>(row));
        }
    }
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
        const int tw = kScreenWidth / 2, th = kScreenHeight / 2, gap = 8, cols = 4;
        const int rows = static_cast<int>((frames_.size() + cols - 1) / cols);
        const int sw = cols * (tw + gap) + gap, sh = rows * (th + gap) + gap;
        std::vector<uint32_t> sheet(static_cast<size_t>(sw) * sh, 0xFF303030u);
        for (size_t i = 0; i < frames_.size(); ++i) {
            const int ox = gap + static_cast<int>(i % cols) * (tw + gap);
            const int oy = gap + static_cast<int>(i / cols) * (th + gap);
            for (int y = 0; y < th; ++y) {
                for (int x = 0; x < tw; ++x) {
                    uint32_t sum[3] = {0, 0, 0};
                    for (int k = 0; k < 4; ++k) {
                        const uint32_t p =
                            frames_[i].argb[(2 * y + k / 2) * kScreenWidth + 2 * x + k % 2];
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += (p >> (8 * c)) & 0xFF;
                        }
                    }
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
    void report(const std::string& path) {
        std::fprintf(stderr, "Cannot use %s\n", path.c_str());
        ok = false;
    }
    std::string out_;
    std::string rsys_;
    std::vector<Frame> frames_;
};

void fill(int x1, int y1, int x2, int y2, int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(x1, y1, x2, y2);
}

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

// A piece silhouette as the board draws it (pointed arch with its fold line or king's marks).
void piece(int colour, int r, int cx, int cy) {
    setfillstyle(SOLID_FILL, colour);
    setcolor(colour);
    const int ry = static_cast<int>(2.31 * r);
    sector(cx + r, cy + r, 117, 180, 2 * r, ry);
    sector(cx - r, cy + r, 0, 63, 2 * r, ry);
    setcolor(1);
    if (colour != 14) {
        ellipse(cx - r, cy + r, 0, 45, static_cast<int>(1.5 * r), static_cast<int>(2.85 * r));
    } else {
        ellipse(cx - r, cy + r, 20, 45, static_cast<int>(1.5 * r), static_cast<int>(2.85 * r));
        ellipse(cx, static_cast<int>(cy - 1.5 * r), 240, 300, static_cast<int>(1.7 * r),
                static_cast<int>(1.7 * r));
    }
    ellipse(cx + r, cy + r, 117, 180, 2 * r, ry);
    ellipse(cx - r, cy + r, 0, 63, 2 * r, ry);
    line(cx - r, cy + r, cx + r, cy + r);
    line(cx - r, cy + r - 1, cx + r, cy + r - 1);
}

// The board as the game draws it: picture, grey bars, frame, centre cross, grid, labels and a
// few pieces round the throne.
void board(Gallery& g, int n, int left, int top, int outer) {
    const bool preview = outer == 256;
    const int s = (outer - 4) / n, wd = s * n + 4;
    if (preview) {
        g.image("brd0.ima", left + 2, top + 2);
    } else {
        g.image("brd1.ima", left + 2, top + 2);
        g.image("brd2.ima", left + 2, top + outer / 2 + 2);
    }
    fill(left + wd, top + 2, left + outer + 1, top + outer + 1, 7);
    fill(left + 2, top + wd, left + outer + 1, top + outer + 1, 7);
    setcolor(11);
    line(left + wd - 2, top, left, top);
    line(left, top, left, top + wd - 1);
    line(left + wd - 3, top + 1, left + 1, top + 1);
    line(left + 1, top + 1, left + 1, top + wd - 2);
    setcolor(4);
    line(left + 1, top + wd - 1, left + wd - 1, top + wd - 1);
    line(left + wd - 1, top + wd - 1, left + wd - 1, top);
    line(left + 2, top + wd - 2, left + wd - 2, top + wd - 2);
    line(left + wd - 2, top + wd - 2, left + wd - 2, top + 1);
    setcolor(1);
    const int c = (n - 1) / 2;
    const int x1 = left + s * c + 2, y1 = top + s * c + 2, x2 = x1 + s - 2, y2 = y1 + s - 2;
    line(x1, y1, x2, y2);
    line(x1 + 1, y1, x2, y2 - 1);
    line(x1, y1 + 1, x2 - 1, y2);
    line(x1, y2, x2, y1);
    line(x1 + 1, y2, x2, y1 + 1);
    line(x1, y2 - 1, x2 - 1, y1);
    for (int k = 1; k < n; ++k) {
        line(left + 2, top + 1 + s * k, left + 1 + s * n, top + 1 + s * k);
        line(left + 2, top + 2 + s * k, left + 1 + s * n, top + 2 + s * k);
        line(left + 1 + s * k, top + 2, left + 1 + s * k, top + 1 + s * n);
        line(left + 2 + s * k, top + 2, left + 2 + s * k, top + 1 + s * n);
    }
    if (!preview) {
        setcolor(12);
        char label[12];
        for (int k = 0; k < n; ++k) {
            std::snprintf(label, sizeof label, "%d", k + 1);
            outtextxy(left / 2 - (k < 9 ? 2 : 6), top + s * n - 2 - s / 2 - s * k, label);
            label[0] = static_cast<char>('a' + k);
            label[1] = '\0';
            outtextxy(left + s / 2 - 2 + s * k, top + wd + 3, label);
        }
    }
    // The king on the throne, defenders beside him, attackers at the edges' middles.
    auto at = [&](int row, int col, int colour) {
        const int l = left + 2 + s * col, t = top + 2 + s * (n - 1 - row);
        piece(colour, (s - 1) / 3, l + (s - 1) / 2, t + (s - 1) / 2);
    };
    at(c, c, 14);
    at(c + 1, c, 15);
    at(c - 1, c, 15);
    at(c, c + 1, 15);
    at(c, c - 1, 15);
    at(0, c, 4);
    at(n - 1, c, 4);
    at(c, 0, 4);
    at(c, n - 1, 4);
}

void splash(Gallery& g) {
    const int black[16][3] = {};
    auto set_all = [](const int colours[16][3]) {
        for (int i = 0; i < 16; ++i) {
            dac(i, colours[i][0], colours[i][1], colours[i][2]);
        }
    };
    set_all(black);
    g.pcx("splshscn.pcx", 0, 0, true);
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
    g.image("lewis1a.ima", 403, 30);
    g.image("skrttlF4.ima", 25, 35);
    g.image("dogline.ima", 10, 100);
    g.image("options.ima", 155, 170);
    menu(118, 245, 180, "OPTIONS MENU",
         {"Help             F1", "New game         F2", "Change settings  F3",
          "Resume game      F4", "Art of the siege F5", "Save game        F6",
          "Load saved game  F7", "Print to file    F8", "Quit             F9"});
    button(548, 435, 70, 32, "^About");
    g.shoot("options");
}

void intro(Gallery& g) {
    g.pcx("textscrn.pcx", 0, 0, true);
    g.image("intro.ima", 260, 125);
    button(550, 430, 74, 32, "^Continue");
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
    g.pcx("textscrn.pcx", 0, 0, true);
    text_lines(200, 225, 15, {"Contacting Asgard......."});
    for (int i = 0; i < 15; ++i) {
        fill(200 + 10 * i, 240, 207 + 10 * i, 250, 11);
    }
    Palette hidden, shown;
    ReadDacRange(&hidden, 0, 16);
    ReadDacRange(&shown, 0, 16);
    const Rgb slate{22, 22, 33}, blackc{0, 0, 0}, white{63, 63, 63};
    for (int i : {2, 3, 5}) {
        SetPaletteEntry(&hidden, static_cast<int16_t>(i), &slate);
    }
    SetPaletteEntry(&shown, 3, &blackc);
    SetPaletteEntry(&shown, 5, &white);
    WriteDacRange(&hidden, 0, 16);
    g.image("lewis2b.ima", 453, 155);
    g.shoot("contacting-flash-1-hidden");
    Palette middle = hidden;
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
    g.image("skrttlG5.ima", 416, 1);
    dac(3, 0, 0, 0);
    dac(5, 63, 63, 63);
    g.image("lewis2b.ima", 453, 155);
    g.image("blkttl1.ima", 140, 5);
    g.image("whtttl1.ima", 140, 445);
    menu(407, 44, 226, "GAME SETTINGS MENU",
         {"Help                   F1", "Board Size:      11x11 F2", "Swap sides             F3",
          "Thinking:   4 thoughtful F4", "Cancel and return      F5", "Accept and return      F6"});
    gr_player_def black(5, 34, 1, "You", "Skadi", 7);
    black.Draw();
    gr_player_def white(5, 388, 0, "You", "Bragi", 10);
    white.Draw();
    board(g, 11, 82, 115, 256);
    g.shoot("settings");
    set_card_palette();
}

void game(Gallery& g, int n) {
    fill(0, 0, 639, 479, 7);
    g.image("skrttlG5.ima", 416, 1);
    board(g, n, 24, 30, 384);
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
    g.shoot("game-" + std::to_string(n));
}

void tutorial(Gallery& g, bool tale) {
    fill(0, 0, 639, 479, 7);
    g.image("skrttlG5.ima", 414, 1);
    g.image("tutbg.ima", 10, 10);
    g.image("tutbg.ima", 205, 10);
    if (tale) {
        g.pcx("finnsbld.pcx", 13, 20);
        text_lines(17, 70, 15,
                   {"Hnaef the Half-Dane and his sixty men lay",
                    "asleep in the hall at "
                    "Finnsburg when the",
                    "watchman saw a light in the east: no dawn,",
                    "no dragon, no fire on "
                    "the gables, but",
                    "the gleam of mail. \"Wake, warriors!\""});
    } else {
        g.pcx("artofbld.pcx", 12, 30);
        g.pcx("woden.pcx", 4, 90);
    }
    menu(410, 44, 220, "TUTORIAL MENU",
         {"I.   Introduction    F1", "II.  Rules of play   F2", "III. Strategy        F3",
          "Next screen          F4", "Previous screen      F5", "Back to Options menu F6"});
    CapLTWindw page(410, 154, 220, 320, 1, 0, "", 0);
    page.DrawWindow();
    const char* lines[] = {"The game is a siege.", "", "Black lays siege to", "the king's hall.",
                           nullptr};
    page.WriteLines(lines);
    g.shoot(tale ? "tutorial-tale" : "tutorial");
}

void help(Gallery& g) {
    for (int y = 0; y < 480; y += 160) {
        for (int x = 0; x < 640; x += 160) {
            g.image("celtknot.ima", x, y);
        }
    }
    g.pcx("skrttlF4.pcx", 30, 24);
    CapButLTWindw window(27, 108, 585, 325, 1, 0, "OPTIONS HELP", 1, "^PREVIOUS", "^NEXT",
                         "^EXIT HELP");
    window.DrawWindow();
    const char* lines[] = {"Press F2 to start a new game.", nullptr};
    window.WriteLines(lines);
    g.shoot("help");
}

void about(Gallery& g) {
    g.pcx("textscn.pcx", 0, 0, true);
    g.pcx("skrttlab.pcx", 83, 20);
    g.pcx("skrttlre.pcx", 137, 120);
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
    g.pcx("close.pcx", 0, 0, true);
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
    const std::string* rsys = option(args, "--rsys");
    Gallery g(dir, rsys != nullptr ? *rsys : "rsys");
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
    g.contact_sheet();
    headless::stop();
    return g.ok ? 0 : 1;
}

const RegisterCommand gallery_pictures_command({"gallery-pictures", "--out DIR [--rsys DIR]",
                                                run_gallery_pictures});

}  // namespace
}  // namespace rw::tool
