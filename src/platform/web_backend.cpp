// The web backend: the framebuffer through the palette onto the canvas, the page's events
// drained from the queue its script keeps, the waits, and the page's clock. It is built two ways:
// - in a thread of its own (RUNEWARD_WEB_THREADS, __EMSCRIPTEN_PTHREADS__), beside the page's
//   thread: every call into the page's script runs on the page's thread while this one waits;
//   the page counts its events in a word of the program's memory, which the search's input check
//   reads without ever stopping, and a wait blocks on that word until an event or its time comes;
// - on the page's own thread (any host): the game's blocking loops run as they are under
//   ASYNCIFY, and the waits and the search's input check give the browser its turn.
#include "platform/web_backend.h"

#include <emscripten.h>

#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten/threading.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_pacing.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/web_input.h"

namespace rw::web {
namespace {

// One event of the page, written by page_take_events below from what the page's listeners
// queued (they never call into the program).
struct PageEvent {
    int32_t kind;      // one of EventKind
    int32_t detail;    // a key's modifiers (KeyMods), the buttons (1 left, 2 right, 4 middle), or
                       // the wheel's notches (towards the player positive, as turn_wheel takes)
    double x, y;       // the pointer in the page's coordinates
    double left, top;  // the canvas's rectangle at the event
    double width, height;
    double page_ms;  // the page's clock at the event
    char key[32];    // a key's key value, cut to fit
    char code[32];   // and its code value
};
static_assert(offsetof(PageEvent, x) == 8 && offsetof(PageEvent, page_ms) == 56 &&
              offsetof(PageEvent, key) == 64 && offsetof(PageEvent, code) == 96 &&
              sizeof(PageEvent) == 128);
enum EventKind {
    kKey = 1,
    kMove = 2,
    kPress = 3,
    kRelease = 4,
    kLeave = 5,
    kEnter = 6,
    kWheel = 7
};

// The calls into the page's script (runeward-page.js), in JavaScript; clang-format keeps out.
// clang-format off

// The page's queue, emptied into events (at most max, and no more keys than key_room: the rest
// wait in the page's queue for room in the key buffer); the number taken. *left is set to the
// number of events still queued.
EM_JS(int, page_take_events, (PageEvent* events, int max, int key_room, int* left), {
    const queue = Module.rwPage.queue;
    let n = 0;
    for (; n < max && queue.length > 0; ++n) {
        if (queue[0].kind === 1 && key_room-- <= 0) break;
        const e = queue.shift();
        const p = events + n * 128;
        HEAP32[p >> 2] = e.kind;
        HEAP32[(p + 4) >> 2] = e.detail | 0;
        const numbers = [e.x, e.y, e.left, e.top, e.width, e.height, e.time];
        for (let i = 0; i < numbers.length; ++i) {
            HEAPF64[(p + 8 + 8 * i) >> 3] = numbers[i] || 0;
        }
        stringToUTF8(e.key || "", p + 64, 32);
        stringToUTF8(e.code || "", p + 96, 32);
    }
    if (n > 0) Module.rwPage.taken();
    HEAP32[left >> 2] = queue.length;
    return n;
});

// Puts 640 x 480 pixels (bytes red, green, blue, alpha) onto the canvas.
EM_JS(void, page_show, (const uint32_t* rgba), {
    Module.rwPage.show(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
});

EM_JS(void, page_type_key_later, (int ms), { Module.rwPage.typeLater(ms); });
// Whether the page's measure is driven from outside.
EM_JS(int, page_driven, (), { return Module.rwPage.driven ? 1 : 0; });
EM_JS(void, page_publish, (const char* text), { Module.rwPage.publish(UTF8ToString(text)); });
EM_JS(void, page_ended, (), { Module.rwPage.ended(); });
// The time of day the page's clock is set to start at (seconds), or -1 for the real one.
EM_JS(double, page_clock_start, (), { return Module.rwPage.clockStart; });
// Makes every folder but the data folder and the one for temporary files read-only, so that
// nothing the program keeps can go where the browser's storage does not keep it.
EM_JS(void, page_keep_writes_in_data, (), { Module.rwPage.keepWritesInData(); });

#ifdef __EMSCRIPTEN_PTHREADS__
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
#else
// A step of a driven measure reached: waits until the driver releases it.
EM_ASYNC_JS(void, page_reach_step, (int step), { await Module.rwPage.reachStep(step); });

// Gives the browser its turn until ms have passed or the page has an event.
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.rwPage.wait(ms); });

// Gives the browser one turn, as cheaply as it can be had (a message to the page itself).
EM_ASYNC_JS(void, page_yield, (), { await Module.rwPage.yieldOnce(); });

// Copies data/ into the browser's storage and waits for the copy (and any under way) to end.
EM_ASYNC_JS(void, page_sync_data, (), { await Module.rwPage.syncNow(); });
#endif

// clang-format on

// The calls into the page's script as the backend makes them. In the threaded build each runs
// on the page's thread, this one waiting for it (a call there has the page's script and files).
#ifdef __EMSCRIPTEN_PTHREADS__
#define RW_ON_PAGE(signature, call, ...) \
    emscripten_sync_run_in_main_runtime_thread(signature, call, ##__VA_ARGS__)
#else
#define RW_ON_PAGE(signature, call, ...) call(__VA_ARGS__)
#endif
void clock_start_into(double* start) {
    *start = page_clock_start();
}
// What pump asks of the page's queue, and what is left there.
struct TakeRequest {
    PageEvent* events;
    int max;
    int key_room;
    int left;
};
int take_events(TakeRequest* request) {
    return page_take_events(request->events, request->max, request->key_room, &request->left);
}
void show_frame(const uint32_t* rgba) {
    page_show(rgba);
}
void publish_text(const char* text) {
    page_publish(text);
}
void type_key_after(int ms) {
    page_type_key_later(ms);
}
void end_page() {
    page_ended();
}
void keep_writes_in_data() {
    page_keep_writes_in_data();
}
#ifdef __EMSCRIPTEN_PTHREADS__
void time_origin_into(double* origin) {
    *origin = page_time_origin();
}
void count_events_in(uint32_t* word) {
    page_count_events_in(word);
}
void begin_sync(uint32_t* done) {
    page_begin_sync(done);
}
void steps_in(uint32_t* words) {
    page_steps_in(words);
}
#endif
int page_is_driven() {
    return page_driven();
}

#ifdef __EMSCRIPTEN_PTHREADS__
// The page's events, counted by the page in the threaded build (it adds one at each and wakes
// this thread).
std::atomic<uint32_t> page_events{0};
static_assert(std::atomic<uint32_t>::is_always_lock_free && sizeof(page_events) == 4);
// Set by the page once a copy of data/ into the browser's storage has ended (threaded build).
std::atomic<uint32_t> page_synced{0};
// A driven measure's steps: the step this thread has reached, and the one the driver released.
std::atomic<uint32_t> step_words[2] = {};
static_assert(sizeof step_words == 8);
#endif

// The search's input check gives the browser its turn (or, in the threaded build, shows what is
// due and tells the page where the program is) at most this often: a key or a click is seen
// within about a frame, and the search keeps nearly all of its time. In the threaded build a key
// or a click is seen at the next check whatever this gap.
constexpr uint64_t kSearchYieldGapUs = 16000;
// Reading the page's clock is a call out of the program: the search's input check reads it only
// at every so many of its calls (a few tens of microseconds apart on the page's thread; in the
// threaded build, where the clock only paces the frames, a few hundred), and the time of day
// comes from the last reading.
#ifdef __EMSCRIPTEN_PTHREADS__
constexpr uint32_t kChecksPerClockRead = 128;
#else
constexpr uint32_t kChecksPerClockRead = 16;
#endif
// A poll that finds nothing waits for the page to have something: 1 ms while the player is
// busy, up to 50 ms once nothing has happened for a while (what the program times while it
// waits, a caret's blink, the take-back window, needs no finer step). An event ends the wait
// at once, and a frame due to be shown ends it in time.
constexpr uint64_t kBusyIdleUs = 1000;
constexpr uint64_t kQuietIdleUs = 50000;
constexpr uint64_t kQuietAfterUs = 100000;
constexpr int kEventsAtOnce = 32;
// Quiet polls are counted up to this many (the state the page exposes stops changing there).
constexpr int kQuietCount = 50;

class WebBackend final : public Backend {
  public:
    void open();
    void close();
    void pump() override;
    void pump_fast() override;
    void idle() override;
    uint64_t now_us() override;
    void wait_until_us(uint64_t when) override;
    int64_t time_of_day() override;
    bool display_present() override { return true; }

    std::function<std::string()> status_source;
    std::function<void()> before_waiting;
    double last_key_page_ms = 0;
    int wheel_notches = 0;
    uint64_t page_calls = 0;  // frames shown and states told to the page
    // The page's clock (ms): the page's performance.now() read from this thread.
    double page_now_ms();

  private:
    void handle(const PageEvent& event);
#ifdef __EMSCRIPTEN_PTHREADS__
    void arm_quick_check();
#endif
    void show();
    void publish(const char* mode);
    // Waits until ms have passed or the page has an event (the browser has its turn meanwhile).
    void wait_for_page(int ms);
    // Gives the browser one turn (the build on the page's thread); nothing in the threaded one.
    void give_turn();

    std::vector<uint32_t> frame_ = std::vector<uint32_t>(kScreenWidth * kScreenHeight);
    PageEvent events_[kEventsAtOnce] = {};
    double epoch_ms_ = 0;
    double clock_start_ = -1;
    int64_t wall_ms_at_epoch_ = 0;  // the wall clock when the monotonic clock read 0
    int64_t time_of_day_ = 0;       // seconds, at the monotonic clock's last reading
#ifndef __EMSCRIPTEN_PTHREADS__
    uint32_t checks_ = 0;  // the search's input checks (the clock is read at some of them)
#endif
    uint64_t last_event_us_ = 0;
    uint64_t last_yield_us_ = 0;
    uint64_t frames_ = 0;
    int quiet_ = 0;  // polls in a row that found nothing, with nothing new shown meanwhile
    FramePacer pacer_;
    bool open_ = false;
    std::string published_;
#ifdef __EMSCRIPTEN_PTHREADS__
    double page_origin_ms_ = 0;   // the page's time origin on this thread's common clock
    uint32_t events_taken_ = 0;   // the page's count of events when they were last taken
    bool page_has_more_ = false;  // the page kept events back for want of room
#endif
};

WebBackend the_backend;

void WebBackend::open() {
    epoch_ms_ = emscripten_get_now();
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    wall_ms_at_epoch_ = static_cast<int64_t>(wall.tv_sec) * 1000 + wall.tv_nsec / 1000000;
    RW_ON_PAGE(EM_FUNC_SIG_VI, clock_start_into, &clock_start_);
    RW_ON_PAGE(EM_FUNC_SIG_V, keep_writes_in_data);
    now_us();  // the time of day from the clock the page set
#ifdef __EMSCRIPTEN_PTHREADS__
    RW_ON_PAGE(EM_FUNC_SIG_VI, time_origin_into, &page_origin_ms_);
    events_taken_ = page_events.load();
    RW_ON_PAGE(EM_FUNC_SIG_VI, count_events_in, reinterpret_cast<uint32_t*>(&page_events));
#endif
    // The system pointer is somewhere on the page, not over the canvas, until it moves there.
    pointer_in_window(false);
    pacer_.Reset();
    screen.changed = true;
    open_ = true;
    set_backend(this);
}

void WebBackend::close() {
    if (&backend() == this) {
        set_backend(nullptr);
    }
    open_ = false;
}

uint64_t WebBackend::now_us() {
    const uint64_t now = static_cast<uint64_t>((emscripten_get_now() - epoch_ms_) * 1000.0);
    // The time of day moves on with each reading of the clock, so that the search, which asks
    // for it at every input check, reads a word.
    const int64_t elapsed_ms = static_cast<int64_t>(now / 1000);
    time_of_day_ = clock_start_ >= 0 ? static_cast<int64_t>(clock_start_) + elapsed_ms / 1000
                                     : (wall_ms_at_epoch_ + elapsed_ms) / 1000;
    return now;
}

double WebBackend::page_now_ms() {
#ifdef __EMSCRIPTEN_PTHREADS__
    return common_clock_ms() - page_origin_ms_;
#else
    return emscripten_get_now();
#endif
}

// The time of day at the clock's last reading (the search asks very often, and the program
// reads the clock at every poll and wait).
int64_t WebBackend::time_of_day() {
    return time_of_day_;
}

void WebBackend::handle(const PageEvent& event) {
    const auto point = [&event] {
        int sx = 0, sy = 0;
        map_page_point(CanvasRect{event.left, event.top, event.width, event.height}, event.x,
                       event.y, &sx, &sy);
        move_pointer(sx, sy);
    };
    // The page's buttons are counted as the driver counts them: 1 left, 2 right, 4 middle.
    const int mask = event.detail & 7;
    switch (event.kind) {
        case kKey:
            if (const uint16_t code = bios_code_for_page_key(event.key, event.code, event.detail);
                code != 0) {
                push_key(code);
                last_key_page_ms = event.page_ms;
            }
            break;
        case kMove:
            pointer_in_window(true);
            point();
            break;
        case kPress:
            pointer_in_window(true);
            point();
            press_buttons(mask);
            break;
        case kRelease:
            point();
            release_buttons(mask);
            break;
        case kLeave:
            pointer_in_window(false);
            break;
        case kEnter:
            pointer_in_window(true);
            point();
            break;
        case kWheel:
            // As the window system gives it: notches, the pointer where it was.
            turn_wheel(event.detail);
            wheel_notches += event.detail;
            break;
        default:
            break;
    }
}

void WebBackend::show() {
    present(frame_.data(), true);
    // 0xAARRGGBB to the canvas's bytes red, green, blue, alpha (a little-endian word 0xAABBGGRR).
    for (uint32_t& p : frame_) {
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
    RW_ON_PAGE(EM_FUNC_SIG_VI, show_frame, frame_.data());
    ++frames_;
    ++page_calls;
}

void WebBackend::pump() {
    if (!open_) {
        return;
    }
    bool had_event = false;
    // In the threaded build keys are taken while the key buffer has room; the rest wait in the
    // page's queue (the page may queue keys faster than this thread reads them, as a person types
    // ahead while the program is busy). On the page's thread every event is taken as it comes,
    // as before: a wait there ends at once while the page has events.
    TakeRequest request{events_, kEventsAtOnce, 0, 0};
    const auto take = [&] {
#ifdef __EMSCRIPTEN_PTHREADS__
        request.key_room = InputState::kBufferSize - input.key_count;
#else
        request.key_room = kEventsAtOnce;
#endif
        return RW_ON_PAGE(EM_FUNC_SIG_II, take_events, &request);
    };
#ifdef __EMSCRIPTEN_PTHREADS__
    // The page is asked only when it has counted an event since the last time, or when it still
    // had some.
    for (uint32_t counted; (counted = page_events.load()) != events_taken_ || page_has_more_;) {
        events_taken_ = counted;
        page_has_more_ = false;
        for (int n; (n = take()) > 0;) {
            for (int i = 0; i < n; ++i) {
                handle(events_[i]);
            }
            had_event = true;
        }
        if (request.left > 0) {
            page_has_more_ = true;
            break;
        }
    }
#else
    for (int n; (n = take()) > 0;) {
        for (int i = 0; i < n; ++i) {
            handle(events_[i]);
        }
        had_event = true;
    }
#endif
    const uint64_t now = now_us();
    if (had_event) {
        last_event_us_ = now;
        quiet_ = 0;
        // The page marked its state busy when it gave the events: the next state is told.
        published_.clear();
    }
    if (pacer_.Present_due(now, screen.changed)) {
        show();
        quiet_ = 0;
    }
}

// Tells the page where the program is (it exposes this to its tests), when that changed: idle
// (a poll found nothing), search (the search's input check), wait (a timed wait); whether every
// key and click has been taken; whether the program's pointer is drawn; whether the canvas
// shows everything drawn so far; the frames shown; how many polls in a row found nothing while
// nothing new was shown (a program that waits for the player counts up; one that only passes
// through a poll on its way does not); and the status source's text.
void WebBackend::publish(const char* mode) {
    // A click is taken once a poll has seen it whole (pressed, let go and reported).
    const bool taken = input.key_count == 0 && input.pushed_back < 0 && input.pending_scan < 0 &&
                       input.buttons_down == 0 && input.buttons_latched == 0 &&
                       input.short_click == 0;
    const bool pointer = mouse.Visible() && input.pointer_inside;
    char head[128];
    std::snprintf(head, sizeof head, "mode=%s taken=%d pointer=%d shown=%d frames=%llu quiet=%d",
                  mode, taken ? 1 : 0, pointer ? 1 : 0, screen.changed ? 0 : 1,
                  static_cast<unsigned long long>(frames_), quiet_);
    std::string text = head;
    if (status_source) {
        text += " " + status_source();
    }
    if (text != published_) {
        published_ = std::move(text);
        RW_ON_PAGE(EM_FUNC_SIG_VI, publish_text, published_.c_str());
        ++page_calls;
    }
}

void WebBackend::wait_for_page(int ms) {
#ifdef __EMSCRIPTEN_PTHREADS__
    const uint32_t counted = page_events.load();
    if (counted == events_taken_) {
        emscripten_futex_wait(&page_events, counted, ms);
    }
#else
    page_wait(ms);
#endif
}

void WebBackend::give_turn() {
#ifndef __EMSCRIPTEN_PTHREADS__
    page_yield();
#endif
}

void WebBackend::pump_fast() {
    if (!open_) {
        return;
    }
#ifdef __EMSCRIPTEN_PTHREADS__
    // The search's input check comes here when the page has counted an event since the last
    // pump, or after the checks answered from the count alone (see arm_quick_check): an event
    // is taken at once, and the clock is read at every kChecksPerClockRead checks.
    const struct Arm {
        WebBackend* backend;
        ~Arm() { backend->arm_quick_check(); }
    } arm{this};
    if (page_events.load(std::memory_order_relaxed) != events_taken_ || page_has_more_) {
        pump();
        return;
    }
    if (now_us() - last_yield_us_ < kSearchYieldGapUs) {
        return;
    }
#else
    // Between the browser's turns nothing can arrive: the check costs a count, and now and then
    // a clock read.
    if (++checks_ % kChecksPerClockRead != 0 || now_us() - last_yield_us_ < kSearchYieldGapUs) {
        return;
    }
#endif
    quiet_ = 0;
    publish("search");
    give_turn();
    last_yield_us_ = now_us();
    pump();
}

#ifdef __EMSCRIPTEN_PTHREADS__
// The next kChecksPerClockRead - 1 input checks read only the page's count of events, as long
// as it stays where it was when the events were last taken (none while the page kept some back).
void WebBackend::arm_quick_check() {
    quick_check_.count = &page_events;
    quick_check_.seen = events_taken_;
    quick_check_.left = page_has_more_ ? 0 : kChecksPerClockRead - 1;
}
#endif

void WebBackend::idle() {
    if (!open_) {
        return;
    }
    if (quiet_ == 0 && before_waiting) {
        before_waiting();
    }
    const uint64_t now = now_us();
    const uint64_t wait = now - last_event_us_ < kQuietAfterUs ? kBusyIdleUs : kQuietIdleUs;
    // Never past the tick at which a pending frame is to be shown.
    const uint64_t until = pacer_.Next_wake(now, screen.changed, now + wait);
    const int ms = until > now + 1000 ? static_cast<int>((until - now) / 1000) : 1;
    quiet_ = std::min(quiet_ + 1, kQuietCount);
    publish("idle");
    wait_for_page(ms);
    last_yield_us_ = now_us();
}

void WebBackend::wait_until_us(uint64_t when) {
    for (;;) {
        pump();
        const uint64_t now = now_us();
        if (now >= when || !open_) {
            return;
        }
        // A frame drawn in the tick of the last one is shown at the next tick, not at the end.
        const uint64_t left = pacer_.Next_wake(now, screen.changed, when) - now;
        quiet_ = 0;
        publish("wait");
        if (left > 1500) {
            wait_for_page(static_cast<int>((left - 500) / 1000));
        } else {
            give_turn();
        }
        last_yield_us_ = now_us();
    }
}

}  // namespace

void start() {
    the_backend.open();
}

void stop() {
    the_backend.close();
    RW_ON_PAGE(EM_FUNC_SIG_V, end_page);
}

void sync_data() {
#ifdef __EMSCRIPTEN_PTHREADS__
    page_synced.store(0);
    RW_ON_PAGE(EM_FUNC_SIG_VI, begin_sync, reinterpret_cast<uint32_t*>(&page_synced));
    while (page_synced.load() == 0) {
        emscripten_futex_wait(&page_synced, 0, INFINITY);
    }
#else
    page_sync_data();
#endif
}

void set_before_waiting(std::function<void()> hook) {
    the_backend.before_waiting = std::move(hook);
}

void set_status_source(std::function<std::string()> source) {
    the_backend.status_source = std::move(source);
}

double last_key_page_ms() {
    return the_backend.last_key_page_ms;
}

double now_ms() {
    return the_backend.page_now_ms();
}

void type_key_later(int ms) {
    RW_ON_PAGE(EM_FUNC_SIG_VI, type_key_after, ms);
}

bool measure_driven() {
    static const bool driven = [] {
        if (RW_ON_PAGE(EM_FUNC_SIG_I, page_is_driven) == 0) {
            return false;
        }
#ifdef __EMSCRIPTEN_PTHREADS__
        RW_ON_PAGE(EM_FUNC_SIG_VI, steps_in, reinterpret_cast<uint32_t*>(step_words));
#endif
        return true;
    }();
    return driven;
}

void driven_step(uint32_t step) {
    if (!measure_driven()) {
        return;
    }
#ifdef __EMSCRIPTEN_PTHREADS__
    step_words[0].store(step);
    for (uint32_t released; (released = step_words[1].load()) < step;) {
        emscripten_futex_wait(&step_words[1], released, INFINITY);
    }
#else
    page_reach_step(static_cast<int>(step));
#endif
}

uint64_t page_calls() {
    return the_backend.page_calls;
}

int wheel_notches() {
    return the_backend.wheel_notches;
}

bool runs_beside_page() {
#ifdef __EMSCRIPTEN_PTHREADS__
    return true;
#else
    return false;
#endif
}

}  // namespace rw::web
