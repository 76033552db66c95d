// Threat marks on free cells: fork +kFork, line +kLine, win = kWin, with the six counters.
// The setting operations and the taking-off operations use different bands on purpose:
// setting sees kFork..kLine-1 as a fork and kLine..kWin-1 as a line mark, taking off sees
// kFork+1..kLine as a fork and kLine+1..kWin-1 as a line mark.
#include "model/Game.h"
#include "model/Weights.h"

using namespace weights;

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
    if (w < kMarkFloor) {
        w += kFork;
        ++Forks(bPlayer);
    }
}

void CGame::MarkLineCell(int x, int y, bool bPlayer) {
    if (m_nLevel < 1) return;
    CCell* c = FreeCell(*this, x, y);
    if (!c) return;
    int32_t& w = c->SideWeight(bPlayer);
    if (w >= kFork && w < kLine) {
        w += kForkToLine;
        ++LineMarks(bPlayer);
        --Forks(bPlayer);
    } else if (w < kMarkFloor) {
        w += kLine;
        ++LineMarks(bPlayer);
    }
}

void CGame::MarkWinCell(int x, int y, bool bPlayer) {
    CCell* c = FreeCell(*this, x, y);
    if (!c) return;
    int32_t& w = c->SideWeight(bPlayer);
    if (w >= kLine && w < kWin)
        --LineMarks(bPlayer);
    else if (w >= kFork && w < kLine)
        --Forks(bPlayer);
    if (w < kWin) {
        w = kWin;
        ++WinMarks(bPlayer);
    }
}

void CGame::UnmarkCell(int x, int y, bool bPlayer) {
    CCell* c = FreeCell(*this, x, y);
    if (!c) return;
    int32_t& w = c->SideWeight(bPlayer);
    if (w > kLine && w < kWin) {
        w -= kLine;
        --LineMarks(bPlayer);
    } else if (w > kFork && w < kWin) {
        w -= kFork;
        --Forks(bPlayer);
    }
}

void CGame::ClearLineMarks(CLine line, bool bPlayer) {
    for (int k = 3; k <= 6; ++k) UnmarkCell(line.m_anCells[k][0], line.m_anCells[k][1], bPlayer);
}
