// Line layouts (BuildLine) and the line analysis of a new ball (AnalyseLines).
#include <gtest/gtest.h>

#include <cstdint>

#include "support/LineRecords.h"
#include "support/Position.h"

namespace {

using pos::Cells;
using pos::LineCells;
using pos::LineFlags;
using pos::Position;
using pos::RawLine;

TEST(SortThree, SortsEveryOrder) {
    const int32_t orders[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
    for (const auto& o : orders) {
        int32_t a = o[0], b = o[1], c = o[2];
        CGame::SortThree(a, b, c);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
        EXPECT_EQ(c, 3);
    }
    int32_t a = 7, b = 6, c = 7;
    CGame::SortThree(a, b, c);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, 7);
}

struct LayoutCase {
    const char* name;
    int size;
    int level;
    const char* balls;     // side 1, in the order the record lists them
    const char* opposing;  // side 2
    const char* cells;     // expected "b0 b1 b2 | c3 c4 c5 c6"; "" for a dead line
    const char* flags;
    const char* marked;  // cells that get the line mark
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const LayoutCase kLayouts[] = {
    {"OpenThree", 17, 3, "5,8 6,8 7,8", "", "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8", "", "4,8 8,8"},
    {"BallsInAnyOrder", 17, 3, "7,8 5,8 6,8", "", "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8", "", "4,8 8,8"},
    {"AtTheEdge", 17, 3, "0,8 1,8 2,8", "", "0,8 1,8 2,8 | 3,8 3,8 4,8 4,8", "closed short", ""},
    {"OneFromTheEdge", 17, 3, "1,8 2,8 3,8", "", "1,8 2,8 3,8 | 4,8 4,8 0,8 5,8", "short", "4,8"},
    {"OneFromTheHighEdge", 17, 3, "13,8 14,8 15,8", "", "13,8 14,8 15,8 | 12,8 12,8 11,8 16,8", "short", "12,8"},
    {"AtTheHighEdge", 17, 3, "8,14 8,15 8,16", "", "8,14 8,15 8,16 | 8,13 8,13 8,12 8,12", "closed short", ""},
    {"KeyCellTaken", 17, 3, "5,8 6,8 7,8", "4,8", "5,8 6,8 7,8 | 8,8 8,8 9,8 9,8", "closed", ""},
    {"OtherKeyCellTaken", 17, 3, "5,8 6,8 7,8", "8,8", "5,8 6,8 7,8 | 4,8 4,8 3,8 3,8", "closed", ""},
    {"BothKeyCellsTaken", 17, 3, "5,8 6,8 7,8", "4,8 8,8", "", "dead", ""},
    {"LowOuterTaken", 17, 3, "5,8 6,8 7,8", "3,8", "5,8 6,8 7,8 | 8,8 8,8 4,8 9,8", "short", "8,8"},
    {"HighOuterTaken", 17, 3, "5,8 6,8 7,8", "9,8", "5,8 6,8 7,8 | 4,8 4,8 3,8 8,8", "short", "4,8"},
    // Short at the low end: the mark goes on, then an opposing outer cell is replaced.
    {"ShortLowOuterTaken", 17, 3, "1,8 2,8 3,8", "0,8", "1,8 2,8 3,8 | 4,8 4,8 5,8 5,8", "short", "4,8"},
    {"ShortHighOuterTaken", 17, 3, "1,8 2,8 3,8", "5,8", "1,8 2,8 3,8 | 4,8 4,8 0,8 0,8", "short", "4,8"},
    {"ShortKeyTaken", 17, 3, "1,8 2,8 3,8", "4,8", "", "short dead", ""},
    {"OneGap", 17, 3, "5,8 6,8 8,8", "", "5,8 6,8 8,8 | 7,8 7,8 4,8 9,8", "gap1", "7,8"},
    {"OneGapOtherSide", 17, 3, "5,8 7,8 8,8", "", "5,8 7,8 8,8 | 6,8 6,8 4,8 9,8", "gap1", "6,8"},
    {"OneGapLowEndTaken", 17, 3, "5,8 6,8 8,8", "4,8", "5,8 6,8 8,8 | 7,8 7,8 9,8 9,8", "gap1 closed", ""},
    {"OneGapHighEndTaken", 17, 3, "5,8 6,8 8,8", "9,8", "5,8 6,8 8,8 | 7,8 7,8 4,8 4,8", "gap1 closed", ""},
    {"OneGapBothEndsTaken", 17, 3, "5,8 6,8 8,8", "4,8 9,8", "", "gap1 dead", ""},
    {"OneGapAtTheEdge", 17, 3, "0,8 1,8 3,8", "", "0,8 1,8 3,8 | 2,8 2,8 4,8 4,8", "gap1 closed short", ""},
    {"OneGapAtTheEdgeClosed", 17, 3, "0,8 1,8 3,8", "4,8", "", "gap1 closed short dead", ""},
    {"OneGapAtTheHighEdge", 17, 3, "13,8 15,8 16,8", "", "13,8 15,8 16,8 | 14,8 14,8 12,8 12,8", "gap1 closed short",
     ""},
    // The gap itself is not examined by the layout (the analysis skips such a line).
    {"OneGapGapTaken", 17, 3, "5,8 6,8 8,8", "7,8", "5,8 6,8 8,8 | 7,8 7,8 4,8 9,8", "gap1", ""},
    {"TwoSingleGaps", 17, 3, "5,8 7,8 9,8", "", "5,8 7,8 9,8 | 6,8 8,8 6,8 8,8", "gap2", ""},
    {"TwoSingleGapsTaken", 17, 3, "5,8 7,8 9,8", "6,8", "", "gap2 dead", ""},
    {"TwoGapsNearHigh", 17, 3, "5,8 6,8 9,8", "", "5,8 6,8 9,8 | 7,8 8,8 7,8 8,8", "gap2", ""},
    // X__XX: on a horizontal line only, the gap next to the adjacent balls comes first.
    {"TwoGapsNearLowHorizontal", 17, 3, "5,8 8,8 9,8", "", "5,8 8,8 9,8 | 7,8 6,8 7,8 6,8", "gap2", ""},
    {"TwoGapsNearLowVertical", 17, 3, "8,5 8,8 8,9", "", "8,5 8,8 8,9 | 8,6 8,7 8,6 8,7", "gap2", ""},
    {"TwoGapsNearLowFalling", 17, 3, "5,5 8,8 9,9", "", "5,5 8,8 9,9 | 6,6 7,7 6,6 7,7", "gap2", ""},
    {"TwoGapsAtTheEdge", 17, 3, "0,8 1,8 4,8", "", "0,8 1,8 4,8 | 2,8 3,8 2,8 3,8", "gap2", ""},
    {"Vertical", 17, 3, "8,7 8,5 8,6", "", "8,5 8,6 8,7 | 8,4 8,8 8,3 8,9", "", "8,4 8,8"},
    {"Falling", 17, 3, "5,5 7,7 6,6", "", "5,5 6,6 7,7 | 4,4 8,8 3,3 9,9", "", "4,4 8,8"},
    {"Rising", 17, 3, "5,7 6,6 7,5", "", "7,5 6,6 5,7 | 8,4 4,8 9,3 3,9", "", "8,4 4,8"},
    {"RisingOneGap", 17, 3, "5,7 6,6 8,4", "", "8,4 6,6 5,7 | 7,5 7,5 9,3 4,8", "gap1", "7,5"},
    // The four diagonals of exactly five cells.
    {"ExactFalling", 17, 3, "1,13 2,14 3,15", "", "1,13 2,14 3,15 | 0,12 4,16 0,12 4,16", "short exact", ""},
    {"ExactFallingTopRight", 17, 3, "13,1 14,2 15,3", "", "13,1 14,2 15,3 | 12,0 16,4 12,0 16,4", "short exact", ""},
    {"ExactRisingTopLeft", 17, 3, "1,3 2,2 3,1", "", "3,1 2,2 1,3 | 0,4 4,0 0,4 4,0", "short exact", ""},
    {"ExactRisingBottomRight", 17, 3, "13,15 14,14 15,13", "", "15,13 14,14 13,15 | 16,12 12,16 16,12 12,16",
     "short exact", ""},
    {"ExactRisingTopLeft13", 13, 3, "1,3 2,2 3,1", "", "3,1 2,2 1,3 | 0,4 4,0 0,4 4,0", "short exact", ""},
    {"ExactRisingBottomRight13", 13, 3, "9,11 10,10 11,9", "", "11,9 10,10 9,11 | 12,8 8,12 12,8 8,12", "short exact",
     ""},
    {"ExactEndTaken", 17, 3, "1,13 2,14 3,15", "0,12", "", "short exact dead", ""},
    // An exact line blocked at its high end stays alive: only a ball beyond its low end kills it,
    // and the games played so far rely on that.
    {"ExactHighEndTaken", 17, 3, "1,13 2,14 3,15", "4,16", "1,13 2,14 3,15 | 0,12 4,16 0,12 0,12", "short exact", ""},
    {"FiveCellLineAtTheEdge", 17, 3, "0,13 1,14 2,15", "", "", "dead", ""},
    {"FourCellDiagonal", 17, 3, "0,3 1,2 2,1", "", "", "dead", ""},
    {"FourCellDiagonalOneGap", 17, 3, "0,3 1,2 3,0", "", "", "gap1 dead", ""},
    {"CornerOpen", 17, 3, "0,0 1,0 2,0", "", "0,0 1,0 2,0 | 3,0 3,0 4,0 4,0", "closed short", ""},
    {"CornerOuterTaken", 17, 3, "0,0 1,0 2,0", "4,0", "", "closed short dead", ""},
    {"CornerDiagonalOuterTaken", 17, 3, "0,0 1,1 2,2", "4,4", "", "closed short dead", ""},
    {"EdgeOuterTaken", 17, 3, "0,5 1,5 2,5", "4,5", "0,5 1,5 2,5 | 3,5 3,5 4,5 4,5", "closed short", ""},
    {"HighCornerOuterTaken", 17, 3, "14,16 15,16 16,16", "12,16", "", "closed short dead", ""},
    {"HighCornerOpen", 17, 3, "14,16 15,16 16,16", "", "14,16 15,16 16,16 | 13,16 13,16 12,16 12,16", "closed short",
     ""},
    {"Level0NoMarks", 17, 0, "5,8 6,8 7,8", "", "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8", "", ""},
    {"Level1Marks", 17, 1, "5,8 6,8 7,8", "", "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8", "", "4,8 8,8"},
    {"Board21", 21, 3, "17,8 18,8 19,8", "", "17,8 18,8 19,8 | 16,8 16,8 15,8 20,8", "short", "16,8"},
};

class LineLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LineLayout, CellsFlagsAndMarks) {
    const LayoutCase& c = GetParam();
    Position p(c.size, c.level);
    pos::PutBalls(p, c.balls, true);
    pos::PutBalls(p, c.opposing, false);
    const auto other = pos::SideWeights(p, false);
    const CLine line = p.g.BuildLine(RawLine(c.balls));
    EXPECT_EQ(LineFlags(line), c.flags);
    if (line.m_bAlive) {
        EXPECT_EQ(LineCells(line), c.cells);
    }
    const auto marked = Cells(c.marked);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, static_cast<int>(marked.size()), 0, 0, 0, 0}));
    for (const auto& m : marked) EXPECT_TRUE(pos::LineMarked(p.Weight(m.x, m.y, true))) << m.x << ',' << m.y;
    // Only the line's side is touched.
    EXPECT_EQ(pos::SideWeights(p, false), other);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LineLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineLayout, SideTwoLineMarksSideTwoWeights) {
    Position p(17, 3);
    pos::PutBalls(p, "5,8 6,8 7,8", false);
    pos::PutBalls(p, "3,8", true);
    const auto player = pos::SideWeights(p, true);
    const CLine line = p.g.BuildLine(RawLine("5,8 6,8 7,8"));
    EXPECT_EQ(LineCells(line), "5,8 6,8 7,8 | 8,8 8,8 4,8 9,8");
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(pos::LineMarked(p.Weight(8, 8, false)));
    EXPECT_EQ(pos::SideWeights(p, true), player);
}

TEST(LineLayout, LineMarkUpgradesAForkMark) {
    Position p(17, 3);
    p.Put("5,8 6,8 7,8", true).SetWeight(4, 8, true, 7120).SetWeight(8, 8, true, 10000);
    p.g.m_nPlayerForks = 1;
    p.g.m_nPlayerWinMarks = 1;
    p.g.BuildLine(RawLine("5,8 6,8 7,8"));
    EXPECT_EQ(p.Weight(4, 8, true), 8120);
    EXPECT_EQ(p.Weight(8, 8, true), 10000);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 1, 1, 0, 0, 0}));
}

TEST(LineLayout, RecordsFromOutsideStayInStorage) {
    // A line record read from a file may name anything; nothing outside the storage is touched.
    Position p(21, 3);
    p.Put("22,8 23,8 24,8 22,24 23,24 24,24", true);
    CLine line = RawLine("22,8 23,8 24,8");
    EXPECT_FALSE(p.g.BuildLine(line).m_bAlive);
    p.g.m_nSize = 30;  // a broken size from a file: cells beyond 24 are still never read or marked
    line = RawLine("22,24 23,24 24,24");
    const CLine built = p.g.BuildLine(line);
    EXPECT_EQ(LineCells(built), "22,24 23,24 24,24 | 21,24 25,24 20,24 26,24");
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 1, 0, 0, 0, 0}));
    CLine bad = RawLine("5,8 6,8 7,8");
    bad.m_nDirection = 9;
    EXPECT_FALSE(p.g.BuildLine(bad).m_bAlive);
    bad = RawLine("5,8 6,8 7,8");
    bad.m_anPairKind[2] = 5;
    EXPECT_FALSE(p.g.BuildLine(bad).m_bAlive);
}

// ---- AnalyseLines over hand-made pair lists and raw balls.

// Balls put raw one by one, each followed by the pairs that the pair analysis would append
// for it; AnalyseLines runs for the last ball only, before its pairs, as after a real ball.
Position& PairsThenLast(Position& p, std::string_view earlier, std::string_view last, bool bPlayer = true) {
    auto put = [&](const pos::XY& c, bool bAnalyse) {
        pos::PutBalls(p, pos::Text({c}), bPlayer);
        if (bAnalyse) p.g.AnalyseLines(bPlayer);
        auto& moves = p.g.Moves(bPlayer);
        for (size_t i = 0; i + 1 < moves.size(); ++i) {
            const CPair pair = CGame::ClassifyPair(moves[i], moves.back());
            if (pair.m_nKind) p.g.Pairs(bPlayer).push_back(pair);
        }
    };
    for (const auto& c : Cells(earlier)) put(c, false);
    for (const auto& c : Cells(last)) put(c, true);
    return p;
}

TEST(AnalyseLines, StoresTheLineOfTheNewBall) {
    Position p(17, 3);
    PairsThenLast(p, "5,8 6,8", "7,8");
    ASSERT_EQ(p.g.m_aPlayerLines.size(), 1u);
    EXPECT_EQ(LineCells(p.g.m_aPlayerLines[0]), "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8");
    const CLine& l = p.g.m_aPlayerLines[0];
    EXPECT_EQ(l.m_nBalls, 3);
    EXPECT_EQ(l.m_nDirection, 1);
    EXPECT_EQ(l.m_anPairKind[0], 1);
    EXPECT_EQ(l.m_anPairKind[1], 1);
    EXPECT_EQ(l.m_anPairKind[2], 2);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 2, 0, 0, 0, 0}));
}

TEST(AnalyseLines, NothingWithoutPairsOrBalls) {
    Position p(17, 3);
    p.g.AnalyseLines(true);
    p.Put("7,8", true);
    p.g.AnalyseLines(true);
    EXPECT_TRUE(p.g.m_aPlayerLines.empty());
}

TEST(AnalyseLines, PairsNotOnTheNewBallsLineMakeNothing) {
    Position p(17, 3);
    PairsThenLast(p, "5,8 6,8", "7,9");  // kinds 1, 9, 6
    PairsThenLast(p, "", "8,9");         // knight's and diagonal kinds, no triple
    EXPECT_TRUE(p.g.m_aPlayerLines.empty());
}

TEST(AnalyseLines, EveryShapeOfThreeBalls) {
    const char* shapes[][3] = {{"5,8 7,8", "6,8", ""},     {"5,8 6,8", "8,8", "gap1"}, {"5,8 6,8", "9,8", "gap2"},
                               {"5,8 9,8", "7,8", "gap2"}, {"5,8 9,8", "8,8", "gap2"}, {"5,5 6,6", "8,8", "gap1"},
                               {"5,5 9,9", "7,7", "gap2"}, {"5,5 6,6", "9,9", "gap2"}};
    for (const auto& s : shapes) {
        Position p(17, 3);
        PairsThenLast(p, s[0], s[1]);
        ASSERT_EQ(p.g.m_aPlayerLines.size(), 1u) << s[0] << " + " << s[1];
        EXPECT_EQ(LineFlags(p.g.m_aPlayerLines[0]), s[2]);
    }
}

TEST(AnalyseLines, GapTakenIsSkipped) {
    Position p(17, 3);
    p.Put("7,8", false);
    PairsThenLast(p, "5,8 6,8", "8,8");
    EXPECT_TRUE(p.g.m_aPlayerLines.empty());
    EXPECT_EQ(p.MarkCounts(), pos::Marks{});

    Position q(17, 3);
    q.Put("8,8", false);
    PairsThenLast(q, "5,8 7,8", "9,8");
    EXPECT_TRUE(q.g.m_aPlayerLines.empty());
}

TEST(AnalyseLines, DeadAfterTheReviewIsNotStored) {
    // BuildLine keeps it (closed at the edge), the review sees the opposing ball on its outer cells.
    Position p(17, 3);
    p.Put("4,5", false);
    PairsThenLast(p, "0,5 1,5", "2,5");
    EXPECT_TRUE(p.g.m_aPlayerLines.empty());
    EXPECT_EQ(p.MarkCounts(), pos::Marks{});
}

TEST(AnalyseLines, OneBallCompletesSeveralLines) {
    // 5,8 6,8 and 8,8 9,8: the ball on 7,8 completes a triple with each of the six pairs.
    Position p(17, 3);
    PairsThenLast(p, "5,8 6,8 8,8 9,8", "7,8");
    const char* flags[] = {"", "gap1", "", "gap2", "gap1", ""};
    ASSERT_EQ(p.g.m_aPlayerLines.size(), std::size(flags));
    for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(LineFlags(p.g.m_aPlayerLines[i]), flags[i]) << i;
    EXPECT_EQ(LineCells(p.g.m_aPlayerLines[0]), "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8");
    EXPECT_EQ(LineCells(p.g.m_aPlayerLines[5]), "7,8 8,8 9,8 | 6,8 10,8 5,8 11,8");
    // Own balls on key cells are not opposing; marks only where a cell is free.
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(pos::LineMarked(p.Weight(4, 8, true)));
    EXPECT_TRUE(pos::LineMarked(p.Weight(10, 8, true)));
}

TEST(AnalyseLines, LastLineCrossingAnEarlierLineGetsAFork) {
    // A horizontal line, then a vertical one whose outer cell (3,8) is the horizontal's outer cell.
    Position p(17, 3);
    PairsThenLast(p, "5,8 6,8", "7,8");
    PairsThenLast(p, "3,10 3,11", "3,12");
    ASSERT_EQ(p.g.m_aPlayerLines.size(), 2u);
    EXPECT_TRUE(pos::ForkMarked(p.Weight(3, 8, true)));
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{1, 4, 0, 0, 0, 0}));
}

TEST(AnalyseLines, CrossingOnAMarkedCellKeepsTheMark) {
    Position p(17, 3);
    PairsThenLast(p, "5,8 6,8", "7,8");     // marks 4,8 and 8,8
    PairsThenLast(p, "8,10 8,11", "8,12");  // marks 8,9 and 8,13; outer 8,8 already marked
    EXPECT_TRUE(pos::LineMarked(p.Weight(8, 8, true)));
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 4, 0, 0, 0, 0}));
}

TEST(AnalyseLines, CrossingForksOnlyFromLevel3) {
    Position p(17, 2);
    PairsThenLast(p, "5,8 6,8", "7,8");
    PairsThenLast(p, "3,10 3,11", "3,12");
    EXPECT_LT(p.Weight(3, 8, true), 1000);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 4, 0, 0, 0, 0}));
}

TEST(AnalyseLines, CrossingSameDirectionGivesNothing) {
    Position p(17, 3);
    PairsThenLast(p, "1,8 2,8", "3,8");  // 4,8 4,8 0,8 5,8
    PairsThenLast(p, "7,8 8,8", "9,8");  // 6,8 10,8 5,8 11,8
    EXPECT_EQ(p.MarkCounts().playerForks, 0);
}

TEST(AnalyseLines, PairRecordsFromAFileMayHoldAnything) {
    Position p(17, 3);
    const int32_t wild[] = {INT32_MIN, INT32_MAX, -1, 25, 1000000};
    for (int32_t a : wild)
        for (int32_t b : wild) {
            CPair pair;
            pair.m_nKind = 1;
            pair.m_nDirection = 1;
            pair.m_nX1 = a, pair.m_nY1 = b, pair.m_nX2 = b, pair.m_nY2 = a;
            p.g.m_aPlayerPairs.push_back(pair);
        }
    p.Put("7,8", true);
    p.g.AnalyseLines(true);
    EXPECT_TRUE(p.g.m_aPlayerLines.empty());
    EXPECT_EQ(p.MarkCounts(), pos::Marks{});
}

TEST(AnalyseLines, SideTwoAndLevelZero) {
    Position p(17, 0);
    PairsThenLast(p, "5,8 6,8", "7,8", false);
    ASSERT_EQ(p.g.m_aProgramLines.size(), 1u);
    EXPECT_TRUE(p.g.m_aPlayerLines.empty());
    EXPECT_EQ(p.MarkCounts(), pos::Marks{});
}

}  // namespace
