// Line records for the line, line review and attack tests: three balls written as text become
// the record the line analysis hands to BuildLine (balls, pair kinds, direction).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "model/Weights.h"
#include "support/Position.h"

namespace pos {

// "5,8 6,8 7,8" -> balls in the given order, ascending pair kinds, direction 1..4. The three
// balls must lie on one line within five cells.
inline CLine RawLine(std::string_view balls) {
    const std::vector<XY> c = Cells(balls);
    CLine line;
    if (c.size() != 3) return line;
    const int dx = c[1].x - c[0].x, dy = c[1].y - c[0].y;
    line.m_nDirection = dy == 0 ? 1 : dx == 0 ? 3 : (dx > 0) == (dy > 0) ? 2 : 4;
    const bool diagonal = line.m_nDirection == 2 || line.m_nDirection == 4;
    auto kind = [&](const XY& a, const XY& b) {
        const int d = std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
        static const int diag[5] = {0, 6, 7, 8, 14};
        return diagonal ? diag[std::min(d, 4)] : d;
    };
    int k[3] = {kind(c[0], c[1]), kind(c[0], c[2]), kind(c[1], c[2])};
    std::sort(k, k + 3);
    for (int i = 0; i < 3; ++i) {
        line.m_anPairKind[i] = k[i];
        line.m_anCells[i][0] = c[i].x;
        line.m_anCells[i][1] = c[i].y;
    }
    line.m_nBalls = 3;
    return line;
}

// Balls put raw (Position::Put), each also spreading its influence, so that marked weights
// lie inside their bands as in a game (a bare line mark of exactly 8000 would be taken off
// as a fork by the strict bands).
inline Position& PutBalls(Position& p, std::string_view balls, bool bPlayer) {
    p.Put(balls, bPlayer);
    for (const XY& c : Cells(balls)) p.g.AddInfluence(c.x, c.y);
    return p;
}

// One side's weights of every stored cell, to show that an operation left them alone.
inline std::vector<int> SideWeights(const Position& p, bool bPlayer) {
    std::vector<int> w;
    for (int x = 0; x < kStorageSize; ++x)
        for (int y = 0; y < kStorageSize; ++y) w.push_back(p.Weight(x, y, bPlayer));
    return w;
}

inline bool ForkMarked(int w) { return w > weights::kFork && w < weights::kLine; }
inline bool LineMarked(int w) { return w > weights::kLine && w < weights::kWin; }

// The review of a side's line list in its plain form, ReviewLine line by line from the last:
// the reference that the one-pass list review must match.
inline void ReviewLinesOneByOne(CGame& g, bool bSide) {
    std::vector<CLine>& lines = g.Lines(bSide);
    for (size_t k = lines.size(); k-- > 0;) {
        lines[k] = g.ReviewLine(lines[k], static_cast<int>(k));
        if (!lines[k].m_bAlive) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

// Lays the line out with BuildLine (marks included) and appends it to the side's list when
// it is alive. Returns the built line.
inline CLine StoreLine(Position& p, std::string_view balls, bool bPlayer) {
    const CLine line = p.g.BuildLine(RawLine(balls));
    if (line.m_bAlive) p.g.Lines(bPlayer).push_back(line);
    return line;
}

}  // namespace pos
