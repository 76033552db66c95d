#include "windows/KeysDlg.h"

#include <string>
#include <vector>

#include "platform/Dc.h"
#include "platform/FitText.h"
#include "platform/Tr.h"
#include "resources/Resources.h"
#include "windows/RulesDlg.h"

const char* const CKeysDlg::kLines[kLineCount] = {
    TR_NOOP("Мышь"),
    TR_NOOP("   Левая кнопка — ваш шар на свободную клетку; кнопки панели"),
    TR_NOOP("   Правая кнопка — ход программы; на заставке по надписи — об авторах"),
    TR_NOOP("   U и D — листать таблицу рейтинга"),
    TR_NOOP("Клавиатура"),
    TR_NOOP("   Стрелки — показать рамку на доске и вести её"),
    TR_NOOP("   Home, End — к левому и правому краю; PgUp, PgDn — к верхнему и нижнему"),
    TR_NOOP("   Пробел или Enter — ваш шар в рамку"),
    TR_NOOP("   Tab — ход программы, как правый щелчок"),
    TR_NOOP("   H — подсказка хода; после конца игры — разбор ошибок"),
    TR_NOOP("   Ctrl+N — новая игра; Ctrl+Q — выход, игра на доске сохраняется"),
    TR_NOOP("   Ctrl+Shift+N — свободная партия: любой соперник, поле, первый ход"),
    TR_NOOP("   Ctrl+Z — вернуть ход в свободной партии; Ctrl+Shift+Z — повторить"),
    TR_NOOP("   F1 — правила; F11 — во весь экран и обратно"),
    TR_NOOP("   F10 или Alt — меню; подчёркнутые буквы выбирают пункты"),
    TR_NOOP("   Alt+Пробел — меню окна; Escape закрывает окна, кроме главного"),
    "",
    TR_NOOP("«Отвечать сразу» в меню «Параметры»: программа ходит сразу"),
    TR_NOOP("   после вашего шара, без правого щелчка и без Tab"),
};

CKeysDlg::CKeysDlg() : CDialog(res::IDD_KEYS) {}

bool CKeysDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The rules window's frame; the lines share its height evenly.
    const CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    m_rcFrame = CRect(w / 40, h / 40, 39 * w / 40, 9 * h / 10);
    m_rcText = CRect(w / 40 + 2, h / 40 + 2, 39 * w / 40 - 2, 9 * h / 10 - 2);
    const int tw = m_rcText.Width(), th = m_rcText.Height(), steps = 2 * kLineCount + 3;
    for (int i = 0; i < kLineCount; ++i) {
        m_arcLines[i] = CRect(m_rcText.left + tw / 40, m_rcText.top + (2 * i + 1) * th / steps, m_rcText.right,
                              m_rcText.top + (2 * i + 3) * th / steps);
        m_arcLines[i].NormalizeRect();
    }
    return true;
}

void CKeysDlg::OnPaint(CDC& dc) {
    CRulesDlg::PaintPage(dc, m_rcFrame, m_rcText);

    // One size for the whole list, the rules window's where every line fits.
    const CFontSpec font{m_rcText.Height() / 20, 0, FW_NORMAL, "Times New Roman Cyr"};
    std::vector<platform::CFitBox> lines;
    for (int i = 0; i < kLineCount; ++i)
        lines.push_back(platform::CFitBox{platform::Tr(kLines[i]), m_arcLines[i], 0, false});
    dc.SelectFont(font);
    dc.SetBkMode(TRANSPARENT);
    const int height = platform::FittedHeight(dc, font, lines);
    for (int i = 0; i < kLineCount; ++i)
        platform::DrawTextAtHeight(dc, lines[static_cast<size_t>(i)].text, m_arcLines[i],
                                   DT_LEFT | DT_BOTTOM | DT_SINGLELINE, font, height);
}

std::vector<platform::CAccItem> CKeysDlg::AccItems() const {
    std::vector<platform::CAccItem> items;
    for (int i = 0; i < kLineCount; ++i) {
        if (kLines[i][0] == '\0') continue;
        items.push_back({platform::CAccItem::Kind::Text, platform::Tr("Управление"),
                         platform::AccSpoken(platform::Tr(kLines[i])), m_arcLines[i]});
    }
    return items;
}
