// The backend switch and the built-in backend: a virtual clock with no input and no window,
// in use until the SDL2 or headless backend is started.
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace rw {

namespace {

class BuiltInBackend final : public Backend {
  public:
    void pump() override {}
    void idle() override {
        now_ += 1000;
        // Nothing can ever arrive here: a program waiting this long for input is stuck.
        if (++idle_ms_ > 600000) {
            std::fprintf(stderr, "No input can arrive: no window or input script is set up\n");
            std::exit(3);
        }
    }
    uint64_t now_us() override { return now_; }
    void wait_until_us(uint64_t when) override {
        if (when > now_) {
            now_ = when;
        }
    }
    int64_t time_of_day() override { return 36000 + static_cast<int64_t>(now_ / 1000000); }
    bool display_present() override { return true; }

  private:
    uint64_t now_ = 0;
    uint64_t idle_ms_ = 0;
};

BuiltInBackend built_in;
Backend* current = &built_in;

}  // namespace

Backend& backend() {
    return *current;
}

void set_backend(Backend* b) {
    current = b != nullptr ? b : &built_in;
}

}  // namespace rw
