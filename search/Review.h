// The review of a finished game: the balls where the player had a forced win and let it go,
// and those that let the program have one, each with the winning line of play.
#pragma once

#include <cstdint>
#include <vector>

#include "search/Board.h"

namespace search {

struct Ball {
    int x = -1, y = -1;
    bool bPlayer = true;
};

struct ReviewMark {
    int nBall = -1;           // the ball's place in the game, from 0
    bool bMissedWin = false;  // the player's win let go; else a win given to the program
    std::vector<Move> line;   // the winning line: the player's from before the ball, the program's after it
};

// The player moves first. Each forced-win search looks at most nNodes positions.
std::vector<ReviewMark> ReviewGame(int nSize, const std::vector<Ball>& balls, uint64_t nNodes = 12000);

}  // namespace search
