// The ratings table at start: the check that it is the one the records determine, run at every
// start, and building it again from the records, for a registry of n logins.
#include <benchmark/benchmark.h>

#include <string>

#include "players/Ratings.h"
#include "players/Registry.h"

namespace {

// n logins with points spread over the table, their rows as the games would have left them.
players::CPlayerRegistry Registry(int n) {
    players::CPlayerRegistry reg = players::FirstRunRegistry();
    for (int i = 1; i <= n; ++i) {
        reg.names.push_back("p" + std::to_string(i));
        reg.codes.emplace_back("pw");
        CPlayerResults r;
        r.m_nTotalPoints = (i * 7919) % 8000;
        r.m_nRatingRow = 1000000;  // placed by the rebuild below
        reg.results.push_back(r);
    }
    players::RebuildTable(reg);
    return reg;
}

void BM_TableCheck(benchmark::State& state) {
    const players::CPlayerRegistry reg = Registry(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(players::TableIsWhole(reg));
}
BENCHMARK(BM_TableCheck)->Arg(100)->Arg(65534)->Unit(benchmark::kMillisecond);

void BM_TableRebuild(benchmark::State& state) {
    players::CPlayerRegistry reg = Registry(static_cast<int>(state.range(0)));
    for (auto& r : reg.results) r.m_nRatingRow = 0;  // every login on one row: the worst case
    for (auto _ : state) {
        players::CPlayerRegistry copy = reg;
        benchmark::DoNotOptimize(players::RebuildTable(copy));
    }
}
BENCHMARK(BM_TableRebuild)->Arg(100)->Arg(65534)->Unit(benchmark::kMillisecond);

}  // namespace
