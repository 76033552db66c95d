#include "search/Review.h"

#include <algorithm>

#include "search/Search.h"

namespace search {

namespace {

constexpr int kPlayer = kBlack, kProgram = kWhite;

std::vector<Move> WinFor(CBoard& b, int side, uint64_t nNodes) {
    b.SetToMove(side);
    return ForcedWin(b, true, nNodes);
}

}  // namespace

std::vector<ReviewMark> ReviewGame(int nSize, const std::vector<Ball>& balls, uint64_t nNodes) {
    std::vector<ReviewMark> marks;
    CBoard b(nSize);
    // The player's win standing before the ball being looked at, and the ball it was found at.
    std::vector<Move> playerWin;
    int nWinFrom = -1;
    bool bProgramHadWin = false;
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
        const Ball& ball = balls[i];
        if (!b.OnBoard(ball.x, ball.y) || !b.Free(CBoard::Index(ball.x, ball.y))) break;  // not a game
        if (ball.bPlayer) {
            const std::vector<Move> win = WinFor(b, kPlayer, nNodes);
            if (!win.empty() && playerWin.empty()) playerWin = win, nWinFrom = i;
            if (win.empty() && !playerWin.empty()) {
                // The win stood before the player's last ball and is gone after the program's answer.
                marks.push_back({nWinFrom, true, playerWin});
                playerWin.clear();
            }
            if (!win.empty() && nWinFrom != i) nWinFrom = i, playerWin = win;
        }
        b.Play(CBoard::Index(ball.x, ball.y), ball.bPlayer ? kPlayer : kProgram);
        if (b.LastMadeFive()) {
            if (ball.bPlayer) playerWin.clear();  // taken
            break;
        }
        if (ball.bPlayer) {
            const std::vector<Move> given = WinFor(b, kProgram, nNodes);
            if (!given.empty() && !bProgramHadWin) marks.push_back({i, false, given});
            bProgramHadWin = !given.empty();
        }
    }
    // A win still standing when the game ended without the player's five was let go too.
    if (!playerWin.empty()) marks.push_back({nWinFrom, true, playerWin});
    std::stable_sort(marks.begin(), marks.end(),
                     [](const ReviewMark& a, const ReviewMark& c) { return a.nBall < c.nBall; });
    return marks;
}

}  // namespace search
