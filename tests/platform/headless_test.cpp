// The headless backend: virtual clock, retrace ticks, the paced input script, screenshots and
// the end of a run that waits for input the script never gives.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless_fixture.h"
#include "platform/keys.h"

namespace rw {
namespace {

using test::HeadlessTest;
using HeadlessBackendTest = HeadlessTest;

TEST_F(HeadlessBackendTest, DelaysAdvanceTheVirtualClockExactly) {
    const uint64_t t0 = now_us();
    const int64_t s0 = time_of_day();
    EXPECT_EQ(s0, 36000);
    delay(1000);
    EXPECT_EQ(now_us() - t0, 1000000u);
    EXPECT_EQ(time_of_day(), s0 + 1);
    delay(30);
    delay(0);
    delay(-5);
    EXPECT_EQ(now_us() - t0, 1030000u);
}

TEST_F(HeadlessBackendTest, RetraceWaitsEndOnSixtiethsOfASecond) {
    const uint64_t ticks0 = retrace_count();
    wait_retrace();
    EXPECT_EQ(now_us(), 16667u);  // the first tick after 0
    wait_retrace();               // called exactly on a tick: waits for the next one
    EXPECT_EQ(now_us(), 33334u);
    delay(5);
    wait_retrace();
    EXPECT_EQ(now_us(), 50000u);
    for (int i = 0; i < 57; ++i) {
        wait_retrace();
    }
    EXPECT_EQ(now_us(), 1000000u);  // 60 ticks make a second
    EXPECT_EQ(retrace_count() - ticks0, 60u);
    int seen = 0;
    set_retrace_observer([&] { ++seen; });
    wait_retrace();
    set_retrace_observer(nullptr);
    wait_retrace();
    EXPECT_EQ(seen, 1);
}

TEST_F(HeadlessBackendTest, ScriptWaitsHoldLaterSteps) {
    headless::script({headless::wait(500), headless::chr('a')});
    EXPECT_EQ(ReadKey(), 0);
    delay(498);
    EXPECT_EQ(ReadKey(), 0);  // 499 ms have passed
    delay(1);
    EXPECT_EQ(ReadKey() & 0xFF, 'a');
    EXPECT_EQ(headless::script_left(), 0u);
}

TEST_F(HeadlessBackendTest, ScriptedKeysArriveOneAtATimeAsTheyAreRead) {
    headless::script(headless::text("ok"));
    headless::script(headless::key(Key::Enter));
    headless::advance_ms(0);
    EXPECT_EQ(input.key_count, 1);  // typed as the program listens, not all at once
    EXPECT_EQ(getch(), 'o');
    EXPECT_EQ(getch(), 'k');
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(headless::script_left(), 0u);
}

TEST_F(HeadlessBackendTest, EachScriptedMouseStepIsSeenByAPoll) {
    // A drag: every move is seen by a poll while the button is held.
    headless::script({headless::move(10, 10), headless::press(1), headless::move(20, 10),
                      headless::move(30, 10), headless::release(1)});
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 8; ++i) {
        mouse.Poll();
        seen.emplace_back(mouse.x, mouse.buttons);
    }
    const std::vector<std::pair<int, int>> expected = {{10, 0}, {10, 1}, {20, 1}, {30, 1},
                                                       {30, 0}, {30, 0}, {30, 0}, {30, 0}};
    EXPECT_EQ(seen, expected);
}

// The system pointer leaving the window hides the program's pointer, which stays where it was
// and comes back with it; the screen is presented again at each change.
TEST_F(HeadlessBackendTest, ThePointerIsHiddenWhileTheSystemPointerIsOutsideTheWindow) {
    setpalette(1, 1);
    setrgbpalette(1, 0, 0, 63);
    setfillstyle(SOLID_FILL, 1);
    bar(0, 0, 639, 479);
    mouse.Show();
    std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
    auto pointer_drawn = [&argb] {
        present(argb.data(), true);
        return argb[77 * kScreenWidth + 123] == 0xFF000000u &&  // its black tip
               argb[79 * kScreenWidth + 124] == 0xFFFFFFFFu;    // its white inside
    };
    headless::script(
        {headless::move(123, 77), headless::leave(), headless::move(639, 479), headless::enter()});
    mouse.Poll();
    EXPECT_TRUE(pointer_drawn());
    mouse.Poll();  // the system pointer has left the window
    EXPECT_TRUE(screen.changed);
    EXPECT_FALSE(pointer_drawn());
    EXPECT_EQ(argb[77 * kScreenWidth + 123], 0xFF0000FFu);
    EXPECT_EQ(mouse.x, 123);
    EXPECT_EQ(mouse.y, 77);
    mouse.Poll();  // a last motion at the window's corner on the way out draws nothing either
    present(argb.data(), true);
    EXPECT_EQ(argb[479 * kScreenWidth + 639], 0xFF0000FFu);
    mouse.Poll();  // back in the window
    EXPECT_TRUE(screen.changed);
    move_pointer(123, 77);
    EXPECT_TRUE(pointer_drawn());
    // A hidden pointer stays hidden, in the window or out of it.
    mouse.Hide();
    EXPECT_FALSE(pointer_drawn());
}

// The feeder is asked for input only when the script is empty, sees whether the search or an
// idle poll asks, and its steps are delivered in the same look.
TEST_F(HeadlessBackendTest, TheFeederMakesStepsWhenTheScriptRunsOut) {
    std::vector<bool> asked;
    headless::script(headless::chr('a'));
    headless::set_feeder([&](bool searching) {
        asked.push_back(searching);
        if (asked.size() == 2) {
            headless::script(headless::chr('b'));
        }
    });
    EXPECT_EQ(ReadKey() & 0xFF, 'a');  // from the script: the feeder is not asked
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ReadKey(), 0);      // an idle poll asks once; nothing made
    EXPECT_TRUE(InputWaiting());  // the search's check asks and gets 'b' at once
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[0]);
    EXPECT_TRUE(asked[1]);
    EXPECT_EQ(input.key_count, 1);
    EXPECT_EQ(ReadKey() & 0xFF, 'b');  // a read that finds a key does not ask
    EXPECT_EQ(asked.size(), 2u);
    headless::set_feeder(nullptr);
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(HeadlessBackendTest, ScreenshotWritesThePresentedImage) {
    setpalette(1, 1);
    setrgbpalette(1, 63, 32, 0);
    setfillstyle(SOLID_FILL, 1);
    bar(10, 20, 29, 39);
    mouse.Show();
    move_pointer(600, 400);
    const std::string dir = ::testing::TempDir();
    const std::string plain = dir + "/rw_headless_shot.png";
    const std::string pointer = dir + "/rw_headless_shot_pointer.png";
    ASSERT_TRUE(headless::screenshot(plain));
    ASSERT_TRUE(headless::screenshot(pointer, true));
    std::vector<uint32_t> image;
    int w = 0, h = 0;
    ASSERT_TRUE(headless::read_png(plain, image, w, h));
    EXPECT_EQ(w, kScreenWidth);
    EXPECT_EQ(h, kScreenHeight);
    EXPECT_EQ(image[20 * kScreenWidth + 10], 0xFFFF8200u);
    EXPECT_EQ(image[39 * kScreenWidth + 29], 0xFFFF8200u);
    EXPECT_EQ(image[40 * kScreenWidth + 29], 0xFF000000u);
    EXPECT_EQ(image[401 * kScreenWidth + 601], 0xFF000000u);  // no pointer in this one
    ASSERT_TRUE(headless::read_png(pointer, image, w, h));
    EXPECT_EQ(image[402 * kScreenWidth + 601], 0xFFFFFFFFu);  // inside the pointer
    std::remove(plain.c_str());
    std::remove(pointer.c_str());
    EXPECT_FALSE(headless::screenshot(dir + "/no/such/folder/x.png"));
}

TEST(HeadlessDeathTest, WaitingForInputThatNeverComesEndsTheRun) {
    EXPECT_EXIT(
        {
            headless::Config config;
            config.idle_limit_ms = 2000;
            headless::start(config);
            headless::script({headless::key(Key::F1)});
            Event event{};
            WaitEvent(event);  // takes F1
            WaitEvent(event);  // nothing more will come
        },
        ::testing::ExitedWithCode(3), "waited 2000 ms for input");
}

TEST(HeadlessConfig, DisplayAndMouseCanBeAbsent) {
    headless::Config config;
    config.mouse = false;
    config.display = false;
    headless::start(config);
    EXPECT_EQ(mouse.present, 0);
    EXPECT_FALSE(backend().display_present());
    headless::stop();
    headless::start();
    EXPECT_NE(mouse.present, 0);
    EXPECT_TRUE(backend().display_present());
    headless::stop();
}

}  // namespace
}  // namespace rw
