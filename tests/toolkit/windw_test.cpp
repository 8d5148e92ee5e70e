// Windw frames, panels and save-under; Button labels, keys, hit tests, press look and polling.
#include "toolkit/windw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/keys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
namespace hl = headless;

class WindwTest : public test::HeadlessTest {};

TEST_F(WindwTest, FrameAndFaceOfA100By50WindowAt10And20) {
    Windw w(10, 20, 100, 50, 0, 0);
    w.DrawWindow();
    // Outer lit line along the top and down the left, to the corners it starts from.
    EXPECT_EQ(getpixel(10, 20), 12);
    EXPECT_EQ(getpixel(60, 20), 12);
    EXPECT_EQ(getpixel(10, 45), 12);
    EXPECT_EQ(getpixel(10, 70), 12);
    // The shadow runs from (11, 70) to (110, 70) and up to (110, 20), over the lit corner.
    EXPECT_EQ(getpixel(11, 70), 4);
    EXPECT_EQ(getpixel(110, 70), 4);
    EXPECT_EQ(getpixel(110, 20), 4);
    EXPECT_EQ(getpixel(110, 45), 4);
    // The inner lines, one pixel in.
    EXPECT_EQ(getpixel(11, 21), 12);
    EXPECT_EQ(getpixel(108, 21), 12);
    EXPECT_EQ(getpixel(11, 69), 12);
    EXPECT_EQ(getpixel(12, 69), 4);
    EXPECT_EQ(getpixel(109, 69), 4);
    EXPECT_EQ(getpixel(109, 21), 4);
    // The face is exactly the bar (12, 22)-(108, 68).
    for (int y = 22; y <= 68; ++y) {
        for (int x = 12; x <= 108; ++x) {
            ASSERT_EQ(getpixel(x, y), 9) << x << "," << y;
        }
    }
    // Nothing outside columns 10..110 and rows 20..70.
    for (int x = 8; x <= 112; ++x) {
        EXPECT_EQ(getpixel(x, 19), 0);
        EXPECT_EQ(getpixel(x, 71), 0);
    }
    for (int y = 19; y <= 71; ++y) {
        EXPECT_EQ(getpixel(9, y), 0);
        EXPECT_EQ(getpixel(111, y), 0);
    }
}

TEST_F(WindwTest, SunkenPanelTenPixelsInside) {
    Windw w(10, 20, 100, 50, 1, 0);
    w.DrawWindow();
    // Dark along its top and left, lit along its bottom and right; the lit line ends on both
    // corners the dark one started from.
    EXPECT_EQ(getpixel(99, 30), 4);
    EXPECT_EQ(getpixel(20, 30), 4);
    EXPECT_EQ(getpixel(20, 59), 4);
    EXPECT_EQ(getpixel(20, 60), 12);
    EXPECT_EQ(getpixel(60, 60), 12);
    EXPECT_EQ(getpixel(100, 45), 12);
    EXPECT_EQ(getpixel(100, 30), 12);
    // Panel fill (21, 31)-(99, 59); the face around it.
    EXPECT_EQ(getpixel(21, 31), 8);
    EXPECT_EQ(getpixel(99, 59), 8);
    EXPECT_EQ(getpixel(19, 45), 9);
    EXPECT_EQ(getpixel(101, 45), 9);
}

TEST_F(WindwTest, SavingWindowPutsTheScreenBackExactly) {
    test::fill_pattern();
    const test::Pixels before = screen.pixels;
    {
        auto w = std::make_unique<Windw>(100, 90, 300, 160, 1, 1);
        w->DrawWindow();
        EXPECT_NE(screen.pixels, before);
    }
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(WindwTest, WindowWithoutSaveUnderOrWithNegativeFlagLeavesItsPicture) {
    for (int16_t flag : {int16_t{0}, int16_t{-1}}) {
        test::fill_pattern();
        {
            Windw w(50, 50, 80, 40, 0, flag);
            w.DrawWindow();
            EXPECT_EQ(w.savedArea != nullptr, flag != 0);
        }
        EXPECT_EQ(getpixel(60, 60), 9) << flag;
    }
}

TEST_F(WindwTest, RunKeepsTheEvent) {
    script(hl::key(Key::F1));
    Windw w(0, 0, 10, 10, 0, 0);
    EXPECT_EQ(w.Run(), 2);
    EXPECT_EQ(w.event.type, 2);
    EXPECT_EQ(static_cast<uint16_t>(w.event.key), 0x3B00);
    EXPECT_EQ(w.event.x, -1);
    EXPECT_EQ(w.event.buttons, 0);
}

TEST(CtrlKeyCodes, MatchTheKeyboardsCtrlLetters) {
    EXPECT_EQ(ctrlKeyCodes[0], 0x1E01);
    EXPECT_EQ(ctrlKeyCodes[25], 0x2C1A);
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_EQ(ctrlKeyCodes[c - 'A'], bios_code_ctrl_letter(c)) << c;
    }
}

// ---- Button labels and keys ----

struct LabelCase {
    const char* name;
    const char* label;
    const char* shown;
    uint16_t hotKey;
    uint16_t altKey;
    int underlined;  // index of the underlined letter, -1 none
};

class ButtonLabel : public test::HeadlessTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ButtonLabel, ShowsTheLabelUnderlinesTheLetterAndTakesItsKeys) {
    const LabelCase& c = GetParam();
    Button b(100, 100, 96, 32, c.label);
    b.DrawWindow();
    const int length = static_cast<int>(std::string(c.shown).size());
    const int tx = 100 + 48 - 4 * length;
    EXPECT_EQ(read_text(tx, 112, length, 1), c.shown);
    EXPECT_EQ(static_cast<uint16_t>(b.hotKey), c.hotKey);
    EXPECT_EQ(static_cast<uint16_t>(b.altKey), c.altKey);
    // The underline stands one clear row below the letters (whose last row is y + 19).
    for (int k = 0; k < length; ++k) {
        const bool line = getpixel(tx + 8 * k, 121) == 1 && getpixel(tx + 8 * k + 6, 121) == 1 &&
                          getpixel(tx + 8 * k + 7, 121) != 1;
        EXPECT_EQ(line, k == c.underlined) << k;
        for (int col = 0; col < 8; ++col) {
            EXPECT_NE(getpixel(tx + 8 * k + col, 120), 1) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ButtonLabel,
    ::testing::Values(LabelCase{"ExitHelp", "^EXIT HELP", "EXIT HELP", 0x1205, 0x011B, 0},
                      LabelCase{"Yes", "^YES", "YES", 0x1519, 0, 0},
                      LabelCase{"Ok", "^OK", "OK", 0x180F, 0x1C0D, 0},
                      LabelCase{"Cancel", "^CANCEL", "CANCEL", 0x2E03, 0x011B, 0},
                      LabelCase{"Previous", "^PREVIOUS", "PREVIOUS", 0x1910, 0x4800, 0},
                      LabelCase{"Next", "^NEXT", "NEXT", 0x310E, 0x5000, 0},
                      LabelCase{"ExitInfo", "^EXIT INFO", "EXIT INFO", 0x1205, 0x011B, 0},
                      LabelCase{"Info", "^INFO", "INFO", 0x1709, 0x3B00, 0},
                      LabelCase{"About", "^About", "About", 0x1E01, 0, 0},
                      LabelCase{"MarkInside", "Sa^ve", "Save", 0x2F16, 0, 2},
                      LabelCase{"NoMark", "EXIT", "EXIT", 0, 0x011B, -1},
                      LabelCase{"Empty", "", "", 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindwTest, DrawingAgainTakesTheLetterKeyBackButKeepsASetKeyOtherwise) {
    Button lettered(0, 0, "^YES");
    lettered.DrawWindow();
    lettered.SetHotKey(0x44);
    lettered.DrawWindow();
    EXPECT_EQ(static_cast<uint16_t>(lettered.hotKey), 0x1519);

    Button plain(100, 0, 20, 20, "");
    plain.DrawWindow();
    plain.SetHotKey(0x44);
    plain.DrawWindow();
    EXPECT_EQ(plain.hotKey, 0x44);
}

// ---- Hit test ----

Event mouse_event(int x, int y) {
    return Event{1, static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 0};
}
Event key_event(uint16_t key) {
    return Event{2, -1, -1, 0, static_cast<int16_t>(key)};
}

struct HitCase {
    const char* name;
    Event event;
    std::vector<hl::Step> after;  // what the mouse does once the press is seen
    int16_t expected;
    bool animated;
};

class ButtonHit : public test::HeadlessTest, public ::testing::WithParamInterface<HitCase> {};

// The button stands at (100, 100), 64 x 32: inside are columns 101..163 and rows 101..131.
TEST_P(ButtonHit, AnswersAndAnimates) {
    const HitCase& c = GetParam();
    Button b(100, 100, "^OK");
    b.DrawWindow();
    if (c.event.type == 1) {
        script(hl::move(c.event.x, c.event.y));
        script(hl::press());
        for (const auto& step : c.after) {
            script(step);
        }
        mouse.Poll();
        mouse.Poll();
    }
    const uint64_t start = now_us();
    EXPECT_EQ(b.HitTest(c.event), c.expected);
    // The press animation takes 150 ms of the clock.
    EXPECT_EQ(now_us() - start >= 150000, c.animated);
    EXPECT_EQ(b.pressed, 0);
    EXPECT_EQ(getpixel(100, 100), 12);  // drawn in its normal look again
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonHit,
    ::testing::Values(
        HitCase{"PressAndReleaseInside", mouse_event(130, 115), {hl::release()}, 1, true},
        HitCase{
            "ReleasedOutside", mouse_event(130, 115), {hl::move(300, 300), hl::release()}, 0, true},
        HitCase{"FirstInsidePixel", mouse_event(101, 101), {hl::release()}, 1, true},
        HitCase{"LastInsidePixel", mouse_event(163, 131), {hl::release()}, 1, true},
        HitCase{"LeftFrameLine", mouse_event(100, 115), {hl::release()}, 0, false},
        HitCase{"RightFrameLine", mouse_event(164, 115), {hl::release()}, 0, false},
        HitCase{"TopFrameLine", mouse_event(130, 100), {hl::release()}, 0, false},
        HitCase{"BottomFrameLine", mouse_event(130, 132), {hl::release()}, 0, false},
        HitCase{"LetterKey", key_event(0x180F), {}, 1, true},
        HitCase{"LabelKeyEnter", key_event(0x1C0D), {}, 1, true},
        HitCase{"OtherKey", key_event(0x011B), {}, 0, false},
        HitCase{"PlainLetterO", key_event(0x186F), {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindwTest, PressedLookMovesTheFaceAndSwapsTheBevel) {
    Button b(100, 100, "^OK");
    b.DrawWindow();
    const test::Pixels normal = screen.pixels;
    b.DrawPressed();
    EXPECT_EQ(b.pressed, 1);
    EXPECT_EQ(getpixel(100, 100), 4);
    EXPECT_EQ(getpixel(164, 132), 12);
    EXPECT_EQ(getpixel(101, 101), 4);
    EXPECT_EQ(getpixel(163, 131), 12);
    // The label moved one pixel right and down.
    const int tx = 100 + 32 - 8;
    EXPECT_EQ(read_text(tx + 1, 113, 2, 1), "OK");
    EXPECT_NE(read_text(tx, 112, 2, 1), "OK");
    for (int y = 103; y <= 130; ++y) {
        for (int x = 103; x <= 162; ++x) {
            ASSERT_EQ(getpixel(x, y), test::pixel_at(normal, x - 1, y - 1)) << x << "," << y;
        }
    }
}

// ---- Poll ----

TEST_F(WindwTest, PollLeavesAnotherKeyForTheNextReader) {
    Button b(100, 100, 20, 20, "");
    b.DrawWindow();
    b.SetHotKey(0x41);  // F7's scan code
    script(hl::chr('x'));
    script(hl::key(Key::F8));
    EXPECT_EQ(b.Poll(1), 0);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(b.Poll(1), 0);
    // Only the scan code of an extended key goes back.
    EXPECT_EQ(getch(), 0x42);
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(WindwTest, PollTakesItsKeyInEitherReleaseMode) {
    Button b(100, 100, 20, 20, "");
    b.DrawWindow();
    b.SetHotKey(0x41);
    script(hl::key(Key::F7));
    EXPECT_EQ(b.Poll(1), 1);
    EXPECT_EQ(b.pressed, 0);

    script(hl::key(Key::F7));
    EXPECT_EQ(b.Poll(0), 1);
    EXPECT_EQ(b.pressed, 1);
    // A button left pressed ignores polls and leaves the key alone.
    script(hl::key(Key::F7));
    EXPECT_EQ(b.Poll(0), 0);
    EXPECT_EQ(kbhit(), 1);
}

TEST_F(WindwTest, PollTakesAClickOnTheButton) {
    Button b(100, 100, 40, 40, "^GO");
    b.DrawWindow();
    auto poll = [&] { return b.Poll(1); };
    script(test::held_click(120, 120));
    script(hl::move(300, 300));
    EXPECT_EQ(test::poll_until_answer(poll), 1);
    test::finish_script();

    // Pressed on the button, let go elsewhere: the press animation, then nothing.
    script({hl::move(120, 120), hl::press(), hl::move(120, 120), hl::move(120, 120),
            hl::move(300, 300), hl::release()});
    const uint64_t start = now_us();
    EXPECT_EQ(test::poll_until_answer(poll), 0);
    EXPECT_GE(now_us() - start, 150000u);

    // The pointer elsewhere and no key: at once.
    EXPECT_EQ(b.Poll(1), 0);
}

}  // namespace
}  // namespace rw
