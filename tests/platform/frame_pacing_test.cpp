// Frame pacing: at most one frame a tick, and a frame drawn in the tick of the last one is shown
// at the start of the next tick even while the program waits much longer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame_pacing.h"

namespace rw {
namespace {

constexpr uint64_t kTickUs = 1000000 / 60;  // 16666, the tick is a third of a microsecond more

// The window's waiting loop on a virtual clock, as the SDL backend runs it: pump (which presents
// a due frame), then sleep until the pacer's next wake.
struct SimulatedWindow {
    FramePacer pacer;
    uint64_t now = 0;
    bool pending = false;
    std::vector<uint64_t> presents;

    void pump() {
        if (pacer.Present_due(now, pending)) {
            presents.push_back(now);
            pending = false;
        }
    }
    void wait_until(uint64_t when) {
        for (;;) {
            pump();
            if (now >= when) {
                return;
            }
            now = pacer.Next_wake(now, pending, when);
        }
    }
};

// A frame drawn just after a present, then a wait: the button press's 150 ms, the move
// animation's 1000 ms. The frame is shown at the start of the next tick, not at the wait's end.
TEST(FramePacing, AFrameDrawnInTheTickOfTheLastIsShownAtTheNextTick) {
    struct Case {
        uint64_t present_at, drawn_after, wait;
    };
    for (const Case c : {Case{5 * kTickUs + 1000, 100, 150000}, Case{1000, 15000, 1000000},
                         Case{600 * kTickUs + 10, 1, 30000}}) {
        SimulatedWindow w;
        w.now = c.present_at;
        w.pending = true;
        w.pump();
        ASSERT_EQ(w.presents.size(), 1u);
        w.now += c.drawn_after;
        w.pending = true;
        w.pump();  // the same tick: not yet
        ASSERT_EQ(w.presents.size(), 1u);
        const uint64_t start = w.now;
        w.wait_until(start + c.wait);
        ASSERT_EQ(w.presents.size(), 2u) << c.present_at;
        EXPECT_GT(w.presents[1], start);
        EXPECT_LE(w.presents[1] - c.present_at, kTickUs + 1) << c.present_at;
        EXPECT_EQ(w.presents[1] * 60 / 1000000, c.present_at * 60 / 1000000 + 1);
        EXPECT_EQ(w.now, start + c.wait);  // the wait itself still lasts as long as asked
    }
}

TEST(FramePacing, AtMostOneFrameATickAndNoEarlyWakeWithoutAFrame) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.Present_due(0, false));  // nothing changed: nothing to present
    EXPECT_TRUE(pacer.Present_due(100, true));
    EXPECT_FALSE(pacer.Present_due(kTickUs - 1, true));
    EXPECT_TRUE(pacer.Present_due(kTickUs + 1, true));
    EXPECT_EQ(pacer.Next_wake(kTickUs + 5, false, 900000), 900000u);
    EXPECT_EQ(pacer.Next_wake(kTickUs + 5, true, 900000), 33334u);  // the start of tick 2
    EXPECT_EQ(pacer.Next_wake(kTickUs + 5, true, 20000), 20000u);   // the wait ends first
    pacer.Reset();
    EXPECT_TRUE(pacer.Present_due(kTickUs + 2, true));
}

}  // namespace
}  // namespace rw
