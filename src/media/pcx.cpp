// TFLPCX and the in-memory decoder: 16-colour PCX pictures onto the screen, opaque or with
// colour 0 transparent, placed by byte columns; and the encoder the tools use.
#include "media/pcx.h"

#include <algorithm>
#include <cstring>

#include "files/file_ops.h"
#include "files/game_folders.h"
#include "platform/graphics.h"

namespace rw {

namespace {

constexpr int kHeaderSize = 128;
constexpr int kBytesPerScreenRow = kScreenWidth / 8;  // one plane's bytes of a screen row
constexpr int kPlanes = 4;

int16_t le16(const uint8_t* header, int offset) {
    return static_cast<int16_t>(header[offset] | (header[offset + 1] << 8));
}

int16_t check_header(const uint8_t* header) {
    if (header[0] != 10) {
        return 3;
    }
    if (le16(header, 8) > 639 || le16(header, 10) > 479) {
        return 4;
    }
    return 0;
}

// Where the encoded bytes come from; the end of the data reads as 255.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual int next() = 0;  // 0..255, or -1 at the end
};

class FileSource final : public ByteSource {
  public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    int next() override { return std::fgetc(file_); }

  private:
    std::FILE* file_;
};

class MemorySource final : public ByteSource {
  public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int next() override { return pos_ < size_ ? data_[pos_++] : -1; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = kHeaderSize;
};

// One decoded scan line, of which only the part that can reach the screen is kept: for each of
// the four planes the bytes of columns first .. last - 1. Bytes the file does not give are 0.
class LineBuffer {
  public:
    LineBuffer(int64_t bytes_per_line, int64_t planes, int64_t first, int64_t last)
        : bpl_(bytes_per_line), length_(bytes_per_line * planes), first_(first), last_(last) {}

    // Decodes the next line: a byte of 193 or more repeats the following byte (count in its
    // low six bits), any other byte stands for itself. A run that would reach past the end of
    // the line is cut there. Nothing is kept when keep is false (rows off the screen).
    void decode(ByteSource& source, bool keep) {
        std::memset(bytes_, 0, sizeof bytes_);
        int64_t i = 0;
        while (i < length_) {
            if (ended_) {
                // From the end of the data on, every byte reads as 255: runs of 255.
                store(i, length_ - i, 255, keep);
                return;
            }
            const int b = source.next();
            if (b < 0) {
                ended_ = true;
                continue;
            }
            if (b >= 193) {
                int v = source.next();
                if (v < 0) {
                    ended_ = true;
                    v = 255;
                }
                const int64_t count = std::min<int64_t>(b - 192, length_ - i);
                store(i, count, static_cast<uint8_t>(v), keep);
                i += b - 192;
            } else {
                store(i, 1, static_cast<uint8_t>(b), keep);
                ++i;
            }
        }
    }

    // Byte j of plane p (j counted from column first).
    uint8_t at(int p, int64_t j) const { return bytes_[p][j]; }

  private:
    void store(int64_t from, int64_t count, uint8_t value, bool keep) {
        if (!keep || bpl_ <= 0) {
            return;
        }
        for (int p = 0; p < kPlanes; ++p) {
            const int64_t lo = std::max(from, p * bpl_ + first_);
            const int64_t hi = std::min(from + count, p * bpl_ + last_);
            for (int64_t k = lo; k < hi; ++k) {
                bytes_[p][k - p * bpl_ - first_] = value;
            }
        }
    }

    int64_t bpl_;
    int64_t length_;
    int64_t first_;
    int64_t last_;
    bool ended_ = false;
    uint8_t bytes_[kPlanes][kBytesPerScreenRow] = {};
};

// Draws the picture whose header is given, reading its lines from source.
void show(ByteSource& source, const uint8_t* header, int x, int y, bool transparent) {
    const int64_t bpl = static_cast<uint16_t>(le16(header, 66));
    const int64_t planes = header[65];
    const int64_t rows = static_cast<int64_t>(le16(header, 10)) - le16(header, 6) + 1;
    // Rows start at byte column x / 4 (truncating toward zero): pixel 8 * (x / 4).
    const int64_t column = x / 4;
    const int64_t first = std::clamp<int64_t>(-column, 0, bpl);
    const int64_t last = std::clamp<int64_t>(kBytesPerScreenRow - column, first, bpl);
    LineBuffer line(bpl, planes, first, last);
    for (int64_t r = 0; r < rows; ++r) {
        const int64_t sy = static_cast<int64_t>(y) + r;
        if (sy >= kScreenHeight) {
            break;  // the rest lies below the screen
        }
        const bool visible = sy >= 0;
        line.decode(source, visible);
        if (!visible) {
            continue;
        }
        uint8_t* out = screen.pixels.data() + sy * kScreenWidth;
        for (int64_t j = first; j < last; ++j) {
            const int64_t left = 8 * (column + j);
            const int64_t jj = j - first;
            for (int k = 0; k < 8; ++k) {
                const uint8_t bit = static_cast<uint8_t>(0x80 >> k);
                uint8_t colour = 0;
                for (int p = 0; p < kPlanes; ++p) {
                    if (line.at(p, jj) & bit) {
                        colour |= static_cast<uint8_t>(1 << p);
                    }
                }
                if (!transparent || colour != 0) {
                    out[left + k] = colour;
                }
            }
        }
    }
    screen.changed = true;
}

}  // namespace

TFLPCX::TFLPCX(const char* name) {
    if (name != nullptr) {
        std::strncpy(fileName, name, sizeof fileName - 1);
    }
}

TFLPCX::~TFLPCX() {
    if (file != nullptr) {
        file_ops::Close(file);
    }
}

int16_t TFLPCX::Open() {
    // Step 1: already open.
    if (file != nullptr) {
        return 0;
    }
    // Step 2: open for binary reading.
    file = file_ops::Open(Rsys_path(fileName), "rb");
    if (file == nullptr) {
        return 1;
    }
    // Steps 3 to 5: the header. The file stays open whatever it holds.
    if (std::fread(header, 1, kHeaderSize, file) < static_cast<size_t>(kHeaderSize)) {
        return 2;
    }
    return check_header(header);
}

void TFLPCX::ShowOpaque(int16_t x, int16_t y) {
    if (file == nullptr || std::fseek(file, kHeaderSize, SEEK_SET) != 0) {
        return;
    }
    FileSource source(file);
    show(source, header, x, y, false);
}

void TFLPCX::ShowTransparent(int16_t x, int16_t y) {
    if (file == nullptr || std::fseek(file, kHeaderSize, SEEK_SET) != 0) {
        return;
    }
    FileSource source(file);
    show(source, header, x, y, true);
}

int DecodePcxToScreen(const uint8_t* data, size_t size, int x, int y, bool transparent) {
    if (data == nullptr || size < static_cast<size_t>(kHeaderSize)) {
        return 2;
    }
    if (const int16_t code = check_header(data); code != 0) {
        return code;
    }
    MemorySource source(data, size);
    show(source, data, x, y, transparent);
    return 0;
}

std::vector<uint8_t> EncodePcx(const uint8_t* pixels, int width, int height,
                               const uint8_t (*colours)[3]) {
    width = std::clamp(width, 1, kScreenWidth);
    height = std::clamp(height, 1, kScreenHeight);
    const int bpl = ((width + 7) / 8 + 1) & ~1;  // even, as PCX asks
    std::vector<uint8_t> out(kHeaderSize, 0);
    auto put16 = [&](int offset, int value) {
        out[offset] = static_cast<uint8_t>(value & 0xFF);
        out[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    };
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version
    out[2] = 1;   // run-length encoding
    out[3] = 1;   // bits per pixel per plane
    put16(8, width - 1);
    put16(10, height - 1);
    put16(12, 72);
    put16(14, 72);
    if (colours != nullptr) {
        for (int c = 0; c < 16; ++c) {
            for (int k = 0; k < 3; ++k) {
                const int v = colours[c][k] & 63;
                out[16 + 3 * c + k] = static_cast<uint8_t>((v << 2) | (v >> 4));
            }
        }
    }
    out[65] = kPlanes;
    put16(66, bpl);
    put16(68, 1);  // colour palette
    std::vector<uint8_t> line(static_cast<size_t>(bpl) * kPlanes);
    for (int row = 0; row < height; ++row) {
        std::fill(line.begin(), line.end(), 0);
        for (int col = 0; col < width; ++col) {
            const uint8_t colour = pixels[static_cast<size_t>(row) * width + col] & 15;
            for (int p = 0; p < kPlanes; ++p) {
                if ((colour >> p) & 1) {
                    line[static_cast<size_t>(p) * bpl + col / 8] |=
                        static_cast<uint8_t>(0x80 >> (col % 8));
                }
            }
        }
        // Runs of up to 63 equal bytes; a single byte of C0h or more needs a run of one.
        for (size_t i = 0; i < line.size();) {
            size_t run = 1;
            while (i + run < line.size() && run < 63 && line[i + run] == line[i]) {
                ++run;
            }
            if (run > 1 || line[i] >= 0xC0) {
                out.push_back(static_cast<uint8_t>(0xC0 | run));
            }
            out.push_back(line[i]);
            i += run;
        }
    }
    return out;
}

}  // namespace rw
