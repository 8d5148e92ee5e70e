// CapMenu: item layout, highlighting and the Select poll.
#include "toolkit/menu.h"

#include "platform/graphics.h"
#include "toolkit/asked_keys.h"

namespace rw {
namespace {

constexpr int kLineHeight = 11;

// Maps a character-stream value (an extended key already reduced to its scan code) to a menu
// code. The semicolon counts as F1 (and 'A' as F7): the value alone decides, which is what the
// single-character push-back of the polled buttons relies on.
int16_t map_key(int value, int16_t highlighted) {
    if (value == 13) {
        return highlighted >= 0 ? static_cast<int16_t>(highlighted + 1) : kMenuNothing;
    }
    if (value == 0x85) {
        return kMenuF11;
    }
    if (value == 0x86) {
        return kMenuF12;
    }
    if (value == 1) {
        return kMenuCtrlA;
    }
    if (value >= 0x3B && value <= 0x44) {
        return static_cast<int16_t>(value - 0x3B + 1);
    }
    return kMenuNothing;
}

// One key from the character stream, the second character for an extended key (then
// *extended is set).
int read_stream_key(bool* extended) {
    int c = getch();
    *extended = c == 0;
    if (c == 0) {
        c = getch();
    }
    return c;
}

}  // namespace

CapMenu::CapMenu(int16_t x_, int16_t y_, int16_t width_, int16_t height_, int16_t hasPanel_,
                 int16_t saveUnder_, const char* caption_, int16_t itemCount_)
    : CapLTWindw(x_, y_, width_, height_, hasPanel_, saveUnder_, caption_, 0) {
    // Step 2.
    if (itemCount_ > kMaxItems) {
        window_error("CapMenu: Too many items for menu.");
    }
    itemCount = itemCount_ > 0 ? itemCount_ : 0;
    // Step 3. Just high enough for the items.
    if (height_ == 0) {
        height = static_cast<int16_t>(kLineHeight * itemCount + topMargin + kLineHeight);
    }
}

void CapMenu::SetItems(std::span<const char* const> newItems) {
    for (int i = 0; i < kMaxItems; ++i) {
        items[i] =
            i < itemCount && static_cast<size_t>(i) < newItems.size() ? newItems[i] : nullptr;
    }
    WriteLines(std::span<const char* const>(items, static_cast<size_t>(itemCount)));
    Note_menu(this, std::span<const char* const>(items, static_cast<size_t>(itemCount)));
}

CapMenu::~CapMenu() {
    Forget_menu(this);
}

void CapMenu::Highlight(int16_t h) {
    mouse.Hide();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    for (int i = 0; i < itemCount; ++i) {
        if (items[i] == nullptr) {
            continue;
        }
        // Over the same text: only its colour changes.
        setcolor(i == h ? altTextColour : textColour);
        outtextxy(x + 14, y + topMargin + kLineHeight * i, items[i]);
    }
    setcolor(textColour);
    mouse.Show();
}

bool CapMenu::InItemZone(int px, int py) const {
    return x + 12 < px && px < x + width - 12 && y + 24 < py && py <= y + height - 12;
}

bool CapMenu::PointerOnItems() const {
    return InItemZone(mouse.x, mouse.y);
}

int16_t CapMenu::PointerItem() const {
    for (int i = 0; i < itemCount; ++i) {
        if (InItemBand(i, mouse.x, mouse.y)) {
            return static_cast<int16_t>(i + 1);
        }
    }
    return 0;
}

bool CapMenu::InItemBand(int i, int px, int py) const {
    const int top = y + 24 + kLineHeight * i;
    return x + 12 < px && px < x + width - 12 && top <= py && py <= top + 10;
}

int16_t CapMenu::Select() {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // Step 1. The highlight of one call is not carried to the next.
    int16_t code = kMenuNothing;
    int16_t highlighted = -1;
    bool redraw = false;
    unused_key = 0;
    unused_extended = false;
    by_function_key = false;
    Note_menu(this, std::span<const char* const>(items, static_cast<size_t>(itemCount)));
    // A key that gives no item is kept for the screen to read.
    const auto take_key = [this](int16_t h) {
        bool extended = false;
        const int key = read_stream_key(&extended);
        const int16_t mapped = map_key(key, h);
        if (mapped == kMenuNothing) {
            unused_key = key;
            unused_extended = extended;
        }
        by_function_key = mapped != kMenuNothing && key != 13;
        return mapped;
    };
    mouse.Poll();
    // Step 2. While the pointer is over the items, follow it.
    while (code == kMenuNothing && InItemZone(mouse.x, mouse.y)) {
        mouse.Poll();
        for (int i = 0; i < kMaxItems; ++i) {
            if (InItemBand(i, mouse.x, mouse.y) && i < itemCount && i != highlighted) {
                highlighted = static_cast<int16_t>(i);
                Highlight(highlighted);
            }
        }
        // A click counts where the button is let go: on the item it was pressed on.
        mouse.Poll();
        if (mouse.buttons != 0 && highlighted >= 0) {
            mouse.WaitRelease();
            if (InItemBand(highlighted, mouse.x, mouse.y)) {
                code = static_cast<int16_t>(highlighted + 1);
            }
        }
        if (code == kMenuNothing && kbhit() != 0) {
            code = take_key(highlighted);
        }
        redraw = true;
    }
    // Step 3. A key with the pointer elsewhere; Enter means nothing then.
    if (code == kMenuNothing && kbhit() != 0) {
        code = take_key(-1);
    }
    // Step 4.
    if (redraw) {
        Highlight(itemCount);
    }
    // Step 5.
    return code;
}

}  // namespace rw
