// The game's host of the search: input, clock and the "thinking" blink.
#include "control/search_host.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "screens/board_view.h"

namespace rw {

PollInput GameSearchHost::poll_input() {
    PollInput in;
    in.key_waiting = InputWaiting();
    in.buttons = mouse.present != 0 ? static_cast<int16_t>(input.buttons_down) : int16_t{0};
    // Where the pointer is now, without a poll (which would wait when nothing changed).
    in.x = static_cast<int16_t>(input.pointer_x);
    in.y = static_cast<int16_t>(input.pointer_y);
    return in;
}

int32_t GameSearchHost::clock_seconds() {
    return static_cast<int32_t>(time_of_day());
}

void GameSearchHost::blink_thinking() {
    if (board_view.thinking_shown != 0) {
        rw::blink_thinking();
    }
}

}  // namespace rw
