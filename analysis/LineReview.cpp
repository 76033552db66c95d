// Review of a line against the other side's balls, and its crossings with the side's axes
// and, once stored, with the side's other lines.
#include <cstddef>

#include "model/Game.h"

CLine CGame::ReviewLine(CLine line, int nIndex) {
    auto(&cells)[7][2] = line.m_anCells;
    const bool bSide = PlayerBallAt(cells[2][0], cells[2][1]);
    int32_t(&end)[3] = line.m_abEnd;
    auto opp = [&](int k) { return BallAt(cells[k][0], cells[k][1], !bSide); };
    auto copy = [&](int to, int from) {
        cells[to][0] = cells[from][0];
        cells[to][1] = cells[from][1];
    };
    auto unmark = [&](int k) { UnmarkCell(cells[k][0], cells[k][1], bSide); };
    // Marks are taken off the cells as they are before the same rule moves any of them.
    auto clear = [&] { ClearLineMarks(line, bSide); };
    auto kill = [&] {
        clear();
        line.m_bAlive = 0;
    };

    if (end[0] || end[1]) {
        if (line.m_bOneGap) {
            if (opp(3) || opp(5)) kill();
        } else if (line.m_bTwoGaps) {
            if (opp(3) || opp(4)) kill();
        } else if (opp(3) || opp(5) || opp(6)) {
            if (opp(5) && opp(6)) kill();
            if (opp(3))
                kill();
            else if (end[0] && opp(5))
                kill();
            unmark(3);
        }
    } else if (line.m_bOneGap) {
        if (opp(3)) {
            kill();
        } else if (opp(5)) {
            end[0] = 1, clear(), copy(5, 6);
        } else if (opp(6)) {
            end[0] = 1, clear(), copy(6, 5);
        }
    } else if (line.m_bTwoGaps) {
        if (opp(3) || opp(4)) kill();
    } else {
        // Each test sees the cells as the tests before it left them.
        if (opp(3)) {
            if (opp(4) || opp(6))
                kill();
            else
                end[0] = 1, clear(), copy(3, 4), copy(5, 6);
        }
        if (opp(4)) {
            if (opp(3) || opp(5))
                kill();
            else
                end[0] = 1, clear(), copy(4, 3), copy(6, 5);
        }
        if (opp(5)) {
            unmark(3);
            if (opp(4) || opp(6))
                kill();
            else
                end[1] = 1, copy(5, 3), copy(3, 4);
        }
        if (opp(6)) {
            unmark(4);
            if (opp(3) || opp(5))
                kill();
            else
                end[1] = 1, copy(6, 4), copy(4, 3);
        }
    }
    if (!line.m_bAlive) return line;

    auto same = [](const int32_t(&a)[2], const int32_t(&b)[2]) { return a[0] == b[0] && a[1] == b[1]; };
    if (nIndex >= 0) {
        const std::vector<CLine>& lines = Lines(bSide);
        for (size_t e = 0; e < lines.size(); ++e) {
            const CLine& other = lines[e];
            if (other.m_nDirection == line.m_nDirection) continue;
            for (int a = 3; a <= 6; ++a)
                for (int b = 3; b <= 6; ++b)
                    if (same(cells[a], other.m_anCells[b])) MarkForkCell(cells[a][0], cells[a][1], bSide);
        }
    }
    const std::vector<CAxis>& axes = Axes(bSide);
    for (size_t i = 0; i < axes.size(); ++i) {
        const CAxis& axis = axes[i];
        if (axis.m_nDirection == line.m_nDirection) continue;
        for (int n = 0; n < 4; ++n) {
            const int32_t cell[2] = {axis.m_anCellX[n], axis.m_anCellY[n]};
            bool bMatched = false;
            for (int a = 3; a <= 6; ++a)
                if (same(cells[a], cell)) {
                    MarkForkCell(cell[0], cell[1], bSide);
                    bMatched = true;
                }
            if (bMatched) break;
        }
    }
    return line;
}
