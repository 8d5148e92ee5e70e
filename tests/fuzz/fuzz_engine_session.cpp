// Fuzz target: the engine's side of the protocol on any lines a host might send, whole sessions
// of them (the input split at line ends), thinking at the lowest level so that every line is
// handled quickly. Nothing a host sends may crash the engine or leave it answering other than a
// line at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/engine_session.h"
#include "engine/engine_think.h"

namespace {

// A clock that moves on by a tenth of a second each time it is read: thinking by the clock ends
// after a few reads whatever the share.
class SteppingClock : public rw::engine::EngineClock {
  public:
    int64_t now_ms() override { return now_ += 100; }

  private:
    int64_t now_ = 0;
};

constexpr size_t kMostLines = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rw::engine::EngineOptions options;
    options.profile_given = true;  // no strategy file needed
    for (int i = 0; i < rw::kProfileSize; ++i) {
        options.profile[i] = static_cast<int16_t>(10 * (i + 1));
    }
    options.level = 1;
    // The first byte chooses thinking by the clock for half the inputs.
    options.timed = size > 0 && (data[0] & 1) != 0;
    std::ostringstream out;
    std::ostringstream log;
    SteppingClock clock;
    rw::engine::EngineSession session(options, out, log, clock);
    session.Start();
    size_t at = 0;
    size_t lines = 0;
    bool going_on = true;
    while (going_on && at < text.size() && lines < kMostLines) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(at, end - at);
        going_on = line.size() > rw::engine::kLongestLine ? session.Refuse_long_line()
                                                          : session.Handle_line(line);
        at = end + 1;
        ++lines;
    }
    if (going_on) {
        session.Input_ended();
    }
    // Every answer is a whole line of printable text.
    const std::string answers = out.str();
    if (!answers.empty() && answers.back() != '\n') {
        std::abort();
    }
    for (const char c : answers) {
        if (c != '\n' && (c < 0x20 || c > 0x7E)) {
            std::abort();
        }
    }
    return 0;
}
