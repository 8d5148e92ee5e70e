// Image blocks: imagesize, getimage and putimage in the 16-colour planar block layout.
#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"

namespace rw {

namespace {

// Every block starts with this header: width minus one, then height minus one, each as a
// little-endian 16-bit value.
constexpr size_t kHeader = 4;
// A row holds one bit plane per colour bit, so each pixel's colour is spread as one bit over these
// four planes.
constexpr int kPlanes = 4;

// A rectangle as its left-top corner and its size in pixels, held in 64 bits so a span from the
// smallest to the largest int cannot overflow.
struct Rect {
    int64_t left, top, width, height;
};

// Accepts the corners either way round and counts both edges in: (5,2)-(3,7) gives left 3, top 2,
// width 3, height 6.
Rect normalised(int x1, int y1, int x2, int y2) {
    const int64_t left = std::min(x1, x2);
    const int64_t top = std::min(y1, y2);
    return {left, top, static_cast<int64_t>(std::max(x1, x2)) - left + 1,
            static_cast<int64_t>(std::max(y1, y2)) - top + 1};
}

// Each plane row is rounded up to whole bytes: width 10 and height 2 give 4 + 2 * 4 * 2 = 20
// bytes.
size_t bytes_for(int64_t width, int64_t height) {
    return kHeader + static_cast<size_t>((width + 7) / 8) * kPlanes * static_cast<size_t>(height);
}

}  // namespace

size_t image_bytes(int x1, int y1, int x2, int y2) {
    const Rect r = normalised(x1, y1, x2, y2);
    return bytes_for(r.width, r.height);
}

// Sizes of 0x10000 bytes and above are reported as 0xFFFF; image_bytes gives the full count.
unsigned imagesize(int x1, int y1, int x2, int y2) {
    const size_t bytes = image_bytes(x1, y1, x2, y2);
    return bytes >= 0x10000 ? 0xFFFFu : static_cast<unsigned>(bytes);
}

bool getimage(int x1, int y1, int x2, int y2, std::span<uint8_t> block) {
    const Rect r = normalised(x1, y1, x2, y2);
    // The header holds at most 0x10000 in each dimension; a larger rectangle, or a block too small
    // for its data, is refused before anything is written.
    if (r.width > 0x10000 || r.height > 0x10000 || block.size() < bytes_for(r.width, r.height)) {
        return false;
    }
    block[0] = static_cast<uint8_t>((r.width - 1) & 0xFF);
    block[1] = static_cast<uint8_t>((r.width - 1) >> 8);
    block[2] = static_cast<uint8_t>((r.height - 1) & 0xFF);
    block[3] = static_cast<uint8_t>((r.height - 1) >> 8);
    const size_t row_bytes = static_cast<size_t>((r.width + 7) / 8);
    uint8_t* out = block.data() + kHeader;
    for (int64_t row = 0; row < r.height; ++row) {
        uint8_t* planes = out + static_cast<size_t>(row) * row_bytes * kPlanes;
        // The row is cleared first, so pixels off the screen read as colour 0 and the loop below
        // only has to set bits.
        std::fill(planes, planes + row_bytes * kPlanes, 0);
        const int64_t y = r.top + row;
        if (y < 0 || y >= kScreenHeight) {
            continue;
        }
        // Columns off the screen are skipped: with left -3, reading starts at column 3, which is
        // screen x 0.
        const int64_t from = std::max<int64_t>(0, -r.left);
        const int64_t to = std::min<int64_t>(r.width, kScreenWidth - r.left);
        for (int64_t col = from; col < to; ++col) {
            const uint8_t colour =
                screen.pixels[static_cast<size_t>(y * kScreenWidth + r.left + col)];
            // Column col sits in byte col / 8 of each plane, most significant bit first: col 10 is
            // bit 0x20 of byte 1.
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
            for (int p = 0; p < kPlanes; ++p) {
                // Bit p of the colour goes into plane p, so colour 5 sets this pixel's bit in
                // planes 0 and 2.
                if ((colour >> p) & 1) {
                    planes[static_cast<size_t>(p) * row_bytes + static_cast<size_t>(col / 8)] |=
                        bit;
                }
            }
        }
    }
    return true;
}

bool putimage(int x, int y, std::span<const uint8_t> block, int op) {
    if (block.size() < kHeader) {
        return false;
    }
    // The size comes from the block's own header, so a block written by getimage is drawn back at
    // the size it was taken.
    const int64_t width = (block[0] | (block[1] << 8)) + 1;
    const int64_t height = (block[2] | (block[3] << 8)) + 1;
    if (block.size() < bytes_for(width, height)) {
        return false;
    }
    const size_t row_bytes = static_cast<size_t>((width + 7) / 8);
    const uint8_t* in = block.data() + kHeader;
    // Columns are clipped once for all rows: with x = -5, drawing starts at column 5 of the block,
    // which lands on screen x 0.
    const int64_t col_from = std::max<int64_t>(0, -static_cast<int64_t>(x));
    const int64_t col_to = std::min<int64_t>(width, kScreenWidth - static_cast<int64_t>(x));
    for (int64_t row = 0; row < height; ++row) {
        const int64_t sy = static_cast<int64_t>(y) + row;
        if (sy < 0 || sy >= kScreenHeight) {
            continue;
        }
        const uint8_t* planes = in + static_cast<size_t>(row) * row_bytes * kPlanes;
        for (int64_t col = col_from; col < col_to; ++col) {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
            uint8_t colour = 0;
            for (int p = 0; p < kPlanes; ++p) {
                if (planes[static_cast<size_t>(p) * row_bytes + static_cast<size_t>(col / 8)] &
                    bit) {
                    colour |= static_cast<uint8_t>(1 << p);
                }
            }
            uint8_t& pixel = screen.pixels[static_cast<size_t>(sy * kScreenWidth + x + col)];
            // The operation combines the block's colour with the pixel already there; an op that
            // matches no case replaces the pixel. NOT_PUT writes the inverted colour kept to four
            // bits.
            switch (op) {
                case XOR_PUT:
                    pixel ^= colour;
                    break;
                case OR_PUT:
                    pixel |= colour;
                    break;
                case AND_PUT:
                    pixel &= colour;
                    break;
                case NOT_PUT:
                    pixel = static_cast<uint8_t>(~colour & 15);
                    break;
                default:
                    pixel = colour;
                    break;
            }
        }
    }
    // Marked changed even when every row fell outside the screen.
    screen.changed = true;
    return true;
}

}  // namespace rw
