// A test fixture that runs each test on a fresh headless backend (screen, input, clock).
#pragma once

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"

namespace rw::test {

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { headless::start(config()); }
    void TearDown() override { headless::stop(); }
    virtual headless::Config config() const { return headless::Config(); }

    // Pixels of one colour inside the rectangle (inclusive).
    static int count(int colour, int x1 = 0, int y1 = 0, int x2 = kScreenWidth - 1,
                     int y2 = kScreenHeight - 1) {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                n += getpixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
};

}  // namespace rw::test
