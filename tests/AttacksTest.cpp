// Attacks made by a side's newest ball on the cells of its lines (AnalyseAttacks).
#include <gtest/gtest.h>

#include "support/LineRecords.h"
#include "support/Position.h"

namespace {

using pos::AttackCells;
using pos::Cells;
using pos::Position;

struct AttackCase {
    const char* name;
    const char* balls;     // side 1's line
    const char* opposing;  // side 2's balls, before the line is built
    const char* fourth;    // side 1's new ball
    const char* attack;    // "fourth | win1 win2"; "" for no attack
    int oneEnd, gapWin;
    int winMarks;  // new win marks
};

void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

const AttackCase kAttacks[] = {
    {"OpenLowKey", "5,8 6,8 7,8", "", "4,8", "4,8 | 3,8 8,8", 0, 0, 2},
    {"OpenHighKey", "5,8 6,8 7,8", "", "8,8", "8,8 | 4,8 9,8", 0, 0, 2},
    {"OpenLowOuter", "5,8 6,8 7,8", "", "3,8", "3,8 | 4,8 4,8", 0, 1, 1},
    {"OpenHighOuter", "5,8 6,8 7,8", "", "9,8", "9,8 | 8,8 8,8", 0, 1, 1},
    {"OneGapGap", "5,8 6,8 8,8", "", "7,8", "7,8 | 4,8 9,8", 0, 0, 2},
    {"OneGapLowEnd", "5,8 6,8 8,8", "", "4,8", "4,8 | 7,8 7,8", 0, 1, 1},
    {"OneGapHighEnd", "5,8 6,8 8,8", "", "9,8", "9,8 | 7,8 7,8", 0, 1, 1},
    {"TwoGapsFirst", "5,8 7,8 9,8", "", "6,8", "6,8 | 8,8 8,8", 0, 1, 1},
    {"TwoGapsSecond", "5,8 7,8 9,8", "", "8,8", "8,8 | 6,8 6,8", 0, 1, 1},
    {"TwoAdjacentGapsFirst", "5,8 6,8 9,8", "", "7,8", "7,8 | 8,8 8,8", 0, 1, 1},
    {"TwoAdjacentGapsHorizontalSwap", "5,8 8,8 9,8", "", "7,8", "7,8 | 6,8 6,8", 0, 1, 1},
    {"ClosedAtEdge", "0,8 1,8 2,8", "", "3,8", "3,8 | 4,8 4,8", 1, 0, 1},
    {"ClosedAtEdgeOuter", "0,8 1,8 2,8", "", "4,8", "4,8 | 3,8 3,8", 0, 1, 1},
    {"ShortKey", "1,8 2,8 3,8", "", "4,8", "4,8 | 0,8 5,8", 0, 0, 2},
    {"ShortLowOuter", "1,8 2,8 3,8", "", "0,8", "0,8 | 4,8 4,8", 0, 1, 1},
    {"ShortHighOuter", "1,8 2,8 3,8", "", "5,8", "5,8 | 4,8 4,8", 0, 1, 1},
    {"ShortByBallKey", "5,8 6,8 7,8", "3,8", "8,8", "8,8 | 4,8 9,8", 0, 0, 2},
    {"ClosedByBallKey", "5,8 6,8 7,8", "4,8", "8,8", "8,8 | 9,8 9,8", 1, 0, 1},
    {"ClosedByBallOuter", "5,8 6,8 7,8", "4,8", "9,8", "9,8 | 8,8 8,8", 0, 1, 1},
    {"OneGapClosedGap", "5,8 6,8 8,8", "4,8", "7,8", "7,8 | 9,8 9,8", 1, 0, 1},
    {"OneGapClosedEnd", "5,8 6,8 8,8", "4,8", "9,8", "9,8 | 7,8 7,8", 0, 1, 1},
    {"ExactLow", "1,13 2,14 3,15", "", "0,12", "0,12 | 4,16 4,16", 0, 0, 1},
    {"ExactHigh", "1,13 2,14 3,15", "", "4,16", "4,16 | 0,12 0,12", 0, 0, 1},
    {"ExactRisingTopLeft", "1,3 2,2 3,1", "", "4,0", "4,0 | 0,4 0,4", 0, 0, 1},
    {"Vertical", "8,5 8,6 8,7", "", "8,8", "8,8 | 8,4 8,9", 0, 0, 2},
    {"Rising", "5,7 6,6 7,5", "", "4,8", "4,8 | 8,4 3,9", 0, 0, 2},
    {"NotOnTheLine", "5,8 6,8 7,8", "", "10,8", "", 0, 0, 0},
    {"BesideTheLine", "5,8 6,8 7,8", "", "4,9", "", 0, 0, 0},
};

class Attack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(Attack, WinningCellsFlagsAndMarks) {
    const AttackCase& c = GetParam();
    Position p(17, 3);
    p.Put(c.balls, true).Put(c.opposing, false);
    const CLine line = pos::StoreLine(p, c.balls, true);
    ASSERT_TRUE(line.m_bAlive);
    const pos::Marks before = p.MarkCounts();
    p.Put(c.fourth, true);
    p.g.AnalyseAttacks(true);
    const auto& attacks = p.g.m_aPlayerAttacks;
    ASSERT_EQ(attacks.size(), *c.attack ? 1u : 0u);
    EXPECT_EQ(p.MarkCounts().playerWins, before.playerWins + c.winMarks);
    if (attacks.empty()) return;
    const CAttack& a = attacks[0];
    EXPECT_EQ(AttackCells(a), c.attack);
    EXPECT_EQ(a.m_bOneEnd, c.oneEnd);
    EXPECT_EQ(a.m_bGapWin, c.gapWin);
    EXPECT_EQ(a.m_bValid, 1);
    EXPECT_EQ(a.m_line, line);
    EXPECT_EQ(p.Weight(a.m_nWinX1, a.m_nWinY1, true), 10000);
    EXPECT_EQ(p.Weight(a.m_nWinX2, a.m_nWinY2, true), 10000);
    EXPECT_TRUE(p.g.m_aPlayerLines.size() == 1 && p.g.m_aPlayerLines[0] == line) << "lines are not changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, Attack, ::testing::ValuesIn(kAttacks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AttackMarks, WinMarkReplacesTheLineMark) {
    Position p(17, 3);
    p.Put("5,8 6,8 7,8", true);
    pos::StoreLine(p, "5,8 6,8 7,8", true);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 2, 0, 0, 0, 0}));
    p.Put("4,8", true);  // raw: the landing's own counter is not adjusted here
    p.g.AnalyseAttacks(true);
    EXPECT_EQ(p.Weight(3, 8, true), 10000);
    EXPECT_EQ(p.Weight(8, 8, true), 10000);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 1, 2, 0, 0, 0}));
}

TEST(AttackMarks, ProgramSide) {
    Position p(17, 3);
    p.Put("5,8 6,8 7,8", false);
    pos::StoreLine(p, "5,8 6,8 7,8", false);
    p.Put("4,8", false);
    p.g.AnalyseAttacks(false);
    ASSERT_EQ(p.g.m_aProgramAttacks.size(), 1u);
    EXPECT_TRUE(p.g.m_aPlayerAttacks.empty());
    EXPECT_EQ(p.Weight(3, 8, false), 10000);
    EXPECT_EQ(p.Weight(3, 8, true), 0);
    EXPECT_EQ(p.MarkCounts().programWins, 2);
    EXPECT_EQ(p.MarkCounts().playerWins, 0);
}

TEST(AttackMarks, GivenAtEveryLevel) {
    Position p(17, 0);
    p.Put("5,8 6,8 7,8", true);
    pos::StoreLine(p, "5,8 6,8 7,8", true);
    p.Put("4,8", true);
    p.g.AnalyseAttacks(true);
    EXPECT_EQ(p.MarkCounts(), (pos::Marks{0, 0, 2, 0, 0, 0}));
}

TEST(AttackList, TwoLinesGiveTwoAttacksTheLaterLineFirst) {
    // Horizontal (5,8)-(7,8) stored first, vertical (9,9)-(9,11) second; (9,8) is the
    // horizontal's outer cell and the vertical's key cell.
    Position p(17, 3);
    p.Put("5,8 6,8 7,8 9,9 9,10 9,11", true);
    const CLine h = pos::StoreLine(p, "5,8 6,8 7,8", true);
    const CLine v = pos::StoreLine(p, "9,9 9,10 9,11", true);
    p.Put("9,8", true);
    p.g.AnalyseAttacks(true);
    ASSERT_EQ(p.g.m_aPlayerAttacks.size(), 2u);
    const CAttack& first = p.g.m_aPlayerAttacks[0];
    const CAttack& second = p.g.m_aPlayerAttacks[1];
    EXPECT_EQ(first.m_line, v);
    EXPECT_EQ(AttackCells(first), "9,8 | 9,7 9,12");
    EXPECT_EQ(first.m_bGapWin, 0);
    EXPECT_EQ(second.m_line, h);
    EXPECT_EQ(AttackCells(second), "9,8 | 8,8 8,8");
    EXPECT_EQ(second.m_bGapWin, 1);
}

TEST(AttackList, FlagsCarryOverWithinOneCall) {
    // The later line (horizontal) gives a gap win first; the vertical's ordinary four that
    // follows in the same call keeps the flag of the working record.
    Position p(17, 3);
    p.Put("9,9 9,10 9,11 5,8 6,8 7,8", true);
    pos::StoreLine(p, "9,9 9,10 9,11", true);
    pos::StoreLine(p, "5,8 6,8 7,8", true);
    p.Put("9,8", true);
    p.g.AnalyseAttacks(true);
    ASSERT_EQ(p.g.m_aPlayerAttacks.size(), 2u);
    EXPECT_EQ(AttackCells(p.g.m_aPlayerAttacks[0]), "9,8 | 8,8 8,8");
    EXPECT_EQ(p.g.m_aPlayerAttacks[0].m_bGapWin, 1);
    EXPECT_EQ(AttackCells(p.g.m_aPlayerAttacks[1]), "9,8 | 9,7 9,12");
    EXPECT_EQ(p.g.m_aPlayerAttacks[1].m_bGapWin, 1);
}

TEST(AttackList, OneEndCarriesOverToAnOpenFour) {
    // Closed horizontal (4,8 opposing) with key cell (8,8), stored last; an open vertical line
    // with key cell (8,8), stored first.
    Position p(17, 3);
    p.Put("8,9 8,10 8,11 5,8 6,8 7,8", true).Put("4,8", false);
    pos::StoreLine(p, "8,9 8,10 8,11", true);
    pos::StoreLine(p, "5,8 6,8 7,8", true);
    p.Put("8,8", true);
    p.g.AnalyseAttacks(true);
    ASSERT_EQ(p.g.m_aPlayerAttacks.size(), 2u);
    EXPECT_EQ(AttackCells(p.g.m_aPlayerAttacks[0]), "8,8 | 9,8 9,8");
    EXPECT_EQ(p.g.m_aPlayerAttacks[0].m_bOneEnd, 1);
    EXPECT_EQ(AttackCells(p.g.m_aPlayerAttacks[1]), "8,8 | 8,7 8,12");
    EXPECT_EQ(p.g.m_aPlayerAttacks[1].m_bOneEnd, 1);
}

TEST(AttackList, NothingWithoutLinesOrBalls) {
    Position p(17, 3);
    p.g.AnalyseAttacks(true);
    p.Put("5,8", true);
    p.g.AnalyseAttacks(true);
    EXPECT_TRUE(p.g.m_aPlayerAttacks.empty());
    Position q(17, 3);
    q.g.m_aPlayerLines.push_back(pos::RawLine("5,8 6,8 7,8"));
    q.g.AnalyseAttacks(true);
    EXPECT_TRUE(q.g.m_aPlayerAttacks.empty());
}

TEST(AttackList, WinningCellsOutsideStorageAreNeverWritten) {
    Position p(17, 3);
    CLine line = pos::RawLine("5,8 6,8 7,8");
    line.m_anCells[3][0] = 4, line.m_anCells[3][1] = 8;
    line.m_anCells[4][0] = 4, line.m_anCells[4][1] = 8;
    line.m_anCells[5][0] = -3, line.m_anCells[5][1] = 8;
    line.m_anCells[6][0] = 30, line.m_anCells[6][1] = 8;
    line.m_abEnd[1] = 1;
    p.g.m_aPlayerLines.push_back(line);
    p.Put("4,8", true);
    p.g.AnalyseAttacks(true);
    ASSERT_EQ(p.g.m_aPlayerAttacks.size(), 1u);
    EXPECT_EQ(AttackCells(p.g.m_aPlayerAttacks[0]), "4,8 | -3,8 30,8");
    EXPECT_EQ(p.MarkCounts(), pos::Marks{});
}

}  // namespace
