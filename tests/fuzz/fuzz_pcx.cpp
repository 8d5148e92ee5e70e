// Fuzz target: the PCX reader on any bytes, shown opaque and transparent at edge positions.
#include <cstddef>
#include <cstdint>

#include "media/pcx.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        rw::headless::start();
        return true;
    }();
    (void)started;
    // The first byte picks the place, the rest is the file.
    if (size == 0) {
        return 0;
    }
    const int place = data[0];
    const int x = (place & 0x0F) * 44 - 40;
    const int y = (place >> 4) * 33 - 30;
    rw::DecodePcxToScreen(data + 1, size - 1, x, y, (place & 1) != 0);
    return 0;
}
