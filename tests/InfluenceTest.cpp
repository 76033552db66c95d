// Influence of a ball on the weights of its side, cut at the board's edges.
#include <gtest/gtest.h>

#include "support/Position.h"

namespace {

using pos::Position;

TEST(Influence, CornerBallAdds233) {
    Position p(17, 0);
    p.Put("0,0", true);
    p.g.AddInfluence(0, 0);
    EXPECT_EQ(p.InfluenceSum(true), 233);
    EXPECT_EQ(p.InfluenceSum(false), 0);
    const struct {
        int x, y, w;
    } cells[] = {{1, 0, 14}, {0, 1, 14}, {1, 1, 19}, {2, 0, 15}, {0, 2, 15},
                 {6, 0, 2},  {0, 6, 2},  {5, 0, 0},  {0, 5, 0}};
    for (const auto& c : cells) EXPECT_EQ(p.Weight(c.x, c.y, true), c.w) << c.x << ',' << c.y;
    EXPECT_EQ(p.Weight(0, 0, true), -50000);  // its own cell gets K(0, 0) = 0
}

TEST(Influence, PatternAroundAnOpenBall) {
    // Offsets from the ball and the amounts; each is checked in all eight orientations.
    const struct {
        int dx, dy, w;
    } pattern[] = {
        {1, 0, 14}, {2, 0, 15}, {3, 0, 8}, {4, 0, 5}, {5, 0, 0}, {6, 0, 2}, {7, 0, 0},  // along a line
        {1, 1, 19}, {2, 2, 14}, {3, 3, 8}, {4, 4, 2}, {5, 5, 0}, {6, 6, 0},             // along a diagonal
        {1, 2, 15}, {1, 3, 15}, {2, 3, 7}, {2, 4, 9}, {1, 5, 5}, {1, 4, 0}, {3, 4, 0},  // the rest
        {1, 6, 0},  {6, 1, 0},  {2, 5, 0},
    };
    Position p(21, 0);
    p.Put("10,10", false);
    p.g.AddInfluence(10, 10);
    EXPECT_EQ(p.InfluenceSum(false), 756);
    EXPECT_EQ(p.InfluenceSum(true), 0);
    for (const auto& c : pattern)
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                EXPECT_EQ(p.Weight(10 + sx * c.dx, 10 + sy * c.dy, false), c.w) << c.dx << ',' << c.dy;
                EXPECT_EQ(p.Weight(10 + sx * c.dy, 10 + sy * c.dx, false), c.w) << c.dy << ',' << c.dx;
            }
}

TEST(Influence, SumsOverBallsAndReachesOccupiedCells) {
    Position p(17, 0);
    p.Put("5,5 6,5", true);
    p.g.AddInfluence(5, 5);
    p.g.AddInfluence(6, 5);
    EXPECT_EQ(p.Weight(7, 5, true), 29);
    EXPECT_EQ(p.Weight(5, 4, true), 33);
    EXPECT_EQ(p.Weight(6, 5, true), -50000 + 14);
    EXPECT_EQ(p.InfluenceSum(false), 0);
}

TEST(Influence, CutAtTheFarCornerOfASmallBoard) {
    Position p(13, 0);
    p.Put("12,12", true);
    const CGame before = p.g;
    p.g.AddInfluence(12, 12);
    for (int x = 0; x < 25; ++x)
        for (int y = 0; y < 25; ++y)
            if (x < 6 || y < 6 || x > 12 || y > 12) {
                EXPECT_EQ(p.g.Cell(x, y), before.Cell(x, y)) << x << ',' << y;
            }
    EXPECT_EQ(p.InfluenceSum(true), 233);
}

TEST(Influence, NoBallOrNoCellChangesNothing) {
    Position p(17, 0);
    const CGame before = p.g;
    for (auto [x, y] : {std::pair{8, 8}, {-1, -1}, {25, 0}, {0, 400}}) p.g.AddInfluence(x, y);
    EXPECT_EQ(p.g, before);
}

TEST(Influence, ASizeBeyondTheStorageStaysInside) {
    Position p(17, 0);
    p.Put("24,24", true);
    p.g.m_nSize = 60;  // as a damaged file might hold
    p.g.AddInfluence(24, 24);
    EXPECT_EQ(p.Weight(23, 23, true), 19);
}

}  // namespace
