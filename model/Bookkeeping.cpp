// Per-move bookkeeping: recording moves, five detection, reviews of axes and planes, reach,
// the one operation for a ball of either side and the look-ahead's lighter balls.
#include <algorithm>

#include "model/Game.h"

#include "model/Weights.h"
#include "model/analysis/LineReview.h"

namespace {

// Record cells may lie anywhere; a cell outside the storage holds no ball.
bool AnyBall(const CGame& g, int x, int y) { return InStorage(x, y) && g.Cell(x, y).HasBall(); }

// The fork band of the reviews is kFork+1..kLine-1; anything else stays as it is.
void TakeForkOff(CGame& g, int x, int y, bool bPlayer) {
    if (!InStorage(x, y)) return;
    int32_t& w = g.Cell(x, y).SideWeight(bPlayer);
    if (w > weights::kFork && w < weights::kLine) {
        w -= weights::kFork;
        --g.Forks(bPlayer);
    }
}

struct AxisCell {
    int32_t& x;
    int32_t& y;
};
AxisCell Ext(CAxis& a, int k) { return {a.m_anCellX[k], a.m_anCellY[k]}; }
AxisCell Spare(CAxis& a) { return {a.m_nSpareX, a.m_nSpareY}; }
AxisCell OuterA(CAxis& a) { return {a.m_nOuterAX, a.m_nOuterAY}; }
AxisCell OuterB(CAxis& a) { return {a.m_nOuterBX, a.m_nOuterBY}; }
void Copy(AxisCell to, AxisCell from) {
    to.x = from.x;
    to.y = from.y;
}

// Removing an axis: its fork marks go first, then the entry.
void RemoveAxis(CGame& g, std::vector<CAxis>& list, size_t i, bool bPlayer) {
    CAxis& a = list[i];
    for (int k = 0; k < 4; ++k) TakeForkOff(g, a.m_anCellX[k], a.m_anCellY[k], bPlayer);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// One axis of side bPlayer after a ball: returns false when it is to be removed. May change
// the axis in place (one-sided, moved cells) and take fork marks off.
bool KeepAxis(CGame& g, CAxis& a, bool bPlayer) {
    auto any = [&](AxisCell c) { return AnyBall(g, c.x, c.y); };
    auto opp = [&](AxisCell c) { return g.BallAt(c.x, c.y, !bPlayer); };
    auto anyExt = [&] { return any(Ext(a, 0)) || any(Ext(a, 1)) || any(Ext(a, 2)) || any(Ext(a, 3)); };
    switch (a.m_nKind) {
        case 1:
        case 6:
            if (a.m_bOneSided)
                return !any(Ext(a, 0)) && !any(Ext(a, 2)) && !any(Spare(a)) && !any(OuterA(a)) && !any(OuterB(a));
            if (opp(Ext(a, 0)) || opp(Ext(a, 1))) return false;
            if (opp(Ext(a, 2))) {
                Copy(Spare(a), Ext(a, 0));
                a.m_bOneSided = 1;
                TakeForkOff(g, a.m_nSpareX, a.m_nSpareY, bPlayer);
                Copy(Ext(a, 2), Ext(a, 3));
                Copy(Ext(a, 0), Ext(a, 1));
                Copy(OuterB(a), OuterA(a));
            } else if (opp(Ext(a, 3))) {
                Copy(Spare(a), Ext(a, 1));
                a.m_bOneSided = 1;
                TakeForkOff(g, a.m_nSpareX, a.m_nSpareY, bPlayer);
                Copy(Ext(a, 3), Ext(a, 2));
                Copy(Ext(a, 1), Ext(a, 0));
                Copy(OuterA(a), OuterB(a));
            } else if (opp(OuterA(a))) {
                Copy(OuterA(a), OuterB(a));
                TakeForkOff(g, a.m_anCellX[3], a.m_anCellY[3], bPlayer);
            } else if (opp(OuterB(a))) {
                Copy(OuterB(a), OuterA(a));
                TakeForkOff(g, a.m_anCellX[2], a.m_anCellY[2], bPlayer);
            } else if (anyExt()) {
                return false;
            }
            return true;
        case 2:
        case 7:
            if (a.m_bOneSided) return !any(Ext(a, 0)) && !any(Ext(a, 2)) && !any(Spare(a)) && !any(OuterA(a));
            if (opp(Ext(a, 0)) || opp(Ext(a, 1)) || opp(Ext(a, 2))) return false;
            if (opp(OuterA(a))) {
                Copy(Spare(a), Ext(a, 1));
                a.m_bOneSided = 1;
                TakeForkOff(g, a.m_nSpareX, a.m_nSpareY, bPlayer);
                Copy(Ext(a, 1), Ext(a, 0));
                Copy(OuterA(a), OuterB(a));
            } else if (opp(OuterB(a))) {
                Copy(Spare(a), Ext(a, 0));
                a.m_bOneSided = 1;
                TakeForkOff(g, a.m_nSpareX, a.m_nSpareY, bPlayer);
                Copy(Ext(a, 0), Ext(a, 1));
                Copy(OuterB(a), OuterA(a));
            } else if (anyExt()) {
                return false;
            }
            return true;
        case 3:
        case 8: return !any(OuterA(a)) && !any(OuterB(a)) && !any(Ext(a, 0)) && !any(Ext(a, 1));
        default: return !anyExt();
    }
}

void ApplyPlaneRules(CGame& g, const CPlane& p, bool bPlayer) {
    auto own = [&](int k) { return g.BallAt(p.m_anCellX[k], p.m_anCellY[k], bPlayer); };
    auto bonus = [&](int k) { g.AddPlaneBonus(p.m_anCellX[k], p.m_anCellY[k], bPlayer); };
    if (own(0) || own(1)) bonus(3);
    if (own(2) || own(3)) bonus(1);
    if (own(4) || own(5)) bonus(7);
    if (own(6) || own(7)) bonus(5);
}

// The reach value without a ball is the count of steps that fit, which is below kReachPlayerBall on any
// board the storage holds, so "one more step" is +1 for every kind of value.
constexpr int kSteps[4][2][2] = {{{-1, 0}, {1, 0}}, {{-1, -1}, {1, 1}}, {{0, -1}, {0, 1}}, {{1, -1}, {-1, 1}}};

}  // namespace

void CGame::AddMove(CCell cell, bool bPlayer) { Moves(bPlayer).push_back(cell); }

int CGame::FindFive(bool bPlayer) {
    const std::vector<CCell>& moves = Moves(bPlayer);
    const std::vector<CAttack>& attacks = Attacks(bPlayer);
    if (moves.empty() || attacks.empty()) return -1;
    const int x = moves.back().m_nX, y = moves.back().m_nY;
    int found = -1;
    for (size_t i = 0; i < attacks.size(); ++i) {
        const CAttack& a = attacks[i];
        if ((a.m_nWinX1 == x && a.m_nWinY1 == y) || (a.m_nWinX2 == x && a.m_nWinY2 == y)) found = static_cast<int>(i);
    }
    return found;
}

void CGame::DropBlockedAttacks(bool bPlayer) {
    std::vector<CAttack>& attacks = Attacks(bPlayer);
    for (size_t i = attacks.size(); i-- > 0;) {
        const CAttack& a = attacks[i];
        if (BallAt(a.m_nWinX1, a.m_nWinY1, !bPlayer) && BallAt(a.m_nWinX2, a.m_nWinY2, !bPlayer))
            attacks.erase(attacks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CGame::UpdateReach(int x, int y) {
    if (!InStorage(x, y)) return;
    const int n = std::min<int>(m_nSize, kStorageSize);
    auto onBoard = [n](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < n && cy < n; };
    CCell& cell = Cell(x, y);
    for (int d = 0; d < 4; ++d)
        for (int e = 0; e < 2; ++e) {
            const int sx = kSteps[d][e][0], sy = kSteps[d][e][1];
            int cx = x, cy = y, k = 0, value = -1;
            while (onBoard(cx + sx, cy + sy)) {
                cx += sx;
                cy += sy;
                ++k;
                const CCell& c = Cell(cx, cy);
                if (c.m_bPlayerBall) {
                    value = weights::kReachPlayerBall + k;
                    break;
                }
                if (c.m_bProgramBall) {
                    value = weights::kReachProgramBall + k;
                    break;
                }
            }
            cell.m_anReach[d][e] = value < 0 ? k : value;
        }
}

void CGame::UpdateAllReach() {
    // The same values as UpdateReach on every cell of the board, in two sweeps: each cell takes
    // its neighbour's value one step further, so the neighbour is computed first. The forward
    // sweep (x and y rising) serves the four ends that step to a smaller x or, on the same
    // column, a smaller y; the backward sweep the other four.
    const int n = std::min<int>(m_nSize, kStorageSize);
    if (n <= 0) return;
    auto next = [&](int nx, int ny, int d, int e) {
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) return 0;
        const CCell& c = Cell(nx, ny);
        // A ball one step on is one step away; otherwise the neighbour's value one step further.
        const int32_t base = c.m_bPlayerBall    ? weights::kReachPlayerBall
                             : c.m_bProgramBall ? weights::kReachProgramBall
                                                : c.m_anReach[d][e];
        return base + 1;
    };
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            int32_t(&r)[4][2] = Cell(x, y).m_anReach;
            r[0][0] = next(x - 1, y, 0, 0);
            r[1][0] = next(x - 1, y - 1, 1, 0);
            r[2][0] = next(x, y - 1, 2, 0);
            r[3][1] = next(x - 1, y + 1, 3, 1);
        }
    for (int x = n - 1; x >= 0; --x)
        for (int y = n - 1; y >= 0; --y) {
            int32_t(&r)[4][2] = Cell(x, y).m_anReach;
            r[0][1] = next(x + 1, y, 0, 1);
            r[1][1] = next(x + 1, y + 1, 1, 1);
            r[2][1] = next(x, y + 1, 2, 1);
            r[3][0] = next(x + 1, y - 1, 3, 0);
        }
}

void CGame::ReviewAxesBasic() {
    for (bool side : {true, false}) {
        std::vector<CAxis>& axes = Axes(side);
        for (size_t i = axes.size(); i-- > 0;) {
            const CAxis& a = axes[i];
            for (int k = 0; k < 4; ++k)
                if (AnyBall(*this, a.m_anCellX[k], a.m_anCellY[k])) {
                    RemoveAxis(*this, axes, i, side);
                    break;
                }
        }
    }
}

void CGame::ReviewAxes() {
    for (bool side : {true, false}) {
        std::vector<CAxis>& axes = Axes(side);
        for (size_t i = axes.size(); i-- > 0;)
            if (!KeepAxis(*this, axes[i], side)) RemoveAxis(*this, axes, i, side);
    }
}

void CGame::ReviewPlanes(bool bPlayer) {
    for (const CPlane& p : Planes(bPlayer)) ApplyPlaneRules(*this, p, bPlayer);
}

void CGame::AddPlaneBonus(int x, int y, bool bPlayer) {
    if (!InStorage(x, y)) return;
    CCell& c = Cell(x, y);
    if (c.HasBall()) return;
    int32_t& w = c.SideWeight(bPlayer);
    if (w < weights::kPlaneBonus) w += weights::kPlaneBonus;
}

void CGame::ApplyPlane(CPlane plane, bool bPlayer) { ApplyPlaneRules(*this, plane, bPlayer); }

// ---- The steps after a ball, in the main window's orders.

void CGame::MarkLanding(int x, int y, bool bPlayer) {
    if (!InStorage(x, y)) return;
    CCell& c = Cell(x, y);
    (bPlayer ? c.m_bPlayerBall : c.m_bProgramBall) = 1;
    // The strict bands of a landing: kWin a win mark, above kLine a line mark, above kFork a fork.
    for (bool side : {true, false}) {
        const int32_t w = c.SideWeight(side);
        if (w >= weights::kWin)
            --WinMarks(side);
        else if (w > weights::kLine)
            --LineMarks(side);
        else if (w > weights::kFork)
            --Forks(side);
    }
    c.m_nWeight = c.m_nPlayerWeight = c.m_nProgramWeight = weights::kBall;
    // Painting gives every cell its coordinates; a game that is never painted (the engine, a
    // test) needs them on the landing cell too, since the move record carries them.
    c.m_nX = x;
    c.m_nY = y;
    m_field.m_bPlayerToMove = bPlayer ? 0 : 1;
}

void CGame::LevelReviews(bool bPlayer) {
    if (m_nLevel == 2) ReviewAxesBasic();
    if (m_nLevel > 2) ReviewAxes();
    if (m_nLevel > 4) ReviewPlanes(bPlayer);
}

// ReviewLine(L[k], k) from the last entry down, dead lines removed; the list review gives exactly
// that loop's results in one pass over the lines instead of comparing every pair of them.
void CGame::ReviewOpponentLines(bool bPlayer) { ReviewLineList(*this, !bPlayer); }

int CGame::PlayBall(int x, int y, bool bPlayer, const std::function<void(int)>& onFive) {
    const int five = PlaceBall(x, y, bPlayer);
    if (five >= 0 && onFive) onFive(five);
    FinishBall(x, y, bPlayer);
    return five;
}

int CGame::PlaceBall(int x, int y, bool bPlayer) {
    if (!InStorage(x, y)) return -1;
    LandBall(x, y, bPlayer);
    ReviewOpponentLines(bPlayer);
    return FindFive(bPlayer);
}

void CGame::LandBall(int x, int y, bool bPlayer) {
    if (!InStorage(x, y)) return;
    MarkLanding(x, y, bPlayer);
    AddMove(Cell(x, y), bPlayer);
    LevelReviews(bPlayer);
    DropBlockedAttacks(!bPlayer);
}

void CGame::FinishBall(int x, int y, bool bPlayer) {
    if (bPlayer) {
        FinishPlayerBall(x, y);
        UpdateAllReach();
    } else {
        FinishProgramBall(x, y);
    }
}

void CGame::FinishPlayerBall(int x, int y) {
    AddInfluence(x, y);
    RefreshMoveReach(true);
    AnalyseNewBall(true);
}

void CGame::FinishProgramBall(int x, int y) {
    UpdateAllReach();
    AddInfluence(x, y);
    RefreshMoveReach(false);
    AnalyseNewBall(false);
}

void CGame::RefreshMoveReach(bool bPlayer) {
    for (CCell& move : Moves(bPlayer))
        if (InStorage(move.m_nX, move.m_nY)) move.CopyReach(Cell(move.m_nX, move.m_nY));
}

void CGame::AnalyseNewBall(bool bPlayer) {
    AnalyseAttacks(bPlayer);
    AnalyseLines(bPlayer);
    AnalysePairs(bPlayer);
}

void CGame::TryPlayerBall(int x, int y) {
    CCell& cell = Cell(x, y);
    cell.m_bPlayerBall = 1;
    // The move record carries the coordinates; a board that was never painted lacks them.
    cell.m_nX = x;
    cell.m_nY = y;
    AddMove(cell, true);
    ReviewAxes();
    DropBlockedAttacks(false);
    ReviewOpponentLines(true);
    AddInfluence(x, y);
    AnalyseNewBall(true);
}

void CGame::TryProgramBall(int x, int y) {
    MarkLanding(x, y, false);
    AddMove(Cell(x, y), false);
    if (m_nLevel == 2) ReviewAxesBasic();
    if (m_nLevel > 2) ReviewAxes();
    DropBlockedAttacks(true);
    ReviewOpponentLines(false);
    AddInfluence(x, y);
    AnalyseNewBall(false);
}
