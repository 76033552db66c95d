// Play from the keyboard: a cursor cell moved with the arrows, its ball placed with Space or
// Enter as a left click would, and the program's answer on Tab as the right click asks for it.
#include <algorithm>

#include "app/BoardDlg.h"
#include "platform/Tr.h"

bool CBoardDlg::OnKeyDown(unsigned nChar) {
    if (m_bGreeting) return false;
    const int n = BoardCells();
    const int oldX = m_nCursorX, oldY = m_nCursorY;
    const bool shown = m_bCursor != 0;
    // A size changed since the last key leaves the cursor where it can be.
    int x = std::clamp(m_nCursorX, 0, n - 1), y = std::clamp(m_nCursorY, 0, n - 1);
    switch (nChar) {
        case VK_LEFT: --x; break;
        case VK_RIGHT: ++x; break;
        case VK_UP: --y; break;
        case VK_DOWN: ++y; break;
        case VK_HOME: x = 0; break;
        case VK_END: x = n - 1; break;
        case VK_PRIOR: y = 0; break;
        case VK_NEXT: y = n - 1; break;
        case VK_SPACE:
        case VK_RETURN:
            if (shown) {
                const CRect rc = m_game.Cell(x, y).m_rect;
                if (rc.IsRectEmpty()) return true;  // not laid out yet
                if (!m_game.m_bRunning)
                    AccRefuse(platform::Tr("Игра окончена."));
                else if (m_bFree ? FreeProgramTurn() : !m_game.m_field.m_bPlayerToMove)
                    AccRefuse(platform::Tr("Сейчас ход программы."));
                else if (m_game.Cell(x, y).HasBall())
                    AccRefuse(platform::TrFormat("Клетка %s занята.", AccPointName(x, y)));
                m_bKeyClick = true;
                OnLButtonDown(0, rc.CenterPoint());
                OnLButtonUp(0, rc.CenterPoint());
                m_bKeyClick = false;
                return true;
            }
            break;  // the first key only shows the cursor
        case VK_TAB:
            if (!m_game.m_bRunning)
                AccRefuse(platform::Tr("Игра окончена."));
            else if (m_game.m_field.m_bPlayerToMove)
                AccRefuse(platform::Tr("Сейчас ваш ход."));
            m_bKeyClick = true;
            OnRButtonDown(0, CPoint(-1, -1));
            m_bKeyClick = false;
            return true;
        case VK_H: OnHint(); return true;
        default: return false;
    }
    // The cursor appears with the first key, at the centre or where the mouse last played, and
    // moves with the next ones.
    if (!shown && m_bCursorAtClick) {
        x = std::clamp(m_nCursorX, 0, n - 1);
        y = std::clamp(m_nCursorY, 0, n - 1);
    } else if (!shown) {
        x = y = n / 2;
    }
    m_nCursorX = std::clamp(x, 0, n - 1);
    m_nCursorY = std::clamp(y, 0, n - 1);
    m_bCursor = 1;
    if (shown) InvalidateCell(oldX, oldY);
    InvalidateCell(m_nCursorX, m_nCursorY);
    return true;
}

void CBoardDlg::HideCursorForMouse(CPoint point) {
    if (m_bKeyClick) return;
    const int n = BoardCells();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (m_game.Cell(x, y).m_rect.PtInRect(point)) {
                // The next arrow brings the frame back on the cell the mouse chose.
                if (m_bCursor) InvalidateCell(m_nCursorX, m_nCursorY);
                m_nCursorX = x;
                m_nCursorY = y;
                m_bCursorAtClick = 1;
            }
    if (!m_bCursor) return;
    m_bCursor = 0;
    InvalidateCell(m_nCursorX, m_nCursorY);
}
