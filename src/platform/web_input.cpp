// The page's key values to BIOS codes, and page points to screen pixels.
#include "platform/web_input.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/keys.h"

namespace rw::web {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};
// The browser's names of the keys that are not characters (and the older short names some
// browsers still give).
constexpr NamedKey kNamedKeys[] = {
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Esc", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"ArrowUp", Key::Up},
    {"Up", Key::Up},
    {"ArrowDown", Key::Down},
    {"Down", Key::Down},
    {"ArrowLeft", Key::Left},
    {"Left", Key::Left},
    {"ArrowRight", Key::Right},
    {"Right", Key::Right},
    {"Home", Key::Home},
    {"End", Key::End},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {"Insert", Key::Insert},
    {"Delete", Key::Delete},
    {"Del", Key::Delete},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F4", Key::F4},
    {"F5", Key::F5},
    {"F6", Key::F6},
    {"F7", Key::F7},
    {"F8", Key::F8},
    {"F9", Key::F9},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
};

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The letter of a key with Ctrl or Alt: the character it gives, or, where the layout gives
// another (a Cyrillic letter, Alt's symbols on some systems), the key's place ("KeyA").
char letter_of(std::string_view key, std::string_view code) {
    if (key.size() == 1 && is_letter(key[0])) {
        return key[0];
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && is_letter(code[3])) {
        return code[3];
    }
    return 0;
}

}  // namespace

uint16_t bios_code_for_page_key(std::string_view key, std::string_view code, int mods) {
    if ((mods & kPageAltGraph) != 0) {
        mods &= kShift;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == key) {
            return bios_code(named.key, mods);
        }
    }
    const bool ctrl = (mods & kCtrl) != 0;
    const bool alt = (mods & kAlt) != 0;
    const bool printable = key.size() == 1 && key[0] >= 32 && key[0] <= 126;
    // Ctrl with Alt is AltGr on many layouts: a character it types is that character.
    if (ctrl && alt && printable && !is_letter(key[0])) {
        return bios_code_for_char(key[0]);
    }
    if (ctrl || alt) {
        const char letter = letter_of(key, code);
        return letter != 0 ? bios_code_ctrl_letter(letter) : 0;
    }
    return printable ? bios_code_for_char(key[0]) : 0;
}

void map_page_point(const CanvasRect& canvas, double page_x, double page_y, int* sx, int* sy) {
    // One axis: the pixel under the point, the edge pixel outside (and for what is no number).
    const auto pixel = [](double offset, double extent, int pixels) {
        const double p = extent > 0 ? std::floor(offset * pixels / extent) : 0;
        if (!(p > 0)) {
            return 0;
        }
        return p >= pixels - 1 ? pixels - 1 : static_cast<int>(p);
    };
    *sx = pixel(page_x - canvas.left, canvas.width, kScreenWidth);
    *sy = pixel(page_y - canvas.top, canvas.height, kScreenHeight);
}

}  // namespace rw::web
