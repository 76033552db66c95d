// Painting of the board and the greeting screen; the side panels are in BoardPanels.cpp.
#include <algorithm>

#include "app/BoardDlg.h"
#include "app/BoardPaint.h"
#include "platform/Dc.h"

namespace {

constexpr int kIconSize = 32;  // the platform's icon metrics
constexpr const char* kTitle = "Kelmora";
constexpr const char* kCredits = TR_NOOP("Об авторах — правый щелчок");
constexpr const char* kRhyme[4] = {TR_NOOP("Kelmora,"), TR_NOOP("You first go."), TR_NOOP("Up to the fifth level,"),
                                   TR_NOOP("What a funny travel!")};

void TextOutCentred(CDC& dc, int cx, int y, const std::string& text) {
    dc.TextOut(cx - dc.GetTextExtent(text).cx / 2, y, text);
}

}  // namespace

namespace board {

// A shaded ball: rings from the rim inward, each one pixel inside the last, dark to light.
void DrawBall(CDC& dc, const CRect& cell, bool bPlayer) {
    const int w = cell.Width(), h = cell.Height();
    const CPoint m = cell.CenterPoint();
    const int d = 2 * w / 5, e = 2 * h / 5;
    CRect rc(m.x - d, m.y - e, m.x + d, m.y + e);
    if (w <= 7) {
        dc.Ellipse(rc, bPlayer ? RGB(0, 180, 0) : RGB(0, 0, 250));
        return;
    }
    if (w <= 14) {
        for (int k = 0; k < 5; ++k) {
            dc.Ellipse(rc, bPlayer ? RGB(0, 120 + 30 * k, 0) : RGB(55 * k, 55 * k, 255));
            rc.DeflateRect(1);
        }
        return;
    }
    const int n = w / 2 - 3;
    for (int k = 0; k < n; ++k) {
        if (bPlayer) {
            dc.Ellipse(rc, RGB(0, (k * 130 / n + 120) % 256, 0));
        } else {
            const int v = (k * 240 / n) % 256;
            dc.Ellipse(rc, RGB(v, v, 255));
        }
        rc.DeflateRect(1);
    }
}

void PaintCell(CDC& dc, const CRect& cell, bool bLast) {
    dc.FillSolidRect(cell, bLast ? RGB(255, 255, 0) : RGB(230, 230, 230));
    dc.Draw3dRect(cell, RGB(245, 245, 245), RGB(50, 50, 50));
}

void DrawForbidden(CDC& dc, const CRect& cell) {
    const int w = std::min(cell.Width(), cell.Height());
    if (w <= 0) return;
    const CPoint m = cell.CenterPoint();
    // The arms reach a quarter of the cell from its centre, as far as the hint's dot does; the
    // stroke thickens with the cell so that it reads at every size.
    const int a = std::max(1, w / 4);
    dc.SelectPen(std::max(1, (w + 5) / 10), kForbiddenColor);
    dc.MoveTo(CPoint(m.x - a, m.y - a));
    dc.LineTo(CPoint(m.x + a, m.y + a));
    dc.MoveTo(CPoint(m.x - a, m.y + a));
    dc.LineTo(CPoint(m.x + a, m.y - a));
}

}  // namespace board

int CBoardDlg::BoardCells() const { return std::clamp(m_nSize, 1, kStorageSize); }

void CBoardDlg::OnPaint(CDC& dc) {
    const CRect client = GetClientRect();
    const int W = client.Width(), H = client.Height();
    if (Host() != nullptr && Host()->IsIconic()) {
        dc.DrawIcon((W - kIconSize + 1) / 2, (H - kIconSize + 1) / 2, m_hIcon);
        return;
    }

    // Board geometry: square cells, the board anchored to the bottom-right corner.
    const int N = BoardCells();
    int s = std::min(W, H) / N;
    // A near-square window would leave the panels a strip too narrow to read: the board then
    // gives up cells' pixels until the strip has a fifth of the window's long side.
    const int longSide = std::max(W, H), minStrip = longSide / 5;
    const bool nearSquare = longSide - s * N < minStrip && std::min(W, H) > minStrip;
    if (nearSquare) s = std::max(0, (std::min(W, H) - minStrip) / N);
    const int B = s * N;
    const bool portrait = W < H;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            CCell& c = m_game.Cell(x, y);
            c.m_nX = x;
            c.m_nY = y;
            c.m_rect = CRect(W - B + x * s, H - B + y * s, W - B + (x + 1) * s, H - B + (y + 1) * s);
        }
    m_rcBoard.UnionRect(m_game.Cell(0, 0).m_rect, m_game.Cell(N - 1, N - 1).m_rect);

    const int l = m_rcBoard.left, t = m_rcBoard.top;
    m_rcCredits = CRect(l + 7, t + 7, l + (8 * m_rcBoard.Width()) / 12, t + m_rcBoard.Height() / 10);

    const CPoint centre = m_rcBoard.CenterPoint();
    const int cx = centre.x, cy = centre.y;
    int C = portrait ? cx : cy;

    // A near-square greeting with no table to show spreads over the table's column as well.
    const bool wide = nearSquare && m_bGreeting && !m_bShowTable;
    if (nearSquare) {
        // The board has given up pixels to the panels: they fill the room it leaves, the table
        // down the whole left side and the game panel across the top above the board.
        LayoutNearSquare(W, H, B, wide);
        C = B / 2;
    } else {
        LayoutPanels(W, H, B, portrait);
    }
    const CRect greeting = wide ? CRect(2, m_rcBoard.top, m_rcBoard.right, m_rcBoard.bottom) : m_rcBoard;
    m_rcBoardScreen = greeting;
    if (wide != m_bWideGreeting) {
        // The panels changed their shape (the greeting ended, the table came or went): what
        // lies outside the rectangles that asked for a paint is painted afresh as well.
        m_bWideGreeting = wide;
        Invalidate(true);
    }
    PaintPanels(dc, C);

    if (s <= 0) return;  // a client smaller than the board has nothing of it to show
    if (m_bGreeting) {
        if (wide) {
            const int gl = greeting.left, gt = greeting.top;
            m_rcCredits = CRect(gl + 7, gt + 7, gl + (8 * greeting.Width()) / 12, gt + greeting.Height() / 10);
        }
        PaintGreeting(dc, greeting, C, nearSquare);
        return;
    }

    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            const CCell& c = m_game.Cell(x, y);
            const bool last = x == m_nLastX && y == m_nLastY;
            board::PaintCell(dc, c.m_rect, last);
            if (c.m_bPlayerBall)
                board::DrawBall(dc, c.m_rect, true);
            else if (c.m_bProgramBall)
                board::DrawBall(dc, c.m_rect, false);
        }

    // The keyboard cursor: a frame two pixels wide just inside the cell's edge, clear of the
    // last-move colour inside it; a ball in a small cell is drawn again over the frame.
    if (m_bCursor && m_nCursorX >= 0 && m_nCursorX < N && m_nCursorY >= 0 && m_nCursorY < N) {
        const CCell& c = m_game.Cell(m_nCursorX, m_nCursorY);
        CRect rc = c.m_rect;
        for (int k = 0; k < 2; ++k) {
            rc.DeflateRect(1);
            dc.Draw3dRect(rc, RGB(220, 0, 0), RGB(220, 0, 0));
        }
        if (c.m_bPlayerBall || c.m_bProgramBall) board::DrawBall(dc, c.m_rect, c.m_bPlayerBall != 0);
    }

    // The hint: an orange dot in the free cell the search suggests.
    if (m_nHintX >= 0 && m_nHintX < N && m_nHintY >= 0 && m_nHintY < N && !m_game.Cell(m_nHintX, m_nHintY).HasBall()) {
        CRect rc = m_game.Cell(m_nHintX, m_nHintY).m_rect;
        rc.DeflateRect(std::max(1, rc.Width() / 4));
        dc.Ellipse(rc, RGB(255, 140, 0));
    }
    // The points the side to move may not play, drawn over anything else a free cell shows.
    for (const CPoint& p : m_aForbidden)
        if (p.x >= 0 && p.x < N && p.y >= 0 && p.y < N && !m_game.Cell(p.x, p.y).HasBall())
            board::DrawForbidden(dc, m_game.Cell(p.x, p.y).m_rect);
    // The review: a red dot on each marked ball, and the chosen mark's winning line numbered
    // in the order of play.
    if (m_bReviewed) {
        const std::vector<search::Ball> balls = PlayedBalls();
        for (const search::ReviewMark& m : m_aReview) {
            if (m.nBall < 0 || m.nBall >= static_cast<int>(balls.size())) continue;
            const search::Ball& b = balls[m.nBall];
            if (b.x < 0 || b.x >= N || b.y < 0 || b.y >= N) continue;
            CRect rc = m_game.Cell(b.x, b.y).m_rect;
            rc.DeflateRect(std::max(1, rc.Width() * 3 / 8));
            dc.Ellipse(rc, RGB(230, 0, 0));
        }
        if (m_nReviewLine >= 0 && m_nReviewLine < static_cast<int>(m_aReview.size())) {
            dc.SetBkMode(TRANSPARENT);
            dc.SelectFont(CFontSpec{std::max(6, s / 2), 0, FW_SEMIBOLD, ""});
            dc.SetTextColor(RGB(200, 0, 0));
            const auto& line = m_aReview[m_nReviewLine].line;
            for (size_t k = 0; k < line.size(); ++k) {
                if (line[k].x < 0 || line[k].x >= N || line[k].y < 0 || line[k].y >= N) continue;
                const CRect rc = m_game.Cell(line[k].x, line[k].y).m_rect;
                dc.DrawText(std::to_string(k + 1), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
    }

    // The line through a completed five: after a win only, never after a draw.
    if (m_game.m_bRunning || m_bDraw) return;
    for (int i = 0; i < 4; ++i)
        if (!InStorage(m_anFiveX[i], m_anFiveY[i])) return;
    if (!InStorage(m_nLastX, m_nLastY)) return;
    dc.SelectPen(2, RGB(255, 255, 0));
    const CPoint p0 = m_game.Cell(m_anFiveX[0], m_anFiveY[0]).m_rect.CenterPoint();
    for (int i = 1; i < 5; ++i) {
        const CPoint p = i < 4 ? m_game.Cell(m_anFiveX[i], m_anFiveY[i]).m_rect.CenterPoint()
                               : m_game.Cell(m_nLastX, m_nLastY).m_rect.CenterPoint();
        dc.MoveTo(p0);
        dc.LineTo(p);
    }
}

void CBoardDlg::PaintGreeting(CDC& dc, const CRect& rc, int C, bool bOwnCentre) {
    dc.Draw3dRect(rc, RGB(235, 235, 235), RGB(50, 50, 50));
    CRect inner = rc;
    inner.DeflateRect(4);
    dc.Draw3dRect(inner, RGB(50, 50, 50), RGB(235, 235, 235));
    inner.DeflateRect(1);
    dc.FillSolidRect(inner, RGB(245, 245, 255));

    dc.FillSolidRect(m_rcCredits, RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    const int D = C / 13;
    dc.SelectFont(CFontSpec{D, D / 2, FW_NORMAL, ""});
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(platform::Tr(kCredits), m_rcCredits, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    // The lines stand below the centre by tenths of the centre's height in the client, as the
    // usual layouts place them; a near-square window measures from its greeting's own top, so
    // that the last line stays inside.
    const CPoint centre = rc.CenterPoint();
    const int cx = centre.x, cy = centre.y, dy = bOwnCentre ? cy - rc.top : cy;

    // The title with a bevel: light copies up and left, dark ones down and right.
    dc.SelectFont(CFontSpec{C / 3, 0, FW_SEMIBOLD, ""});
    const CSize extent = dc.GetTextExtent(kTitle);
    const int bx = cx - extent.cx / 2, by = cy - dy / 3, o = 2;
    dc.SetTextColor(RGB(180, 180, 225));
    dc.TextOut(bx - o, by - o, kTitle);
    dc.TextOut(bx - o, by, kTitle);
    dc.TextOut(bx, by - o, kTitle);
    dc.TextOut(bx + o, by - o, kTitle);
    dc.TextOut(bx - o, by + o, kTitle);
    dc.SetTextColor(RGB(60, 60, 160));
    dc.TextOut(bx + o, by + o, kTitle);
    dc.TextOut(bx, by + o, kTitle);
    dc.TextOut(bx + o, by, kTitle);
    dc.SetTextColor(RGB(100, 100, 255));
    dc.TextOut(bx, by, kTitle);

    dc.SelectFont(CFontSpec{C / 12, 0, FW_SEMIBOLD, ""});
    dc.SetTextColor(RGB(50, 50, 150));
    for (int k = 1; k <= 4; ++k) TextOutCentred(dc, cx, cy + dy * k / 10, platform::Tr(kRhyme[k - 1]));

    dc.SelectFont(CFontSpec{C / 9, 0, FW_SEMIBOLD, ""});
    TextOutCentred(dc, cx, cy + dy * 7 / 10, "2004");
}
