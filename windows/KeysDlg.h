// The keys window: what the mouse buttons and every key do, painted in a sunken frame as the
// rules are, at one text size that fits the window.
#pragma once

#include "platform/Accessible.h"
#include "platform/Dialog.h"

class CKeysDlg : public CDialog, public platform::CTextView {
public:
    static constexpr int kLineCount = 19;

    CKeysDlg();

    CRect m_rcFrame;
    CRect m_rcText;
    CRect m_arcLines[kLineCount];

    bool OnInitDialog() override;
    void OnPaint(CDC& dc) override;
    // A screen reader reads the lines, as in the rules window.
    platform::CAccessibleView* AccessibleView() override { return this; }
    std::vector<platform::CAccItem> AccItems() const override;

    static const char* const kLines[kLineCount];
};
