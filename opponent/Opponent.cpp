#include "opponent/Opponent.h"

// Stand-in until the two methods are in: the free cell nearest the centre.
CPoint ChooseProgramMove(const CGame& game, int /*nMoveX*/, int /*nMoveY*/) {
    const int n = game.m_nSize, c = (n - 1) / 2;
    CPoint best(-1, -1);
    int bestDist = 1 << 30;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (game.Cell(x, y).HasBall()) continue;
            const int d = (x - c) * (x - c) + (y - c) * (y - c);
            if (d < bestDist) {
                bestDist = d;
                best = CPoint(x, y);
            }
        }
    return best;
}
