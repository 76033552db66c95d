// Short whole games through the main window's complete bookkeeping of every ball: a five is
// recognised only through an attack recorded before the winning ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/Position.h"

namespace {

using pos::Cells;
using pos::Position;
using pos::XY;

// Balls of the side that does not play for a five: the four corners and the middle of the
// bottom edge, far from everything.
std::string Corners(int n) {
    const std::string s = std::to_string(n - 1);
    return "0,0 " + s + ",0 0," + s + " " + s + "," + s + " " + std::to_string(n / 2) + "," + s;
}

struct GameCase {
    const char* name;
    bool bPlayerWins;  // the player's balls aim for five; otherwise the program's
    const char* balls;
    const char* others;  // the other side's balls; "" for the corners
    int fiveAtBall;      // 0: no five
    const char* five;    // the five cells the bookkeeping reports, any order
};

void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

const GameCase kGames[] = {
    {"OpenFourLowEnd", true, "5,8 6,8 7,8 4,8 3,8", "", 9, "3,8 4,8 5,8 6,8 7,8"},
    {"OpenFourHighEnd", true, "5,8 6,8 7,8 8,8 9,8", "", 9, "5,8 6,8 7,8 8,8 9,8"},
    {"BlockedEndWinsAtTheOther", true, "5,8 6,8 7,8 8,8 4,8", "0,0 12,0 0,12 9,8", 9, "4,8 5,8 6,8 7,8 8,8"},
    {"GapFilledLast", true, "5,8 6,8 8,8 9,8 7,8", "", 9, "5,8 6,8 7,8 8,8 9,8"},
    {"TwoGapsFilled", true, "5,8 7,8 9,8 6,8 8,8", "", 9, "5,8 6,8 7,8 8,8 9,8"},
    {"Vertical", true, "8,5 8,6 8,7 8,8 8,4", "", 9, "8,4 8,5 8,6 8,7 8,8"},
    {"Falling", true, "4,4 5,5 6,6 7,7 8,8", "", 9, "4,4 5,5 6,6 7,7 8,8"},
    {"Rising", true, "7,5 6,6 5,7 4,8 8,4", "", 9, "4,8 5,7 6,6 7,5 8,4"},
    {"ClosedAtTheEdge", true, "0,8 1,8 2,8 3,8 4,8", "", 9, "0,8 1,8 2,8 3,8 4,8"},
    {"ExactRisingCorner", true, "3,1 2,2 1,3 4,0 0,4", "", 9, "0,4 1,3 2,2 3,1 4,0"},
    {"ProgramFive", false, "5,8 6,8 7,8 8,8 9,8", "", 10, "5,8 6,8 7,8 8,8 9,8"},
    {"ProgramGapFive", false, "5,6 5,7 5,9 5,10 5,8", "", 10, "5,6 5,7 5,8 5,9 5,10"},
    // Six in a row: the ball on the winning cell joins a ball lying beyond it.
    {"SixInARow", true, "5,8 6,8 7,8 4,8 9,8 8,8", "", 11, ""},
    {"SixInARowProgram", false, "3,8 4,8 5,8 6,8 8,8 7,8", "", 11, ""},
    // Four balls in a row and a fifth beyond a gap: no five.
    {"NoFiveAcrossAGap", true, "5,8 6,8 7,8 8,8 10,8", "", 0, ""},
    // Both winning cells of the four blocked; the same cells later make no five.
    {"FourBlockedAtBothEnds", true, "5,8 6,8 7,8 8,8 3,8", "0,0 12,0 9,8 4,8", 0, ""},
};

class ShortGame : public ::testing::TestWithParam<GameCase> {};

void CheckFive(const Position& p, const GameCase& c, int size, int level) {
    SCOPED_TRACE(std::string(c.name) + " size " + std::to_string(size) + " level " + std::to_string(level));
    if (!c.fiveAtBall) {
        EXPECT_EQ(p.fiveSide, 0);
        EXPECT_EQ(p.g.m_bRunning, 1);
        return;
    }
    ASSERT_EQ(p.fiveSide, c.bPlayerWins ? 1 : 2);
    EXPECT_EQ(p.fiveAtBall, c.fiveAtBall);
    EXPECT_EQ(p.g.m_bRunning, 0);
    const bool side = c.bPlayerWins;
    CGame g = p.g;
    ASSERT_LT(static_cast<size_t>(p.fiveIndex), g.Attacks(side).size());
    const CAttack& a = g.Attacks(side)[static_cast<size_t>(p.fiveIndex)];
    const CCell& last = g.Moves(side).back();
    std::vector<XY> five = {{a.m_nFourthX, a.m_nFourthY}, {last.m_nX, last.m_nY}};
    for (int k = 0; k < 3; ++k) five.push_back({a.m_line.m_anCells[k][0], a.m_line.m_anCells[k][1]});
    // The last ball is one of the attack's winning cells.
    EXPECT_TRUE((a.m_nWinX1 == last.m_nX && a.m_nWinY1 == last.m_nY) ||
                (a.m_nWinX2 == last.m_nX && a.m_nWinY2 == last.m_nY));
    auto less = [](const XY& l, const XY& r) { return l.x != r.x ? l.x < r.x : l.y < r.y; };
    std::sort(five.begin(), five.end(), less);
    for (const XY& f : five) EXPECT_TRUE(g.BallAt(f.x, f.y, side)) << f.x << ',' << f.y;
    EXPECT_TRUE(std::adjacent_find(five.begin(), five.end()) == five.end()) << "five distinct cells";
    // One row: equal steps between neighbours.
    const int sx = five[1].x - five[0].x, sy = five[1].y - five[0].y;
    for (size_t i = 1; i < five.size(); ++i) {
        EXPECT_EQ(five[i].x - five[i - 1].x, sx);
        EXPECT_EQ(five[i].y - five[i - 1].y, sy);
    }
    if (*c.five) {
        auto want = Cells(c.five);
        std::sort(want.begin(), want.end(), less);
        EXPECT_EQ(pos::Text(five), pos::Text(want));
    }
}

TEST_P(ShortGame, FiveFoundThroughAnAttack) {
    const GameCase& c = GetParam();
    for (int size : {13, 17, 21})
        for (int level = 0; level <= 5; ++level) {
            Position p(size, level);
            const std::string others = *c.others ? c.others : Corners(size);
            if (c.bPlayerWins) {
                p.Sides(c.balls, others);
            } else {
                p.Sides(others, c.balls);
            }
            CheckFive(p, c, size, level);
            // After a five the game is over: further balls are ignored.
            if (c.fiveAtBall) {
                EXPECT_EQ(p.Play(11, 3, true), -2);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Games, ShortGame, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShortGames, ExactFallingDiagonal) {
    Position p(17, 3);
    p.Sides("1,13 2,14 3,15 0,12 4,16", "16,0 8,0 16,8 12,4");
    ASSERT_EQ(p.fiveSide, 1);
    EXPECT_EQ(p.fiveAtBall, 9);
    const CAttack& a = p.g.m_aPlayerAttacks[static_cast<size_t>(p.fiveIndex)];
    EXPECT_EQ(pos::AttackCells(a), "0,12 | 4,16 4,16");
}

TEST(ShortGames, AttackSurvivesOneBlockAndIsDroppedAfterTheSecond) {
    Position p(17, 3);
    p.Sides("5,8 6,8 7,8 8,8", "0,0 16,0 0,16");
    ASSERT_EQ(p.g.m_aPlayerAttacks.size(), 1u);
    EXPECT_EQ(pos::AttackCells(p.g.m_aPlayerAttacks[0]), "8,8 | 4,8 9,8");
    EXPECT_EQ(p.MarkCounts().playerWins, 2);
    p.Play(9, 8, false);
    EXPECT_EQ(p.g.m_aPlayerAttacks.size(), 1u);
    EXPECT_EQ(p.MarkCounts().playerWins, 1);  // the landing took one win mark off
    p.Play(12, 12, true);
    p.Play(4, 8, false);
    EXPECT_TRUE(p.g.m_aPlayerAttacks.empty());
    EXPECT_EQ(p.MarkCounts().playerWins, 0);
    EXPECT_EQ(p.g.m_bRunning, 1);
}

TEST(ShortGames, BlockingTheProgramsFourKeepsTheGameGoing) {
    Position p(17, 3);
    p.Sides("0,0 16,0 0,16 9,8 4,8", "5,8 6,8 7,8 8,8");
    EXPECT_EQ(p.fiveSide, 0);
    EXPECT_TRUE(p.g.m_aProgramAttacks.empty());
    EXPECT_EQ(p.MarkCounts().programWins, 0);
}

TEST(ShortGames, LinesOfTheOtherSideAreReviewed) {
    // The player's open three loses a key cell to the program: closed, one line mark left.
    Position p(17, 3);
    p.Sides("5,8 6,8 7,8", "0,0 16,0");
    ASSERT_EQ(p.g.m_aPlayerLines.size(), 1u);
    EXPECT_EQ(p.MarkCounts().playerLines, 2);
    p.Play(4, 8, false);
    ASSERT_EQ(p.g.m_aPlayerLines.size(), 1u);
    EXPECT_EQ(pos::LineFlags(p.g.m_aPlayerLines[0]), "closed");
    EXPECT_EQ(pos::LineCells(p.g.m_aPlayerLines[0]), "5,8 6,8 7,8 | 8,8 8,8 9,8 9,8");
    EXPECT_EQ(p.MarkCounts().playerLines, 0);
    p.Play(12, 12, true);
    p.Play(9, 8, false);
    EXPECT_TRUE(p.g.m_aPlayerLines.empty());
}

}  // namespace
