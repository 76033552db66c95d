// Copying, serializing and reading back a full 21 x 21 game record.
#include <benchmark/benchmark.h>

#include "model/Game.h"
#include "platform/Archive.h"

namespace {

// A record shaped like a long game: 200 moves and well-filled lists.
CGame FullGame() {
    CGame g;
    g.m_nSize = 21;
    g.m_nLevel = 5;
    g.m_bRunning = 1;
    for (int i = 0; i < 200; ++i) {
        const int x = (i * 7) % 21, y = (i * 11 + i / 21) % 21;
        const bool player = i % 2 == 0;
        CCell& c = g.Cell(x, y);
        (player ? c.m_bPlayerBall : c.m_bProgramBall) = 1;
        c.m_nX = x;
        c.m_nY = y;
        g.Moves(player).push_back(c);
    }
    for (bool side : {true, false}) {
        g.Pairs(side).resize(1500);
        g.Axes(side).resize(400);
        g.Lines(side).resize(150);
        g.Attacks(side).resize(40);
        g.Planes(side).resize(300);
    }
    return g;
}

void BM_GameCopy(benchmark::State& state) {
    const CGame g = FullGame();
    for (auto _ : state) {
        CGame copy;
        copy = g;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_GameCopy);

void BM_GameSerialize(benchmark::State& state) {
    CGame g = FullGame();
    size_t bytes = 0;
    for (auto _ : state) {
        CArchive ar("bench");
        g.Serialize(ar);
        bytes = ar.Bytes().size();
        benchmark::DoNotOptimize(ar);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GameSerialize);

void BM_GameLoad(benchmark::State& state) {
    CGame g = FullGame();
    CArchive ar("bench");
    g.Serialize(ar);
    const auto bytes = ar.Bytes();
    for (auto _ : state) {
        CArchive in(bytes, "bench");
        CGame back;
        back.Serialize(in);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_GameLoad);

}  // namespace
