// What a screen reader's view costs the main window: with a reader on the bus, every repaint is
// followed by a read of every cell's name and every panel item, compared with the last read.
// On a 21 x 21 board half full of balls, with the ratings table shown.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace {

void BM_AccessibleSnapshot(benchmark::State& state) {
    CBoardDlg dlg;
    CFakeHost host(&dlg, 1200, 800);
    dlg.m_aNames = {"Всего", "Петя"};
    dlg.m_aCodes = {"", ""};
    dlg.m_aResults.resize(2);
    for (int i = 0; i < 40; ++i) {
        dlg.m_aPlayers.push_back("Игрок" + std::to_string(i));
        dlg.m_aRatings.push_back(static_cast<uint32_t>(4000 - 100 * i));
    }
    dlg.m_bGreeting = 0;
    dlg.m_nSize = dlg.m_game.m_nSize = 21;
    dlg.m_game.m_bRunning = 1;
    dlg.m_nPlayer = 1;
    dlg.m_bShowTable = 1;
    for (int k = 0; k < 220; ++k) {
        CCell& c = dlg.m_game.Cell(k % 21, (k * 7) % 21);
        (k % 2 ? c.m_bProgramBall : c.m_bPlayerBall) = 1;
    }
    CRecordingDC dc;
    dlg.OnPaint(dc);
    std::vector<std::string> names;
    for (auto _ : state) {
        names.clear();
        const int n = dlg.AccBoardCells();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) names.push_back(dlg.AccCellName(x, y));
        benchmark::DoNotOptimize(dlg.AccItems());
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_AccessibleSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
