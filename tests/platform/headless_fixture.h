// A test fixture that runs each test on a fresh headless backend (screen, input, clock).
#pragma once

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/pixel_count.h"

namespace rw::test {

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { headless::start(config()); }
    void TearDown() override { headless::stop(); }
    virtual headless::Config config() const { return headless::Config(); }

    // Pixels of one colour inside the rectangle (inclusive).
    static int count(int colour, int x1 = 0, int y1 = 0, int x2 = kScreenWidth - 1,
                     int y2 = kScreenHeight - 1) {
        return count_colour(colour, x1, y1, x2, y2);
    }
};

}  // namespace rw::test
