// The web backend in a thread of its own beside the page's (RUNEWARD_WEB_THREADS): every call
// into the page's script runs on the page's thread while this one waits; the page counts its
// events in a word of the program's memory, which the search's input check reads without ever
// stopping, and a wait blocks on that word until an event or its time comes.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/input.h"
#include "platform/web_backend.h"
#include "platform/web_page_backend.h"

namespace rw::web {
namespace {

// clang-format off

// The page's word that counts its events (it adds one and wakes this thread at each).
EM_JS(void, page_count_events_in, (uint32_t* word), {
    Module.rwPage.countEventsIn(HEAP32, word >> 2);
});
// The two words of a driven measure's steps (the program reached, the driver released).
EM_JS(void, page_steps_in, (uint32_t* words), { Module.rwPage.stepsIn(HEAP32, words >> 2); });
// Begins a copy of data/ into the browser's storage; sets the word to 1 (and wakes this thread)
// once it, and any under way, has ended.
EM_JS(void, page_begin_sync, (uint32_t* done), {
    Module.rwPage.syncNow().then(() => {
        Atomics.store(HEAP32, done >> 2, 1);
        Atomics.notify(HEAP32, done >> 2);
    });
});
// The page's time origin on the common clock (ms), and this thread's clock on it: the page's
// clock read from this thread.
EM_JS(double, page_time_origin, (), { return performance.timeOrigin; });
EM_JS(double, common_clock_ms, (), { return performance.timeOrigin + performance.now(); });

// clang-format on

// The page's events, counted by the page (it adds one at each and wakes this thread).
std::atomic<uint32_t> page_events{0};
static_assert(std::atomic<uint32_t>::is_always_lock_free && sizeof(page_events) == 4);
// Set by the page once a copy of data/ into the browser's storage has ended.
std::atomic<uint32_t> page_synced{0};
// A driven measure's steps: the step this thread has reached, and the one the driver released.
std::atomic<uint32_t> step_words[2] = {};
static_assert(sizeof step_words == 8);

// Reading the page's clock is a call out of the program: the search's input check reads it only
// at every so many of its calls (a few hundred microseconds apart; here the clock only paces the
// frames, a key or a click is seen at once), and the time of day comes from the last reading.
constexpr uint32_t kChecksPerClockRead = 128;

void run_call(const std::function<void()>* call) {
    (*call)();
}

class ThreadedBackend final : public PageBackend {
  public:
    void pump_fast() override;
    double page_now_ms() override { return common_clock_ms() - page_origin_ms_; }

  private:
    void reach_page() override;
    bool take_events() override;
    void wait_for_page(int ms) override;
    void give_turn() override {}
    void arm_quick_check();

    double page_origin_ms_ = 0;   // the page's time origin on this thread's common clock
    uint32_t events_taken_ = 0;   // the page's count of events when they were last taken
    bool page_has_more_ = false;  // the page kept events back for want of room
};

ThreadedBackend the_backend;

void ThreadedBackend::reach_page() {
    on_page([this] { page_origin_ms_ = page_time_origin(); });
    events_taken_ = page_events.load();
    on_page([] { page_count_events_in(reinterpret_cast<uint32_t*>(&page_events)); });
}

// Keys are taken while the key buffer has room; the rest wait in the page's queue (the page may
// queue keys faster than this thread reads them, as a person types ahead while the program is
// busy). The page is asked only when it has counted an event since the last time, or when it
// still had some.
bool ThreadedBackend::take_events() {
    bool had_event = false;
    for (uint32_t counted; (counted = page_events.load()) != events_taken_ || page_has_more_;) {
        events_taken_ = counted;
        page_has_more_ = false;
        int left = 0;
        while (take_from_page(InputState::kBufferSize - input.key_count, &left)) {
            had_event = true;
        }
        if (left > 0) {
            page_has_more_ = true;
            break;
        }
    }
    return had_event;
}

void ThreadedBackend::wait_for_page(int ms) {
    const uint32_t counted = page_events.load();
    if (counted == events_taken_) {
        emscripten_futex_wait(&page_events, counted, ms);
    }
}

// The search's input check comes here when the page has counted an event since the last pump,
// or after the checks answered from the count alone (see arm_quick_check): an event is taken at
// once, and the clock is read at every kChecksPerClockRead checks.
void ThreadedBackend::pump_fast() {
    if (!is_open()) {
        return;
    }
    const struct Arm {
        ThreadedBackend* backend;
        ~Arm() { backend->arm_quick_check(); }
    } arm{this};
    if (page_events.load(std::memory_order_relaxed) != events_taken_ || page_has_more_) {
        pump();
        return;
    }
    if (now_us() - last_yield_us_ < kSearchYieldGapUs) {
        return;
    }
    search_turn();
}

// The next kChecksPerClockRead - 1 input checks read only the page's count of events, as long
// as it stays where it was when the events were last taken (none while the page kept some back).
void ThreadedBackend::arm_quick_check() {
    quick_check_.count = &page_events;
    quick_check_.seen = events_taken_;
    quick_check_.left = page_has_more_ ? 0 : kChecksPerClockRead - 1;
}

}  // namespace

void on_page(const std::function<void()>& call) {
    emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, run_call, &call);
}

PageBackend& page_backend() {
    return the_backend;
}

void share_steps() {
    on_page([] { page_steps_in(reinterpret_cast<uint32_t*>(step_words)); });
}

void sync_data() {
    page_synced.store(0);
    on_page([] { page_begin_sync(reinterpret_cast<uint32_t*>(&page_synced)); });
    while (page_synced.load() == 0) {
        emscripten_futex_wait(&page_synced, 0, INFINITY);
    }
}

void driven_step(uint32_t step) {
    if (!measure_driven()) {
        return;
    }
    step_words[0].store(step);
    for (uint32_t released; (released = step_words[1].load()) < step;) {
        emscripten_futex_wait(&step_words[1], released, INFINITY);
    }
}

bool runs_beside_page() {
    return true;
}

}  // namespace rw::web
