// Axes: two balls of one side on one line, at most two cells apart, with the cells where the
// side could extend them, and the fork marks where they cross other axes and lines.
#include <utility>

#include "model/Game.h"

namespace {

// Fills the four extension slots. Users of an axis read all four, so a layout with fewer distinct
// cells repeats them instead of leaving a slot at -1.
void SetExt(CAxis& a, CPoint c0, CPoint c1, CPoint c2, CPoint c3) {
    const CPoint c[4] = {c0, c1, c2, c3};
    for (int k = 0; k < 4; ++k) {
        a.m_anCellX[k] = c[k].x;
        a.m_anCellY[k] = c[k].y;
    }
}
void SetSpare(CAxis& a, CPoint c) {
    a.m_nSpareX = c.x;
    a.m_nSpareY = c.y;
}
// The arguments come by value, so a caller may pass cells read from the same axis, as Survives
// does to put one outer cell in both slots.
void SetOuter(CAxis& a, CPoint outerA, CPoint outerB) {
    a.m_nOuterAX = outerA.x;
    a.m_nOuterAY = outerA.y;
    a.m_nOuterBX = outerB.x;
    a.m_nOuterBY = outerB.y;
}
CPoint Ext(const CAxis& a, int k) { return {a.m_anCellX[k], a.m_anCellY[k]}; }
CPoint Spare(const CAxis& a) { return {a.m_nSpareX, a.m_nSpareY}; }
CPoint OuterA(const CAxis& a) { return {a.m_nOuterAX, a.m_nOuterAY}; }
CPoint OuterB(const CAxis& a) { return {a.m_nOuterBX, a.m_nOuterBY}; }

// Step 1: the cells by kind and room. Returns false when the pair has no room for an axis.
bool LayOut(const CGame& g, CAxis& a) {
    const CPair& p = a.m_pair;
    CPoint low{p.m_nX1, p.m_nY1}, high{p.m_nX2, p.m_nY2};
    const bool kind3Vertical = (a.m_nKind == 3 || a.m_nKind == 8) && a.m_nDirection == 3;
    // Low is the smaller y, or the smaller x on a horizontal line; a vertical two-gap pair
    // goes by the order of placement instead.
    if (!kind3Vertical && (high.y < low.y || (high.y == low.y && high.x < low.x))) std::swap(low, high);
    // The signs give one step from low to high. A vertical two-gap pair placed in descending y
    // gets sy = -1, and the beyond helpers still point away from the pair.
    const int sx = high.x > low.x ? 1 : high.x < low.x ? -1 : 0;
    const int sy = high.y > low.y ? 1 : high.y < low.y ? -1 : 0;
    // A negative k walks inward: with low (4,4) and high (6,4), beyondLow(-1) is (5,4), the gap.
    auto beyondLow = [&](int k) { return CPoint{low.x - k * sx, low.y - k * sy}; };
    auto beyondHigh = [&](int k) { return CPoint{high.x + k * sx, high.y + k * sy}; };
    // Counts the board cells past one end, stopping at the edge or at three. Balls are ignored
    // here; Survives looks at them.
    auto room = [&](auto beyond) {
        int r = 0;
        while (r < 3 && g.OnBoard(beyond(r + 1).x, beyond(r + 1).y)) ++r;
        return r;
    };
    const int rl = room(beyondLow), rh = room(beyondHigh);
    switch (a.m_nKind) {
        // Slots 0 and 1 hold the near cells, low then high, and slots 2 and 3 the far ones.
        // Survives relies on this order and on outer A being the high side when both sides have
        // three cells.
        case 1:
        case 6:
            if (rh == 3 && rl >= 2) {
                SetExt(a, beyondLow(1), beyondHigh(1), beyondLow(2), beyondHigh(2));
                SetOuter(a, beyondHigh(3), rl == 3 ? beyondLow(3) : beyondHigh(3));
            } else if (rl == 3 && rh == 2) {
                SetExt(a, beyondLow(1), beyondHigh(1), beyondLow(2), beyondHigh(2));
                SetOuter(a, beyondLow(3), beyondLow(3));
            } else if (rl == 1 && rh == 3) {
                // With only one cell below, the high cells fill both slots of each pair. For balls
                // (1,5) and (2,5) with room above, the extensions are (3,5) and (4,5), the spare
                // (0,5) and the outer cell (5,5).
                SetExt(a, beyondHigh(1), beyondHigh(1), beyondHigh(2), beyondHigh(2));
                SetSpare(a, beyondLow(1));
                SetOuter(a, beyondHigh(3), beyondHigh(3));
                a.m_bOneSided = 1;
            } else if (rl == 3 && rh == 1) {
                SetExt(a, beyondLow(1), beyondLow(1), beyondLow(2), beyondLow(2));
                SetSpare(a, beyondHigh(1));
                SetOuter(a, beyondLow(3), beyondLow(3));
                a.m_bOneSided = 1;
            } else {
                return false;
            }
            break;
        // The near cells go in slots 0 and 1 and the gap in both 2 and 3. Outer A is the high
        // side, two steps out. One end may have a single cell, but not both.
        case 2:
        case 7: {
            const CPoint gap = beyondLow(-1);
            if (rl >= 2 && rh >= 2) {
                SetExt(a, beyondLow(1), beyondHigh(1), gap, gap);
                SetOuter(a, beyondHigh(2), beyondLow(2));
            } else if (rl == 1 && rh >= 2) {
                SetExt(a, beyondHigh(1), beyondHigh(1), gap, gap);
                SetSpare(a, beyondLow(1));
                SetOuter(a, beyondHigh(2), beyondHigh(2));
                a.m_bOneSided = 1;
            } else if (rl >= 2 && rh == 1) {
                SetExt(a, beyondLow(1), beyondLow(1), gap, gap);
                SetSpare(a, beyondHigh(1));
                SetOuter(a, beyondLow(2), beyondLow(2));
                a.m_bOneSided = 1;
            } else {
                return false;
            }
            break;
        }
        case 3:
        case 8: {
            // Both gap cells lie between the balls, so one board cell beyond each end is enough,
            // and this kind stays two-sided. For balls (3,3) and (6,3) the extensions are (5,3)
            // and (4,3), the outer cells (2,3) and (7,3).
            if (rl < 1 || rh < 1) return false;
            const CPoint nextHigh = beyondHigh(-1), nextLow = beyondLow(-1);
            SetExt(a, nextHigh, nextLow, nextHigh, nextLow);
            SetOuter(a, beyondLow(1), beyondHigh(1));
            break;
        }
        default: return false;
    }
    // A two-sided axis of kind 1 or 2 carries the line's common coordinate in its spare cell;
    // nothing reads it, but stored games have it.
    if (!a.m_bOneSided && (a.m_nKind == 1 || a.m_nKind == 2)) {
        if (a.m_nDirection == 1) a.m_nSpareY = p.m_nY1;
        if (a.m_nDirection == 3) a.m_nSpareX = p.m_nX1;
    }
    return true;
}

// Call this before the slots are overwritten: it saves the near cell of the side being given up as
// the spare.
void MakeOneSidedFrom(CAxis& a, int spareExt) {
    a.m_bOneSided = 1;
    SetSpare(a, Ext(a, spareExt));
}

// Step 2: balls on the axis's cells. Returns false when the axis is dropped.
bool Survives(const CGame& g, CAxis& a, bool bPlayer) {
    // The storage test comes before the Cell call, so a coordinate still at -1 is never looked up.
    auto any = [&](CPoint c) { return InStorage(c.x, c.y) && g.Cell(c.x, c.y).HasBall(); };
    auto own = [&](CPoint c) { return g.BallAt(c.x, c.y, bPlayer); };
    auto opp = [&](CPoint c) { return g.BallAt(c.x, c.y, !bPlayer); };
    auto anyExt = [&] { return any(Ext(a, 0)) || any(Ext(a, 1)) || any(Ext(a, 2)) || any(Ext(a, 3)); };
    // Below level 3 a ball of either side on an extension, or on the spare of a one-sided axis,
    // drops it. Outer cells are not examined and no axis is narrowed.
    if (g.m_nLevel < 3) return !anyExt() && !(a.m_bOneSided && any(Spare(a)));
    switch (a.m_nKind) {
        case 1:
        case 6:
            if (opp(Ext(a, 0)) || opp(Ext(a, 1)) || own(Ext(a, 0)) || own(Ext(a, 1)) || own(Ext(a, 2)) ||
                own(Ext(a, 3)) || own(OuterA(a)) || own(OuterB(a)))
                return false;
            // An opposing ball on the low far cell turns the axis to its high side. From L1, H1,
            // L2, H2 the slots become H1, H1, H2, H2, with L1 as the spare.
            if (opp(Ext(a, 2))) {
                // A one-sided axis has the same cell in slots 2 and 3, so it ends here and never
                // reaches the branch for slot 3.
                if (a.m_bOneSided) return false;
                MakeOneSidedFrom(a, 0);
                a.m_anCellX[2] = a.m_anCellX[3], a.m_anCellY[2] = a.m_anCellY[3];
                a.m_anCellX[0] = a.m_anCellX[1], a.m_anCellY[0] = a.m_anCellY[1];
                SetOuter(a, OuterA(a), OuterA(a));
            } else if (opp(Ext(a, 3))) {
                MakeOneSidedFrom(a, 1);
                a.m_anCellX[3] = a.m_anCellX[2], a.m_anCellY[3] = a.m_anCellY[2];
                a.m_anCellX[1] = a.m_anCellX[0], a.m_anCellY[1] = a.m_anCellY[0];
                SetOuter(a, OuterB(a), OuterB(a));
            }
            break;
        case 2:
        case 7:
            // A one-sided layout has equal outer cells, so a single opposing ball there satisfies
            // the last test and drops it.
            if (own(OuterA(a)) || own(OuterB(a)) || (opp(OuterA(a)) && opp(OuterB(a)))) return false;
            if (opp(OuterA(a))) {
                // The high outer cell is taken, so the high near cell becomes the spare and the
                // low one fills both slots; the gap stays in slots 2 and 3.
                MakeOneSidedFrom(a, 1);
                a.m_anCellX[1] = a.m_anCellX[0], a.m_anCellY[1] = a.m_anCellY[0];
                SetOuter(a, OuterB(a), OuterB(a));
            } else if (opp(OuterB(a))) {
                MakeOneSidedFrom(a, 0);
                a.m_anCellX[0] = a.m_anCellX[1], a.m_anCellY[0] = a.m_anCellY[1];
                SetOuter(a, OuterA(a), OuterA(a));
            }
            // This runs after the narrowing, when a near cell may have moved to the spare. A ball
            // on that cell is caught by the final test instead.
            if (anyExt()) return false;
            break;
        case 3:
        case 8:
            if (any(OuterA(a)) || any(OuterB(a)) || anyExt()) return false;
            break;
        default: break;
    }
    // A one-sided axis needs its spare and outer cells free of both sides, whether it was laid out
    // that way or narrowed above. A two-sided axis of kind 1 or 6 tolerates an opposing ball on an
    // outer cell.
    if (a.m_bOneSided && (any(Spare(a)) || any(OuterA(a)) || any(OuterB(a)))) return false;
    return true;
}

}  // namespace

// Lays out the pair, tests it against the balls and stores it only if both steps succeed, then
// marks its crossings. Lines added later meet this axis in Review, which walks the side's axes.
void CGame::AnalyseAxis(CPair pair, bool bPlayer) {
    CAxis axis;
    axis.m_pair = pair;
    axis.m_nDirection = pair.m_nDirection;
    axis.m_nKind = pair.m_nKind;
    axis.m_bValid = LayOut(*this, axis) ? 1 : 0;
    if (!axis.m_bValid || !Survives(*this, axis, bPlayer)) return;

    std::vector<CAxis>& axes = Axes(bPlayer);
    // The new axis is appended first, so the loop below stops one short of the end to avoid
    // comparing it with itself.
    axes.push_back(axis);
    // Crossings with the side's earlier axes: at most one fork mark per earlier axis.
    for (size_t e = 0; e + 1 < axes.size(); ++e) {
        const CAxis& other = axes[e];
        // Axes of one direction can share cells along the same line, which is no crossing.
        if (other.m_nDirection == axis.m_nDirection) continue;
        // Repeated slots would match the same crossing several times; the flag ends both inner
        // loops after the first mark.
        bool found = false;
        for (int j = 0; j < 4 && !found; ++j)
            for (int k = 0; k < 4 && !found; ++k)
                if (Ext(axis, j) == Ext(other, k)) {
                    MarkForkCell(axis.m_anCellX[j], axis.m_anCellY[j], bPlayer);
                    found = true;
                }
    }
    // Crossings with the side's lines: every match of the first extension cell that matches.
    for (const CLine& line : Lines(bPlayer)) {
        if (line.m_nDirection == axis.m_nDirection) continue;
        for (int j = 0; j < 4; ++j) {
            bool matched = false;
            // There is no early exit here: a one-gap line holds its gap in cells 3 and 4, so a
            // match on it calls MarkForkCell twice. Review counts axis crossings in the same way.
            for (int c = 3; c <= 6; ++c)
                if (line.m_anCells[c][0] == axis.m_anCellX[j] && line.m_anCells[c][1] == axis.m_anCellY[j]) {
                    MarkForkCell(axis.m_anCellX[j], axis.m_anCellY[j], bPlayer);
                    matched = true;
                }
            // Leaving after the first matching slot keeps a cell repeated in a later slot from
            // being marked again for this line.
            if (matched) break;
        }
    }
}
