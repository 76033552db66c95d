// The review of a stored line after balls of the other side (ReviewLine).
#include <gtest/gtest.h>

#include <cstdint>

#include "model/analysis/LineReview.h"
#include "support/LineRecords.h"
#include "support/Position.h"

namespace {

using pos::Cells;
using pos::LineCells;
using pos::LineFlags;
using pos::Position;

struct ReviewCase {
    const char* name;
    const char* balls;        // side 1's line
    const char* atBuild;      // side 2's balls before the line is built
    const char* atReview;     // side 2's balls placed afterwards, before the review
    const char* cells;        // expected after the review; "" when dead
    const char* flags;        // expected after the review
    int unmarked;             // line marks taken off by the review
    const char* stillMarked;  // free cells that keep their line mark
};

void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }

const ReviewCase kReviews[] = {
    {"KeyLow", "5,8 6,8 7,8", "", "4,8", "5,8 6,8 7,8 | 8,8 8,8 9,8 9,8", "closed", 1, ""},
    {"KeyHigh", "5,8 6,8 7,8", "", "8,8", "5,8 6,8 7,8 | 4,8 4,8 3,8 3,8", "closed", 1, ""},
    {"OuterLow", "5,8 6,8 7,8", "", "3,8", "5,8 6,8 7,8 | 8,8 8,8 4,8 9,8", "short", 1, "8,8"},
    {"OuterHigh", "5,8 6,8 7,8", "", "9,8", "5,8 6,8 7,8 | 4,8 4,8 3,8 8,8", "short", 1, "4,8"},
    {"BothOuter", "5,8 6,8 7,8", "", "3,8 9,8", "", "dead", 2, ""},
    {"KeyLowOuterHigh", "5,8 6,8 7,8", "", "4,8 9,8", "", "dead", 1, ""},
    {"KeyHighOuterLow", "5,8 6,8 7,8", "", "8,8 3,8", "", "dead", 1, ""},
    {"BothKeys", "5,8 6,8 7,8", "", "4,8 8,8", "", "dead", 0, ""},
    // The first test closes it, the later ones see the moved cells.
    {"KeyLowOuterLow", "5,8 6,8 7,8", "", "4,8 3,8", "5,8 6,8 7,8 | 8,8 8,8 9,8 9,8", "closed", 1, ""},
    {"VerticalOuterLow", "8,5 8,6 8,7", "", "8,3", "8,5 8,6 8,7 | 8,8 8,8 8,4 8,9", "short", 1, "8,8"},
    {"RisingKeyLow", "5,7 6,6 7,5", "", "8,4", "7,5 6,6 5,7 | 4,8 4,8 3,9 3,9", "closed", 1, ""},
    {"OneGapGap", "5,8 6,8 8,8", "", "7,8", "", "gap1 dead", 0, ""},
    {"OneGapLowEnd", "5,8 6,8 8,8", "", "4,8", "5,8 6,8 8,8 | 7,8 7,8 9,8 9,8", "gap1 closed", 1, ""},
    {"OneGapHighEnd", "5,8 6,8 8,8", "", "9,8", "5,8 6,8 8,8 | 7,8 7,8 4,8 4,8", "gap1 closed", 1, ""},
    {"OneGapClosedOtherEnd", "5,8 6,8 8,8", "4,8", "9,8", "", "gap1 closed dead", 0, ""},
    {"OneGapClosedGap", "5,8 6,8 8,8", "4,8", "7,8", "", "gap1 closed dead", 0, ""},
    {"OneGapBeyondOuter", "5,8 6,8 8,8", "", "3,8 10,8", "5,8 6,8 8,8 | 7,8 7,8 4,8 9,8", "gap1", 0, "7,8"},
    {"TwoGapsFirst", "5,8 7,8 9,8", "", "6,8", "", "gap2 dead", 0, ""},
    {"TwoGapsSecond", "5,8 7,8 9,8", "", "8,8", "", "gap2 dead", 0, ""},
    {"TwoGapsOutside", "5,8 7,8 9,8", "", "4,8 10,8", "5,8 7,8 9,8 | 6,8 8,8 6,8 8,8", "gap2", 0, ""},
    {"ShortOuterHigh", "1,8 2,8 3,8", "", "5,8", "1,8 2,8 3,8 | 4,8 4,8 0,8 5,8", "short", 1, ""},
    {"ShortOuterLow", "1,8 2,8 3,8", "", "0,8", "1,8 2,8 3,8 | 4,8 4,8 0,8 5,8", "short", 1, ""},
    {"ShortBothOuter", "1,8 2,8 3,8", "", "0,8 5,8", "", "short dead", 1, ""},
    {"ShortKey", "1,8 2,8 3,8", "", "4,8", "", "short dead", 0, ""},
    {"ShortFromReviewOuter", "5,8 6,8 7,8", "3,8", "4,8", "5,8 6,8 7,8 | 8,8 8,8 4,8 9,8", "short", 1, ""},
    {"ClosedAtEdgeOuter", "0,8 1,8 2,8", "", "4,8", "", "closed short dead", 0, ""},
    {"ClosedAtEdgeKey", "0,8 1,8 2,8", "", "3,8", "", "closed short dead", 0, ""},
    {"ClosedByBallOuter", "5,8 6,8 7,8", "4,8", "9,8", "", "closed dead", 0, ""},
    {"ClosedByBallKey", "5,8 6,8 7,8", "4,8", "8,8", "", "closed dead", 0, ""},
    // An exact line blocked at one end stays alive: only cell 3 and, when closed, cell 5 kill.
    {"ExactHighEnd", "1,13 2,14 3,15", "", "4,16", "1,13 2,14 3,15 | 0,12 4,16 0,12 4,16", "short exact", 0, ""},
    {"ExactLowEnd", "1,13 2,14 3,15", "", "0,12", "", "short exact dead", 0, ""},
    {"NothingOnItsCells", "5,8 6,8 7,8", "", "2,8 10,8 6,9", "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8", "", 0, "4,8 8,8"},
};

class LineReview : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(LineReview, CellsFlagsAndMarks) {
    const ReviewCase& c = GetParam();
    Position p(17, 3);
    pos::PutBalls(p, c.balls, true);
    pos::PutBalls(p, c.atBuild, false);
    const CLine built = pos::StoreLine(p, c.balls, true);
    ASSERT_TRUE(built.m_bAlive);
    const pos::Marks before = p.MarkCounts();
    pos::PutBalls(p, c.atReview, false);
    const auto other = pos::SideWeights(p, false);
    const CLine line = p.g.ReviewLine(built, 0);
    EXPECT_EQ(LineFlags(line), c.flags);
    if (line.m_bAlive) {
        EXPECT_EQ(LineCells(line), c.cells);
    }
    pos::Marks after = before;
    after.playerLines -= c.unmarked;
    EXPECT_EQ(p.MarkCounts(), after);
    for (const auto& m : Cells(c.stillMarked))
        EXPECT_TRUE(pos::LineMarked(p.Weight(m.x, m.y, true))) << m.x << ',' << m.y;
    EXPECT_EQ(pos::SideWeights(p, false), other);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineReview, ::testing::ValuesIn(kReviews),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineReview, SideTwoLineTouchesOnlySideTwo) {
    Position p(17, 3);
    pos::PutBalls(p, "5,8 6,8 7,8", false);
    const CLine built = pos::StoreLine(p, "5,8 6,8 7,8", false);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 0, 0, 0, 2, 0}));
    pos::PutBalls(p, "3,8 9,8", true);
    const auto player = pos::SideWeights(p, true);
    const CLine line = p.g.ReviewLine(built, 0);
    EXPECT_FALSE(line.m_bAlive);
    EXPECT_EQ(p.MarkCounts(), pos::Marks{});
    EXPECT_LT(p.Weight(4, 8, false), 1000);
    EXPECT_LT(p.Weight(8, 8, false), 1000);
    EXPECT_EQ(pos::SideWeights(p, true), player);
}

TEST(LineReview, ClearingTakesMarksOffTheCellsBeforeTheyMove) {
    // (9,8) carries a line mark of another line; it is cell 6 before the move, not after.
    Position p(17, 3);
    pos::PutBalls(p, "5,8 6,8 7,8", true);
    const CLine built = pos::StoreLine(p, "5,8 6,8 7,8", true);
    const int w98 = p.Weight(9, 8, true);
    p.SetWeight(9, 8, true, w98 + 8000);
    p.g.m_nPlayerLineMarks += 1;
    pos::PutBalls(p, "8,8", false);
    const CLine line = p.g.ReviewLine(built, 0);
    EXPECT_EQ(LineCells(line), "5,8 6,8 7,8 | 4,8 4,8 3,8 3,8");
    EXPECT_EQ(p.Weight(9, 8, true), w98);
    EXPECT_LT(p.Weight(4, 8, true), 1000);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 1, 0, 0, 0, 0}));  // the stale count of (8,8) stays
}

TEST(LineReview, UnmarkLeavesWinMarksAndFiguresAtTheBandEdges) {
    Position p(17, 3);
    p.Put("1,8 2,8 3,8", true);
    const CLine built = pos::StoreLine(p, "1,8 2,8 3,8", true);
    p.SetWeight(4, 8, true, 10000);
    p.Put("5,8", false);
    p.g.ReviewLine(built, 0);
    EXPECT_EQ(p.Weight(4, 8, true), 10000);
    p.SetWeight(4, 8, true, 7000);
    p.g.ReviewLine(built, 0);
    EXPECT_EQ(p.Weight(4, 8, true), 7000);
    p.SetWeight(4, 8, true, 8000);  // the taking-off bands see 8000 as a fork
    const int forks = p.g.m_nPlayerForks;
    p.g.ReviewLine(built, 0);
    EXPECT_EQ(p.Weight(4, 8, true), 1000);
    EXPECT_EQ(p.g.m_nPlayerForks, forks - 1);
}

// Two side-1 lines: horizontal (5,8)-(7,8) first, vertical (3,10)-(3,12) second; their outer
// cells meet on (3,8).
Position CrossingLines(int level) {
    Position p(17, level);
    pos::PutBalls(p, "5,8 6,8 7,8 3,10 3,11 3,12", true);
    pos::StoreLine(p, "5,8 6,8 7,8", true);
    pos::StoreLine(p, "3,10 3,11 3,12", true);
    return p;
}

TEST(LineReview, CrossingWithAStoredLineOnlyForAStoredLine) {
    Position p = CrossingLines(3);
    const pos::Marks before = p.MarkCounts();
    p.g.ReviewLine(p.g.m_aPlayerLines[0], -1);
    EXPECT_EQ(p.MarkCounts(), before);
    EXPECT_LT(p.Weight(3, 8, true), 1000);
    p.g.ReviewLine(p.g.m_aPlayerLines[0], 0);
    EXPECT_TRUE(pos::ForkMarked(p.Weight(3, 8, true)));
    EXPECT_EQ(p.MarkCounts().playerForks, 1);
    // Given once: the cell is marked now.
    p.g.ReviewLine(p.g.m_aPlayerLines[1], 1);
    EXPECT_EQ(p.MarkCounts().playerForks, 1);
}

TEST(LineReview, CrossingForksOnlyFromLevel3) {
    Position p = CrossingLines(2);
    p.g.ReviewLine(p.g.m_aPlayerLines[0], 0);
    EXPECT_LT(p.Weight(3, 8, true), 1000);
    EXPECT_EQ(p.MarkCounts().playerForks, 0);
}

TEST(LineReview, DeadLineLooksForNoCrossing) {
    Position p = CrossingLines(3);
    p.Put("4,8 8,8", false);
    EXPECT_FALSE(p.g.ReviewLine(p.g.m_aPlayerLines[0], 0).m_bAlive);
    EXPECT_LT(p.Weight(3, 8, true), 1000);
}

// A stored line record with the given direction and cells 3..6, balls left unset.
CLine Cells3To6(int direction, const char* text) {
    CLine l;
    l.m_nDirection = direction;
    const auto c = Cells(text);
    for (int k = 0; k < 4; ++k) l.m_anCells[3 + k][0] = c[k].x, l.m_anCells[3 + k][1] = c[k].y;
    return l;
}

TEST(LineReview, EveryCrossedCellOfEveryLineGetsItsFork) {
    // The falling line's cells 3..6: (4,4) (8,8) (3,3) (9,9). One vertical line shares two of
    // them, a rising line shares one of those again, and a horizontal line only has a cell
    // whose x and y come from two different cells of the falling line.
    Position p(17, 3);
    p.Put("5,5 6,6 7,7", true);
    const CLine falling = pos::StoreLine(p, "5,5 6,6 7,7", true);
    p.SetWeight(4, 4, true, 0).SetWeight(8, 8, true, 0);
    p.g.m_nPlayerLineMarks = 0;
    p.g.m_aPlayerLines.push_back(Cells3To6(3, "1,1 3,3 9,9 2,2"));
    p.g.m_aPlayerLines.push_back(Cells3To6(4, "9,9 0,0 0,1 0,2"));
    p.g.m_aPlayerLines.push_back(Cells3To6(1, "4,8 8,4 3,9 9,3"));
    p.g.m_aPlayerLines.push_back(Cells3To6(2, "4,4 8,8 3,3 9,9"));  // same direction
    p.g.ReviewLine(falling, 0);
    EXPECT_EQ(p.Weight(3, 3, true), 7000);
    EXPECT_EQ(p.Weight(9, 9, true), 7000);
    EXPECT_EQ(p.Weight(4, 4, true), 0);
    EXPECT_EQ(p.Weight(8, 8, true), 0);
    EXPECT_EQ(p.Weight(4, 8, true), 0);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{2, 0, 0, 0, 0, 0}));
}

CAxis Axis(int direction, const char* cells) {
    CAxis a;
    a.m_nDirection = direction;
    a.m_nKind = direction == 1 || direction == 3 ? 1 : 6;
    const auto c = Cells(cells);
    for (int k = 0; k < 4; ++k) a.m_anCellX[k] = c[k].x, a.m_anCellY[k] = c[k].y;
    return a;
}

TEST(LineReview, AxisSearchStopsAtTheFirstMatchingExtensionCell) {
    Position p(17, 3);
    p.Put("5,8 6,8 7,8", true);
    const CLine built = pos::StoreLine(p, "5,8 6,8 7,8", true);
    p.SetWeight(4, 8, true, 0).SetWeight(8, 8, true, 0);
    p.g.m_nPlayerLineMarks = 0;
    p.g.m_aPlayerAxes.push_back(Axis(3, "1,1 9,8 8,8 2,2"));
    p.g.ReviewLine(built, 0);
    EXPECT_EQ(p.Weight(9, 8, true), 7000);
    EXPECT_EQ(p.Weight(8, 8, true), 0);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{1, 0, 0, 0, 0, 0}));
}

TEST(LineReview, AxisCrossingAlsoForANewLine) {
    Position p(17, 3);
    p.Put("5,8 6,8 7,8", true);
    const CLine built = pos::StoreLine(p, "5,8 6,8 7,8", true);
    p.g.m_aPlayerAxes.push_back(Axis(1, "3,8 3,8 9,8 9,8"));  // same direction: no fork
    p.g.m_aPlayerAxes.push_back(Axis(2, "0,5 3,8 1,6 2,7"));
    p.g.ReviewLine(built, -1);
    EXPECT_EQ(p.Weight(3, 8, true), 7000);
    EXPECT_EQ(p.Weight(9, 8, true), 0);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{1, 2, 0, 0, 0, 0}));
}

TEST(LineReview, OtherSidesAxesAreNotLookedAt) {
    Position p(17, 3);
    p.Put("5,8 6,8 7,8", true);
    const CLine built = pos::StoreLine(p, "5,8 6,8 7,8", true);
    p.g.m_aProgramAxes.push_back(Axis(3, "3,8 3,8 3,9 3,9"));
    p.g.ReviewLine(built, 0);
    EXPECT_EQ(p.Weight(3, 8, true), 0);
    EXPECT_EQ(p.Weight(3, 8, false), 0);
}

TEST(LineReview, RecordCellsOffTheBoardAndOutsideStorage) {
    // A line read from a file may name any cells; nothing outside the storage is touched.
    Position p(17, 3);
    p.Put("5,8 6,8 7,8", true);
    CLine line = pos::StoreLine(p, "5,8 6,8 7,8", true);
    const int wild[4][2] = {{-1, -1}, {25, 3}, {-7, 40}, {24, 24}};
    for (int k = 0; k < 4; ++k) line.m_anCells[3 + k][0] = wild[k][0], line.m_anCells[3 + k][1] = wild[k][1];
    // The first axis's search stops at (25,3), outside the storage, which is never written;
    // the second one's first match (24,24) is off the board but inside the storage.
    p.g.m_aPlayerAxes.push_back(Axis(3, "25,3 -1,-1 24,24 0,0"));
    p.g.m_aPlayerAxes.push_back(Axis(2, "1,1 24,24 0,0 0,0"));
    p.g.m_aPlayerLines.push_back(line);
    const CLine out = p.g.ReviewLine(line, 0);
    EXPECT_TRUE(out.m_bAlive);
    EXPECT_EQ(p.Weight(24, 24, true), 7000);
    EXPECT_EQ(p.MarkCounts().playerForks, 1);
}

}  // namespace

namespace {

// The review of a whole list with the crossing board gives exactly what the plain loop over
// ReviewLine gives, ball after ball of long pseudo-random games on every size.
TEST(LineReviewList, SameAsReviewingLineByLine) {
    for (int size : {13, 17, 21})
        for (int level : {3, 5}) {
            CGame g;
            g.m_nSize = size;
            g.m_nLevel = level;
            g.StartNew();
            uint32_t seed = static_cast<uint32_t>(size * 10 + level);
            int balls = 0, compared = 0, forked = 0;
            for (int tries = 0; balls < size * size * 2 / 3 && tries < 5000; ++tries) {
                seed = seed * 1103515245u + 12345u;
                const int x = static_cast<int>((seed >> 16) % static_cast<uint32_t>(size));
                seed = seed * 1103515245u + 12345u;
                const int y = static_cast<int>((seed >> 16) % static_cast<uint32_t>(size));
                if (g.Cell(x, y).HasBall()) continue;
                const bool bPlayer = balls++ % 2 == 0;
                // The steps of a ball up to the review of the other side's lines.
                g.LandBall(x, y, bPlayer);
                CGame plain = g;
                const int forks = plain.Forks(!bPlayer);
                pos::ReviewLinesOneByOne(plain, !bPlayer);
                forked += plain.Forks(!bPlayer) > forks;
                ReviewLineList(g, !bPlayer);
                ASSERT_TRUE(g == plain) << "size " << size << " level " << level << " ball " << balls;
                compared += static_cast<int>(g.Lines(!bPlayer).size());
                g.FindFive(bPlayer);
                g.FinishBall(x, y, bPlayer);
            }
            EXPECT_GT(compared, 100) << "the games must hold lines to compare";
            EXPECT_GT(forked, 0) << "and crossings that give forks";
        }
}

TEST(LineReviewList, DamagedDirectionsAndSidesFallBackToTheLoop) {
    Position p(17, 3);
    pos::PutBalls(p, "5,8 6,8 7,8 3,10 3,11 3,12", true);
    pos::StoreLine(p, "5,8 6,8 7,8", true);
    pos::StoreLine(p, "3,10 3,11 3,12", true);
    CLine odd = p.g.m_aPlayerLines[1];
    odd.m_nDirection = 9;
    p.g.m_aPlayerLines.push_back(odd);
    CLine foreign = p.g.m_aPlayerLines[0];  // no ball of the list's side on its cell 2
    foreign.m_anCells[2][0] = 30;
    p.g.m_aPlayerLines.push_back(foreign);
    CGame plain = p.g;
    pos::ReviewLinesOneByOne(plain, true);
    ReviewLineList(p.g, true);
    EXPECT_TRUE(p.g == plain);
}

}  // namespace
