// The side panels: rectangles in both orientations, the four looks, the ratings rows and the
// buttons, through a recording drawing context.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BoardDlg.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace {

using Op = CRecordingDC::Op;
using Call = CRecordingDC::Call;

constexpr COLORREF kPurple = RGB(155, 0, 255);
constexpr COLORREF kLightBox = RGB(240, 240, 255);
constexpr COLORREF kRaisedTL = RGB(235, 235, 235);
constexpr COLORREF kRaisedBR = RGB(50, 50, 50);
constexpr int kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kLeft = DT_VCENTER | DT_SINGLELINE;

struct Panels {
    CBoardDlg dlg;
    CFakeHost host;
    CRecordingDC dc;

    Panels(int w, int h) : host(&dlg, w, h) {
        dlg.m_aNames = {"Всего", "Петя"};
        dlg.m_aCodes = {"", ""};
        dlg.m_aResults.resize(2);
        for (int i = 0; i < 12; ++i) {
            dlg.m_aPlayers.push_back("Игрок" + std::to_string(i + 1));
            dlg.m_aRatings.push_back(static_cast<uint32_t>(1200 - 100 * i));
        }
    }
    // A game running for player 1 at level 2.
    void Running() {
        dlg.m_bGreeting = 0;
        dlg.m_game.m_bRunning = 1;
        dlg.m_game.m_nLevel = 2;
        dlg.m_bShowTable = 1;
        dlg.m_nPlayer = 1;
        CPlayerResults& r = dlg.m_aResults[1];
        r.m_nGrade = 1;
        r.m_nSeriesWins = 2;
        r.m_nSeriesLosses = 1;
        r.m_aLevelPoints[2] = 400;
        r.m_aGames[2][0] = 7;
        r.m_aGames[2][1] = 5;
        r.m_aSeries[2][0] = 3;
        r.m_nRatingRow = 4;
    }
    void Paint() {
        dc.Clear();
        dlg.OnPaint(dc);
    }
    const Call* TextIn(const CRect& rc) const {
        for (const auto& c : dc.m_calls)
            if (c.op == Op::Text && c.rc == rc) return &c;
        return nullptr;
    }
    bool Filled(const CRect& rc, COLORREF color) const {
        for (const auto& c : dc.Of(Op::Fill))
            if (c.rc == rc && c.color == color) return true;
        return false;
    }
    // The frame last drawn on the rectangle: +1 raised, -1 sunken, 0 none.
    int Frame(const CRect& rc) const {
        int look = 0;
        for (const auto& c : dc.Of(Op::Frame))
            if (c.rc == rc) look = c.color == kRaisedTL && c.color2 == kRaisedBR ? 1 : -1;
        return look;
    }
};

TEST(PanelLayout, LandscapeRectangles) {
    // 800 x 600, 17 x 17: B = 595, 2B/3 = 396, g = 204.
    Panels p(800, 600);
    p.Paint();
    const CBoardDlg& d = p.dlg;
    EXPECT_EQ(d.m_rcGamePanel, CRect(2, 5, 203, 204));
    EXPECT_EQ(d.m_rcTablePanel, CRect(2, 204, 203, 600));
    EXPECT_EQ(d.m_rcStatus, CRect(5, 8, 200, 158));
    EXPECT_EQ(d.m_rcPlayerLine, CRect(5, 8, 200, 51));
    EXPECT_EQ(d.m_rcGreeting, CRect(5, 51, 200, 117));
    EXPECT_EQ(d.m_rcScore, CRect(64, 51, 141, 117));  // narrowed by B/10 = 59 on each side
    EXPECT_EQ(d.m_rcScoreLine, CRect(5, 117, 200, 158));
    EXPECT_EQ(d.m_rcUp, CRect(171, 209, 199, 233));
    EXPECT_EQ(d.m_rcDown, CRect(171, 235, 199, 259));
    EXPECT_EQ(d.m_rcNewbie, CRect(4, 163, 58, 201));
    EXPECT_EQ(d.m_rcVeteran, CRect(62, 163, 119, 201));
    EXPECT_EQ(d.m_rcPoints, CRect(123, 163, 160, 201));
    EXPECT_EQ(d.m_rcGame, CRect(164, 163, 201, 201));
    EXPECT_EQ(d.m_rcTable, CRect(5, 207, 200, 597));
    // Rows 26 high with no offset; the column split at two thirds of the right edge.
    EXPECT_EQ(d.m_arcRowName[0], CRect(5, 207, 133, 233));
    EXPECT_EQ(d.m_arcRowPoints[0], CRect(133, 207, 200, 233));
    EXPECT_EQ(d.m_arcRowName[14], CRect(5, 571, 133, 597));
}

TEST(PanelLayout, PortraitRectangles) {
    // 600 x 800: panels above the board, f = 203.
    Panels p(600, 800);
    p.Paint();
    const CBoardDlg& d = p.dlg;
    EXPECT_EQ(d.m_rcGamePanel, CRect(5, 2, 204, 203));
    EXPECT_EQ(d.m_rcTablePanel, CRect(204, 2, 600, 203));
    EXPECT_EQ(d.m_rcStatus, CRect(8, 5, 201, 157));
    EXPECT_EQ(d.m_rcPlayerLine, CRect(8, 5, 201, 50));
    EXPECT_EQ(d.m_rcGreeting, CRect(8, 50, 201, 116));
    EXPECT_EQ(d.m_rcScore, d.m_rcGreeting);
    EXPECT_EQ(d.m_rcScoreLine, CRect(8, 116, 201, 157));
    EXPECT_EQ(d.m_rcUp, CRect(567, 6, 595, 32));
    EXPECT_EQ(d.m_rcDown, CRect(567, 34, 595, 60));
    EXPECT_EQ(d.m_rcNewbie, CRect(7, 162, 59, 200));
    EXPECT_EQ(d.m_rcVeteran, CRect(63, 162, 120, 200));
    EXPECT_EQ(d.m_rcPoints, CRect(124, 162, 161, 200));
    EXPECT_EQ(d.m_rcGame, CRect(165, 162, 202, 200));
    EXPECT_EQ(d.m_rcTable, CRect(207, 5, 597, 200));
    EXPECT_EQ(d.m_arcRowName[0], CRect(207, 5, 398, 18));
    EXPECT_EQ(d.m_arcRowPoints[14], CRect(398, 187, 597, 200));
}

TEST(PanelLayout, RowsAreCentredInTheTableByHalfTheRemainder) {
    // 900 x 700: B = 697, table height 458 = 15 * 30 + 8, so the rows start 4 lower.
    Panels p(900, 700);
    p.Paint();
    const CBoardDlg& d = p.dlg;
    const int q = d.m_rcTable.Height() / 15, o = (d.m_rcTable.Height() % 15) / 2;
    ASSERT_EQ(d.m_rcTable.Height(), 458);
    EXPECT_EQ(o, 4);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(d.m_arcRowName[i].top, d.m_rcTable.top + i * q + o);
}

TEST(PanelLooks, GreetingShowsHelloOnPurpleAndNoTable) {
    Panels p(800, 600);
    p.Paint();
    EXPECT_TRUE(p.Filled(p.dlg.m_rcStatus, kPurple));
    const Call* hello = p.TextIn(p.dlg.m_rcGreeting);
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "Привет!");
    EXPECT_EQ(hello->textColor, RGB(255, 255, 0));
    EXPECT_EQ(hello->font, (CFontSpec{52, 0, FW_SEMIBOLD, "Times New Roman Cyr"}));  // a = 302 / 14 = 21
    EXPECT_EQ(p.dc.FindText(" 1."), nullptr);
    EXPECT_EQ(p.Frame(p.dlg.m_rcGamePanel), 1);
    EXPECT_EQ(p.Frame(p.dlg.m_rcTablePanel), 1);
}

// A strip wide enough for every line at its own font; narrower ones are the fitting tests'.
TEST(PanelLooks, RunningGameShowsSeriesScorePlayerAndScoreLines) {
    Panels p(1280, 600);
    p.Running();
    p.Paint();
    // The light box is filled last over the purple one; the score box is purple and raised.
    std::vector<COLORREF> statusFills;
    for (const auto& c : p.dc.Of(Op::Fill))
        if (c.rc == p.dlg.m_rcStatus) statusFills.push_back(c.color);
    EXPECT_EQ(statusFills, (std::vector<COLORREF>{kLightBox, kPurple, kLightBox}));
    EXPECT_TRUE(p.Filled(p.dlg.m_rcScore, kPurple));
    EXPECT_EQ(p.Frame(p.dlg.m_rcScore), 1);
    EXPECT_EQ(p.Frame(p.dlg.m_rcStatus), -1);
    ASSERT_NE(p.TextIn(p.dlg.m_rcScore), nullptr);
    EXPECT_EQ(p.TextIn(p.dlg.m_rcScore)->text, "2 : 1");
    const Call* player = p.TextIn(p.dlg.m_rcPlayerLine);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->text, "Петя   Уровень  2   Серия  3");
    EXPECT_EQ(player->font, (CFontSpec{21, 0, 300, "Times New Roman Cyr"}));
    EXPECT_EQ(player->textColor, RGB(0, 0, 0));
    const Call* score = p.TextIn(p.dlg.m_rcScoreLine);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, "Общий счет  7 : 5    Очки  400");
    EXPECT_EQ(p.dc.FindText("Победа"), nullptr);
}

TEST(PanelLooks, EndedGameShowsTheResultWordAndLevelLine) {
    struct Case {
        int won, lost, draw;
        const char* word;
    };
    for (const Case c :
         {Case{1, 0, 0, "Победа!"}, Case{0, 1, 0, "Проигрыш"}, Case{0, 0, 1, "Ничья"}, Case{1, 0, 1, "Победа!"}}) {
        Panels p(1280, 600);
        p.Running();
        p.dlg.m_game.m_bRunning = 0;
        p.dlg.m_bWon = c.won;
        p.dlg.m_bLost = c.lost;
        p.dlg.m_bDraw = c.draw;
        p.Paint();
        const Call* word = p.TextIn(p.dlg.m_rcStatus);
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->text, c.word);
        EXPECT_EQ(word->font.nHeight, 52);
        const Call* line = p.TextIn(p.dlg.m_rcScoreLine);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, "Уровень  2   Очки  400");
        EXPECT_EQ(line->font, (CFontSpec{28, 0, FW_SEMIBOLD, "Times New Roman Cyr"}));
        // No series box and no player line after the end.
        EXPECT_FALSE(p.Filled(p.dlg.m_rcScore, kPurple));
        EXPECT_EQ(p.TextIn(p.dlg.m_rcPlayerLine), nullptr);
        std::vector<COLORREF> statusFills;
        for (const auto& f : p.dc.Of(Op::Fill))
            if (f.rc == p.dlg.m_rcStatus) statusFills.push_back(f.color);
        EXPECT_EQ(statusFills.back(), kPurple);
    }
}

TEST(RatingsTable, FewerThanFifteenNamesLeaveNumberedEmptyRows) {
    Panels p(800, 600);
    p.Running();
    p.Paint();
    for (int i = 0; i < 15; ++i) {
        const Call* name = p.TextIn(p.dlg.m_arcRowName[i]);
        const Call* points = p.TextIn(p.dlg.m_arcRowPoints[i]);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(name->n, kLeft);
        if (i < 12) {
            EXPECT_EQ(name->text, " " + std::to_string(i + 1) + ". Игрок" + std::to_string(i + 1));
            EXPECT_EQ(points->text, std::to_string(1200 - 100 * i));
        } else {
            EXPECT_EQ(name->text, " " + std::to_string(i + 1) + ".");
            EXPECT_EQ(points->text, "0");
        }
        // The player's row (index 4) is blue.
        const COLORREF want = i == 4 ? RGB(0, 0, 255) : RGB(0, 0, 0);
        EXPECT_EQ(name->textColor, want) << i;
        EXPECT_EQ(points->textColor, want) << i;
    }
    EXPECT_TRUE(p.Filled(p.dlg.m_rcTable, RGB(255, 255, 255)));
    EXPECT_TRUE(p.Filled(p.dlg.m_rcUp, RGB(0, 255, 255)));
}

TEST(RatingsTable, FollowRuleScrollsToThePlayersRow) {
    Panels p(1000, 600);  // wide enough for every name in full
    p.Running();
    for (int i = 12; i < 25; ++i) {
        p.dlg.m_aPlayers.push_back("Игрок" + std::to_string(i + 1));
        p.dlg.m_aRatings.push_back(10);
    }
    p.dlg.m_aResults[1].m_nRatingRow = 20;
    p.dlg.m_bFollowPlayer = 1;
    p.Paint();
    EXPECT_EQ(p.dlg.m_nTableTop, 6);
    EXPECT_EQ(p.TextIn(p.dlg.m_arcRowName[0])->text, " 7. Игрок7");
    EXPECT_EQ(p.TextIn(p.dlg.m_arcRowName[14])->text, " 21. Игрок21");
    EXPECT_EQ(p.TextIn(p.dlg.m_arcRowName[14])->textColor, RGB(0, 0, 255));
    // The lines drawn after the rows are black even though the last row was blue.
    EXPECT_EQ(p.TextIn(p.dlg.m_rcPlayerLine)->textColor, RGB(0, 0, 0));

    // Without following the top stays where scrolling left it.
    p.dlg.m_bFollowPlayer = 0;
    p.dlg.m_nTableTop = 2;
    p.Paint();
    EXPECT_EQ(p.dlg.m_nTableTop, 2);
    EXPECT_EQ(p.TextIn(p.dlg.m_arcRowName[0])->text, " 3. Игрок3");
}

TEST(RatingsTable, TotalsPlayerHasNoBlueRowAndAnEmptyPlayerLine) {
    Panels p(800, 600);
    p.Running();
    p.dlg.m_nPlayer = 0;  // the totals record's rating row is 0
    p.Paint();
    for (const auto& c : p.dc.Of(Op::Text)) EXPECT_NE(c.textColor, RGB(0, 0, 255)) << c.text;
    ASSERT_NE(p.TextIn(p.dlg.m_rcPlayerLine), nullptr);
    EXPECT_EQ(p.TextIn(p.dlg.m_rcPlayerLine)->text, "");
}

TEST(RatingsTable, HiddenTableDrawsNothingInItsArea) {
    Panels p(800, 600);
    p.Running();
    p.dlg.m_bShowTable = 0;
    p.Paint();
    EXPECT_FALSE(p.Filled(p.dlg.m_rcTable, RGB(255, 255, 255)));
    EXPECT_EQ(p.dc.FindText(" 1."), nullptr);
    EXPECT_TRUE(p.dc.Texts("U").empty());
}

TEST(PanelButtons, FramesFollowHoverAndPress) {
    Panels p(800, 600);
    p.Running();
    p.dlg.m_abButtonHot[1] = 1;
    p.dlg.m_abButtonHot[2] = 1;
    p.dlg.m_abButtonPressed[2] = 1;
    p.dlg.m_abButtonPressed[3] = 1;  // held but the mouse is elsewhere
    p.dlg.m_bDownPressed = 1;
    p.Paint();
    const CBoardDlg& d = p.dlg;
    EXPECT_EQ(p.Frame(d.m_rcNewbie), 0);
    EXPECT_EQ(p.Frame(d.m_rcVeteran), 1);
    EXPECT_EQ(p.Frame(d.m_rcPoints), -1);
    EXPECT_EQ(p.Frame(d.m_rcGame), 0);
    CRect shifted = d.m_rcPoints;
    shifted.OffsetRect(1, 1);
    ASSERT_NE(p.TextIn(shifted), nullptr);
    EXPECT_EQ(p.TextIn(shifted)->text, "Очки");
    EXPECT_EQ(p.TextIn(d.m_rcNewbie)->text, "Новичок");
    EXPECT_EQ(p.TextIn(d.m_rcVeteran)->n, kCentred);
    EXPECT_EQ(p.TextIn(d.m_rcGame)->text, "Игра");
    // Scroll buttons: "U" raised, "D" sunken and shifted.
    EXPECT_EQ(p.Frame(d.m_rcUp), 1);
    EXPECT_EQ(p.TextIn(d.m_rcUp)->text, "U");
    EXPECT_EQ(p.Frame(d.m_rcDown), -1);
    CRect down = d.m_rcDown;
    down.OffsetRect(1, 1);
    ASSERT_NE(p.TextIn(down), nullptr);
    EXPECT_EQ(p.TextIn(down)->text, "D");
}

}  // namespace
