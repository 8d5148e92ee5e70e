// Test helper: golden screens. The presented screen (through the colour table, without the
// pointer) is compared pixel for pixel with the committed tests/golden/NAME.png. On a difference
// NAME-actual.png is written beside it to look at. With RUNEWARD_UPDATE_GOLDEN=1 in the
// environment the golden file is written (or rewritten) instead, and the check passes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"

namespace rw::test {

inline std::string Golden_path(const std::string& name, const char* suffix = "") {
    return std::string(RUNEWARD_SOURCE_DIR) + "/tests/golden/" + name + suffix + ".png";
}

inline ::testing::AssertionResult Matches_golden(const std::string& name) {
    std::vector<uint32_t> shown(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    present(shown.data(), false);
    const std::string golden = Golden_path(name);
    const char* update = std::getenv("RUNEWARD_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        if (!headless::write_png(golden, shown.data(), kScreenWidth, kScreenHeight)) {
            return ::testing::AssertionFailure() << "cannot write " << golden;
        }
        return ::testing::AssertionSuccess();
    }
    std::vector<uint32_t> expected;
    int w = 0;
    int h = 0;
    const bool read = headless::read_png(golden, expected, w, h);
    if (read && w == kScreenWidth && h == kScreenHeight && expected == shown) {
        return ::testing::AssertionSuccess();
    }
    const std::string actual = Golden_path(name, "-actual");
    headless::write_png(actual, shown.data(), kScreenWidth, kScreenHeight);
    if (!read) {
        return ::testing::AssertionFailure()
               << "no golden screen " << golden << " (the screen is in " << actual
               << "; RUNEWARD_UPDATE_GOLDEN=1 makes it the golden one)";
    }
    size_t differ = 0;
    for (size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
        differ += shown[i] != expected[i] ? 1 : 0;
    }
    return ::testing::AssertionFailure() << differ << " pixels differ from " << golden
                                         << "; the screen is in " << actual;
}

}  // namespace rw::test
