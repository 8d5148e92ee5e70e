// Frame pacing of the window: at most one frame in each 1/60 s tick, and a frame drawn in the
// tick of the last one is shown at the start of the next tick, however long the caller waits.
#pragma once

#include <cstdint>

namespace rw {

class FramePacer {
  public:
    // Whether a frame is to be presented now: something changed (pending) and the tick of now
    // has no frame yet. A true answer counts as the tick's frame.
    bool Present_due(uint64_t now_us, bool pending);

    // When a wait that is to end at until_us should wake next: until_us, or the start of the
    // next tick while a frame is pending, whichever comes first.
    uint64_t Next_wake(uint64_t now_us, bool pending, uint64_t until_us) const;

    // Forgets the last frame: the next pending one is due at once.
    void Reset() { last_tick_ = kNoTick; }

  private:
    static constexpr uint64_t kNoTick = ~uint64_t{0};
    uint64_t last_tick_ = kNoTick;
};

}  // namespace rw
