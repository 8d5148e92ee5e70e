// Loading and drawing the program's image files.
#include "media/image_file.h"

#include <cstdio>
#include <new>
#include <span>
#include <string>

#include "core/fatal.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace rw {
namespace {

// Joins the message and the file name and ends the program through Fatal_exit; control never comes
// back.
[[noreturn]] void refuse(const char* what, const char* name) {
    const std::string text = std::string(what) + name;
    Fatal_exit(text.c_str(), -1, -1, 1);
}

// Lets the unique_ptr close the file through file_ops::Close whenever load_image returns.
struct FileCloser {
    void operator()(std::FILE* f) const { file_ops::Close(f); }
};

}  // namespace

LoadedImage load_image(const char* name) {
    // Open the file for binary reading.
    std::unique_ptr<std::FILE, FileCloser> file(file_ops::Open(Rsys_path(name), "rb"));
    if (!file) {
        refuse("Couldn't load image file: ", name);
    }
    // Its length, and a block of that size.
    long length = -1;
    // The length comes from seeking to the end; it stays -1 if that seek or ftell fails.
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        length = std::ftell(file.get());
    }
    // A bad length, a failed rewind or a file at or above kImageFileLimit bytes is refused.
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0 ||
        static_cast<unsigned long>(length) >= kImageFileLimit) {
        refuse("Couldn't read image file: ", name);
    }
    LoadedImage image;
    image.size = static_cast<size_t>(length);
    // At least one byte is allocated, so an empty file still yields a block while size stays 0.
    image.bytes.reset(new (std::nothrow) uint8_t[image.size > 0 ? image.size : 1]);
    if (!image.bytes) {
        Out_of_memory(name);
    }
    // Read it whole.
    if (std::fread(image.bytes.get(), 1, image.size, file.get()) != image.size) {
        refuse("Couldn't read image file: ", name);
    }
    return image;
}

// The file is read once and the same block is drawn at each of the count places; a null name draws
// nothing.
void draw_image(const int16_t* xs, const int16_t* ys, int count, const char* name) {
    if (name == nullptr) {
        return;
    }
    const LoadedImage image = load_image(name);
    const std::span<const uint8_t> block(image.bytes.get(), image.size);
    mouse.Hide();
    for (int i = 0; i < count; ++i) {
        // putimage refuses a block whose header promises more than the file holds.
        if (!putimage(xs[i], ys[i], block, COPY_PUT)) {
            // The pointer is shown again before the program ends.
            mouse.Show();
            refuse("Couldn't read image file: ", name);
        }
    }
    mouse.Show();
}

// Its own parameters serve as one-element place arrays.
void draw_image_at(int16_t x, int16_t y, const char* name) {
    draw_image(&x, &y, 1, name);
}

}  // namespace rw
