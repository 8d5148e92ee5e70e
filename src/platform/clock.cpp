// Delays, the 60 Hz retrace wait and the time of day, all through the backend's clock.
#include "platform/clock.h"

#include <utility>

#include "platform/backend.h"

namespace rw {

namespace {

struct ClockState {
    uint64_t retraces = 0;
    std::function<void()> observer;
};

ClockState& clock_state() {
    static ClockState state;
    return state;
}

}  // namespace

void delay(int milliseconds) {
    Backend& b = backend();
    if (milliseconds <= 0) {
        b.pump();
        return;
    }
    b.wait_until_us(b.now_us() + static_cast<uint64_t>(milliseconds) * 1000);
}

void wait_retrace() {
    Backend& b = backend();
    // Tick k starts at k / 60 s; wait for the first one after now.
    const uint64_t now = b.now_us();
    const uint64_t tick = now * kRetraceHz / 1000000 + 1;
    const uint64_t when = (tick * 1000000 + kRetraceHz - 1) / kRetraceHz;
    b.wait_until_us(when);
    ClockState& state = clock_state();
    ++state.retraces;
    if (state.observer) {
        state.observer();
    }
}

int64_t time_of_day() {
    return backend().time_of_day();
}

uint64_t now_us() {
    return backend().now_us();
}

uint64_t retrace_count() {
    return clock_state().retraces;
}

void set_retrace_observer(std::function<void()> observer) {
    clock_state().observer = std::move(observer);
}

}  // namespace rw
