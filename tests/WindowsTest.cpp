// The rules window, the credits window and the About box, on fake hosts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/Resources.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"
#include "windows/AboutDlg.h"
#include "windows/CreditsDlg.h"
#include "windows/RulesDlg.h"

namespace {

using Op = CRecordingDC::Op;

// The lengths of the runs of blanks in a line.
std::vector<size_t> Blanks(const std::string& s) {
    std::vector<size_t> out;
    size_t run = 0;
    for (char ch : s + "x") {
        if (ch == ' ') {
            ++run;
        } else if (run > 0) {
            out.push_back(run);
            run = 0;
        }
    }
    return out;
}

TEST(RulesWindow, LayoutScalesWithTheClient) {
    CRulesDlg dlg;
    CFakeHost host(&dlg, 400, 400);
    EXPECT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.m_rcClient, CRect(0, 0, 400, 400));
    EXPECT_EQ(dlg.m_rcFrame, CRect(10, 10, 390, 360));
    EXPECT_EQ(dlg.m_rcText, CRect(12, 12, 388, 358));
    EXPECT_EQ(dlg.m_nWidth, 376);
    EXPECT_EQ(dlg.m_nHeight, 346);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(dlg.m_arcLines[i], CRect(18, (2 * i + 3) * 346 / 40, 376, (2 * i + 5) * 346 / 40));

    CRecordingDC dc;
    dlg.OnPaint(dc);
    bool filled = false;
    for (const auto& c : dc.Of(Op::Fill)) filled |= c.rc == dlg.m_rcText && c.color == RGB(255, 255, 240);
    EXPECT_TRUE(filled);
    const auto lines = dc.Of(Op::Text);
    ASSERT_EQ(lines.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(lines[i].rc, dlg.m_arcLines[i]);
        EXPECT_EQ(lines[i].n, static_cast<int>(DT_LEFT | DT_BOTTOM | DT_SINGLELINE));
        EXPECT_EQ(lines[i].font, (CFontSpec{17, 0, FW_NORMAL, "Times New Roman Cyr"}));
        EXPECT_EQ(lines[i].textColor, RGB(0, 0, 0));
    }
}

TEST(RulesWindow, TheEighteenLinesKeepTheirRunsOfBlanksAndDots) {
    const auto& L = CRulesDlg::kLines;
    EXPECT_STREQ(L[0], "Чтобы победить, вы должны построить ряд из пяти зеленых шаров.");
    EXPECT_STREQ(L[1], "Ваш ход (левый щелчок) всегда первый. Программа ходит после пра-.");
    EXPECT_STREQ(L[4], "личество очков, указанное в таблице:");
    EXPECT_STREQ(L[12], "равно нулю, то вы спускаетесь на уровень вниз.");
    for (int empty : {5, 9, 13, 15, 16, 17}) EXPECT_STREQ(L[empty], "") << empty;
    EXPECT_EQ(Blanks(L[6]), (std::vector<size_t>{17, 10, 10, 10, 10, 10}));
    EXPECT_EQ(Blanks(L[7]), (std::vector<size_t>{1, 13, 9, 6, 7, 7, 6}));
    EXPECT_EQ(Blanks(L[8]), (std::vector<size_t>{15, 9, 6, 7, 7}));
    EXPECT_EQ(std::string(L[14]), std::string(44, '.') + "  Удачи!  " + std::string(42, '.'));
}

TEST(RulesWindow, TemplateHasTheCancelButton) {
    const res::DialogTemplate* t = res::FindDialog(res::IDD_RULES);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, "Правила");
    EXPECT_EQ(t->cx, 329);
    EXPECT_EQ(t->cy, 250);
    EXPECT_FALSE(t->resizable);
    ASSERT_EQ(t->controls.size(), 1u);
    EXPECT_EQ(t->controls[0].id, IDCANCEL);
    EXPECT_EQ(t->controls[0].text, "Отменить");
    EXPECT_EQ(t->controls[0].x, 274);
    EXPECT_EQ(t->controls[0].y, 232);
}

TEST(AboutBox, TemplateNamesTheProgram) {
    const res::DialogTemplate* t = res::FindDialog(res::IDD_ABOUTBOX);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, "About Kelmora");
    EXPECT_EQ(t->cx, 235);
    EXPECT_EQ(t->cy, 70);
    bool icon = false, version = false, ok = false;
    for (const auto& c : t->controls) {
        icon |= c.kind == res::ControlKind::Icon && c.id == res::IDR_MAINFRAME && c.x == 193 && c.y == 33;
        version |= c.text == "Kelmora Version 1.1" && c.x == 50 && c.y == 10;
        ok |= c.kind == res::ControlKind::DefPushButton && c.id == IDOK && c.text == "OK";
    }
    EXPECT_TRUE(icon);
    EXPECT_TRUE(version);
    EXPECT_TRUE(ok);
    CAboutDlg dlg;
    EXPECT_EQ(dlg.TemplateId(), res::IDD_ABOUTBOX);
}

struct Credits {
    CCreditsDlg dlg;
    CFakeHost host{&dlg, 350, 210};
    CRecordingDC dc;
    Credits() { Paint(); }
    void Paint() {
        dc.Clear();
        dlg.OnPaint(dc);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& c : dc.Of(Op::Text))
            if (c.textColor == RGB(0, 0, 200)) out.push_back(c.text);
        return out;
    }
};

TEST(CreditsWindow, PaintsBandsAndButtonsFromTheClientSize) {
    Credits c;
    EXPECT_EQ(c.dlg.m_rcCopyButton, CRect(264, 182, 303, 205));
    EXPECT_EQ(c.dlg.m_rcOkButton, CRect(306, 182, 345, 205));
    const auto fills = c.dc.Of(Op::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rc, CRect(1, 1, 349, 209));
    EXPECT_EQ(fills[0].color, RGB(255, 255, 240));
    const auto texts = c.dc.Of(Op::Text);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].rc, CRect(0, 30, 350, 60));
    EXPECT_EQ(texts[3].rc, CRect(0, 135, 350, 165));
    EXPECT_EQ(texts[0].font, (CFontSpec{23, 11, FW_NORMAL, "Arial"}));
    EXPECT_EQ(texts[4].text, "(C)");
    EXPECT_EQ(texts[4].font, (CFontSpec{17, 8, FW_NORMAL, "Arial"}));
    EXPECT_EQ(texts[5].text, "OK");
    EXPECT_EQ(c.Lines()[0], CCreditsDlg::kCreditsLines[0]);
}

TEST(CreditsWindow, CopyButtonTogglesThePageOnRelease) {
    Credits c;
    const CPoint copy = c.dlg.m_rcCopyButton.CenterPoint();
    // Down on "(C)", off it, up elsewhere: no page change, and the button is raised again.
    c.dlg.OnMouseMove(0, copy);
    c.dlg.OnLButtonDown(0, copy);
    EXPECT_EQ(c.dlg.m_bPressedCopy, 1);
    c.Paint();
    EXPECT_EQ(c.dc.Of(Op::Frame)[0].color, RGB(100, 100, 100));  // sunken
    c.dlg.OnMouseMove(0, CPoint(10, 10));
    EXPECT_EQ(c.dlg.m_bHotCopy, 0);
    c.Paint();
    EXPECT_EQ(c.dc.Of(Op::Frame)[0].color, RGB(220, 220, 220));  // raised
    c.dlg.OnLButtonUp(0, CPoint(10, 10));
    EXPECT_EQ(c.dlg.m_bProductPage, 0);
    EXPECT_EQ(c.dlg.m_bPressedCopy, 0);

    // Up on "(C)" switches even when the button went down elsewhere; again switches back.
    c.host.ClearRecords();
    c.dlg.OnLButtonUp(0, copy);
    EXPECT_EQ(c.dlg.m_bProductPage, 1);
    EXPECT_TRUE(c.host.m_bWholeInvalidated);
    c.Paint();
    EXPECT_EQ(c.Lines()[0], "KELMORA");
    EXPECT_EQ(c.Lines()[1], "within Quillon");
    EXPECT_NE(c.Lines()[2].find("2004"), std::string::npos);
    c.dlg.OnLButtonUp(0, copy);
    EXPECT_EQ(c.dlg.m_bProductPage, 0);
    EXPECT_FALSE(c.host.m_bEnded);
}

TEST(CreditsWindow, HoverRepaintsAButtonOnlyWhenItChanges) {
    Credits c;
    const CPoint ok = c.dlg.m_rcOkButton.CenterPoint();
    c.dlg.OnMouseMove(0, ok);
    EXPECT_EQ(c.host.m_invalidated, (std::vector<CRect>{c.dlg.m_rcOkButton}));
    c.dlg.OnMouseMove(0, CPoint(ok.x + 1, ok.y));
    EXPECT_EQ(c.host.m_invalidated.size(), 1u);
    c.Paint();
    bool hotFill = false;
    for (const auto& f : c.dc.Of(Op::Fill)) hotFill |= f.rc == c.dlg.m_rcOkButton && f.color == RGB(200, 255, 200);
    EXPECT_TRUE(hotFill);
    c.dlg.OnMouseMove(0, c.dlg.m_rcCopyButton.CenterPoint());
    EXPECT_EQ(c.host.m_invalidated.size(), 3u);
}

TEST(CreditsWindow, OkClosesAndTheTemplateHasNoCaption) {
    Credits c;
    c.dlg.OnLButtonDown(0, c.dlg.m_rcOkButton.CenterPoint());
    EXPECT_EQ(c.dlg.m_bPressedOk, 1);
    c.dlg.OnLButtonUp(0, c.dlg.m_rcOkButton.CenterPoint());
    EXPECT_TRUE(c.host.m_bEnded);
    EXPECT_EQ(c.host.m_nResult, IDOK);
    const res::DialogTemplate* t = res::FindDialog(res::IDD_CREDITS);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->caption.empty());
    EXPECT_TRUE(t->controls.empty());
    EXPECT_EQ(t->cx, 175);
    EXPECT_EQ(t->cy, 105);
}

}  // namespace
