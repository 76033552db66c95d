// The caption-less credits window: two painted pages and two painted buttons.
#pragma once

#include <vector>

#include "platform/Accessible.h"
#include "platform/Dialog.h"

class CCreditsDlg : public CDialog, public platform::CTextView {
public:
    CCreditsDlg();

    int m_bProductPage = 0;
    int m_bHotCopy = 0, m_bHotOk = 0;
    int m_bPressedCopy = 0, m_bPressedOk = 0;
    int m_bWasHotCopy = 0, m_bWasHotOk = 0;
    CRect m_rcCopyButton, m_rcOkButton;

    void OnPaint(CDC& dc) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;

    // A screen reader reads the page shown and presses the two buttons.
    platform::CAccessibleView* AccessibleView() override { return this; }
    std::vector<platform::CAccItem> AccItems() const override;
    void AccPress(int i) override;

    // The texts of the two pages, four lines each.
    static const char* const kCreditsLines[4];
    static const char* const kProductLines[4];
};
