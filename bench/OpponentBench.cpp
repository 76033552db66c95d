// The program's reply, at every level and board size, on positions from whole games that the
// program played against a scripted player: the board holds 9, 99 or 199 balls and the reply
// makes it 10, 100 or 200. Times are per reply; the counters give the median and the maximum
// over every reply timed, by the wall clock (med_us, max_us) and by the thread's own processor
// time (med_cpu_us, max_cpu_us: the maximum without the pauses another process causes).
//
//   OpponentReply   the whole right click: choice, placement, bookkeeping and analyses
//   OpponentChoice  the choice alone (look-aheads included), as the protocol engine calls it
//   GameCopy        one copy of a game record, as each look-ahead candidate makes
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TurnFlowHarness.h"
#include "opponent/Opponent.h"

namespace {

constexpr int kTargets[] = {10, 100, 200};
constexpr int kPerTarget = 4;  // positions per level, size and ball count
constexpr int kSeedsTried = 120;

struct Position {
    CGame game;
    int nMoveX = 0, nMoveY = 0;
};

using PositionSet = std::map<int, std::vector<Position>>;  // by the ball count after the reply

// Long games come from a defensive scripted player, or where the program plays too weakly to
// last, from a patient one; positions are taken on the program's turn.
const PositionSet& Positions(int size, int level) {
    static std::map<std::pair<int, int>, PositionSet> cache;
    const auto key = std::make_pair(size, level);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    PositionSet& set = cache[key];
    using Style = turns::CScriptedPlayer::Style;
    for (uint32_t k = 0; k < 2 * kSeedsTried; ++k) {
        const uint32_t seed = k % kSeedsTried + 1;
        const Style style = k < kSeedsTried ? Style::kDefensive : Style::kPatient;
        bool full = true;
        for (int t : kTargets)
            if (t < size * size - 50 && static_cast<int>(set[t].size()) < kPerTarget) full = false;
        if (full) break;
        turns::CBoard b;
        turns::PlayWholeGame(b, size, level, seed, style, [&](const CBoardDlg& d) {
            const int balls = static_cast<int>(d.m_game.m_aPlayerMoves.size() + d.m_game.m_aProgramMoves.size());
            for (int t : kTargets)
                if (balls + 1 == t && static_cast<int>(set[t].size()) < kPerTarget)
                    set[t].push_back({d.m_game, d.m_nMoveX, d.m_nMoveY});
        });
    }
    return set;
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall and processor time of each call.
struct Samples {
    std::vector<double> wall, cpu;
};

void Report(benchmark::State& state, Samples& samples) {
    auto put = [&](std::vector<double>& v, const char* med, const char* max) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        state.counters[med] = v[v.size() / 2] * 1e6;
        state.counters[max] = v.back() * 1e6;
    };
    put(samples.wall, "med_us", "max_us");
    put(samples.cpu, "med_cpu_us", "max_cpu_us");
}

const std::vector<Position>* PositionsOrSkip(benchmark::State& state, int size, int level, int target) {
    const auto& set = Positions(size, level);
    const auto it = set.find(target);
    if (it == set.end() || it->second.empty()) {
        state.SkipWithError(target >= size * size - 50 ? "no game of this size reaches that many balls"
                                                       : "no game reached that many balls");
        return nullptr;
    }
    return &it->second;
}

void OpponentReply(benchmark::State& state, int size, int level, int target) {
    const std::vector<Position>* ps = PositionsOrSkip(state, size, level, target);
    if (!ps) return;
    turns::CBoard b;
    b.NewGame(size, level, 1);
    Samples samples;
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = (*ps)[i++ % ps->size()];
        b.dlg.m_game = p.game;
        b.dlg.m_nMoveX = p.nMoveX;
        b.dlg.m_nMoveY = p.nMoveY;
        const double c0 = ThreadSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        b.dlg.OnRButtonDown(0, CPoint(1, 1));
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        samples.cpu.push_back(ThreadSeconds() - c0);
        state.SetIterationTime(s);
        samples.wall.push_back(s);
        b.host.ClearRecords();
    }
    Report(state, samples);
}

void OpponentChoice(benchmark::State& state, int size, int level, int target) {
    const std::vector<Position>* ps = PositionsOrSkip(state, size, level, target);
    if (!ps) return;
    Samples samples;
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = (*ps)[i++ % ps->size()];
        const double c0 = ThreadSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ChooseProgramMove(p.game, p.nMoveX, p.nMoveY));
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        samples.cpu.push_back(ThreadSeconds() - c0);
        state.SetIterationTime(s);
        samples.wall.push_back(s);
    }
    Report(state, samples);
}

void GameCopy(benchmark::State& state, int size, int level, int target) {
    const std::vector<Position>* ps = PositionsOrSkip(state, size, level, target);
    if (!ps) return;
    CGame scratch;
    for (auto _ : state) {
        scratch = (*ps)[0].game;
        benchmark::DoNotOptimize(scratch.m_nSize);
        benchmark::ClobberMemory();
    }
}

// Over the repetitions: with it, the max row's max_us is the slowest reply of all.
double Max(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

const bool kRegistered = [] {
    for (int level = 0; level <= 5; ++level)
        for (int size : {13, 17, 21})
            for (int target : kTargets) {
                const std::string suffix =
                    "/L" + std::to_string(level) + "/N" + std::to_string(size) + "/" + std::to_string(target);
                benchmark::RegisterBenchmark(("OpponentReply" + suffix).c_str(), OpponentReply, size, level, target)
                    ->UseManualTime()
                    ->ComputeStatistics("max", Max)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(("OpponentChoice" + suffix).c_str(), OpponentChoice, size, level, target)
                    ->UseManualTime()
                    ->ComputeStatistics("max", Max)
                    ->Unit(benchmark::kMicrosecond);
            }
    for (int size : {13, 17, 21})
        for (int target : kTargets)
            benchmark::RegisterBenchmark(
                ("GameCopy/L5/N" + std::to_string(size) + "/" + std::to_string(target)).c_str(), GameCopy, size, 5,
                target)
                ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
