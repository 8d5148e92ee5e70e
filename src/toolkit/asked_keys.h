// What the screen on show waits for: the items of the menu shown or polled last (each chosen by
// its function key), or, while a box is up, its question's YES and NO or nothing more. The web
// page shows it as buttons for a player without a keyboard.
#pragma once

#include <array>
#include <span>
#include <string>

namespace rw {

enum class Asking { kNothing, kMenu, kQuestion, kBox };

struct AskedKeys {
    Asking asking = Asking::kNothing;
    // The menu's items by their words (the function key's label and the padding left out); item
    // i is function key i + 1, an empty entry no item.
    std::array<std::string, 10> menu_words;
    const void* menu = nullptr;  // the menu noted, for its end alone
};

// A menu shows or polls its items (not copied here: their words are).
void Note_menu(const void* menu, std::span<const char* const> items);
// A menu ends: when it was the one noted, nothing is asked any more.
void Forget_menu(const void* menu);
const AskedKeys& Asked_keys();

// While it lives, a box waits for its answer: a question (YES and NO) or another box. What was
// asked before comes back at its end.
class BoxAsking {
  public:
    explicit BoxAsking(bool question);
    ~BoxAsking();
    BoxAsking(const BoxAsking&) = delete;
    BoxAsking& operator=(const BoxAsking&) = delete;

  private:
    AskedKeys before_;
};

// A menu item's words: "Board Size:      13x13 F2" gives "Board Size: 13x13" (the function
// key's label at its end left out, runs of spaces made one).
std::string Menu_item_words(const char* item);

}  // namespace rw
