// The main window's painting on real fonts and pixels: balls at a device pixel ratio of 2 with
// smooth rims, texts where Qt draws them at every ratio, the panel texts kept to their places as
// Qt measures them, and the user's settings kept in Qt's settings folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "PaintOf.h"
#include "QtTestApp.h"
#include "app/BoardDlg.h"
#include "platform/FitText.h"
#include "platform/Tr.h"
#include "platform/qt/QtDc.h"
#include "platform/qt/QtHost.h"
#include "players/Registry.h"
#include "support/FakeHost.h"
#include "windows/ReplayDlg.h"
#include "windows/StatsDlg.h"

namespace {

// A running game at 800 x 600 with a ball of each side in the first cells.
struct Board {
    CBoardDlg dlg;
    CFakeHost host{&dlg, 800, 600};
    Board() {
        dlg.m_aNames = {"Всего", "Петя"};
        dlg.m_aResults.resize(2);
        dlg.m_bGreeting = 0;
        dlg.m_game.m_bRunning = 1;
        dlg.m_game.Cell(0, 0).m_bPlayerBall = 1;
        dlg.m_game.Cell(1, 0).m_bProgramBall = 1;
    }
    QImage Paint(qreal ratio) { return PaintOf(dlg, 800, 600, ratio); }
};

struct EdgeCounts {
    int blends = 0;       // pixels between the cell's grey and the green rings
    int mixedBlocks = 0;  // aligned 2 x 2 blocks of more than one colour
};

// The player's ball in cell (0, 0), (208, 8, 236, 36) in window pixels.
EdgeCounts CountEdges(const QImage& image, qreal ratio) {
    EdgeCounts out;
    const int top = qRound(8 * ratio), bottom = qRound(36 * ratio), left = qRound(208 * ratio),
              right = qRound(236 * ratio);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The rings are pure greens; the cell around them is (230, 230, 230).
            if (c.red() > 0 && c.red() < 230) ++out.blends;
        }
    for (int y = top; y + 1 < bottom; y += 2)
        for (int x = left; x + 1 < right; x += 2) {
            const QRgb a = image.pixel(x, y);
            if (image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a || image.pixel(x + 1, y + 1) != a)
                ++out.mixedBlocks;
        }
    return out;
}

class HiDpi : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
};

TEST_F(HiDpi, BallRimsAtRatioTwoAreSmoothNotDoubledPixels) {
    Board b;
    const EdgeCounts one = CountEdges(b.Paint(1), 1);
    EXPECT_EQ(one.blends, 0) << "at 1x the rings are the platform's exact pixels";
    const EdgeCounts two = CountEdges(b.Paint(2), 2);
    EXPECT_GT(two.blends, 20) << "the rim blends into the cell";
    EXPECT_GT(two.mixedBlocks, 20) << "edges fall on device pixels, not on 2 x 2 blocks";
    const EdgeCounts oneAndHalf = CountEdges(b.Paint(1.5), 1.5);
    EXPECT_GT(oneAndHalf.blends, 20) << "and so at 1.5x";
}

TEST_F(HiDpi, TheBallKeepsItsPlaceAndColoursAtRatioTwo) {
    Board b;
    const QImage two = b.Paint(2);
    // The centre ring and the cell around the ball, in device pixels.
    EXPECT_EQ(two.pixelColor(2 * 222, 2 * 22), QColor(0, 240, 0));
    EXPECT_EQ(two.pixelColor(2 * 207, 2 * 22), QColor(230, 230, 230));
    EXPECT_EQ(two.pixelColor(2 * 236 + 1, 2 * 22), QColor(230, 230, 230));
    const QColor blue = two.pixelColor(2 * 243 + 2, 2 * 22);  // the program's ball, near its rim
    EXPECT_EQ(blue.blue(), 255);
    EXPECT_LT(blue.red(), 40);
}

// A line of text as Qt draws it in place, and as CQtDC draws it (twice: the first paint may
// keep it for the next), at whole ratios where large glyphs are not Qt's cached ones.
TEST_F(HiDpi, TextAtRatiosAboveOneIsWhereQtDrawsItInPlace) {
    struct Case {
        qreal ratio;
        int cell;
    };
    const std::string text = "Уровень 5 : 12 Wj";
    for (const Case c : {Case{2, 14}, Case{2, 60}, Case{3, 30}, Case{2.5, 60}}) {
        SCOPED_TRACE(std::to_string(c.ratio) + " / " + std::to_string(c.cell));
        const CFontSpec spec{c.cell, 0, FW_SEMIBOLD, ""};
        const auto blank = [&] {
            QImage image(static_cast<int>(400 * c.ratio), static_cast<int>(100 * c.ratio), QImage::Format_RGB32);
            image.setDevicePixelRatio(c.ratio);
            image.fill(QColor(240, 240, 255));
            return image;
        };
        QImage expected = blank();
        {
            QPainter p(&expected);
            const CQtFont f = ResolveQtFont(spec, &expected);
            p.setFont(f.font);
            p.setPen(QColor(155, 0, 255));
            p.drawText(QPoint(7, 11 + f.nAscent), QString::fromStdString(text));
        }
        for (int round = 0; round < 2; ++round) {
            QImage image = blank();
            {
                QPainter painter(&image);
                CQtDC dc(painter);
                dc.SelectFont(spec);
                dc.SetTextColor(RGB(155, 0, 255));
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(7, 11, text);
            }
            int ink = 0, off = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor a = image.pixelColor(x, y), b = expected.pixelColor(x, y);
                    ink += a != QColor(240, 240, 255);
                    off += std::abs(a.red() - b.red()) > 3 || std::abs(a.green() - b.green()) > 3 ||
                           std::abs(a.blue() - b.blue()) > 3;
                }
            EXPECT_GT(ink, 50 * c.cell / 14);
            EXPECT_EQ(off, 0) << "round " << round;
        }
    }
}

// Forwards to the Qt context and keeps every text with the extent Qt gives it.
class CMeasuringDC : public CDC {
public:
    struct Text {
        std::string text;
        CRect rc;
        unsigned format;
        CSize extent;
        CFontSpec font;
    };
    explicit CMeasuringDC(CQtDC& dc) : m_dc(dc) {}
    void FillSolidRect(const CRect& rc, COLORREF color) override { m_dc.FillSolidRect(rc, color); }
    void Draw3dRect(const CRect& rc, COLORREF a, COLORREF b) override { m_dc.Draw3dRect(rc, a, b); }
    void Ellipse(const CRect& rc, COLORREF color) override { m_dc.Ellipse(rc, color); }
    void SelectPen(int width, COLORREF color) override { m_dc.SelectPen(width, color); }
    void MoveTo(CPoint p) override { m_dc.MoveTo(p); }
    void LineTo(CPoint p) override { m_dc.LineTo(p); }
    void SelectFont(const CFontSpec& font) override {
        m_font = font;
        m_dc.SelectFont(font);
    }
    void SetTextColor(COLORREF color) override { m_dc.SetTextColor(color); }
    void SetBkMode(int mode) override { m_dc.SetBkMode(mode); }
    void DrawText(const std::string& text, const CRect& rc, unsigned format) override {
        if (!text.empty()) m_texts.push_back({text, rc, format, m_dc.GetTextExtent(text), m_font});
        m_dc.DrawText(text, rc, format);
    }
    void TextOut(int x, int y, const std::string& text) override { m_dc.TextOut(x, y, text); }
    CSize GetTextExtent(const std::string& text) override { return m_dc.GetTextExtent(text); }
    void DrawIcon(int x, int y, int iconId) override { m_dc.DrawIcon(x, y, iconId); }
    std::vector<Text> m_texts;

private:
    CQtDC& m_dc;
    CFontSpec m_font;
};

bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(HiDpi, PanelTextsMeasuredByQtStayInTheirPlacesAtOneHeightPerTableAndButtonRow) {
    struct Size {
        int w, h;
    };
    for (const platform::Language language : {platform::Language::Russian, platform::Language::English})
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
            for (const Size s : {Size{603, 399}, Size{800, 600}, Size{1000, 700}, Size{1200, 950}, Size{600, 900},
                                 Size{700, 700}, Size{700, 680}, Size{680, 700}, Size{1600, 700}})
                for (const int won : {0, 1}) {
                    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + " at " + std::to_string(ratio) +
                                 (language == platform::Language::English ? " in English" : " in Russian"));
                    platform::SetLanguage(language);
                    CBoardDlg dlg;
                    CFakeHost host(&dlg, s.w, s.h);
                    const players::CPlayerRegistry reg = players::FirstRunRegistry();
                    dlg.m_aNames = {reg.names[0], "Константин"};
                    dlg.m_aResults = {reg.results[0], CPlayerResults{}};
                    dlg.m_aPlayers = reg.players;
                    dlg.m_aRatings = reg.ratings;
                    dlg.m_aPlayers.push_back("Константин");
                    dlg.m_aRatings.push_back(0);
                    dlg.m_bGreeting = 0;
                    dlg.m_bShowTable = 1;
                    dlg.m_nPlayer = 1;
                    dlg.m_game.m_nLevel = 5;
                    dlg.m_game.m_bRunning = won ? 0 : 1;
                    dlg.m_bWon = won;
                    dlg.m_aResults[1].m_nGrade = 4;
                    dlg.m_aResults[1].m_aLevelPoints[5] = 12345;
                    dlg.m_aResults[1].m_nRatingRow = 12;

                    QImage image(static_cast<int>(s.w * ratio), static_cast<int>(s.h * ratio), QImage::Format_RGB32);
                    image.setDevicePixelRatio(ratio);
                    QPainter painter(&image);
                    std::vector<CMeasuringDC::Text> texts;
                    {
                        CQtDC qt(painter);
                        CMeasuringDC dc(qt);
                        dlg.OnPaint(dc);
                        texts = dc.m_texts;
                    }
                    painter.end();
                    std::vector<CRect> boxes;
                    int rowHeight = -1, buttonHeight = -1;
                    CRect buttonTexts[4];
                    const CRect* buttons[4] = {&dlg.m_rcNewbie, &dlg.m_rcVeteran, &dlg.m_rcPoints, &dlg.m_rcGame};
                    for (const auto& t : texts) {
                        SCOPED_TRACE(t.text);
                        if (dlg.m_rcBoardScreen.PtInRect(t.rc.TopLeft())) continue;
                        const int x = (t.format & DT_CENTER) ? (t.rc.left + t.rc.right - t.extent.cx) / 2 : t.rc.left;
                        const CRect box(x, t.rc.top + t.rc.Height() / 2 - t.extent.cy / 2, x + t.extent.cx,
                                        t.rc.top + t.rc.Height() / 2 - t.extent.cy / 2 + t.extent.cy);
                        EXPECT_GE(box.left, t.rc.left);
                        EXPECT_LE(box.right, t.rc.right);
                        // A centred text keeps clear of its box's edges (and so of the next button's).
                        if ((t.format & DT_CENTER) && t.font.nHeight > platform::kMinTextHeight) {
                            EXPECT_GE(box.left - t.rc.left, 2) << "touches its box at the left";
                            EXPECT_GE(t.rc.right - box.right, 2) << "touches its box at the right";
                        }
                        bool row = false;
                        for (int i = 0; i < 15; ++i) {
                            if (t.rc == dlg.m_arcRowName[i]) {
                                EXPECT_LE(box.right, dlg.m_arcRowPoints[i].left - 3) << "no gap before the points";
                            }
                            row |= t.rc == dlg.m_arcRowName[i] || t.rc == dlg.m_arcRowPoints[i];
                        }
                        if (row) {
                            if (rowHeight < 0) rowHeight = t.font.nHeight;
                            EXPECT_EQ(t.font.nHeight, rowHeight) << "one height for the whole table";
                        }
                        for (int k = 0; k < 4; ++k)
                            if (t.rc == *buttons[k]) {
                                if (buttonHeight < 0) buttonHeight = t.font.nHeight;
                                EXPECT_EQ(t.font.nHeight, buttonHeight) << "one height for the buttons";
                                buttonTexts[k] = box;
                            }
                        // Near-square windows read: no panel text below ten pixels.
                        if ((s.w == 700 && s.h == 700) || (s.w == 700 && s.h == 680)) {
                            EXPECT_GE(t.font.nHeight, 10);
                        }
                        for (const CRect& other : boxes) EXPECT_FALSE(Overlap(box, other));
                        boxes.push_back(box);
                    }
                    EXPECT_GT(rowHeight, 0);
                    EXPECT_GT(buttonHeight, 0);
                    for (int k = 0; k + 1 < 4; ++k)
                        EXPECT_GE(buttonTexts[k + 1].left - buttonTexts[k].right, 6)
                            << "button texts " << k << " and next";
                }
    platform::SetLanguage(platform::Language::System);
}

// The texts a window paints, as Qt measures them, at a size and ratio.
std::vector<CMeasuringDC::Text> MeasuredTexts(CDialog& dlg, int w, int h, qreal ratio) {
    QImage image(static_cast<int>(w * ratio), static_cast<int>(h * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    std::vector<CMeasuringDC::Text> texts;
    {
        CQtDC qt(painter);
        CMeasuringDC dc(qt);
        dlg.OnPaint(dc);
        texts = dc.m_texts;
    }
    painter.end();
    return texts;
}

// Where a measured text lands in its rectangle.
CRect Landed(const CMeasuringDC::Text& t) {
    const int x = (t.format & DT_CENTER) ? (t.rc.left + t.rc.right - t.extent.cx) / 2 : t.rc.left;
    const int y = t.rc.top + t.rc.Height() / 2 - t.extent.cy / 2;
    return CRect(x, y, x + t.extent.cx, y + t.extent.cy);
}

// The replay window's list rows and buttons, and the statistics window's groups, each at one
// height and every text in its place across, in both languages at every size and ratio.
TEST_F(HiDpi, ReplayAndStatisticsTextsMeasuredByQtFitByGroup) {
    struct Size {
        int w, h;
    };
    std::vector<players::CKeptGame> games;
    for (int n = 1; n <= 40; ++n) {
        players::CKeptGame g;
        g.nWidth = g.nHeight = 17;
        g.nLevel = n % 6;
        g.result = n % 2 == 0 ? players::EGameResult::Won : players::EGameResult::Lost;
        g.nDate = 1766000000 + 3600 * n;
        for (int k = 0; k < n; ++k) g.balls.push_back(players::CKeptBall{k % 17, k / 17, k % 2 == 0 ? 1 : 0, 700 * k});
        games.push_back(g);
    }
    CPlayerResults r;
    for (int l = 0; l < 6; ++l) {
        r.m_aGames[l][0] = r.m_aGames[l][1] = 99 + l;
        r.m_aSeries[l][1] = r.m_aSeries[l][2] = 33 * l;
        r.m_aLevelPoints[l] = 1234 * l;
    }
    for (const platform::Language language : {platform::Language::Russian, platform::Language::English})
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
            for (const Size s : {Size{603, 399}, Size{800, 600}, Size{1000, 700}, Size{1200, 950}, Size{600, 900},
                                 Size{700, 700}, Size{700, 680}, Size{680, 700}, Size{1600, 700}}) {
                SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + " at " + std::to_string(ratio) +
                             (language == platform::Language::English ? " in English" : " in Russian"));
                platform::SetLanguage(language);
                CReplayDlg replay(games, "Константин");
                CFakeHost host(&replay, s.w, s.h);
                replay.OnInitDialog();
                std::set<int> rowHeights, buttonHeights;
                for (const auto& t : MeasuredTexts(replay, s.w, s.h, ratio)) {
                    if (replay.m_rcBoard.PtInRect(t.rc.TopLeft())) continue;
                    SCOPED_TRACE(t.text);
                    const CRect box = Landed(t);
                    EXPECT_GE(box.left, t.rc.left);
                    EXPECT_LE(box.right, t.rc.right);
                    for (const CRect& row : replay.m_arcRows)
                        if (t.rc.top == row.top && t.rc.right == row.right) rowHeights.insert(t.font.nHeight);
                    for (const CRect& b : replay.m_arcButtons)
                        if (t.rc == b) buttonHeights.insert(t.font.nHeight);
                }
                EXPECT_EQ(rowHeights.size(), 1u) << "the list's rows at one height";
                EXPECT_EQ(buttonHeights.size(), 1u) << "the buttons at one height";

                CStatsDlg stats(r, "Константин");
                CFakeHost statsHost(&stats, s.w, s.h);
                std::vector<CRect> boxes;
                for (const auto& t : MeasuredTexts(stats, s.w, s.h, ratio)) {
                    SCOPED_TRACE(t.text);
                    const CRect box = Landed(t);
                    EXPECT_GE(box.left, t.rc.left);
                    EXPECT_LE(box.right, t.rc.right);
                    for (const CRect& other : boxes) EXPECT_FALSE(Overlap(box, other));
                    boxes.push_back(box);
                }
            }
    platform::SetLanguage(platform::Language::System);
}

TEST_F(HiDpi, TheImmediateAnswerIsKeptInQtsUserSettings) {
    // The game's data in a folder of its own, the settings in another.
    QTemporaryDir data, config;
    ASSERT_TRUE(data.isValid() && config.isValid());
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data.path()));
    SetSettingsFolder(config.path());
    {
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.IsCommandChecked(res::ID_OPTIONS_ANSWER), 0) << "off at the first start";
        dlg.OnCommand(res::ID_OPTIONS_ANSWER);
    }
    EXPECT_TRUE(QFileInfo::exists(config.path() + "/Kelmora/kelmora.conf"));
    {
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.IsCommandChecked(res::ID_OPTIONS_ANSWER), 1) << "kept for the next run";
        dlg.OnCommand(res::ID_OPTIONS_ANSWER);
    }
    {
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.IsCommandChecked(res::ID_OPTIONS_ANSWER), 0);
    }
    // Nothing of it in the game's data folder.
    for (const QString& name : QDir(data.path() + "/GamesFiles").entryList(QDir::Files))
        EXPECT_TRUE(name.startsWith("List")) << name.toStdString();
    QDir::setCurrent(old);
}

}  // namespace
