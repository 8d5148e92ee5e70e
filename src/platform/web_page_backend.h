// What the web page's two backends share: the page's events as its script hands them over, and
// the backend's common part (the clock, the events decoded into the input state, the frames, the
// state told to the page, the waits for the player). Each build adds how it reaches the page:
// web_backend_threaded.cpp runs the program in a thread of its own beside the page's,
// web_backend_yielding.cpp on the page's own thread, giving the browser its turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_pacing.h"
#include "platform/graphics.h"

namespace rw::web {

// One event of the page, written by the backend from what the page's listeners queued (they
// never call into the program).
struct PageEvent {
    int32_t kind;      // one of PageEventKind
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
// As the page's script numbers them (runeward-page.js).
enum PageEventKind {
    kKey = 1,
    kMove = 2,
    kPress = 3,
    kRelease = 4,
    kLeave = 5,
    kEnter = 6,
    kWheel = 7
};

// Runs call where the page's script and files are: on the page's thread, which the threaded
// backend waits for, and where the yielding one runs already.
void on_page(const std::function<void()>& call);

// The search's input check gives the browser its turn (or, in the threaded build, shows what is
// due and tells the page where the program is) at most this often: a key or a click is seen
// within about a frame, and the search keeps nearly all of its time. In the threaded build a key
// or a click is seen at the next check whatever this gap.
inline constexpr uint64_t kSearchYieldGapUs = 16000;

class PageBackend : public Backend {
  public:
    void open();
    void close();
    void pump() final;
    void idle() final;
    uint64_t now_us() final;
    void wait_until_us(uint64_t when) final;
    int64_t time_of_day() final;
    bool display_present() final { return true; }

    // The page's clock (ms): the page's performance.now() read from the program's thread.
    virtual double page_now_ms() = 0;

    std::function<std::string()> status_source;
    std::function<void()> before_waiting;
    double last_key_page_ms = 0;
    int wheel_notches = 0;
    uint64_t page_calls = 0;  // frames shown and states told to the page

  protected:
    // Each build's part of open(), before the backend is set.
    virtual void reach_page() = 0;
    // Takes the page's events into the input state (take_from_page); whether any came.
    virtual bool take_events() = 0;
    // Waits until ms have passed or the page has an event (the browser has its turn meanwhile).
    virtual void wait_for_page(int ms) = 0;
    // Gives the browser one turn (the build on the page's thread); nothing in the threaded one.
    virtual void give_turn() = 0;

    // Takes one batch of the page's queue (no more keys than key_room; the rest wait in the
    // page's queue) and handles each event; *left is set to the number still queued. Whether
    // the batch had any.
    bool take_from_page(int key_room, int* left);
    // The search's input check at its turn: tells the page where the program is, gives the
    // browser its turn and pumps.
    void search_turn();
    bool is_open() const { return open_; }

    uint64_t last_yield_us_ = 0;
    static constexpr int kEventsAtOnce = 32;

  private:
    void handle(const PageEvent& event);
    void show();
    void publish(const char* mode);

    std::vector<uint32_t> frame_ = std::vector<uint32_t>(kScreenWidth * kScreenHeight);
    PageEvent events_[kEventsAtOnce] = {};
    double epoch_ms_ = 0;
    double clock_start_ = -1;
    int64_t wall_ms_at_epoch_ = 0;  // the wall clock when the monotonic clock read 0
    int64_t time_of_day_ = 0;       // seconds, at the monotonic clock's last reading
    uint64_t last_event_us_ = 0;
    uint64_t frames_ = 0;
    int quiet_ = 0;  // polls in a row that found nothing, with nothing new shown meanwhile
    FramePacer pacer_;
    bool open_ = false;
    std::string published_;
};

// This build's backend (each build's file has one).
PageBackend& page_backend();

// Each build's part of measure_driven(): shares what the driver's steps need with the page.
void share_steps();

}  // namespace rw::web
