// The headless backend: virtual clock, scripted input, PNG screenshots through libpng.
#include "platform/headless.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace rw::headless {

namespace {

class HeadlessBackend final : public Backend {
  public:
    // Returns the clock to virtual time 0 and drops any leftover script, pending wait, mouse
    // bookkeeping and feeder, so each start begins a fresh run.
    void configure(const Config& config) {
        config_ = config;
        now_ = 0;
        idle_us_ = 0;
        steps_.clear();
        wait_end_ = -1;
        mouse_step_polls_ = 0;
        mouse_step_pending_ = false;
        idle_seen_ = false;
        checks_ = 0;
        feeder_ = nullptr;
    }

    void set_feeder(Feeder feeder) { feeder_ = std::move(feeder); }

    void pump() override { deliver(); }

    // The search's input check: a little virtual time passes with each, and it sees the mouse
    // as a poll does.
    void pump_fast() override {
        ++checks_;
        // Set only around the passage of time so that a feeder or an Until test called from it can
        // tell a search check from a poll through searching().
        in_check_ = true;
        pass_waiting_time(kSearchCheckUs, false);
        in_check_ = false;
    }
    bool in_check() const { return in_check_; }

    // Each idle poll costs one virtual millisecond, so the default limit of 600000 ms is reached
    // after 600000 polls with no step delivered.
    void idle() override { pass_waiting_time(1000, true); }

    uint64_t now_us() override { return now_; }

    // The clock never moves backwards: a time already past only delivers steps.
    void wait_until_us(uint64_t when) override {
        if (when > now_) {
            now_ = when;
        }
        deliver();
    }

    // Whole virtual seconds are added to the start: with 36000 and now_ at 2500000 us this gives
    // 36002.
    int64_t time_of_day() override {
        return config_.start_time_of_day + static_cast<int64_t>(now_ / 1000000);
    }

    bool display_present() override { return config_.display; }

    void add(const Step& step) { steps_.push_back(step); }
    size_t left() const { return steps_.size(); }
    // Zero or negative ms lets no time pass but still delivers whatever steps may go now.
    void advance(int64_t ms) {
        if (ms > 0) {
            now_ += static_cast<uint64_t>(ms) * 1000;
        }
        deliver();
    }
    const Config& config() const { return config_; }

  private:
    // Time passes while the program waits (or searches); a script that has nothing more to give
    // for too long ends the run as stuck.
    void pass_waiting_time(uint64_t us, bool idle) {
        // idle_us_ is reset by deliver whenever a step goes out, so the limit measures time
        // without progress; search checks count towards it too.
        now_ += us;
        // Waiting for the player: every key taken, the last mouse step seen, and a poll that
        // found nothing new.
        const bool keys_taken =
            input.key_count == 0 && input.pushed_back < 0 && input.pending_scan < 0;
        // The last mouse step has been seen once looks() has moved on from the count recorded when
        // it was delivered.
        const bool mouse_seen = !mouse_step_pending_ || looks() != mouse_step_polls_;
        // Latches true until the next step is delivered; Idle steps wait on it.
        idle_seen_ = idle_seen_ || (idle && keys_taken && mouse_seen);
        // The feeder is asked only when the script is empty, and it is told whether this is a
        // search check (not idle) or a poll that found nothing.
        if (steps_.empty() && feeder_) {
            feeder_(!idle);
        }
        deliver();
        idle_us_ += us;
        // With the default 600000 ms the run exits once idle_us_ exceeds 600000000 us.
        if (config_.idle_limit_ms > 0 &&
            idle_us_ > static_cast<uint64_t>(config_.idle_limit_ms) * 1000) {
            std::fprintf(stderr,
                         "headless: the program has waited %lld ms for input that the script "
                         "does not give (%zu steps left)\n",
                         static_cast<long long>(config_.idle_limit_ms), steps_.size());
            std::exit(3);
        }
    }

    // Delivers the steps that may go now, in order.
    void deliver() {
        // Steps go out in order until one must hold; the steps behind a held step wait with it.
        while (!steps_.empty()) {
            const Step& step = steps_.front();
            if (step.kind == Step::Wait) {
                // The deadline is fixed when the Wait first reaches the front: wait(50) reaching
                // it at now_ 1000000 holds until now_ reaches 1050000. -1 means no deadline yet.
                if (wait_end_ < 0) {
                    wait_end_ = static_cast<int64_t>(now_) + int64_t{step.a} * 1000;
                }
                if (static_cast<int64_t>(now_) < wait_end_) {
                    return;
                }
                wait_end_ = -1;
            } else if (step.kind == Step::Idle) {
                if (!idle_seen_) {
                    return;
                }
            } else if (step.kind == Step::Until) {
                // An Until with no test passes at once; otherwise its test is asked again at every
                // delivery.
                if (step.until && !step.until()) {
                    return;
                }
            } else if (step.kind == Step::Close || step.kind == Step::Call) {
                // Taken off first: the request or the call may never return.
                const Step taken = step;
                // The copy is needed because pop_front destroys the element that step refers to.
                steps_.pop_front();
                idle_us_ = 0;
                idle_seen_ = false;
                if (taken.kind == Step::Close) {
                    request_quit();
                } else if (taken.call) {
                    taken.call();
                }
                continue;
            } else if (step.kind == Step::KeyPress) {
                // A person types the next key once the program has taken the last one.
                if (input.key_count > 0 || input.pushed_back >= 0 || input.pending_scan >= 0) {
                    return;
                }
                push_key(static_cast<uint16_t>(step.a));
            } else {
                // One mouse action per poll of the mouse, so each is seen.
                if (mouse_step_pending_ && mouse.present != 0 && looks() == mouse_step_polls_) {
                    return;
                }
                if (step.kind == Step::MoveTo) {
                    move_pointer(step.a, step.b);
                } else if (step.kind == Step::Press) {
                    press_buttons(step.a);
                } else if (step.kind == Step::Leave || step.kind == Step::Enter) {
                    pointer_in_window(step.kind == Step::Enter);
                } else if (step.kind == Step::Wheel) {
                    turn_wheel(step.a);
                } else {
                    // Release is the only kind left to reach this branch.
                    release_buttons(step.a);
                }
                mouse_step_pending_ = true;
                // The next mouse step holds until looks() differs from this count.
                mouse_step_polls_ = looks();
            }
            steps_.pop_front();
            idle_us_ = 0;
            idle_seen_ = false;
        }
    }

    Config config_;
    uint64_t now_ = 0;
    uint64_t idle_us_ = 0;
    std::deque<Step> steps_;
    int64_t wait_end_ = -1;
    uint32_t mouse_step_polls_ = 0;
    bool mouse_step_pending_ = false;
    bool idle_seen_ = false;  // the program found no input since the last step
    uint32_t checks_ = 0;     // the search's input checks so far
    bool in_check_ = false;   // inside one of them
    Feeder feeder_;           // makes steps as the program asks for input

    // Looks at the mouse so far: polls and the search's checks.
    uint32_t looks() const { return input.polls + checks_; }
};

// One backend shared by all the functions below; it lives until the program exits.
HeadlessBackend& instance() {
    static HeadlessBackend backend;
    return backend;
}

}  // namespace

Step key(uint16_t bios_code) {
    return {Step::KeyPress, bios_code, 0};
}
Step key(Key k, int mods) {
    return {Step::KeyPress, bios_code(k, mods), 0};
}
Step chr(char c) {
    return {Step::KeyPress, bios_code_for_char(c), 0};
}
Step move(int x, int y) {
    return {Step::MoveTo, x, y};
}
Step press(int mask) {
    return {Step::Press, mask, 0};
}
Step release(int mask) {
    return {Step::Release, mask, 0};
}
Step wheel(int notches) {
    return {Step::Wheel, notches, 0};
}
Step leave() {
    return {Step::Leave, 0, 0};
}
Step enter() {
    return {Step::Enter, 0, 0};
}
Step wait(int milliseconds) {
    return {Step::Wait, milliseconds, 0};
}

Step idle() {
    return {Step::Idle, 0, 0};
}
Step close() {
    return {Step::Close, 0, 0};
}
// The Step members are filled in order, so the function lands in call.
Step call(std::function<void()> function) {
    return {Step::Call, 0, 0, std::move(function)};
}

Step until(std::function<bool()> test) {
    Step step{Step::Until, 0, 0};
    // Set after construction because until follows call in the Step members.
    step.until = std::move(test);
    return step;
}

// With a mouse present the three steps need three separate looks at the mouse to be delivered.
std::vector<Step> click(int x, int y, int mask) {
    return {move(x, y), press(mask), release(mask)};
}

std::vector<Step> text(const std::string& s) {
    std::vector<Step> steps;
    for (char c : s) {
        steps.push_back(chr(c));
    }
    return steps;
}

// The backend is reconfigured before it is installed, and the screen is reset last by initgraph.
void start(const Config& config) {
    instance().configure(config);
    set_backend(&instance());
    input.mouse_available = config.mouse;
    reset_input();
    mouse.Reset();
    initgraph();
}

// The mouse is marked available again whatever the config said; the instance keeps its script and
// clock until the next start.
void stop() {
    set_backend(nullptr);
    input.mouse_available = true;
}

void script(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        instance().add(step);
    }
}

void script(const Step& step) {
    instance().add(step);
}

size_t script_left() {
    return instance().left();
}

bool searching() {
    return instance().in_check();
}

void advance_ms(int64_t milliseconds) {
    instance().advance(milliseconds);
}

void set_feeder(Feeder feeder) {
    instance().set_feeder(std::move(feeder));
}

// Goes through present, which clears screen.changed as a frame shown in a window would.
bool screenshot(const std::string& path, bool with_pointer) {
    std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
    present(argb.data(), with_pointer);
    return write_png(path, argb.data(), kScreenWidth, kScreenHeight);
}

// The alpha byte is dropped: 0xFF102030 becomes the bytes 10 20 30.
bool write_png(const std::string& path, const uint32_t* argb, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgb[3 * i] = static_cast<uint8_t>(argb[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(argb[i]);
    }
    png_image image;
    // The simplified libpng API expects a zeroed structure with only the version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng the rows are packed with no gap, and nullptr means no colour
    // map.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

// On failure argb, width and height are left as they were.
bool read_png(const std::string& path, std::vector<uint32_t>& argb, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    // The format is chosen after the header is read, so libpng converts whatever the file holds
    // into RGBA.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        // Freed here on failure; a successful finish_read releases it itself.
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    argb.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < argb.size(); ++i) {
        // RGBA bytes are repacked as ARGB: 10 20 30 FF becomes 0xFF102030.
        argb[i] = static_cast<uint32_t>(rgba[4 * i + 3]) << 24 |
                  static_cast<uint32_t>(rgba[4 * i]) << 16 |
                  static_cast<uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
    }
    return true;
}

}  // namespace rw::headless
