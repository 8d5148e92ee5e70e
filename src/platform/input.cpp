// The mouse object, the key buffer read as BIOS codes and as a character stream, WaitEvent and
// the calls through which the backends deliver input.
#include "platform/input.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace rw {

InputState input;  // constant-initialised: ready before `mouse` is constructed
Mouse mouse;

namespace {

constexpr uint16_t kEscCode = 0x011B;

bool stream_ready() {
    return input.pushed_back >= 0 || input.pending_scan >= 0 || input.key_count > 0 ||
           input.answer_escape;
}

uint16_t pop_key() {
    const uint16_t code = input.keys[input.key_head];
    input.key_head = (input.key_head + 1) % InputState::kBufferSize;
    --input.key_count;
    return code;
}

// What a driver reset gives: the pointer in the middle, no button, limits at the screen's edge.
void reset_pointer_state() {
    input.limit_x1 = 0;
    input.limit_x2 = kScreenWidth - 1;
    input.limit_y1 = 0;
    input.limit_y2 = kScreenHeight - 1;
    input.pointer_x = kScreenWidth / 2;
    input.pointer_y = kScreenHeight / 2;
    input.buttons_down = 0;
    input.buttons_latched = 0;
    input.short_click = 0;
    input.short_click_polls = 0;
}

}  // namespace

// ---- Mouse ----

Mouse::Mouse() {
    Reset();
}

Mouse::~Mouse() {
    hideLevel_ = -1;
}

void Mouse::Reset() {
    present = input.mouse_available ? int16_t{-1} : int16_t{0};
    buttonCount = present ? int16_t{3} : int16_t{0};
    const bool was_visible = Visible();
    hideLevel_ = -1;
    buttons = 0;
    reset_pointer_state();
    if (was_visible) {
        screen.changed = true;
    }
}

bool Mouse::Visible() const {
    return present != 0 && hideLevel_ == 0;
}

void Mouse::Show() {
    if (!present) {
        return;
    }
    if (hideLevel_ < 0) {
        ++hideLevel_;
        if (hideLevel_ == 0) {
            screen.changed = true;
        }
    }
}

void Mouse::Hide() {
    if (!present) {
        return;
    }
    if (hideLevel_ == 0) {
        screen.changed = true;
    }
    --hideLevel_;
}

// A click shorter than the time between two polls (a touchpad tap) is reported as held for
// this many polls, so that code which reads the mouse more than once before it looks at the
// buttons still sees it.
constexpr int kShortClickPolls = 4;

int16_t Mouse::Poll() {
    if (!present) {
        return 0;
    }
    backend().pump();
    const int16_t was_buttons = buttons;
    const int16_t was_x = x;
    const int16_t was_y = y;
    const bool clicked = input.buttons_latched != 0;
    if (clicked) {
        // Buttons pressed and let go again since the last poll.
        const int released = input.buttons_latched & ~input.buttons_down;
        if (released != 0) {
            input.short_click = released;
            input.short_click_polls = kShortClickPolls;
        }
        input.buttons_latched = 0;
    }
    buttons = static_cast<int16_t>(input.buttons_down | input.short_click);
    if (input.short_click_polls > 0 && --input.short_click_polls == 0) {
        input.short_click = 0;
    }
    x = static_cast<int16_t>(input.pointer_x);
    y = static_cast<int16_t>(input.pointer_y);
    ++input.polls;
    if (!clicked && buttons == was_buttons && x == was_x && y == was_y) {
        backend().idle();  // nothing new: loops that poll do not spin
    }
    return buttons != 0 ? 1 : 0;
}

void Mouse::WaitRelease() {
    if (!present) {
        return;
    }
    while (buttons != 0) {
        Poll();
    }
}

void Mouse::SetLimits(int16_t xmin, int16_t xmax, int16_t ymin, int16_t ymax) {
    if (!present) {
        return;
    }
    input.limit_x1 = std::clamp<int>(std::min(xmin, xmax), 0, kScreenWidth - 1);
    input.limit_x2 = std::clamp<int>(std::max(xmin, xmax), 0, kScreenWidth - 1);
    input.limit_y1 = std::clamp<int>(std::min(ymin, ymax), 0, kScreenHeight - 1);
    input.limit_y2 = std::clamp<int>(std::max(ymin, ymax), 0, kScreenHeight - 1);
    move_pointer(input.pointer_x, input.pointer_y);
}

// ---- Keyboard ----

int16_t ReadKey() {
    backend().pump();
    if (input.key_count > 0) {
        return static_cast<int16_t>(pop_key());
    }
    if (input.answer_escape) {
        return static_cast<int16_t>(kEscCode);
    }
    backend().idle();
    return 0;
}

int kbhit() {
    backend().pump();
    if (stream_ready()) {
        return 1;
    }
    backend().idle();
    return 0;
}

int getch() {
    if (input.pushed_back >= 0) {
        const int c = input.pushed_back;
        input.pushed_back = -1;
        return c;
    }
    if (input.pending_scan >= 0) {
        const int c = input.pending_scan;
        input.pending_scan = -1;
        return c;
    }
    for (;;) {
        backend().pump();
        if (input.key_count > 0) {
            break;
        }
        if (input.answer_escape) {
            return kEscCode & 0xFF;
        }
        backend().idle();
    }
    const uint16_t code = pop_key();
    if ((code & 0xFF) == 0) {
        input.pending_scan = code >> 8;  // an extended key: 0 now, its scan code next
        return 0;
    }
    return code & 0xFF;
}

int ungetch(int c) {
    if (input.pushed_back >= 0) {
        return -1;  // only one character can wait; this one is lost
    }
    input.pushed_back = c & 0xFF;
    return input.pushed_back;
}

void WaitEvent(Event& event) {
    // Step 1: a mouse button down, or a key.
    for (;;) {
        if (mouse.Poll()) {
            break;
        }
        event.key = ReadKey();
        if (event.key != 0) {
            break;
        }
    }
    // Steps 2 and 3: the kind of event and where.
    event.buttons = mouse.buttons;
    if (event.buttons != 0) {
        event.type = 1;
        event.x = mouse.x;
        event.y = mouse.y;
    } else {
        event.type = 2;
        event.x = -1;
        event.y = -1;
    }
}

int TakeWheel() {
    const int notches = input.wheel;
    input.wheel = 0;
    return notches;
}

bool InputWaiting() {
    backend().pump_for_search();
    return stream_ready() ||
           (mouse.present != 0 && (input.buttons_down | input.buttons_latched | input.short_click));
}

// ---- Quit request ----

bool quit_requested() {
    return input.quit;
}

void clear_quit_request() {
    input.quit = false;
}

void set_quit_handler(QuitHandler handler) {
    input.quit_handler = handler;
}

void set_answer_escape(bool on) {
    input.answer_escape = on;
}

void request_quit() {
    input.quit = true;
    if (input.quit_handler != nullptr) {
        input.quit_handler();
    }
}

// ---- Delivery from the backends ----

bool push_key(uint16_t bios_code) {
    if (input.key_count >= InputState::kBufferSize) {
        return false;
    }
    input.keys[(input.key_head + input.key_count) % InputState::kBufferSize] = bios_code;
    ++input.key_count;
    return true;
}

void move_pointer(int x, int y) {
    const int nx = std::clamp(x, input.limit_x1, input.limit_x2);
    const int ny = std::clamp(y, input.limit_y1, input.limit_y2);
    if (nx != input.pointer_x || ny != input.pointer_y) {
        input.pointer_x = nx;
        input.pointer_y = ny;
        if (mouse.Visible()) {
            screen.changed = true;
        }
    }
}

void press_buttons(int mask) {
    input.buttons_down |= mask & 7;
    input.buttons_latched |= mask & 7;
}

void release_buttons(int mask) {
    input.buttons_down &= ~mask;
}

void turn_wheel(int notches) {
    // Kept small: a wheel nobody reads (the classic mode's screens) only counts.
    constexpr int kMostNotches = 100;
    input.wheel = std::clamp(input.wheel + notches, -kMostNotches, kMostNotches);
}

void pointer_in_window(bool inside) {
    if (inside != input.pointer_inside) {
        input.pointer_inside = inside;
        if (mouse.Visible()) {
            screen.changed = true;
        }
    }
}

void reset_input() {
    input.key_head = 0;
    input.key_count = 0;
    input.pushed_back = -1;
    input.pending_scan = -1;
    reset_pointer_state();
    input.pointer_inside = true;
    input.wheel = 0;
    input.quit = false;
    input.answer_escape = false;
}

}  // namespace rw
