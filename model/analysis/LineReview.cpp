// Review of a line against the other side's balls, and its crossings with the side's axes
// and, once stored, with the side's other lines.
#include <cstddef>
#include <cstdint>

#include "model/analysis/LineReview.h"

#include <vector>

#include "model/Game.h"

namespace {

// Cells 3..6 of one side's lines, counted per direction on the storage board, kept up to date
// while a pass over the list writes entries back and deletes them.
class CCrossingBoard {
public:
    explicit CCrossingBoard(bool bSide) : m_bSide(bSide) {}
    bool Side() const { return m_bSide; }
    // False when a record holds a direction other than 1..4 (a damaged file): then the
    // crossings are looked for line by line.
    bool Build(const std::vector<CLine>& lines) {
        for (const CLine& l : lines)
            if (l.m_nDirection < 1 || l.m_nDirection > 4) return false;
        for (const CLine& l : lines) Add(l, 1);
        return true;
    }
    void Add(const CLine& l, int nDelta) {
        for (int b = 3; b <= 6; ++b)
            if (InStorage(l.m_anCells[b][0], l.m_anCells[b][1]))
                m_anCount[l.m_nDirection - 1][l.m_anCells[b][0]][l.m_anCells[b][1]] += nDelta;
    }
    // The number of cells 3..6 of lines of another direction than nDirection on (x, y).
    int Crossings(int x, int y, int nDirection) const {
        int n = 0;
        for (int d = 1; d <= 4; ++d)
            if (d != nDirection) n += m_anCount[d - 1][x][y];
        return n;
    }

private:
    bool m_bSide;
    int32_t m_anCount[4][kStorageSize][kStorageSize] = {};
};

// ReviewLine with, during a pass over a whole list, the board of that list's cells.
CLine Review(CGame& g, CLine line, int nIndex, const CCrossingBoard* pBoard) {
    int32_t(&cells)[7][2] = line.m_anCells;
    const bool bSide = g.PlayerBallAt(cells[2][0], cells[2][1]);
    int32_t(&end)[3] = line.m_abEnd;
    auto opp = [&](int k) { return g.BallAt(cells[k][0], cells[k][1], !bSide); };
    auto copy = [&](int to, int from) {
        cells[to][0] = cells[from][0];
        cells[to][1] = cells[from][1];
    };
    auto unmark = [&](int k) { g.UnmarkCell(cells[k][0], cells[k][1], bSide); };
    // Marks are taken off the cells as they are before the same rule moves any of them.
    auto clear = [&] { g.ClearLineMarks(line, bSide); };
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
    if (nIndex >= 0 && pBoard && pBoard->Side() == bSide) {
        // Each equal pair of cells gives one MarkForkCell on that cell, and calls on different
        // cells do not interact: the board gives the number of calls per cell. A cell outside
        // the storage is never marked.
        for (int a = 3; a <= 6; ++a)
            if (InStorage(cells[a][0], cells[a][1]))
                for (int n = pBoard->Crossings(cells[a][0], cells[a][1], line.m_nDirection); n > 0; --n)
                    g.MarkForkCell(cells[a][0], cells[a][1], bSide);
    } else if (nIndex >= 0) {
        // The same one line at a time, for a single line and for a list the board cannot take
        // (a damaged record); the list review of play goes through the board.
        const std::vector<CLine>& lines = g.Lines(bSide);
        for (size_t e = 0; e < lines.size(); ++e) {
            const CLine& other = lines[e];
            if (other.m_nDirection == line.m_nDirection) continue;
            for (int a = 3; a <= 6; ++a)
                for (int b = 3; b <= 6; ++b)
                    if (same(cells[a], other.m_anCells[b])) g.MarkForkCell(cells[a][0], cells[a][1], bSide);
        }
    }
    const std::vector<CAxis>& axes = g.Axes(bSide);
    for (size_t i = 0; i < axes.size(); ++i) {
        const CAxis& axis = axes[i];
        if (axis.m_nDirection == line.m_nDirection) continue;
        for (int n = 0; n < 4; ++n) {
            const int32_t cell[2] = {axis.m_anCellX[n], axis.m_anCellY[n]};
            bool bMatched = false;
            for (int a = 3; a <= 6; ++a)
                if (same(cells[a], cell)) {
                    g.MarkForkCell(cell[0], cell[1], bSide);
                    bMatched = true;
                }
            if (bMatched) break;
        }
    }
    return line;
}

}  // namespace

CLine CGame::ReviewLine(CLine line, int nIndex) { return Review(*this, line, nIndex, nullptr); }

void ReviewLineList(CGame& game, bool bSide) {
    std::vector<CLine>& lines = game.Lines(bSide);
    CCrossingBoard board(bSide);
    const bool bBoard = board.Build(lines);
    for (size_t k = lines.size(); k-- > 0;) {
        const CLine old = lines[k];
        const CLine reviewed = Review(game, old, static_cast<int>(k), bBoard ? &board : nullptr);
        if (bBoard) board.Add(old, -1);
        if (!reviewed.m_bAlive) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            lines[k] = reviewed;
            if (bBoard) board.Add(reviewed, 1);
        }
    }
}
