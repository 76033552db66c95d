// The influence a ball spreads over the cells up to six away, cut at the board's edges.
#include "model/Game.h"

namespace {

// K by |dy| (row) and |dx| (column); symmetric.
constexpr int kInfluence[7][7] = {
    {0, 14, 15, 8, 5, 0, 2}, {14, 19, 15, 15, 0, 5, 0}, {15, 15, 14, 7, 9, 0, 0}, {8, 15, 7, 8, 0, 0, 0},
    {5, 0, 9, 0, 2, 0, 0},   {0, 5, 0, 0, 0, 0, 0},     {2, 0, 0, 0, 0, 0, 0},
};

}  // namespace

void CGame::AddInfluence(int x, int y) {
    if (!InStorage(x, y)) return;
    const CCell& ball = Cell(x, y);
    // The board never reaches past the storage, whatever a loaded size says.
    const int n = m_nSize < kStorageSize ? m_nSize : kStorageSize;
    for (bool side : {true, false}) {
        if (!(side ? ball.m_bPlayerBall : ball.m_bProgramBall)) continue;
        for (int dx = -6; dx <= 6; ++dx) {
            const int cx = x + dx;
            if (cx < 0 || cx >= n) continue;
            for (int dy = -6; dy <= 6; ++dy) {
                const int cy = y + dy;
                if (cy < 0 || cy >= n) continue;
                Cell(cx, cy).SideWeight(side) += kInfluence[dy < 0 ? -dy : dy][dx < 0 ? -dx : dx];
            }
        }
    }
}
