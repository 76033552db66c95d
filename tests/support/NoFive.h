// Long games that never end in a five, for the tests and benchmarks of saved games.
#pragma once

#include <array>
#include <utility>
#include <vector>

// Both sides' cells of a board: (x, y) is the player's when (x + 2y) mod 4 is 0 or 1, else the
// program's, so no side ever has more than two in a row in any direction. Each side's cells come
// in a scattered order: steps of 5 through the size * size cells cover them all once for the
// sizes 13, 17 and 21.
inline std::array<std::vector<std::pair<int, int>>, 2> NoFiveCells(int size) {
    std::array<std::vector<std::pair<int, int>>, 2> side;
    for (int k = 0; k < size * size; ++k) {
        const int cell = (k * 5) % (size * size), x = cell % size, y = cell / size;
        side[(x + 2 * y) % 4 < 2 ? 0 : 1].emplace_back(x, y);
    }
    return side;
}
