// The two side panels: the game panel (status box, player and score lines, four buttons) and
// the table panel (fifteen ratings rows and the two scroll buttons), in either orientation.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "platform/Dc.h"
#include "platform/FitText.h"
#include "platform/Tr.h"

namespace {

constexpr COLORREF kRaisedLight = RGB(235, 235, 235);
constexpr COLORREF kRaisedDark = RGB(50, 50, 50);
constexpr COLORREF kLightBox = RGB(240, 240, 255);
constexpr COLORREF kPurple = RGB(155, 0, 255);
constexpr COLORREF kUnsaved = RGB(210, 0, 0);
constexpr unsigned kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kLeft = DT_VCENTER | DT_SINGLELINE;
constexpr const char* kFace = "Times New Roman Cyr";
constexpr const char* kButtonTexts[4] = {TR_NOOP("Новичок"), TR_NOOP("Ветеран"), TR_NOOP("Очки"), TR_NOOP("Игра")};

void Raised(CDC& dc, const CRect& rc) { dc.Draw3dRect(rc, kRaisedLight, kRaisedDark); }
void Sunken(CDC& dc, const CRect& rc) { dc.Draw3dRect(rc, kRaisedDark, kRaisedLight); }

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

using platform::CFitBox;

// The room a centred text keeps free of its box, half at either side, even at its own font:
// a text that would touch its box's edge or the next button's text is drawn smaller instead.
int Clearance(const CFontSpec& font) { return 2 * std::max(2, font.nHeight / 12); }

// A centred text on its own, clear of its box.
void DrawClearText(CDC& dc, const std::string& text, const CRect& rc, const CFontSpec& font) {
    platform::DrawFittedText(dc, text, rc, kCentred, font, Clearance(font));
}
using platform::DrawTextAtHeight;

// A painted button: sunken with the text shifted while held, raised under the mouse, bare otherwise.
// The text is drawn at the height of its row of buttons.
void PaintButton(CDC& dc, const CRect& rc, bool hot, bool pressed, const std::string& text, const CFontSpec& font,
                 int height) {
    const int gap = Clearance(font);
    if (hot && pressed) {
        Sunken(dc, rc);
        CRect shifted = rc;
        shifted.OffsetRect(1, 1);
        DrawTextAtHeight(dc, text, shifted, kCentred, font, height, gap);
    } else {
        if (hot) Raised(dc, rc);
        DrawTextAtHeight(dc, text, rc, kCentred, font, height, gap);
    }
}

int Level(int lv) { return lv >= 0 && lv < 6 ? lv : 0; }

// The font for n lines in a band: no larger than the given one, each line at most its share.
CFontSpec FontOfLines(const CFontSpec& font, int nBand, int n) {
    const int share = n > 0 ? nBand * 3 / (4 * n) : nBand;
    return share < font.nHeight ? platform::FontOfHeight(font, std::max(platform::kMinTextHeight, share)) : font;
}

}  // namespace

void CBoardDlg::LayoutPanels(int W, int H, int B, bool portrait) {
    if (portrait) {
        const int f = H - B - 2;
        m_rcGamePanel = CRect(W - B, 2, W - 2 * B / 3, H - B - 2);
        m_rcTablePanel = CRect(W - 2 * B / 3, 2, W, H - B - 2);
        m_rcStatus = CRect(W - B + 3, 5, W - 2 * B / 3 - 3, 31 * f / 40);
        m_rcPlayerLine = CRect(W - B + 3, 5, W - 2 * B / 3 - 3, 10 * f / 40);
        m_rcGreeting = CRect(W - B + 3, 10 * f / 40, W - 2 * B / 3 - 3, 23 * f / 40);
        m_rcScore = m_rcGreeting;
        m_rcScoreLine = CRect(W - B + 3, 23 * f / 40, W - 2 * B / 3 - 3, 31 * f / 40);
        m_rcUp = CRect(W - W / 18, 6, W - 5, H / 25);
        m_rcDown = CRect(W - W / 18, H / 25 + 2, W - 5, 2 * H / 25 - 4);
    } else {
        const int g = H - 2 * B / 3;
        m_rcGamePanel = CRect(2, H - B, W - B - 2, H - 2 * B / 3);
        m_rcTablePanel = CRect(2, H - 2 * B / 3, W - B - 2, H);
        m_rcStatus = CRect(5, H - B + 3, W - B - 5, 31 * g / 40);
        m_rcPlayerLine = CRect(5, H - B + 3, W - B - 5, 10 * g / 40);
        m_rcGreeting = CRect(5, 10 * g / 40, W - B - 5, 23 * g / 40);
        m_rcScore = m_rcGreeting;
        // Narrowed by a tenth of the board, but never to less than a third of the greeting box,
        // which a narrow strip beside a near-square board would leave it.
        const int narrow = std::min(B / 10, m_rcGreeting.Width() / 3);
        m_rcScore.left += narrow;
        m_rcScore.right -= narrow;
        m_rcScoreLine = CRect(5, 23 * g / 40, W - B - 5, 31 * g / 40);
        const int z = H - 2 * B / 3 + 5, z2 = H - 2 * B / 3 + 7;
        m_rcUp = CRect(W - B - W / 25 - 2, z, W - B - 6, z + H / 25);
        m_rcDown = CRect(W - B - W / 25 - 2, z2 + H / 25, W - B - 6, z2 + 2 * H / 25);
    }

    const int L = m_rcGamePanel.left, R = m_rcGamePanel.right, T = m_rcGamePanel.bottom;
    const int top = 4 * T / 5, bottom = T - 3;
    m_rcNewbie = CRect(L + 2, top, 3 * R / 10 - 2, bottom);
    m_rcVeteran = CRect(3 * R / 10 + 2, top, 6 * R / 10 - 2, bottom);
    m_rcPoints = CRect(6 * R / 10 + 2, top, 8 * R / 10 - 2, bottom);
    m_rcGame = CRect(8 * R / 10 + 2, top, R - 2, bottom);

    m_rcTable = m_rcTablePanel;
    m_rcTable.DeflateRect(3);
    LayoutRows(m_rcTable);
}

void CBoardDlg::LayoutNearSquare(int W, int H, int B, bool bWide) {
    const int left = bWide ? 2 : W - B, top = H - B;  // the strips beside and above the board
    m_rcTablePanel = bWide ? CRect() : CRect(2, 2, left - 2, H);
    m_rcGamePanel = CRect(left, 2, W - 2, top - 2);
    // The game panel's bands as in the landscape layout, measured from the panel's own top.
    const int y = m_rcGamePanel.top, g = m_rcGamePanel.Height(), l = left + 3, r = W - 5;
    m_rcStatus = CRect(l, y + 3, r, y + 31 * g / 40);
    m_rcPlayerLine = CRect(l, y + 3, r, y + 10 * g / 40);
    m_rcGreeting = CRect(l, y + 10 * g / 40, r, y + 23 * g / 40);
    m_rcScore = m_rcGreeting;
    const int narrow = std::min(B / 10, m_rcGreeting.Width() / 3);
    m_rcScore.left += narrow;
    m_rcScore.right -= narrow;
    m_rcScoreLine = CRect(l, y + 23 * g / 40, r, y + 31 * g / 40);

    const int L = m_rcGamePanel.left, w = m_rcGamePanel.Width(), T = m_rcGamePanel.bottom;
    const int bTop = y + 4 * g / 5, bBottom = T - 3;
    m_rcNewbie = CRect(L + 2, bTop, L + 3 * w / 10 - 2, bBottom);
    m_rcVeteran = CRect(L + 3 * w / 10 + 2, bTop, L + 6 * w / 10 - 2, bBottom);
    m_rcPoints = CRect(L + 6 * w / 10 + 2, bTop, L + 8 * w / 10 - 2, bBottom);
    m_rcGame = CRect(L + 8 * w / 10 + 2, bTop, m_rcGamePanel.right - 2, bBottom);

    if (bWide) {
        m_rcUp = m_rcDown = m_rcTable = CRect();
        LayoutRows(CRect());
        return;
    }
    // The scroll buttons side by side at the top of the tall table panel, the rows below them,
    // so that no row's points have to make room for a button.
    const int bl = m_rcTablePanel.left + 3, br = m_rcTablePanel.right - 3, mid = (bl + br) / 2;
    const int bt = m_rcTablePanel.top + 3, bb = bt + std::max(8, H / 25);
    m_rcUp = CRect(bl, bt, mid - 1, bb);
    m_rcDown = CRect(mid + 1, bt, br, bb);
    m_rcTable = m_rcTablePanel;
    m_rcTable.DeflateRect(3);
    LayoutRows(CRect(bl, bb + 2, br, m_rcTable.bottom));
}

void CBoardDlg::LayoutRows(const CRect& rows) {
    const int l = rows.left, t = rows.top, r = rows.right, h = rows.Height();
    const int q = h / 15, o = (h % 15) / 2;
    for (int i = 0; i < 15; ++i) {
        m_arcRowName[i] = CRect(l, t + i * q + o, 2 * r / 3, t + (i + 1) * q + o);
        m_arcRowPoints[i] = CRect(2 * r / 3, t + i * q + o, r, t + (i + 1) * q + o);
    }
}

std::vector<std::string> CBoardDlg::ReviewLines() const {
    // One sentence a line, or the legend as its lines run: while a line is numbered its legend
    // takes the room, and the summary comes back after it.
    const std::string legend = ReviewLegend();
    return legend.empty() ? SplitLines(ReviewText(), ". ") : SplitLines(legend, "\n");
}

CBoardDlg::CPanelTexts CBoardDlg::PanelTexts() const {
    static const CPlayerResults kNobody;
    const bool known = m_nPlayer >= 0 && m_nPlayer < static_cast<int>(m_aResults.size());
    const CPlayerResults& R = known ? m_aResults[m_nPlayer] : kNobody;
    const int grade = Level(R.m_nGrade + 1);
    CPanelTexts t;
    if (m_bFree && !m_bGreeting) {
        FreePanelTexts(t);
        return t;
    }
    if (m_bGreeting) {
        t.status = platform::Tr("Привет!");
    } else if (m_bWon || m_bLost || m_bDraw) {
        const int lv = m_game.m_nLevel;
        bool bUnbooked = false;
        for (const auto& b : m_bookings) bUnbooked = bUnbooked || b.nPlayer == m_nPlayer;
        // The level line would show points that the files do not hold.
        t.totals = bUnbooked ? std::string(platform::Tr("Результат не сохранён!"))
                             : Format(platform::Tr("Уровень  %d   Очки  %d"), lv, R.m_aLevelPoints[Level(lv)]);
        t.status = m_bWon ? platform::Tr("Победа!") : m_bLost ? platform::Tr("Проигрыш") : platform::Tr("Ничья");
        return t;
    } else {
        t.score = Format("%d : %d", R.m_nSeriesWins, R.m_nSeriesLosses);
    }
    if (m_nPlayer != 0 && m_nPlayer < static_cast<int>(m_aNames.size()))
        t.player = Format(platform::Tr("%s   Уровень  %d   Серия  %d"), m_aNames[m_nPlayer].c_str(), R.m_nGrade + 1,
                          R.m_aSeries[grade][0]);
    if (m_bSaveFailed && m_game.m_bRunning) {
        t.totals = platform::Tr("Игра не сохранена!");
        t.bUnsaved = true;
    } else if (m_game.m_nLevel >= 0) {
        t.totals = Format(platform::Tr("Общий счет  %d : %d    Очки  %d"), R.m_aGames[grade][0], R.m_aGames[grade][1],
                          R.m_aLevelPoints[grade]);
    }
    return t;
}

std::vector<CBoardDlg::CTableRow> CBoardDlg::TableRows() const {
    std::vector<CTableRow> rows;
    const int n = static_cast<int>(m_aPlayers.size());
    for (int i = 0; i < 15; ++i) {
        const int e = m_nTableTop + i;
        CTableRow row;
        row.points = "0";  // an empty row shows 0 points
        if (i >= n || e >= n || e < 0) {
            row.name = Format(" %d.", e + 1);
        } else {
            row.name = Format(" %d. %s", e + 1, m_aPlayers[e].c_str());
            const uint32_t rating = e < static_cast<int>(m_aRatings.size()) ? m_aRatings[e] : 0;
            row.points = Format("%d", static_cast<int>(rating));
        }
        row.entry = e;
        rows.push_back(std::move(row));
    }
    return rows;
}

void CBoardDlg::PaintPanels(CDC& dc, int C) {
    const int a = C / 14;
    const CFontSpec statusFont{5 * a / 2, 0, FW_SEMIBOLD, kFace};
    const CFontSpec resultFont{4 * a / 3, 0, FW_SEMIBOLD, kFace};
    const CFontSpec tableFont{a, 0, 300, kFace};
    static const CPlayerResults kNobody;
    const bool known = m_nPlayer >= 0 && m_nPlayer < static_cast<int>(m_aResults.size());
    const CPlayerResults& R = known ? m_aResults[m_nPlayer] : kNobody;
    const bool ended = m_bWon || m_bLost || m_bDraw;
    const CPanelTexts texts = WithNotice(PanelTexts());

    Raised(dc, m_rcGamePanel);
    Raised(dc, m_rcTablePanel);
    dc.FillSolidRect(m_rcStatus, kLightBox);
    Sunken(dc, m_rcStatus);

    dc.SelectFont(statusFont);
    dc.SetTextColor(RGB(255, 255, 0));
    dc.SetBkMode(TRANSPARENT);
    if (m_bGreeting) {
        dc.FillSolidRect(m_rcStatus, kPurple);
        Sunken(dc, m_rcStatus);
        DrawClearText(dc, texts.status, m_rcGreeting, statusFont);
    } else {
        dc.FillSolidRect(m_rcStatus, kPurple);
        Sunken(dc, m_rcStatus);
        const std::vector<std::string> review = ended ? ReviewLines() : std::vector<std::string>();
        m_rcReview = CRect();
        if (ended && !review.empty()) {
            // The review beside the board: the result above, the review's lines in the middle
            // band, all at one height, the totals below.
            dc.SelectFont(resultFont);
            DrawClearText(dc, texts.totals, m_rcScoreLine, resultFont);
            dc.SelectFont(statusFont);
            DrawClearText(dc, texts.status, m_rcPlayerLine, statusFont);
            m_rcReview = m_rcGreeting;
            const int n = static_cast<int>(review.size());
            std::vector<CFitBox> boxes;
            for (int i = 0; i < n; ++i) {
                const int top = m_rcReview.top + m_rcReview.Height() * i / n;
                const int bottom = m_rcReview.top + m_rcReview.Height() * (i + 1) / n;
                boxes.push_back(CFitBox{review[i], CRect(m_rcReview.left, top, m_rcReview.right, bottom), 0, true});
            }
            const CFontSpec lineFont = FontOfLines(resultFont, m_rcReview.Height(), n);
            dc.SelectFont(lineFont);
            dc.SetTextColor(RGB(255, 255, 255));
            const int height = platform::FittedHeight(dc, lineFont, boxes);
            for (const CFitBox& b : boxes) DrawTextAtHeight(dc, b.text, b.rc, kCentred, lineFont, height);
            dc.SetTextColor(RGB(255, 255, 0));
        } else if (ended) {
            dc.SelectFont(resultFont);
            DrawClearText(dc, texts.totals, m_rcScoreLine, resultFont);
            dc.SelectFont(statusFont);
            DrawClearText(dc, texts.status, m_rcStatus, statusFont);
        } else {
            dc.FillSolidRect(m_rcStatus, kLightBox);
            dc.FillSolidRect(m_rcScore, kPurple);
            Sunken(dc, m_rcStatus);
            Raised(dc, m_rcScore);
            DrawClearText(dc, texts.score, m_rcScore, statusFont);
        }
    }

    dc.SelectFont(tableFont);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    if (m_bShowTable) {
        dc.FillSolidRect(m_rcTable, RGB(255, 255, 255));
        dc.FillSolidRect(m_rcUp, RGB(0, 255, 255));
        dc.FillSolidRect(m_rcDown, RGB(0, 255, 255));
        if (m_bFollowPlayer && R.m_nRatingRow > 14) m_nTableTop = R.m_nRatingRow - 14;
        // The whole table at one height: the table font where every row fits; otherwise the
        // largest at which every number and every points fit, long names shortened at it.
        const std::vector<CTableRow> rows = TableRows();
        int nameGaps[15], pointsGaps[15];
        std::vector<CFitBox> whole, fixed;
        for (int i = 0; i < 15; ++i) {
            // A long name ends short of the points, with a gap between them.
            nameGaps[i] = std::max(3, tableFont.nHeight / 2);
            // The points of the rows beside the scroll buttons end before them.
            pointsGaps[i] = 0;
            for (const CRect* button : {&m_rcUp, &m_rcDown}) {
                const CRect& rc = m_arcRowPoints[i];
                if (rc.top < button->bottom && button->top < rc.bottom && button->left < rc.right)
                    pointsGaps[i] = std::max(pointsGaps[i], rc.right - button->left + 2);
            }
            whole.push_back(CFitBox{rows[i].name, m_arcRowName[i], nameGaps[i], false});
            whole.push_back(CFitBox{rows[i].points, m_arcRowPoints[i], pointsGaps[i], false});
            fixed.push_back(CFitBox{Format(" %d.", rows[i].entry + 1), m_arcRowName[i], nameGaps[i], false});
            fixed.push_back(CFitBox{rows[i].points, m_arcRowPoints[i], pointsGaps[i], false});
        }
        const int rowHeight =
            platform::AllFit(dc, tableFont, whole) ? tableFont.nHeight : platform::FittedHeight(dc, tableFont, fixed);
        for (int i = 0; i < 15; ++i) {
            dc.SetTextColor(m_nPlayer != 0 && rows[i].entry == R.m_nRatingRow ? RGB(0, 0, 255) : RGB(0, 0, 0));
            DrawTextAtHeight(dc, rows[i].name, m_arcRowName[i], kLeft, tableFont, rowHeight, nameGaps[i]);
            DrawTextAtHeight(dc, rows[i].points, m_arcRowPoints[i], kLeft, tableFont, rowHeight, pointsGaps[i]);
        }
        // The lines and buttons below are black whatever colour the last row had.
        dc.SetTextColor(RGB(0, 0, 0));
        const int scrollHeight = platform::FittedHeight(
            dc, tableFont, {CFitBox{"U", m_rcUp, Clearance(tableFont)}, CFitBox{"D", m_rcDown, Clearance(tableFont)}});
        PaintButton(dc, m_rcUp, true, m_bUpPressed != 0, "U", tableFont, scrollHeight);
        PaintButton(dc, m_rcDown, true, m_bDownPressed != 0, "D", tableFont, scrollHeight);
    }

    if (!ended) {
        DrawClearText(dc, texts.player, m_rcPlayerLine, tableFont);
        if (texts.bUnsaved || texts.bNotice) {
            // Until a save succeeds again, closing would lose the game: said where the score is,
            // as is a move just refused.
            dc.SetTextColor(kUnsaved);
            DrawClearText(dc, texts.totals, m_rcScoreLine, resultFont);
            dc.SetTextColor(RGB(0, 0, 0));
        } else if (m_game.m_nLevel >= 0) {
            DrawClearText(dc, texts.totals, m_rcScoreLine, tableFont);
        }
    }

    // The four buttons read as one row: one height for their texts, each clear of its box's edges.
    const CRect* buttons[4] = {&m_rcNewbie, &m_rcVeteran, &m_rcPoints, &m_rcGame};
    std::vector<CFitBox> row;
    for (int k = 0; k < 4; ++k)
        row.push_back(CFitBox{platform::Tr(kButtonTexts[k]), *buttons[k], Clearance(tableFont)});
    const int buttonHeight = platform::FittedHeight(dc, tableFont, row);
    for (int k = 0; k < 4; ++k)
        PaintButton(dc, *buttons[k], m_abButtonHot[k] != 0, m_abButtonPressed[k] != 0, platform::Tr(kButtonTexts[k]),
                    tableFont, buttonHeight);
}
