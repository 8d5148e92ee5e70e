// The web backend on the page's own thread (any host): the game's blocking loops run as they are
// under ASYNCIFY, and the waits and the search's input check give the browser its turn.
#include <emscripten.h>

#include <cstdint>

#include "platform/web_backend.h"
#include "platform/web_page_backend.h"

namespace rw::web {
namespace {

// clang-format off

// A step of a driven measure reached: waits until the driver releases it.
EM_ASYNC_JS(void, page_reach_step, (int step), { await Module.rwPage.reachStep(step); });

// Gives the browser its turn until ms have passed or the page has an event.
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.rwPage.wait(ms); });

// Gives the browser one turn, as cheaply as it can be had (a message to the page itself).
EM_ASYNC_JS(void, page_yield, (), { await Module.rwPage.yieldOnce(); });

// Copies data/ into the browser's storage and waits for the copy (and any under way) to end.
EM_ASYNC_JS(void, page_sync_data, (), { await Module.rwPage.syncNow(); });

// clang-format on

// Reading the page's clock is a call out of the program: the search's input check reads it only
// at every so many of its calls (a few tens of microseconds apart), and the time of day comes
// from the last reading. Between the browser's turns nothing can arrive.
constexpr uint32_t kChecksPerClockRead = 16;

class YieldingBackend final : public PageBackend {
  public:
    // Between the browser's turns nothing can arrive: the check costs a count, and now and then
    // a clock read.
    void pump_fast() override {
        if (!is_open() || ++checks_ % kChecksPerClockRead != 0 ||
            now_us() - last_yield_us_ < kSearchYieldGapUs) {
            return;
        }
        search_turn();
    }
    double page_now_ms() override { return emscripten_get_now(); }

  private:
    void reach_page() override {}
    // Every event is taken as it comes: a wait ends at once while the page has events.
    bool take_events() override {
        bool had_event = false;
        int left = 0;
        while (take_from_page(kEventsAtOnce, &left)) {
            had_event = true;
        }
        return had_event;
    }
    void wait_for_page(int ms) override { page_wait(ms); }
    void give_turn() override { page_yield(); }

    uint32_t checks_ = 0;  // the search's input checks (the clock is read at some of them)
};

YieldingBackend the_backend;

}  // namespace

void on_page(const std::function<void()>& call) {
    call();
}

PageBackend& page_backend() {
    return the_backend;
}

void share_steps() {}

void sync_data() {
    page_sync_data();
}

void driven_step(uint32_t step) {
    if (measure_driven()) {
        page_reach_step(static_cast<int>(step));
    }
}

bool runs_beside_page() {
    return false;
}

}  // namespace rw::web
