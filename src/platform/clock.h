// Time: millisecond delays, the 60 Hz retrace wait, the time of day. Each lets the backend pump
// its events and present the screen.
#pragma once

#include <cstdint>
#include <functional>

namespace rw {

constexpr int kRetraceHz = 60;

void delay(int milliseconds);  // blocking wait (virtual time in the headless backend)
void wait_retrace();           // returns at the next 1/60 s tick
int64_t time_of_day();         // seconds (wall clock, or the headless virtual clock)
uint64_t now_us();             // monotonic microseconds of the backend's clock
uint64_t retrace_count();      // retrace waits so far
// Called at each retrace wait, just before it returns (tests record the DAC per frame).
void set_retrace_observer(std::function<void()> observer);

}  // namespace rw
