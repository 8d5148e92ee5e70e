// What the screen on show waits for, as the last of its waiting loops noted it: the items of the
// menu polled last (each chosen by its function key), a question's YES and NO, or another box.
// The web page shows it as buttons for a player without a keyboard.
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
};

// A menu waits for a choice among items (not copied here: their words are).
void Note_menu_polled(std::span<const char* const> items);
// A box waits for its answer: a question (YES and NO) or another box.
void Note_box(bool question);
const AskedKeys& Asked_keys();

// A menu item's words: "Board Size:      13x13 F2" gives "Board Size: 13x13" (the function
// key's label at its end left out, runs of spaces made one).
std::string Menu_item_words(const char* item);

}  // namespace rw
