#include "windows/CreditsDlg.h"

#include "platform/Dc.h"
#include "platform/Tr.h"
#include "resources/Resources.h"

const char* const CCreditsDlg::kCreditsLines[4] = {
    TR_NOOP("Программа: команда Kelmora"),
    TR_NOOP("Соперник: пять в ряд"),
    TR_NOOP("Рисунки и правила: Kelmora"),
    TR_NOOP("Спасибо за игру!"),
};

// The fourth line stays empty: the game has no contact address to give.
const char* const CCreditsDlg::kProductLines[4] = {
    TR_NOOP("KELMORA"),
    TR_NOOP("within Quillon"),
    TR_NOOP("Copyright (C) 2004"),
    "",
};

CCreditsDlg::CCreditsDlg() : CDialog(res::IDD_CREDITS) {}

void CCreditsDlg::OnPaint(CDC& dc) {
    CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    client.DeflateRect(1);
    dc.FillSolidRect(client, RGB(255, 255, 240));

    dc.SelectFont(CFontSpec{h / 9, w / 30, FW_NORMAL, "Arial"});
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 200));
    const char* const* lines = m_bProductPage ? kProductLines : kCreditsLines;
    const CRect bands[4] = {CRect(0, h / 7, w, 2 * h / 7), CRect(0, 2 * h / 7, w, 3 * h / 7),
                            CRect(0, 3 * h / 7, w, 4 * h / 7), CRect(0, 9 * h / 14, w, 11 * h / 14)};
    for (int i = 0; i < 4; ++i) dc.DrawText(platform::Tr(lines[i]), bands[i], DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    dc.SelectFont(CFontSpec{h / 12, w / 40, FW_NORMAL, "Arial"});
    dc.SetTextColor(RGB(0, 0, 0));
    m_rcCopyButton = CRect(6 * w / 8 + 2, 12 * h / 14 + 2, 7 * w / 8 - 3, h - 5);
    m_rcOkButton = CRect(7 * w / 8, 12 * h / 14 + 2, w - 5, h - 5);
    if (m_bHotCopy) dc.FillSolidRect(m_rcCopyButton, RGB(200, 255, 200));
    if (m_bHotOk) dc.FillSolidRect(m_rcOkButton, RGB(200, 255, 200));

    const auto button = [&dc](const CRect& rc, bool pressed, const char* text) {
        CRect textRect = rc;
        if (pressed) {
            dc.Draw3dRect(rc, RGB(100, 100, 100), RGB(220, 220, 220));
            textRect.OffsetRect(1, 1);
        } else {
            dc.Draw3dRect(rc, RGB(220, 220, 220), RGB(100, 100, 100));
        }
        dc.DrawText(text, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    button(m_rcCopyButton, m_bPressedCopy && m_bHotCopy, "(C)");
    button(m_rcOkButton, m_bPressedOk && m_bHotOk, platform::Tr("OK"));
}

void CCreditsDlg::OnMouseMove(unsigned /*flags*/, CPoint point) {
    m_bHotCopy = m_rcCopyButton.PtInRect(point) ? 1 : 0;
    if (m_bHotCopy != m_bWasHotCopy) {
        m_bWasHotCopy = m_bHotCopy;
        InvalidateRect(m_rcCopyButton, true);
    }
    m_bHotOk = m_rcOkButton.PtInRect(point) ? 1 : 0;
    if (m_bHotOk != m_bWasHotOk) {
        m_bWasHotOk = m_bHotOk;
        InvalidateRect(m_rcOkButton, true);
    }
}

void CCreditsDlg::OnLButtonDown(unsigned /*flags*/, CPoint point) {
    if (m_rcOkButton.PtInRect(point)) {
        m_bPressedOk = 1;
        InvalidateRect(m_rcOkButton, true);
    }
    if (m_rcCopyButton.PtInRect(point)) {
        m_bPressedCopy = 1;
        InvalidateRect(m_rcCopyButton, true);
    }
}

void CCreditsDlg::OnLButtonUp(unsigned /*flags*/, CPoint point) {
    m_bPressedCopy = m_bPressedOk = 0;
    if (m_rcOkButton.PtInRect(point)) {
        OnOK();
        return;
    }
    if (m_rcCopyButton.PtInRect(point)) {
        m_bProductPage = !m_bProductPage;
        Invalidate(true);
    }
}

std::vector<platform::CAccItem> CCreditsDlg::AccItems() const {
    using platform::CAccItem;
    const CRect client = GetClientRect();
    const char* const* lines = m_bProductPage ? kProductLines : kCreditsLines;
    std::vector<CAccItem> items;
    // Four lines on either page (an empty one unseen), so that the reader's objects stay put.
    for (int i = 0; i < 4; ++i) {
        const bool empty = lines[i][0] == '\0';
        items.push_back({CAccItem::Kind::Text, platform::Tr("Об авторах"), empty ? "" : platform::Tr(lines[i]),
                         empty ? CRect() : client});
    }
    items.push_back({CAccItem::Kind::Button, platform::Tr("Другая страница"), {}, m_rcCopyButton});
    items.push_back({CAccItem::Kind::Button, "OK", {}, m_rcOkButton});
    return items;
}

void CCreditsDlg::AccPress(int i) {
    CPoint p;
    if (!platform::AccButtonCentre(AccItems(), i, p)) return;
    OnLButtonDown(0, p);
    OnLButtonUp(0, p);
}
