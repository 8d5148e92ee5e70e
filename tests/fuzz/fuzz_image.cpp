// Fuzz target: an image file's bytes stamped with putimage, as the image loader draws them,
// at places and in modes picked by the first two bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        rw::headless::start();
        return true;
    }();
    (void)started;
    if (size < 2) {
        return 0;
    }
    const int x = (data[0] & 0x0F) * 48 - 60;
    const int y = (data[0] >> 4) * 36 - 40;
    const int op = data[1] % 5;
    rw::putimage(x, y, std::span<const uint8_t>(data + 2, size - 2), op);
    return 0;
}
