// The engine's answer to TURN at level 5, on boards filled from the centre outwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brain/Brain.h"
#include "platform/Random.h"

namespace {

// Points nearest the centre first, ties in scan order.
std::vector<CPoint> FromTheCentre(int n) {
    std::vector<CPoint> cells;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) cells.push_back({x, y});
    auto dist = [n](const CPoint& c) {
        const int dx = 2 * c.x - (n - 1), dy = 2 * c.y - (n - 1);
        return dx * dx + dy * dy;
    };
    std::stable_sort(cells.begin(), cells.end(), [&](const CPoint& a, const CPoint& b) { return dist(a) < dist(b); });
    return cells;
}

// Two colours in runs of at most two in every direction, so no position of it holds a five.
bool Own(const CPoint& c) { return (c.x + 2 * c.y) % 4 < 2; }

std::string Point(const CPoint& c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

// A brain at level 5 holding nStones stones, and the opponent's next move.
CBrain Position(int n, int nStones, std::string& turn) {
    const std::vector<CPoint> cells = FromTheCentre(n);
    CBrain brain;
    std::vector<std::string> answers;
    brain.Handle("START " + std::to_string(n), answers);
    brain.Handle("INFO level 5", answers);
    brain.Handle("BOARD", answers);
    for (int i = 0; i < nStones; ++i) brain.Handle(Point(cells[i]) + (Own(cells[i]) ? ",1" : ",2"), answers);
    brain.Handle("DONE", answers);
    brain.Handle("TAKEBACK " + answers.back(), answers);  // back to exactly nStones
    for (size_t i = static_cast<size_t>(nStones); i < cells.size(); ++i)
        if (!Own(cells[i])) {
            turn = "TURN " + Point(cells[i]);
            break;
        }
    return brain;
}

void BM_BrainTurnLevel5(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), nStones = static_cast<int>(state.range(1));
    std::string turn;
    const CBrain start = Position(n, nStones, turn);
    platform::Srand(1);
    std::vector<std::string> answers;
    for (auto _ : state) {
        state.PauseTiming();
        CBrain brain = start;
        answers.clear();
        state.ResumeTiming();
        brain.Handle(turn, answers);
        benchmark::DoNotOptimize(answers);
    }
    if (answers.size() != 1 || answers[0].find(',') == std::string::npos) state.SkipWithError("no move answered");
}
BENCHMARK(BM_BrainTurnLevel5)
    ->ArgNames({"size", "stones"})
    ->ArgsProduct({{15, 20}, {20, 100, 200}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
