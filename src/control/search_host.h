// What the search sees of the player while it thinks: the game's host of the search.
#pragma once

#include "ai/search.h"

namespace rw {

// A key waiting, a mouse button held or a request to close the window (which the keyboard then
// answers with Esc) pause the search, as does the pointer over the game menu; the input check
// looks at the window system at most about once a millisecond. "thinking" blinks once a second
// while the turn status shows it.
class GameSearchHost final : public SearchHost {
  public:
    PollInput poll_input() override;
    int32_t clock_seconds() override;
    void blink_thinking() override;
};

}  // namespace rw
