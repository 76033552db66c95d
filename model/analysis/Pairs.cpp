// Ball pairs: two balls of one side whose placement could become part of a five.
#include "model/Game.h"

CPair CGame::ClassifyPair(const CCell& first, const CCell& second) {
    CPair p;
    const int sx = first.m_nX - second.m_nX, sy = first.m_nY - second.m_nY;
    const int dx = sx < 0 ? -sx : sx, dy = sy < 0 ? -sy : sy;
    int kind = 0, direction = 0;
    if (dy == 0 && dx >= 1 && dx <= 4) {
        kind = dx;
        direction = 1;
    } else if (dx == 0 && dy >= 1 && dy <= 4) {
        kind = dy;
        direction = 3;
    } else if (dx == dy && dx >= 1 && dx <= 4) {
        kind = dx == 4 ? 14 : 5 + dx;
        direction = (sx > 0) == (sy > 0) ? 2 : 4;
    } else {
        const int lo = dx < dy ? dx : dy, hi = dx < dy ? dy : dx;
        if (lo == 0 && hi == 6)
            kind = 5;
        else if (lo == 1 && hi == 2)
            kind = 9;
        else if (lo == 1 && hi == 3)
            kind = 10;
        else if (lo == 1 && hi == 5)
            kind = 11;
        else if (lo == 2 && hi == 3)
            kind = 12;
        else if (lo == 2 && hi == 4)
            kind = 13;
    }
    if (kind == 0) return p;
    p.m_nKind = kind;
    p.m_nDirection = direction;
    p.m_nX1 = first.m_nX;
    p.m_nY1 = first.m_nY;
    p.m_nX2 = second.m_nX;
    p.m_nY2 = second.m_nY;
    return p;
}

void CGame::AnalysePairs(bool bPlayer) {
    const std::vector<CCell>& moves = Moves(bPlayer);
    const size_t n = moves.size();
    if (n <= 1) return;
    const CCell newest = moves[n - 1];
    for (size_t i = 0; i + 1 < n; ++i) {
        const CPair p = ClassifyPair(moves[i], newest);
        if (p.m_nKind == 0) continue;
        Pairs(bPlayer).push_back(p);
        if (m_nLevel < 2) continue;
        switch (p.m_nKind) {
            case 1:
            case 2:
            case 3:
            case 6:
            case 7:
            case 8: break;
            default: continue;
        }
        AnalyseAxis(p, bPlayer);
        if (m_nLevel >= 5) AnalysePlane(p, bPlayer);
    }
}
