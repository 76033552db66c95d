// The points the game's rule forbids the side to move: a cross on the board, a word to the
// screen reader, and a refusal said in the status box rather than in a box to be closed, since
// the player only has to choose another point.
#include <algorithm>

#include "app/BoardDlg.h"
#include "platform/Tr.h"

void CBoardDlg::SetForbidden(std::vector<CPoint> cells) {
    if (cells == m_aForbidden) return;
    // Both lists' cells: those that lose their cross and those that gain one.
    for (const CPoint& p : m_aForbidden) InvalidateCell(p.x, p.y);
    for (const CPoint& p : cells) InvalidateCell(p.x, p.y);
    m_aForbidden = std::move(cells);
}

bool CBoardDlg::IsForbiddenShown(int x, int y) const {
    const int n = BoardCells();
    if (x < 0 || y < 0 || x >= n || y >= n || m_game.Cell(x, y).HasBall()) return false;
    return std::find(m_aForbidden.begin(), m_aForbidden.end(), CPoint(x, y)) != m_aForbidden.end();
}

std::string CBoardDlg::ForbiddenNotice(int x, int y) const {
    return platform::TrFormat("Ход %s запрещён правилами рэндзю", AccPointName(x, y));
}

std::string CBoardDlg::ForbiddenSpoken(int x, int y) const {
    return ForbiddenNotice(x, y) + ": " +
           platform::Tr("чёрным нельзя ставить шар, который даёт две тройки, две четвёрки или больше пяти в ряд.");
}

bool CBoardDlg::RefuseForbidden(int x, int y) {
    if (m_aForbidden.empty() || !IsForbiddenShown(x, y)) return false;
    AccRefuse(ForbiddenSpoken(x, y));
    ShowNotice(ForbiddenNotice(x, y));
    return true;
}

void CBoardDlg::ShowNotice(const std::string& text) {
    if (text == m_strNotice) return;
    m_strNotice = text;
    InvalidateRect(m_rcStatus, true);
}

void CBoardDlg::ClearNotice() {
    if (m_strNotice.empty()) return;
    m_strNotice.clear();
    InvalidateRect(m_rcStatus, true);
}

CBoardDlg::CPanelTexts CBoardDlg::WithNotice(CPanelTexts t) const {
    if (m_strNotice.empty() || !m_game.m_bRunning || m_bGreeting || m_bWon || m_bLost || m_bDraw) return t;
    // The refusal the player has just had; a failed save is said again at the next ball.
    t.totals = m_strNotice;
    t.bNotice = true;
    t.bUnsaved = false;
    return t;
}
