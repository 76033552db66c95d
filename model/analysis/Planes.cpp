// Planes: the cells beside an adjacent pair, two deep across its line, that get a small bonus
// at the top level. Cells may lie off the board near the edges; the bookkeeping guards them.
#include "model/Game.h"

namespace {

void Set(CPlane& p, int k, int x, int y) {
    p.m_anCellX[k] = x;
    p.m_anCellY[k] = y;
}

// P0..P3 given; P4..P7 repeat them.
void OneSided(CPlane& p) {
    p.m_bOneSided = 1;
    for (int k = 0; k < 4; ++k) Set(p, k + 4, p.m_anCellX[k], p.m_anCellY[k]);
}

// Four cells across the pair: one and two steps (sx, sy) from each ball, starting at index k.
void Across(CPlane& p, int k, int sx, int sy) {
    const CPair& q = p.m_pair;
    Set(p, k, q.m_nX1 + sx, q.m_nY1 + sy);
    Set(p, k + 1, q.m_nX1 + 2 * sx, q.m_nY1 + 2 * sy);
    Set(p, k + 2, q.m_nX2 + sx, q.m_nY2 + sy);
    Set(p, k + 3, q.m_nX2 + 2 * sx, q.m_nY2 + 2 * sy);
}

// The layout by kind and direction; returns false when the pair gives no plane.
bool LayOut(CPlane& p, int n) {
    const CPair& q = p.m_pair;
    const int x1 = q.m_nX1, y1 = q.m_nY1, x2 = q.m_nX2, y2 = q.m_nY2;
    switch (q.m_nKind) {
        case 1:
            if (q.m_nDirection == 1) {
                const int y = y1;
                if (y >= 2 && y <= n - 2) {
                    Across(p, 0, 0, -1);
                    Across(p, 4, 0, 1);
                } else if (y <= 1) {
                    Across(p, 0, 0, 1);
                    OneSided(p);
                } else {
                    Across(p, 0, 0, -1);
                    OneSided(p);
                }
            } else {
                const int x = x1;
                if (x >= 2 && x <= n - 2) {
                    Across(p, 0, -1, 0);
                    Across(p, 4, 1, 0);
                } else if (x <= 1) {
                    Across(p, 0, 1, 0);
                    OneSided(p);
                } else {
                    Across(p, 0, -1, 0);
                    OneSided(p);
                }
            }
            return true;
        case 6:
            if (q.m_nDirection == 2) {
                // Falling diagonal: the cells lie on the rising diagonals through the balls.
                if (x1 < 2 || x2 < 2) {
                    if (y1 > n - 2 || y2 > n - 2) return false;
                    Across(p, 0, 1, -1);
                    OneSided(p);
                } else if (x1 <= n - 2 && x2 <= n - 2) {
                    Across(p, 0, 1, -1);
                    Across(p, 4, -1, 1);
                } else if (y1 < 2 || y2 < 2) {
                    return false;
                } else if (y1 > n - 2 || y2 > n - 2) {
                    Across(p, 0, -1, 1);
                    OneSided(p);
                }
                // Otherwise the plane is stored with its cells unset.
            } else {
                // Rising diagonal: the cells lie on the falling diagonals through the balls.
                if (x1 < 2 || x2 < 2) {
                    if (y1 < 2 || y2 < 2) return false;
                    Across(p, 0, 1, 1);
                    OneSided(p);
                } else if (x1 <= n - 2 && x2 <= n - 2) {
                    Across(p, 0, -1, -1);
                    Across(p, 4, 1, 1);
                } else if (y1 <= n - 2 && y2 <= n - 2) {
                    Across(p, 0, -1, -1);
                    OneSided(p);
                } else {
                    return false;
                }
            }
            return true;
        case 2:
        case 3:
        case 7:
        case 8: return true;
        default: return false;
    }
}

}  // namespace

void CGame::AnalysePlane(CPair pair, bool bPlayer) {
    CPlane plane;
    plane.m_pair = pair;
    if (!LayOut(plane, m_nSize)) return;
    ApplyPlane(plane, bPlayer);
    Planes(bPlayer).push_back(plane);
}
