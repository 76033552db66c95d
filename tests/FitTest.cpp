// Texts kept to their places at every window size: the side panels painted through the
// recording context at a table of sizes and looks, with the longest default names and a login
// of ten letters. No drawn text leaves its rectangle or its panel or runs into another; where
// a text fits at its own font, that font and rectangle are the ones drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "platform/FitText.h"
#include "players/Registry.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace {

using Op = CRecordingDC::Op;
using Call = CRecordingDC::Call;

constexpr const char* kFace = "Times New Roman Cyr";
const std::string kLogin = "Константин";  // ten letters, the longest a login may be

int Chars(const std::string& s) {
    int n = 0;
    for (const char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Where the recording context's text lands: its extent placed in the rectangle by the format.
CRect TextBox(const Call& c) {
    const int w = Chars(c.text) * c.font.nHeight / 2, h = c.font.nHeight;
    int x = c.rc.left;
    if (c.n & DT_CENTER) x = (c.rc.left + c.rc.right - w) / 2;
    int y = c.rc.top;
    if (c.n & DT_VCENTER) y = c.rc.top + c.rc.Height() / 2 - h / 2;
    return CRect(x, y, x + w, y + h);
}

bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

enum class Look { Greeting, Running, Won };

struct Window {
    CBoardDlg dlg;
    CFakeHost host;
    CRecordingDC dc;
    Window(int w, int h, Look look) : host(&dlg, w, h) {
        const players::CPlayerRegistry reg = players::FirstRunRegistry();
        dlg.m_aNames = {reg.names[0], kLogin};
        dlg.m_aResults = {reg.results[0], CPlayerResults{}};
        dlg.m_aPlayers = reg.players;
        dlg.m_aRatings = reg.ratings;
        dlg.m_aPlayers.push_back(kLogin);
        dlg.m_aRatings.push_back(0);
        if (look == Look::Greeting) return;
        dlg.m_bGreeting = 0;
        dlg.m_bShowTable = 1;
        dlg.m_nPlayer = 1;
        dlg.m_game.m_nLevel = 5;
        CPlayerResults& r = dlg.m_aResults[1];
        // Numbers of the widest kind the record holds.
        r.m_nGrade = 4;
        r.m_nSeriesWins = r.m_nSeriesLosses = 123;
        r.m_aLevelPoints[5] = 12345;
        r.m_aGames[5][0] = r.m_aGames[5][1] = 999;
        r.m_aSeries[5][0] = 333;
        r.m_nRatingRow = 12;
        dlg.m_game.m_bRunning = look == Look::Running ? 1 : 0;
        dlg.m_bWon = look == Look::Won ? 1 : 0;
    }
    std::vector<Call> Paint() {
        dlg.OnPaint(dc);
        std::vector<Call> texts;
        for (const Call& c : dc.m_calls)
            if (c.op == Op::Text && !c.text.empty() && !dlg.m_rcBoard.PtInRect(c.rc.TopLeft())) texts.push_back(c);
        return texts;
    }
};

struct Size {
    int w, h;
};

// The first size, the usual ones, portrait, a near-square window and a wide one.
const Size kSizes[] = {{603, 399}, {800, 600}, {1000, 700}, {1200, 950},
                       {600, 900}, {700, 680}, {680, 700},  {1600, 700}};

TEST(TextFitting, EveryPanelTextStaysInsideItsPlaceAndClearOfTheOthers) {
    for (const Size s : kSizes)
        for (const Look look : {Look::Greeting, Look::Running, Look::Won}) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + " look " +
                         std::to_string(static_cast<int>(look)));
            Window win(s.w, s.h, look);
            const std::vector<Call> texts = win.Paint();
            ASSERT_FALSE(texts.empty());
            const CBoardDlg& d = win.dlg;
            std::vector<CRect> boxes;
            for (const Call& c : texts) {
                SCOPED_TRACE(c.text);
                const CRect box = TextBox(c);
                const bool tiny = c.font.nHeight <= platform::kMinTextHeight;
                EXPECT_GE(box.left, c.rc.left);
                EXPECT_LE(box.right, c.rc.right);
                if (!tiny) {
                    EXPECT_TRUE(Inside(box, c.rc)) << "clipped across or down";
                }
                const CRect& panel = Inside(c.rc, d.m_rcTablePanel) ? d.m_rcTablePanel : d.m_rcGamePanel;
                EXPECT_TRUE(Inside(c.rc, panel));
                EXPECT_GE(box.left, panel.left);
                EXPECT_LE(box.right, panel.right);
                for (const CRect& other : boxes) EXPECT_FALSE(Overlap(box, other)) << "runs into another text";
                boxes.push_back(box);
            }
            // A name ends short of its points, with a gap.
            for (int i = 0; i < 15; ++i)
                for (const Call& c : texts)
                    if (c.rc == d.m_arcRowName[i]) {
                        EXPECT_LE(TextBox(c).right, d.m_arcRowPoints[i].left - 3) << c.text;
                    }
        }
}

// The fonts of the panels as the window's formulas give them, from the base length.
struct PanelFonts {
    CFontSpec status, result, table;
    explicit PanelFonts(int base) {
        const int a = base / 14;
        status = CFontSpec{5 * a / 2, 0, FW_SEMIBOLD, kFace};
        result = CFontSpec{4 * a / 3, 0, FW_SEMIBOLD, kFace};
        table = CFontSpec{a, 0, 300, kFace};
    }
};

TEST(TextFitting, ATextThatFitsKeepsItsOwnFontAndOneThatDoesNotShrinksOrIsShortened) {
    int kept = 0, shrunk = 0;
    for (const Size s : kSizes)
        for (const Look look : {Look::Greeting, Look::Running, Look::Won}) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
            Window win(s.w, s.h, look);
            const std::vector<Call> texts = win.Paint();
            const CBoardDlg& d = win.dlg;
            // A near-square window has a smaller board than the formulas give, and its own fonts.
            if (d.m_rcBoard.Height() <= std::min(s.w, s.h) - 17) continue;
            const CPoint centre = d.m_rcBoard.CenterPoint();
            const PanelFonts fonts(s.w < s.h ? centre.x : centre.y);
            const bool ended = look == Look::Won;
            for (const Call& c : texts) {
                SCOPED_TRACE(c.text);
                CFontSpec own = fonts.table;
                if (c.rc == d.m_rcGreeting || c.rc == d.m_rcScore || c.rc == d.m_rcStatus) own = fonts.status;
                if (ended && c.rc == d.m_rcScoreLine) own = fonts.result;
                bool isName = false;
                for (const CRect& rc : d.m_arcRowName) isName |= c.rc == rc;
                int gap = isName ? std::max(3, own.nHeight / 2) : 0;
                // Points beside a scroll button end before it.
                for (const CRect* b : {&d.m_rcUp, &d.m_rcDown})
                    if (!isName && !(c.rc == *b) && c.rc.top < b->bottom && b->top < c.rc.bottom &&
                        b->left < c.rc.right && c.rc.right - c.rc.left < d.m_rcTable.Width() / 2)
                        gap = std::max(gap, c.rc.right - b->left + 2);
                // What the text would take at its own font.
                Call asked = c;
                asked.font = own;
                const CRect box = TextBox(asked);
                const bool fits = box.Width() <= c.rc.Width() - gap && own.nHeight <= c.rc.Height();
                if (fits) {
                    EXPECT_EQ(c.font, own);
                    ++kept;
                } else {
                    EXPECT_LT(c.font.nHeight, own.nHeight);
                    EXPECT_EQ(c.font.strFace, own.strFace);
                    EXPECT_EQ(c.font.nWeight, own.nWeight);
                    if (c.font.nHeight > platform::kMinTextHeight) {
                        // The largest that fits: one pixel more would not.
                        Call bigger = c;
                        bigger.font.nHeight += 1;
                        const CRect b = TextBox(bigger);
                        EXPECT_TRUE(b.Width() > c.rc.Width() - gap || b.Height() > c.rc.Height());
                    }
                    ++shrunk;
                }
            }
        }
    EXPECT_GT(kept, 0);
    EXPECT_GT(shrunk, 0);
}

TEST(TextFitting, BelowTheSmallestFontATextIsShortenedWithAnEllipsis) {
    struct Case {
        std::string text;
        int width, height;
        std::string shown;
        int font;
    };
    // The recording context gives every character half the font's height.
    const Case cases[] = {
        {"Победа!", 200, 40, "Победа!", 30},  // fits: drawn as asked
        {"Победа!", 70, 40, "Победа!", 20},   // seven characters of ten pixels
        {"Проигрыш", 16, 40, "Про…", 8},      // four of four pixels at the smallest font
        {"Dr. Ambrose", 22, 40, "Dr.…", 8},   // trailing blanks go before the ellipsis
        {"Ничья", 0, 40, "…", 8},             // nothing fits: the ellipsis alone
        {"Ничья", 100, 9, "Ничья", 9},        // height decides as well
        {"Ничья", 100, 5, "Ничья", 8},        // too low for any font: the smallest, clipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        CRecordingDC dc;
        const CFontSpec font{30, 0, FW_SEMIBOLD, kFace};
        dc.SelectFont(font);
        const CRect rc(10, 10, 10 + c.width, 10 + c.height);
        platform::DrawFittedText(dc, c.text, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font);
        const auto drawn = dc.Of(Op::Text);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].text, c.shown);
        EXPECT_EQ(drawn[0].font.nHeight, c.font);
        EXPECT_EQ(drawn[0].rc, rc);
        EXPECT_EQ(dc.Of(Op::Font).back().font, font) << "the asked font is selected again";
    }
}

}  // namespace
