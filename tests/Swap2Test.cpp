// The swap2 opening's decisions in the search: stones on free points near the centre in play
// order, and the colour each side takes when one stands clearly better.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "search/Swap2.h"

namespace {

using search::Move;
using search::Rule;
using search::Swap2Decision;

search::Limits Nodes(int64_t n) {
    search::Limits l;
    l.nNodes = n;
    return l;
}

bool Distinct(std::vector<Move> all) {
    for (size_t i = 0; i < all.size(); ++i)
        if (std::count(all.begin(), all.end(), all[i]) != 1) return false;
    return true;
}

TEST(Swap2Opening, ThreeStonesNearTheCentreOfAnyBoard) {
    for (const int size : {15, 21, 9}) {
        for (const Rule rule : {Rule::Freestyle, Rule::Exact, Rule::Renju}) {
            search::CSearch s;
            const std::vector<Move> three = search::Swap2Opening(size, rule, s, Nodes(6000));
            ASSERT_EQ(three.size(), 3u);
            EXPECT_TRUE(Distinct(three));
            const int c = (size - 1) / 2;
            for (const Move& m : three) EXPECT_LE(std::max(std::abs(m.x - c), std::abs(m.y - c)), 2) << size;
        }
    }
}

TEST(Swap2Answer, BlackWhenBlackStandsBetterElseTwoMoreStones) {
    search::CSearch s;
    // Black's two stones side by side with white's far away: black.
    const search::Swap2Plan strong =
        search::Swap2Answer(15, Rule::Freestyle, {{7, 7}, {0, 14}, {8, 7}}, s, Nodes(4000));
    EXPECT_EQ(strong.decision, Swap2Decision::TakeBlack);
    EXPECT_TRUE(strong.stones.empty());
    // An even start: two more stones on free points, white's first.
    const std::vector<Move> even = {{7, 7}, {8, 8}, {6, 8}};
    const search::Swap2Plan plan = search::Swap2Answer(15, Rule::Renju, even, s, Nodes(4000));
    ASSERT_EQ(plan.decision, Swap2Decision::PlaceTwo);
    ASSERT_EQ(plan.stones.size(), 2u);
    std::vector<Move> all = even;
    all.insert(all.end(), plan.stones.begin(), plan.stones.end());
    EXPECT_TRUE(Distinct(all));
}

TEST(Swap2Choose, WhiteWithItsMoveWhenWhiteStandsNoWorse) {
    search::CSearch s;
    // Black's stones on the corners, white's two in the middle: white, and its move.
    const std::vector<Move> five = {{0, 0}, {7, 7}, {14, 0}, {8, 8}, {0, 14}};
    const search::Swap2Plan plan = search::Swap2Choose(15, Rule::Freestyle, five, s, Nodes(4000));
    ASSERT_EQ(plan.decision, Swap2Decision::TakeWhite);
    ASSERT_EQ(plan.stones.size(), 1u);
    std::vector<Move> all = five;
    all.push_back(plan.stones[0]);
    EXPECT_TRUE(Distinct(all));
    // Black's open three against white's scattered stones: black.
    const search::Swap2Plan black =
        search::Swap2Choose(15, Rule::Exact, {{6, 7}, {0, 0}, {7, 7}, {14, 14}, {8, 7}}, s, Nodes(4000));
    EXPECT_EQ(black.decision, Swap2Decision::TakeBlack);
}

}  // namespace
