// The classic C run-time generator (values 0..32767), the same sequence on every system,
// so that a seed and the same clicks replay the same game anywhere.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kRandMax = 32767;

void Srand(uint32_t seed);
int Rand();

// Index r / 32768.0 * count, truncated, as every random choice of the program takes it.
int RandomIndex(int count);

}  // namespace platform
