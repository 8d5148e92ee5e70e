// Captions, message boxes, text-line panes and paging panes.
#include "toolkit/cap_windows.h"

#include <cstring>

#include "platform/graphics.h"
#include "toolkit/asked_keys.h"

namespace rw {
namespace {

// Pixel spacing of a pane's text lines. With a boxed caption (topMargin 45), the default
// bottomMargin of 11 and height 320, LineCount gives (320 - 45 - 11) / 11 = 24 lines.
constexpr int kLineHeight = 11;
constexpr int kMessageBoxHeight = 160;
constexpr int kMinimumBoxWidth = 180;

// A null text counts as zero characters, so the width and centring arithmetic below works when a
// line is absent.
int text_length(const char* text) {
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

const char* or_empty(const char* text) {
    return text != nullptr ? text : "";
}

void default_text_style() {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

}  // namespace

// Each character is taken as 8 pixels, plus 20 on each side. Example: line1 of 3 characters, line2
// of 11 and a caption of 5 give 8 * 11 + 40 = 128; the caption's 80 does not exceed it, and 128 is
// raised to the minimum of 180.
int16_t message_box_width(const char* caption, const char* line1, const char* line2) {
    const int l1 = text_length(line1);
    const int l2 = text_length(line2);
    const int longer = l1 > l2 ? l1 : l2;
    int w = 8 * longer + 40;
    if (8 * text_length(caption) + 40 > w) {
        w = 8 * text_length(caption) + 40;
    }
    if (w < kMinimumBoxWidth) {
        w = kMinimumBoxWidth;
    }
    return static_cast<int16_t>(w);
}

// ---- CapWindw ----

CapWindw::CapWindw(int16_t x_, int16_t y_, int16_t width_, int16_t height_, int16_t hasPanel_,
                   int16_t saveUnder_, const char* caption_, int16_t captionStyle_)
    : Windw(x_, y_, width_, height_, hasPanel_, saveUnder_), captionStyle(captionStyle_) {
    copy_text(caption, sizeof caption, caption_);
}

// The frame goes first, so the caption is drawn on top of it.
void CapWindw::DrawWindow() {
    Windw::DrawWindow();
    DrawCaption();
}

// With captionStyle 0 nothing is cleared, so the new text lies over the old; a boxed caption's bar
// repaints the box face first.
void CapWindw::SetCaption(const char* text) {
    copy_text(caption, sizeof caption, text);
    DrawCaption();
}

void CapWindw::DrawCaption() {
    const int w = width;
    int row = 0;
    // The pointer stays hidden for the whole drawing and is shown again at the end, as in every
    // drawing method of this file.
    mouse.Hide();
    default_text_style();
    if (captionStyle == 0) {
        // Step 1. A plain caption near the top edge.
        setcolor(captionColour);
        row = y + 12;
    } else {
        // Step 2. A small raised box across the top.
        setcolor(lightColour);
        moveto(x + 20, y + 40);
        lineto(x + 20, y + 20);
        lineto(x + w - 20, y + 20);
        setcolor(darkColour);
        lineto(x + w - 20, y + 40);
        lineto(x + 20, y + 40);
        setfillstyle(SOLID_FILL, faceColour);
        bar(x + 21, y + 21, x + w - 21, y + 39);
        setcolor(textColour);
        row = y + 27;
    }
    // Step 3. Centred for the 8-pixel font.
    outtextxy(x + w / 2 - 4 * text_length(caption), row, caption);
    mouse.Show();
}

// ---- CapTWindw ----

CapTWindw::CapTWindw(const char* caption_, const char* line1_, const char* line2_)
    : CapWindw(0, 0, 0, kMessageBoxHeight, 1, 1, caption_, 1),
      line1(or_empty(line1_)),
      line2(or_empty(line2_)) {
    // The base constructor has already copied the caption and or_empty has made both lines
    // non-null, so the width can be measured here. x centres the box on column 320: width 180
    // gives x = 230.
    width = message_box_width(caption, line1, line2);
    x = static_cast<int16_t>(320 - width / 2);
    y = 164;
}

CapTWindw::CapTWindw(int16_t x_, int16_t y_, const char* caption_, const char* line1_,
                     const char* line2_)
    : CapWindw(0, 0, 0, kMessageBoxHeight, 1, 1, caption_, 1),
      line1(or_empty(line1_)),
      line2(or_empty(line2_)) {
    width = message_box_width(caption, line1, line2);
    x = x_;
    y = y_;
}

void CapTWindw::DrawWindow() {
    // Step 1. Frame, sunken panel, saved background and boxed caption.
    CapWindw::DrawWindow();
    // Step 2.
    mouse.Hide();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(textColour);
    // Step 3. Two lines, or one line in the middle.
    const int centre = x + width / 2;
    // An empty second line puts the single line at y + 62, between the two-line rows 56 and 70.
    if (line2[0] != '\0') {
        outtextxy(centre - 4 * text_length(line1), y + 56, line1);
        outtextxy(centre - 4 * text_length(line2), y + 70, line2);
    } else {
        outtextxy(centre - 4 * text_length(line1), y + 62, line1);
    }
    // Step 4.
    mouse.Show();
}

std::unique_ptr<Button> CapTWindw::MakeButton(int16_t bx, int16_t by, const char* label) {
    return make_part<Button>(memoryMessage, bx, by, label);
}

// ---- CapLTWindw ----

CapLTWindw::CapLTWindw(int16_t x_, int16_t y_, int16_t width_, int16_t height_, int16_t hasPanel_,
                       int16_t saveUnder_, const char* caption_, int16_t captionStyle_)
    : CapWindw(x_, y_, width_, height_, hasPanel_, saveUnder_, caption_, captionStyle_),
      topMargin(captionStyle_ == 0 ? 24 : 45),
      lineColour(textColour),
      lineStyle(captionStyle_) {}

// Negative results (margins taller than the window) are clamped to zero lines.
int16_t CapLTWindw::LineCount() const {
    const int n = (height - topMargin - bottomMargin) / kLineHeight;
    return static_cast<int16_t>(n > 0 ? n : 0);
}

void CapLTWindw::WriteLines(std::span<const char* const> lines) {
    // Step 1.
    const int n = LineCount();
    // Step 2.
    ClearText();
    // Step 3.
    mouse.Hide();
    // A nonzero lineStyle writes in altTextColour here, while WriteLine uses fieldTextColour.
    setcolor(lineStyle == 0 ? lineColour : altTextColour);
    default_text_style();
    // Step 4. Up to the first empty entry.
    for (int i = 0; i < n && static_cast<size_t>(i) < lines.size(); ++i) {
        if (lines[i] == nullptr || lines[i][0] == '\0') {
            break;
        }
        outtextxy(x + 14, y + topMargin + kLineHeight * i, lines[i]);
    }
    // Step 5.
    mouse.Show();
}

void CapLTWindw::WriteLine(int16_t i, const char* text) {
    // A null text or a line outside the pane is ignored without drawing anything.
    if (i < 0 || i >= LineCount() || text == nullptr) {
        return;
    }
    mouse.Hide();
    setcolor(lineStyle == 0 ? lineColour : fieldTextColour);
    default_text_style();
    outtextxy(x + 14, y + topMargin + kLineHeight * i, text);
    mouse.Show();
}

void CapLTWindw::ClearText() {
    mouse.Hide();
    setfillstyle(SOLID_FILL, panelColour);
    // The cleared bar spans the text area between the margins. Text starts at x + 14, inside the
    // bar's left edge at x + 11.
    bar(x + 11, y + topMargin, x + width - 11, y + height - bottomMargin);
    mouse.Show();
}

// ---- CapButLTWindw ----

CapButLTWindw::CapButLTWindw(int16_t x_, int16_t y_, int16_t width_, int16_t height_,
                             int16_t hasPanel_, int16_t saveUnder_, const char* caption_,
                             int16_t captionStyle_, const char* label1_, const char* label2_,
                             const char* label3_)
    : CapLTWindw(x_, y_, width_, height_, hasPanel_, saveUnder_, caption_, captionStyle_) {
    // Step 1. The text ends above the buttons.
    bottomMargin = 53;
    // Step 2.
    copy_text(label1, sizeof label1, label1_);
    // Empty labels after this copy decide the count below; label1 always counts as one button.
    copy_text(label2, sizeof label2, label2_);
    copy_text(label3, sizeof label3, label3_);
    // Example: labels "^PREVIOUS", empty and "^EXIT HELP" give 2 buttons, and the second button
    // carries the third label.
    buttonCount =
        static_cast<int16_t>(1 + (label2[0] != '\0' ? 1 : 0) + (label3[0] != '\0' ? 1 : 0));
    // Step 3. 80 x 32 buttons spread around the middle of the bottom edge.
    const int c = x + width / 2;
    // The buttons' top lies one pixel inside the 53-pixel bottom margin, below the last text line.
    const auto top = static_cast<int16_t>(y + height - 52);
    auto make = [&](int left, const char* label) {
        return make_part<Button>(memoryMessage, static_cast<int16_t>(left), top, int16_t{80},
                                 int16_t{32}, label);
    };
    // A missing second label moves the third one into second place.
    const char* second = label2[0] != '\0' ? label2 : label3;
    switch (buttonCount) {
        case 1:
            button1 = make(c - 40, label1);
            break;
        case 2:
            button1 = make(c - 86, label1);
            button2 = make(c + 6, second);
            break;
        default:
            button1 = make(c - 129, label1);
            button2 = make(c - 40, label2);
            button3 = make(c + 49, label3);
            break;
    }
}

CapButLTWindw::~CapButLTWindw() {
    // The buttons go first, so that the restored background covers them as well.
    button3.reset();
    button2.reset();
    button1.reset();
}

void CapButLTWindw::DrawWindow() {
    CapLTWindw::DrawWindow();
    for (Button* button : {button1.get(), button2.get(), button3.get()}) {
        if (button != nullptr) {
            button->DrawWindow();
        }
    }
}

int16_t CapButLTWindw::Run() {
    struct Code {
        int slot;
        const char* label;
        int16_t code;
    };
    // Both the slot and the label must match: "^OK" on the second button gives no code, so Run
    // keeps waiting.
    static constexpr Code kCodes[] = {
        {1, "^OK", kResultOk},
        {1, "^PREVIOUS", kResultPrevious},
        {2, "^NEXT", kResultNext},
        {3, "^EXIT HELP", kResultExitHelp},
        {3, "^EXIT INFO", kResultExitInfo},
    };
    // Step 1.
    result = kResultNone;
    // While Run waits, the asked keys show a box without a question; the guard's destructor puts
    // back what was asked before on every return.
    const BoxAsking asking(false);
    // Step 2. The first button that takes the event decides; an unknown label gives nothing.
    // An event no button takes goes back to a caller that answers them.
    while (result == kResultNone) {
        WaitEvent(event);
        Button* buttons[3] = {button1.get(), button2.get(), button3.get()};
        bool taken = false;
        // Only the first button that takes the event is looked at.
        for (int slot = 1; slot <= 3 && !taken; ++slot) {
            Button* button = buttons[slot - 1];
            if (button == nullptr || button->HitTest(event) == 0) {
                continue;
            }
            taken = true;
            for (const Code& entry : kCodes) {
                if (entry.slot == slot && std::strcmp(button->label, entry.label) == 0) {
                    result = entry.code;
                }
            }
        }
        // A button that takes the event but has an unknown label counts as taken, so even with
        // answerOtherEvents the loop goes on waiting.
        if (!taken && answerOtherEvents) {
            result = kResultOther;
        }
    }
    // Step 3.
    return result;
}

}  // namespace rw
