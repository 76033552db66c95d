// The rules window: eighteen painted lines in a sunken frame, scaled to the window.
#pragma once

#include "platform/Accessible.h"
#include "platform/Dialog.h"

class CRulesDlg : public CDialog, public platform::CTextView {
public:
    CRulesDlg();

    int m_nWidth = 0, m_nHeight = 0;
    CRect m_rcClient;
    CRect m_rcFrame;
    CRect m_rcText;
    CRect m_arcLines[18];

    bool OnInitDialog() override;
    // The layout, computed once from the client size when the window is created.
    int OnCreate();
    void OnPaint(CDC& dc) override;
    // The sunken frame and the pale page inside it, shared with the keys window.
    static void PaintPage(CDC& dc, const CRect& frame, const CRect& text);
    // A screen reader reads the lines.
    platform::CAccessibleView* AccessibleView() override { return this; }
    std::vector<platform::CAccItem> AccItems() const override;

    static const char* const kLines[18];
};
