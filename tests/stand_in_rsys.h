// Test helper: an rsys/ folder of stand-in pictures and pages in the test's own work folder, so
// that screen tests draw known shapes in known colours. Every other file of the build's rsys/
// (the strategy file, texts) is linked in as it is.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/coded_file.h"
#include "media/pcx.h"
#include "platform/graphics.h"
#include "toolkit/screen_probe.h"
#include "work_dir_fixture.h"

namespace rw::test {

// The colour of a stand-in picture's pixel at (x, y).
using PixelFn = std::function<int(int x, int y)>;

// Writes an image file (a getimage block) of w x h pixels.
inline void Write_image_file(const std::string& path, int w, int h, const PixelFn& colour) {
    const std::vector<uint8_t> keep = screen.pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            putpixel(x, y, colour(x, y));
        }
    }
    std::vector<uint8_t> block(image_bytes(0, 0, w - 1, h - 1));
    ASSERT_TRUE(getimage(0, 0, w - 1, h - 1, block));
    screen.pixels = keep;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), f), block.size());
    ASSERT_EQ(std::fclose(f), 0);
}

// Writes a PCX picture of w x h pixels.
inline void Write_pcx_file(const std::string& path, int w, int h, const PixelFn& colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(colour(x, y));
        }
    }
    const std::vector<uint8_t> bytes = EncodePcx(pixels.data(), w, h);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
}

// Writes a coded text file holding text.
inline void Write_coded_text(const std::string& path, const std::string& text) {
    const std::string plain = path + ".plain";
    Write_file(plain, text);
    ASSERT_TRUE(Code_copy(plain, path, true));
    std::filesystem::remove(plain);
}

// A flat picture with a one-pixel frame in colour 1 (so its edges can be found).
inline PixelFn Framed(int w, int h, int colour) {
    return
        [=](int x, int y) { return (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 1 : colour; };
}

struct StandInImage {
    const char* name;
    int w, h, colour;
};

// The stand-ins: sizes that fit where their screens put them, one colour each.
inline const std::vector<StandInImage>& Stand_in_images() {
    static const std::vector<StandInImage> images = {
        {"lewis1a.ima", 160, 200, 3},  {"lewis2b.ima", 120, 160, 5},  {"skrttlG5.ima", 200, 40, 12},
        {"skrttlF4.ima", 300, 60, 11}, {"dogline.ima", 620, 20, 9},   {"options.ima", 120, 60, 14},
        {"intro.ima", 120, 40, 13},    {"blkttl1.ima", 100, 30, 1},   {"whtttl1.ima", 100, 30, 15},
        {"tutbg.ima", 185, 200, 8},    {"celtknot.ima", 160, 160, 9}, {"brd0.ima", 256, 256, 10},
        {"brd1.ima", 384, 192, 10},    {"brd2.ima", 384, 192, 10},
    };
    return images;
}

inline const std::vector<StandInImage>& Stand_in_pcx() {
    static const std::vector<StandInImage> pictures = {
        {"splshscn.pcx", 640, 480, -1}, {"textscrn.pcx", 640, 480, 8},
        {"textscn.pcx", 640, 480, 8},   {"close.pcx", 640, 480, 3},
        {"skrttlF4.pcx", 240, 40, 11},  {"skrttlab.pcx", 200, 40, 12},
        {"skrttlre.pcx", 200, 8, 11},   {"artofbld.pcx", 160, 40, 14},
        {"woden.pcx", 120, 160, 2},     {"finnsbld.pcx", 160, 30, 12},
    };
    return pictures;
}

// The splash stand-in: sixteen bands, band k in colour k, so every fade stage shows.
inline int Splash_pixel(int x, int /*y*/) {
    return x / 40;
}

// Makes rsys/ in the current folder a real folder of links to the build's files, so that a
// test can put files of its own there.
inline void Make_rsys_of_links() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path real;
    if (fs::is_symlink("rsys")) {
        real = fs::read_symlink("rsys");
        fs::remove("rsys");
    }
    fs::create_directory("rsys", ec);
    if (!real.empty()) {
        for (const auto& entry : fs::directory_iterator(real, ec)) {
            fs::create_symlink(entry.path(), fs::path("rsys") / entry.path().filename(), ec);
        }
    }
}

// Introduction pages of the test's own, where the build has none.
inline void Write_stand_in_intro_pages() {
    std::error_code ec;
    for (int k = 1; k <= 3; ++k) {
        const std::string path = "rsys/skrintr" + std::to_string(k) + ".cod";
        std::filesystem::remove(path, ec);
        Write_coded_text(path, "Introduction page " + std::to_string(k) + "\nSecond line\n");
    }
}

// rsys/ as a folder of links to the build's files, with the stand-ins written over the
// pictures and introduction pages.
// Stand-in reading pages, each saying what it is ("About page 2", "Help 3 page 1",
// "Information 15 page 1", "Tutorial page 4"): the about pages, the three help books, two pages
// of each personality description and the tutorial's pages with the tale beside pages 1 and 2.
inline void Write_stand_in_reading_pages() {
    std::error_code ec;
    const auto page = [&](const std::string& name, const std::string& first_line) {
        const std::string path = "rsys/" + name + ".cod";
        std::filesystem::remove(path, ec);
        Write_coded_text(path, first_line + "\nSecond line\n");
    };
    for (int k = 1; k <= 6; ++k) {
        page("skrabt" + std::to_string(k), "About page " + std::to_string(k));
    }
    const std::pair<int, int> books[] = {{1, 4}, {2, 5}, {3, 7}};
    for (const auto& [book, pages] : books) {
        for (int p = 0; p < pages; ++p) {
            page("skrhlp" + std::to_string(book) + static_cast<char>('a' + p),
                 "Help " + std::to_string(book) + " page " + std::to_string(p + 1));
        }
    }
    for (int n = 0; n <= 16; ++n) {
        for (int p = 0; p < 5; ++p) {
            const std::string name = "skras" + std::to_string(n) + static_cast<char>('a' + p);
            if (p < 2) {
                page(name, "Information " + std::to_string(n) + " page " + std::to_string(p + 1));
            } else {
                std::filesystem::remove("rsys/" + name + ".cod", ec);
            }
        }
    }
}

inline void Make_stand_in_rsys() {
    namespace fs = std::filesystem;
    std::error_code ec;
    Make_rsys_of_links();
    for (const StandInImage& p : Stand_in_images()) {
        const std::string path = std::string("rsys/") + p.name;
        fs::remove(path, ec);
        Write_image_file(path, p.w, p.h, Framed(p.w, p.h, p.colour));
    }
    for (const StandInImage& p : Stand_in_pcx()) {
        const std::string path = std::string("rsys/") + p.name;
        fs::remove(path, ec);
        if (p.colour < 0) {
            Write_pcx_file(path, p.w, p.h, Splash_pixel);
        } else {
            // Small pictures keep a colour-0 border, which placing leaves transparent.
            const int w = p.w, h = p.h, c = p.colour;
            Write_pcx_file(path, w, h, [=](int x, int y) {
                if (w < 640 && (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)) {
                    return 0;
                }
                return c;
            });
        }
    }
    Write_stand_in_intro_pages();
    Write_stand_in_reading_pages();
    // A fixed cast, so that the replays and golden screens do not change when the game's
    // personalities are tuned.
    fs::remove("rsys/skrstrat.cod", ec);
    std::ifstream cast(RUNEWARD_SOURCE_DIR "/tests/stand_in_cast.txt", std::ios::binary);
    Write_coded_text("rsys/skrstrat.cod", std::string(std::istreambuf_iterator<char>(cast), {}));
}

// A work folder of its own with the stand-in rsys/.
class StandInWorkDir {
  public:
    StandInWorkDir() { Make_stand_in_rsys(); }
    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    ScopedWorkDir dir_;
};

// A headless test in a work folder of its own with the stand-in rsys/.
class StandInTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir_ = std::make_unique<StandInWorkDir>();
    }
    void TearDown() override {
        dir_.reset();
        HeadlessTest::TearDown();
    }
    std::unique_ptr<StandInWorkDir> dir_;
};

}  // namespace rw::test
