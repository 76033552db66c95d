// The engine's own search: the shapes of lines, forced wins on positions with known answers
// for either side, and moves that are always legal and never late.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "search/Search.h"

namespace {

using search::CBoard;
using search::kBlack;
using search::kWhite;

// Rows of a board, y downwards: 'x' black, 'o' white, '.' free.
CBoard Board(const std::vector<std::string>& rows, int toMove) {
    CBoard b(static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] != '.') b.Play(CBoard::Index(x, y), rows[y][x] == 'x' ? kBlack : kWhite);
    b.SetToMove(toMove);
    return b;
}

// The same position with the colours swapped.
std::vector<std::string> Swapped(std::vector<std::string> rows) {
    for (auto& r : rows)
        for (char& c : r) c = c == 'x' ? 'o' : c == 'o' ? 'x' : c;
    return rows;
}

TEST(SearchShapes, AStoneOnALineMakesTheShapeItsNeighboursAllow) {
    struct Case {
        const char* line;  // the stone goes on '*'
        search::Shape shape;
    } const kCases[] = {
        {"...xx*xx...", search::kFive},   {"...xxx*x...", search::kFive},       {"....xx*x....", search::kOpenFour},
        {"...oxx*x....", search::kFour},  {"...x.x*x....", search::kFour},      {"....x*x.....", search::kOpenThree},
        {"...ox*x.....", search::kThree}, {"...x.*x.....", search::kOpenThree}, {"....o*x..o..", search::kNone},
        {"......*.....", search::kOne},   {"....ox*xo...", search::kNone},      {"...o.x*x.o..", search::kThree},
    };
    for (const Case& c : kCases) {
        const std::string line = c.line;
        std::vector<std::string> rows(15, std::string(15, '.'));
        const int at = static_cast<int>(line.find('*'));
        for (int x = 0; x < static_cast<int>(line.size()); ++x)
            if (line[x] != '*') rows[7][x] = line[x];
        const CBoard b = Board(rows, kBlack);
        EXPECT_EQ(b.ShapeAt(CBoard::Index(at, 7), kBlack, 0), c.shape) << c.line;
    }
}

// The four lines of a cell together: the threat a stone there makes.
TEST(SearchShapes, TheFourLinesMakeOneThreat) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // the stone goes on (7, 7)
        search::Threat threat;
    } const kCases[] = {
        {"open four", {".....xx.x......", "...............", "..............."}, search::kMakesWin},
        {"two fours",
         {"....xxx.o......", ".......x.......", ".......x.......", ".......x.......", "..............."},
         search::kMakesWin},
        {"four and three",
         {"....oxx.x......", ".......x.......", ".......x.......", "...............", "..............."},
         search::kMakesFourThree},
        {"two threes",
         {".....xx........", ".......x.......", ".......x.......", "...............", "..............."},
         search::kMakesDoubleThree},
        {"a four", {"....oxx.x......", "...............", "..............."}, search::kMakesFour},
        {"a three", {".....xx........", "...............", "..............."}, search::kMakesThree},
        {"nothing", {".....x.........", "...............", "..............."}, search::kQuiet},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> rows(15, std::string(15, '.'));
        for (size_t k = 0; k < c.rows.size(); ++k) rows[7 + k] = c.rows[k];
        const CBoard b = Board(rows, kBlack);
        EXPECT_EQ(b.ThreatAt(CBoard::Index(7, 7), kBlack), c.threat) << c.name;
        EXPECT_EQ(b.ThreatAt(CBoard::Index(7, 7), kWhite), search::kQuiet) << c.name;
    }
}

// The shapes and sums kept stone by stone are those of the same stones placed on a new board,
// after any mix of stones placed and taken back, walls included.
TEST(SearchShapes, KeptUpToDateAsFromScratch) {
    std::mt19937 gen(11);
    for (const int n : {5, 9, 15, 32}) {
        CBoard b(n);
        std::uniform_int_distribution<int> cell(0, n * n - 1);
        for (int step = 0; step < 400; ++step) {
            if (b.Stones() > 0 && (gen() % 3 == 0 || b.Stones() >= n * n - 1)) {
                b.Undo();
            } else {
                int i;
                do i = CBoard::Index(cell(gen) % n, cell(gen) / n);
                while (!b.Free(i));
                b.Play(i, 1 + static_cast<int>(gen() % 2));
            }
            if (step % 37 != 0) continue;
            CBoard fresh(n);
            for (const int i : b.History()) fresh.Play(i, b.At(i));
            for (const int side : {kBlack, kWhite}) {
                ASSERT_EQ(b.EvalSum(side), fresh.EvalSum(side)) << n << " step " << step;
                ASSERT_EQ(b.Fives(side), fresh.Fives(side));
                ASSERT_EQ(b.Fours(side), fresh.Fours(side));
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x) {
                        const int i = CBoard::Index(x, y);
                        if (!b.Free(i)) continue;
                        ASSERT_EQ(b.Value(i, side), fresh.Value(i, side));
                        ASSERT_EQ(b.Near(i), fresh.Near(i));
                        for (int d = 0; d < 4; ++d) ASSERT_EQ(b.ShapeAt(i, side, d), fresh.ShapeAt(i, side, d));
                    }
            }
            EXPECT_EQ(b.Hash(), fresh.Hash());
        }
    }
}

struct KnownWin {
    const char* name;
    std::vector<std::string> rows;
    bool bFours, bThrees;             // a win by fours; a win with threes allowed
    std::vector<search::Move> first;  // the winning first moves, when known and few
};
void PrintTo(const KnownWin& p, std::ostream* os) { *os << p.name; }

const std::vector<std::string> kFourThenOpenFour = {
    "...............", "...............", "...............", "...............", "...............",
    "...............", ".......o.......", ".......x.......", ".......x.......", ".......x.......",
    "........xx.....", "...............", "...............", "...............", "o.............o",
};
const std::vector<std::string> kDoubleFour = {
    "...............", "...............", "...............", "...............", "...............",
    "....oxxx.......", "........x......", "........x......", "........x......", "........o......",
    "...............", "...............", "...............", "...............", "o.o...........o",
};
const std::vector<std::string> kDoubleThree = {
    "...............", "...............", "...............", "...............", "...............",
    ".......x.......", ".......x.......", ".....xx........", "...............", "...............",
    "...............", "...............", "...............", "o.............o", "o.............o",
};
const std::vector<std::string> kNothing = {
    "...............", "...............", "...............", "...............", "...............",
    "...............", "......o........", ".......x.......", "........o......", ".......x.......",
    "...............", "...............", "...............", "...............", "...............",
};
const KnownWin kPositions[] = {
    {"FourThenOpenFour", kFourThenOpenFour, true, true, {{7, 10}}},
    {"DoubleFour", kDoubleFour, true, true, {{8, 5}}},
    {"DoubleThree", kDoubleThree, false, true, {}},
    {"Nothing", kNothing, false, false, {}},
};

class ForcedWins : public testing::TestWithParam<KnownWin> {};

// The proof a side has or has not, with every budget large enough for these small positions.
search::Proof Proof(const std::vector<std::string>& rows, int side, bool bThrees) {
    CBoard b = Board(rows, side);
    return search::ProveWin(b, bThrees, 2000000).proof;
}

// Plays the line out: the attacker's and the defender's moves alternate on free points,
// and the attacker's last move leaves a five or a win no defence stops.
void CheckLine(CBoard b, const std::vector<search::Move>& line, int attacker) {
    ASSERT_FALSE(line.empty());
    int side = attacker;
    for (const search::Move& m : line) {
        ASSERT_TRUE(b.OnBoard(m.x, m.y));
        ASSERT_TRUE(b.Free(CBoard::Index(m.x, m.y))) << m.x << "," << m.y;
        b.Play(CBoard::Index(m.x, m.y), side);
        side = search::Other(side);
    }
    EXPECT_EQ(line.size() % 2, 1u) << "the attacker moves last";
    int cells[2];
    EXPECT_TRUE(b.LastMadeFive() || b.FiveCells(attacker, cells, 2) >= 2);
}

TEST_P(ForcedWins, FoundForEitherSideWhereTheyExist) {
    const KnownWin& p = GetParam();
    for (const bool bSwap : {false, true}) {
        const int attacker = bSwap ? kWhite : kBlack;
        const auto rows = bSwap ? Swapped(p.rows) : p.rows;
        SCOPED_TRACE(bSwap ? "white attacks" : "black attacks");
        CBoard b = Board(rows, attacker);
        const auto fours = search::ForcedWin(b, false);
        CBoard b2 = Board(rows, attacker);
        const auto threes = search::ForcedWin(b2, true);
        EXPECT_EQ(!fours.empty(), p.bFours);
        EXPECT_EQ(!threes.empty(), p.bThrees);
        if (!fours.empty()) CheckLine(Board(rows, attacker), fours, attacker);
        if (!threes.empty()) CheckLine(Board(rows, attacker), threes, attacker);
        if (!p.first.empty() && !threes.empty()) {
            EXPECT_NE(std::find(p.first.begin(), p.first.end(), threes.front()), p.first.end())
                << threes.front().x << "," << threes.front().y;
        }
        // The board comes back as it was.
        EXPECT_EQ(b.Hash(), Board(rows, attacker).Hash());
        // The defender has no forced win of its own here.
        CBoard d = Board(rows, search::Other(attacker));
        EXPECT_TRUE(search::ForcedWin(d, false).empty());
        // The full search plays a winning first move.
        if (!p.first.empty()) {
            search::CSearch s;
            CBoard t = Board(rows, attacker);
            const search::Result r = s.Think(t, {0, 20000});
            EXPECT_TRUE(r.bForcedWin);
            EXPECT_NE(std::find(p.first.begin(), p.first.end(), r.move), p.first.end());
        }
    }
}

// A win stays a win along its own line: after each pair of the attacker's move and the
// defender's reply the attacker still has a proved win, to the five.
TEST_P(ForcedWins, PersistsAlongItsOwnLine) {
    const KnownWin& p = GetParam();
    if (!p.bThrees) return;
    for (const bool bSwap : {false, true}) {
        const int attacker = bSwap ? kWhite : kBlack;
        CBoard b = Board(bSwap ? Swapped(p.rows) : p.rows, attacker);
        const search::Proved first = search::ProveWin(b, true, 2000000);
        ASSERT_EQ(first.proof, search::Proof::Win);
        const auto line = first.line;
        for (size_t k = 0; k + 2 < line.size(); k += 2) {
            b.Play(CBoard::Index(line[k].x, line[k].y), attacker);
            b.Play(CBoard::Index(line[k + 1].x, line[k + 1].y), search::Other(attacker));
            b.SetToMove(attacker);
            const search::Proved then = search::ProveWin(b, true, 2000000);
            EXPECT_EQ(then.proof, search::Proof::Win) << "after move " << k + 2;
            if (then.proof == search::Proof::Win) CheckLine(b, then.line, attacker);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Known, ForcedWins, testing::ValuesIn(kPositions),
                         [](const testing::TestParamInfo<KnownWin>& info) { return std::string(info.param.name); });

// An open three and what each side can prove around it: the attacker wins at once, the defender
// has nothing, and once blocked at an end the three gives only a four that is blocked too; a
// stone played elsewhere leaves the win standing.
TEST(ForcedWinDefences, AnOpenThreeBlockedAndLeftAlone) {
    std::vector<std::string> rows = {
        "...............", "...............", "...............", "...............", "...............",
        "...............", "...............", ".....xxx.......", "...............", "...............",
        "...............", "...............", "...............", "...............", "o.............o",
    };
    rows[0][14] = 'o';
    for (const bool bSwap : {false, true}) {
        SCOPED_TRACE(bSwap ? "white attacks" : "black attacks");
        const int a = bSwap ? kWhite : kBlack, d = search::Other(a);
        const auto open = bSwap ? Swapped(rows) : rows;
        EXPECT_EQ(Proof(open, a, false), search::Proof::Win);
        EXPECT_EQ(Proof(open, d, true), search::Proof::NoWin);
        auto blocked = rows, elsewhere = rows;
        blocked[7][4] = 'o';
        elsewhere[2][2] = 'o';
        if (bSwap) blocked = Swapped(blocked), elsewhere = Swapped(elsewhere);
        EXPECT_EQ(Proof(blocked, a, false), search::Proof::NoWin);
        EXPECT_EQ(Proof(blocked, a, true), search::Proof::NoWin);
        EXPECT_EQ(Proof(elsewhere, a, true), search::Proof::Win);
        // A budget that cannot finish the tree says so instead of claiming there is no win.
        CBoard b = Board(blocked, a);
        EXPECT_EQ(search::ProveWin(b, true, 1).proof, search::Proof::Unknown);
    }
}

// A win by fours of the other side's, a four that makes an open three at (10, 12): the side to
// move has no win of its own, and its move must leave the other side without a win by fours.
TEST(ForcedWinDefences, TheSearchStopsAFourThree) {
    const std::vector<std::string> rows = {
        "...............", "...............", "...............", "...............", "...............",
        "...............", "...............", "...............", "...............", "...............",
        "..xx......o....", "..........o....", "......xooo.....", "...............", "...............",
    };
    for (const bool bSwap : {false, true}) {
        SCOPED_TRACE(bSwap ? "colours swapped" : "as drawn");
        const auto r = bSwap ? Swapped(rows) : rows;
        const int x = bSwap ? kWhite : kBlack, o = search::Other(x);
        EXPECT_EQ(Proof(r, o, false), search::Proof::Win);
        EXPECT_EQ(Proof(r, x, true), search::Proof::NoWin);
        search::CSearch s;
        CBoard b = Board(r, x);
        const search::Result res = s.Think(b, {0, 30000});
        b.Play(CBoard::Index(res.move.x, res.move.y), x);
        b.SetToMove(o);
        EXPECT_EQ(search::ProveWin(b, false, 2000000).proof, search::Proof::NoWin) << res.move.x << "," << res.move.y;
    }
}

TEST(Search, TakesItsFiveBeforeBlockingOne) {
    const std::vector<std::string> rows = {
        "...............", "...............", "...............", "...............", "...............",
        "...............", "...............", "...xxxx........", "...............", "...............",
        ".....oooo......", "...............", "...............", "...............", "...............",
    };
    for (const bool bSwap : {false, true}) {
        const int a = bSwap ? kWhite : kBlack;
        search::CSearch s;
        CBoard b = Board(bSwap ? Swapped(rows) : rows, a);
        const search::Result r = s.Think(b, {0, 20000});
        EXPECT_TRUE(r.bForcedWin);
        EXPECT_TRUE(r.move == (search::Move{2, 7}) || r.move == (search::Move{7, 7})) << r.move.x << "," << r.move.y;
    }
}

TEST(Search, BlocksTheOnlyDefenceAtOnce) {
    // White has an open three; black has nothing: black must block at one of its ends.
    const std::vector<std::string> rows = {
        "...............", "...............", "...............", "...............", "...............",
        "...............", "...............", ".....ooo.......", "...............", "...x...........",
        "...............", "..........x....", "...............", "...............", "...............",
    };
    search::CSearch s;
    CBoard b = Board(rows, kBlack);
    const search::Result r = s.Think(b, {0, 20000});
    const std::vector<search::Move> blocks = {{4, 7}, {8, 7}, {3, 7}, {9, 7}};
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), r.move), blocks.end()) << r.move.x << "," << r.move.y;
    // A four of white's: the one point is answered without a search.
    CBoard f = Board(rows, kWhite);
    f.Play(CBoard::Index(8, 7), kWhite);
    f.Play(CBoard::Index(4, 7), kBlack);
    f.Play(CBoard::Index(0, 0), kWhite);
    const search::Result g = s.Think(f, {0, 20000});
    EXPECT_TRUE(g.bOnlyMove);
    EXPECT_EQ(g.move, (search::Move{9, 7}));
}

// Random positions of every size, some nearly full: the move is always a free point.
TEST(Search, NeverAnswersAnIllegalMove) {
    std::mt19937 gen(5);
    for (const int n : {5, 6, 7, 10, 15, 20, 23, 32}) {
        for (const int fill : {0, 1, 30, 60, 90, 99}) {
            CBoard b(n);
            std::vector<int> free;
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y) free.push_back(CBoard::Index(x, y));
            std::shuffle(free.begin(), free.end(), gen);
            const int stones = std::min<int>(n * n - 1, n * n * fill / 100);
            int side = kBlack;
            for (int k = 0; k < stones; ++k) {
                b.Play(free[k], side);
                side = search::Other(side);
            }
            search::CSearch s;
            const search::Result r = s.Think(b, {0, 3000, 64, 1 << 16});
            SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(n) + ", " + std::to_string(stones) + " stones");
            ASSERT_TRUE(b.OnBoard(r.move.x, r.move.y));
            EXPECT_TRUE(b.Free(CBoard::Index(r.move.x, r.move.y)));
            EXPECT_EQ(b.Stones(), stones);
        }
    }
}

// A clock of its own that moves on a little each time it is read, so that no machine's
// speed changes the outcome.
struct FakeClock {
    int64_t now = 1000000;
    int64_t step;
    search::Clock Get() {
        return [this] { return now += step; };
    }
};

TEST(Search, NeverThinksPastItsTime) {
    const std::vector<std::string> rows = {
        "...............", "...............", "...............", "...............", "...............",
        "...............", "......o........", "......xx.......", "......ox.......", ".....x.o.......",
        "...............", "...............", "...............", "...............", "...............",
    };
    for (const int64_t step : {1, 7, 50, 400}) {
        for (const int64_t limit : {1, 100, 1000, 20000, 200000}) {
            FakeClock clock{1000000, step};
            search::CSearch s(clock.Get());
            CBoard b = Board(rows, kBlack);
            const int64_t start = clock.now;
            const search::Result r = s.Think(b, {limit, 0});
            // Time passes here only when the clock is read: past the limit, the search stops at
            // its next look at the clock, and only the reads that tell the time taken follow.
            EXPECT_LE(clock.now - start, limit + 4 * step) << "step " << step << " limit " << limit;
            EXPECT_TRUE(b.Free(CBoard::Index(r.move.x, r.move.y)));
        }
    }
}

}  // namespace
