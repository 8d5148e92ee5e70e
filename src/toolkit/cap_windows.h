// Captioned windows: CapWindw (a title), CapTWindw (a centred message box, base of the
// dialogs), CapLTWindw (a pane of text lines) and CapButLTWindw (a pane with paging buttons).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/messages.h"
#include "toolkit/windw.h"

namespace rw {

class CapWindw : public Windw {
  public:
    static constexpr size_t kCaptionSize = 61;  // 60 characters and the end

    // captionStyle 0 writes the caption plainly near the top, otherwise in a raised box.
    CapWindw(int16_t x, int16_t y, int16_t width, int16_t height, int16_t hasPanel,
             int16_t saveUnder, const char* caption, int16_t captionStyle);

    void DrawWindow() override;
    // Draws the new caption over the old one (a boxed caption clears its box first).
    void SetCaption(const char* text);

    char caption[kCaptionSize];
    int16_t captionStyle;

  protected:
    void DrawCaption();
};

// The width of a message box with these texts: its longer line (the second when both are as
// long) or its caption, with 20 pixels each side, and never below the minimum.
int16_t message_box_width(const char* caption, const char* line1, const char* line2);

class CapTWindw : public CapWindw {
  public:
    // A 160-pixel-high message box, as wide as its longest text needs (180 at least); the
    // first form centres it, the second places it at (x, y). The lines are not copied.
    CapTWindw(const char* caption, const char* line1, const char* line2);
    CapTWindw(int16_t x, int16_t y, const char* caption, const char* line1, const char* line2);

    void DrawWindow() override;

    const char* line1;
    const char* line2;
    int16_t result = kResultNone;
    const char* memoryMessage = "Not enough memory for button creation.";

  protected:
    // Creates a dialog button; ends the program with memoryMessage when that fails.
    std::unique_ptr<Button> MakeButton(int16_t bx, int16_t by, const char* label);
};

class CapLTWindw : public CapWindw {
  public:
    CapLTWindw(int16_t x, int16_t y, int16_t width, int16_t height, int16_t hasPanel,
               int16_t saveUnder, const char* caption, int16_t captionStyle);

    // Clears the text area and writes the lines from the first until the pane is full or an
    // entry is empty.
    virtual void WriteLines(std::span<const char* const> lines);
    // Writes over line i (not cleared first); nothing when i is not a line of the pane.
    virtual void WriteLine(int16_t i, const char* text);
    virtual void ClearText();

    int16_t LineCount() const;  // (height - topMargin - bottomMargin) / 11

    int16_t topMargin;
    int16_t bottomMargin = 11;
    int16_t lineColour;
    int16_t lineStyle;
};

class CapButLTWindw : public CapLTWindw {
  public:
    static constexpr size_t kButtonLabelSize = 11;  // 10 characters and the end

    // label2 and label3 may be nullptr (or empty): fewer buttons, centred along the bottom.
    CapButLTWindw(int16_t x, int16_t y, int16_t width, int16_t height, int16_t hasPanel,
                  int16_t saveUnder, const char* caption, int16_t captionStyle, const char* label1,
                  const char* label2 = nullptr, const char* label3 = nullptr);
    ~CapButLTWindw() override;

    void DrawWindow() override;
    // Waits until a button with a known label is activated; answers its code. With
    // answerOtherEvents an event no button takes answers kResultOther (the event is in event).
    int16_t Run() override;

    char label1[kButtonLabelSize];
    char label2[kButtonLabelSize];
    char label3[kButtonLabelSize];
    int16_t result = kResultNone;
    bool answerOtherEvents = false;
    const char* memoryMessage = "Not enough memory for butn creation.";
    std::unique_ptr<Button> button1;
    std::unique_ptr<Button> button2;
    std::unique_ptr<Button> button3;
    int16_t buttonCount;
};

}  // namespace rw
