// Positions written as data for the analysis and bookkeeping tests.
//
// A position is a size, a level and balls. Balls are written as text, "5,8 6,8 7,8"
// (x,y pairs separated by blanks; negative coordinates allowed where a cell may lie off the
// board). Two ways to put them on the board:
//  - Play / Game / Sides: each ball goes through the complete bookkeeping of the main window,
//    in its two orders (player: landing, reviews, five, influence, analyses, then the reach of
//    every cell; program: landing, reviews, five, reach, influence, analyses). A five stops
//    the game as the window does; later balls, and balls on occupied cells, are ignored.
//  - Put: only the ball flag, the three weights -50000, the cell's coordinates and the move
//    record; no analysis. For testing one operation on its own.
// Read-back helpers give weights, the six counters, the record counts and records as text,
// so that a case is one row of a table.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/Game.h"

// Cells print as "x,y" in the tests' messages.
inline void PrintTo(const CPoint& c, std::ostream* os) { *os << c.x << ',' << c.y; }

namespace pos {

using XY = CPoint;

// "5,8 6,8" -> {{5,8},{6,8}}. Blanks, tabs and ';' separate cells.
std::vector<XY> Cells(std::string_view text);
// {{5,8},{6,8}} -> "5,8 6,8".
std::string Text(const std::vector<XY>& cells);

// The six mark counters, player's three then program's three.
struct Marks {
    int playerForks = 0, playerLines = 0, playerWins = 0;
    int programForks = 0, programLines = 0, programWins = 0;
    bool operator==(const Marks&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Marks& m);

// Numbers of records of one side.
struct Counts {
    int moves = 0, pairs = 0, axes = 0, lines = 0, attacks = 0, planes = 0;
    bool operator==(const Counts&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Counts& c);

// Records as text, for compact expectations.
// Line: "b0 b1 b2 | c3 c4 c5 c6" plus flags, e.g. "5,8 6,8 7,8 | 4,8 8,8 3,8 9,8".
std::string LineCells(const CLine& line);
// Line flags: any of "gap1 gap2 closed short exact dead", blank-separated, "" for none.
std::string LineFlags(const CLine& line);
// Axis: "e0 e1 e2 e3 | spare | A B", e.g. "6,8 9,8 5,8 10,8 | -1,8 | 11,8 4,8".
std::string AxisCells(const CAxis& axis);
// Plane: "P0 P1 ... P7".
std::string PlaneCells(const CPlane& plane);
// Attack: "fourth | win1 win2", e.g. "4,8 | 3,8 8,8".
std::string AttackCells(const CAttack& attack);

class Position {
public:
    // A running new game of the given size and level, player to move.
    explicit Position(int size = 17, int level = 3);

    CGame g;

    // Full bookkeeping of one ball. Returns FindFive's index, or -2 when the ball is ignored
    // (game over, cell occupied or off the board).
    int Play(int x, int y, bool bPlayer);
    // Alternating balls, the player first.
    Position& Game(std::string_view alternating);
    // Two lists interleaved: player[0], program[0], player[1], ...; the longer list goes on
    // alone at its end.
    Position& Sides(std::string_view player, std::string_view program);

    // Raw balls: flag, weights -50000, coordinates, move record. Nothing else.
    Position& Put(std::string_view cells, bool bPlayer);
    // Sets a side weight directly (marks, bonuses) without touching the counters.
    Position& SetWeight(int x, int y, bool bPlayer, int weight);

    int Weight(int x, int y, bool bPlayer) const;
    Marks MarkCounts() const;
    Counts RecordCounts(bool bPlayer) const;
    // Both sides' record counts and the six counters on one line, for counts-as-data tables:
    // "P m1 p0 x0 l0 a0 s0 | O m1 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0".
    std::string Signature() const;
    // Sum of a side's weights over the free cells in play.
    int InfluenceSum(bool bPlayer) const;

    // The five the bookkeeping found: side (1 player, 2 program, 0 none), attack index, and
    // the ball count when it was found.
    int fiveSide = 0;
    int fiveIndex = -1;
    int fiveAtBall = -1;
    int ballsPlayed = 0;
};

}  // namespace pos
