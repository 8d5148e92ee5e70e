// Key codes in the BIOS form (scan code << 8 | character) for the keys the program knows.
#pragma once

#include <cstdint>

namespace rw {

// Keys that are not a printable character.
enum class Key {
    Enter,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};
enum KeyMods { kShift = 1, kCtrl = 2, kAlt = 4 };

uint16_t bios_code(Key key, int mods = 0);    // 0 for a combination the BIOS drops
uint16_t bios_code_for_char(char c);          // printable ASCII as typed (US layout scan code)
uint16_t bios_code_ctrl_letter(char letter);  // Ctrl+A .. Ctrl+Z: 1E01h .. 2C1Ah
uint16_t bios_code_alt_letter(char letter);   // Alt+A .. Alt+Z: scan code, character 0
uint8_t scan_code_of_letter(char letter);     // A..Z (either case), 0 otherwise

}  // namespace rw
