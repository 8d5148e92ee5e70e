// The web page's input as the program sees it: key values of the page to BIOS codes (with the
// page's Alt+letter for the Ctrl+letter the browser keeps), and page points to screen pixels
// through the canvas's rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/keys.h"
#include "platform/web_input.h"

namespace rw {
namespace {

struct KeyCase {
    const char* name;
    const char* key;   // KeyboardEvent.key
    const char* code;  // KeyboardEvent.code
    int mods;
    uint16_t bios;
};

class PageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PageKeys, GiveTheirBiosCodes) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(web::bios_code_for_page_key(c.key, c.code, c.mods), c.bios)
        << "key \"" << c.key << "\" code " << c.code << " mods " << c.mods;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeys,
    ::testing::Values(
        // Typed characters, as the layout gives them.
        KeyCase{"LetterLower", "e", "KeyE", 0, 0x1265},
        KeyCase{"LetterShifted", "E", "KeyE", kShift, 0x1245},
        KeyCase{"Digit", "5", "Digit5", 0, 0x0635},
        KeyCase{"KeypadDigitWithNumLock", "8", "Numpad8", 0, 0x0938},
        KeyCase{"Minus", "-", "Minus", 0, 0x0C2D}, KeyCase{"Space", " ", "Space", 0, 0x3920},
        KeyCase{"ShiftedSymbol", "@", "Digit2", kShift, 0x0340},
        KeyCase{"OtherLayoutLetter", "z", "KeyY", 0, 0x2C7A},
        // Named keys, with their Shift, Ctrl and Alt forms.
        KeyCase{"Enter", "Enter", "Enter", 0, 0x1C0D},
        KeyCase{"KeypadEnter", "Enter", "NumpadEnter", 0, 0x1C0D},
        KeyCase{"Escape", "Escape", "Escape", 0, 0x011B},
        KeyCase{"OldEscape", "Esc", "Escape", 0, 0x011B},
        KeyCase{"Backspace", "Backspace", "Backspace", 0, 0x0E08},
        KeyCase{"Tab", "Tab", "Tab", 0, 0x0F09}, KeyCase{"ShiftTab", "Tab", "Tab", kShift, 0x0F00},
        KeyCase{"Up", "ArrowUp", "ArrowUp", 0, 0x4800},
        KeyCase{"KeypadUpWithoutNumLock", "ArrowUp", "Numpad8", 0, 0x4800},
        KeyCase{"Down", "ArrowDown", "ArrowDown", 0, 0x5000},
        KeyCase{"Left", "ArrowLeft", "ArrowLeft", 0, 0x4B00},
        KeyCase{"Right", "ArrowRight", "ArrowRight", 0, 0x4D00},
        KeyCase{"Home", "Home", "Home", 0, 0x4700}, KeyCase{"End", "End", "End", 0, 0x4F00},
        KeyCase{"PageUp", "PageUp", "PageUp", 0, 0x4900},
        KeyCase{"PageDown", "PageDown", "PageDown", 0, 0x5100},
        KeyCase{"Insert", "Insert", "Insert", 0, 0x5200},
        KeyCase{"Delete", "Delete", "Delete", 0, 0x5300}, KeyCase{"F1", "F1", "F1", 0, 0x3B00},
        KeyCase{"F5", "F5", "F5", 0, 0x3F00}, KeyCase{"F10", "F10", "F10", 0, 0x4400},
        KeyCase{"F11", "F11", "F11", 0, 0x8500}, KeyCase{"F12", "F12", "F12", 0, 0x8600},
        KeyCase{"ShiftF1", "F1", "F1", kShift, 0x5400},
        // Ctrl with a letter, and Alt with a letter for the same (the browser keeps Ctrl+N,
        // the NO buttons' key).
        KeyCase{"CtrlY", "y", "KeyY", kCtrl, 0x1519},
        KeyCase{"CtrlShiftA", "A", "KeyA", kCtrl | kShift, 0x1E01},
        KeyCase{"AltN", "n", "KeyN", kAlt, 0x310E}, KeyCase{"AltA", "a", "KeyA", kAlt, 0x1E01},
        KeyCase{"AltLetterGivingASymbol", "\xc3\xa5", "KeyA", kAlt, 0x1E01},
        KeyCase{"CtrlOnCyrillicLayout", "\xd1\x84", "KeyA", kCtrl, 0x1E01},
        KeyCase{"AltGrSymbol", "@", "KeyQ", kCtrl | kAlt, 0x0340},
        // AltGr as the browser says it is held: Windows sets Ctrl and Alt with it, and a letter
        // it types (Polish AltGr+A) is no Ctrl+A, nor is AltGr with a letter that types nothing
        // else; AltGr with Enter is Enter. Without the AltGraph state right Alt stays Alt.
        KeyCase{"AltGraphLetterIsNoCtrlLetter", "\xc4\x85", "KeyA",
                kCtrl | kAlt | web::kPageAltGraph, 0},
        KeyCase{"AltGraphSymbol", "@", "KeyQ", kCtrl | kAlt | web::kPageAltGraph, 0x0340},
        KeyCase{"AltGraphPlainLetter", "q", "KeyQ", kCtrl | kAlt | web::kPageAltGraph, 0x1071},
        KeyCase{"AltGraphShiftedLetter", "Q", "KeyQ", kCtrl | kAlt | kShift | web::kPageAltGraph,
                0x1051},
        KeyCase{"AltGraphEnter", "Enter", "Enter", kCtrl | kAlt | web::kPageAltGraph, 0x1C0D},
        KeyCase{"AltGraphLinuxAlone", "\xc4\x85", "KeyA", web::kPageAltGraph, 0},
        // What the program has no key for.
        KeyCase{"CtrlDigit", "1", "Digit1", kCtrl, 0}, KeyCase{"AltDigit", "1", "Digit1", kAlt, 0},
        KeyCase{"Shift", "Shift", "ShiftLeft", kShift, 0},
        KeyCase{"Control", "Control", "ControlLeft", kCtrl, 0},
        KeyCase{"DeadKey", "Dead", "BracketLeft", 0, 0},
        KeyCase{"NonAsciiCharacter", "\xc3\xa9", "Digit2", 0, 0},
        KeyCase{"Unidentified", "Unidentified", "", 0, 0}, KeyCase{"Empty", "", "", 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(PagePoints, MapThroughTheCanvasRectangle) {
    int x = -1, y = -1;
    // Twice the size, 100 and 20 pixels from the page's corner.
    const web::CanvasRect doubled{100, 20, 1280, 960};
    web::map_page_point(doubled, 100, 20, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    web::map_page_point(doubled, 101.9, 21.9, &x, &y);  // still the first pixel
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    web::map_page_point(doubled, 102, 22, &x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    web::map_page_point(doubled, 100 + 2 * 639 + 1.5, 20 + 2 * 479 + 1.5, &x, &y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    // At a fraction of a pixel per screen pixel (a high-density display at its own scale).
    const web::CanvasRect fraction{0, 0, 426.6667, 320};
    web::map_page_point(fraction, 213.4, 160.1, &x, &y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
}

TEST(PagePoints, OutsideTheCanvasStayAtItsEdge) {
    int x = -1, y = -1;
    const web::CanvasRect canvas{50, 50, 640, 480};
    web::map_page_point(canvas, 0, 0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    web::map_page_point(canvas, 5000, 5000, &x, &y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    web::map_page_point(canvas, 300, -20, &x, &y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 0);
    // A canvas not laid out yet, and points that are no number, give the corner.
    web::map_page_point(web::CanvasRect{0, 0, 0, 0}, 10, 10, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    web::map_page_point(canvas, std::nan(""), std::nan(""), &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace rw
