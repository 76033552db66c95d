// Threat marks on free cells: fork +7000, line +8000, win = 10000, with the six counters.
// The setting operations and the taking-off operations use different bands on purpose:
// setting sees 7000..7999 as a fork and 8000..9999 as a line mark, taking off sees
// 7001..8000 as a fork and 8001..9999 as a line mark.
#include "model/Game.h"

namespace {

// The cell a mark operation may change: in storage and free. Others are never touched.
CCell* FreeCell(CGame& g, int x, int y) {
    if (!InStorage(x, y)) return nullptr;
    CCell& c = g.Cell(x, y);
    return c.HasBall() ? nullptr : &c;
}

}  // namespace

void CGame::MarkForkCell(int x, int y, bool bPlayer) {
    if (m_nLevel < 3) return;
    CCell* c = FreeCell(*this, x, y);
    if (!c) return;
    int32_t& w = c->SideWeight(bPlayer);
    if (w < 1000) {
        w += 7000;
        ++Forks(bPlayer);
    }
}

void CGame::MarkLineCell(int x, int y, bool bPlayer) {
    if (m_nLevel < 1) return;
    CCell* c = FreeCell(*this, x, y);
    if (!c) return;
    int32_t& w = c->SideWeight(bPlayer);
    if (w >= 7000 && w <= 7999) {
        w += 1000;
        ++LineMarks(bPlayer);
        --Forks(bPlayer);
    } else if (w < 1000) {
        w += 8000;
        ++LineMarks(bPlayer);
    }
}

void CGame::MarkWinCell(int x, int y, bool bPlayer) {
    CCell* c = FreeCell(*this, x, y);
    if (!c) return;
    int32_t& w = c->SideWeight(bPlayer);
    if (w >= 8000 && w <= 9999)
        --LineMarks(bPlayer);
    else if (w >= 7000 && w <= 7999)
        --Forks(bPlayer);
    if (w < 10000) {
        w = 10000;
        ++WinMarks(bPlayer);
    }
}

void CGame::UnmarkCell(int x, int y, bool bPlayer) {
    CCell* c = FreeCell(*this, x, y);
    if (!c) return;
    int32_t& w = c->SideWeight(bPlayer);
    if (w > 8000 && w < 10000) {
        w -= 8000;
        --LineMarks(bPlayer);
    } else if (w > 7000 && w < 10000) {
        w -= 7000;
        --Forks(bPlayer);
    }
}

void CGame::ClearLineMarks(CLine line, bool bPlayer) {
    for (int k = 3; k <= 6; ++k) UnmarkCell(line.m_anCells[k][0], line.m_anCells[k][1], bPlayer);
}
