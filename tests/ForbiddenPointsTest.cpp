// The points a rule forbids the side to move, as the main window shows them: a cross on each
// free one, read out to a screen reader, and a move there refused by the click and by the keys
// with a message in the status box; with none given the window paints and plays as ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "app/BoardPaint.h"
#include "platform/Keys.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace {

using Op = CRecordingDC::Op;

struct View {
    CBoardDlg dlg;
    CFakeHost host;
    CRecordingDC dc;

    explicit View(int w = 1000, int h = 630, int size = 17) : host(&dlg, w, h) {
        dlg.m_aNames = {"Всего"};
        dlg.m_aResults.resize(1);
        dlg.m_bGreeting = 0;
        dlg.m_nSize = dlg.m_game.m_nSize = size;
        dlg.m_game.m_bRunning = 1;
        dlg.m_game.m_nLevel = 2;
        Paint();
    }
    void Paint() {
        dc.Clear();
        dlg.OnPaint(dc);
    }
    void Click(int x, int y) {
        const CPoint p = dlg.m_game.Cell(x, y).m_rect.CenterPoint();
        dlg.OnLButtonDown(0, p);
        dlg.OnLButtonUp(0, p);
    }
    size_t Balls() const { return dlg.m_game.m_aPlayerMoves.size() + dlg.m_game.m_aProgramMoves.size(); }
    // The crosses painted: each a pen then two strokes, as the cell's centre they cross at.
    std::vector<CPoint> Crosses() const {
        std::vector<CPoint> out;
        const auto& calls = dc.m_calls;
        for (size_t i = 0; i + 4 < calls.size(); ++i)
            if (calls[i].op == Op::Pen && calls[i].color == board::kForbiddenColor && calls[i + 1].op == Op::MoveTo &&
                calls[i + 2].op == Op::LineTo && calls[i + 3].op == Op::MoveTo && calls[i + 4].op == Op::LineTo)
                out.push_back(
                    CPoint((calls[i + 1].p.x + calls[i + 2].p.x) / 2, (calls[i + 1].p.y + calls[i + 2].p.y) / 2));
        return out;
    }
};

// The relative luminance of a colour, as the accessibility guidelines weigh contrast.
double Luminance(COLORREF c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}
double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ForbiddenPoints, EachFreeOneGivenHasACrossOverItsCentreAndNoOtherCellHasOne) {
    View v;
    v.dlg.m_game.Cell(8, 8).m_bPlayerBall = 1;
    // A cell with a ball and one beside the board show nothing, whatever the list says.
    v.dlg.SetForbidden({CPoint(3, 4), CPoint(8, 8), CPoint(10, 2), CPoint(17, 3), CPoint(-1, 0)});
    v.Paint();
    const std::vector<CPoint> crosses = v.Crosses();
    ASSERT_EQ(crosses.size(), 2u);
    EXPECT_EQ(crosses[0], v.dlg.m_game.Cell(3, 4).m_rect.CenterPoint());
    EXPECT_EQ(crosses[1], v.dlg.m_game.Cell(10, 2).m_rect.CenterPoint());
    v.dlg.SetForbidden({});
    v.Paint();
    EXPECT_TRUE(v.Crosses().empty());
    EXPECT_EQ(v.dc.Count(Op::Pen), 0u) << "a running game with none draws no line at all";
}

TEST(ForbiddenPoints, TheCrossStaysInsideItsCellAndReadsAtEveryCellSize) {
    // Cells of 5 (a tiny window), 8, 15, 35 and 60 pixels.
    for (const int cell : {5, 8, 15, 35, 60}) {
        View v(13 * cell * 5 / 4, 13 * cell, 13);
        ASSERT_EQ(v.dlg.m_game.Cell(0, 0).m_rect.Width(), cell);
        v.dlg.SetForbidden({CPoint(6, 6)});
        v.Paint();
        const CRect rc = v.dlg.m_game.Cell(6, 6).m_rect;
        const auto pens = v.dc.Of(Op::Pen);
        ASSERT_EQ(pens.size(), 1u) << cell;
        const int width = pens[0].n;
        EXPECT_GE(width, 1) << cell;
        EXPECT_LE(width, std::max(1, cell / 7)) << "a stroke, not a blot: " << cell;
        EXPECT_GE(width, cell >= 15 ? 2 : 1) << "no hairline where there is room: " << cell;
        std::vector<CPoint> ends;
        for (const auto& c : v.dc.m_calls)
            if (c.op == Op::MoveTo || c.op == Op::LineTo) ends.push_back(c.p);
        ASSERT_EQ(ends.size(), 4u);
        for (const CPoint& p : ends) {
            // The stroke's half-width round each end stays clear of the cell's frame.
            EXPECT_GT(p.x - width / 2, rc.left) << cell;
            EXPECT_LT(p.x + width / 2, rc.right - 1) << cell;
            EXPECT_GT(p.y - width / 2, rc.top) << cell;
            EXPECT_LT(p.y + width / 2, rc.bottom - 1) << cell;
        }
        // Two diagonals of one length: a cross, not a line or a plus.
        EXPECT_EQ(std::abs(ends[1].x - ends[0].x), std::abs(ends[1].y - ends[0].y));
        EXPECT_EQ(std::abs(ends[3].x - ends[2].x), std::abs(ends[3].y - ends[2].y));
        EXPECT_NE(ends[1].y - ends[0].y, ends[3].y - ends[2].y);
        EXPECT_GE(std::abs(ends[1].x - ends[0].x), std::max(2, cell / 2 - 1)) << "half the cell across: " << cell;
    }
}

TEST(ForbiddenPoints, TheCrossStandsApartFromEveryOtherMarkAndClearOfTheCellsGround) {
    // The window with each other mark a free or taken cell may carry: the last ball, the
    // keyboard cursor and the hint on the crossed cell itself.
    View v;
    v.dlg.m_game.Cell(2, 2).m_bPlayerBall = 1;
    v.dlg.m_game.Cell(3, 2).m_bProgramBall = 1;
    v.dlg.m_nLastX = 3;
    v.dlg.m_nLastY = 2;
    v.dlg.m_bCursor = 1;
    v.dlg.m_nCursorX = v.dlg.m_nCursorY = 5;
    v.dlg.m_nHintX = v.dlg.m_nHintY = 5;
    v.dlg.SetForbidden({CPoint(5, 5)});
    v.Paint();
    ASSERT_EQ(v.Crosses().size(), 1u);
    // Drawn after the hint's dot and the cursor's frame: nothing covers it.
    size_t cross = 0, lastOther = 0;
    for (size_t i = 0; i < v.dc.m_calls.size(); ++i) {
        const auto& c = v.dc.m_calls[i];
        if (c.op == Op::Pen && c.color == board::kForbiddenColor) cross = i;
        if ((c.op == Op::Ellipse && c.color == RGB(255, 140, 0)) || (c.op == Op::Frame && c.color == RGB(220, 0, 0)))
            lastOther = i;
    }
    EXPECT_GT(cross, lastOther);
    // No other mark of the board has the cross's colour, and it stands out of the grey ground
    // at least as a text must (4.5 : 1), far above what a mark needs (3 : 1).
    for (const auto& c : v.dc.m_calls) {
        if (!v.dlg.m_rcBoard.PtInRect(c.rc.TopLeft())) continue;
        if (c.op == Op::Ellipse || c.op == Op::Fill || c.op == Op::Frame) {
            EXPECT_NE(c.color, board::kForbiddenColor);
            if (c.op == Op::Frame) {
                EXPECT_NE(c.color2, board::kForbiddenColor);
            }
        }
    }
    EXPECT_GE(Contrast(board::kForbiddenColor, RGB(230, 230, 230)), 4.5);
    // And apart from the hint's orange and the cursor's red by lightness too, for those who
    // cannot tell the hues.
    EXPECT_GE(Contrast(board::kForbiddenColor, RGB(255, 140, 0)), 3.0);
    EXPECT_GE(Contrast(board::kForbiddenColor, RGB(220, 0, 0)), 3.0);
}

TEST(ForbiddenPoints, AChangedListRepaintsTheCellsThatLoseOrGainACross) {
    View v;
    v.dlg.SetForbidden({CPoint(1, 1), CPoint(2, 2)});
    v.host.ClearRecords();
    v.dlg.SetForbidden({CPoint(2, 2), CPoint(4, 4)});
    const auto& inv = v.host.m_invalidated;
    for (const CPoint p : {CPoint(1, 1), CPoint(4, 4)})
        EXPECT_NE(std::find(inv.begin(), inv.end(), v.dlg.m_game.Cell(p.x, p.y).m_rect), inv.end());
    EXPECT_FALSE(v.host.m_bWholeInvalidated);
    v.host.ClearRecords();
    v.dlg.SetForbidden({CPoint(2, 2), CPoint(4, 4)});
    EXPECT_TRUE(v.host.m_invalidated.empty()) << "the same list repaints nothing";
}

TEST(ForbiddenPoints, AScreenReaderHearsAForbiddenPointNamedSo) {
    View v;
    v.dlg.SetForbidden({CPoint(8, 8), CPoint(3, 4)});
    v.dlg.m_game.Cell(3, 4).m_bPlayerBall = 1;
    EXPECT_EQ(v.dlg.AccCellName(8, 8), "I9, свободно, запрещённый ход");
    EXPECT_EQ(v.dlg.AccCellName(3, 4), "D13, зеленый шар") << "a taken point is not a move at all";
    EXPECT_EQ(v.dlg.AccCellName(9, 8), "J9, свободно");
}

TEST(ForbiddenPoints, AClickOrAKeyThereIsRefusedWithAMessageAndTheNextBallClearsIt) {
    View v;
    v.dlg.SetForbidden({CPoint(8, 8)});
    (void)v.dlg.AccTakeNews();
    v.Click(8, 8);
    EXPECT_EQ(v.Balls(), 0u);
    EXPECT_TRUE(v.dlg.m_game.m_field.m_bPlayerToMove);
    EXPECT_EQ(v.dlg.m_strNotice, "Ход I9 запрещён правилами рэндзю");
    EXPECT_EQ(v.dlg.AccTakeNews(),
              "Ход I9 запрещён правилами рэндзю: чёрным нельзя ставить шар, который даёт две "
              "тройки, две четвёрки или больше пяти в ряд.");
    EXPECT_TRUE(v.host.m_boxes.empty()) << "no box to close: the player only chooses another point";
    // The message stands in red where the totals do, and the screen reader finds it there.
    v.Paint();
    const CRecordingDC::Call* text = v.dc.FindText("Ход I9 запрещён");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textColor, RGB(210, 0, 0));
    EXPECT_EQ(text->rc, v.dlg.m_rcScoreLine);
    bool found = false;
    for (const platform::CAccItem& item : v.dlg.AccItems())
        found |= item.name == "Сообщение" && item.text == "Ход I9 запрещён правилами рэндзю";
    EXPECT_TRUE(found);

    // The keys ask the same and are told the same.
    v.dlg.OnKeyDown(VK_DOWN);  // the cursor shows at the centre, I9
    ASSERT_EQ(CPoint(v.dlg.m_nCursorX, v.dlg.m_nCursorY), CPoint(8, 8));
    (void)v.dlg.AccTakeNews();
    v.dlg.OnKeyDown(VK_SPACE);
    EXPECT_EQ(v.Balls(), 0u);
    EXPECT_EQ(v.dlg.AccTakeNews().rfind("Ход I9 запрещён правилами рэндзю:", 0), 0u);

    // A free point beside it takes the ball, and the message goes with it.
    v.Click(9, 8);
    EXPECT_EQ(v.Balls(), 1u);
    EXPECT_EQ(v.dlg.m_strNotice, "");
    v.Paint();
    EXPECT_EQ(v.dc.FindText("Ход I9"), nullptr);
}

TEST(ForbiddenPoints, ANewGameShowsNoneAndNoMessage) {
    View v;
    v.dlg.SetForbidden({CPoint(8, 8)});
    v.Click(8, 8);
    ASSERT_FALSE(v.dlg.m_strNotice.empty());
    v.dlg.StartNewGame();
    EXPECT_TRUE(v.dlg.m_aForbidden.empty());
    EXPECT_TRUE(v.dlg.m_strNotice.empty());
    v.Click(8, 8);
    EXPECT_EQ(v.Balls(), 1u) << "the rated game refuses no free point";
}

}  // namespace
