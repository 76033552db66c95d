// What the catalogue costs: one text looked up in Russian (no catalogue asked) and in English,
// and the whole main window painted in each language, panels and ratings table included.
#include <benchmark/benchmark.h>

#include "BoardLooks.h"
#include "platform/Tr.h"

namespace {

void SetLanguage(benchmark::State& state, platform::Language lang) {
    platform::SetLanguage(lang);
    if (lang == platform::Language::English && platform::ShowsRussian())
        state.SkipWithError("no English catalogue beside the benchmark");
}

void BM_TrOneText(benchmark::State& state) {
    const auto lang = static_cast<platform::Language>(state.range(0));
    SetLanguage(state, lang);
    for (auto _ : state) benchmark::DoNotOptimize(platform::Tr("Общий счет  %d : %d    Очки  %d"));
    platform::SetLanguage(platform::Language::System);
}
BENCHMARK(BM_TrOneText)
    ->ArgName("lang")
    ->Arg(static_cast<int>(platform::Language::Russian))
    ->Arg(static_cast<int>(platform::Language::English));

void BM_PaintRunningGame(benchmark::State& state) {
    const auto lang = static_cast<platform::Language>(state.range(0));
    SetLanguage(state, lang);
    CLookedBoard board(1000, 700, BoardLook::Running);
    for (auto _ : state) benchmark::DoNotOptimize(board.Texts().size());
    platform::SetLanguage(platform::Language::System);
}
BENCHMARK(BM_PaintRunningGame)
    ->ArgName("lang")
    ->Arg(static_cast<int>(platform::Language::Russian))
    ->Arg(static_cast<int>(platform::Language::English));

}  // namespace
