// The interface between the platform layer and its two backends (SDL2 window, headless).
#pragma once

#include <atomic>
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

    // InputWaiting's pump, which the search's input check makes at every poll: pump_fast, unless
    // the backend has said that nothing can have come meanwhile (see quick_check_).
    void pump_for_search() {
        if (quick_check_.left != 0 &&
            quick_check_.count->load(std::memory_order_relaxed) == quick_check_.seen) {
            --quick_check_.left;
            return;
        }
        pump_fast();
    }

  protected:
    // A backend whose events another thread counts in a word of memory (the web page's program
    // in a thread of its own) answers the search's next `left` input checks without a call, as
    // long as the count stays at `seen`; then pump_fast does what it does on a clock.
    struct QuickCheck {
        const std::atomic<uint32_t>* count = nullptr;
        uint32_t seen = 0;
        uint32_t left = 0;  // 0: every check calls pump_fast
    };
    QuickCheck quick_check_;
};

// The backend in use; a built-in one (virtual clock, no input, no window) until one is set.
Backend& backend();
void set_backend(Backend* backend);  // nullptr returns to the built-in one

}  // namespace rw
