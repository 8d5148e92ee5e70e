// The web backend's common part: the framebuffer through the palette onto the canvas, the page's
// events decoded into the input state, the waits for the player, the page's clock, and the calls
// into the page's script that both builds make (see web_page_backend.h for the two builds).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/input.h"
#include "platform/web_backend.h"
#include "platform/web_input.h"
#include "platform/web_page_backend.h"

namespace rw::web {
namespace {

// The calls into the page's script (runeward-page.js), in JavaScript; clang-format keeps out.
// Each runs on the page's thread (see on_page).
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
EM_JS(void, page_ended, (const char* reason), { Module.rwPage.ended(UTF8ToString(reason)); });
// The program's own files in data/, as "kind=name/kind=name".
EM_JS(void, page_own_files, (const char* names), {
    Module.rwPage.setOwnFiles(UTF8ToString(names));
});
// The time of day the page's clock is set to start at (seconds), or -1 for the real one.
EM_JS(double, page_clock_start, (), { return Module.rwPage.clockStart; });
// Makes every folder but the data folder read-only (but /tmp for the developer's measures), so
// that nothing the program keeps can go where the browser's storage does not keep it.
EM_JS(void, page_keep_writes_in_data, (), { Module.rwPage.keepWritesInData(); });

// clang-format on

// A poll that finds nothing waits for the page to have something: 1 ms while the player is
// busy, up to 50 ms once nothing has happened for a while (what the program times while it
// waits, a caret's blink, the take-back window, needs no finer step). An event ends the wait
// at once, and a frame due to be shown ends it in time.
constexpr uint64_t kBusyIdleUs = 1000;
constexpr uint64_t kQuietIdleUs = 50000;
constexpr uint64_t kQuietAfterUs = 100000;
// Quiet polls are counted up to this many (the state the page exposes stops changing there).
constexpr int kQuietCount = 50;

}  // namespace

void PageBackend::open() {
    epoch_ms_ = emscripten_get_now();
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    wall_ms_at_epoch_ = static_cast<int64_t>(wall.tv_sec) * 1000 + wall.tv_nsec / 1000000;
    on_page([this] {
        clock_start_ = page_clock_start();
        page_keep_writes_in_data();
    });
    now_us();  // the time of day from the clock the page set
    reach_page();
    // The system pointer is somewhere on the page, not over the canvas, until it moves there.
    pointer_in_window(false);
    pacer_.Reset();
    screen.changed = true;
    open_ = true;
    set_backend(this);
}

void PageBackend::close() {
    if (&backend() == this) {
        set_backend(nullptr);
    }
    open_ = false;
}

uint64_t PageBackend::now_us() {
    const uint64_t now = static_cast<uint64_t>((emscripten_get_now() - epoch_ms_) * 1000.0);
    // The time of day moves on with each reading of the clock, so that the search, which asks
    // for it at every input check, reads a word.
    const int64_t elapsed_ms = static_cast<int64_t>(now / 1000);
    time_of_day_ = clock_start_ >= 0 ? static_cast<int64_t>(clock_start_) + elapsed_ms / 1000
                                     : (wall_ms_at_epoch_ + elapsed_ms) / 1000;
    return now;
}

// The time of day at the clock's last reading (the search asks very often, and the program
// reads the clock at every poll and wait).
int64_t PageBackend::time_of_day() {
    return time_of_day_;
}

bool PageBackend::take_from_page(int key_room, int* left) {
    int taken = 0;
    on_page([&] { taken = page_take_events(events_, kEventsAtOnce, key_room, left); });
    for (int i = 0; i < taken; ++i) {
        handle(events_[i]);
    }
    return taken > 0;
}

void PageBackend::handle(const PageEvent& event) {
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

void PageBackend::show() {
    present(frame_.data(), true);
    // 0xAARRGGBB to the canvas's bytes red, green, blue, alpha (a little-endian word 0xAABBGGRR).
    for (uint32_t& p : frame_) {
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
    on_page([this] { page_show(frame_.data()); });
    ++frames_;
    ++page_calls;
}

void PageBackend::pump() {
    if (!open_) {
        return;
    }
    const bool had_event = take_events();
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
void PageBackend::publish(const char* mode) {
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
        on_page([this] { page_publish(published_.c_str()); });
        ++page_calls;
    }
}

void PageBackend::search_turn() {
    quiet_ = 0;
    publish("search");
    give_turn();
    last_yield_us_ = now_us();
    pump();
}

void PageBackend::idle() {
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

void PageBackend::wait_until_us(uint64_t when) {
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

void start() {
    page_backend().open();
}

void stop() {
    stop_saying("");
}

void stop_saying(const std::string& reason) {
    page_backend().close();
    on_page([&reason] { page_ended(reason.c_str()); });
}

void set_before_waiting(std::function<void()> hook) {
    page_backend().before_waiting = std::move(hook);
}

void set_status_source(std::function<std::string()> source) {
    page_backend().status_source = std::move(source);
}

void set_own_files(const std::vector<OwnFile>& files) {
    // "kind=name/kind=name": no name in data/ has a '/'.
    std::string list;
    for (const OwnFile& file : files) {
        list += (list.empty() ? "" : "/") + file.kind + "=" + file.name;
    }
    on_page([&list] { page_own_files(list.c_str()); });
}

double last_key_page_ms() {
    return page_backend().last_key_page_ms;
}

double now_ms() {
    return page_backend().page_now_ms();
}

void type_key_later(int ms) {
    on_page([ms] { page_type_key_later(ms); });
}

bool measure_driven() {
    static const bool driven = [] {
        int on = 0;
        on_page([&on] { on = page_driven(); });
        if (on != 0) {
            share_steps();
        }
        return on != 0;
    }();
    return driven;
}

uint64_t page_calls() {
    return page_backend().page_calls;
}

int wheel_notches() {
    return page_backend().wheel_notches;
}

}  // namespace rw::web
