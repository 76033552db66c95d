// The weights of the cells and the marks the analysis lays on them, in one place. A side's
// weight of a free cell below kMarkFloor is influence and bonuses only; a fork mark adds kFork
// to it, a line mark kLine, a win mark sets it to kWin. The opponent compares these bands on a
// side's weight or on the sum of both sides' weights.
#pragma once

#include <cstdint>

namespace weights {

constexpr int32_t kMarkFloor = 1000;
constexpr int32_t kFork = 7000;
constexpr int32_t kLine = 8000;
constexpr int32_t kWin = 10000;
// A fork mark that becomes a line mark grows by the difference.
constexpr int32_t kForkToLine = kLine - kFork;
// All three weights of a cell that holds a ball.
constexpr int32_t kBall = -50000;
// A plane's bonus, given to a free cell whose weight is still below it.
constexpr int32_t kPlaneBonus = 300;
// The low-level reply defends a sum above this rather than attack, unless its attack wins.
constexpr int32_t kUrgentDefence = 9000;
// The player plays close together while its last two balls are at most this far apart
// (squared: five cells).
constexpr int32_t kNearSquared = 25;

// A reach value of a free cell toward the first ball on its way: the steps to it plus one of
// these by the ball's side; without a ball, the steps that fit on the board (always fewer).
constexpr int32_t kReachPlayerBall = 100;
constexpr int32_t kReachProgramBall = 500;

}  // namespace weights
