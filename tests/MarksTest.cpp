// Threat marks: the bands each operation recognises, the counters, the level gates.
#include <gtest/gtest.h>

#include "support/Position.h"

namespace {

using pos::Marks;
using pos::Position;

enum class Op { Fork, Line, Win, Unmark };

struct MarkCase {
    const char* name;
    Op op;
    int level;
    int before;
    int after;
    int dForks, dLines, dWins;  // counter changes of the marked side
};

// Counters start at 5 so that a decrease shows.
const MarkCase kCases[] = {
    {"fork below level 3 does nothing", Op::Fork, 2, 120, 120, 0, 0, 0},
    {"fork at level 3 on 120", Op::Fork, 3, 120, 7120, 1, 0, 0},
    {"fork on 999", Op::Fork, 5, 999, 7999, 1, 0, 0},
    {"fork on 1000 leaves it", Op::Fork, 3, 1000, 1000, 0, 0, 0},
    {"fork on a fork", Op::Fork, 3, 7120, 7120, 0, 0, 0},
    {"fork on a line mark", Op::Fork, 3, 8120, 8120, 0, 0, 0},
    {"fork on a win mark", Op::Fork, 3, 10000, 10000, 0, 0, 0},
    {"line at level 0 does nothing", Op::Line, 0, 120, 120, 0, 0, 0},
    {"line at level 1 on 120", Op::Line, 1, 120, 8120, 0, 1, 0},
    {"line upgrades a fork", Op::Line, 1, 7120, 8120, -1, 1, 0},
    {"line on exactly 7000 is a fork", Op::Line, 3, 7000, 8000, -1, 1, 0},
    {"line on 7999 is a fork", Op::Line, 3, 7999, 8999, -1, 1, 0},
    {"line on a line mark", Op::Line, 1, 8120, 8120, 0, 0, 0},
    {"line on exactly 8000", Op::Line, 1, 8000, 8000, 0, 0, 0},
    {"line on 1000..6999", Op::Line, 1, 6999, 6999, 0, 0, 0},
    {"line on a win mark", Op::Line, 1, 10000, 10000, 0, 0, 0},
    {"win on a line mark", Op::Win, 0, 8120, 10000, 0, -1, 1},
    {"win on exactly 8000", Op::Win, 0, 8000, 10000, 0, -1, 1},
    {"win on 9999", Op::Win, 0, 9999, 10000, 0, -1, 1},
    {"win on a fork", Op::Win, 0, 7120, 10000, -1, 0, 1},
    {"win on exactly 7000", Op::Win, 0, 7000, 10000, -1, 0, 1},
    {"win on influence", Op::Win, 0, 300, 10000, 0, 0, 1},
    {"win on a win mark", Op::Win, 0, 10000, 10000, 0, 0, 0},
    {"unmark a line mark", Op::Unmark, 0, 8120, 120, 0, -1, 0},
    {"unmark 9999", Op::Unmark, 0, 9999, 1999, 0, -1, 0},
    {"unmark a fork", Op::Unmark, 0, 7120, 120, -1, 0, 0},
    {"unmark exactly 8000 is a fork", Op::Unmark, 0, 8000, 1000, -1, 0, 0},
    {"unmark 8001 is a line mark", Op::Unmark, 0, 8001, 1, 0, -1, 0},
    {"unmark 7001 is a fork", Op::Unmark, 0, 7001, 1, -1, 0, 0},
    {"unmark exactly 7000 stays", Op::Unmark, 0, 7000, 7000, 0, 0, 0},
    {"unmark a win mark stays", Op::Unmark, 0, 10000, 10000, 0, 0, 0},
    {"unmark influence stays", Op::Unmark, 0, 120, 120, 0, 0, 0},
};

void Apply(CGame& g, Op op, int x, int y, bool side) {
    switch (op) {
        case Op::Fork: g.MarkForkCell(x, y, side); break;
        case Op::Line: g.MarkLineCell(x, y, side); break;
        case Op::Win: g.MarkWinCell(x, y, side); break;
        case Op::Unmark: g.UnmarkCell(x, y, side); break;
    }
}

void SetCounters(CGame& g, int v) {
    g.m_nPlayerForks = g.m_nPlayerLineMarks = g.m_nPlayerWinMarks = v;
    g.m_nProgramForks = g.m_nProgramLineMarks = g.m_nProgramWinMarks = v;
}

TEST(Marks, BandsAndCountersForEitherSide) {
    for (const MarkCase& c : kCases)
        for (bool side : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (side ? " (player)" : " (program)"));
            Position p(17, c.level);
            SetCounters(p.g, 5);
            p.SetWeight(6, 7, side, c.before).SetWeight(6, 7, !side, 55);
            Apply(p.g, c.op, 6, 7, side);
            EXPECT_EQ(p.Weight(6, 7, side), c.after);
            EXPECT_EQ(p.Weight(6, 7, !side), 55);
            Marks want{5, 5, 5, 5, 5, 5};
            (side ? want.playerForks : want.programForks) += c.dForks;
            (side ? want.playerLines : want.programLines) += c.dLines;
            (side ? want.playerWins : want.programWins) += c.dWins;
            EXPECT_EQ(p.MarkCounts(), want);
        }
}

TEST(Marks, OccupiedCellsNeverChange) {
    for (Op op : {Op::Fork, Op::Line, Op::Win, Op::Unmark})
        for (int weight : {120, 7120, 8120, 10000}) {
            Position p(17, 5);
            p.Put("4,4", false);
            p.SetWeight(4, 4, true, weight);
            Apply(p.g, op, 4, 4, true);
            EXPECT_EQ(p.Weight(4, 4, true), weight);
            EXPECT_EQ(p.MarkCounts(), Marks{});
        }
}

TEST(Marks, MarkedTwiceCountsOnce) {
    Position p(17, 3);
    p.SetWeight(3, 3, true, 120);
    p.g.MarkWinCell(3, 3, true);
    p.g.MarkWinCell(3, 3, true);
    p.g.MarkLineCell(3, 3, true);
    p.g.MarkForkCell(3, 3, true);
    EXPECT_EQ(p.Weight(3, 3, true), 10000);
    EXPECT_EQ(p.MarkCounts(), (Marks{0, 0, 1, 0, 0, 0}));
}

TEST(Marks, CellsOutsideTheStorageAreIgnored) {
    Position p(21, 5);
    for (auto [x, y] : {std::pair{-1, -1}, {-2, 5}, {5, -2}, {25, 3}, {3, 25}, {1000, -1000}}) {
        p.g.MarkForkCell(x, y, true);
        p.g.MarkLineCell(x, y, true);
        p.g.MarkWinCell(x, y, false);
        p.g.UnmarkCell(x, y, false);
    }
    EXPECT_EQ(p.MarkCounts(), Marks{});
    // A cell beyond the board but inside the storage is treated like a free cell.
    p.g.MarkWinCell(22, 3, true);
    EXPECT_EQ(p.Weight(22, 3, true), 10000);
}

TEST(Marks, ClearLineMarksTreatsCellsThreeToSixInOrder) {
    Position p(17, 3);
    CLine line;
    const int cells[7][2] = {{5, 8}, {6, 8}, {7, 8}, {4, 8}, {8, 8}, {3, 8}, {4, 8}};
    for (int k = 0; k < 7; ++k) line.m_anCells[k][0] = cells[k][0], line.m_anCells[k][1] = cells[k][1];
    p.SetWeight(4, 8, true, 8100).SetWeight(8, 8, true, 7100).SetWeight(3, 8, true, 10000);
    p.SetWeight(5, 8, true, 8100);  // a ball cell of the line: not cleared
    p.SetWeight(4, 8, false, 8100);
    SetCounters(p.g, 3);
    p.g.ClearLineMarks(line, true);
    EXPECT_EQ(p.Weight(4, 8, true), 100);  // twice in the line, taken off once
    EXPECT_EQ(p.Weight(8, 8, true), 100);
    EXPECT_EQ(p.Weight(3, 8, true), 10000);
    EXPECT_EQ(p.Weight(5, 8, true), 8100);
    EXPECT_EQ(p.Weight(4, 8, false), 8100);
    EXPECT_EQ(p.MarkCounts(), (Marks{2, 2, 3, 3, 3, 3}));
}

TEST(Marks, ClearLineMarksIgnoresUnsetAndStrayCells) {
    Position p(17, 3);
    CLine line;  // all cells unset
    line.m_anCells[5][0] = 99;
    line.m_anCells[5][1] = 3;
    p.g.ClearLineMarks(line, true);
    EXPECT_EQ(p.MarkCounts(), Marks{});
}

}  // namespace
