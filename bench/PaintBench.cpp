// One full paint of the main window: a 21 x 21 board full of balls at a 1920 x 1080 client,
// panels and ratings table shown, into an offscreen image at a device pixel ratio of 1 and of 2
// (the image then has four times the pixels).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/BoardDlg.h"
#include "platform/qt/QtDc.h"
#include "support/FakeHost.h"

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

}  // namespace
