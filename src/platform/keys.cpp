// The BIOS key codes of the keyboard (US layout scan codes) for named keys and characters.
#include "platform/keys.h"

#include <cstring>

namespace rw {

namespace {

// Indexed by the letter's position from 'a', so scan_code_of_letter serves either case with one
// subtraction.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the printable characters other than letters, unshifted and shifted forms.
struct CharScan {
    char plain;
    char shifted;
    uint8_t scan;
};
// Each entry lists both characters printed on one key, so both get the same scan code; space is
// listed as its own shifted form.
constexpr CharScan kCharScans[] = {
    {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04},  {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09},  {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'[', '{', 0x1A},  {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35},  {' ', ' ', 0x39},
};

// Per key: plain, Shift, Ctrl, Alt.
struct KeyCodes {
    uint16_t plain, shift, ctrl, alt;
};
// The rows follow the order of Key exactly, because bios_code indexes this table by the enum's
// value; F1 to F10 take one row each in turn.
constexpr KeyCodes kKeyCodes[] = {
    /* Enter     */ {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    /* Escape    */ {0x011B, 0x011B, 0x011B, 0x0100},
    /* Backspace */ {0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    /* Tab       */ {0x0F09, 0x0F00, 0x9400, 0xA500},
    /* Up        */ {0x4800, 0x4800, 0x8D00, 0x9800},
    /* Down      */ {0x5000, 0x5000, 0x9100, 0xA000},
    /* Left      */ {0x4B00, 0x4B00, 0x7300, 0x9B00},
    /* Right     */ {0x4D00, 0x4D00, 0x7400, 0x9D00},
    /* Home      */ {0x4700, 0x4700, 0x7700, 0x9700},
    /* End       */ {0x4F00, 0x4F00, 0x7500, 0x9F00},
    /* PageUp    */ {0x4900, 0x4900, 0x8400, 0x9900},
    /* PageDown  */ {0x5100, 0x5100, 0x7600, 0xA100},
    /* Insert    */ {0x5200, 0x5200, 0x9200, 0xA200},
    /* Delete    */ {0x5300, 0x5300, 0x9300, 0xA300},
    /* F1 .. F10 */ {0x3B00, 0x5400, 0x5E00, 0x6800},
    {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},
    /* F11, F12  */ {0x8500, 0x8700, 0x8900, 0x8B00},
    {0x8600, 0x8800, 0x8A00, 0x8C00},
};
// A Key added without its row here stops the build instead of reading past the table.
static_assert(sizeof kKeyCodes / sizeof kKeyCodes[0] == static_cast<size_t>(Key::F12) + 1);

}  // namespace

// The modifiers are checked Alt first, then Ctrl, then Shift: Ctrl+Alt+Up gives the Alt code, and
// Shift counts only when neither of the others is held.
uint16_t bios_code(Key key, int mods) {
    const KeyCodes& codes = kKeyCodes[static_cast<int>(key)];
    if (mods & kAlt) {
        return codes.alt;
    }
    if (mods & kCtrl) {
        return codes.ctrl;
    }
    if (mods & kShift) {
        return codes.shift;
    }
    return codes.plain;
}

// Gives 0 for anything but an ASCII letter, and callers take 0 as "no letter".
uint8_t scan_code_of_letter(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return kLetterScan[letter - 'a'];
    }
    if (letter >= 'A' && letter <= 'Z') {
        return kLetterScan[letter - 'A'];
    }
    return 0;
}

// The character byte is kept as given, so 'a' and 'A' share the scan code and differ only in the
// low byte; a character in neither table gives 0.
uint16_t bios_code_for_char(char c) {
    const uint8_t ch = static_cast<uint8_t>(c);
    if (const uint8_t scan = scan_code_of_letter(c); scan != 0) {
        return static_cast<uint16_t>(scan << 8 | ch);
    }
    for (const CharScan& entry : kCharScans) {
        // Either form of the key matches, which is why '!' gets the same scan code as '1'.
        if (entry.plain == c || entry.shifted == c) {
            return static_cast<uint16_t>(entry.scan << 8 | ch);
        }
    }
    return 0;
}

uint16_t bios_code_ctrl_letter(char letter) {
    const uint8_t scan = scan_code_of_letter(letter);
    if (scan == 0) {
        return 0;
    }
    // Ctrl letters run from 1 for A to 26 for Z whatever the case, so Ctrl+C puts 3 in the low
    // byte beside the scan code of C.
    const int index = (letter >= 'a' ? letter - 'a' : letter - 'A') + 1;
    return static_cast<uint16_t>(scan << 8 | index);
}

// A character that is not a letter has scan code 0 and so gives 0, the same as no key.
uint16_t bios_code_alt_letter(char letter) {
    return static_cast<uint16_t>(scan_code_of_letter(letter) << 8);
}

}  // namespace rw
