// Pair classification and the growth of a side's pair list, with the axes and planes it starts.
#include <gtest/gtest.h>

#include "support/Position.h"

namespace {

using pos::Position;

CCell At(int x, int y) {
    CCell c;
    c.m_nX = x;
    c.m_nY = y;
    return c;
}

struct PairCase {
    int x1, y1, x2, y2;
    int kind, direction;
};

const PairCase kPairs[] = {
    {5, 5, 6, 5, 1, 1},  {5, 5, 3, 5, 2, 1},  {5, 5, 8, 5, 3, 1},  {9, 5, 5, 5, 4, 1},   {5, 5, 10, 5, 0, 0},
    {5, 5, 11, 5, 5, 0}, {5, 5, 12, 5, 0, 0}, {5, 5, 5, 6, 1, 3},  {5, 9, 5, 5, 4, 3},   {7, 7, 7, 13, 5, 0},
    {7, 7, 7, 12, 0, 0}, {7, 7, 12, 7, 0, 0}, {3, 4, 5, 6, 7, 2},  {5, 4, 3, 6, 7, 4},   {6, 6, 5, 5, 6, 2},
    {5, 6, 6, 5, 6, 4},  {2, 2, 5, 5, 8, 2},  {2, 6, 6, 2, 14, 4}, {2, 2, 7, 7, 0, 0},   {5, 5, 6, 7, 9, 0},
    {5, 5, 3, 4, 9, 0},  {5, 5, 6, 8, 10, 0}, {5, 5, 2, 4, 10, 0}, {5, 5, 6, 10, 11, 0}, {5, 5, 0, 4, 11, 0},
    {5, 5, 7, 8, 12, 0}, {5, 5, 2, 3, 12, 0}, {5, 5, 7, 9, 13, 0}, {5, 5, 1, 3, 13, 0},  {5, 5, 6, 9, 0, 0},
    {5, 5, 8, 9, 0, 0},  {5, 5, 5, 5, 0, 0},  {5, 5, 6, 11, 0, 0},
};

TEST(Pairs, Classification) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(std::to_string(c.x1) + ',' + std::to_string(c.y1) + ' ' + std::to_string(c.x2) + ',' +
                     std::to_string(c.y2));
        const CPair p = CGame::ClassifyPair(At(c.x1, c.y1), At(c.x2, c.y2));
        EXPECT_EQ(p.m_nKind, c.kind);
        EXPECT_EQ(p.m_nDirection, c.direction);
        if (c.kind) {
            EXPECT_EQ((std::vector{p.m_nX1, p.m_nY1, p.m_nX2, p.m_nY2}), (std::vector{c.x1, c.y1, c.x2, c.y2}));
        } else {
            EXPECT_EQ(p, CPair());
        }
    }
}

std::string PairText(const CPair& p) {
    return std::to_string(p.m_nKind) + ':' + std::to_string(p.m_nDirection) + ' ' + std::to_string(p.m_nX1) + ',' +
           std::to_string(p.m_nY1) + ' ' + std::to_string(p.m_nX2) + ',' + std::to_string(p.m_nY2);
}

TEST(Pairs, FirstBallNoneSecondAtMostOne) {
    Position p(17, 3);
    p.Put("5,5", true);
    p.g.AnalysePairs(true);
    EXPECT_TRUE(p.g.m_aPlayerPairs.empty());
    p.Put("12,12", true);
    p.g.AnalysePairs(true);
    EXPECT_TRUE(p.g.m_aPlayerPairs.empty());  // too far apart
    p.Put("6,6", true);
    p.g.AnalysePairs(true);
    ASSERT_EQ(p.g.m_aPlayerPairs.size(), 1u);
    EXPECT_EQ(PairText(p.g.m_aPlayerPairs[0]), "6:2 5,5 6,6");
}

TEST(Pairs, NewBallPairsInMoveOrderAndAxisAfterEachPair) {
    // Earlier balls (4,8) kind 4 with (8,8), (6,8) kind 2, (8,5) kind 3 vertical, (9,9) kind 6.
    Position p(17, 2);
    p.Put("4,8 6,8 8,5 9,9 8,8", true);
    p.g.AnalysePairs(true);
    std::vector<std::string> got;
    for (const CPair& q : p.g.m_aPlayerPairs) got.push_back(PairText(q));
    EXPECT_EQ(got, (std::vector<std::string>{"4:1 4,8 8,8", "2:1 6,8 8,8", "3:3 8,5 8,8", "6:2 9,9 8,8"}));
    std::vector<int> kinds;
    for (const CAxis& a : p.g.m_aPlayerAxes) kinds.push_back(a.m_nKind);
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 6}));
    EXPECT_TRUE(p.g.m_aPlayerPlanes.empty());
}

TEST(Pairs, LevelsGateAxesAndPlanes) {
    struct Row {
        int level;
        size_t pairs, axes, planes;
    } rows[] = {{0, 3, 0, 0}, {1, 3, 0, 0}, {2, 3, 1, 0}, {4, 3, 1, 0}, {5, 3, 1, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        Position p(17, r.level);
        p.Put("5,8 6,8", true);
        p.g.AnalysePairs(true);
        p.Put("7,8", true);
        p.g.AnalysePairs(true);
        std::vector<int> kinds;
        for (const CPair& q : p.g.m_aPlayerPairs) kinds.push_back(q.m_nKind);
        EXPECT_EQ(kinds, (std::vector<int>{1, 2, 1}));
        // Only the first pair's axis survives: the later ones have an own ball on a cell.
        EXPECT_EQ(p.g.m_aPlayerAxes.size(), r.axes);
        EXPECT_EQ(p.g.m_aPlayerPlanes.size(), r.planes);
    }
}

TEST(Pairs, FarKindsGetNoAxisOrPlane) {
    Position p(17, 5);
    p.Put("5,5 9,5 8,9 4,8 5,10 7,6", true);
    p.g.AnalysePairs(true);
    std::vector<int> kinds;
    for (const CPair& q : p.g.m_aPlayerPairs) kinds.push_back(q.m_nKind);
    EXPECT_EQ(kinds, (std::vector<int>{9, 9, 10, 12, 13}));
    EXPECT_TRUE(p.g.m_aPlayerAxes.empty());
    EXPECT_TRUE(p.g.m_aPlayerPlanes.empty());
}

TEST(Pairs, OnlyTheSidesOwnBalls) {
    Position p(17, 3);
    p.Put("5,5", true).Put("6,5", false).Put("7,5", true);
    p.g.AnalysePairs(true);
    ASSERT_EQ(p.g.m_aPlayerPairs.size(), 1u);  // an opposing ball between does not stop the pair
    EXPECT_EQ(PairText(p.g.m_aPlayerPairs[0]), "2:1 5,5 7,5");
    EXPECT_TRUE(p.g.m_aProgramPairs.empty());
    p.g.AnalysePairs(false);
    EXPECT_TRUE(p.g.m_aProgramPairs.empty());
}

}  // namespace
