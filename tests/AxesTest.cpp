// Axes of new pairs: layouts by kind and room, the balls that trim or drop them, fork marks.
#include <gtest/gtest.h>

#include "support/Position.h"

namespace {

using pos::Position;

CCell At(pos::XY c) {
    CCell cell;
    cell.m_nX = c.x;
    cell.m_nY = c.y;
    return cell;
}

// Builds the axis of the pair "earlier newer" for a side on a board holding the pair and the
// given balls, and returns its cells as text ("" when no axis is stored).
struct Built {
    std::string cells;
    bool oneSided = false;
};
Built BuildAxis(Position& p, const char* pair, bool side, const char* own = "", const char* opposing = "") {
    p.Put(pair, side).Put(own, side).Put(opposing, !side);
    const auto balls = pos::Cells(pair);
    p.g.AnalyseAxis(CGame::ClassifyPair(At(balls[0]), At(balls[1])), side);
    if (p.g.Axes(side).empty()) return {};
    EXPECT_EQ(p.g.Axes(side).size(), 1u);
    const CAxis& a = p.g.Axes(side).back();
    return {pos::AxisCells(a), a.m_bOneSided != 0};
}

struct AxisCase {
    const char* name;
    int level;
    const char* pair;  // earlier, newer
    const char* own;
    const char* opposing;
    const char* cells;  // "" = no axis
    bool oneSided;
};

// N = 17. Cells: "e0 e1 e2 e3 | spare | A B".
const AxisCase kCases[] = {
    {"adjacent, open", 3, "7,8 8,8", "", "", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8", false},
    {"adjacent, earlier on the right", 3, "8,8 7,8", "", "", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8", false},
    {"adjacent, vertical", 3, "8,7 8,8", "", "", "8,6 8,9 8,5 8,10 | 8,-1 | 8,11 8,4", false},
    {"adjacent, room 1 low", 3, "1,8 2,8", "", "", "3,8 3,8 4,8 4,8 | 0,8 | 5,8 5,8", true},
    {"adjacent, room 1 high", 3, "15,8 14,8", "", "", "13,8 13,8 12,8 12,8 | 16,8 | 11,8 11,8", true},
    {"adjacent, room 2 low", 3, "2,8 3,8", "", "", "1,8 4,8 0,8 5,8 | -1,8 | 6,8 6,8", false},
    {"adjacent, room 2 high", 3, "13,8 14,8", "", "", "12,8 15,8 11,8 16,8 | -1,8 | 10,8 10,8", false},
    {"adjacent at the edge", 3, "0,8 1,8", "", "", "", false},
    {"adjacent, short diagonal (room 1 and 2)", 3, "1,13 2,14", "", "", "", false},
    {"adjacent, rising diagonal", 3, "5,7 6,6", "", "", "7,5 4,8 8,4 3,9 | -1,-1 | 2,10 9,3", false},
    {"adjacent, falling diagonal near the corner", 3, "1,1 2,2", "", "", "3,3 3,3 4,4 4,4 | 0,0 | 5,5 5,5", true},
    {"adjacent, opposing on cell 2", 3, "7,8 8,8", "", "5,8", "9,8 9,8 10,8 10,8 | 6,8 | 11,8 11,8", true},
    {"adjacent, opposing on cell 3", 3, "7,8 8,8", "", "10,8", "6,8 6,8 5,8 5,8 | 9,8 | 4,8 4,8", true},
    {"adjacent, opposing on cell 0", 3, "7,8 8,8", "", "6,8", "", false},
    {"adjacent, opposing on cell 1", 3, "7,8 8,8", "", "9,8", "", false},
    {"adjacent, one-sided and opposing on cell 2", 3, "1,8 2,8", "", "4,8", "", false},
    {"adjacent, own ball on outer A", 3, "7,8 8,8", "11,8", "", "", false},
    {"adjacent, own ball on cell 3", 3, "7,8 8,8", "10,8", "", "", false},
    {"adjacent, opposing on outer B", 3, "7,8 8,8", "", "4,8", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8", false},
    {"adjacent, opposing on outer B, level 2", 2, "7,8 8,8", "", "4,8", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8", false},
    {"adjacent, opposing on outer A", 3, "7,8 8,8", "", "11,8", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8", false},
    {"adjacent, opposing on cell 2 and outer A", 3, "7,8 8,8", "", "5,8 11,8", "", false},
    {"adjacent, one-sided, opposing on the spare", 3, "1,8 2,8", "", "0,8", "", false},
    {"adjacent, one-sided, opposing on the outer cell", 3, "1,8 2,8", "", "5,8", "", false},
    {"adjacent, level 2, opposing on cell 2", 2, "7,8 8,8", "", "5,8", "", false},
    {"adjacent, level 2, one-sided, ball on the spare", 2, "1,8 2,8", "0,8", "", "", false},
    {"adjacent, level 2, own ball on outer A", 2, "7,8 8,8", "11,8", "", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8", false},
    {"one between, open", 3, "7,8 9,8", "", "", "6,8 10,8 8,8 8,8 | -1,8 | 11,8 5,8", false},
    {"one between, vertical", 3, "8,9 8,7", "", "", "8,6 8,10 8,8 8,8 | 8,-1 | 8,11 8,5", false},
    {"one between, opposing on outer A", 3, "7,8 9,8", "", "11,8", "6,8 6,8 8,8 8,8 | 10,8 | 5,8 5,8", true},
    {"one between, opposing on outer B", 3, "7,8 9,8", "", "5,8", "10,8 10,8 8,8 8,8 | 6,8 | 11,8 11,8", true},
    {"one between, opposing on both outer cells", 3, "7,8 9,8", "", "5,8 11,8", "", false},
    {"one between, own ball on outer B", 3, "7,8 9,8", "5,8", "", "", false},
    {"one between, opposing on the gap", 3, "7,8 9,8", "", "8,8", "", false},
    {"one between, opposing on cell 0", 3, "7,8 9,8", "", "6,8", "", false},
    {"one between, room 1 low", 3, "1,8 3,8", "", "", "4,8 4,8 2,8 2,8 | 0,8 | 5,8 5,8", true},
    {"one between, room 1 high", 3, "13,8 15,8", "", "", "12,8 12,8 14,8 14,8 | 16,8 | 11,8 11,8", true},
    {"one between at the edge", 3, "0,8 2,8", "", "", "", false},
    {"one between, diagonal", 3, "5,5 7,7", "", "", "4,4 8,8 6,6 6,6 | -1,-1 | 9,9 3,3", false},
    {"two between", 3, "6,8 9,8", "", "", "8,8 7,8 8,8 7,8 | -1,-1 | 5,8 10,8", false},
    {"two between, earlier on the right", 3, "9,8 6,8", "", "", "8,8 7,8 8,8 7,8 | -1,-1 | 5,8 10,8", false},
    {"two between, vertical goes by placement", 3, "8,9 8,6", "", "", "8,7 8,8 8,7 8,8 | -1,-1 | 8,10 8,5", false},
    {"two between, vertical, earlier above", 3, "8,6 8,9", "", "", "8,8 8,7 8,8 8,7 | -1,-1 | 8,5 8,10", false},
    {"two between, own on outer A", 3, "6,8 9,8", "5,8", "", "", false},
    {"two between, opposing on outer B", 3, "6,8 9,8", "", "10,8", "", false},
    {"two between, opposing on a gap", 3, "6,8 9,8", "", "7,8", "", false},
    {"two between at the edge", 3, "0,8 3,8", "", "", "", false},
    {"two between, one cell from the edge", 3, "1,8 4,8", "", "", "3,8 2,8 3,8 2,8 | -1,-1 | 0,8 5,8", false},
};

TEST(Axes, LayoutsAndBallsOnTheirCells) {
    for (const AxisCase& c : kCases)
        for (bool side : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (side ? " (player)" : " (program)"));
            Position p(17, c.level);
            const Built b = BuildAxis(p, c.pair, side, c.own, c.opposing);
            EXPECT_EQ(b.cells, c.cells);
            EXPECT_EQ(b.oneSided, c.oneSided);
            EXPECT_TRUE(p.g.Axes(!side).empty());
        }
}

TEST(Axes, StoredAxesKeepTheirPairDirectionAndKind) {
    Position p(17, 3);
    BuildAxis(p, "5,4 3,6", true);
    ASSERT_EQ(p.g.m_aPlayerAxes.size(), 1u);
    const CAxis& a = p.g.m_aPlayerAxes[0];
    EXPECT_EQ(a.m_nKind, 7);
    EXPECT_EQ(a.m_nDirection, 4);
    EXPECT_EQ(a.m_bValid, 1);
    EXPECT_EQ(a.m_pair, CGame::ClassifyPair(At({5, 4}), At({3, 6})));
}

TEST(Axes, ForkWhereTwoAxesOfDifferentDirectionsMeet) {
    Position p(17, 3);
    BuildAxis(p, "6,6 6,7", true);  // vertical: 6,5 6,8 6,4 6,9
    p.SetWeight(6, 8, true, 120);
    p.Put("7,8 8,8", true);
    p.g.AnalyseAxis(CGame::ClassifyPair(At({7, 8}), At({8, 8})), true);  // horizontal: 6,8 9,8 5,8 10,8
    ASSERT_EQ(p.g.m_aPlayerAxes.size(), 2u);
    EXPECT_EQ(p.Weight(6, 8, true), 7120);
    EXPECT_EQ(p.g.m_nPlayerForks, 1);
    EXPECT_EQ(p.g.m_nProgramForks, 0);
}

TEST(Axes, NoForkAtLevel2OrOnTheSameDirectionOrOnAMarkedCell) {
    struct Row {
        int level;
        const char* first;
        int x, y;  // the shared cell
        int weight;
        int want;
    } rows[] = {
        {2, "6,6 6,7", 6, 8, 120, 120},     // level 2 gives no fork marks
        {3, "12,8 13,8", 10, 8, 120, 120},  // the same direction shares (10,8) but is no crossing
        {3, "6,6 6,7", 6, 8, 8120, 8120},   // already marked
        {3, "6,6 6,7", 6, 8, 1000, 1000},   // not below 1000
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.first);
        Position p(17, r.level);
        BuildAxis(p, r.first, true);
        p.SetWeight(r.x, r.y, true, r.weight);
        p.Put("7,8 8,8", true);
        p.g.AnalyseAxis(CGame::ClassifyPair(At({7, 8}), At({8, 8})), true);
        EXPECT_EQ(p.g.m_aPlayerAxes.size(), 2u);
        EXPECT_EQ(p.Weight(r.x, r.y, true), r.want);
        EXPECT_EQ(p.g.m_nPlayerForks, 0);
    }
}

CLine LineRecord(int direction, const char* keyAndOuter) {
    CLine line;
    line.m_nDirection = direction;
    const auto cells = pos::Cells(keyAndOuter);
    for (int k = 0; k < 4; ++k) {
        line.m_anCells[3 + k][0] = cells[k].x;
        line.m_anCells[3 + k][1] = cells[k].y;
    }
    return line;
}

TEST(Axes, ForkWhereAnAxisMeetsALineStopsAtTheFirstMatchingCell) {
    // A line record whose cells 3..6 hold two of the new axis's cells: only the cell of the
    // first extension cell that matches is marked, every time it matches.
    Position p(17, 3);
    p.g.m_aPlayerLines.push_back(LineRecord(3, "9,8 6,8 6,8 2,2"));
    p.g.m_aPlayerLines.push_back(LineRecord(1, "5,8 5,8 5,8 5,8"));  // same direction: ignored
    BuildAxis(p, "7,8 8,8", true);                                   // 6,8 9,8 5,8 10,8
    EXPECT_EQ(p.Weight(6, 8, true), 7000);
    EXPECT_EQ(p.Weight(9, 8, true), 0);
    EXPECT_EQ(p.Weight(5, 8, true), 0);
    EXPECT_EQ(p.g.m_nPlayerForks, 1);
    // The other side's lines play no part.
    Position q(17, 3);
    q.g.m_aProgramLines.push_back(LineRecord(3, "9,8 6,8 6,8 2,2"));
    BuildAxis(q, "7,8 8,8", true);
    EXPECT_EQ(q.g.m_nPlayerForks + q.g.m_nProgramForks, 0);
}

TEST(Axes, AxisAndLineOfTheProgram) {
    Position p(17, 3);
    p.g.m_aProgramLines.push_back(LineRecord(2, "10,8 1,1 1,1 1,1"));
    BuildAxis(p, "7,8 8,8", false);
    EXPECT_EQ(p.Weight(10, 8, false), 7000);
    EXPECT_EQ(p.Weight(10, 8, true), 0);
    EXPECT_EQ(p.g.m_nProgramForks, 1);
}

}  // namespace
