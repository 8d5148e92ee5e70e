// Writing the program's picture files: image files (one getimage block) and PCX pictures, each
// written whole to a new file that then replaces the old one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// Largest image file the loader takes: its length must fit 16 bits.
constexpr size_t kMaxImageFileBytes = 65535;

// A picture of colours 0..15, row by row.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height colours
};

// The image file of a picture: the block getimage makes of the same pixels on the screen
// (width - 1, height - 1, then each row's four bit planes). Empty when the picture is not
// 1..640 x 1..480 or the block would reach kMaxImageFileBytes + 1 bytes.
std::vector<uint8_t> EncodeImageFile(const IndexedPicture& picture);

// The picture's bytes for a file name ending in ".ima" (image file) or ".pcx" (PCX, header
// palette from the given colours); empty with a message in *error when it cannot be made.
std::vector<uint8_t> EncodePictureFile(const std::string& name, const IndexedPicture& picture,
                                       const uint8_t (*colours)[3], std::string* error);

// Writes the bytes to path through a temporary file beside it, which replaces path only when
// every byte is written and the file closed; false with a message in *error, and the previous
// file untouched, otherwise.
bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes,
                        std::string* error);

}  // namespace rw
