// CapMenu: a pane of up to ten items chosen by function key, by mouse or by Enter on the item
// under the pointer; polled with Select.
#pragma once

#include <cstdint>
#include <span>

#include "toolkit/cap_windows.h"

namespace rw {

// Codes of Select beyond the items 1 .. 10.
inline constexpr int16_t kMenuNothing = 0;
inline constexpr int16_t kMenuCtrlA = 59;
inline constexpr int16_t kMenuF11 = 75;
inline constexpr int16_t kMenuF12 = 76;

class CapMenu : public CapLTWindw {
  public:
    static constexpr int kMaxItems = 10;

    // height 0 makes the pane exactly as high as its items need; more than ten items end the
    // program.
    CapMenu(int16_t x, int16_t y, int16_t width, int16_t height, int16_t hasPanel,
            int16_t saveUnder, const char* caption, int16_t itemCount);
    ~CapMenu() override;

    // Keeps the item texts (not copied: they must outlive the menu) and writes them.
    void SetItems(std::span<const char* const> newItems);
    // Rewrites the items with item h in altTextColour; h = itemCount highlights none.
    void Highlight(int16_t h);
    // 0 at once when nothing happened; 1 .. 10 an item, 59 Ctrl+A, 75 F11, 76 F12.
    int16_t Select();
    // Whether the pointer is over the items (Select follows it there).
    bool PointerOnItems() const;
    // The item under the pointer (1 .. itemCount), 0 when the pointer is over none.
    int16_t PointerItem() const;

    const char* items[kMaxItems] = {};
    int16_t itemCount;
    // The last key a Select read and gave no item for (0 when it read none): the character, or
    // for an extended key its scan code with extended set. The menu does nothing with it; a
    // screen may give it a meaning of its own.
    int unused_key = 0;
    bool unused_extended = false;
    // Whether the item the last Select gave came from a key other than Enter (F7 gives item 7,
    // as a press on the seventh item does).
    bool by_function_key = false;

  private:
    bool InItemZone(int px, int py) const;
    bool InItemBand(int i, int px, int py) const;
};

}  // namespace rw
