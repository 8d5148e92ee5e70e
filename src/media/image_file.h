// The program's own image files (.ima): one image block as getimage makes it, read whole and
// stamped with putimage at one or several places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace rw {

inline constexpr size_t kImageFileLimit = 65536;  // an image file is smaller than this

// A loaded image file: its bytes, owned by whoever loaded it.
struct LoadedImage {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};

// Reads the whole file. A file that cannot be opened, one of 65536 bytes or more, and a short
// read end the program ("Couldn't load image file: " / "Couldn't read image file: " and the
// name).
LoadedImage load_image(const char* name);

// Loads the file once and draws it in copy mode at each of the count positions, with the
// pointer hidden. A null name does nothing. A file that is not an image block ends the
// program like a short one.
void draw_image(const int16_t* xs, const int16_t* ys, int count, const char* name);

// draw_image at one position.
void draw_image_at(int16_t x, int16_t y, const char* name);

}  // namespace rw
