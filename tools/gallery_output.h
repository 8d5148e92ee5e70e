// Writing gallery cards: the presented screen, or a part of it enlarged, as PNG files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "test_card.h"
#include "tool_command.h"

namespace rw::tool {

// Takes the folder of --out (made when missing), starts the headless screen with the game's
// colours; 0, or the exit status after a message.
inline int start_gallery(const std::vector<std::string>& args, const char* command,
                         std::string* dir) {
    const std::string* out = option(args, "--out");
    if (out == nullptr) {
        std::fprintf(stderr, "%s needs --out DIR\n", command);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(*out, ec);
    if (ec) {
        std::fprintf(stderr, "Cannot create %s: %s\n", out->c_str(), ec.message().c_str());
        return 1;
    }
    *dir = *out;
    headless::start();
    set_card_palette();
    return 0;
}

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
