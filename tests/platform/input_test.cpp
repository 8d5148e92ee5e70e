// Keyboard and mouse on the headless backend: key tables, the character stream and its
// push-back, the mouse's Show/Hide nesting, limits, WaitEvent and the no-mouse case.
#include <atomic>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless_fixture.h"
#include "platform/keys.h"

namespace rw {
namespace {

using test::HeadlessTest;
using InputTest = HeadlessTest;

struct KeyCase {
    const char* name;
    uint16_t code;            // what the key produces
    uint16_t bios;            // expected BIOS code
    std::vector<int> stream;  // expected character stream values
};

class KeyTable : public HeadlessTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, BiosCodeAndCharacterStream) {
    const KeyCase& k = GetParam();
    EXPECT_EQ(k.code, k.bios);
    push_key(k.code);
    EXPECT_EQ(static_cast<uint16_t>(ReadKey()), k.bios);
    EXPECT_EQ(ReadKey(), 0);
    push_key(k.code);
    std::vector<int> stream;
    while (kbhit()) {
        stream.push_back(getch());
    }
    EXPECT_EQ(stream, k.stream);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(KeyCase{"F1", bios_code(Key::F1), 0x3B00, {0, 0x3B}},
                      KeyCase{"F10", bios_code(Key::F10), 0x4400, {0, 0x44}},
                      KeyCase{"F11", bios_code(Key::F11), 0x8500, {0, 0x85}},
                      KeyCase{"F12", bios_code(Key::F12), 0x8600, {0, 0x86}},
                      KeyCase{"ShiftF1", bios_code(Key::F1, kShift), 0x5400, {0, 0x54}},
                      KeyCase{"CtrlA", bios_code_ctrl_letter('A'), 0x1E01, {1}},
                      KeyCase{"CtrlZ", bios_code_ctrl_letter('z'), 0x2C1A, {26}},
                      KeyCase{"AltX", bios_code_alt_letter('x'), 0x2D00, {0, 0x2D}},
                      KeyCase{"Enter", bios_code(Key::Enter), 0x1C0D, {13}},
                      KeyCase{"Escape", bios_code(Key::Escape), 0x011B, {27}},
                      KeyCase{"Backspace", bios_code(Key::Backspace), 0x0E08, {8}},
                      KeyCase{"Tab", bios_code(Key::Tab), 0x0F09, {9}},
                      KeyCase{"Up", bios_code(Key::Up), 0x4800, {0, 0x48}},
                      KeyCase{"Down", bios_code(Key::Down), 0x5000, {0, 0x50}},
                      KeyCase{"Left", bios_code(Key::Left), 0x4B00, {0, 0x4B}},
                      KeyCase{"Delete", bios_code(Key::Delete), 0x5300, {0, 0x53}},
                      KeyCase{"LetterA", bios_code_for_char('a'), 0x1E61, {'a'}},
                      KeyCase{"CapitalQ", bios_code_for_char('Q'), 0x1051, {'Q'}},
                      KeyCase{"Digit5", bios_code_for_char('5'), 0x0635, {'5'}},
                      KeyCase{"Minus", bios_code_for_char('-'), 0x0C2D, {'-'}},
                      KeyCase{"Question", bios_code_for_char('?'), 0x353F, {'?'}},
                      KeyCase{"Semicolon", bios_code_for_char(';'), 0x273B, {';'}},
                      KeyCase{"Space", bios_code_for_char(' '), 0x3920, {' '}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(KeyCodes, CtrlLettersFollowTheScanCodeTable) {
    const uint8_t scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(bios_code_ctrl_letter(static_cast<char>('A' + i)), scans[i] * 256 + i + 1);
        EXPECT_EQ(bios_code_for_char(static_cast<char>('a' + i)), scans[i] * 256 + 'a' + i);
    }
    EXPECT_EQ(bios_code_ctrl_letter('E'), 0x1205);
    EXPECT_EQ(bios_code_ctrl_letter('Y'), 0x1519);
    EXPECT_EQ(bios_code_ctrl_letter('1'), 0);
    for (int c = 32; c < 127; ++c) {
        EXPECT_EQ(bios_code_for_char(static_cast<char>(c)) & 0xFF, c);
        EXPECT_NE(bios_code_for_char(static_cast<char>(c)) >> 8, 0) << c;
    }
}

TEST_F(InputTest, PushBackHoldsOneCharacterAndRefusesASecond) {
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(ungetch('x'), 'x');
    EXPECT_EQ(ungetch('y'), -1);  // refused: 'y' is lost
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(ReadKey(), 0);  // the BIOS read does not see a pushed-back character
    push_key(bios_code_for_char('z'));
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(getch(), 'z');
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(ungetch('w'), 'w');  // free again once read
    EXPECT_EQ(getch(), 'w');
}

TEST_F(InputTest, ScanCodeOfAnExtendedKeyCanBePushedBack) {
    // How a polled button passes on a function key it does not own.
    push_key(bios_code(Key::F5));
    push_key(bios_code_for_char('k'));
    ASSERT_EQ(getch(), 0);
    const int scan = getch();
    EXPECT_EQ(scan, 0x3F);
    EXPECT_EQ(ungetch(scan), scan);
    EXPECT_EQ(getch(), 0x3F);
    EXPECT_EQ(getch(), 'k');
}

TEST_F(InputTest, KeyBufferHoldsSixteenKeys) {
    for (int i = 0; i < InputState::kBufferSize; ++i) {
        EXPECT_TRUE(push_key(bios_code_for_char(static_cast<char>('a' + i))));
    }
    EXPECT_FALSE(push_key(bios_code_for_char('z')));
    for (int i = 0; i < InputState::kBufferSize; ++i) {
        EXPECT_EQ(ReadKey() & 0xFF, 'a' + i);
    }
    EXPECT_EQ(ReadKey(), 0);
}

TEST_F(InputTest, ShowAndHideNest) {
    EXPECT_FALSE(mouse.Visible());  // hidden after the reset
    mouse.Show();
    EXPECT_TRUE(mouse.Visible());
    mouse.Hide();
    mouse.Hide();
    mouse.Show();
    EXPECT_FALSE(mouse.Visible());  // one Hide still open
    mouse.Show();
    EXPECT_TRUE(mouse.Visible());
    mouse.Show();  // a Show too many is not counted
    mouse.Hide();
    EXPECT_FALSE(mouse.Visible());
}

TEST_F(InputTest, PollReadsPositionAndButtons) {
    move_pointer(123, 234);
    EXPECT_EQ(mouse.Poll(), 0);
    EXPECT_EQ(mouse.x, 123);
    EXPECT_EQ(mouse.y, 234);
    EXPECT_EQ(mouse.buttons, 0);
    press_buttons(2);
    EXPECT_EQ(mouse.Poll(), 1);
    EXPECT_EQ(mouse.buttons, 2);
    release_buttons(2);
    // A click between two polls is still seen, for a few polls, as a held button.
    press_buttons(1);
    release_buttons(1);
    for (int poll = 0; poll < 4; ++poll) {
        EXPECT_EQ(mouse.Poll(), 1) << poll;
        EXPECT_EQ(mouse.buttons, 1);
    }
    EXPECT_EQ(mouse.Poll(), 0);
    EXPECT_EQ(mouse.buttons, 0);
}

TEST_F(InputTest, WaitReleaseReturnsAtOnceWhenTheLastPollSawNoButton) {
    EXPECT_EQ(mouse.Poll(), 0);
    press_buttons(1);  // pressed after the poll
    mouse.WaitRelease();
    EXPECT_EQ(mouse.buttons, 0);
    EXPECT_EQ(input.buttons_down, 1);
    // With a button seen down it waits for the release the script gives.
    EXPECT_EQ(mouse.Poll(), 1);
    headless::script({headless::wait(200), headless::release(1)});
    const uint64_t before = now_us();
    mouse.WaitRelease();
    EXPECT_EQ(mouse.buttons, 0);
    EXPECT_GE(now_us() - before, 200000u);
}

TEST_F(InputTest, SetLimitsConfinesThePointer) {
    mouse.SetLimits(200, 100, 60, 50);  // given the wrong way round
    move_pointer(0, 0);
    mouse.Poll();
    EXPECT_EQ(mouse.x, 100);
    EXPECT_EQ(mouse.y, 50);
    move_pointer(1000, 1000);
    mouse.Poll();
    EXPECT_EQ(mouse.x, 200);
    EXPECT_EQ(mouse.y, 60);
    mouse.SetLimits(0, 639, 0, 479);
    move_pointer(639, 0);
    mouse.Poll();
    EXPECT_EQ(mouse.x, 639);
    EXPECT_EQ(mouse.y, 0);
}

TEST_F(InputTest, WaitEventGivesMouseAndKeyEvents) {
    headless::script(headless::click(100, 200));
    headless::script(headless::key(Key::F1));
    Event event{};
    WaitEvent(event);
    EXPECT_EQ(event.type, 1);
    EXPECT_EQ(event.x, 100);
    EXPECT_EQ(event.y, 200);
    EXPECT_EQ(event.buttons, 1);
    mouse.WaitRelease();
    WaitEvent(event);
    EXPECT_EQ(event.type, 2);
    EXPECT_EQ(event.x, -1);
    EXPECT_EQ(event.y, -1);
    EXPECT_EQ(event.buttons, 0);
    EXPECT_EQ(static_cast<uint16_t>(event.key), 0x3B00);
}

TEST_F(InputTest, InputWaitingSeesKeysAndButtonsWithoutTakingThem) {
    EXPECT_FALSE(InputWaiting());
    push_key(bios_code(Key::Escape));
    EXPECT_TRUE(InputWaiting());
    EXPECT_TRUE(InputWaiting());
    EXPECT_EQ(ReadKey(), 0x011B);
    EXPECT_FALSE(InputWaiting());
    press_buttons(1);
    EXPECT_TRUE(InputWaiting());
    EXPECT_EQ(mouse.Poll(), 1);
}

// A backend whose events another thread counts in a word of memory, as the web page's program
// in a thread of its own has them: each pump_fast lets the next three checks read the word alone.
class CountedBackend final : public Backend {
  public:
    std::atomic<uint32_t> count{0};  // moved on by the other thread at each event
    std::vector<uint16_t> arriving;  // the keys behind the count
    int fast_calls = 0;

    void pump() override {
        taken_ = count.load();
        for (const uint16_t key : arriving) {
            push_key(key);
        }
        arriving.clear();
    }
    void pump_fast() override {
        ++fast_calls;
        if (count.load() != taken_) {
            pump();
        }
        quick_check_ = QuickCheck{&count, taken_, 3};
    }
    void idle() override {}
    uint64_t now_us() override { return 0; }
    void wait_until_us(uint64_t) override {}
    int64_t time_of_day() override { return 0; }
    bool display_present() override { return false; }

  private:
    uint32_t taken_ = 0;
};

TEST_F(InputTest, InputWaitingReadsOnlyTheEventCountUntilItMoves) {
    Backend& headless = backend();
    CountedBackend counted;
    set_backend(&counted);
    EXPECT_FALSE(InputWaiting());
    EXPECT_EQ(counted.fast_calls, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(InputWaiting());
    }
    EXPECT_EQ(counted.fast_calls, 1);  // the three answered from the count
    EXPECT_FALSE(InputWaiting());
    EXPECT_EQ(counted.fast_calls, 2);
    // A key: the count moves on, and the next check takes it, however many were left.
    counted.arriving.push_back(bios_code(Key::Escape));
    counted.count.fetch_add(1);
    EXPECT_TRUE(InputWaiting());
    EXPECT_EQ(counted.fast_calls, 3);
    EXPECT_EQ(ReadKey(), 0x011B);
    // A key already taken is seen without a call; one read leaves nothing waiting.
    push_key(bios_code(Key::Enter));
    EXPECT_TRUE(InputWaiting());
    EXPECT_EQ(counted.fast_calls, 3);
    EXPECT_EQ(ReadKey(), 0x1C0D);
    EXPECT_FALSE(InputWaiting());
    set_backend(&headless);
}

TEST_F(InputTest, CloseRequestSetsTheFlagAndCallsTheHandler) {
    static int calls = 0;
    calls = 0;
    set_quit_handler([] { ++calls; });
    EXPECT_FALSE(quit_requested());
    request_quit();
    EXPECT_TRUE(quit_requested());
    EXPECT_EQ(calls, 1);
    clear_quit_request();
    EXPECT_FALSE(quit_requested());
    set_quit_handler(nullptr);
}

class NoMouseTest : public HeadlessTest {
  protected:
    headless::Config config() const override {
        headless::Config c;
        c.mouse = false;
        return c;
    }
};

TEST_F(NoMouseTest, MouseDoesNothingAndWaitEventGivesKeysOnly) {
    EXPECT_EQ(mouse.present, 0);
    mouse.Show();
    EXPECT_FALSE(mouse.Visible());
    press_buttons(1);
    EXPECT_EQ(mouse.Poll(), 0);
    EXPECT_EQ(mouse.buttons, 0);
    headless::script(headless::key(Key::Enter));
    Event event{};
    WaitEvent(event);
    EXPECT_EQ(event.type, 2);
    EXPECT_EQ(event.key, 0x1C0D);
    EXPECT_FALSE(InputWaiting());
}

}  // namespace
}  // namespace rw
