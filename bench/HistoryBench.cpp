// A history of 1,000 finished games of 60 balls: reading and listing it as the replay window
// does, opening one game and painting it, and adding one more game at the end.
#include <benchmark/benchmark.h>
#include <filesystem>

#include "DataFolder.h"
#include "platform/File.h"
#include "players/History.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"
#include "windows/ReplayDlg.h"

namespace {

constexpr int kGames = 1000;

players::CKeptGame Game(int k) {
    players::CKeptGame g;
    g.nLevel = k % 6;
    g.result = k % 3 == 0 ? players::EGameResult::Lost : players::EGameResult::Won;
    g.nDate = 1766000000 + 600 * k;
    for (int b = 0; b < 60; ++b)
        g.balls.push_back(players::CKeptBall{(b / 2) % 17, (b % 2) * 8 + b / 34, b % 2 == 0 ? 1 : 0, 1500 * b});
    return g;
}

// A temporary data folder holding "History 1" with kGames games.
class HistoryFolder {
public:
    HistoryFolder() {
        std::vector<uint8_t> file = players::EncodeHistoryHeader("anna");
        for (int k = 0; k < kGames; ++k) {
            const auto r = players::EncodeHistoryRecord(Game(k));
            file.insert(file.end(), r.begin(), r.end());
        }
        platform::WriteFileWhole(Path(), file);
    }
    static std::string Path() { return players::HistoryPath(1); }
    size_t Bytes() const { return static_cast<size_t>(std::filesystem::file_size(Path())); }

private:
    DataFolder m_folder;  // first: the history is written into it
};

// What "Игра → Партии..." does before the window shows: read the file, build every row.
void BM_HistoryList(benchmark::State& state) {
    HistoryFolder folder;
    for (auto _ : state) {
        const players::CHistory h = players::ReadHistory(HistoryFolder::Path());
        size_t chars = 0;
        for (const auto& g : h.games) chars += CReplayDlg::RowText(g).size();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["file_bytes"] = static_cast<double>(folder.Bytes());
}
BENCHMARK(BM_HistoryList)->Unit(benchmark::kMillisecond);

// Opening one game of the list and painting the window with it.
void BM_HistoryOpenOne(benchmark::State& state) {
    HistoryFolder folder;
    const players::CHistory h = players::ReadHistory(HistoryFolder::Path());
    CReplayDlg dlg(h.games, "anna");
    CFakeHost host(&dlg, 900, 560);
    dlg.OnInitDialog();
    CRecordingDC dc;
    int k = 0;
    for (auto _ : state) {
        dlg.Open(k++ % kGames);
        dc.Clear();
        dlg.OnPaint(dc);
        benchmark::DoNotOptimize(dc.m_calls.size());
    }
}
BENCHMARK(BM_HistoryOpenOne)->Unit(benchmark::kMicrosecond);

// One game added to a history of 1,000: read, check, append, flush.
void BM_HistoryAppend(benchmark::State& state) {
    HistoryFolder folder;
    const std::vector<uint8_t> start = *platform::ReadFileWhole(HistoryFolder::Path());
    for (auto _ : state) {
        state.PauseTiming();
        platform::WriteFileWhole(HistoryFolder::Path(), start);
        state.ResumeTiming();
        players::AppendToHistory(HistoryFolder::Path(), "anna", Game(kGames));
    }
}
BENCHMARK(BM_HistoryAppend)->Unit(benchmark::kMillisecond);

}  // namespace
