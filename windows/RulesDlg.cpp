#include "windows/RulesDlg.h"

#include "platform/Dc.h"
#include "platform/Tr.h"
#include "resources/Resources.h"

// The runs of blanks line the numbers up under the levels in the face the window uses. Each
// line is a text of its own: a translation breaks its lines (and words) where it fits them.
const char* const CRulesDlg::kLines[18] = {
    // TRANSLATORS: each a line of the rules window; break the text over the lines where it fits
    // (the Russian breaks words with a hyphen). The table's rows line their numbers up with
    // blanks under the levels.
    TR_NOOP("Чтобы победить, вы должны построить ряд из пяти зеленых шаров."),
    TR_NOOP("Ваш ход (левый щелчок) всегда первый. Программа ходит после пра-."),
    TR_NOOP("вого щелчка. Для победы в серии надо выиграть три игры. Для пере-"),
    TR_NOOP("хода на следующий уровень надо набрать на предыдущем уровне ко-"),
    TR_NOOP("личество очков, указанное в таблице:"),
    "",
    TR_NOOP("Уровень                 0          1          2          3          4          5"),
    TR_NOOP("Одна игра             10         100      200       300       400      500"),
    TR_NOOP("Переход               30         300      600       900       1200"),
    "",
    TR_NOOP("Очки, набранные на данном уровне, могут быть потеряны только на"),
    TR_NOOP("этом уровне. Если после очередной серии количество очков будет"),
    TR_NOOP("равно нулю, то вы спускаетесь на уровень вниз."),
    "",
    TR_NOOP("............................................  Удачи!  .........................................."),
    "",
    "",
    "",
};

CRulesDlg::CRulesDlg() : CDialog(res::IDD_RULES) {}

bool CRulesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    OnCreate();
    return true;
}

int CRulesDlg::OnCreate() {
    m_rcClient = GetClientRect();
    m_nWidth = m_rcClient.Width();
    m_nHeight = m_rcClient.Height();
    const int w = m_nWidth, h = m_nHeight;
    m_rcFrame = CRect(w / 40, h / 40, 39 * w / 40, 9 * h / 10);
    m_rcText = CRect(w / 40 + 2, h / 40 + 2, 39 * w / 40 - 2, 9 * h / 10 - 2);
    m_nWidth = m_rcText.Width();
    m_nHeight = m_rcText.Height();
    for (int i = 0; i < 18; ++i) {
        m_arcLines[i] = CRect(m_nWidth / 20, (2 * i + 3) * m_nHeight / 40, m_nWidth, (2 * i + 5) * m_nHeight / 40);
        m_arcLines[i].NormalizeRect();
    }
    return 0;
}

void CRulesDlg::PaintPage(CDC& dc, const CRect& frame, const CRect& text) {
    // A sunken two-pixel edge: the outer ring shadow over highlight, the inner one dark over light.
    dc.Draw3dRect(frame, RGB(160, 160, 160), RGB(255, 255, 255));
    CRect inner = frame;
    inner.DeflateRect(1);
    dc.Draw3dRect(inner, RGB(105, 105, 105), RGB(227, 227, 227));
    dc.FillSolidRect(text, RGB(255, 255, 240));
}

void CRulesDlg::OnPaint(CDC& dc) {
    PaintPage(dc, m_rcFrame, m_rcText);

    dc.SelectFont(CFontSpec{m_nHeight / 20, 0, FW_NORMAL, "Times New Roman Cyr"});
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < 18; ++i)
        dc.DrawText(platform::Tr(kLines[i]), m_arcLines[i], DT_LEFT | DT_BOTTOM | DT_SINGLELINE);
}

std::vector<platform::CAccItem> CRulesDlg::AccItems() const {
    std::vector<platform::CAccItem> items;
    for (int i = 0; i < 18; ++i) {
        if (kLines[i][0] == '\0') continue;
        const std::string text = platform::AccSpoken(platform::Tr(kLines[i]));
        items.push_back({platform::CAccItem::Kind::Text, platform::Tr("Правила"), text, m_arcLines[i]});
    }
    return items;
}
