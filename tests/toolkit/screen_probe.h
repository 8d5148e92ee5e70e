// Test helpers for windows on the headless backend: text read back from the screen by its
// glyphs, a fixture that starts the backend, and a watch that keeps copies of the screen while
// the program waits for scripted input (to see dialogs that are gone when Run returns).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/pixel_count.h"

namespace rw::test {

using Pixels = std::vector<uint8_t>;

// Reads length characters written in colour with the top-left corner of the first one at
// (x, y): each 8 x 8 cell is matched against the font; '?' where nothing matches.
inline std::string read_text(const Pixels& pixels, int x, int y, int length, int colour) {
    std::string text;
    for (int k = 0; k < length; ++k) {
        uint8_t cell[8] = {};
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const int px = x + 8 * k + col;
                const int py = y + row;
                if (px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight &&
                    pixels[static_cast<size_t>(py) * kScreenWidth + px] == colour) {
                    cell[row] |= static_cast<uint8_t>(0x80 >> col);
                }
            }
        }
        char found = '?';
        for (int c = 32; c < 127; ++c) {
            if (std::memcmp(font_glyph(static_cast<unsigned char>(c)), cell, 8) == 0) {
                found = static_cast<char>(c);
                break;
            }
        }
        text += found;
    }
    return text;
}

inline std::string read_text(int x, int y, int length, int colour) {
    return read_text(screen.pixels, x, y, length, colour);
}

inline int pixel_at(const Pixels& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * kScreenWidth + x];
}

// Fills the screen with a pattern of every colour, so that a restored area shows any pixel
// that was not put back.
inline void fill_pattern() {
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            putpixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
        }
    }
}

// A click whose button stays down over several polls of the mouse, as a person's does (each
// scripted mouse step takes one poll).
inline std::vector<headless::Step> held_click(int x, int y, int polls = 4) {
    std::vector<headless::Step> steps = {headless::move(x, y), headless::press()};
    for (int i = 0; i < polls; ++i) {
        steps.push_back(headless::move(x, y));
    }
    steps.push_back(headless::release());
    return steps;
}

// Lets the rest of the script happen.
inline void finish_script() {
    while (headless::script_left() > 0) {
        mouse.Poll();
    }
}

// Polls a control the way a screen's loop does, until it answers or the script has all been
// delivered.
template <class Poll>
int16_t poll_until_answer(Poll poll) {
    int16_t answer = 0;
    do {
        answer = poll();
    } while (answer == 0 && headless::script_left() > 0);
    return answer;
}

// Starts the headless backend for each test; a test that waits for input its script does not
// give ends within a few virtual seconds instead of hanging.
class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Config config;
        config.idle_limit_ms = 5000;
        headless::start(config);
        mouse.Show();
    }
    void TearDown() override { headless::stop(); }

    static void script(const std::vector<headless::Step>& steps) { headless::script(steps); }
    static void script(const headless::Step& step) { headless::script(step); }
};

// Sits in front of the backend in use and copies the screen whenever the program looks for
// input or waits with a picture that differs from the last copy.
class ScreenWatch final : public Backend {
  public:
    ScreenWatch() : inner_(backend()) { set_backend(this); }
    ~ScreenWatch() override { set_backend(&inner_); }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    void pump() override {
        keep();
        inner_.pump();
    }
    void pump_fast() override {
        keep();
        inner_.pump_fast();
    }
    void idle() override {
        keep();
        inner_.idle();
    }
    uint64_t now_us() override { return inner_.now_us(); }
    // What stands on the screen during a delay (a blink, an animation step) is seen too.
    void wait_until_us(uint64_t when) override {
        keep();
        inner_.wait_until_us(when);
    }
    int64_t time_of_day() override { return inner_.time_of_day(); }
    bool display_present() override { return inner_.display_present(); }

    // Whether some copy shows text in colour at (x, y).
    bool saw_text(int x, int y, const std::string& text, int colour) const {
        for (const Pixels& shot : shots) {
            if (read_text(shot, x, y, static_cast<int>(text.size()), colour) == text) {
                return true;
            }
        }
        return false;
    }
    // The first copy that shows the text, or nullptr.
    const Pixels* shot_with_text(int x, int y, const std::string& text, int colour) const {
        for (const Pixels& shot : shots) {
            if (read_text(shot, x, y, static_cast<int>(text.size()), colour) == text) {
                return &shot;
            }
        }
        return nullptr;
    }

    std::vector<Pixels> shots;

  private:
    void keep() {
        if (shots.size() < kMaxShots && (shots.empty() || shots.back() != screen.pixels)) {
            shots.push_back(screen.pixels);
        }
    }

    static constexpr size_t kMaxShots = 128;
    Backend& inner_;
};

}  // namespace rw::test
