// Three-ball lines: finding them among a side's balls and laying out their cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/Game.h"

namespace {

enum class Shape { kNone, kAdjacent, kOneGap, kTwoGaps };

// The eight kind triples (ascending) that make a line.
Shape ShapeOf(const int32_t (&k)[3]) {
    auto is = [&](int a, int b, int c) { return k[0] == a && k[1] == b && k[2] == c; };
    if (is(1, 1, 2) || is(6, 6, 7)) return Shape::kAdjacent;
    if (is(1, 2, 3) || is(6, 7, 8)) return Shape::kOneGap;
    if (is(1, 3, 4) || is(6, 8, 14) || is(2, 2, 4) || is(7, 7, 14)) return Shape::kTwoGaps;
    return Shape::kNone;
}

// A cell of a line's layout: so many steps beyond its low or its high ball.
struct CellBeyond {
    bool bHigh;
    int steps;
};
constexpr CellBeyond kLow1{false, 1}, kLow2{false, 2}, kHigh1{true, 1}, kHigh2{true, 2};

// Three adjacent balls by the room beyond their low and high ends (up to two cells each):
// cells 3..6 of the layout and the closed and short flags. Five cells in all with room for
// one at each end, the exact line, has a rule of its own.
struct AdjacentLayout {
    int roomLow, roomHigh;
    CellBeyond cells[4];
    bool bClosed, bShort;
};
constexpr AdjacentLayout kAdjacentLayouts[] = {
    {2, 2, {kLow1, kHigh1, kLow2, kHigh2}, false, false}, {1, 2, {kHigh1, kHigh1, kLow1, kHigh2}, false, true},
    {0, 2, {kHigh1, kHigh1, kHigh2, kHigh2}, true, true}, {2, 1, {kLow1, kLow1, kLow2, kHigh1}, false, true},
    {2, 0, {kLow1, kLow1, kLow2, kLow2}, true, true},
};

// One step from the low end toward the high end of a line of the given direction (1..4).
bool DirectionStep(int nDirection, int& dx, int& dy) {
    switch (nDirection) {
        case 1: dx = 1, dy = 0; return true;
        case 2: dx = 1, dy = 1; return true;
        case 3: dx = 0, dy = 1; return true;
        case 4: dx = -1, dy = 1; return true;
        default: return false;
    }
}

}  // namespace

void CGame::SortThree(int32_t& a, int32_t& b, int32_t& c) {
    auto order = [](int32_t& p, int32_t& q) {
        if (q < p) {
            const int32_t t = p;
            p = q;
            q = t;
        }
    };
    order(a, b);
    order(b, c);
    order(a, b);
}

CLine CGame::BuildLine(CLine line) {
    int32_t(&cells)[7][2] = line.m_anCells;
    int dx = 0, dy = 0;
    const Shape shape = ShapeOf(line.m_anPairKind);
    if (!DirectionStep(line.m_nDirection, dx, dy) || shape == Shape::kNone) {
        line.m_bAlive = 0;
        return line;
    }

    // Balls from the low end: x and y sorted apart; the rising diagonal pairs the smallest y
    // with the largest x.
    int32_t x0 = cells[0][0], x1 = cells[1][0], x2 = cells[2][0];
    int32_t y0 = cells[0][1], y1 = cells[1][1], y2 = cells[2][1];
    SortThree(x0, x1, x2);
    SortThree(y0, y1, y2);
    const int32_t xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    for (int i = 0; i < 3; ++i) {
        cells[i][0] = dx < 0 ? xs[2 - i] : xs[i];
        cells[i][1] = ys[i];
    }
    line.m_bOneGap = shape == Shape::kOneGap;
    line.m_bTwoGaps = shape == Shape::kTwoGaps;

    const bool bSide = PlayerBallAt(cells[0][0], cells[0][1]);
    auto set = [&](int k, int x, int y) {
        cells[k][0] = x;
        cells[k][1] = y;
    };
    auto copy = [&](int to, int from) { set(to, cells[from][0], cells[from][1]); };
    // Cell `to` := k steps beyond the low or the high ball.
    auto beyondLow = [&](int k, int to) { set(to, cells[0][0] - k * dx, cells[0][1] - k * dy); };
    auto beyondHigh = [&](int k, int to) { set(to, cells[2][0] + k * dx, cells[2][1] + k * dy); };
    auto room = [&](int bx, int by, int sx, int sy) {
        int n = 0;
        while (n < 2 && OnBoard(bx + (n + 1) * sx, by + (n + 1) * sy)) ++n;
        return n;
    };
    const int rl = room(cells[0][0], cells[0][1], -dx, -dy);
    const int rh = room(cells[2][0], cells[2][1], dx, dy);
    int32_t(&end)[3] = line.m_abEnd;

    if (shape == Shape::kAdjacent) {
        const AdjacentLayout* layout = nullptr;
        for (const AdjacentLayout& a : kAdjacentLayouts)
            if (a.roomLow == rl && a.roomHigh == rh) layout = &a;
        if (layout) {
            for (int k = 0; k < 4; ++k) {
                const CellBeyond c = layout->cells[k];
                if (c.bHigh)
                    beyondHigh(c.steps, 3 + k);
                else
                    beyondLow(c.steps, 3 + k);
            }
            if (layout->bClosed) end[0] = 1;
            if (layout->bShort) end[1] = 1;
        } else if (rl == 1 && rh == 1) {
            // A diagonal of exactly five cells. The one through (4, 0) and (0, 4) keeps the
            // cell beyond the high end first.
            if (line.m_nDirection == 4 && cells[0][0] + cells[0][1] == 4)
                beyondHigh(1, 3), beyondLow(1, 4);
            else
                beyondLow(1, 3), beyondHigh(1, 4);
            copy(5, 3), copy(6, 4);
            end[1] = end[2] = 1;
        } else {
            line.m_bAlive = 0;
        }
    } else if (shape == Shape::kOneGap) {
        // The gap lies where two neighbouring balls are two steps apart.
        const int t0 = dx ? cells[0][0] * dx : cells[0][1];
        const int t1 = dx ? cells[1][0] * dx : cells[1][1];
        const int g = t1 - t0 == 2 ? 0 : 1;
        set(3, cells[g][0] + dx, cells[g][1] + dy);
        copy(4, 3);
        if (rl >= 1 && rh >= 1) {
            beyondLow(1, 5), beyondHigh(1, 6);
        } else if (rh >= 1) {
            beyondHigh(1, 5), beyondHigh(1, 6);
            end[0] = end[1] = 1;
        } else if (rl >= 1) {
            beyondLow(1, 5), beyondLow(1, 6);
            end[0] = end[1] = 1;
        } else {
            line.m_bAlive = 0;
        }
    } else {
        // Two gaps inside the stretch of five: XX__X, X__XX or X_X_X.
        const int t0 = dx ? cells[0][0] * dx : cells[0][1];
        const int t1 = dx ? cells[1][0] * dx : cells[1][1];
        const int t2 = dx ? cells[2][0] * dx : cells[2][1];
        int g1 = 0, g2 = 0;  // steps from the low ball
        if (t1 - t0 == 3) {
            g1 = 1, g2 = 2;  // X__XX
            if (line.m_nDirection == 1) g1 = 2, g2 = 1;
        } else if (t2 - t1 == 3) {
            g1 = t1 - t0 + 1, g2 = t1 - t0 + 2;  // XX__X
        } else {
            g1 = 1, g2 = 3;  // X_X_X
        }
        set(3, cells[0][0] + g1 * dx, cells[0][1] + g1 * dy);
        set(4, cells[0][0] + g2 * dx, cells[0][1] + g2 * dy);
        copy(5, 3), copy(6, 4);
    }
    if (!line.m_bAlive) return line;

    // Opposing balls on the laid-out cells, and the line marks.
    auto opp = [&](int k) { return BallAt(cells[k][0], cells[k][1], !bSide); };
    auto mark = [&](int k) { MarkLineCell(cells[k][0], cells[k][1], bSide); };
    if (end[1]) {
        if (shape == Shape::kOneGap) {
            if (opp(6) && (opp(5) || opp(3)))
                line.m_bAlive = 0;
            else
                end[0] = 1;
        } else if (shape == Shape::kAdjacent) {
            if (opp(3)) {
                line.m_bAlive = 0;
            } else if (cells[0][0] == 0 && cells[0][1] == 0) {
                if (opp(6))
                    line.m_bAlive = 0;
                else
                    end[0] = 1, copy(5, 6);
            } else if (cells[2][0] == m_nSize - 1 && cells[2][1] == m_nSize - 1) {
                if (opp(5))
                    line.m_bAlive = 0;
                else
                    end[0] = 1, copy(6, 5);
            } else {
                if (!end[0] && !end[2]) mark(3);
                if (opp(5))
                    copy(5, 6);
                else if (opp(6))
                    copy(6, 5);
            }
        }
    } else if (shape == Shape::kAdjacent) {
        if (opp(3)) {
            if (opp(4))
                line.m_bAlive = 0;
            else
                end[0] = 1, copy(3, 4), copy(5, 6);
        } else if (opp(4)) {
            end[0] = 1, copy(4, 3), copy(6, 5);
        } else if (opp(5)) {
            end[1] = 1, copy(5, 3), copy(3, 4);
            mark(4);
        } else if (opp(6)) {
            end[1] = 1, copy(6, 4), copy(4, 3);
            mark(3);
        } else {
            mark(3);
            mark(4);
        }
    } else if (shape == Shape::kOneGap) {
        if (opp(6)) {
            if (opp(5))
                line.m_bAlive = 0;
            else
                end[0] = 1, copy(6, 5);
        } else if (opp(5)) {
            end[0] = 1, copy(5, 6);
        } else {
            mark(3);
        }
    } else if (opp(5) || opp(6)) {
        line.m_bAlive = 0;
    }
    return line;
}

void CGame::AnalyseLines(bool bPlayer) {
    const std::vector<CCell>& moves = Moves(bPlayer);
    const std::vector<CPair>& pairs = Pairs(bPlayer);
    if (moves.empty() || pairs.empty()) return;
    const CCell newest = moves.back();
    std::vector<CLine>& lines = Lines(bPlayer);
    bool bAdded = false;

    for (size_t i = 0; i < pairs.size(); ++i) {
        const CPair p = pairs[i];
        // Every kind of the eight line triples lies within four cells in each coordinate;
        // farther balls cannot make a line, so they need no classification.
        // (Wide arithmetic: pair records read from a file may hold any value.)
        auto near = [&](int64_t x, int64_t y) {
            return std::llabs(x - newest.m_nX) <= 4 && std::llabs(y - newest.m_nY) <= 4;
        };
        if (!near(p.m_nX1, p.m_nY1) || !near(p.m_nX2, p.m_nY2)) continue;
        CCell first, second;
        first.m_nX = p.m_nX1, first.m_nY = p.m_nY1;
        second.m_nX = p.m_nX2, second.m_nY = p.m_nY2;
        int32_t k0 = p.m_nKind;
        int32_t kA = ClassifyPair(first, newest).m_nKind;
        int32_t kB = ClassifyPair(second, newest).m_nKind;
        if (kA == 0 || kB == 0) continue;
        SortThree(k0, kA, kB);
        CLine line;
        line.m_anPairKind[0] = k0, line.m_anPairKind[1] = kA, line.m_anPairKind[2] = kB;
        if (ShapeOf(line.m_anPairKind) == Shape::kNone) continue;
        line.m_anCells[0][0] = first.m_nX, line.m_anCells[0][1] = first.m_nY;
        line.m_anCells[1][0] = second.m_nX, line.m_anCells[1][1] = second.m_nY;
        line.m_anCells[2][0] = newest.m_nX, line.m_anCells[2][1] = newest.m_nY;
        line.m_nBalls = 3;
        line.m_nDirection = p.m_nDirection;
        line = BuildLine(line);
        if (!line.m_bAlive) continue;
        auto opp = [&](int k) { return BallAt(line.m_anCells[k][0], line.m_anCells[k][1], !bPlayer); };
        if (line.m_bOneGap && opp(3)) continue;
        if (line.m_bTwoGaps && (opp(3) || opp(4))) continue;
        line = ReviewLine(line, -1);
        if (line.m_bAlive) {
            lines.push_back(line);
            bAdded = true;
        }
    }
    if (!bAdded) return;

    // Only the last line added is compared with the others.
    const CLine w = lines.back();
    for (size_t e = 0; e + 1 < lines.size(); ++e) {
        const CLine& other = lines[e];
        if (other.m_nDirection == w.m_nDirection) continue;
        for (int a = 3; a <= 6; ++a)
            for (int b = 3; b <= 6; ++b)
                if (w.m_anCells[a][0] == other.m_anCells[b][0] && w.m_anCells[a][1] == other.m_anCells[b][1])
                    MarkForkCell(w.m_anCells[a][0], w.m_anCells[a][1], bPlayer);
    }
}
