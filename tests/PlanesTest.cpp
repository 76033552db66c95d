// Planes of new pairs: layouts by kind and direction near every edge, cells off the board.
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

struct PlaneCase {
    const char* pair;   // earlier, newer
    const char* cells;  // P0..P7, or "none" when no plane is stored
    bool oneSided;
};

// N = 17.
const PlaneCase kCases[] = {
    // Horizontal.
    {"7,8 8,8", "7,7 7,6 8,7 8,6 7,9 7,10 8,9 8,10", false},
    {"8,8 7,8", "8,7 8,6 7,7 7,6 8,9 8,10 7,9 7,10", false},
    {"7,1 8,1", "7,2 7,3 8,2 8,3 7,2 7,3 8,2 8,3", true},
    {"7,0 8,0", "7,1 7,2 8,1 8,2 7,1 7,2 8,1 8,2", true},
    {"7,2 8,2", "7,1 7,0 8,1 8,0 7,3 7,4 8,3 8,4", false},
    {"7,16 8,16", "7,15 7,14 8,15 8,14 7,15 7,14 8,15 8,14", true},
    {"7,15 8,15", "7,14 7,13 8,14 8,13 7,16 7,17 8,16 8,17", false},
    // Vertical.
    {"8,7 8,8", "7,7 6,7 7,8 6,8 9,7 10,7 9,8 10,8", false},
    {"1,7 1,8", "2,7 3,7 2,8 3,8 2,7 3,7 2,8 3,8", true},
    {"16,7 16,8", "15,7 14,7 15,8 14,8 15,7 14,7 15,8 14,8", true},
    {"15,7 15,8", "14,7 13,7 14,8 13,8 16,7 17,7 16,8 17,8", false},
    // Falling diagonal.
    {"2,2 3,3", "3,1 4,0 4,2 5,1 1,3 0,4 2,4 1,5", false},
    {"0,0 1,1", "1,-1 2,-2 2,0 3,-1 1,-1 2,-2 2,0 3,-1", true},
    {"1,14 0,13", "2,13 3,12 1,12 2,11 2,13 3,12 1,12 2,11", true},
    {"1,16 0,15", "none", false},                                              // near the bottom-left corner
    {"15,15 16,16", "14,16 13,17 15,17 14,18 14,16 13,17 15,17 14,18", true},  // x and y beyond N - 2
    {"15,0 16,1", "none", false},                                              // x beyond N - 2, y below 2
    {"15,2 16,3", "-1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1", false},   // otherwise: no cells, still stored
    {"15,14 16,15", "-1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1", false},
    {"16,15 15,14", "-1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1", false},
    {"8,0 9,1", "9,-1 10,-2 10,0 11,-1 7,1 6,2 8,2 7,3", false},  // x decides, not y
    // Rising diagonal.
    {"2,3 3,2", "1,2 0,1 2,1 1,0 3,4 4,5 4,3 5,4", false},
    {"1,3 0,4", "2,4 3,5 1,5 2,6 2,4 3,5 1,5 2,6", true},
    {"1,1 0,2", "none", false},  // x below 2, y below 2
    {"16,3 15,4", "15,2 14,1 14,3 13,2 15,2 14,1 14,3 13,2", true},
    {"16,15 15,16", "none", false},  // x beyond N - 2, y too
};

// The cells the stored plane holds, or "none" when no plane is stored.
std::string Layout(const char* pair, bool side) {
    Position p(17, 5);
    const auto b = pos::Cells(pair);
    p.g.AnalysePlane(CGame::ClassifyPair(At(b[0]), At(b[1])), side);
    if (p.g.Planes(side).empty()) return "none";
    EXPECT_EQ(p.g.Planes(side).size(), 1u);
    EXPECT_TRUE(p.g.Planes(!side).empty());
    const CPlane& plane = p.g.Planes(side).back();
    EXPECT_EQ(plane.m_bValid, 1);
    return pos::PlaneCells(plane) + (plane.m_bOneSided ? " one-sided" : "");
}

const char* kUnset = "-1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1 -1,-1";

TEST(Planes, Layouts) {
    for (const PlaneCase& c : kCases) {
        SCOPED_TRACE(c.pair);
        const std::string want = std::string(c.cells) + (c.oneSided ? " one-sided" : "");
        EXPECT_EQ(Layout(c.pair, true), want);
        EXPECT_EQ(Layout(c.pair, false), want);
    }
}

TEST(Planes, FarKindsStoreAPlaneWithoutCells) {
    for (const char* pair : {"7,8 9,8", "7,8 10,8", "7,7 9,9", "7,7 10,10", "8,5 8,7"}) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(Layout(pair, true), kUnset);
    }
}

TEST(Planes, NewPlaneGetsItsBonusAtOnce) {
    Position p(17, 5);
    p.Put("7,8 8,8 7,7 8,10", true);  // own balls on P0 and P7
    p.g.AnalysePlane(CGame::ClassifyPair(At({7, 8}), At({8, 8})), true);
    EXPECT_EQ(p.Weight(8, 6, true), 300);   // P3
    EXPECT_EQ(p.Weight(7, 10, true), 300);  // P5
    EXPECT_EQ(p.Weight(7, 6, true), 0);
    EXPECT_EQ(p.Weight(8, 6, false), 0);
}

TEST(Planes, OffBoardCellsInsideTheStorageTakeTheBonus) {
    // Pair (7,15), (8,15): P5 = (7,17) lies beyond the board; an own ball on P6 sends the
    // bonus there, a cell of the storage that is not part of the game.
    Position p(17, 5);
    p.Put("7,15 8,15 8,16", true);
    p.g.AnalysePlane(CGame::ClassifyPair(At({7, 15}), At({8, 15})), true);
    EXPECT_EQ(p.Weight(7, 17, true), 300);
}

TEST(Planes, NegativeCellsAreNeverWritten) {
    // Pair (0,0), (1,1): P1 = (2,-2). An own ball on P2 = (2,0) sends the bonus to P1.
    Position p(17, 5);
    p.Put("0,0 1,1 2,0", true);
    const CGame before = p.g;
    p.g.AnalysePlane(CGame::ClassifyPair(At({0, 0}), At({1, 1})), true);
    ASSERT_EQ(p.g.m_aPlayerPlanes.size(), 1u);
    p.g.m_aPlayerPlanes.clear();
    EXPECT_EQ(p.g, before);
}

TEST(Planes, OnlyAtLevel5) {
    for (int level = 0; level <= 5; ++level) {
        Position p(17, level);
        p.Put("7,8 8,8", true);
        p.g.AnalysePairs(true);
        EXPECT_EQ(p.g.m_aPlayerPlanes.size(), level == 5 ? 1u : 0u) << level;
    }
}

}  // namespace
