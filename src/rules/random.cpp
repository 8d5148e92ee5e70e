// A linear congruential generator, the same on every platform and compiler.
#include "rules/random.h"

namespace rw {
namespace {
uint32_t state = 1;
}  // namespace

void Seed_random(uint32_t seed) {
    state = seed;
}

int16_t Random_number() {
    state = state * 1103515245u + 12345u;
    return static_cast<int16_t>((state >> 16) & 0x7FFF);
}

}  // namespace rw
