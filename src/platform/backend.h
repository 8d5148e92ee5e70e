// The interface between the platform layer and its two backends (SDL2 window, headless).
#pragma once

#include <cstdint>

namespace rw {

class Backend {
public:
    virtual ~Backend() = default;
    // Fetches waiting input into the input state and presents the screen when it is due.
    // idle: the caller found nothing to do (the SDL backend then sleeps about a millisecond,
    // the headless one lets its virtual clock run a millisecond).
    virtual void pump(bool idle) = 0;
    virtual uint64_t now_us() = 0;                 // monotonic clock
    virtual void wait_until_us(uint64_t when) = 0; // pumps while waiting
    virtual int64_t time_of_day() = 0;             // seconds
    virtual bool display_present() = 0;            // a 640 x 480 16-colour screen can be shown
};

// The backend in use; a built-in one (virtual clock, no input, no window) until one is set.
Backend& backend();
void set_backend(Backend* backend);  // nullptr returns to the built-in one

}  // namespace rw
