// The rules of exactly five and renju: who a five wins for, renju's forbidden points for black
// on positions with known answers, and the board's shapes under each rule agreeing with a
// plain reading of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "search/Board.h"
#include "search/Rules.h"

namespace {

using search::CBoard;
using search::kBlack;
using search::kWhite;
using search::Rule;

// A diagram drawn at (2, 2) of a 15 x 15 board, y downwards: 'X' black, 'O' white, '.' free,
// and free cells marked with what black's stone there is: 'f' forbidden, 'a' allowed,
// 'w' allowed and a win, 'n' no win (an overline: forbidden under renju).
struct Diagram {
    CBoard board;
    std::vector<std::pair<int, char>> marks;  // cell, mark
};

Diagram Draw(const std::vector<std::string>& rows, Rule rule = Rule::Renju) {
    Diagram d{CBoard(15, rule), {}};
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const int i = CBoard::Index(x + 2, y + 2);
            const char c = rows[y][x];
            if (c == 'X' || c == 'O')
                d.board.Play(i, c == 'X' ? kBlack : kWhite);
            else if (c != '.')
                d.marks.push_back({i, c});
        }
    d.board.SetToMove(kBlack);
    return d;
}

std::string Where(int i) {
    return "(" + std::to_string(CBoard::X(i) - 2) + "," + std::to_string(CBoard::Y(i) - 2) + ")";
}

TEST(RenjuForbidden, KnownPositions) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    } const kCases[] = {
        // The rows drawn as the board's, one a line.
        // clang-format off
        {"double three: two open threes at once",
         {".........",
          ".........",
          "....X....",
          "....X....",
          "..XXf....",
          ".........",
          "........."}},
        {"double three of split threes",
         {".........",
          ".X.......",
          ".........",
          "...X.....",
          ".XX.f....",
          ".........",
          "........."}},
        {"a three closed at one end is no three: one three only",
         {".........",
          "....X....",
          "....X....",
          ".OXXa....",
          ".........",
          "........."}},
        {"false three: its straight four needs (5,4), itself a four and two threes",
         {".........",
          ".........",
          "....X..X.",
          "....X.X..",
          "O.XXaf...",
          ".........",
          ".....X...",
          ".....X...",
          "........."}},
        {"the same without the stones that make (5,4) forbidden: a double three",
         {".........",
          ".........",
          "....X....",
          "....X....",
          "O.XXf....",
          ".........",
          ".........",
          "........."}},
        {"double four in two lines",
         {"....O....",
          "....X....",
          "....X....",
          "....X....",
          "OXXXf....",
          ".........",
          "........."}},
        {"double four in one line",
         {".........",
          ".........",
          "X.XfX.X..",
          ".........",
          "........."}},
        {"double four in one line, the other spacing",
         {".........",
          ".........",
          "XX.fX.XX.",
          ".........",
          "........."}},
        {"double four in one line closed by white at both ends",
         {".........",
          "OX.XfX.XO",
          "........."}},
        {"a straight four alone: allowed",
         {".........",
          "..XXaX...",
          "........."}},
        {"a straight four and an open three: allowed",
         {".........",
          "....X....",
          "....X....",
          ".XXXa....",
          ".........",
          "........."}},
        {"a four and a three: allowed",
         {".........",
          "....X....",
          "....X....",
          "OXXXa....",
          ".........",
          "........."}},
        {"a four and a split three: allowed",
         {".........",
          "....X....",
          ".........",
          "....X....",
          "OXXXa....",
          ".........",
          "........."}},
        {"an overline: six in a row is forbidden and wins nothing",
         {".........",
          ".XXXnXX..",
          "........."}},
        {"seven in a row",
         {".........",
          "XXXnXXX..",
          "........."}},
        {"exactly five wins even with an overline in another line",
         {".........",
          "....X....",
          "....X....",
          "....X....",
          "XXXXw....",
          "....X....",
          "....X....",
          "........."}},
        {"exactly five wins over a double four",
         {"....O....",
          "....X....",
          "....X....",
          "....X....",
          "XXXXw....",
          ".........",
          "........."}},
        {"one open three and one closed: allowed",
         {"....O....",
          "....X....",
          "....X....",
          "..XXa.O..",
          ".........",
          "........."}},
        // clang-format on
    };
    for (const Case& c : kCases) {
        const Diagram d = Draw(c.rows);
        const std::vector<int> all = search::ForbiddenCells(d.board);
        ASSERT_FALSE(d.marks.empty()) << c.name;
        for (const auto& [cell, mark] : d.marks) {
            const bool forbidden = mark == 'f' || mark == 'n';
            EXPECT_EQ(search::IsForbidden(d.board, cell), forbidden) << c.name << " at " << Where(cell);
            EXPECT_EQ(d.board.Forbidden(cell), forbidden) << c.name << ", the board's reading, at " << Where(cell);
            EXPECT_EQ(std::count(all.begin(), all.end(), cell), forbidden ? 1 : 0) << c.name << " at " << Where(cell);
            EXPECT_EQ(search::MakesWin(d.board, cell, kBlack, Rule::Renju), mark == 'w')
                << c.name << " at " << Where(cell);
        }
    }
}

TEST(RulesFive, EachRuleWinsByItsOwnFive) {
    struct Case {
        const char* line;  // the stone goes on '*'
        int side;
        bool free, exact, renju;
    } const kCases[] = {
        {"..XX*XX..", kBlack, true, true, true},    {"..OO*OO..", kWhite, true, true, true},
        {".XXX*XX..", kBlack, true, false, false},  {".OOO*OO..", kWhite, true, false, true},
        {"XXXX*XXXX", kBlack, true, false, false},  {"OOOO*OOOO", kWhite, true, false, true},
        {"..XX*X...", kBlack, false, false, false}, {"OXXX*XO..", kBlack, true, true, true},
        {"XOXX*XXOX", kBlack, true, true, true},    {".XXXX*X..", kBlack, true, false, false},
    };
    for (const Case& c : kCases) {
        const std::string line = c.line;
        const int at = static_cast<int>(line.find('*'));
        for (const Rule rule : {Rule::Freestyle, Rule::Exact, Rule::Renju}) {
            CBoard b(15, rule);
            for (int x = 0; x < static_cast<int>(line.size()); ++x)
                if (line[x] == 'X' || line[x] == 'O') b.Play(CBoard::Index(x + 3, 7), line[x] == 'X' ? kBlack : kWhite);
            const bool want = rule == Rule::Freestyle ? c.free : rule == Rule::Exact ? c.exact : c.renju;
            const int cell = CBoard::Index(at + 3, 7);
            EXPECT_EQ(search::MakesWin(b, cell, c.side, rule), want) << c.line << " rule " << static_cast<int>(rule);
            // The board's shapes say the same, and so does the stone once played.
            EXPECT_EQ(b.Best(cell, c.side) == search::kFive, want) << c.line << " rule " << static_cast<int>(rule);
            b.Play(cell, c.side);
            EXPECT_EQ(b.LastMadeFive(), want) << c.line << " rule " << static_cast<int>(rule);
            EXPECT_EQ(search::LastMadeWin(b, rule), want) << c.line << " rule " << static_cast<int>(rule);
        }
    }
}

TEST(RulesFive, TheRuleNumbersOfTheProtocol) {
    EXPECT_EQ(search::RuleOf(0), Rule::Freestyle);
    EXPECT_EQ(search::RuleOf(1), Rule::Exact);
    EXPECT_EQ(search::RuleOf(2), Rule::Freestyle);  // a continuous game
    EXPECT_EQ(search::RuleOf(3), Rule::Exact);
    EXPECT_EQ(search::RuleOf(4), Rule::Renju);
    EXPECT_EQ(search::RuleOf(5), Rule::Renju);
    EXPECT_EQ(search::RuleOf(6), Rule::Renju);
    EXPECT_EQ(search::RuleOf(-1), Rule::Freestyle);
    for (int n = -1; n < 9; ++n) EXPECT_EQ(search::KnownRule(n), n == 0 || n == 1 || n == 4) << n;
}

// Random games near the centre: the board kept stone by stone (stones taken back too) tells the
// fives of each rule and black's forbidden points exactly as a fresh reading of the cells does.
TEST(RulesFive, TheBoardKeepsEachRuleAsTheLinesSay) {
    std::mt19937 gen(28);
    int forbiddenSeen = 0;
    for (const Rule rule : {Rule::Exact, Rule::Renju}) {
        for (int game = 0; game < 30; ++game) {
            CBoard b(15, rule);
            int side = kBlack;
            for (int move = 0; move < 60; ++move) {
                int i;
                do i = CBoard::Index(3 + static_cast<int>(gen() % 9), 3 + static_cast<int>(gen() % 9));
                while (!b.Free(i));
                b.Play(i, side);
                side = search::Other(side);
                if (move % 7 == 6) b.Undo(), side = search::Other(side);
                for (int y = 0; y < 15; ++y)
                    for (int x = 0; x < 15; ++x) {
                        const int c = CBoard::Index(x, y);
                        if (!b.Free(c)) continue;
                        for (const int s : {kBlack, kWhite})
                            ASSERT_EQ(b.Best(c, s) == search::kFive, search::MakesWin(b, c, s, rule))
                                << "rule " << static_cast<int>(rule) << " game " << game << " move " << move;
                        if (rule == Rule::Renju) {
                            const bool f = search::IsForbidden(b, c);
                            forbiddenSeen += f;
                            ASSERT_EQ(b.Forbidden(c), f)
                                << "game " << game << " move " << move << " at " << x << "," << y;
                        }
                    }
            }
        }
    }
    EXPECT_GT(forbiddenSeen, 20);  // the games come near enough to forbidden points to test them
}

}  // namespace
