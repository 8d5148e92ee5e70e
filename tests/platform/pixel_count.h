// Counting the screen's pixels of one colour, for the headless tests of every layer.
#pragma once

#include "platform/graphics.h"

namespace rw::test {

// Pixels of one colour inside the rectangle (corners included).
inline int count_colour(int colour, int x1 = 0, int y1 = 0, int x2 = kScreenWidth - 1,
                        int y2 = kScreenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            n += getpixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

}  // namespace rw::test
