// The engine's own search: nodes a second on a middle-game position, the threat solvers on
// every position of a long game, the depth reached in a fixed time, and the review of a whole
// 200-ball game (its budget is ten seconds); and renju's forbidden points of a whole board.
#include <benchmark/benchmark.h>

#include <vector>

#include "search/Review.h"
#include "search/Rules.h"
#include "search/Search.h"

namespace {

// Two searches of a few thousand nodes each play against each other on a 21 x 21 board, and
// neither ever completes a five: a long fight full of threats, the review's worst case.
std::vector<search::Ball> LongGame(int nBalls) {
    search::CBoard b(21);
    std::vector<search::Ball> balls;
    search::CSearch s;
    auto put = [&](int cell) {
        balls.push_back({search::CBoard::X(cell), search::CBoard::Y(cell), b.ToMove() == search::kBlack});
        b.Play(cell, b.ToMove());
    };
    put(search::CBoard::Index(10, 10));
    put(search::CBoard::Index(11, 9));
    while (static_cast<int>(balls.size()) < nBalls) {
        const search::Result r = s.Think(b, {0, 3000, 64, 1 << 20});
        int cell = search::CBoard::Index(r.move.x, r.move.y);
        if (b.Best(cell, b.ToMove()) == search::kFive) {
            // The strongest point that is no five, else any free point that is none.
            int best = -1;
            for (int i = search::kFirstCell; i < search::kCells; ++i)
                if (b.Free(i) && b.Best(i, b.ToMove()) != search::kFive &&
                    (best < 0 || (b.Near(i) && b.Value(i, b.ToMove()) > b.Value(best, b.ToMove()))))
                    best = i;
            if (best < 0) break;
            cell = best;
        }
        put(cell);
    }
    return balls;
}

void BM_ReviewGame(benchmark::State& state) {
    const std::vector<search::Ball> game = LongGame(static_cast<int>(state.range(0)));
    size_t marks = 0;
    for (auto _ : state) marks = search::ReviewGame(21, game).size();
    state.counters["balls"] = static_cast<double>(game.size());
    state.counters["marks"] = static_cast<double>(marks);
}
BENCHMARK(BM_ReviewGame)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second argument is the rule: 0 five or more, 1 exactly five, 4 renju.
void BM_SearchNodesPerSecond(benchmark::State& state) {
    const std::vector<search::Ball> game = LongGame(6);
    uint64_t nodes = 0;
    for (auto _ : state) {
        search::CBoard b(21, static_cast<search::Rule>(state.range(1)));
        for (const auto& ball : game) b.Play(search::CBoard::Index(ball.x, ball.y), ball.bPlayer ? 1 : 2);
        search::CSearch s;
        nodes += s.Think(b, {0, static_cast<int64_t>(state.range(0))}).nNodes;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchNodesPerSecond)->Args({50000, 0})->Args({50000, 1})->Args({50000, 4})->Unit(benchmark::kMillisecond);

// Wins by fours and by threes for both sides on each position of a 60-ball game: the nodes a
// second of the solvers and how many proofs end within the budget.
void BM_ProveWin(benchmark::State& state) {
    const std::vector<search::Ball> game = LongGame(60);
    const bool bThrees = state.range(0) != 0;
    uint64_t nodes = 0;
    int proved = 0, cut = 0;
    for (auto _ : state) {
        search::CBoard b(21, static_cast<search::Rule>(state.range(1)));
        for (const auto& ball : game) {
            b.Play(search::CBoard::Index(ball.x, ball.y), ball.bPlayer ? 1 : 2);
            for (const int side : {search::kBlack, search::kWhite}) {
                b.SetToMove(side);
                const search::Proved p = search::ProveWin(b, bThrees, 20000);
                nodes += p.nNodes;
                (p.proof == search::Proof::Unknown ? cut : proved) += 1;
            }
        }
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["cut"] = static_cast<double>(cut) / static_cast<double>(cut + proved);
}
BENCHMARK(BM_ProveWin)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Args({1, 4})->Unit(benchmark::kMillisecond);

// The depth the search completes in 200 ms on a 15 x 15 middle game, as in a match.
void BM_SearchDepthIn200ms(benchmark::State& state) {
    const std::vector<search::Ball> game = LongGame(12);
    int depth = 0, n = 0;
    uint64_t nodes = 0;
    for (auto _ : state) {
        search::CBoard b(21);
        for (const auto& ball : game) b.Play(search::CBoard::Index(ball.x, ball.y), ball.bPlayer ? 1 : 2);
        search::CSearch s;
        const search::Result r = s.Think(b, {200000, 0});
        depth += r.nDepth, nodes += r.nNodes, ++n;
    }
    state.counters["depth"] = static_cast<double>(depth) / n;
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchDepthIn200ms)->Unit(benchmark::kMillisecond)->Iterations(5);

// Black's forbidden points of a 21 x 21 board after every ball of a 120-ball game, as a window
// shows them on each of black's turns: the time of one board's list.
void BM_ForbiddenCells(benchmark::State& state) {
    const std::vector<search::Ball> game = LongGame(120);
    std::vector<search::CBoard> boards;
    search::CBoard b(21);
    for (const auto& ball : game) {
        b.Play(search::CBoard::Index(ball.x, ball.y), ball.bPlayer ? 1 : 2);
        boards.push_back(b);
    }
    size_t found = 0, lists = 0;
    for (auto _ : state)
        for (const search::CBoard& each : boards) found += search::ForbiddenCells(each).size(), ++lists;
    state.counters["per board us"] =
        benchmark::Counter(static_cast<double>(lists), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["forbidden"] = static_cast<double>(found) / static_cast<double>(lists);
}
BENCHMARK(BM_ForbiddenCells)->Unit(benchmark::kMillisecond);

}  // namespace
