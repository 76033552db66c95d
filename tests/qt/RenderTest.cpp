// The Qt drawing context checked for real: frames of the main window and of the credits window
// rendered offscreen, compared by pixel colour at known points, and the primitives' exact pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "PaintOf.h"
#include "QtTestApp.h"
#include "app/BoardDlg.h"
#include "platform/qt/QtDc.h"
#include "support/FakeHost.h"
#include "windows/CreditsDlg.h"

// Fontconfig keeps its configuration for the life of the process and never frees it; that is
// not a leak of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << '(' << c.r << ',' << c.g << ',' << c.b << ')'; }

Rgb At(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

template <typename F>
QImage Draw(int w, int h, F&& f) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        CQtDC dc(painter);
        f(dc);
    }
    painter.end();
    return image;
}

class Render : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
};

// 800 x 600, 17 x 17: cells of 35 pixels from (205, 5).
struct BoardAt800 {
    CBoardDlg dlg;
    CFakeHost host{&dlg, 800, 600};
    BoardAt800() {
        dlg.m_aNames = {"Всего", "Петя"};
        dlg.m_aResults.resize(2);
        dlg.m_aPlayers = {"Петя"};
        dlg.m_aRatings = {10};
    }
    QImage Frame() { return PaintOf(dlg, 800, 600); }
};

TEST_F(Render, GreetingScreen) {
    BoardAt800 b;
    const QImage img = b.Frame();
    EXPECT_EQ(At(img, 700, 560), (Rgb{245, 245, 255}));  // inside the greeting frame
    EXPECT_EQ(At(img, 214, 14), (Rgb{0, 0, 0}));         // the credits line
    EXPECT_EQ(At(img, 8, 12), (Rgb{155, 0, 255}));       // the status box says hello
    EXPECT_EQ(At(img, 205, 300), (Rgb{235, 235, 235}));  // raised frame round the board
    EXPECT_EQ(At(img, 799, 300), (Rgb{50, 50, 50}));
    // The title stands in the upper half in its three colours.
    int title = 0;
    for (int y = 150; y < 302; ++y)
        for (int x = 300; x < 700; ++x)
            if (At(img, x, y) == (Rgb{100, 100, 255})) ++title;
    EXPECT_GT(title, 500);
}

TEST_F(Render, BallsLastMoveAndStatusOfARunningGame) {
    BoardAt800 b;
    b.dlg.m_bGreeting = 0;
    b.dlg.m_game.m_bRunning = 1;
    b.dlg.m_game.m_nLevel = 0;
    b.dlg.m_bShowTable = 1;
    b.dlg.m_game.Cell(0, 0).m_bPlayerBall = 1;
    b.dlg.m_game.Cell(1, 0).m_bProgramBall = 1;
    b.dlg.m_nLastX = 1;
    b.dlg.m_nLastY = 0;
    const QImage img = b.Frame();
    // Cell (0, 0) is (205, 5, 240, 40): ball (208, 8, 236, 36), 14 rings dark to light.
    EXPECT_EQ(At(img, 208, 22), (Rgb{0, 120, 0}));
    EXPECT_EQ(At(img, 222, 22), (Rgb{0, 240, 0}));
    EXPECT_EQ(At(img, 235, 22), (Rgb{0, 120, 0}));
    EXPECT_EQ(At(img, 236, 22), (Rgb{230, 230, 230}));  // right of the ball: the cell
    EXPECT_EQ(At(img, 207, 22), (Rgb{230, 230, 230}));
    EXPECT_EQ(At(img, 205, 5), (Rgb{245, 245, 245}));  // the cell's frame
    EXPECT_EQ(At(img, 239, 39), (Rgb{50, 50, 50}));
    // Cell (1, 0): the program's ball on the yellow square of the last move.
    EXPECT_EQ(At(img, 243, 22), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(img, 257, 22), (Rgb{222, 222, 255}));
    EXPECT_EQ(At(img, 242, 7), (Rgb{255, 255, 0}));
    // Light status box, purple series score box, white table, cyan scroll buttons.
    EXPECT_EQ(At(img, 10, 150), (Rgb{240, 240, 255}));
    EXPECT_EQ(At(img, 66, 53), (Rgb{155, 0, 255}));
    EXPECT_EQ(At(img, 190, 580), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(img, 173, 211), (Rgb{0, 255, 255}));
}

TEST_F(Render, WonGameShowsTheYellowLineAndThePurpleStatus) {
    BoardAt800 b;
    b.dlg.m_bGreeting = 0;
    b.dlg.m_game.m_bRunning = 0;
    b.dlg.m_game.m_nLevel = 0;
    b.dlg.m_bWon = 1;
    for (int i = 0; i < 4; ++i) {
        b.dlg.m_anFiveX[i] = 2 + i;
        b.dlg.m_anFiveY[i] = 5;
    }
    b.dlg.m_nLastX = 6;
    b.dlg.m_nLastY = 5;
    for (int x = 2; x <= 6; ++x) b.dlg.m_game.Cell(x, 5).m_bPlayerBall = 1;
    const QImage img = b.Frame();
    // Row 5 centres at y = 5 + 5 * 35 + 17 = 197; the frame between cells 3 and 4 is crossed.
    EXPECT_EQ(At(img, 205 + 4 * 35, 197), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(img, 205 + 4 * 35 + 17, 197), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(img, 205 + 8 * 35 + 5, 197), (Rgb{230, 230, 230}));  // beyond the five: nothing
    EXPECT_EQ(At(img, 8, 12), (Rgb{155, 0, 255}));
    EXPECT_EQ(At(img, 196, 155), (Rgb{155, 0, 255}));  // the whole status box, the score line too
}

TEST_F(Render, ForbiddenPointsAreDarkCrossesOnTheGreyAtEveryPixelRatio) {
    // Cell (4, 4) is (345, 145, 380, 180), its centre (362, 162); the keyboard's frame on it too.
    for (const qreal ratio : {1.0, 1.25, 2.0}) {
        BoardAt800 b;
        b.dlg.m_bGreeting = 0;
        b.dlg.m_game.m_bRunning = 1;
        b.dlg.m_game.m_nLevel = 0;
        b.dlg.m_bCursor = 1;
        b.dlg.m_nCursorX = b.dlg.m_nCursorY = 4;
        PaintOf(b.dlg, 800, 600, ratio);
        b.dlg.SetForbidden({CPoint(4, 4), CPoint(6, 4)});
        const QImage img = PaintOf(b.dlg, 800, 600, ratio);
        const auto at = [&](int x, int y) {
            return At(img, static_cast<int>(x * ratio + ratio / 2), static_cast<int>(y * ratio + ratio / 2));
        };
        const auto dark = [](const Rgb& c) { return c.r < 80 && c.g < 80 && c.b < 80; };
        for (const int cx : {362, 432}) {
            EXPECT_TRUE(dark(at(cx, 162))) << at(cx, 162) << " at " << ratio;
            // Along both diagonals the whole way, and nothing on the cross's axes off the centre.
            int along = 0;
            for (int d = -7; d <= 7; ++d) along += dark(at(cx + d, 162 + d)) + dark(at(cx + d, 162 - d));
            EXPECT_GE(along, 28) << ratio;
            EXPECT_EQ(at(cx + 6, 162), (Rgb{230, 230, 230})) << ratio;
            EXPECT_EQ(at(cx, 162 - 6), (Rgb{230, 230, 230})) << ratio;
            // The corners of the cell keep their ground.
            EXPECT_EQ(at(cx - 12, 162 - 12), (Rgb{230, 230, 230})) << ratio;
            EXPECT_EQ(at(cx + 12, 162 + 12), (Rgb{230, 230, 230})) << ratio;
        }
        EXPECT_EQ(at(347, 162), (Rgb{220, 0, 0})) << "the cursor's frame stays round the cross";
        // A cell with nothing forbidden beside them: the ground only.
        EXPECT_EQ(at(397, 162), (Rgb{230, 230, 230})) << ratio;
    }
}

TEST_F(Render, CreditsWindowPages) {
    CCreditsDlg dlg;
    CFakeHost host(&dlg, 350, 210);
    QImage img = PaintOf(dlg, 350, 210);
    EXPECT_EQ(At(img, 0, 0), (Rgb{239, 239, 239}));  // the one-pixel border keeps the background
    EXPECT_EQ(At(img, 1, 1), (Rgb{255, 255, 240}));
    EXPECT_EQ(At(img, 264, 182), (Rgb{220, 220, 220}));  // "(C)" raised
    dlg.OnMouseMove(0, dlg.m_rcOkButton.CenterPoint());
    img = PaintOf(dlg, 350, 210);
    EXPECT_EQ(At(img, 308, 184), (Rgb{200, 255, 200}));  // "OK" under the mouse
    int blue = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 0; x < 350; ++x) blue += At(img, x, y) == (Rgb{0, 0, 200});
    EXPECT_GT(blue, 50);
}

TEST_F(Render, FramesEllipsesAndLinesHitTheirPixels) {
    const QImage img = Draw(40, 40, [](CDC& dc) {
        dc.Draw3dRect(CRect(2, 2, 12, 12), RGB(255, 0, 0), RGB(0, 0, 255));
        dc.Ellipse(CRect(20, 20, 30, 30), RGB(0, 128, 0));
        dc.FillSolidRect(CRect(0, 35, 5, 40), RGB(9, 9, 9));
    });
    EXPECT_EQ(At(img, 2, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(img, 10, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(img, 11, 2), (Rgb{0, 0, 255}));  // the top-right corner is the second colour's
    EXPECT_EQ(At(img, 2, 11), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(img, 11, 11), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(img, 12, 5), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(img, 5, 5), (Rgb{255, 255, 255}));
    // The ellipse fills left..right-1 and top..bottom-1, outline in the same colour.
    EXPECT_EQ(At(img, 20, 25), (Rgb{0, 128, 0}));
    EXPECT_EQ(At(img, 29, 25), (Rgb{0, 128, 0}));
    EXPECT_EQ(At(img, 30, 25), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(img, 25, 29), (Rgb{0, 128, 0}));
    EXPECT_EQ(At(img, 25, 30), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(img, 25, 25), (Rgb{0, 128, 0}));
    EXPECT_EQ(At(img, 20, 20), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(img, 4, 39), (Rgb{9, 9, 9}));
    EXPECT_EQ(At(img, 5, 39), (Rgb{255, 255, 255}));
}

TEST_F(Render, ReversedEllipseIsDrawnWithItsCornersOrdered) {
    // An 8-pixel cell's fifth ring is deflated past its centre: (mx + 1, my + 1, mx - 1, my - 1).
    const QImage img = Draw(20, 20, [](CDC& dc) {
        dc.Ellipse(CRect(6, 6, 14, 14), RGB(0, 120, 0));
        dc.Ellipse(CRect(11, 11, 9, 9), RGB(0, 240, 0));
        dc.Ellipse(CRect(15, 15, 15, 18), RGB(0, 0, 255));  // no width: nothing
    });
    EXPECT_EQ(At(img, 9, 9), (Rgb{0, 240, 0}));
    EXPECT_EQ(At(img, 10, 10), (Rgb{0, 240, 0}));
    EXPECT_EQ(At(img, 8, 8), (Rgb{0, 120, 0}));
    EXPECT_EQ(At(img, 15, 16), (Rgb{255, 255, 255}));
}

TEST_F(Render, RingsDrawnAtOnceMatchRingsDrawnOneByOne) {
    const auto rings = [](CDC& dc, bool interleave) {
        CRect rc(3, 3, 33, 33);
        for (int k = 0; k < 12; ++k) {
            dc.Ellipse(rc, RGB(0, 100 + 10 * k, 0));
            if (interleave) dc.FillSolidRect(CRect(39, 39, 40, 40), RGB(1, 2, 3));  // flushes every ring
            rc.DeflateRect(1);
        }
    };
    const QImage batched = Draw(40, 40, [&](CDC& dc) { rings(dc, false); });
    const QImage single = Draw(40, 40, [&](CDC& dc) { rings(dc, true); });
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 39; ++x) ASSERT_EQ(At(batched, x, y), At(single, x, y)) << x << ',' << y;
}

TEST_F(Render, FontCellIsTheAskedHeightInTheStandInFaces) {
    QImage device(10, 10, QImage::Format_RGB32);
    struct Case {
        const char* face;
        const char* family;
    };
    for (const Case c : {Case{"Times New Roman Cyr", "Liberation Serif"}, Case{"Arial", "Liberation Sans"},
                         Case{"", "Liberation Sans"}}) {
        for (int h : {11, 17, 23, 52, 100}) {
            const CQtFont f = ResolveQtFont(CFontSpec{h, 0, FW_NORMAL, c.face}, &device);
            EXPECT_EQ(f.nCell, h);
            EXPECT_EQ(QFontInfo(f.font).family(), QString::fromLatin1(c.family)) << c.face;
            // The glyphs are no taller than the cell: the face's own line fits it within a pixel.
            const QFontMetrics fm(f.font, &device);
            EXPECT_LE(std::abs(fm.ascent() + fm.descent() - h), 1) << c.face << ' ' << h;
            EXPECT_NEAR(f.nAscent, fm.ascent(), 1);
        }
    }
    // A width asks for that average character width.
    const CQtFont wide = ResolveQtFont(CFontSpec{23, 11, FW_NORMAL, "Arial"}, &device);
    EXPECT_NEAR(QFontMetricsF(wide.font, &device).averageCharWidth(), 11.0, 1.0);
    EXPECT_GE(QFontInfo(ResolveQtFont(CFontSpec{30, 0, FW_SEMIBOLD, ""}, &device).font).weight(), 600);
}

TEST_F(Render, TextIsPlacedAsThePlatformPlacedIt) {
    const CFontSpec font{20, 0, FW_NORMAL, "Arial"};
    QImage img = Draw(200, 60, [&](CDC& dc) {
        dc.SelectFont(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        EXPECT_EQ(dc.GetTextExtent("HHHH").cy, 20);
        dc.TextOut(10, 5, "HHHH");
    });
    // Ink only between the top-left point and the cell's bottom; an "H" starts near its top.
    int top = 60, bottom = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(img, x, y).r < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(top, 5);
    EXPECT_LT(bottom, 25);
    EXPECT_LE(top, 10);

    // Opaque mode fills the text's cell with white, transparent keeps what is below.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        img = Draw(200, 60, [&](CDC& dc) {
            dc.FillSolidRect(CRect(0, 0, 200, 60), RGB(0, 0, 255));
            dc.SelectFont(font);
            dc.SetBkMode(mode);
            dc.DrawText("HHHH", CRect(0, 0, 200, 60), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        });
        int white = 0;
        for (int x = 60; x < 140; ++x) white += At(img, x, 20) == (Rgb{255, 255, 255});
        if (mode == OPAQUE)
            EXPECT_GT(white, 10);
        else
            EXPECT_EQ(white, 0);
    }
}

TEST_F(Render, IconsShowABoardWithGreenAndBlueBalls) {
    for (int id : {128, 132}) {
        const QImage img = Draw(32, 32, [id](CDC& dc) { dc.DrawIcon(0, 0, id); });
        int green = 0, blue = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Rgb c = At(img, x, y);
                green += c.g > 100 && c.r < 60 && c.b < 60;
                blue += c.b > 200 && c.r < 120 && c.g < 120;
            }
        EXPECT_GT(green, 10) << id;
        EXPECT_GT(blue, 10) << id;
    }
}

}  // namespace
