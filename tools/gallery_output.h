// Writing gallery cards: the presented screen, or a part of it enlarged, as PNG files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"

namespace rw::tool {

// The presented screen as dir/name; prints the path.
inline bool write_card(const std::string& dir, const char* name) {
    const std::string path = dir + "/" + name;
    if (!headless::screenshot(path)) {
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// The part (x, y, w, h) of the presented screen enlarged s times, to look at single pixels.
inline bool write_zoom(const std::string& dir, const char* name, int x, int y, int w, int h,
                       int s) {
    std::vector<uint32_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    present(frame.data(), false);
    std::vector<uint32_t> zoom(static_cast<size_t>(w) * s * h * s);
    for (int zy = 0; zy < h * s; ++zy) {
        for (int zx = 0; zx < w * s; ++zx) {
            zoom[static_cast<size_t>(zy) * w * s + zx] =
                frame[static_cast<size_t>(y + zy / s) * kScreenWidth + x + zx / s];
        }
    }
    const std::string path = dir + "/" + name;
    if (!headless::write_png(path, zoom.data(), w * s, h * s)) {
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace rw::tool
