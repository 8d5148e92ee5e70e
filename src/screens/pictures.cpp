// PCX placement and screens, text pages, and the shared backdrops.
#include "screens/pictures.h"

#include <cstdio>
#include <string>
#include <utility>

#include "core/fatal.h"
#include "files/coded_file.h"
#include "media/image_file.h"
#include "media/palette.h"
#include "media/pcx.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/start_up.h"
#include "toolkit/cap_windows.h"

namespace rw {
namespace {

// Passed as the last argument of each FadePalette call in show_pcx_screen, so the fade to black
// and the fade back both use it.
constexpr int16_t kFadeMs = 25;
// The pixel step between lines written by text_to_screen: line k lands at y + 11 * k, so the third
// line (k = 2) is at y + 22.
constexpr int kTextLineHeight = 11;

// A text page read whole into memory: a coded file decoded, or a plain file as it is. Nothing
// is written anywhere to read it.
class TextPage {
  public:
    // false when a coded file cannot be read; a plain file that cannot be read is fatal.
    bool open(const char* name, int16_t mode) {
        std::string text;
        // Only kCodedText takes the coded path. Any other mode value, not just kPlainText, reads
        // the file as plain text.
        if (mode == kCodedText) {
            if (!Read_coded_file(name, &text)) {
                // A coded file that cannot be read is left for the caller to report. write_pane
                // and text_to_screen turn this into their result of 1.
                return false;
            }
        } else if (!Read_whole_file(name, &text, false)) {
            const std::string message = std::string("Can't open text file: ") + name;
            Fatal_exit(message.c_str(), -1, -1, 1);
        }
        // The text is moved into TextLines, so the page owns the whole text and next_line reads
        // from memory.
        lines_ = TextLines(std::move(text));
        return true;
    }
    // The next line without its last character (the line break); false at the end.
    bool next_line(char* buffer, int count) { return lines_.Read_line(buffer, count) > 0; }

  private:
    TextLines lines_;
};

// Shared by both pane forms. count is the length limit passed to Read_line, and long_form also
// sets the pane's line colour to 15.
int16_t write_pane(const char* name, CapLTWindw* pane, int16_t mode, int count, bool long_form) {
    TextPage page;
    if (!page.open(name, mode)) {
        return 1;
    }
    // The pane is cleared only after the open succeeds, so a failed coded read leaves its old text
    // in place. asgard_info relies on this to keep the current page when the next one is missing.
    pane->ClearText();
    pane->DrawWindow();
    if (long_form) {
        pane->lineColour = 15;
    }
    // Read_line gets count as its limit, 79 or 78, which keeps it within these 80 bytes.
    char buffer[80];
    for (int16_t k = 0; page.next_line(buffer, count); ++k) {
        pane->WriteLine(k, buffer);
    }
    return 0;
}

}  // namespace

// Codes 1 to 4 end the program with the message followed by the name. Any other code, including 0,
// returns, so callers can pass Open's result straight in.
void pcx_error(int16_t code, const char* name) {
    const char* what = nullptr;
    switch (code) {
        case 1:
            what = "Couldn't open PCX file: ";
            break;
        case 2:
            what = "Couldn't read PCX file header: ";
            break;
        case 3:
            what = "Not a PCX file: ";
            break;
        case 4:
            what = "Not a 640x480 or smaller PCX file: ";
            break;
        default:
            return;
    }
    const std::string text = std::string(what) + name;
    Fatal_exit(text.c_str(), -1, -1, 1);
}

void draw_pcx(const char* name, int16_t column, int16_t row) {
    TFLPCX picture(name);
    pcx_error(picture.Open(), name);
    mouse.Hide();
    picture.ShowTransparent(column, row);
    mouse.Show();
}

void show_pcx_screen(const char* name, int16_t fade) {
    TFLPCX picture(name);
    pcx_error(picture.Open(), name);
    // The current colours 0 to 15 are read into fade_b and faded to black before drawing. The
    // picture then appears on a black screen and is faded up to base_palette afterwards.
    if (fade != 0) {
        ReadDacRange(&fade_b, 0, 16);
        FadePalette(&fade_b, &black_palette, 0, 16, kFadeMs);
    }
    mouse.Hide();
    picture.ShowOpaque(0, 0);
    mouse.Show();
    if (fade != 0) {
        FadePalette(&black_palette, &base_palette, 0, 16, kFadeMs);
    }
}

int16_t text_to_screen(const char* name, int16_t x, int16_t y, int16_t mode) {
    TextPage page;
    if (!page.open(name, mode)) {
        return 1;
    }
    // The pointer is hidden for the whole loop, so every line is drawn before it returns.
    mouse.Hide();
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    char buffer[80];
    for (int k = 0; page.next_line(buffer, 79); ++k) {
        outtextxy(x, y + kTextLineHeight * k, buffer);
    }
    mouse.Show();
    return 0;
}

int16_t text_to_pane(const char* name, CapLTWindw* pane, int16_t mode) {
    return write_pane(name, pane, mode, 79, true);
}

int16_t text_to_pane_short(const char* name, CapLTWindw* pane, int16_t mode) {
    return write_pane(name, pane, mode, 78, false);
}

void draw_tut_backdrop() {
    const int16_t xs[2] = {10, 205};
    const int16_t ys[2] = {10, 10};
    draw_image(xs, ys, 2, "rsys/tutbg.ima");
}

void draw_celtic_backdrop() {
    int16_t xs[12];
    int16_t ys[12];
    // The 12 tiles form a 4 x 3 grid at 160-pixel steps. For example, i = 5 gives (160, 160) and i
    // = 11 gives (480, 320).
    for (int i = 0; i < 12; ++i) {
        xs[i] = static_cast<int16_t>(160 * (i % 4));
        ys[i] = static_cast<int16_t>(160 * (i / 4));
    }
    draw_image(xs, ys, 12, "rsys/celtknot.ima");
}

void draw_art_backdrop() {
    // The backdrop goes down first, and the two pictures are drawn over it with colour 0
    // transparent.
    draw_tut_backdrop();
    draw_pcx("rsys/artofbld.pcx", 12, 30);
    draw_pcx("rsys/woden.pcx", 4, 90);
}

}  // namespace rw
