// The review of a finished game: the balls where the player had a forced win and let it go,
// and those that let the program have one, each with the winning line of play. A mark says
// only what the threat solver proved; where a proof ran out of its budget the ball is told
// as not checked instead.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "search/Board.h"

namespace search {

struct Ball {
    int x = -1, y = -1;
    bool bPlayer = true;
};

enum class EMark {
    MissedWin,  // a proved win before the ball, a proved none after the program's answer
    WinGiven,   // the program has a proved win after the ball and had a proved none before
    Unknown,    // a mark may stand here, but a proof did not finish within its budget
};

struct ReviewMark {
    int nBall = -1;  // the ball's place in the game, from 0
    EMark kind = EMark::Unknown;
    std::vector<Move> line;  // the winning line: the player's from before the ball, the program's after it
    bool operator==(const ReviewMark&) const = default;
};

// The whole review's budget in positions looked at: a few seconds for any game, 200 balls
// included (the solver looks at about 400 positions a millisecond).
constexpr uint64_t kReviewNodes = 3200000;

// The player's balls are those with bPlayer; the sides take turns. The proofs together look
// at about nNodes positions at most: every position first with a small share, then the ones
// a mark hangs on with more. A set pCancel stops the review between two proofs, and nothing
// is returned then. The proofs count fives by the rule, and under renju the first ball is black.
std::vector<ReviewMark> ReviewGame(int nSize, const std::vector<Ball>& balls, uint64_t nNodes = kReviewNodes,
                                   const std::atomic<bool>* pCancel = nullptr, Rule rule = Rule::Freestyle);

}  // namespace search
