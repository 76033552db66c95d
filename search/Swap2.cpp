#include "search/Swap2.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace search {

namespace {

// The stones in the order played, black first; side to move as given.
CBoard BoardOf(int nSize, Rule rule, const std::vector<Move>& stones, int toMove) {
    CBoard b(nSize, rule);
    for (size_t k = 0; k < stones.size(); ++k)
        b.Play(CBoard::Index(stones[k].x, stones[k].y), k % 2 == 0 ? kBlack : kWhite);
    b.SetToMove(toMove);
    return b;
}

// Each decision takes a share of the move's time, and looks only a few plies deep: the
// opening's balance, not its tactics.
Limits Part(const Limits& limits, int k) {
    Limits l = limits;
    if (l.nTimeUs > 0) l.nTimeUs = std::max<int64_t>(l.nTimeUs / k, 1);
    if (l.nNodes > 0) l.nNodes = std::max<int64_t>(l.nNodes / k, 500);
    l.nMaxDepth = 6;
    return l;
}

// White's view with white to move: above zero, white stands better.
int WhiteScore(int nSize, Rule rule, const std::vector<Move>& stones, CSearch& search, const Limits& limits,
               Move* best) {
    CBoard b = BoardOf(nSize, rule, stones, kWhite);
    const Result r = search.Think(b, limits);
    if (best) *best = r.move;
    return r.nScore;
}

}  // namespace

std::vector<Move> Swap2Opening(int nSize, Rule rule, CSearch& search, const Limits& limits) {
    static const int kShapes[][3][2] = {{{0, 0}, {1, 0}, {2, 0}},  {{0, 0}, {1, 1}, {0, 2}},
                                        {{0, 0}, {0, 1}, {2, 2}},  {{0, 0}, {1, -1}, {1, 1}},
                                        {{0, 0}, {2, 0}, {-1, 2}}, {{0, 0}, {1, 0}, {-1, 2}}};
    const int count = static_cast<int>(std::size(kShapes));
    const int c = (nSize - 1) / 2;
    // The stones of a shape in play order: the first and third black, the second white.
    auto stonesOf = [&](int k) {
        std::vector<Move> st;
        for (const int j : {0, 1, 2}) st.push_back({c + kShapes[k][j][0], c + kShapes[k][j][1]});
        return st;
    };
    int best = 0, bestScore = 0;
    for (int k = 0; k < count; ++k) {
        const int score = std::abs(WhiteScore(nSize, rule, stonesOf(k), search, Part(limits, count), nullptr));
        if (k == 0 || score < bestScore) best = k, bestScore = score;
    }
    return stonesOf(best);
}

Swap2Plan Swap2Answer(int nSize, Rule rule, const std::vector<Move>& three, CSearch& search, const Limits& limits) {
    Swap2Plan plan;
    Move white;
    if (WhiteScore(nSize, rule, three, search, Part(limits, 2), &white) < -50) return plan;
    std::vector<Move> four = three;
    four.push_back(white);
    CBoard b = BoardOf(nSize, rule, four, kBlack);
    const Result r = search.Think(b, Part(limits, 2));
    plan.decision = Swap2Decision::PlaceTwo;
    plan.stones = {white, r.move};
    return plan;
}

Swap2Plan Swap2Choose(int nSize, Rule rule, const std::vector<Move>& five, CSearch& search, const Limits& limits) {
    Swap2Plan plan;
    Move white;
    if (WhiteScore(nSize, rule, five, search, Part(limits, 2), &white) < 0) return plan;
    plan.decision = Swap2Decision::TakeWhite;
    plan.stones = {white};
    return plan;
}

}  // namespace search
