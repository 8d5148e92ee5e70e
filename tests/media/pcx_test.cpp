// The PCX reader: open codes, run decoding, opaque and transparent drawing with byte-column
// placement, and files that would write outside the screen or the line buffer.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "media/pcx.h"
#include "platform/headless_fixture.h"

namespace rw {
namespace {

using test::HeadlessTest;

// A PCX header with the given size and layout, followed by the encoded data as given.
std::vector<uint8_t> pcx(int width, int height, int bytes_per_line, int planes,
                         const std::vector<uint8_t>& data, int ymin = 0) {
    std::vector<uint8_t> file(128, 0);
    auto put16 = [&](int offset, int value) {
        file[offset] = static_cast<uint8_t>(value & 0xFF);
        file[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    };
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 1;
    put16(6, ymin);
    put16(8, width - 1);
    put16(10, ymin + height - 1);
    file[65] = static_cast<uint8_t>(planes);
    put16(66, bytes_per_line);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

class PcxTest : public HeadlessTest {
  protected:
    void TearDown() override {
        std::remove(path_.c_str());
        HeadlessTest::TearDown();
    }
    const char* write(const std::vector<uint8_t>& bytes) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path_.c_str();
    }
    // Draws the bytes as a file through TFLPCX at (x, y); returns the open code.
    int show(const std::vector<uint8_t>& bytes, int x, int y, bool transparent) {
        TFLPCX picture(write(bytes));
        const int code = picture.Open();
        if (transparent) {
            picture.ShowTransparent(static_cast<int16_t>(x), static_cast<int16_t>(y));
        } else {
            picture.ShowOpaque(static_cast<int16_t>(x), static_cast<int16_t>(y));
        }
        return code;
    }
    // One file per test process: the cases run side by side under ctest -j.
    std::string path_ =
        ::testing::TempDir() + "/rw_pcx_test_" + std::to_string(::getpid()) + ".pcx";
};

TEST_F(PcxTest, OpenCodes) {
    EXPECT_EQ(TFLPCX("/no/such/file.pcx").Open(), 1);
    {
        std::vector<uint8_t> short_file = pcx(8, 1, 2, 4, {});
        short_file.resize(100);
        TFLPCX picture(write(short_file));
        EXPECT_EQ(picture.Open(), 2);
    }
    {
        std::vector<uint8_t> bytes = pcx(8, 1, 2, 4, {});
        bytes[0] = 5;
        TFLPCX picture(write(bytes));
        EXPECT_EQ(picture.Open(), 3);
    }
    {
        TFLPCX picture(write(pcx(641, 10, 82, 4, {})));
        EXPECT_EQ(picture.Open(), 4);
    }
    {
        TFLPCX picture(write(pcx(10, 481, 2, 4, {})));
        EXPECT_EQ(picture.Open(), 4);
    }
    {
        TFLPCX picture(write(pcx(640, 480, 80, 4, {})));
        EXPECT_EQ(picture.Open(), 0);
    }
}

TEST_F(PcxTest, OpenTwiceDoesNotReadAgain) {
    TFLPCX picture(write(pcx(8, 1, 1, 4, {0xFF, 0, 0, 0})));
    ASSERT_EQ(picture.Open(), 0);
    write({1, 2, 3});  // the file on disk changes; the open one is not read again
    EXPECT_EQ(picture.Open(), 0);
    EXPECT_EQ(picture.header[0], 10);
}

TEST_F(PcxTest, RunsAndLiteralBytes) {
    // One byte per plane. C3h 07h is three bytes 07h (planes 0..2); the fourth is 00h.
    show(pcx(8, 1, 1, 4, {0xC3, 0x07, 0x00}), 0, 0, false);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(getpixel(x, 0), x >= 5 ? 7 : 0) << x;
    }
    // A lone C0h is a byte of its own: pixels 0 and 1 in plane 0.
    show(pcx(8, 1, 1, 4, {0xC0, 0x00, 0x00, 0x00}), 0, 1, false);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(getpixel(x, 1), x < 2 ? 1 : 0) << x;
    }
    // Planes weigh 1, 2, 4, 8.
    show(pcx(8, 1, 1, 4, {0x80, 0x40, 0x20, 0x10}), 0, 2, false);
    EXPECT_EQ(getpixel(0, 2), 1);
    EXPECT_EQ(getpixel(1, 2), 2);
    EXPECT_EQ(getpixel(2, 2), 4);
    EXPECT_EQ(getpixel(3, 2), 8);
    EXPECT_EQ(getpixel(4, 2), 0);
}

TEST_F(PcxTest, RowsStartAtByteColumnXOverFour) {
    const std::vector<uint8_t> solid = pcx(8, 2, 1, 4, {0xC4, 0xFF, 0xC4, 0xFF});
    show(solid, 12, 100, false);  // byte column 3: pixel 24
    EXPECT_EQ(count(15), 16);
    EXPECT_EQ(count(15, 24, 100, 31, 101), 16);
    cleardevice();
    show(solid, 15, 0, false);  // 15 / 4 = 3 as well
    EXPECT_EQ(count(15, 24, 0, 31, 1), 16);
    cleardevice();
    show(solid, -5, 0, false);  // -5 / 4 = -1: the picture starts off the left edge
    EXPECT_EQ(count(15), 0);
    cleardevice();
    show(solid, 316, 478, false);  // byte column 79: the last 8 pixels, two rows
    EXPECT_EQ(count(15, 632, 478, 639, 479), 16);
}

TEST_F(PcxTest, TransparentLeavesColourZeroAlone) {
    setfillstyle(SOLID_FILL, 6);
    bar(0, 0, 639, 479);
    show(pcx(16, 2, 2, 4, {0xC8, 0x00, 0xC8, 0x00}), 0, 0, true);  // every pixel colour 0
    EXPECT_EQ(count(6), kScreenWidth * kScreenHeight);
    // Pixels 0..3 colour 9 (planes 0 and 3), pixels 4..7 colour 0.
    // (F0h is at least C0h, so it is written as a run of one.)
    const std::vector<uint8_t> half = pcx(8, 1, 1, 4, {0xC1, 0xF0, 0x00, 0x00, 0xC1, 0xF0});
    show(half, 0, 10, true);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(getpixel(x, 10), x < 4 ? 9 : 6) << x;
    }
    show(half, 0, 10, false);
    EXPECT_EQ(getpixel(5, 10), 0);  // opaque writes colour 0 too
}

TEST_F(PcxTest, ShowReadsTheFileAgainEachTime) {
    TFLPCX picture(write(pcx(8, 1, 1, 4, {0xC4, 0xFF})));
    ASSERT_EQ(picture.Open(), 0);
    picture.ShowOpaque(0, 0);
    picture.ShowOpaque(0, 5);
    EXPECT_EQ(count(15, 0, 0, 7, 0), 8);
    EXPECT_EQ(count(15, 0, 5, 7, 5), 8);
    TFLPCX closed(path_.c_str());
    closed.ShowOpaque(0, 10);  // never opened: nothing happens
    EXPECT_EQ(count(15, 0, 10, 639, 10), 0);
}

TEST_F(PcxTest, RunPastTheLineEndIsCutThere) {
    // Line 1 is a run of 8 bytes for a line of 4; line 2 must still start at its own bytes.
    show(pcx(8, 2, 1, 4, {0xC8, 0xFF, 0x01, 0x00, 0x00, 0x00}), 0, 0, false);
    EXPECT_EQ(count(15, 0, 0, 7, 0), 8);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(getpixel(x, 1), x == 7 ? 1 : 0) << x;
    }
}

TEST_F(PcxTest, TheEndOfTheDataReadsAs255) {
    show(pcx(16, 3, 2, 4, {0x00, 0x00}), 0, 0, false);  // row 0 cut short after plane 0
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(getpixel(x, 0), 14) << x;  // plane 0 given as 0, the rest 255
        EXPECT_EQ(getpixel(x, 2), 15) << x;
    }
}

TEST_F(PcxTest, FewerPlanesThanFourGiveZeroBits) {
    show(pcx(8, 2, 1, 1, {0xC1, 0xFF, 0x0F}), 0, 0, false);
    EXPECT_EQ(getpixel(0, 0), 1);
    EXPECT_EQ(getpixel(0, 1), 0);
    EXPECT_EQ(getpixel(7, 1), 1);
}

TEST_F(PcxTest, RowsAboveTheScreenAreSkippedButRead) {
    show(pcx(8, 2, 1, 4, {0xC4, 0xFF, 0xC4, 0x80}), 0, -1, false);
    EXPECT_EQ(getpixel(0, 0), 15);  // the second row lands on row 0
    EXPECT_EQ(getpixel(1, 0), 0);
    EXPECT_EQ(count(15), 1);
}

// Files that claim much more than they hold, or shapes the screen cannot take: whatever the
// header says, nothing is written outside the screen (the sanitizer build checks) and the
// drawing ends quickly.
struct HostileCase {
    const char* name;
    int width, height, bpl, planes, ymin;
    int x, y;
};

class HostilePcx : public PcxTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePcx, StaysOnTheScreen) {
    const HostileCase c = GetParam();
    std::vector<uint8_t> data;
    for (int i = 0; i < 3000; ++i) {
        data.push_back(static_cast<uint8_t>(i * 37 + 11));
    }
    for (bool transparent : {false, true}) {
        show(pcx(c.width, c.height, c.bpl, c.planes, data, c.ymin), c.x, c.y, transparent);
        EXPECT_EQ(DecodePcxToScreen(pcx(c.width, c.height, c.bpl, c.planes, data, c.ymin).data(),
                                    128 + data.size(), c.x, c.y, transparent),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostilePcx,
    ::testing::Values(HostileCase{"HugeLines", 640, 480, 65535, 255, 0, 0, 0},
                      HostileCase{"ZeroPlanes", 640, 480, 80, 0, 0, 0, 0},
                      HostileCase{"ZeroBytesPerLine", 640, 480, 0, 4, 0, 0, 0},
                      HostileCase{"TallFromFarAbove", 640, 33248, 80, 4, -32768, 0, 0},
                      HostileCase{"Upside", 640, -20, 80, 4, 100, 0, 0},
                      HostileCase{"RightEdge", 640, 480, 80, 4, 0, 32767, 0},
                      HostileCase{"LeftFar", 640, 480, 80, 4, 0, -32768, 0},
                      HostileCase{"BelowTheScreen", 640, 480, 80, 4, 0, 0, 479},
                      HostileCase{"AboveTheScreen", 640, 480, 80, 4, 0, 0, -32768},
                      HostileCase{"WideLines", 640, 480, 300, 8, 0, -400, 7}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(PcxTest, MemoryDecoderChecksTheHeader) {
    std::vector<uint8_t> bytes = pcx(8, 1, 1, 4, {0xC4, 0xFF});
    EXPECT_EQ(DecodePcxToScreen(bytes.data(), 127, 0, 0, false), 2);
    EXPECT_EQ(DecodePcxToScreen(nullptr, 0, 0, 0, false), 2);
    bytes[0] = 11;
    EXPECT_EQ(DecodePcxToScreen(bytes.data(), bytes.size(), 0, 0, false), 3);
    bytes = pcx(641, 1, 81, 4, {});
    EXPECT_EQ(DecodePcxToScreen(bytes.data(), bytes.size(), 0, 0, false), 4);
    bytes = pcx(8, 1, 1, 4, {0xC4, 0xFF});
    EXPECT_EQ(DecodePcxToScreen(bytes.data(), bytes.size(), 0, 0, false), 0);
    EXPECT_EQ(count(15, 0, 0, 7, 0), 8);
}

TEST_F(PcxTest, RandomDataAfterAValidHeader) {
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 60; ++round) {
        std::vector<uint8_t> data(200 + round * 50);
        for (uint8_t& b : data) {
            b = next();
        }
        std::vector<uint8_t> bytes = pcx(1 + next() * 2, 1 + next(), next() | next() << 8,
                                         next() % 9, data, static_cast<int8_t>(next()));
        const int x = static_cast<int16_t>(next() | next() << 8);
        const int y = static_cast<int16_t>(next() | next() << 8) % 600;
        // Every such header is accepted; the sanitizers check the drawing's accesses.
        EXPECT_EQ(DecodePcxToScreen(bytes.data(), bytes.size(), x, y, round % 2 == 0), 0);
    }
}

TEST_F(PcxTest, EncoderRoundTrip) {
    const int w = 37, h = 23;
    std::vector<uint8_t> pixels(w * h);
    for (int i = 0; i < w * h; ++i) {
        pixels[i] = static_cast<uint8_t>((i * 7 + i / 5) % 16);
    }
    for (int i = 0; i < 12; ++i) {
        pixels[i] = 15;  // a run of bytes FFh
    }
    const std::vector<uint8_t> bytes = EncodePcx(pixels.data(), w, h);
    EXPECT_EQ(show(bytes, 16, 40, false), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(getpixel(32 + x, 40 + y), pixels[y * w + x]) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace rw
