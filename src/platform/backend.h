// The interface between the platform layer and its two backends (SDL2 window, headless).
#pragma once

#include <cstdint>

namespace rw {

class Backend {
  public:
    virtual ~Backend() = default;
    // Fetches waiting input into the input state and presents the screen when it is due
    // (at most 60 frames a second, only when something changed).
    virtual void pump() = 0;
    // The same for InputWaiting, which the search calls very often: may skip the work when
    // the last pump was very recent.
    virtual void pump_fast() { pump(); }
    // A poll found nothing: the SDL backend sleeps about a millisecond (or until an event),
    // the headless one lets its virtual clock run a millisecond.
    virtual void idle() = 0;
    virtual uint64_t now_us() = 0;                  // monotonic clock
    virtual void wait_until_us(uint64_t when) = 0;  // pumps while waiting
    virtual int64_t time_of_day() = 0;              // seconds
    virtual bool display_present() = 0;             // a 640 x 480 16-colour screen can be shown
};

// The backend in use; a built-in one (virtual clock, no input, no window) until one is set.
Backend& backend();
void set_backend(Backend* backend);  // nullptr returns to the built-in one

}  // namespace rw
