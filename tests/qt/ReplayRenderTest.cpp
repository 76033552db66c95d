// The replay window's board rendered for real: its cells and balls are the main window's,
// pixel for pixel, and the last ball shown sits on the yellow square of the last move.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <cstdlib>

#include "PaintOf.h"
#include "QtTestApp.h"
#include "app/BoardDlg.h"
#include "platform/qt/QtHost.h"
#include "support/FakeHost.h"
#include "windows/ReplayDlg.h"

namespace {

// The cell whose top-left corner is (x, y), 35 pixels square.
QImage CellAt(const QImage& image, int x, int y) { return image.copy(x, y, 35, 35); }

TEST(ReplayRender, CellsAndBallsArePaintedAsOnTheMainBoard) {
    EnsureApp();
    // The main window at 800 x 600 on 17 x 17: cells of 35 pixels from (205, 5).
    CBoardDlg board;
    CFakeHost boardHost(&board, 800, 600);
    board.m_aNames = {"Всего", "Петя"};
    board.m_aResults.resize(2);
    board.m_aPlayers = {"Петя"};
    board.m_aRatings = {10};
    board.m_bGreeting = 0;
    board.m_game.m_bRunning = 1;
    board.m_game.Cell(0, 0).m_bPlayerBall = 1;
    board.m_game.Cell(1, 0).m_bProgramBall = 1;
    board.m_nLastX = 1;
    board.m_nLastY = 0;
    const QImage main = PaintOf(board, 800, 600);

    // The replay window at 800 x 513 on 13 x 13: cells of 35 pixels too.
    players::CKeptGame g;
    g.nWidth = g.nHeight = 13;
    g.balls = {{0, 0, 1, 0}, {1, 0, 0, 10}};
    CReplayDlg replay({g}, "Петя");
    CFakeHost replayHost(&replay, 800, 513);
    replay.OnInitDialog();
    const QImage shown = PaintOf(replay, 800, 513);
    ASSERT_EQ(replay.m_nCell, 35);
    const int x0 = replay.m_rcBoard.left, y0 = replay.m_rcBoard.top;
    EXPECT_EQ(CellAt(shown, x0, y0), CellAt(main, 205, 5)) << "the player's ball";
    EXPECT_EQ(CellAt(shown, x0 + 35, y0), CellAt(main, 240, 5)) << "the program's ball on the last move";
    EXPECT_EQ(CellAt(shown, x0 + 70, y0), CellAt(main, 275, 5)) << "a free cell";
    EXPECT_EQ(shown.pixelColor(x0 + 37, y0 + 2), QColor(255, 255, 0));

    // One ball back, the player's ball is the last one shown.
    replay.OnKeyDown(VK_LEFT);
    const QImage back = PaintOf(replay, 800, 513);
    EXPECT_EQ(back.pixelColor(x0 + 2, y0 + 2), QColor(255, 255, 0));
    EXPECT_EQ(CellAt(back, x0 + 35, y0), CellAt(main, 275, 5)) << "the program's ball not yet shown";
}

// The wheel reaches the list through the real window: a notch towards the user over a row
// scrolls three rows, one over the board scrolls nothing.
TEST(ReplayRender, AWheelNotchOverTheRealWindowsListScrollsIt) {
    EnsureApp();
    std::vector<players::CKeptGame> games(80);
    for (players::CKeptGame& g : games) {
        g.nWidth = g.nHeight = 13;
        g.balls = {{0, 0, 1, 0}};
    }
    CReplayDlg replay(games, "Петя");
    CQtDialogWindow window(replay, nullptr);
    window.resize(900, 560);
    window.show();
    (void)window.grab();  // painting lays out the list
    ASSERT_GT(replay.m_arcRows.size(), 3u);
    const auto turn = [&](CPoint at) {
        const QPointF p(at.x, at.y);
        QWheelEvent wheel(p, window.Canvas()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.Canvas(), &wheel);
    };
    turn(replay.m_rcBoard.CenterPoint());
    EXPECT_EQ(replay.m_nListTop, 0);
    turn(replay.m_arcRows[1].CenterPoint());
    EXPECT_EQ(replay.m_nListTop, 3);
    window.EndDialog(IDCANCEL);
}

TEST(ReplayRender, TheReviewsMarksAndLineAreOnTheBoard) {
    EnsureApp();
    // The player's open three let go at ball 6 (14:14), the program's four left open at ball 10.
    const int xy[][2] = {{7, 7},   {0, 0},  {7, 8},   {1, 0}, {7, 9},   {2, 0},
                         {14, 14}, {7, 10}, {14, 13}, {3, 0}, {13, 13}, {4, 0}};
    players::CKeptGame g;
    g.nWidth = g.nHeight = 15;
    g.nLevel = 3;
    g.result = players::EGameResult::Lost;
    int k = 0;
    for (const auto& p : xy) g.balls.push_back({p[0], p[1], k++ % 2 == 0 ? 1 : 0, 0});
    CReplayDlg replay({g}, "Петя");
    CFakeHost host(&replay, 800, 560);
    replay.OnInitDialog();
    PaintOf(replay, 800, 560);
    replay.OnKeyDown(VK_R);
    replay.WaitForReview();  // made off the window's thread
    replay.OnKeyDown(VK_R);
    replay.OnKeyDown(VK_R);
    const QImage shown = PaintOf(replay, 800, 560);
    if (const char* path = std::getenv("KELMORA_REVIEW_PNG")) shown.save(path);
    const int s = replay.m_nCell, x0 = replay.m_rcBoard.left, y0 = replay.m_rcBoard.top;
    ASSERT_GT(s, 10);
    // A red dot in the middle of each marked ball.
    EXPECT_EQ(shown.pixelColor(x0 + 14 * s + s / 2, y0 + 14 * s + s / 2), QColor(230, 0, 0));
    EXPECT_EQ(shown.pixelColor(x0 + 13 * s + s / 2, y0 + 13 * s + s / 2), QColor(230, 0, 0));
    // The program's winning move, numbered in red in the free cell 4:0.
    bool bRed = false;
    for (int x = x0 + 4 * s; x < x0 + 5 * s; ++x)
        for (int y = y0; y < y0 + s; ++y) {
            const QColor c = shown.pixelColor(x, y);
            bRed = bRed || (c.red() > 150 && c.green() < 80 && c.blue() < 80);
        }
    EXPECT_TRUE(bRed);
}

}  // namespace
