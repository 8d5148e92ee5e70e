// What the screen on show waits for, noted by the menus and the boxes.
#include "toolkit/asked_keys.h"

#include <cctype>

namespace rw {
namespace {

// Never destroyed: menus that live until the program's end (the game screen's) forget
// themselves after the statics are gone.
AskedKeys& asked = *new AskedKeys;

bool is_key_label(const std::string& word) {
    if (word.size() < 2 || word.size() > 3 || word[0] != 'F') {
        return false;
    }
    for (size_t i = 1; i < word.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(word[i])) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string Menu_item_words(const char* item) {
    std::string words;
    std::string word;
    const auto end_word = [&] {
        if (!word.empty()) {
            words += (words.empty() ? "" : " ") + word;
            word.clear();
        }
    };
    for (const char* p = item; p != nullptr && *p != '\0'; ++p) {
        if (*p == ' ') {
            end_word();
        } else {
            word += *p;
        }
    }
    // The last word is the function key's label when it is one.
    if (!is_key_label(word)) {
        end_word();
    }
    return words;
}

void Note_menu(const void* menu, std::span<const char* const> items) {
    asked.asking = Asking::kMenu;
    asked.menu = menu;
    for (size_t i = 0; i < asked.menu_words.size(); ++i) {
        const char* item = i < items.size() ? items[i] : nullptr;
        asked.menu_words[i] = item != nullptr ? Menu_item_words(item) : std::string();
    }
}

void Forget_menu(const void* menu) {
    if (asked.menu == menu) {
        asked = AskedKeys{};
    }
}

const AskedKeys& Asked_keys() {
    return asked;
}

BoxAsking::BoxAsking(bool question) : before_(asked) {
    asked = AskedKeys{};
    asked.asking = question ? Asking::kQuestion : Asking::kBox;
}

BoxAsking::~BoxAsking() {
    asked = before_;
}

}  // namespace rw
