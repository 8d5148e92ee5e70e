// Windw's frame, save-under and restore; Button's look, keys, hit test, press and polling.
#include "toolkit/windw.h"

#include <cstring>
#include <span>

#include "core/fatal.h"
#include "platform/clock.h"
#include "platform/graphics.h"

namespace rw {

const uint16_t ctrlKeyCodes[26] = {
    0x1E01, 0x3002, 0x2E03, 0x2004, 0x1205, 0x2106, 0x2207, 0x2308, 0x1709,
    0x240A, 0x250B, 0x260C, 0x320D, 0x310E, 0x180F, 0x1910, 0x1011, 0x1312,
    0x1F13, 0x1414, 0x1615, 0x2F16, 0x1117, 0x2D18, 0x1519, 0x2C1A,
};

const LabelKey labelKeys[8] = {
    {"OK", 0x1C0D},        {"CANCEL", 0x011B},    {"PREVIOUS", 0x4800}, {"NEXT", 0x5000},
    {"EXIT HELP", 0x011B}, {"EXIT INFO", 0x011B}, {"EXIT", 0x011B},     {"INFO", 0x3B00},
};

namespace {

constexpr int kPressDelayMs = 150;

// The two-pixel bevel: top and left in one colour, bottom and right in the other.
void draw_bevel(int x, int y, int w, int h, int top_left, int bottom_right) {
    setcolor(top_left);
    moveto(x + w, y);
    lineto(x, y);
    lineto(x, y + h);
    moveto(x + w - 1, y + 1);
    lineto(x + 1, y + 1);
    lineto(x + 1, y + h - 1);
    setcolor(bottom_right);
    moveto(x + 1, y + h);
    lineto(x + w, y + h);
    lineto(x + w, y);
    moveto(x + 2, y + h - 1);
    lineto(x + w - 1, y + h - 1);
    lineto(x + w - 1, y + 1);
}

}  // namespace

void window_error(const char* text) {
    Fatal_exit(text, -1, -1, 0);
}

void copy_text(char* destination, size_t size, const char* text) {
    if (size == 0) {
        return;
    }
    size_t n = 0;
    if (text != nullptr) {
        while (n + 1 < size && text[n] != '\0') {
            destination[n] = text[n];
            ++n;
        }
    }
    destination[n] = '\0';
}

// ---- Windw ----

Windw::Windw(int16_t x_, int16_t y_, int16_t width_, int16_t height_, int16_t hasPanel_,
             int16_t saveUnder_)
    : x(x_), y(y_), width(width_), height(height_), hasPanel(hasPanel_), saveUnder(saveUnder_) {}

Windw::~Windw() {
    if (saveUnder > 0 && savedArea) {
        mouse.Hide();
        putimage(x, y, std::span<const uint8_t>(savedArea.get(), savedSize), COPY_PUT);
        savedArea.reset();
        savedSize = 0;
        mouse.Show();
    }
}

bool Windw::Inside(int px, int py) const {
    return x < px && px < x + width && y < py && py < y + height;
}

void Windw::DrawWindow() {
    const int w = width;
    const int h = height;
    // Step 1. The pointer stays off the screen while we draw.
    mouse.Hide();
    // Step 2. Keep what the window covers, to put it back when the window goes.
    if (saveUnder != 0) {
        const unsigned size = imagesize(x, y, x + w, y + h);
        if (size == 0xFFFF) {
            window_error("DrawWindow: Image too large to store.");
        }
        savedArea.reset(new (std::nothrow) uint8_t[size]);
        if (!savedArea) {
            window_error("DrawWindow: Not enough memory.");
        }
        savedSize = size;
        getimage(x, y, x + w, y + h, std::span<uint8_t>(savedArea.get(), savedSize));
    }
    // Steps 3 and 4. The raised frame: lit top and left, shadowed bottom and right.
    draw_bevel(x, y, w, h, lightColour, darkColour);
    // Step 5. The face.
    setfillstyle(SOLID_FILL, faceColour);
    bar(x + 2, y + 2, x + w - 2, y + h - 2);
    // Step 6. The sunken panel, ten pixels inside the frame.
    if (hasPanel != 0) {
        setcolor(darkColour);
        moveto(x + w - 10, y + 10);
        lineto(x + 10, y + 10);
        lineto(x + 10, y + h - 10);
        setcolor(lightColour);
        lineto(x + w - 10, y + h - 10);
        lineto(x + w - 10, y + 10);
        setfillstyle(SOLID_FILL, panelColour);
        bar(x + 11, y + 11, x + w - 11, y + h - 11);
    }
    // Step 7.
    mouse.Show();
}

int16_t Windw::Run() {
    WaitEvent(event);
    return event.type;
}

// ---- Button ----

Button::Button(int16_t x_, int16_t y_, const char* label_) : Button(x_, y_, 64, 32, label_) {}

Button::Button(int16_t x_, int16_t y_, int16_t width_, int16_t height_, const char* label_)
    : Windw(x_, y_, width_, height_, 0, 0) {
    copy_text(label, sizeof label, label_);
}

void Button::DrawWindow() {
    // Step 1. The frame and face, in the normal look.
    pressed = 0;
    Windw::DrawWindow();
    mouse.Hide();
    // Step 2. The letter after a '^' is the button's letter key; the '^' is not shown.
    char work[kLabelSize];
    size_t length = 0;
    int mark = -1;
    for (size_t i = 0; label[i] != '\0'; ++i) {
        if (label[i] == '^') {
            mark = static_cast<int>(length);
            const char letter = label[i + 1];
            if (letter >= 'A' && letter <= 'Z') {
                hotKey = static_cast<int16_t>(ctrlKeyCodes[letter - 'A']);
            } else if (letter >= 'a' && letter <= 'z') {
                hotKey = static_cast<int16_t>(ctrlKeyCodes[letter - 'a']);
            }
            continue;
        }
        work[length++] = label[i];
    }
    work[length] = '\0';
    // Step 3. Some labels answer a second key as well.
    for (const LabelKey& entry : labelKeys) {
        if (std::strcmp(work, entry.label) == 0) {
            altKey = static_cast<int16_t>(entry.key);
            break;
        }
    }
    // Step 4. The label, centred for the 8-pixel font.
    const int tx = x + width / 2 - 4 * static_cast<int>(length);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(labelColour);
    outtextxy(tx, y + 12, work);
    // Step 5. Underline the letter key, one clear row below the letters (the font's blank top
    // row puts their last row at y + 19).
    if (mark >= 0 && static_cast<size_t>(mark) < length) {
        line(tx + 8 * mark, y + 21, tx + 8 * mark + 6, y + 21);
    }
    mouse.Show();
}

int16_t Button::HitTest(const Event& e) {
    if (e.type == 1 && Inside(e.x, e.y)) {
        // Letting go off the button cancels the press.
        Click();
        return Inside(mouse.x, mouse.y) ? 1 : 0;
    }
    if (e.type == 2 && (static_cast<uint16_t>(e.key) == static_cast<uint16_t>(hotKey) ||
                        static_cast<uint16_t>(e.key) == static_cast<uint16_t>(altKey))) {
        Click();
        return 1;
    }
    return 0;
}

void Button::Click() {
    DrawPressed();
    mouse.WaitRelease();
    DrawWindow();
    delay(kPressDelayMs);
    pressed = 0;
}

void Button::DrawPressed() {
    const int w = width;
    const int h = height;
    mouse.Hide();
    // The face moves one pixel down and to the right.
    const unsigned size = imagesize(x + 2, y + 2, x + w - 2, y + h - 2);
    if (size == 0xFFFF) {
        window_error("Button: Image too large to store.");
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    if (!block) {
        window_error("Button: Out of memory.");
    }
    getimage(x + 2, y + 2, x + w - 2, y + h - 2, std::span<uint8_t>(block.get(), size));
    putimage(x + 3, y + 3, std::span<const uint8_t>(block.get(), size), COPY_PUT);
    block.reset();
    // The frame with its colours exchanged looks sunken.
    draw_bevel(x, y, w, h, darkColour, lightColour);
    mouse.Show();
    pressed = 1;
}

int16_t Button::Fire(int16_t releaseMode) {
    if (releaseMode != 0) {
        Click();
        return 1;
    }
    DrawPressed();
    return 1;
}

int16_t Button::Poll(int16_t releaseMode) {
    // Step 1. A button left pressed waits to be redrawn.
    if (pressed != 0) {
        return 0;
    }
    int16_t taken = 0;
    // Step 2.
    mouse.Poll();
    // Step 3. While the pointer rests on the button, a press there takes it.
    while (kbhit() == 0 && Inside(mouse.x, mouse.y)) {
        mouse.Poll();
        if (mouse.buttons != 0 && Inside(mouse.x, mouse.y)) {
            if (releaseMode != 0) {
                Click();
                taken = Inside(mouse.x, mouse.y) ? 1 : 0;
            } else {
                DrawPressed();
                taken = 1;
            }
            break;
        }
    }
    // Step 4. A key: ours is taken, any other goes back for the next reader (an extended key
    // goes back as its scan code alone).
    if (kbhit() != 0) {
        int c = getch();
        if (c == 0) {
            c = getch();
        }
        if (c == static_cast<uint16_t>(hotKey)) {
            taken = Fire(releaseMode);
        } else {
            ungetch(c);
        }
    }
    // Step 5.
    return taken;
}

}  // namespace rw
