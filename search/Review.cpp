#include "search/Review.h"

#include <algorithm>

#include "search/Search.h"

namespace search {

namespace {

struct CGameProofs {
    // The player is black, as the solvers have always read it; under renju the colours are the
    // real ones, the first ball black.
    int kPlayer = kBlack, kProgram = kWhite;
    std::vector<CBoard> positions;  // before each ball, then after the last one or the five
    std::vector<int> movers;        // the side of each ball
    int nFive = -1;                 // the ball that made a five
    std::vector<Proved> proofs;     // for the side to move in each position
    std::vector<uint64_t> budgets;  // the node budget each proof had

    int Balls() const { return static_cast<int>(movers.size()); }
    int Mover(int j) const { return j < Balls() ? movers[j] : positions[j].ToMove(); }
    void Prove(int j, uint64_t nNodes) {
        CBoard b = positions[j];
        proofs[j] = ProveWin(b, true, nNodes);
        budgets[j] = nNodes;
    }

    // The marks the proofs give; the positions whose proofs ran out where a mark hangs on
    // them go to pending.
    std::vector<ReviewMark> Marks(std::vector<int>& pending) const {
        std::vector<ReviewMark> marks;
        pending.clear();
        const auto need = [&](int j) {
            if (proofs[j].proof == Proof::Unknown && std::find(pending.begin(), pending.end(), j) == pending.end())
                pending.push_back(j);
        };
        for (int i = 0; i < Balls(); ++i) {
            if (movers[i] != kPlayer || i == nFive) continue;
            bool bUnknown = false;
            // The win let go: the player's before the ball, none after the program's answer.
            if (i + 1 < Balls() && Mover(i + 1) == kProgram && (i + 1 == nFive || Mover(i + 2) == kPlayer)) {
                const Proved& before = proofs[i];
                // The program's five ends every win of the player.
                const Proof after = i + 1 == nFive ? Proof::NoWin : proofs[i + 2].proof;
                if (before.proof == Proof::Win && after == Proof::NoWin) {
                    marks.push_back({i, EMark::MissedWin, before.line});
                } else if (before.proof != Proof::NoWin && after != Proof::Win) {
                    bUnknown = true;
                    need(i);
                    if (i + 1 != nFive) need(i + 2);
                }
            }
            // The win given: the program's after the ball, none at its turn before it.
            if (Mover(i + 1) == kProgram) {
                const Proved& after = proofs[i + 1];
                const bool bFirst = i == 0 || Mover(i - 1) != kProgram;
                const Proof before = bFirst ? Proof::NoWin : proofs[i - 1].proof;
                if (after.proof == Proof::Win && before == Proof::NoWin) {
                    marks.push_back({i, EMark::WinGiven, after.line});
                } else if (after.proof != Proof::NoWin && before != Proof::Win) {
                    bUnknown = true;
                    need(i + 1);
                    if (!bFirst) need(i - 1);
                }
            }
            const bool bMarked = !marks.empty() && marks.back().nBall == i;
            if (bUnknown && !bMarked) marks.push_back({i, EMark::Unknown, {}});
        }
        return marks;
    }
};

bool Cancelled(const std::atomic<bool>* pCancel) {
    return pCancel != nullptr && pCancel->load(std::memory_order_relaxed);
}

}  // namespace

std::vector<ReviewMark> ReviewGame(int nSize, const std::vector<Ball>& balls, uint64_t nNodes,
                                   const std::atomic<bool>* pCancel, Rule rule) {
    CGameProofs g;
    if (rule == Rule::Renju && !balls.empty() && !balls[0].bPlayer) g.kPlayer = kWhite, g.kProgram = kBlack;
    const int kPlayer = g.kPlayer, kProgram = g.kProgram;
    {
        CBoard b(nSize, rule);
        for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
            const Ball& ball = balls[i];
            if (!b.OnBoard(ball.x, ball.y) || !b.Free(CBoard::Index(ball.x, ball.y))) break;  // not a game
            const int side = ball.bPlayer ? kPlayer : kProgram;
            b.SetToMove(side);
            g.positions.push_back(b);
            g.movers.push_back(side);
            b.Play(CBoard::Index(ball.x, ball.y), side);
            if (b.LastMadeFive()) {
                g.nFive = i;
                break;
            }
        }
        if (!g.movers.empty()) b.SetToMove(Other(g.movers.back()));
        g.positions.push_back(b);
    }
    const int nPositions = static_cast<int>(g.positions.size());
    g.proofs.resize(nPositions);
    g.budgets.assign(nPositions, 0);

    // Every position first with a small share of the budget; most proofs end far below it.
    // What is left goes to the proofs a mark hangs on, each next round with eight times more.
    const uint64_t first = std::clamp<uint64_t>(nNodes / (4 * static_cast<uint64_t>(nPositions)), 1000, 20000);
    // No one proof takes more than a quarter: a cancel waits for one proof at most.
    const uint64_t most = std::max(first, nNodes / 4);
    uint64_t spent = 0;
    for (int j = 0; j < nPositions; ++j) {
        if (Cancelled(pCancel)) return {};
        g.Prove(j, std::min(first, nNodes));
        spent += g.proofs[j].nNodes;
    }
    std::vector<int> pending;
    std::vector<ReviewMark> marks = g.Marks(pending);
    while (!pending.empty() && spent < nNodes) {
        std::sort(pending.begin(), pending.end());
        bool bMore = false;
        for (const int j : pending) {
            if (spent >= nNodes) break;
            if (Cancelled(pCancel)) return {};
            const uint64_t budget = std::min({g.budgets[j] * 8, nNodes - spent, most});
            if (budget <= g.budgets[j]) continue;
            g.Prove(j, budget);
            spent += g.proofs[j].nNodes;
            bMore = true;
        }
        if (!bMore) break;
        marks = g.Marks(pending);
    }
    return marks;
}

}  // namespace search
