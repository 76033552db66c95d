// The move-choice rules as small positions: the slot lists, every threshold and tie rule of
// both methods, their look-aheads, and what the program plays when a list stays empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "opponent/Opponent.h"
#include "platform/Random.h"
#include "support/Position.h"

namespace {

using opponent::CFourSlots;
using opponent::CRankedSlots;

std::string SlotText(const opponent::CSlot& s) {
    if (!s.Filled()) return "-";
    return std::to_string(s.m_nValue) + "@" + std::to_string(s.m_nX) + "," + std::to_string(s.m_nY);
}

template <class L>
std::string ListText(const L& list, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += (k ? " " : "") + SlotText(list.m_aSlots[k]);
    return out;
}

// A seed whose first draws, taken as r / 32768 * 2, give the wanted halves (0 or 1).
uint32_t SeedWithHalves(std::vector<int> halves) {
    for (uint32_t seed = 1;; ++seed) {
        platform::Srand(seed);
        bool ok = true;
        for (int h : halves) ok = ok && (platform::Rand() >= 16384 ? 1 : 0) == h;
        if (ok) return seed;
    }
}

// ---- The slot lists.

TEST(FourSlots, OfferOverwritesTheFirstSmallerSlot) {
    struct Row {
        std::vector<int> offers;
        const char* slots;
    } rows[] = {
        // Not a sorted top four: 9 overwrites 5, and 7 is later overwritten by the second 9.
        {{5, 9, 7, 9, 3}, "9@1,0 9@3,0 3@4,0 -"},     {{1, 2, 3, 4}, "4@3,0 - - -"},
        {{4, 3, 2, 1}, "4@0,0 3@1,0 2@2,0 1@3,0"},    {{4, 3, 2, 1, 5}, "5@4,0 3@1,0 2@2,0 1@3,0"},
        {{4, 4, 4, 4, 4}, "4@0,0 4@1,0 4@2,0 4@3,0"}, {{0, -3, 6}, "6@2,0 - - -"},  // nothing at or below 0 is kept
    };
    for (const Row& r : rows) {
        CFourSlots list;
        for (size_t i = 0; i < r.offers.size(); ++i) list.Offer(r.offers[i], static_cast<int>(i), 0);
        EXPECT_EQ(ListText(list, 4), r.slots);
    }
}

TEST(FourSlots, RandomPickAmongTiesOfSlotZero) {
    CFourSlots list;
    for (int v : {5, 9, 7, 9, 3}) list.Offer(v, v, 0);
    // Two slots hold 9: r < 16384 picks slot 0, r >= 16384 slot 1; the 3 never takes part.
    platform::Srand(SeedWithHalves({0}));
    EXPECT_EQ(list.PickTie(), 0);
    platform::Srand(SeedWithHalves({1}));
    EXPECT_EQ(list.PickTie(), 1);
    std::set<int> seen;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        platform::Srand(seed * 2654435761u);
        seen.insert(list.PickTie());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    // An empty list picks nothing and draws no number.
    platform::Srand(7);
    EXPECT_EQ(CFourSlots().PickTie(), -1);
    const int next = platform::Rand();
    platform::Srand(7);
    EXPECT_EQ(platform::Rand(), next);
}

TEST(RankedSlots, InsertKeepsOrderAndTheEarlierOfEqualValues) {
    CRankedSlots list;
    for (auto [v, x] : std::vector<std::pair<int, int>>{{5, 0}, {9, 1}, {7, 2}, {9, 3}, {3, 4}, {0, 5}, {-1, 6}})
        list.Insert(v, x, 0);
    EXPECT_EQ(ListText(list, 6), "9@1,0 9@3,0 7@2,0 5@0,0 3@4,0 -");

    // Full list: a value not above the last slot is dropped, a larger one pushes the last out.
    CRankedSlots full;
    for (int i = 0; i < 49; ++i) full.Insert(100 - i, i, 1);
    full.Insert(52, 60, 1);  // equal to the last (100 - 48): dropped
    EXPECT_EQ(SlotText(full.m_aSlots[48]), "52@48,1");
    full.Insert(99, 61, 1);  // after the 99 already there
    EXPECT_EQ(SlotText(full.m_aSlots[1]), "99@1,1");
    EXPECT_EQ(SlotText(full.m_aSlots[2]), "99@61,1");
    EXPECT_EQ(SlotText(full.m_aSlots[48]), "53@47,1");

    // Ties of slot 0 over more than four slots.
    CRankedSlots ties;
    for (int i = 0; i < 6; ++i) ties.Insert(50, i, 2);
    ties.Insert(40, 9, 2);
    std::set<int> seen;
    for (uint32_t seed = 1; seed < 300; ++seed) {
        platform::Srand(seed * 2654435761u);
        seen.insert(ties.PickTie());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(RandomNeighbour, WindowShrinksToTheInnerSideNearEdges) {
    struct Row {
        int x1, y1;
        const char* window;  // every cell the draw can give, in scan order
    } rows[] = {
        {8, 8, "7,7 7,8 7,9 8,7 8,9 9,7 9,8 9,9"},
        {1, 8, "2,7 2,8 2,9"},
        {0, 8, "1,7 1,8 1,9"},
        {2, 8, "3,7 3,8 3,9"},
        {16, 8, "15,7 15,8 15,9"},
        {15, 8, "14,7 14,8 14,9"},
        {3, 13, "2,12 2,13 2,14 3,12 3,14 4,12 4,13 4,14"},
        {1, 16, "2,15"},
    };
    for (const Row& r : rows) {
        pos::Position p(17, 1);
        p.Put(std::to_string(r.x1) + "," + std::to_string(r.y1), true);
        std::set<std::pair<int, int>> seen;
        for (uint32_t seed = 1; seed < 400; ++seed) {
            platform::Srand(seed * 2654435761u);
            const CPoint c = opponent::RandomNeighbour(p.g, r.x1, r.y1);
            seen.insert({c.x, c.y});
        }
        std::vector<pos::XY> cells;
        for (auto [x, y] : seen) cells.push_back({x, y});
        EXPECT_EQ(pos::Text(cells), r.window) << "around " << r.x1 << "," << r.y1;
    }
    // The draw takes the collected cell r / 32768 * k.
    pos::Position p(17, 1);
    p.Put("8,8 7,7 7,8 7,9", true);  // four of the nine taken: k = 5, cells 8,7 8,9 9,7 9,8 9,9
    platform::Srand(1);
    const int r = platform::Rand();
    platform::Srand(1);
    const CPoint c = opponent::RandomNeighbour(p.g, 8, 8);
    const pos::XY expected[] = {{8, 7}, {8, 9}, {9, 7}, {9, 8}, {9, 9}};
    EXPECT_EQ((pos::XY{c.x, c.y}), expected[static_cast<int>(r / 32768.0 * 5)]);
    // No free cell in the window: nothing.
    p.Put("8,7 8,9 9,7 9,8 9,9", true);
    EXPECT_EQ(opponent::RandomNeighbour(p.g, 8, 8).x, -1);
}

// ---- Positions with weights written in: "x,y=player/program", other free cells weigh 0.

struct Setup {
    int level;
    const char* player;   // player's balls, oldest first
    const char* program;  // program's balls
    const char* weights;
    int lineMarks = 0;  // the player's line-mark counter, where a rule reads it
};

CGame Build(const Setup& s) {
    pos::Position p(17, s.level);
    p.Put(s.player, true);
    p.Put(s.program, false);
    std::istringstream in(s.weights);
    std::string item;
    while (in >> item) {
        int x = 0, y = 0, pw = 0, gw = 0;
        if (std::sscanf(item.c_str(), "%d,%d=%d/%d", &x, &y, &pw, &gw) != 4) ADD_FAILURE() << "bad weight " << item;
        p.SetWeight(x, y, true, pw).SetWeight(x, y, false, gw);
    }
    p.g.m_nPlayerLineMarks = s.lineMarks;
    p.g.m_field.m_bPlayerToMove = 0;
    return p.g;
}

struct ChoiceRow {
    const char* name;
    Setup setup;
    const char* expected;          // the cell, or the cells one of which the draw gives
    std::vector<int> halves = {};  // wanted halves of the first draws (ties of two)
};

std::string Choose(const CGame& g, bool high, const std::vector<int>& halves) {
    platform::Srand(halves.empty() ? 1 : SeedWithHalves(halves));
    const CCell& last = g.m_aPlayerMoves.back();
    const CPoint c = high ? opponent::ChooseHighLevelReply(g) : opponent::ChooseLowLevelReply(g, last.m_nX, last.m_nY);
    return pos::Text({{c.x, c.y}});
}

// Every cell the choice can give over many seeds, in scan order.
std::string ChooseAny(const CGame& g, bool high) {
    std::set<std::pair<int, int>> seen;
    const CCell& last = g.m_aPlayerMoves.back();
    for (uint32_t seed = 1; seed < 300; ++seed) {
        platform::Srand(seed * 2654435761u);
        const CPoint c =
            high ? opponent::ChooseHighLevelReply(g) : opponent::ChooseLowLevelReply(g, last.m_nX, last.m_nY);
        seen.insert({c.x, c.y});
    }
    std::vector<pos::XY> cells;
    for (auto [x, y] : seen) cells.push_back({x, y});
    return pos::Text(cells);
}

void CheckRows(const std::vector<ChoiceRow>& rows, bool high) {
    for (const ChoiceRow& r : rows) {
        const CGame g = Build(r.setup);
        const std::string want = r.expected;
        if (want.find(' ') != std::string::npos)
            EXPECT_EQ(ChooseAny(g, high), want) << r.name;
        else
            EXPECT_EQ(Choose(g, high, r.halves), want) << r.name;
    }
}

// Level 1: no look-ahead. Player's last two balls 8,8 and 9,8 (d2 = 1) unless said.
TEST(LowLevelReply, ThresholdsAndTies) {
    const char* near = "8,8 9,8";
    const char* far = "8,8 13,9";  // d2 = 26
    const char* prog = "0,16";
    CheckRows(
        {
            {"first ball: defending cell by sum, not by player weight", {1, "8,8", "", "3,3=100/0 4,4=90/50"}, "4,4"},
            {"first ball: offering loses a large sum behind a larger player weight",
             {1, "8,8", "", "2,2=50/5000 3,3=100/0 4,4=60/0"},
             "3,3"},
            {"first ball: tie of two, first draw low", {1, "8,8", "", "3,3=100/0 4,4=100/0"}, "3,3", {0}},
            {"first ball: tie of two, first draw high", {1, "8,8", "", "3,3=100/0 4,4=100/0"}, "4,4", {1}},
            {"attack tie takes the second draw", {1, near, prog, "3,3=100/0 10,10=0/500 12,12=0/500"}, "10,10", {1, 0}},
            {"attack tie takes the second draw, high",
             {1, near, prog, "3,3=100/0 10,10=0/500 12,12=0/500"},
             "12,12",
             {0, 1}},
            {"vO >= vD keeps the attack", {1, near, prog, "3,3=5000/0 12,12=0/6000"}, "12,12"},
            {"vD > 9000 and vO < 10000: defend", {1, near, prog, "3,3=9400/100 12,12=0/9400"}, "3,3"},
            {"vD > 9000 but vO >= 10000: complete the five", {1, near, prog, "3,3=10000/500 12,12=0/10000"}, "12,12"},
            {"vD 9001 defends", {1, near, prog, "3,3=9001/0 12,12=0/8000"}, "3,3"},
            {"vD 9000 is no urgency, vO 8000 >= 7000: attack", {1, near, prog, "3,3=9000/0 12,12=0/8000"}, "12,12"},
            {"vO 7000 is worth playing", {1, far, prog, "3,3=8000/0 12,12=0/7000"}, "12,12"},
            {"d2 25: defend", {1, "8,8 13,8", prog, "3,3=5000/0 12,12=0/4000"}, "3,3"},
            {"d2 26: a free neighbour of the last ball",
             {1, far, prog, "3,3=8000/0 12,12=0/6999"},
             "12,8 12,9 12,10 13,8 13,10 14,8 14,9 14,10"},
            {"one player ball: the attack stays", {1, "8,8", prog, "3,3=5000/0 12,12=0/4000"}, "12,12"},
            // What is left to this program: a list that stayed empty.
            {"no attacking cell: the defending one", {1, "8,8", prog, "3,3=5000/0"}, "3,3"},
            {"no defending cell: the attacking one", {1, near, prog, "12,12=0/500"}, "12,12"},
            {"both lists empty: the free cell nearest the last ball", {1, near, prog, ""}, "9,7"},
        },
        false);
}

// Level 4 (no plane review in the look-ahead; the rules below need none).
TEST(HighLevelReply, RulesInOrder) {
    const char* near = "8,8 9,8";
    const char* far = "8,8 13,9";
    const char* prog = "0,16";
    CheckRows(
        {
            {"first ball: defending cell by sum", {4, "8,8", "", "3,3=100/0 4,4=90/50"}, "4,4"},
            {"first ball: tie of two, first draw low", {4, "8,8", "", "3,3=100/0 4,4=100/0"}, "3,3", {0}},
            {"first ball: tie of two, first draw high", {4, "8,8", "", "3,3=100/0 4,4=100/0"}, "4,4", {1}},
            {"rule 1: own win mark beats the player's", {4, near, prog, "3,3=10000/0 12,12=0/10000"}, "12,12"},
            {"rule 2: the player's win mark", {4, near, prog, "3,3=10000/0 12,12=0/9999"}, "3,3"},
            {"rule 3: vW 8000 attacks", {4, near, prog, "3,3=9000/800 12,12=1600/8000"}, "12,12"},
            // W's sum is 9600, but rule 3 reads its own weight 7900.
            {"rule 3: vW 7999 defends, whatever W's sum", {4, near, prog, "3,3=9000/800 12,12=1700/7900"}, "3,3"},
            {"rule 4: vW 7000 attacks", {4, near, prog, "3,3=7500/0 12,12=0/7000"}, "12,12"},
            {"rule 4: vW 6999 defends", {4, near, prog, "3,3=7500/0 12,12=0/6999"}, "3,3"},
            {"vS >= 10000 takes slot 0 even with line marks", {4, near, prog, "3,3=10000/0 4,4=9000/0", 3}, "3,3"},
            {"one line mark: slot 0", {4, near, prog, "3,3=8100/0 4,4=8050/0 12,12=0/50", 1}, "3,3"},
            {"rule 5: vO >= 1000, tie by the second draw",
             {4, near, prog, "3,3=500/0 10,10=0/2000 12,12=0/2000"},
             "10,10",
             {0, 0}},
            {"rule 5: vO >= 1000, tie by the second draw, high",
             {4, near, prog, "3,3=500/0 10,10=0/2000 12,12=0/2000"},
             "12,12",
             {0, 1}},
            {"rule 5: quiet, near, vO < vD: defend", {4, near, prog, "3,3=800/0 12,12=0/500"}, "3,3"},
            {"rule 5: quiet, near, vO >= vD: attack", {4, near, prog, "3,3=400/0 12,12=0/500"}, "12,12"},
            {"rule 5: quiet, far: a free neighbour",
             {4, far, prog, "3,3=800/0 12,12=0/500"},
             "12,8 12,9 12,10 13,8 13,10 14,8 14,9 14,10"},
            {"rule 5: quiet, one player ball: attack", {4, "8,8", prog, "3,3=800/0 12,12=0/500"}, "12,12"},
            {"both lists empty: the free cell nearest the last ball", {4, near, prog, ""}, "9,7"},
        },
        true);
}

// The protocol engine names the centre for the last resort; the window leaves it to the last ball.
TEST(LastResort, LooksAroundTheCellItIsGiven) {
    for (int level : {1, 4}) {
        const CGame g = Build({level, "8,8 9,8", "0,16", ""});
        EXPECT_EQ(pos::Text({{ChooseProgramMove(g, 9, 8).x, ChooseProgramMove(g, 9, 8).y}}), "9,7") << level;
        const CPoint c = ChooseProgramMove(g, 9, 8, CPoint(2, 2));
        EXPECT_EQ(pos::Text({{c.x, c.y}}), "2,2") << level;
    }
}

// ---- The look-aheads on real positions.

TEST(HighLevelReply, SeveralLineMarksBlockTheCellThatLeavesFewestThreats) {
    // Two open threes of the player share the end 9,8: blocking it leaves no threat, the other
    // ends leave the second three's two.
    pos::Position p(17, 4);
    p.Sides("6,8 7,8 9,5 9,6 8,8 9,7", "1,1 15,1 1,15 15,15 2,2");
    p.g.m_field.m_bPlayerToMove = 0;
    ASSERT_EQ(p.g.m_nPlayerLineMarks, 3);
    EXPECT_EQ(opponent::EvaluateProgramBall(p.g, 9, 8, true), 0);
    EXPECT_GT(opponent::EvaluateProgramBall(p.g, 5, 8, true), 0);
    EXPECT_GT(opponent::EvaluateProgramBall(p.g, 9, 4, true), 0);
    for (uint32_t seed : {1u, 2u, 3u}) {
        platform::Srand(seed * 2654435761u);
        const CPoint c = opponent::ChooseHighLevelReply(p.g);
        EXPECT_EQ((pos::XY{c.x, c.y}), (pos::XY{9, 8}));
    }
}

TEST(HighLevelReply, EqualLookAheadResultsGoToTheEarlierSlot) {
    // One open three: both ends leave no threat once blocked. The earlier slot of the ranked
    // sums wins: the first in scan order when the sums are equal, else the larger sum.
    struct Row {
        const char* program;
        pos::XY expected;
    } rows[] = {
        {"1,1 15,1 1,15", {5, 8}}, {"1,1 15,1 11,10", {9, 8}},  // 11,10 adds its influence to 9,8 only
    };
    for (const Row& r : rows) {
        pos::Position p(17, 4);
        p.Sides("6,8 7,8 8,8 12,3", r.program);
        p.g.m_field.m_bPlayerToMove = 0;
        ASSERT_EQ(p.g.m_nPlayerLineMarks, 2);
        ASSERT_EQ(opponent::EvaluateProgramBall(p.g, 5, 8, true), opponent::EvaluateProgramBall(p.g, 9, 8, true));
        platform::Srand(3);
        const CPoint c = opponent::ChooseHighLevelReply(p.g);
        EXPECT_EQ((pos::XY{c.x, c.y}), r.expected) << r.program;
    }
}

TEST(EvaluateProgramBall, CountsOnACopyAndOnlyOnTheProgramsTurn) {
    pos::Position p(17, 4);
    p.Sides("8,12 12,12 14,14", "2,5 3,5 4,3 4,4");
    p.g.m_field.m_bPlayerToMove = 0;
    const CGame before = p.g;
    // Two open threes from one ball: four line marks (and no fork left): strength 4.
    EXPECT_EQ(opponent::EvaluateProgramBall(p.g, 4, 5, false), 4);
    // A ball far away makes nothing new, but the count is the copy's whole: the fork mark
    // already on 4,5 and no line mark.
    ASSERT_EQ(p.g.m_nProgramForks, 1);
    EXPECT_EQ(opponent::EvaluateProgramBall(p.g, 10, 12, false), 1);
    // An occupied cell plays nothing: the counters as they are.
    EXPECT_EQ(opponent::EvaluateProgramBall(p.g, 2, 5, true), 0);
    EXPECT_TRUE(p.g == before) << "the look-ahead works on a copy";
    p.g.m_field.m_bPlayerToMove = 1;
    EXPECT_EQ(opponent::EvaluateProgramBall(p.g, 4, 5, false), 0);
    p.g.m_field.m_bPlayerToMove = 0;
    p.g.m_bRunning = 0;
    EXPECT_EQ(opponent::EvaluateProgramBall(p.g, 4, 5, false), 0);
}

// The player's pairs 6,8 7,8 and 8,6 8,7: a ball on 8,8 gives two open threes, four line marks.
CGame ThreatPosition(int level) {
    pos::Position p(17, level);
    p.Sides("6,8 7,8 8,6 8,7", "1,1 15,1 1,15 15,15");
    p.g.m_field.m_bPlayerToMove = 0;
    return p.g;
}

TEST(FindThreatCell, FirstQualifyingCellOfTheWindow) {
    const CGame g = ThreatPosition(2);
    ASSERT_EQ(g.m_nPlayerLineMarks + g.m_nPlayerForks + g.m_nPlayerWinMarks, 0);
    struct Row {
        int mx, my;
        int x, y;  // -1 when the window holds no qualifying cell
    } rows[] = {
        {8, 7, 8, 8},   {12, 12, 8, 8},  // the window starts at 8,8 and ends before 16,16
        {4, 4, -1, -1},                  // it ends before 8,8
        {12, 11, 8, 8}, {1, 1, -1, -1},
    };
    for (const Row& r : rows) {
        const CCell c = opponent::FindThreatCell(g, r.mx, r.my);
        EXPECT_EQ((pos::XY{c.m_nX, c.m_nY}), (pos::XY{r.x, r.y})) << "window of " << r.mx << "," << r.my;
        if (r.x >= 0) {
            EXPECT_EQ(c.m_bPlayerBall, 1) << "the copy of the simulated cell";
        }
    }
}

TEST(LowLevelReply, LookAheadOnlyAtLevelsTwoAndThree) {
    for (int level = 0; level <= 3; ++level) {
        CGame g = ThreatPosition(level >= 2 ? level : 2);
        g.m_nLevel = level;  // the same record; only the gate of the look-ahead differs
        platform::Srand(5);
        const CPoint c = opponent::ChooseLowLevelReply(g, 8, 7);
        if (level >= 2) {
            EXPECT_EQ((pos::XY{c.x, c.y}), (pos::XY{8, 8})) << "level " << level;
        } else {
            EXPECT_NE((pos::XY{c.x, c.y}), (pos::XY{8, 8})) << "level " << level;
        }
    }
}

TEST(LowLevelReply, LookAheadWaitsWhileThePlayerHasAMark) {
    CGame g = ThreatPosition(2);
    // A marked cell of the player somewhere else: the look-ahead is not asked.
    g.Cell(14, 3).m_nPlayerWeight = 8000;
    g.m_nPlayerLineMarks = 1;
    platform::Srand(5);
    const CPoint c = opponent::ChooseLowLevelReply(g, 8, 7);
    EXPECT_EQ((pos::XY{c.x, c.y}), (pos::XY{14, 3}));
}

}  // namespace
