#include "platform/Random.h"

namespace platform {
namespace {
uint32_t g_state = 1;  // the run time's state before any srand
}

void Srand(uint32_t seed) { g_state = seed; }

int Rand() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

int RandomIndex(int count) {
    const int r = Rand();
    return static_cast<int>(r / 32768.0 * count);
}

}  // namespace platform
