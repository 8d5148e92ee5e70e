// runeward-tool picture IN.png OUT: turns an indexed PNG drawn by the picture program
// (assets/pictures) into the game's format named by OUT's extension, .ima or .pcx.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "media/picture_files.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// Reads a palette PNG: its colour indices, and its first 16 palette colours as 6-bit values.
// Any other kind of PNG is refused with a message.
bool read_indexed_png(const std::string& path, IndexedPicture* picture, uint8_t colours[16][3],
                      std::string* error) {
    // The file is opened in binary mode. If that fails, the function returns before any libpng
    // state exists, so there is nothing to free.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        *error = "Cannot open " + path;
        return false;
    }
    // Errors inside libpng jump back to the setjmp below. It then returns nonzero, so the "damaged
    // PNG" branch takes over.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows;
    bool ok = false;
    if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        const int type = png_get_color_type(png, info);
        const int depth = png_get_bit_depth(png, info);
        picture->width = static_cast<int>(png_get_image_width(png, info));
        picture->height = static_cast<int>(png_get_image_height(png, info));
        // Only palette PNGs are accepted. Their width must be 1 to 640 and their height 1 to 480;
        // for example, 640 x 481 is refused.
        if (type != PNG_COLOR_TYPE_PALETTE || picture->width < 1 || picture->width > 640 ||
            picture->height < 1 || picture->height > 480) {
            *error = path + ": not an indexed PNG of at most 640 x 480";
        } else {
            png_colorp palette = nullptr;
            int entries = 0;
            // The palette may hold fewer than 16 entries. Slots past the end of it are filled with
            // black.
            png_get_PLTE(png, info, &palette, &entries);
            for (int c = 0; c < 16; ++c) {
                const png_color rgb = c < entries ? palette[c] : png_color{0, 0, 0};
                // Shifting right by 2 scales 0..255 down to 0..63. For example, 255 becomes 63 and
                // 130 becomes 32.
                colours[c][0] = static_cast<uint8_t>(rgb.red >> 2);
                colours[c][1] = static_cast<uint8_t>(rgb.green >> 2);
                colours[c][2] = static_cast<uint8_t>(rgb.blue >> 2);
            }
            if (depth < 8) {
                // For depths 1, 2 and 4, each index is spread to one byte. png_read_update_info
                // must come after this setting, so that rows are read as width bytes.
                png_set_packing(png);  // one index per byte
            }
            png_read_update_info(png, info);
            // There is one byte per pixel, row by row. Each row pointer aims into this buffer, so
            // png_read_image fills picture->pixels directly.
            picture->pixels.assign(static_cast<size_t>(picture->width) * picture->height, 0);
            rows.resize(picture->height);
            for (int y = 0; y < picture->height; ++y) {
                rows[y] = picture->pixels.data() + static_cast<size_t>(y) * picture->width;
            }
            png_read_image(png, rows.data());
            ok = true;
        }
    } else if (png != nullptr && info != nullptr) {
        *error = path + ": damaged PNG";
    } else {
        *error = "Out of memory reading " + path;
    }
    // Only the structures that were actually created are passed for freeing.
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr,
                            nullptr);
    // The file is closed only after libpng has let go of it, on success and on error alike.
    std::fclose(file);
    return ok;
}

int run_picture(const std::vector<std::string>& args) {
    // Exit code 2 means wrong usage; 1 means a failed read, encode or write.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: runeward-tool picture IN.png OUT.ima|OUT.pcx\n");
        return 2;
    }
    IndexedPicture picture;
    uint8_t colours[16][3];
    std::string error;
    if (!read_indexed_png(args[0], &picture, colours, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // An empty result means the encoder refused, with error filled in. EncodePictureFile is given
    // OUT's name to pick the format.
    const std::vector<uint8_t> bytes = EncodePictureFile(args[1], picture, colours, &error);
    if (bytes.empty() || !WriteFileReplacing(args[1], bytes, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

// This registers the command during static initialisation, before main runs.
const RegisterCommand picture_command({"picture", "IN.png OUT.ima|OUT.pcx", run_picture});

}  // namespace
}  // namespace rw::tool
