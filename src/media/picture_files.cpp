// Image-file and PCX encoding of indexed pictures, and the replace-on-success file writer.
#include "media/picture_files.h"

#include <cerrno>
#include <cstring>

#include "files/safe_file.h"
#include "media/pcx.h"
#include "platform/graphics.h"

namespace rw {

namespace {

// Bit p of a colour goes to plane p: colour 5 sets planes 0 and 2.
constexpr int kPlanes = 4;

// The match is case-sensitive, so a name ending in ".IMA" is not taken as an image file.
bool ends_with(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// The pixel count check keeps the encoders from reading past the end of pixels.
bool valid_size(const IndexedPicture& picture) {
    return picture.width >= 1 && picture.width <= kScreenWidth && picture.height >= 1 &&
           picture.height <= kScreenHeight &&
           picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height;
}

}  // namespace

std::vector<uint8_t> EncodeImageFile(const IndexedPicture& picture) {
    if (!valid_size(picture)) {
        return {};
    }
    // Each plane's row is padded to whole bytes: width 10 takes 2 bytes per plane, 8 per row.
    const size_t row_bytes = static_cast<size_t>(picture.width + 7) / 8;
    // A full 640 x 480 picture needs 4 + 80 * 4 * 480 = 153604 bytes and is refused; at width 640
    // the most rows that fit is 204.
    const size_t size = 4 + row_bytes * kPlanes * picture.height;
    if (size > kMaxImageFileBytes) {
        return {};
    }
    std::vector<uint8_t> block(size, 0);
    // Width - 1 and height - 1 are stored low byte first.
    block[0] = static_cast<uint8_t>((picture.width - 1) & 0xFF);
    block[1] = static_cast<uint8_t>((picture.width - 1) >> 8);
    block[2] = static_cast<uint8_t>((picture.height - 1) & 0xFF);
    block[3] = static_cast<uint8_t>((picture.height - 1) >> 8);
    for (int row = 0; row < picture.height; ++row) {
        // Each row holds plane 0's bytes, then those of planes 1, 2 and 3.
        uint8_t* planes = block.data() + 4 + static_cast<size_t>(row) * row_bytes * kPlanes;
        for (int col = 0; col < picture.width; ++col) {
            const uint8_t colour = picture.pixels[static_cast<size_t>(row) * picture.width + col];
            // The leftmost pixel takes the high bit: column 9 lands in byte 1 under mask 0x40.
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
            for (int p = 0; p < kPlanes; ++p) {
                if ((colour >> p) & 1) {
                    planes[p * row_bytes + col / 8] |= bit;
                }
            }
        }
    }
    return block;
}

std::vector<uint8_t> EncodePictureFile(const std::string& name, const IndexedPicture& picture,
                                       const uint8_t (*colours)[3], std::string* error) {
    // error must point to a string, since every failure writes its message there.
    if (!valid_size(picture)) {
        *error = name + ": a picture must be 1..640 x 1..480 pixels";
        return {};
    }
    for (uint8_t colour : picture.pixels) {
        if (colour > 15) {
            *error = name + ": a picture may use the colours 0..15 only";
            return {};
        }
    }
    if (ends_with(name, ".ima")) {
        std::vector<uint8_t> bytes = EncodeImageFile(picture);
        // The size was already checked, so an empty result here means only that the block is too
        // large.
        if (bytes.empty()) {
            *error = name + ": too large for an image file (at most 65535 bytes)";
        }
        return bytes;
    }
    if (ends_with(name, ".pcx")) {
        // With colours null the PCX header palette stays all zero.
        return EncodePcx(picture.pixels.data(), picture.width, picture.height, colours);
    }
    *error = name + ": the name must end in .ima or .pcx";
    return {};
}

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes,
                        std::string* error) {
    SafeFile file;
    if (!file.Begin(path)) {
        *error = "Cannot write " + path + ": not a regular file, or its folder takes no new file";
        return false;
    }
    // A failed write skips Finish, so only a complete file can replace path; the message uses
    // errno as the failing call left it.
    if (!Write_bytes(file.stream(), bytes.data(), bytes.size()) || !file.Finish()) {
        *error = "Cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace rw
