// Frame pacing in 1/60 s ticks of the monotonic clock.
#include "platform/frame_pacing.h"

#include <algorithm>

namespace rw {
namespace {

constexpr uint64_t kTicksPerSecond = 60;
constexpr uint64_t kMicroseconds = 1000000;

uint64_t tick_of(uint64_t us) {
    return us * kTicksPerSecond / kMicroseconds;
}

// The first microsecond of the tick.
uint64_t tick_start(uint64_t tick) {
    return (tick * kMicroseconds + kTicksPerSecond - 1) / kTicksPerSecond;
}

}  // namespace

bool FramePacer::Present_due(uint64_t now_us, bool pending) {
    const uint64_t tick = tick_of(now_us);
    if (!pending || tick == last_tick_) {
        return false;
    }
    last_tick_ = tick;
    return true;
}

uint64_t FramePacer::Next_wake(uint64_t now_us, bool pending, uint64_t until_us) const {
    if (!pending) {
        return until_us;
    }
    return std::min(until_us, tick_start(tick_of(now_us) + 1));
}

}  // namespace rw
