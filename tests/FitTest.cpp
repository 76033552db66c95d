// Texts kept to their places at every window size: the side panels painted through the
// recording context at a table of sizes and looks, with the longest default names and a login
// of ten letters. No drawn text leaves its rectangle or its panel or runs into another; where
// a text fits at its own font, that font and rectangle are the ones drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardLooks.h"
#include "platform/FitText.h"

namespace {

using Op = CRecordingDC::Op;
using Call = CRecordingDC::Call;

constexpr const char* kFace = "Times New Roman Cyr";

using Look = BoardLook;

struct Window : CLookedBoard {
    Window(int w, int h, Look look) : CLookedBoard(w, h, look) {}
    std::vector<Call> Paint() {
        dlg.OnPaint(dc);
        std::vector<Call> texts;
        for (const Call& c : dc.m_calls)
            if (c.op == Op::Text && !c.text.empty() && !dlg.m_rcBoardScreen.PtInRect(c.rc.TopLeft()))
                texts.push_back(c);
        return texts;
    }
};

struct Size {
    int w, h;
};

// The first size, the usual ones, portrait, a near-square window and a wide one.
const Size kSizes[] = {{603, 399}, {800, 600}, {1000, 700}, {1200, 950}, {600, 900},
                       {700, 700}, {700, 680}, {680, 700},  {1600, 700}};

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
                // A centred text never touches its box's edges, at its own font as well.
                if (!tiny && (c.n & DT_CENTER)) {
                    EXPECT_GE(box.left - c.rc.left, 2);
                    EXPECT_GE(c.rc.right - box.right, 2);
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

// What a centred text keeps free of its box, half at either side, at any height.
int Clearance(int fontHeight) { return 2 * std::max(2, fontHeight / 12); }

// The width a text takes in the recording context at a height.
int WidthAt(const std::string& text, int height) { return Chars(text) * height / 2; }

// The room a text has in its box: less its gap, and less the inset at a shrunk height.
int Room(const CRect& rc, int gap, bool centred, int height, bool shrunk) {
    return rc.Width() - gap - (shrunk ? (centred ? 2 : 1) * platform::FitInset(height) : 0);
}

// What the group rule gives: the font's own height where every text fits as it is, else the
// largest smaller height at which all fit with their insets (never below the smallest).
struct Item {
    std::string text;
    CRect rc;
    int gap;
    bool centred;
};
int GroupHeight(const std::vector<Item>& items, int own) {
    const auto fits = [&](int h, bool shrunk) {
        for (const Item& it : items)
            if (WidthAt(it.text, h) > Room(it.rc, it.gap, it.centred, h, shrunk) || h > it.rc.Height()) return false;
        return true;
    };
    if (fits(own, false)) return own;
    for (int h = own - 1; h > platform::kMinTextHeight; --h)
        if (fits(h, true)) return h;
    return std::min(own, platform::kMinTextHeight);
}

std::string NumberOf(const std::string& name) { return name.substr(0, name.find('.') + 1); }

TEST(TextFitting, OneHeightPerTableAndButtonRowTheDescribedFontWhereItFits) {
    int kept = 0, shrunk = 0, shortened = 0;
    for (const Size s : kSizes)
        for (const Look look : {Look::Greeting, Look::Running, Look::Won}) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + " look " +
                         std::to_string(static_cast<int>(look)));
            Window win(s.w, s.h, look);
            const std::vector<Call> texts = win.Paint();
            const CBoardDlg& d = win.dlg;
            const bool nearSquare = d.m_rcBoard.Height() < std::min(s.w, s.h) / 17 * 17;
            const CPoint centre = d.m_rcBoard.CenterPoint();
            const PanelFonts fonts(nearSquare ? d.m_rcBoard.Height() / 2 : s.w < s.h ? centre.x : centre.y);
            const bool ended = look == Look::Won;
            const auto find = [&](const CRect& rc) -> const Call* {
                for (const Call& c : texts)
                    if (c.rc == rc) return &c;
                return nullptr;
            };

            // The four buttons: one height, the group's.
            const CRect* buttons[4] = {&d.m_rcNewbie, &d.m_rcVeteran, &d.m_rcPoints, &d.m_rcGame};
            std::vector<Item> row;
            for (const CRect* b : buttons) {
                const Call* c = find(*b);
                ASSERT_NE(c, nullptr);
                row.push_back({c->text, c->rc, Clearance(fonts.table.nHeight), true});
            }
            const int buttonHeight = GroupHeight(row, fonts.table.nHeight);
            for (const CRect* b : buttons) EXPECT_EQ(find(*b)->font.nHeight, buttonHeight) << find(*b)->text;
            if (buttonHeight == fonts.table.nHeight) {
                EXPECT_EQ(find(*buttons[0])->font, fonts.table) << "the described font, exactly";
                ++kept;
            } else {
                ++shrunk;
            }
            // Next to each other the button texts leave a visible gap.
            for (int k = 0; k + 1 < 4; ++k)
                EXPECT_GE(TextBox(*find(*buttons[k + 1])).left - TextBox(*find(*buttons[k])).right, 4);

            // The table: one height for every row.
            if (look != Look::Greeting) {
                std::vector<Item> whole, fixed;
                std::vector<const Call*> names, points;
                for (int i = 0; i < 15; ++i) {
                    const Call* name = find(d.m_arcRowName[i]);
                    const Call* pts = find(d.m_arcRowPoints[i]);
                    ASSERT_NE(name, nullptr);
                    ASSERT_NE(pts, nullptr);
                    names.push_back(name);
                    points.push_back(pts);
                    int gap = 0;
                    for (const CRect* b : {&d.m_rcUp, &d.m_rcDown})
                        if (pts->rc.top < b->bottom && b->top < pts->rc.bottom && b->left < pts->rc.right)
                            gap = std::max(gap, pts->rc.right - b->left + 2);
                    const int nameGap = std::max(3, fonts.table.nHeight / 2);
                    const int e = d.m_nTableTop + i;
                    const std::string full = e < static_cast<int>(d.m_aPlayers.size())
                                                 ? " " + std::to_string(e + 1) + ". " + d.m_aPlayers[e]
                                                 : " " + std::to_string(e + 1) + ".";
                    whole.push_back({full, name->rc, nameGap, false});
                    whole.push_back({pts->text, pts->rc, gap, false});
                    fixed.push_back({NumberOf(full), name->rc, nameGap, false});
                    fixed.push_back({pts->text, pts->rc, gap, false});
                    // A name is drawn whole where it fits, else shortened with "…" to fit.
                    if (name->text != full) {
                        EXPECT_EQ(name->text.substr(name->text.size() - 3), "…");
                        const std::string kept = name->text.substr(0, name->text.size() - 3);
                        EXPECT_EQ(full.compare(0, kept.size(), kept), 0) << name->text;
                        ++shortened;
                    }
                }
                const int own = fonts.table.nHeight;
                const int want = GroupHeight(whole, own) == own ? own : GroupHeight(fixed, own);
                for (int i = 0; i < 15; ++i) {
                    EXPECT_EQ(names[i]->font.nHeight, want) << names[i]->text;
                    EXPECT_EQ(points[i]->font.nHeight, want) << points[i]->text;
                }
                if (want == own) {
                    EXPECT_EQ(names[0]->font, fonts.table);
                }
            }

            // Every other text on its own: its font where it fits, else the largest with the inset.
            for (const Call& c : texts) {
                bool grouped = false;
                for (int i = 0; i < 15; ++i) grouped |= c.rc == d.m_arcRowName[i] || c.rc == d.m_arcRowPoints[i];
                for (const CRect* b : buttons) grouped |= c.rc == *b;
                if (grouped || c.rc == d.m_rcUp || c.rc == d.m_rcDown) continue;
                SCOPED_TRACE(c.text);
                CFontSpec own = fonts.table;
                if (c.rc == d.m_rcGreeting || c.rc == d.m_rcScore || c.rc == d.m_rcStatus) own = fonts.status;
                if (ended && c.rc == d.m_rcScoreLine) own = fonts.result;
                const int want = GroupHeight({{c.text, c.rc, Clearance(own.nHeight), true}}, own.nHeight);
                EXPECT_EQ(c.font.nHeight, want);
                EXPECT_EQ(c.font.strFace, own.strFace);
                EXPECT_EQ(c.font.nWeight, own.nWeight);
                if (want == own.nHeight) {
                    EXPECT_EQ(c.font, own);
                }
            }
        }
    EXPECT_GT(kept, 0);
    EXPECT_GT(shrunk, 0);
    EXPECT_GT(shortened, 0);
}

TEST(TextFitting, AShrunkTextKeepsItsInsetFromTheBoxEdges) {
    for (const Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        Window win(s.w, s.h, Look::Running);
        const std::vector<Call> texts = win.Paint();
        const CBoardDlg& d = win.dlg;
        const bool nearSquare = d.m_rcBoard.Height() < std::min(s.w, s.h) / 17 * 17;
        const CPoint centre = d.m_rcBoard.CenterPoint();
        const PanelFonts own(nearSquare ? d.m_rcBoard.Height() / 2 : s.w < s.h ? centre.x : centre.y);
        int seen = 0;
        for (const Call& c : texts) {
            const bool asked = c.font == own.table || c.font == own.status || c.font == own.result;
            if (!(c.n & DT_CENTER) || asked || c.font.nHeight <= platform::kMinTextHeight) continue;
            ++seen;
            SCOPED_TRACE(c.text);
            const CRect box = TextBox(c);
            EXPECT_GE(box.left - c.rc.left, platform::FitInset(c.font.nHeight) - 1);
            EXPECT_GE(c.rc.right - box.right, platform::FitInset(c.font.nHeight) - 1);
        }
        if (s.w == 1200) {
            EXPECT_GT(seen, 0);
        }
    }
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
        {"Победа!", 70, 40, "Победа!", 17},   // seven characters of 8.5 pixels and the inset
        {"Проигрыш", 20, 40, "Про…", 8},      // four of four pixels, two of inset at either side
        {"Dr. Ambrose", 26, 40, "Dr.…", 8},   // trailing blanks go before the ellipsis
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

namespace {

// Near-square windows use their room: every point of the client lies within one cell side of
// the board or a panel, and every panel text is at least ten pixels high.
TEST(NearSquare, NoEmptyBandWiderThanACellAndTextsOfTenPixelsAtLeast) {
    for (const Size s : {Size{700, 700}, Size{700, 680}, Size{680, 700}})
        for (const Look look : {Look::Greeting, Look::Running, Look::Won}) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
            Window win(s.w, s.h, look);
            const std::vector<Call> texts = win.Paint();
            const CBoardDlg& d = win.dlg;
            const int cell = d.m_game.Cell(0, 0).m_rect.Width();
            ASSERT_GT(cell, 0);
            int far = 0;
            for (int y = 0; y < s.h; y += 3)
                for (int x = 0; x < s.w; x += 3) {
                    bool near = false;
                    for (const CRect* rc : {&d.m_rcBoardScreen, &d.m_rcGamePanel, &d.m_rcTablePanel}) {
                        CRect grown = *rc;
                        grown.InflateRect(cell);
                        near |= grown.PtInRect(CPoint(x, y));
                    }
                    far += near ? 0 : 1;
                }
            EXPECT_EQ(far, 0);
            // The board still takes the window's short side less a fifth of the long one.
            EXPECT_GE(d.m_rcBoard.Width(), (std::min(s.w, s.h) - std::max(s.w, s.h) / 5) / 17 * 17);
            for (const Call& c : texts) EXPECT_GE(c.font.nHeight, 10) << c.text;
            if (look != Look::Greeting) continue;
            // The greeting shows every line inside the window, across the table's column as
            // well while there is no table to show.
            EXPECT_LE(d.m_rcBoardScreen.left, 2);
            int lines = 0;
            for (const Call& c : win.dc.Of(Op::TextOut)) {
                if (c.text == "Kelmora") continue;
                SCOPED_TRACE(c.text);
                ++lines;
                EXPECT_GE(c.p.y, d.m_rcBoardScreen.top);
                EXPECT_LE(c.p.y + c.font.nHeight, d.m_rcBoardScreen.bottom);
                EXPECT_GE(c.p.x, d.m_rcBoardScreen.left);
            }
            EXPECT_EQ(lines, 5) << "four lines of the rhyme and the year";
        }
}

// The greeting gives the table's column back when the table is asked for, from the menu too,
// and the whole window is painted afresh whenever the panels change their shape.
TEST(NearSquare, TheGreetingGivesTheColumnBackToTheTable) {
    Window win(700, 700, Look::Greeting);
    win.Paint();
    CBoardDlg& d = win.dlg;
    EXPECT_TRUE(d.m_rcTablePanel.IsRectEmpty());
    win.host.ClearRecords();
    d.OnResults();
    EXPECT_TRUE(win.host.m_bWholeInvalidated) << "the table's own rectangle is empty";
    win.dc.Clear();
    win.Paint();
    EXPECT_FALSE(d.m_rcTablePanel.IsRectEmpty());
    EXPECT_LE(d.m_rcBoardScreen.left, d.m_rcBoard.left);
    EXPECT_EQ(d.m_rcBoardScreen, d.m_rcBoard);
    bool rows = false;
    for (const Call& c : win.dc.Of(Op::Text)) rows |= c.rc == d.m_arcRowName[0];
    EXPECT_TRUE(rows) << "the table is painted in its column";
    // Hidden again: the table's rectangle is painted, which finds the greeting spreading over
    // the column again and repaints the whole window.
    win.host.ClearRecords();
    d.OnResults();
    EXPECT_FALSE(win.host.m_bWholeInvalidated);
    win.Paint();
    EXPECT_TRUE(win.host.m_bWholeInvalidated);
    EXPECT_TRUE(d.m_rcTablePanel.IsRectEmpty());
    win.host.ClearRecords();
    // The game begins: the panels take their shape again.
    d.m_bGreeting = 0;
    win.Paint();
    EXPECT_TRUE(win.host.m_bWholeInvalidated);
}

}  // namespace

// ---- The cost of fitting: a logarithmic number of measurements of the part that can be
// shown, whatever the text's length, and the same texts drawn as when every shorter prefix
// was measured in turn.
namespace {

// Counts the measurements and the characters measured.
class CCountingDC : public CRecordingDC {
public:
    CSize GetTextExtent(const std::string& text) override {
        ++m_nMeasured;
        m_nMeasuredBytes += text.size();
        return CRecordingDC::GetTextExtent(text);
    }
    size_t m_nMeasured = 0, m_nMeasuredBytes = 0;
};

// The fitting as it was: whole texts measured, one character dropped at a time.
std::string FittedByEveryPrefix(CDC& dc, const std::string& text, const CRect& rc, const CFontSpec& font) {
    const platform::CFitBox box{text, rc, 0, false};
    auto fits = [&](int h, bool inset) {
        dc.SelectFont(platform::FontOfHeight(font, h));
        const int room = std::max(0, rc.Width() - (inset ? platform::FitInset(h) : 0));
        const CSize e = dc.GetTextExtent(text);
        return e.cx <= room && e.cy <= rc.Height();
    };
    int h = font.nHeight;
    if (!fits(h, false)) {
        h = std::min(platform::kMinTextHeight, font.nHeight);
        for (int k = font.nHeight - 1; k > h; --k)
            if (fits(k, true)) {
                h = k;
                break;
            }
    }
    dc.SelectFont(platform::FontOfHeight(font, h));
    const int width = std::max(0, rc.Width() - (h != font.nHeight ? platform::FitInset(h) : 0));
    std::string shown = text;
    if (dc.GetTextExtent(shown).cx > width) {
        while (!shown.empty() && dc.GetTextExtent(shown + "…").cx > width) {
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
            if (!shown.empty()) shown.pop_back();
        }
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        shown += "…";
    }
    return shown + " @" + std::to_string(h);
}

std::string Repeated(const std::string& s, size_t n) {
    std::string out;
    while (out.size() < n) out += s;
    return out;
}

TEST(FitCost, EveryTextIsDrawnAsWhenEveryPrefixWasMeasured) {
    const CFontSpec font{20, 0, FW_NORMAL, "Arial"};
    const std::vector<std::string> texts = {"a",
                                            "Константин",
                                            "Dr. Ambrose Quillfeather",
                                            "слово   слово   слово",
                                            Repeated("Жёлтый ", 200),
                                            Repeated("ab c", 600)};
    for (const std::string& text : texts)
        for (int w = 0; w <= 420; w += 7)
            for (const int h : {6, 14, 22}) {
                SCOPED_TRACE(text.substr(0, 20) + " in " + std::to_string(w) + " x " + std::to_string(h));
                const CRect rc(0, 0, w, h);
                CRecordingDC old;
                const std::string want = FittedByEveryPrefix(old, text, rc, font);
                CRecordingDC dc;
                dc.SelectFont(font);
                platform::DrawFittedText(dc, text, rc, DT_LEFT, font);
                const auto drawn = dc.Of(CRecordingDC::Op::Text);
                ASSERT_EQ(drawn.size(), 1u);
                EXPECT_EQ(drawn[0].text + " @" + std::to_string(drawn[0].font.nHeight), want);
            }
}

TEST(FitCost, AMegabyteOfTextCostsAFewMeasurementsOfWhatCanBeShown) {
    const CFontSpec font{20, 0, FW_NORMAL, "Arial"};
    const std::string text = Repeated("Жёлтый ", 1u << 20);
    CCountingDC dc;
    dc.SelectFont(font);
    platform::DrawFittedText(dc, text, CRect(0, 0, 300, 24), DT_LEFT, font);
    const auto drawn = dc.Of(CRecordingDC::Op::Text);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_LT(drawn[0].text.size(), 200u);
    EXPECT_LE(dc.m_nMeasured, 40u);
    EXPECT_LE(dc.m_nMeasuredBytes, 20000u) << "the text was measured whole";
}

}  // namespace
