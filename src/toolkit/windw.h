// Windw, the bevelled window every other window class derives from, and Button, its push button.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/input.h"

namespace rw {

// BIOS key codes of Ctrl+A .. Ctrl+Z: scan code << 8 | (letter - 'A' + 1).
extern const uint16_t ctrlKeyCodes[26];

// Button labels (without the '^') that bring a second key with them.
struct LabelKey {
    const char* label;
    uint16_t key;
};
extern const LabelKey labelKeys[8];

// Ends the program with a window-class failure, written onto the cleared screen.
[[noreturn]] void window_error(const char* text);

// Creates a window part on the heap; a failed allocation ends the program with the message.
template <class T, class... Args>
std::unique_ptr<T> make_part(const char* failure_message, Args&&... args) {
    T* part = new (std::nothrow) T(std::forward<Args>(args)...);
    if (part == nullptr) {
        window_error(failure_message);
    }
    return std::unique_ptr<T>(part);
}

// Copies at most size - 1 characters of text (nullptr reads as empty) and terminates.
void copy_text(char* destination, size_t size, const char* text);

class Windw {
  public:
    Windw(int16_t x, int16_t y, int16_t width, int16_t height, int16_t hasPanel, int16_t saveUnder);
    // Puts the saved screen area back when saveUnder is above zero.
    virtual ~Windw();
    Windw(const Windw&) = delete;
    Windw& operator=(const Windw&) = delete;

    // The raised frame, the face and the optional sunken panel; saves what it covers first.
    virtual void DrawWindow();
    // Waits for one input event and keeps it in event; answers its type.
    virtual int16_t Run();

    // The screen under the window (an image block), empty until a saving window is drawn.
    std::unique_ptr<uint8_t[]> savedArea;
    size_t savedSize = 0;
    int16_t x;
    int16_t y;
    int16_t width;  // the frame covers x .. x + width and y .. y + height
    int16_t height;
    int16_t hasPanel;
    int16_t saveUnder;  // non-zero: save when drawn; above zero: restore when deleted
    Event event{};
    int16_t lightColour = 12;
    int16_t darkColour = 4;
    int16_t faceColour = 9;
    int16_t panelColour = 8;
    int16_t captionColour = 13;
    int16_t textColour = 14;
    int16_t altTextColour = 1;
    int16_t labelColour = 1;
    int16_t fieldColour = 1;
    int16_t fieldTextColour = 15;

  protected:
    // Strictly inside the frame: the frame lines themselves are outside.
    bool Inside(int px, int py) const;
};

class Button : public Windw {
  public:
    static constexpr size_t kLabelSize = 20;  // 19 characters and the end

    Button(int16_t x, int16_t y, const char* label);  // 64 x 32
    Button(int16_t x, int16_t y, int16_t width, int16_t height, const char* label);

    // The normal look; takes the letter key from a '^' in the label and the second key from
    // labelKeys.
    void DrawWindow() override;
    void SetHotKey(int16_t key) { hotKey = key; }
    // 1 when the event activates the button (which then plays its press animation).
    int16_t HitTest(const Event& e);
    void Click();
    void DrawPressed();
    // Non-blocking check of mouse and keyboard for a button polled beside other controls;
    // releaseMode 0 leaves the button pressed.
    int16_t Poll(int16_t releaseMode);

    char label[kLabelSize];
    int16_t hotKey = 0;
    int16_t altKey = 0;
    int16_t pressed = 0;

  private:
    int16_t Fire(int16_t releaseMode);
};

}  // namespace rw
