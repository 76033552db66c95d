#include "windows/StatsDlg.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/Dc.h"
#include "platform/FitText.h"
#include "platform/Tr.h"
#include "resources/Resources.h"

namespace {

constexpr int kLevels = 6;
constexpr const char* kFace = "Arial";
constexpr unsigned kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr COLORREF kBarColors[4] = {RGB(0, 170, 0), RGB(200, 40, 40), RGB(60, 60, 230), RGB(230, 150, 0)};
constexpr const char* kBarNames[4] = {TR_NOOP("игры выиграны"), TR_NOOP("игры проиграны"), TR_NOOP("серии выиграны"),
                                      TR_NOOP("серии проиграны")};
constexpr COLORREF kPointsColor = RGB(155, 0, 255);

// A bar from the baseline up; its value, to be written just above it and `spread` pixels beyond
// it at either side, joins the chart's labels.
void Bar(CDC& dc, const CRect& column, int baseline, int top, int value, int maxValue, COLORREF color,
         const CFontSpec& font, int spread, std::vector<platform::CFitBox>& labels) {
    // A value above nothing shows at least a sliver of a bar.
    const int height = maxValue > 0 && value > 0 ? std::max(2, (baseline - top) * value / maxValue) : 0;
    const CRect bar(column.left, baseline - height, column.right, baseline);
    if (height > 0) {
        dc.FillSolidRect(bar, color);
        dc.Draw3dRect(bar, RGB(235, 235, 235), RGB(50, 50, 50));
    }
    const CRect label(column.left - spread, bar.top - font.nHeight - 1, column.right + spread, bar.top - 1);
    labels.push_back(platform::CFitBox{std::to_string(value), label});
}

// Texts read together, all at the height at which each fits.
void DrawGroup(CDC& dc, const std::vector<platform::CFitBox>& group, unsigned format, const CFontSpec& font) {
    dc.SelectFont(font);
    const int height = platform::FittedHeight(dc, font, group);
    for (const platform::CFitBox& b : group) platform::DrawTextAtHeight(dc, b.text, b.rc, format, font, height);
}

}  // namespace

CStatsDlg::CStatsDlg(const CPlayerResults& results, std::string name)
    : CDialog(res::IDD_STATS), m_results(results), m_strName(std::move(name)) {}

CStatsDlg::CLevelFigures CStatsDlg::Figures(const CPlayerResults& r, int level) {
    CLevelFigures f;
    if (level < 0 || level >= kLevels) return f;
    f.nGamesWon = r.m_aGames[level][0];
    f.nGamesLost = r.m_aGames[level][1];
    f.nSeriesWon = r.m_aSeries[level][1];
    f.nSeriesLost = r.m_aSeries[level][2];
    f.nPoints = r.m_aLevelPoints[level];
    return f;
}

std::string CStatsDlg::Title() const { return platform::TrFormat("%s: игры, серии и очки по уровням", m_strName); }

void CStatsDlg::OnPaint(CDC& dc) {
    const CRect client = GetClientRect();
    const int W = client.Width(), H = client.Height();
    dc.FillSolidRect(client, RGB(255, 255, 240));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));

    const CFontSpec titleFont{18, 0, FW_SEMIBOLD, kFace};
    const CFontSpec textFont{13, 0, FW_NORMAL, kFace};
    const CFontSpec numberFont{12, 0, FW_NORMAL, kFace};
    dc.SelectFont(titleFont);
    platform::DrawFittedText(dc, Title(), CRect(8, 4, W - 8, 26), kCentred, titleFont);

    // The legend of the first chart, four swatches in a row.
    dc.SelectFont(textFont);
    const int legendTop = 30, slot = (W - 16) / 4;
    std::vector<platform::CFitBox> legend;
    for (int k = 0; k < 4; ++k) {
        const int x = 8 + k * slot;
        dc.FillSolidRect(CRect(x, legendTop + 3, x + 10, legendTop + 13), kBarColors[k]);
        legend.push_back(platform::CFitBox{platform::Tr(kBarNames[k]),
                                           CRect(x + 14, legendTop, x + slot - 2, legendTop + 16), 0, false});
    }
    DrawGroup(dc, legend, DT_LEFT | DT_VCENTER | DT_SINGLELINE, textFont);

    CLevelFigures figures[kLevels];
    int maxCount = 0, maxPoints = 0;
    for (int l = 0; l < kLevels; ++l) {
        figures[l] = Figures(m_results, l);
        maxCount = std::max(
            {maxCount, figures[l].nGamesWon, figures[l].nGamesLost, figures[l].nSeriesWon, figures[l].nSeriesLost});
        maxPoints = std::max(maxPoints, figures[l].nPoints);
    }

    // Two charts over the six levels: the counts, then the points; the close button below.
    const int left = 8, right = W - 8, groupWidth = (right - left) / kLevels;
    const int countsTop = legendTop + 36, countsBase = 55 * (H - 40) / 100;
    const int pointsTop = countsBase + 52, pointsBase = H - 52;
    for (const int base : {countsBase, pointsBase}) {
        dc.SelectPen(1, RGB(50, 50, 50));
        dc.MoveTo(CPoint(left, base));
        dc.LineTo(CPoint(right, base));
    }
    // Each chart's values read together, and so do the levels' names under them: the heights
    // of the three groups first, then the texts in the order of the levels.
    std::vector<platform::CFitBox> counts, points, levels;
    std::vector<int> order;  // the group of each text: 0 counts, 1 points, 2 levels
    for (int l = 0; l < kLevels; ++l) {
        const int g = left + l * groupWidth;
        const int values[4] = {figures[l].nGamesWon, figures[l].nGamesLost, figures[l].nSeriesWon,
                               figures[l].nSeriesLost};
        const int barWidth = (groupWidth - 12) / 4;
        dc.SelectFont(numberFont);
        for (int k = 0; k < 4; ++k) {
            const int x = g + 6 + k * barWidth;
            Bar(dc, CRect(x + 1, countsTop, x + barWidth - 1, countsBase), countsBase, countsTop, values[k], maxCount,
                kBarColors[k], numberFont, 1, counts);  // within its slot: the next bar's value stands beside it
            order.push_back(0);
        }
        const int pw = groupWidth / 2;
        const int px = g + (groupWidth - pw) / 2;
        Bar(dc, CRect(px, pointsTop, px + pw, pointsBase), pointsBase, pointsTop, figures[l].nPoints, maxPoints,
            kPointsColor, numberFont, 6, points);
        const std::string level = platform::TrFormat("Уровень %d", l);
        levels.push_back(platform::CFitBox{level, CRect(g, countsBase + 2, g + groupWidth, countsBase + 18)});
        levels.push_back(platform::CFitBox{level, CRect(g, pointsBase + 2, g + groupWidth, pointsBase + 18)});
        order.insert(order.end(), {1, 2, 2});
    }
    const std::vector<platform::CFitBox>* groups[3] = {&counts, &points, &levels};
    const CFontSpec* fonts[3] = {&numberFont, &numberFont, &textFont};
    int heights[3];
    for (int k = 0; k < 3; ++k) {
        dc.SelectFont(*fonts[k]);
        heights[k] = platform::FittedHeight(dc, *fonts[k], *groups[k]);
    }
    size_t next[3] = {0, 0, 0};
    for (const int k : order) {
        const platform::CFitBox& b = (*groups[k])[next[k]++];
        dc.SelectFont(*fonts[k]);
        platform::DrawTextAtHeight(dc, b.text, b.rc, kCentred, *fonts[k], heights[k]);
    }
    dc.SelectFont(textFont);
    platform::DrawFittedText(dc, platform::Tr("Очки по уровням"), CRect(left, countsBase + 22, right, countsBase + 40),
                             kCentred, textFont);
}

std::vector<platform::CAccItem> CStatsDlg::AccItems() const {
    using platform::CAccItem;
    const CRect client = GetClientRect();
    std::vector<CAccItem> items;
    items.push_back({CAccItem::Kind::Text, platform::Tr("Статистика"), Title(), CRect(8, 4, client.Width() - 8, 26)});
    for (int l = 0; l < kLevels; ++l) {
        const CLevelFigures f = Figures(m_results, l);
        char line[200];
        std::snprintf(
            line, sizeof line,
            platform::Tr("Уровень %d: игры выиграны %d, проиграны %d; серии выиграны %d, проиграны %d; очки %d"), l,
            f.nGamesWon, f.nGamesLost, f.nSeriesWon, f.nSeriesLost, f.nPoints);
        items.push_back({CAccItem::Kind::Text, platform::Tr("Статистика"), line, client});
    }
    return items;
}
