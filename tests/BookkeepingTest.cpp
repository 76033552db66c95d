// Per-move bookkeeping: five detection, blocked attacks, reach, axis and plane reviews, and
// the two orders of the steps after a ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "support/Position.h"

namespace {

using pos::Marks;
using pos::Position;

CAttack Attack(int x1, int y1, int x2, int y2) {
    CAttack a;
    a.m_nWinX1 = x1;
    a.m_nWinY1 = y1;
    a.m_nWinX2 = x2;
    a.m_nWinY2 = y2;
    return a;
}

// ---- FindFive

TEST(FindFive, EmptyListsGiveNone) {
    Position p(17, 3);
    EXPECT_EQ(p.g.FindFive(true), -1);
    p.g.m_aPlayerAttacks.push_back(Attack(4, 4, 9, 9));
    EXPECT_EQ(p.g.FindFive(true), -1);  // no move yet
    p.g.m_aPlayerAttacks.clear();
    p.Put("4,4", true);
    EXPECT_EQ(p.g.FindFive(true), -1);  // no attack
}

TEST(FindFive, LastBallOnAWinningCellGivesTheHighestIndex) {
    Position p(17, 3);
    p.g.m_aPlayerAttacks = {Attack(4, 4, 9, 9), Attack(1, 1, 2, 2), Attack(9, 9, 9, 9), Attack(3, 3, 5, 5)};
    p.g.m_aProgramAttacks = {Attack(6, 6, 6, 6)};
    p.Put("9,9 6,6", true);  // the last ball counts, not an earlier one
    EXPECT_EQ(p.g.FindFive(true), -1);
    p.Put("9,9", true);
    EXPECT_EQ(p.g.FindFive(true), 2);
    p.Put("4,4", true);
    EXPECT_EQ(p.g.FindFive(true), 0);
    p.Put("5,5", true);  // the second winning cell counts too
    EXPECT_EQ(p.g.FindFive(true), 3);
    EXPECT_EQ(p.g.FindFive(false), -1);  // the program has no move
}

// ---- DropBlockedAttacks

TEST(DropBlockedAttacks, OnlyWhenBothWinningCellsHoldOpposingBalls) {
    Position p(17, 3);
    // The two blocked ones are neighbours, so a pass that skipped after a deletion would show.
    p.g.m_aPlayerAttacks = {Attack(1, 1, 2, 2), Attack(5, 5, 5, 5),     Attack(3, 3, 4, 4),
                            Attack(6, 6, 7, 7), Attack(-1, -1, -1, -1), Attack(40, 2, 1, 1)};
    p.g.m_aProgramAttacks = {Attack(1, 1, 2, 2)};
    p.Put("1,1 2,2 3,3 5,5", false).Put("6,6 7,7", true);
    p.g.DropBlockedAttacks(true);
    ASSERT_EQ(p.g.m_aPlayerAttacks.size(), 4u);  // (1,1)-(2,2) and (5,5) twice went
    EXPECT_EQ(p.g.m_aPlayerAttacks[0].m_nWinX1, 3);
    EXPECT_EQ(p.g.m_aPlayerAttacks[1].m_nWinX1, 6);  // own balls do not block
    EXPECT_EQ(p.g.m_aPlayerAttacks[2].m_nWinX1, -1);
    EXPECT_EQ(p.g.m_aPlayerAttacks[3].m_nWinX1, 40);
    EXPECT_EQ(p.g.m_aProgramAttacks.size(), 1u);  // the other side's list is not touched
    p.Put("4,4", false);
    p.g.DropBlockedAttacks(true);
    EXPECT_EQ(p.g.m_aPlayerAttacks.size(), 3u);
    p.g.DropBlockedAttacks(false);  // side 1's balls block side 2's attacks only
    EXPECT_EQ(p.g.m_aProgramAttacks.size(), 1u);
}

// ---- Reach

std::vector<int> Reach(const CGame& g, int x, int y) {
    std::vector<int> v;
    for (int d = 0; d < 4; ++d)
        for (int e = 0; e < 2; ++e) v.push_back(g.Cell(x, y).m_anReach[d][e]);
    return v;
}

TEST(Reach, EmptyBoard) {
    Position p(17, 0);
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 17; ++y) p.g.UpdateReach(x, y);
    EXPECT_EQ(Reach(p.g, 0, 0), (std::vector<int>{0, 16, 0, 16, 0, 16, 0, 0}));
    EXPECT_EQ(Reach(p.g, 3, 14), (std::vector<int>{3, 13, 3, 2, 14, 2, 13, 2}));
    EXPECT_EQ(Reach(p.g, 16, 16), (std::vector<int>{16, 0, 16, 0, 16, 0, 0, 0}));
}

TEST(Reach, NearestBallDecides) {
    Position p(17, 0);
    p.Put("7,8", true).Put("11,8 8,5", false).Put("3,8 8,2", true);
    p.g.UpdateReach(8, 8);
    const std::vector<int> r = Reach(p.g, 8, 8);
    EXPECT_EQ(r[0], 101);  // (7,8) hides (3,8)
    EXPECT_EQ(r[1], 503);
    EXPECT_EQ(r[4], 503);  // (8,5) hides (8,2)
    EXPECT_EQ(r[5], 8);
    p.Put("9,9", false).Put("9,7", true);
    p.g.UpdateReach(8, 8);
    EXPECT_EQ(Reach(p.g, 8, 8)[3], 501);
    EXPECT_EQ(Reach(p.g, 8, 8)[6], 101);
    // The cell's own ball plays no part.
    p.g.UpdateReach(7, 8);
    EXPECT_EQ(Reach(p.g, 7, 8)[0], 104);
}

TEST(Reach, WholeBoardSweepEqualsTheCellByCellWalk) {
    std::mt19937 rng(7);
    for (int size : {13, 17, 21})
        for (int balls : {0, 3, 40, 150}) {
            Position p(size, 0);
            for (int i = 0; i < balls; ++i) {
                const int x = static_cast<int>(rng() % size), y = static_cast<int>(rng() % size);
                if (!p.g.Cell(x, y).HasBall()) p.Put(std::to_string(x) + ',' + std::to_string(y), i % 2 == 0);
            }
            CGame walked = p.g;
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y) walked.UpdateReach(x, y);
            p.g.UpdateAllReach();
            EXPECT_EQ(p.g.m_field, walked.m_field) << size << ' ' << balls;
        }
}

TEST(Reach, StaysInsideTheStorage) {
    Position p(17, 0);
    p.g.m_nSize = 99;  // as a damaged file might hold
    p.g.UpdateAllReach();
    p.g.UpdateReach(24, 24);
    p.g.UpdateReach(-1, 30);
    EXPECT_EQ(Reach(p.g, 24, 24), (std::vector<int>{24, 0, 24, 0, 24, 0, 0, 0}));
}

// ---- Axis reviews

// Side 1 builds the axis of a pair through the pair analysis; then side 2's balls are put.
Position WithAxis(int level, const char* pair, bool side = true) {
    Position p(17, level);
    const auto b = pos::Cells(pair);
    p.Put(pos::Text({b[0]}), side);
    p.g.AnalysePairs(side);
    p.Put(pos::Text({b[1]}), side);
    p.g.AnalysePairs(side);
    EXPECT_EQ(p.g.Axes(side).size(), 1u) << pair;
    return p;
}

struct ReviewCase {
    const char* name;
    const char* pair;
    const char* opposing;
    const char* own;
    const char* cells;  // after the review, "" = removed
};

// ReviewAxes, N = 17, the pair's side is side 1 (and in a second pass side 2).
const ReviewCase kReviews[] = {
    {"adjacent, no ball", "7,8 8,8", "", "", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8"},
    {"adjacent, opposing on cell 0", "7,8 8,8", "6,8", "", ""},
    {"adjacent, opposing on cell 1", "7,8 8,8", "9,8", "", ""},
    {"adjacent, opposing on cell 2", "7,8 8,8", "5,8", "", "9,8 9,8 10,8 10,8 | 6,8 | 11,8 11,8"},
    {"adjacent, opposing on cell 3", "7,8 8,8", "10,8", "", "6,8 6,8 5,8 5,8 | 9,8 | 4,8 4,8"},
    {"adjacent, opposing on outer A", "7,8 8,8", "11,8", "", "6,8 9,8 5,8 10,8 | -1,8 | 4,8 4,8"},
    {"adjacent, opposing on outer B", "7,8 8,8", "4,8", "", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 11,8"},
    {"adjacent, own ball on cell 2", "7,8 8,8", "", "5,8", ""},
    {"adjacent, own ball on outer A", "7,8 8,8", "", "11,8", "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8"},
    {"adjacent, opposing on cell 2 wins over own on cell 3", "7,8 8,8", "5,8", "10,8",
     "9,8 9,8 10,8 10,8 | 6,8 | 11,8 11,8"},
    {"one-sided adjacent, all free", "1,8 2,8", "", "", "3,8 3,8 4,8 4,8 | 0,8 | 5,8 5,8"},
    {"one-sided adjacent, ball on the spare", "1,8 2,8", "0,8", "", ""},
    {"one-sided adjacent, own ball on the spare", "1,8 2,8", "", "0,8", ""},
    {"one-sided adjacent, ball on the outer cell", "1,8 2,8", "", "5,8", ""},
    {"one-sided adjacent, ball on cell 2", "1,8 2,8", "4,8", "", ""},
    {"one gap, no ball", "7,8 9,8", "", "", "6,8 10,8 8,8 8,8 | -1,8 | 11,8 5,8"},
    {"one gap, opposing on cell 0", "7,8 9,8", "6,8", "", ""},
    {"one gap, opposing on the gap", "7,8 9,8", "8,8", "", ""},
    {"one gap, opposing on outer A", "7,8 9,8", "11,8", "", "6,8 6,8 8,8 8,8 | 10,8 | 5,8 5,8"},
    {"one gap, opposing on outer B", "7,8 9,8", "5,8", "", "10,8 10,8 8,8 8,8 | 6,8 | 11,8 11,8"},
    {"one gap, own ball on the gap", "7,8 9,8", "", "8,8", ""},
    {"one gap, own ball on outer A", "7,8 9,8", "", "11,8", "6,8 10,8 8,8 8,8 | -1,8 | 11,8 5,8"},
    {"one-sided one gap, ball on outer A", "1,8 3,8", "5,8", "", ""},
    {"one-sided one gap, ball on the spare", "1,8 3,8", "", "0,8", ""},
    {"one-sided one gap, ball on cell 0", "1,8 3,8", "4,8", "", ""},
    {"two gaps, no ball", "6,8 9,8", "", "", "8,8 7,8 8,8 7,8 | -1,-1 | 5,8 10,8"},
    {"two gaps, opposing on a gap", "6,8 9,8", "7,8", "", ""},
    {"two gaps, own ball on a gap", "6,8 9,8", "", "8,8", ""},
    {"two gaps, opposing on outer A", "6,8 9,8", "5,8", "", ""},
    {"two gaps, own ball on outer B", "6,8 9,8", "", "10,8", ""},
};

TEST(ReviewAxes, EveryCaseForEitherSide) {
    for (const ReviewCase& c : kReviews)
        for (bool side : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (side ? " (player)" : " (program)"));
            Position p = WithAxis(3, c.pair, side);
            p.Put(c.opposing, !side).Put(c.own, side);
            p.g.ReviewAxes();
            const auto& axes = p.g.Axes(side);
            EXPECT_EQ(axes.empty() ? std::string() : pos::AxisCells(axes[0]), c.cells);
            if (!axes.empty()) {
                EXPECT_EQ(axes[0].m_bOneSided != 0, pos::AxisCells(axes[0]).find("| -1") == std::string::npos);
            }
        }
}

TEST(ReviewAxes, ForkMarksComeOffWhereTheAxisChanges) {
    struct Row {
        const char* name;
        const char* opposing;
        int fx, fy;  // cell carrying a fork mark before the review
        bool takenOff;
    } rows[] = {
        {"cell 2 blocked: old cell 0", "5,8", 6, 8, true},
        {"cell 3 blocked: old cell 1", "10,8", 9, 8, true},
        {"outer A blocked: cell 3", "11,8", 10, 8, true},
        {"outer B blocked: cell 2", "4,8", 5, 8, true},
        {"outer B blocked: cell 3 keeps its mark", "4,8", 10, 8, false},
        {"removed: every extension cell", "9,8", 5, 8, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Position p = WithAxis(3, "7,8 8,8");
        p.SetWeight(r.fx, r.fy, true, 7100);
        p.g.m_nPlayerForks = 1;
        p.Put(r.opposing, false);
        p.g.ReviewAxes();
        EXPECT_EQ(p.Weight(r.fx, r.fy, true), r.takenOff ? 100 : 7100);
        EXPECT_EQ(p.g.m_nPlayerForks, r.takenOff ? 0 : 1);
    }
}

TEST(ReviewAxes, TakingAForkOffLeaves7000And8000Alone) {
    for (int weight : {7000, 8000, 8100, 10000, 7001, 7999}) {
        Position p = WithAxis(3, "7,8 8,8");
        p.SetWeight(5, 8, true, weight);
        p.g.m_nPlayerForks = 1;
        p.Put("9,8", false);  // removes the axis and clears its four cells
        p.g.ReviewAxes();
        EXPECT_TRUE(p.g.m_aPlayerAxes.empty());
        const bool band = weight > 7000 && weight < 8000;
        EXPECT_EQ(p.Weight(5, 8, true), band ? weight - 7000 : weight) << weight;
        EXPECT_EQ(p.g.m_nPlayerForks, band ? 0 : 1) << weight;
    }
}

TEST(ReviewAxes, WalksFromTheLastEntryAndReviewsBothSides) {
    Position p(17, 3);
    for (const char* pair : {"2,2 3,2", "2,12 3,12", "7,8 8,8"}) {
        const auto b = pos::Cells(pair);
        p.Put(pos::Text({b[0]}), true);
        p.g.AnalysePairs(true);
        p.Put(pos::Text({b[1]}), true);
        p.g.AnalysePairs(true);
    }
    p.Put("12,2", false);
    p.g.AnalysePairs(false);
    p.Put("13,2", false);
    p.g.AnalysePairs(false);
    ASSERT_EQ(p.g.m_aPlayerAxes.size(), 3u);
    ASSERT_EQ(p.g.m_aProgramAxes.size(), 1u);
    // Cell 1 of the first two of the player's axes, cell 0 of the program's.
    p.Put("4,2 4,12", false).Put("11,2", true);
    p.g.ReviewAxes();
    ASSERT_EQ(p.g.m_aPlayerAxes.size(), 1u);
    EXPECT_EQ(p.g.m_aPlayerAxes[0].m_pair.m_nX1, 7);
    EXPECT_TRUE(p.g.m_aProgramAxes.empty());
}

TEST(ReviewAxesBasic, RemovesAnAxisWithABallOnAnExtensionCell) {
    struct Row {
        const char* pair;
        const char* player;
        const char* program;
        bool kept;
    } rows[] = {
        {"7,8 8,8", "", "", true},     {"7,8 8,8", "", "10,8", false},
        {"7,8 8,8", "5,8", "", false}, {"7,8 8,8", "11,8", "4,8", true},  // outer cells are not looked at
        {"1,8 2,8", "0,8", "", true},                                     // nor the spare cell
        {"6,8 9,8", "", "5,8", true},  {"6,8 9,8", "", "7,8", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.pair) + " / " + r.player + " / " + r.program);
        Position p = WithAxis(2, r.pair);
        Position q = WithAxis(2, r.pair, false);
        p.SetWeight(6, 8, true, 7100);
        p.g.m_nPlayerForks = 1;
        for (Position* x : {&p, &q}) x->Put(r.player, true).Put(r.program, false);
        p.g.ReviewAxesBasic();
        q.g.ReviewAxesBasic();
        EXPECT_EQ(p.g.m_aPlayerAxes.size(), r.kept ? 1u : 0u);
        EXPECT_EQ(q.g.m_aProgramAxes.size(), r.kept ? 1u : 0u);
        if (!r.kept && std::string(r.pair) == "7,8 8,8") {
            EXPECT_EQ(p.g.m_nPlayerForks, 0);
        }
    }
}

// ---- Planes

TEST(AddPlaneBonus, BelowThreeHundredOnly) {
    const struct { int before, after; } rows[] = {{0, 300}, {299, 599}, {300, 300}, {7100, 7100}};
    for (const auto& r : rows)
        for (bool side : {true, false}) {
            Position p(17, 5);
            p.SetWeight(4, 4, side, r.before).SetWeight(4, 4, !side, 7);
            p.g.AddPlaneBonus(4, 4, side);
            EXPECT_EQ(p.Weight(4, 4, side), r.after) << r.before;
            EXPECT_EQ(p.Weight(4, 4, !side), 7);
        }
    Position p(17, 5);
    p.Put("4,4", true);
    p.g.AddPlaneBonus(4, 4, false);
    EXPECT_EQ(p.Weight(4, 4, false), -50000);
    const CGame before = p.g;
    for (auto [x, y] : {std::pair{-1, 3}, {-2, -2}, {25, 0}, {3, 26}}) p.g.AddPlaneBonus(x, y, true);
    EXPECT_EQ(p.g, before);
}

CPlane Plane(const char* cells) {
    CPlane plane;
    const auto c = pos::Cells(cells);
    for (int k = 0; k < 8; ++k) plane.m_anCellX[k] = c[k].x, plane.m_anCellY[k] = c[k].y;
    return plane;
}

TEST(ApplyPlane, EachRuleSendsTheBonusAcross) {
    // P0..P7 of the pair (7,8), (8,8).
    const char* cells = "7,7 7,6 8,7 8,6 7,9 7,10 8,9 8,10";
    const struct {
        const char* own;
        const char* bonus;  // cells that get +300
    } rows[] = {
        {"", ""},
        {"7,7", "8,6"},
        {"7,6", "8,6"},
        {"8,7", "7,6"},
        {"8,6", "7,6"},
        {"7,9", "8,10"},
        {"7,10", "8,10"},
        {"8,9", "7,10"},
        {"8,10", "7,10"},
        {"7,7 8,7", "8,6 7,6"},
        {"7,7 7,9 8,9", "8,6 8,10 7,10"},
    };
    for (const auto& r : rows)
        for (bool side : {true, false}) {
            SCOPED_TRACE(std::string(r.own) + (side ? " (player)" : " (program)"));
            Position p(17, 5);
            p.Put(r.own, side);
            p.Put("9,9", !side);  // opposing balls elsewhere do nothing
            const CGame before = p.g;
            p.g.ApplyPlane(Plane(cells), side);
            // Opposing balls on the plane's cells do nothing either.
            Position q(17, 5);
            q.Put(r.own, !side);
            q.g.ApplyPlane(Plane(cells), side);
            EXPECT_EQ(q.InfluenceSum(true) + q.InfluenceSum(false), 0);
            std::vector<pos::XY> got;
            for (int x = 0; x < 17; ++x)
                for (int y = 0; y < 17; ++y)
                    if (p.g.Cell(x, y).SideWeight(side) != before.Cell(x, y).SideWeight(side)) got.push_back({x, y});
            auto want = pos::Cells(r.bonus);
            std::sort(want.begin(), want.end(), [](auto a, auto b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
            EXPECT_EQ(pos::Text(got), pos::Text(want));
            EXPECT_EQ(p.InfluenceSum(!side), 0);
        }
}

TEST(ReviewPlanes, AppliesEveryPlaneOfTheSideAgain) {
    Position p(17, 5);
    p.g.m_aPlayerPlanes = {Plane("7,7 7,6 8,7 8,6 7,9 7,10 8,9 8,10"), Plane("1,1 1,2 2,1 2,2 1,1 1,2 2,1 2,2"),
                           CPlane()};
    p.g.m_aProgramPlanes = {Plane("3,3 3,4 4,3 4,4 3,3 3,4 4,3 4,4")};
    p.Put("7,7 2,1 3,3", true);
    p.SetWeight(8, 6, true, 299);
    p.g.ReviewPlanes(true);
    EXPECT_EQ(p.Weight(8, 6, true), 599);
    EXPECT_EQ(p.Weight(1, 2, true), 300);
    EXPECT_EQ(p.Weight(4, 4, true), 0);  // the program's plane is not the player's
    p.g.ReviewPlanes(true);              // a second review adds nothing
    EXPECT_EQ(p.Weight(8, 6, true), 599);
    EXPECT_EQ(p.Weight(1, 2, true), 300);
}

// ---- Records from a file may name any cell: nothing outside the storage is touched.

TEST(Bookkeeping, StrayRecordCellsStayHarmless) {
    Position p(21, 5);
    const int32_t bad[] = {-1, -2, 21, 24, 25, 26, -1000000, 1000000, INT32_MIN, INT32_MAX};
    int i = 0;
    auto next = [&] { return bad[i++ % std::size(bad)]; };
    for (int n = 0; n < 40; ++n) {
        CAxis a;
        a.m_nKind = n % 9;
        a.m_bOneSided = n % 2;
        for (int k = 0; k < 4; ++k) a.m_anCellX[k] = next(), a.m_anCellY[k] = next();
        a.m_nSpareX = next(), a.m_nSpareY = next(), a.m_nOuterAX = next(), a.m_nOuterAY = next();
        a.m_nOuterBX = next(), a.m_nOuterBY = next();
        p.g.m_aPlayerAxes.push_back(a);
        p.g.m_aProgramAxes.push_back(a);
        CPlane pl;
        for (int k = 0; k < 8; ++k) pl.m_anCellX[k] = next(), pl.m_anCellY[k] = next();
        p.g.m_aPlayerPlanes.push_back(pl);
        p.g.m_aPlayerAttacks.push_back(Attack(next(), next(), next(), next()));
        CCell move;
        move.m_nX = next();
        move.m_nY = next();
        p.g.m_aPlayerMoves.push_back(move);
    }
    p.g.ReviewAxesBasic();
    p.g.ReviewAxes();
    p.g.ReviewPlanes(true);
    p.g.DropBlockedAttacks(true);
    p.g.RefreshMoveReach(true);
    (void)p.g.FindFive(true);
    EXPECT_EQ(p.MarkCounts(), Marks{});
}

// ---- The steps after a ball

TEST(MarkLanding, CountersByTheStrictBandsAndWeights) {
    const struct {
        int weight;
        int forks, lines, wins;  // counters after, from 5 each
    } rows[] = {
        {10000, 5, 5, 4}, {9999, 5, 4, 5}, {8001, 5, 4, 5}, {8000, 4, 5, 5},
        {7001, 4, 5, 5},  {7000, 5, 5, 5}, {300, 5, 5, 5},
    };
    for (const auto& r : rows)
        for (bool side : {true, false}) {
            SCOPED_TRACE(std::to_string(r.weight) + (side ? " player" : " program"));
            Position p(17, 3);
            p.g.m_nPlayerForks = p.g.m_nPlayerLineMarks = p.g.m_nPlayerWinMarks = 5;
            p.g.m_nProgramForks = p.g.m_nProgramLineMarks = p.g.m_nProgramWinMarks = 5;
            // The cell's weight for the one side; the other side's weight decides the other side.
            p.SetWeight(4, 5, side, r.weight).SetWeight(4, 5, !side, 8100);
            p.g.MarkLanding(4, 5, !side);  // the ball's side does not matter to the counters
            Marks want{r.forks, r.lines, r.wins, 5, 4, 5};
            if (!side) want = Marks{5, 4, 5, r.forks, r.lines, r.wins};
            EXPECT_EQ(p.MarkCounts(), want);
            const CCell& c = p.g.Cell(4, 5);
            EXPECT_EQ(c.m_nWeight, -50000);
            EXPECT_EQ(c.m_nPlayerWeight, -50000);
            EXPECT_EQ(c.m_nProgramWeight, -50000);
            EXPECT_EQ(c.m_bPlayerBall, side ? 0 : 1);
            EXPECT_EQ(c.m_bProgramBall, side ? 1 : 0);
            EXPECT_EQ(p.g.m_field.m_bPlayerToMove, side ? 1 : 0);
        }
}

TEST(PlaceBall, RecordsTheCellAsItIsAfterTheLanding) {
    Position p(17, 3);
    p.Play(8, 8, true);
    ASSERT_EQ(p.g.m_aPlayerMoves.size(), 1u);
    const CCell& m = p.g.m_aPlayerMoves[0];
    EXPECT_EQ(m.m_nX, 8);
    EXPECT_EQ(m.m_nY, 8);
    EXPECT_EQ(m.m_bPlayerBall, 1);
    EXPECT_EQ(m.m_nPlayerWeight, -50000);
    EXPECT_EQ(p.g.m_field.m_bPlayerToMove, 0);
    p.Play(9, 9, false);
    EXPECT_EQ(p.g.m_aProgramMoves.at(0).m_bProgramBall, 1);
    EXPECT_EQ(p.g.m_field.m_bPlayerToMove, 1);
}

TEST(PlaceBall, TheTwoOrdersLeaveDifferentReachInTheMoveRecords) {
    Position p(17, 3);
    p.Play(8, 8, true);
    // The player's records take the reach before the final sweep: not yet computed here.
    EXPECT_EQ(Reach(p.g, 8, 8)[4], 8);
    EXPECT_EQ(p.g.m_aPlayerMoves[0].m_anReach[2][0], -1);
    p.Play(8, 9, false);
    // The program's records take the reach after its own sweep: its ball sees the player's.
    EXPECT_EQ(p.g.m_aProgramMoves[0].m_anReach[2][0], 101);
    EXPECT_EQ(p.g.m_aPlayerMoves[0].m_anReach[2][1], -1);
    p.Play(3, 3, true);
    // Now the player's records are refreshed from the sweep made after the program's ball.
    EXPECT_EQ(p.g.m_aPlayerMoves[0].m_anReach[2][1], 501);
    // ... which did not yet know the ball on (3,3): the board does after the final sweep.
    EXPECT_EQ(p.g.m_aPlayerMoves[0].m_anReach[1][0], 8);
    EXPECT_EQ(Reach(p.g, 8, 8)[2], 105);
    EXPECT_EQ(p.g.m_aPlayerMoves[1].m_anReach[1][1], 105);
}

TEST(LevelReviews, RunByLevel) {
    // The player's axis (7,8)-(8,8); the program's ball on outer A moves outer A at level 3+,
    // and not at level 2 (the basic review looks at extension cells only).
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        Position p(17, level);
        p.Sides("7,8 8,8", "2,2 11,8");
        if (level < 2) {
            EXPECT_TRUE(p.g.m_aPlayerAxes.empty());
            continue;
        }
        ASSERT_EQ(p.g.m_aPlayerAxes.size(), 1u);
        EXPECT_EQ(p.g.m_aPlayerAxes[0].m_nOuterAX, level == 2 ? 11 : 4);
    }
    // Planes: an own ball on P0 of the plane of (7,8)-(8,8) gives P3 the bonus at level 5
    // only through the review, since it is placed after the plane was built.
    for (int level : {4, 5}) {
        Position p(17, level);
        p.Sides("7,8 8,8 7,7", "1,1 15,15");
        EXPECT_EQ(p.Weight(8, 6, true) >= 300, level == 5) << level;
    }
}

TEST(ReviewOpponentLines, ReviewsFromTheLastAndDropsDeadLines) {
    // Player lines: a horizontal three and a vertical three; the program kills the first.
    Position p(17, 3);
    p.Sides("5,8 6,8 7,8 12,2 12,3 12,4", "1,1 1,3 1,5 1,7 1,9");
    ASSERT_EQ(p.g.m_aPlayerLines.size(), 2u);
    const Marks before = p.MarkCounts();
    p.Put("3,8 9,8", false);  // both outer cells of the open three
    p.g.ReviewOpponentLines(false);
    ASSERT_EQ(p.g.m_aPlayerLines.size(), 1u);
    EXPECT_EQ(p.g.m_aPlayerLines[0].m_anCells[0][0], 12);
    EXPECT_EQ(p.MarkCounts().playerLines, before.playerLines - 2);
    p.g.ReviewOpponentLines(true);  // the player's ball reviews the program's lines only
    EXPECT_EQ(p.g.m_aPlayerLines.size(), 1u);
}

}  // namespace

namespace {

TEST(PlaceBall, FiveThroughAnAttackAtEveryLevelAlsoAsSixInARow) {
    const struct {
        const char* name;
        const char* player;
        const char* program;
        int side, atBall;
    } rows[] = {
        {"player's open four", "5,8 6,8 7,8 4,8 8,8", "0,0 2,0 0,16 16,16", 1, 9},
        {"player's six in a row", "5,8 6,8 7,8 4,8 9,8 8,8", "0,0 2,0 0,16 16,16 16,0", 1, 11},
        {"program's four", "0,16 2,16 4,16 6,16 8,16", "5,3 6,3 7,3 4,3 8,3", 2, 10},
        {"no five", "5,8 6,8 7,8", "0,0 2,0 4,0", 0, -1},
    };
    for (int level = 0; level <= 5; ++level)
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.name) + " at level " + std::to_string(level));
            Position p(17, level);
            p.Sides(r.player, r.program);
            EXPECT_EQ(p.fiveSide, r.side);
            EXPECT_EQ(p.fiveAtBall, r.atBall);
            EXPECT_EQ(p.g.m_bRunning, r.side ? 0 : 1);
        }
}

}  // namespace

namespace {

// The six counters count the free cells whose weight carries each mark; every operation that
// changes a mark, and every landing, keeps them in step. Checked after every ball of random
// games at each level and size.
TEST(Bookkeeping, CountersMatchTheMarkedCellsThroughWholeGames) {
    for (int size : {13, 17, 21})
        for (int level = 0; level <= 5; ++level)
            for (unsigned seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE("size " + std::to_string(size) + " level " + std::to_string(level) + " seed " +
                             std::to_string(seed));
                Position p(size, level);
                std::mt19937 rng(seed * 1000 + static_cast<unsigned>(size * 10 + level));
                bool player = true;
                for (int i = 0; i < 3 * size * size && p.g.m_bRunning; ++i) {
                    int x = static_cast<int>(rng() % size), y = static_cast<int>(rng() % size);
                    if (rng() % 2) x = size / 4 + x % (size / 2), y = size / 4 + y % (size / 2);
                    if (p.Play(x, y, player) == -2) continue;
                    player = !player;
                    Marks board;
                    for (int a = 0; a < size; ++a)
                        for (int b = 0; b < size; ++b) {
                            const CCell& c = p.g.Cell(a, b);
                            if (c.HasBall()) continue;
                            for (bool side : {true, false}) {
                                const int w = c.SideWeight(side);
                                int* counter = w >= 10000  ? (side ? &board.playerWins : &board.programWins)
                                               : w >= 8000 ? (side ? &board.playerLines : &board.programLines)
                                               : w >= 7000 ? (side ? &board.playerForks : &board.programForks)
                                                           : nullptr;
                                if (counter) ++*counter;
                            }
                        }
                    ASSERT_EQ(p.MarkCounts(), board) << "after ball " << p.ballsPlayed;
                }
            }
}

}  // namespace
