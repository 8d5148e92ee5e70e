// The program's own random generator: numbers 0 ... 32767 from a seed.
#pragma once

#include <cstdint>

namespace rw {

void Seed_random(uint32_t seed);
int16_t Random_number();  // 0 ... 32767

}  // namespace rw
