// Board geometry and painting through a recording drawing context: no display needed.
#include <gtest/gtest.h>

#include "app/BoardDlg.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace {

using Op = CRecordingDC::Op;

constexpr COLORREF kGrey = RGB(230, 230, 230);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// The main window with a game on the board, without the start-up files.
struct View {
    CBoardDlg dlg;
    CFakeHost host;
    CRecordingDC dc;

    View(int w, int h, int size = 17) : host(&dlg, w, h) {
        dlg.m_nSize = dlg.m_game.m_nSize = size;
        dlg.m_bGreeting = 0;
        dlg.m_game.m_bRunning = 1;
    }
    void Paint() {
        dc.Clear();
        dlg.OnPaint(dc);
    }
    std::vector<CRecordingDC::Call> CellFills() const {
        std::vector<CRecordingDC::Call> out;
        for (const auto& c : dc.Of(Op::Fill))
            if (c.color == kGrey || c.color == kYellow) out.push_back(c);
        return out;
    }
};

struct GeometryCase {
    int w, h, size;
    int s;
    CRect board;
    bool portrait;
};
std::string GeometryName(const GeometryCase& g) {
    return std::to_string(g.w) + "x" + std::to_string(g.h) + "N" + std::to_string(g.size);
}
void PrintTo(const GeometryCase& g, std::ostream* os) { *os << GeometryName(g); }

class BoardGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(BoardGeometry, CellsAreSquaresAnchoredBottomRight) {
    const GeometryCase& g = GetParam();
    View v(g.w, g.h, g.size);
    v.Paint();
    EXPECT_EQ(v.dlg.m_rcBoard, g.board);
    const int n = g.size;
    EXPECT_EQ(v.dlg.m_game.Cell(0, 0).m_rect, CRect(g.board.left, g.board.top, g.board.left + g.s, g.board.top + g.s));
    EXPECT_EQ(v.dlg.m_game.Cell(n - 1, 0).m_rect,
              CRect(g.board.right - g.s, g.board.top, g.board.right, g.board.top + g.s));
    EXPECT_EQ(v.dlg.m_game.Cell(3, 5).m_nX, 3);
    EXPECT_EQ(v.dlg.m_game.Cell(3, 5).m_nY, 5);
    EXPECT_EQ(static_cast<int>(v.CellFills().size()), n * n);
    // Portrait puts the panels above the board, landscape to its left; a board made smaller
    // than the window allows has the table down the left and the game panel above it.
    if (g.s < std::min(g.w, g.h) / n) {
        EXPECT_EQ(v.dlg.m_rcGamePanel.top, 2);
        EXPECT_EQ(v.dlg.m_rcGamePanel.left, g.w - g.s * n);
        EXPECT_EQ(v.dlg.m_rcGamePanel.bottom, g.h - g.s * n - 2);
        EXPECT_EQ(v.dlg.m_rcTablePanel, CRect(2, 2, g.w - g.s * n - 2, g.h));
    } else if (g.portrait) {
        EXPECT_EQ(v.dlg.m_rcGamePanel.top, 2);
        EXPECT_EQ(v.dlg.m_rcGamePanel.left, g.w - g.s * n);
    } else {
        EXPECT_EQ(v.dlg.m_rcGamePanel.left, 2);
        EXPECT_EQ(v.dlg.m_rcGamePanel.top, g.h - g.s * n);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardGeometry,
                         ::testing::Values(GeometryCase{800, 600, 17, 35, CRect(205, 5, 800, 600), false},
                                           GeometryCase{600, 800, 17, 35, CRect(5, 205, 600, 800), true},
                                           // A square window keeps a fifth of its side for the panels:
                                           // cells of (700 - 140) / 17 = 32.
                                           GeometryCase{700, 700, 17, 32, CRect(156, 156, 700, 700), false},
                                           GeometryCase{1920, 1080, 21, 51, CRect(849, 9, 1920, 1080), false},
                                           GeometryCase{400, 1000, 13, 30, CRect(10, 610, 400, 1000), true}),
                         [](const auto& info) { return GeometryName(info.param); });

TEST(BoardGeometry, RectanglesFollowEveryResize) {
    View v(800, 600);
    v.Paint();
    v.host.SetClientSize(600, 800);
    v.dlg.OnSize(SIZE_RESTORED, 600, 800);
    EXPECT_TRUE(v.host.m_bWholeInvalidated);
    v.Paint();
    EXPECT_EQ(v.dlg.m_rcBoard, CRect(5, 205, 600, 800));
}

TEST(BoardGeometry, ClientSmallerThanTheBoardShowsNoCellAndHitsNone) {
    for (int greeting : {0, 1}) {
        View v(16, 40);
        v.dlg.m_bGreeting = greeting;
        v.dlg.m_game.Cell(0, 0).m_bPlayerBall = 1;
        v.Paint();
        EXPECT_TRUE(v.CellFills().empty());
        EXPECT_EQ(v.dc.Count(Op::Ellipse), 0u);
        EXPECT_TRUE(v.dc.Texts("Kelmora").empty());
        for (int x = 0; x < 17; ++x)
            for (int y = 0; y < 17; ++y) {
                const CRect& rc = v.dlg.m_game.Cell(x, y).m_rect;
                EXPECT_TRUE(rc.IsRectEmpty());
                for (CPoint p : {CPoint(0, 0), CPoint(15, 39), CPoint(8, 20)}) EXPECT_FALSE(rc.PtInRect(p));
            }
    }
}

TEST(BoardPainting, LastMoveStandsOnYellowAndEveryCellHasItsFrame) {
    View v(800, 600);
    v.dlg.m_nLastX = 4;
    v.dlg.m_nLastY = 9;
    v.Paint();
    int yellow = 0;
    for (const auto& c : v.CellFills())
        if (c.color == kYellow) {
            ++yellow;
            EXPECT_EQ(c.rc, v.dlg.m_game.Cell(4, 9).m_rect);
        }
    EXPECT_EQ(yellow, 1);
    int frames = 0;
    for (const auto& c : v.dc.Of(Op::Frame))
        if (c.color == RGB(245, 245, 245) && c.color2 == RGB(50, 50, 50)) ++frames;
    EXPECT_EQ(frames, 17 * 17);
}

struct RingCase {
    int width;
    int rings;
    COLORREF playerRim, playerCentre, programRim, programCentre;
};
void PrintTo(const RingCase& r, std::ostream* os) { *os << "Width" << r.width; }

class BallRings : public ::testing::TestWithParam<RingCase> {};

TEST_P(BallRings, ShadeByCellWidth) {
    const RingCase& r = GetParam();
    View v(13 * r.width * 5 / 4, 13 * r.width, 13);  // room for the panels beside the board
    v.dlg.m_game.Cell(0, 0).m_bPlayerBall = 1;
    v.dlg.m_game.Cell(1, 0).m_bProgramBall = 1;
    v.Paint();
    ASSERT_EQ(v.dlg.m_game.Cell(0, 0).m_rect.Width(), r.width);
    const auto ellipses = v.dc.Of(Op::Ellipse);
    ASSERT_EQ(static_cast<int>(ellipses.size()), 2 * r.rings);
    const CRect cell = v.dlg.m_game.Cell(0, 0).m_rect;
    const CPoint m = cell.CenterPoint();
    const int d = 2 * r.width / 5;
    EXPECT_EQ(ellipses[0].rc, CRect(m.x - d, m.y - d, m.x + d, m.y + d));
    for (int k = 1; k < r.rings; ++k) {
        CRect inner = ellipses[k - 1].rc;
        inner.DeflateRect(1);
        EXPECT_EQ(ellipses[k].rc, inner);
    }
    EXPECT_EQ(ellipses[0].color, r.playerRim);
    EXPECT_EQ(ellipses[r.rings - 1].color, r.playerCentre);
    EXPECT_EQ(ellipses[r.rings].color, r.programRim);
    EXPECT_EQ(ellipses[2 * r.rings - 1].color, r.programCentre);
}

// Rings: one flat ellipse up to 7 pixels, five from 8 to 14, then w/2 - 3.
INSTANTIATE_TEST_SUITE_P(
    Widths, BallRings,
    ::testing::Values(RingCase{5, 1, RGB(0, 180, 0), RGB(0, 180, 0), RGB(0, 0, 250), RGB(0, 0, 250)},
                      RingCase{7, 1, RGB(0, 180, 0), RGB(0, 180, 0), RGB(0, 0, 250), RGB(0, 0, 250)},
                      RingCase{8, 5, RGB(0, 120, 0), RGB(0, 240, 0), RGB(0, 0, 255), RGB(220, 220, 255)},
                      RingCase{14, 5, RGB(0, 120, 0), RGB(0, 240, 0), RGB(0, 0, 255), RGB(220, 220, 255)},
                      // 15: 4 rings, the last (0, 3 * 130 / 4 + 120) and v = 3 * 240 / 4.
                      RingCase{15, 4, RGB(0, 120, 0), RGB(0, 217, 0), RGB(0, 0, 255), RGB(180, 180, 255)},
                      // 35: 14 rings, the last (0, 13 * 130 / 14 + 120) and v = 13 * 240 / 14.
                      RingCase{35, 14, RGB(0, 120, 0), RGB(0, 240, 0), RGB(0, 0, 255), RGB(222, 222, 255)}),
    [](const auto& info) { return "Width" + std::to_string(info.param.width); });

// A won game with a horizontal five from (2, 5) to (6, 5), the last ball at (6, 5).
void SetFive(CBoardDlg& dlg) {
    for (int i = 0; i < 4; ++i) {
        dlg.m_anFiveX[i] = 2 + i;
        dlg.m_anFiveY[i] = 5;
    }
    dlg.m_nLastX = 6;
    dlg.m_nLastY = 5;
    for (int x = 2; x <= 6; ++x) dlg.m_game.Cell(x, 5).m_bPlayerBall = 1;
}

TEST(FiveLine, JoinsTheFiveAfterAWin) {
    View v(800, 600);
    SetFive(v.dlg);
    v.dlg.m_game.m_bRunning = 0;
    v.dlg.m_bWon = 1;
    v.Paint();
    const auto pens = v.dc.Of(Op::Pen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].n, 2);
    EXPECT_EQ(pens[0].color, kYellow);
    const auto moves = v.dc.Of(Op::MoveTo);
    const auto lines = v.dc.Of(Op::LineTo);
    ASSERT_EQ(moves.size(), 4u);
    ASSERT_EQ(lines.size(), 4u);
    const CPoint p0 = v.dlg.m_game.Cell(2, 5).m_rect.CenterPoint();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(moves[i].p, p0);
        EXPECT_EQ(lines[i].p, v.dlg.m_game.Cell(3 + i, 5).m_rect.CenterPoint());
    }
}

TEST(FiveLine, NeverWhileRunningNorAfterADrawNorWithoutAFive) {
    struct Case {
        int running, draw, unsetFive;
    };
    for (const Case c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}}) {
        View v(800, 600);
        SetFive(v.dlg);
        v.dlg.m_game.m_bRunning = c.running;
        v.dlg.m_bDraw = c.draw;
        v.dlg.m_bWon = 1;
        if (c.unsetFive) v.dlg.m_anFiveX[2] = -1;
        v.Paint();
        EXPECT_EQ(v.dc.Count(Op::LineTo), 0u) << c.running << c.draw << c.unsetFive;
        EXPECT_EQ(v.dc.Count(Op::Pen), 0u);
    }
}

TEST(GreetingScreen, DrawsTitleRhymeYearAndCreditsInsteadOfTheBoard) {
    View v(800, 600);
    v.dlg.m_bGreeting = 1;
    v.dlg.m_game.m_bRunning = 0;
    v.dlg.m_game.Cell(8, 8).m_bPlayerBall = 1;  // whatever the board holds
    SetFive(v.dlg);
    v.Paint();
    EXPECT_TRUE(v.CellFills().empty());
    EXPECT_EQ(v.dc.Count(Op::Ellipse), 0u);
    EXPECT_EQ(v.dc.Count(Op::LineTo), 0u);

    // Board (205, 5, 800, 600): centre (502, 302), base length C = 302 in landscape.
    EXPECT_EQ(v.dlg.m_rcCredits, CRect(212, 12, 601, 64));
    bool filledBlack = false, filledInside = false;
    for (const auto& c : v.dc.Of(Op::Fill)) {
        filledBlack |= c.rc == v.dlg.m_rcCredits && c.color == RGB(0, 0, 0);
        filledInside |= c.rc == CRect(210, 10, 795, 595) && c.color == RGB(245, 245, 255);
    }
    EXPECT_TRUE(filledBlack);
    EXPECT_TRUE(filledInside);

    const auto credits = v.dc.Of(Op::Text);
    const auto it =
        std::find_if(credits.begin(), credits.end(), [&](const auto& c) { return c.rc == v.dlg.m_rcCredits; });
    ASSERT_NE(it, credits.end());
    EXPECT_EQ(it->font, (CFontSpec{23, 11, FW_NORMAL, ""}));
    EXPECT_EQ(it->textColor, RGB(255, 255, 255));
    EXPECT_EQ(it->n, static_cast<int>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));

    // Title: nine copies around (cx - tw/2, cy - cy/3); the recording extent of "Kelmora" at
    // height 100 is 7 * 50 = 350.
    const auto title = v.dc.Texts("Kelmora");
    ASSERT_EQ(title.size(), 9u);
    const int bx = 502 - 175, by = 302 - 100;
    const CPoint at[9] = {{bx - 2, by - 2}, {bx - 2, by}, {bx, by - 2}, {bx + 2, by - 2}, {bx - 2, by + 2},
                          {bx + 2, by + 2}, {bx, by + 2}, {bx + 2, by}, {bx, by}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(title[i].p, at[i]) << i;
        EXPECT_EQ(title[i].textColor, i < 5 ? RGB(180, 180, 225) : i < 8 ? RGB(60, 60, 160) : RGB(100, 100, 255));
        EXPECT_EQ(title[i].font, (CFontSpec{100, 0, FW_SEMIBOLD, ""}));
    }

    const char* rhyme[4] = {"Kelmora,", "You first go.", "Up to the fifth level,", "What a funny travel!"};
    for (int k = 1; k <= 4; ++k) {
        const auto line = v.dc.Texts(rhyme[k - 1]);
        ASSERT_EQ(line.size(), 1u);
        const int width = static_cast<int>(std::string(rhyme[k - 1]).size()) * 25 / 2;
        EXPECT_EQ(line[0].p, CPoint(502 - width / 2, 302 + 302 * k / 10));
        EXPECT_EQ(line[0].font, (CFontSpec{25, 0, FW_SEMIBOLD, ""}));
        EXPECT_EQ(line[0].textColor, RGB(50, 50, 150));
    }
    const auto year = v.dc.Texts("2004");
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year[0].p, CPoint(502 - 4 * 33 / 2 / 2, 302 + 211));
    EXPECT_EQ(year[0].font.nHeight, 33);
}

TEST(GreetingScreen, PortraitTakesTheBaseLengthFromTheCentreX) {
    View v(600, 800);
    v.dlg.m_bGreeting = 1;
    v.Paint();
    // Board (5, 205, 600, 800): centre (302, 502); C = 302 and the title stands at cy - cy/3.
    const auto title = v.dc.Texts("Kelmora");
    ASSERT_EQ(title.size(), 9u);
    EXPECT_EQ(title[8].p, CPoint(302 - 175, 502 - 167));
}

TEST(MinimisedWindow, DrawsOnlyTheIcon) {
    View v(100, 60);
    v.host.m_bIconic = true;
    v.Paint();
    ASSERT_EQ(v.dc.m_calls.size(), 1u);
    EXPECT_EQ(v.dc.m_calls[0].op, Op::Icon);
    EXPECT_EQ(v.dc.m_calls[0].n, 132);
    EXPECT_EQ(v.dc.m_calls[0].p, CPoint((100 - 32 + 1) / 2, (60 - 32 + 1) / 2));
}

}  // namespace
