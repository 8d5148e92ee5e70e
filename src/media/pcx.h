// TFLPCX: reads 16-colour, four-plane, run-length encoded PCX pictures of at most 640 x 480 and
// shows them opaque or with colour 0 transparent. Also the in-memory form used by fuzzing and
// the encoder the tools use to make pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace rw {

class TFLPCX {
  public:
    explicit TFLPCX(const char* name);  // copies the name (at most 79 characters); opens nothing
    ~TFLPCX();                          // closes the file if open
    TFLPCX(const TFLPCX&) = delete;
    TFLPCX& operator=(const TFLPCX&) = delete;

    // 0 accepted (also when already open), 1 cannot open, 2 short header, 3 not a PCX file
    // (first byte not 10), 4 larger than 640 x 480.
    int16_t Open();
    // Picture rows start at byte column x / 4 (left edge at pixel 8 * (x / 4)), first row at y.
    void ShowOpaque(int16_t x, int16_t y);
    void ShowTransparent(int16_t x, int16_t y);  // colour 0 leaves the screen as it is

    uint8_t header[128] = {};
    char fileName[80] = {};
    std::FILE* file = nullptr;
};

// Header checks and drawing of a PCX held in memory, as TFLPCX does for a file: the open code
// (2 to 4 as above) and, when 0, the picture drawn at (x, y). Fuzz targets call this.
int DecodePcxToScreen(const uint8_t* data, size_t size, int x, int y, bool transparent);

// Encodes a picture of colours 0..15 (width x height, at most 640 x 480, row by row) as a
// 4-plane run-length encoded PCX file; the header palette holds the given 16 colours (0..63).
std::vector<uint8_t> EncodePcx(const uint8_t* pixels, int width, int height,
                               const uint8_t (*colours)[3] = nullptr);

}  // namespace rw
