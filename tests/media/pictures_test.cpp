// The pictures of rsys/: every picture the screens name is built, loads with the program's own
// readers, has the size of its line in assets/pictures/pictures.txt, and stays on the screen,
// clear of the windows, buttons and text its screen draws. Also the writers that make them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "media/image_file.h"
#include "media/pcx.h"
#include "media/picture_files.h"
#include "platform/headless_fixture.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

using test::HeadlessTest;

struct Box {
    int left, top, right, bottom;  // inclusive
    bool meets(const Box& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

struct Placement {
    std::string file, screen;
    int x, y, width, height;
    Box box() const {
        // A placed PCX picture starts at byte column x / 4 of the screen.
        const bool placed_pcx = file.ends_with(".pcx") && width < 640;
        const int left = placed_pcx ? 8 * (x / 4) : x;
        return {left, y, left + width - 1, y + height - 1};
    }
};

std::vector<Placement> read_table() {
    std::ifstream in(std::string(RUNEWARD_SOURCE_DIR) + "/assets/pictures/pictures.txt");
    std::vector<Placement> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Placement p;
        fields >> p.file >> p.screen >> p.x >> p.y >> p.width >> p.height;
        if (fields) {
            rows.push_back(p);
        }
    }
    return rows;
}

// What each screen draws besides its pictures, from the screens' layouts.
const std::map<std::string, std::vector<Box>> kScreenParts = {
    {"options", {{118, 245, 297, 378} /* OPTIONS MENU */, {548, 435, 617, 466} /* About */}},
    {"game",
     {{415, 44, 632, 177} /* GAME MENU */,
      {416, 180, 639, 210} /* names, turn */,
      {415, 211, 632, 364} /* MOVES */,
      {415, 374, 632, 474} /* INFORMATION */}},
    {"settings",
     {{407, 44, 632, 144} /* GAME SETTINGS MENU */,
      {5, 34, 406, 90} /* Black's panel */,
      {5, 388, 406, 444} /* White's panel */}},
    {"tutorial", {{410, 44, 629, 144} /* TUTORIAL MENU */, {410, 154, 629, 473} /* page */}},
    {"tale", {{410, 44, 629, 144}, {410, 154, 629, 473}, {17, 70, 409, 479} /* tale text */}},
    {"help", {}},
    {"about",
     {{80, 160, 639, 429} /* page text */, {231, 435, 488, 466} /* PREVIOUS, NEXT, EXIT */}},
    {"intro", {{120, 175, 639, 420} /* page text */, {550, 430, 623, 461} /* Continue */}},
    {"contacting", {{200, 225, 407, 277} /* "Contacting Asgard", blocks, reply */}},
    {"splash", {}},
    {"quit", {}},
};

// Backdrops other pictures are drawn over: full screens, the tutorial boards, the knot tiles.
bool is_backdrop(const Placement& p) {
    return p.width == 640 || p.file == "tutbg.ima" || p.file == "celtknot.ima";
}

// Every picture a screen names.
const std::set<std::string> kNamed = {
    "splshscn.pcx", "textscrn.pcx", "textscn.pcx",  "close.pcx",    "skrttlF4.pcx", "skrttlab.pcx",
    "skrttlre.pcx", "artofbld.pcx", "woden.pcx",    "finnsbld.pcx", "lewis1a.ima",  "lewis2b.ima",
    "skrttlG5.ima", "skrttlF4.ima", "dogline.ima",  "options.ima",  "intro.ima",    "blkttl1.ima",
    "whtttl1.ima",  "tutbg.ima",    "celtknot.ima", "brd0.ima",     "brd1.ima",     "brd2.ima"};

class PicturesTest : public HeadlessTest {};

TEST_F(PicturesTest, EveryNamedPictureIsInTheTable) {
    std::set<std::string> listed;
    for (const Placement& p : read_table()) {
        listed.insert(p.file);
        EXPECT_TRUE(kScreenParts.contains(p.screen)) << p.file << " on " << p.screen;
    }
    EXPECT_EQ(listed, kNamed);
}

TEST_F(PicturesTest, EachPictureLoadsWithItsSizeOnScreenAndClearOfItsScreen) {
    const std::vector<Placement> table = read_table();
    ASSERT_FALSE(table.empty());
    for (const Placement& p : table) {
        SCOPED_TRACE(p.file + " on " + p.screen);
        const std::string path = "rsys/" + p.file;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing " << path;
        int width = 0, height = 0;
        if (p.file.ends_with(".ima")) {
            const LoadedImage image = load_image(path.c_str());
            ASSERT_LE(image.size, kMaxImageFileBytes);
            const uint8_t* b = image.bytes.get();
            width = (b[0] | b[1] << 8) + 1;
            height = (b[2] | b[3] << 8) + 1;
            EXPECT_EQ(image.size, image_bytes(0, 0, width - 1, height - 1));
            EXPECT_TRUE(putimage(p.x, p.y, std::span(b, image.size)));
        } else {
            TFLPCX picture(path.c_str());
            ASSERT_EQ(picture.Open(), 0);
            width = (picture.header[8] | picture.header[9] << 8) + 1;
            height = (picture.header[10] | picture.header[11] << 8) + 1;
            picture.ShowTransparent(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
        }
        EXPECT_EQ(width, p.width);
        EXPECT_EQ(height, p.height);
        const Box box = p.box();
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, kScreenWidth - 1);
        EXPECT_LE(box.bottom, kScreenHeight - 1);
        if (is_backdrop(p)) {
            continue;
        }
        for (const Box& part : kScreenParts.at(p.screen)) {
            EXPECT_FALSE(box.meets(part)) << "meets (" << part.left << ", " << part.top << ")";
        }
        for (const Placement& other : table) {
            if (other.screen == p.screen && other.file != p.file && !is_backdrop(other)) {
                EXPECT_FALSE(box.meets(other.box())) << "overlaps " << other.file;
            }
        }
    }
}

// The game title must end above the menus at row 44 on all three screens that show it.
TEST_F(PicturesTest, GameTitleEndsAboveTheMenus) {
    for (const Placement& p : read_table()) {
        if (p.file == "skrttlG5.ima") {
            EXPECT_LT(p.box().bottom, 44) << p.screen;
        }
    }
}

// The warder flashes by colours 2, 3 and 5 alone; around him is the slate background.
TEST_F(PicturesTest, WarderUsesOnlyTheFlashColours) {
    const LoadedImage image = load_image("rsys/lewis2b.ima");
    const uint8_t* b = image.bytes.get();
    ASSERT_TRUE(putimage(0, 0, std::span(b, image.size)));
    const int w = (b[0] | b[1] << 8) + 1;
    const int h = (b[2] | b[3] << 8) + 1;
    std::set<int> used;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            used.insert(getpixel(x, y));
        }
    }
    EXPECT_EQ(used, (std::set<int>{2, 3, 5, 7}));
}

IndexedPicture pattern(int w, int h) {
    IndexedPicture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
    for (int i = 0; i < w * h; ++i) {
        p.pixels[i] = static_cast<uint8_t>((i * 5 + i / w * 3) % 16);
    }
    return p;
}

// Image files and PCX pictures written to disk come back pixel for pixel through the readers.
TEST_F(PicturesTest, WrittenFilesReadBackPixelForPixel) {
    test::ScopedWorkDir dir;
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{1, 1}, {13, 7}, {160, 160}, {640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const IndexedPicture picture = pattern(w, h);
        std::string error;
        for (const char* name : {"pic.ima", "pic.pcx"}) {
            const std::vector<uint8_t> bytes = EncodePictureFile(name, picture, nullptr, &error);
            if (std::string(name) == "pic.ima" && 4 + (w + 7) / 8 * 4 * h > 65535) {
                EXPECT_TRUE(bytes.empty());  // too large for an image file
                continue;
            }
            ASSERT_TRUE(WriteFileReplacing(name, bytes, &error)) << error;
            cleardevice();
            if (std::string(name) == "pic.ima") {
                const LoadedImage back = load_image(name);
                ASSERT_TRUE(putimage(0, 0, std::span(back.bytes.get(), back.size)));
            } else {
                TFLPCX reader(name);
                ASSERT_EQ(reader.Open(), 0);
                reader.ShowOpaque(0, 0);
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(getpixel(x, y), picture.pixels[y * w + x])
                        << name << " " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(PicturesTest, BadPicturesAndFailedWritesAreReported) {
    test::ScopedWorkDir dir;
    std::string error;
    IndexedPicture bad = pattern(4, 4);
    bad.pixels[5] = 16;
    EXPECT_TRUE(EncodePictureFile("a.pcx", bad, nullptr, &error).empty());
    EXPECT_NE(error.find("0..15"), std::string::npos);
    EXPECT_TRUE(EncodePictureFile("a.bmp", pattern(4, 4), nullptr, &error).empty());
    EXPECT_TRUE(EncodePictureFile("a.ima", IndexedPicture{641, 1, std::vector<uint8_t>(641)},
                                  nullptr, &error)
                    .empty());
    // A folder is never replaced, a missing folder is reported; a file is replaced whole.
    std::filesystem::create_directory("dir.ima");
    EXPECT_FALSE(WriteFileReplacing("dir.ima", {1, 2, 3}, &error));
    EXPECT_TRUE(std::filesystem::is_directory("dir.ima"));
    EXPECT_FALSE(WriteFileReplacing("no-such-folder/a.ima", {1, 2, 3}, &error));
    test::Write_file("old.ima", "previous");
    EXPECT_TRUE(WriteFileReplacing("old.ima", {1, 2, 3}, &error)) << error;
    EXPECT_EQ(test::Read_file("old.ima"), std::string("\1\2\3"));
}

}  // namespace
}  // namespace rw
