// One full paint of the main window: a 21 x 21 board full of balls at a 1920 x 1080 client,
// panels and ratings table shown, into an offscreen image at a device pixel ratio of 1 and of 2
// (the image then has four times the pixels). Then one long text fitted into a box of 300
// pixels, as the fitting does it and as it did (every prefix measured, one character shorter
// each time), and the replay window opened on a record whose name line is that long.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/BoardDlg.h"
#include "platform/FitText.h"
#include "platform/qt/QtDc.h"
#include "players/Psq.h"
#include "support/FakeHost.h"
#include "windows/ReplayDlg.h"

namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "kelmora_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

void FillBoard(CBoardDlg& dlg) {
    dlg.m_nSize = dlg.m_game.m_nSize = 21;
    dlg.m_bGreeting = 0;
    dlg.m_bShowTable = 1;
    dlg.m_game.m_bRunning = 1;
    dlg.m_game.m_nLevel = 3;
    dlg.m_aNames = {"Всего", "Игрок"};
    dlg.m_aResults.resize(2);
    dlg.m_nPlayer = 1;
    for (int i = 0; i < 20; ++i) {
        dlg.m_aPlayers.push_back("Игрок " + std::to_string(i));
        dlg.m_aRatings.push_back(static_cast<uint32_t>(5000 - 100 * i));
    }
    for (int x = 0; x < 21; ++x)
        for (int y = 0; y < 21; ++y)
            ((x + y) % 2 == 0 ? dlg.m_game.Cell(x, y).m_bPlayerBall : dlg.m_game.Cell(x, y).m_bProgramBall) = 1;
    dlg.m_nLastX = dlg.m_nLastY = 10;
}

void BM_FullPaint21(benchmark::State& state) {
    App();
    CBoardDlg dlg;
    CFakeHost host(&dlg, 1920, 1080);
    FillBoard(dlg);
    const int ratio = static_cast<int>(state.range(0));
    QImage image(1920 * ratio, 1080 * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 1920, 1080), QColor(239, 239, 239));
        {
            CQtDC dc(painter);
            dlg.OnPaint(dc);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullPaint21)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

std::string LongText(size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += "Длинное имя ";
    return s;
}

const CFontSpec kFont{17, 0, FW_NORMAL, "Arial"};

void BM_FitLongText(benchmark::State& state) {
    App();
    const std::string text = LongText(static_cast<size_t>(state.range(0)));
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter);
    dc.SelectFont(kFont);
    for (auto _ : state) platform::DrawFittedText(dc, text, CRect(0, 0, 300, 24), DT_LEFT, kFont);
}
BENCHMARK(BM_FitLongText)
    ->ArgName("bytes")
    ->Arg(64)
    ->Arg(4096)
    ->Arg(65536)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);

// The cut alone, at the smallest height, as it is found now and as it was found (one character
// dropped at a time, the rest measured each time).
void BM_CutLongText(benchmark::State& state) {
    App();
    const std::string text = LongText(static_cast<size_t>(state.range(0)));
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter);
    dc.SelectFont(kFont);
    for (auto _ : state)
        platform::DrawTextAtHeight(dc, text, CRect(0, 0, 300, 24), DT_LEFT, kFont, platform::kMinTextHeight);
}
BENCHMARK(BM_CutLongText)
    ->ArgName("bytes")
    ->Arg(64)
    ->Arg(4096)
    ->Arg(65536)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);

void BM_CutLongTextByEveryPrefix(benchmark::State& state) {
    App();
    const std::string text = LongText(static_cast<size_t>(state.range(0)));
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter);
    for (auto _ : state) {
        dc.SelectFont(platform::FontOfHeight(kFont, platform::kMinTextHeight));
        const int width = 300 - platform::FitInset(platform::kMinTextHeight);
        std::string shown = text;
        while (!shown.empty() && dc.GetTextExtent(shown + "…").cx > width) {
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
            if (!shown.empty()) shown.pop_back();
        }
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        dc.DrawText(shown + "…", CRect(0, 0, 300, 24), DT_LEFT);
        dc.SelectFont(kFont);
    }
}
BENCHMARK(BM_CutLongTextByEveryPrefix)->ArgName("bytes")->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The replay window opened on a record whose first name line has this many bytes, and painted.
void BM_ReplayOfALongName(benchmark::State& state) {
    App();
    const std::string text = "Piskvorky 15x15, 8:8, 0\n8,8,0\n9,9,0\n" + LongText(static_cast<size_t>(state.range(0))) +
                             "\nKelmora level 2\n-1\n0,Freestyle\n";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    QImage image(900, 560, QImage::Format_RGB32);
    for (auto _ : state) {
        players::CKeptGame g;
        std::string why;
        players::ReadPsq(bytes, g, why);
        CReplayDlg dlg({g}, {}, "long.psq");
        CFakeHost host(&dlg, 900, 560);
        dlg.OnInitDialog();
        QPainter painter(&image);
        {
            CQtDC dc(painter);
            dlg.OnPaint(dc);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReplayOfALongName)->ArgName("bytes")->Arg(16)->Arg(65536)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
