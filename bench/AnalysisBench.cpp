// The complete bookkeeping of one ball, as the main window runs it, on a 21 x 21 board at
// level 5 holding 50, 150 or 300 balls: landing, reviews, the other side's lines, five test,
// influence, reach of the whole board and the three analyses.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "model/Game.h"
#include "model/analysis/LineReview.h"
#include "support/LineRecords.h"

namespace {

constexpr int kSize = 21;

// One ball (the game is not stopped at a five, so that positions of any fill can be made).
void Ball(CGame& g, int x, int y, bool bPlayer) { g.PlayBall(x, y, bPlayer); }

struct Fixture {
    CGame game;
    std::vector<std::pair<int, int>> free;  // cells still free, in a shuffled order
};

// A reproducible position: balls alternately on pseudo-random free cells, drawn more often
// near the centre so that both sides have threats to keep.
Fixture Position(int nBalls) {
    Fixture f;
    CGame& g = f.game;
    g.m_nSize = kSize;
    g.m_nLevel = 5;
    g.StartNew();
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int placed = 0; placed < nBalls;) {
        int x = static_cast<int>(next() % kSize), y = static_cast<int>(next() % kSize);
        if (next() % 2) x = 5 + x % 11, y = 5 + y % 11;
        if (g.Cell(x, y).HasBall()) continue;
        Ball(g, x, y, placed % 2 == 0);
        ++placed;
    }
    for (int i = 0; i < kSize * kSize; ++i) {
        const int c = static_cast<int>((static_cast<uint32_t>(i) * 97u) % (kSize * kSize));
        if (!g.Cell(c % kSize, c / kSize).HasBall()) f.free.push_back({c % kSize, c / kSize});
    }
    return f;
}

void Run(benchmark::State& state, bool bPlayer) {
    const int nBalls = static_cast<int>(state.range(0));
    // The side to move next has the move: a player's ball follows an even count of balls.
    const Fixture f = Position(bPlayer ? nBalls : nBalls - 1);
    CGame g;
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g = f.game;
        const auto [x, y] = f.free[i++ % f.free.size()];
        state.ResumeTiming();
        Ball(g, x, y, bPlayer);
        benchmark::DoNotOptimize(g.m_aPlayerLines.data());
    }
    state.counters["pairs"] = static_cast<double>(f.game.m_aPlayerPairs.size() + f.game.m_aProgramPairs.size());
    state.counters["lines"] = static_cast<double>(f.game.m_aPlayerLines.size() + f.game.m_aProgramLines.size());
    state.counters["axes"] = static_cast<double>(f.game.m_aPlayerAxes.size() + f.game.m_aProgramAxes.size());
    state.counters["planes"] = static_cast<double>(f.game.m_aPlayerPlanes.size() + f.game.m_aProgramPlanes.size());
}

void BM_BookkeepingPlayerBall(benchmark::State& state) { Run(state, true); }
void BM_BookkeepingProgramBall(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BookkeepingPlayerBall)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BookkeepingProgramBall)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// The parts of a player's ball in their order.
struct Part {
    const char* name;
    void (*run)(CGame& g, int x, int y);
};
constexpr Part kParts[] = {
    {"landing", [](CGame& g, int x, int y) { g.MarkLanding(x, y, true), g.AddMove(g.Cell(x, y), true); }},
    {"level reviews", [](CGame& g, int, int) { g.LevelReviews(true); }},
    {"other side's lines", [](CGame& g, int, int) { g.DropBlockedAttacks(false), g.ReviewOpponentLines(true); }},
    {"five+influence",
     [](CGame& g, int x, int y) { g.FindFive(true), g.AddInfluence(x, y), g.RefreshMoveReach(true); }},
    {"attacks", [](CGame& g, int, int) { g.AnalyseAttacks(true); }},
    {"lines", [](CGame& g, int, int) { g.AnalyseLines(true); }},
    {"pairs+axes+planes", [](CGame& g, int, int) { g.AnalysePairs(true); }},
    {"reach", [](CGame& g, int, int) { g.UpdateAllReach(); }},
};

// The parts of one player's ball at 300 balls, to show where the time goes.
void BM_BookkeepingParts(benchmark::State& state) {
    const Fixture f = Position(300);
    const int part = static_cast<int>(state.range(0));
    CGame g;
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g = f.game;
        const auto [x, y] = f.free[i++ % f.free.size()];
        // Everything before the measured part.
        for (int k = 0; k < part; ++k) kParts[k].run(g, x, y);
        state.ResumeTiming();
        kParts[part].run(g, x, y);
        benchmark::DoNotOptimize(g.m_aPlayerLines.data());
    }
    state.SetLabel(kParts[part].name);
}
BENCHMARK(BM_BookkeepingParts)->DenseRange(0, std::size(kParts) - 1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The review of the other side's lines after a player's ball: the plain loop over ReviewLine (0)
// against the one pass with the crossing board (1) that the bookkeeping uses; same result.
void BM_OtherSidesLines(benchmark::State& state) {
    const Fixture f = Position(static_cast<int>(state.range(0)));
    const bool bBoard = state.range(1) != 0;
    CGame g;
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g = f.game;
        const auto [x, y] = f.free[i++ % f.free.size()];
        g.LandBall(x, y, true);
        state.ResumeTiming();
        if (bBoard) {
            ReviewLineList(g, false);
        } else {
            pos::ReviewLinesOneByOne(g, false);
        }
        benchmark::DoNotOptimize(g.m_aProgramLines.data());
    }
    state.SetLabel(bBoard ? "one pass with the board" : "line by line");
}
BENCHMARK(BM_OtherSidesLines)->ArgsProduct({{50, 150, 300}, {0, 1}})->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
