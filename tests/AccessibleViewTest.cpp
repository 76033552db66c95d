// What the main window tells a screen reader: the points named as the rules' players name them,
// what lies on them, the panels' texts exactly as painted in each look, the buttons pressed as
// clicks press them, and the ratings rows while the table shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"
#include "windows/CreditsDlg.h"

namespace {

using platform::CAccItem;

struct View {
    CBoardDlg dlg;
    CFakeHost host;
    CRecordingDC dc;

    View() : host(&dlg, 1000, 630) {
        dlg.m_aNames = {"Всего", "Петя"};
        dlg.m_aCodes = {"", ""};
        dlg.m_aResults.resize(2);
        dlg.m_aPlayers = {"Петя", "Вася"};
        dlg.m_aRatings = {300, 100};
    }
    void Running(int size) {
        dlg.m_bGreeting = 0;
        dlg.m_nSize = dlg.m_game.m_nSize = size;
        dlg.m_game.m_bRunning = 1;
        dlg.m_game.m_nLevel = 2;
        dlg.m_nPlayer = 1;
        dlg.m_aResults[1].m_nSeriesWins = 2;
        dlg.m_aResults[1].m_nSeriesLosses = 1;
        Paint();
    }
    void Paint() {
        dc.Clear();
        dlg.OnPaint(dc);
    }
    std::vector<CAccItem> Of(CAccItem::Kind kind) const {
        std::vector<CAccItem> out;
        for (const CAccItem& item : dlg.AccItems())
            if (item.kind == kind) out.push_back(item);
        return out;
    }
};

TEST(AccessibleView, PointsAreNamedByColumnLetterAndRowFromTheBottom) {
    struct Case {
        int size, x, y;
        const char* name;
    };
    for (const Case& c : {Case{13, 0, 0, "A13"}, Case{13, 12, 12, "M1"}, Case{17, 8, 8, "I9"}, Case{21, 20, 0, "U21"},
                          Case{21, 0, 20, "A1"}}) {
        View v;
        v.Running(c.size);
        EXPECT_EQ(v.dlg.AccBoardCells(), c.size);
        EXPECT_EQ(v.dlg.AccCellName(c.x, c.y), std::string(c.name) + ", свободно") << c.size;
        EXPECT_EQ(v.dlg.AccCellRect(c.x, c.y), v.dlg.m_game.Cell(c.x, c.y).m_rect);
        EXPECT_EQ(v.dlg.AccCellName(c.size, 0), "");  // beside the board
    }
}

TEST(AccessibleView, CellsSayTheirBallAndTheLastMove) {
    View v;
    v.Running(17);
    v.dlg.m_game.Cell(3, 4).m_bPlayerBall = 1;
    v.dlg.m_game.Cell(5, 6).m_bProgramBall = 1;
    v.dlg.m_nLastX = 5;
    v.dlg.m_nLastY = 6;
    EXPECT_EQ(v.dlg.AccCellName(3, 4), "D13, зеленый шар");
    EXPECT_EQ(v.dlg.AccCellName(5, 6), "F11, синий шар, последний ход");
}

TEST(AccessibleView, NoBoardOnTheGreetingAndTheCursorOnlyOnceShown) {
    View v;
    v.Paint();
    EXPECT_EQ(v.dlg.AccBoardCells(), 0);
    EXPECT_EQ(v.Of(CAccItem::Kind::Text)[0].text, "Привет!");
    v.Running(13);
    int x = -1, y = -1;
    EXPECT_FALSE(v.dlg.AccCursor(x, y));
    EXPECT_TRUE(v.dlg.OnKeyDown(VK_RIGHT));
    ASSERT_TRUE(v.dlg.AccCursor(x, y));
    EXPECT_EQ(CPoint(x, y), CPoint(6, 6));
}

// Every text the reader is given is painted, in each look of the panels.
TEST(AccessibleView, TextsAreThePaintedOnes) {
    for (int look = 0; look < 4; ++look) {
        View v;
        if (look > 0) v.Running(17);
        if (look == 2) v.dlg.m_bWon = 1;
        if (look == 3) v.dlg.m_bDraw = 1;
        v.dlg.m_game.m_bRunning = look == 1;
        v.Paint();
        const std::vector<CAccItem> texts = v.Of(CAccItem::Kind::Text);
        ASSERT_EQ(texts.size(), 4u);
        int shown = 0;
        for (const CAccItem& t : texts) {
            if (t.text.empty()) continue;
            ++shown;
            bool painted = false;
            for (const auto& call : v.dc.Of(CRecordingDC::Op::Text))
                painted = painted || call.text.find(t.text) != std::string::npos;
            EXPECT_TRUE(painted) << look << ": " << t.name << " = " << t.text;
            EXPECT_FALSE(t.rect.IsRectEmpty());
        }
        EXPECT_EQ(shown, look == 0 ? 1 : look == 1 ? 3 : 2) << look;
    }
}

TEST(AccessibleView, ButtonsPressAsClicksAndRowsFollowTheTable) {
    View v;
    v.Running(17);
    v.dlg.m_game.m_bRunning = 0;
    const std::vector<CAccItem> items = v.dlg.AccItems();
    std::vector<std::string> names;
    int points = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[i].kind == CAccItem::Kind::Button) {
            names.push_back(items[i].name);
            if (items[i].name == "Очки") points = i;
        }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Новичок", "Ветеран", "Очки", "Игра", "Прокрутить вверх", "Прокрутить вниз"}));
    ASSERT_GE(points, 0);
    const int shown = v.dlg.m_bShowTable;
    v.dlg.AccPress(points);
    EXPECT_NE(v.dlg.m_bShowTable, shown);
    v.dlg.m_bShowTable = 1;
    v.Paint();
    const std::vector<CAccItem> rows = v.Of(CAccItem::Kind::Row);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].text, "1. Петя  300");
    EXPECT_EQ(rows[2].text, "3.  0");
    v.dlg.m_bShowTable = 0;
    EXPECT_TRUE(v.Of(CAccItem::Kind::Row).empty());
    v.dlg.AccPress(0);  // a text is no button: nothing happens
    v.dlg.AccPress(99);
}

// The scroll buttons move the table as their clicks do, and only while it shows.
TEST(AccessibleView, ScrollButtonsMoveTheTable) {
    View v;
    for (int i = 2; i < 30; ++i) {
        v.dlg.m_aPlayers.push_back("Игрок" + std::to_string(i));
        v.dlg.m_aRatings.push_back(10);
    }
    v.Running(17);
    v.dlg.m_game.m_bRunning = 0;
    v.dlg.m_bShowTable = 1;
    v.dlg.m_bFollowPlayer = 0;
    v.Paint();
    const std::vector<CAccItem> items = v.dlg.AccItems();
    int up = -1, down = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i].name == "Прокрутить вверх") up = i;
        if (items[i].name == "Прокрутить вниз") down = i;
    }
    ASSERT_GE(up, 0);
    ASSERT_GE(down, 0);
    EXPECT_EQ(items[down].rect, v.dlg.m_rcDown);
    v.dlg.AccPress(down);
    EXPECT_GT(v.dlg.m_nTableTop, 0);
    v.Paint();
    EXPECT_EQ(v.Of(CAccItem::Kind::Row)[0].text.rfind(std::to_string(v.dlg.m_nTableTop + 1) + ". ", 0), 0u);
    const int top = v.dlg.m_nTableTop;
    v.dlg.AccPress(up);
    EXPECT_LT(v.dlg.m_nTableTop, top);
    v.dlg.m_bShowTable = 0;
    EXPECT_TRUE(v.dlg.AccItems()[down].rect.IsRectEmpty());
    const int hidden = v.dlg.m_nTableTop;
    v.dlg.AccPress(down);
    EXPECT_EQ(v.dlg.m_nTableTop, hidden);
}

TEST(AccessibleView, SpokenTextsHaveOneBlankBetweenWords) {
    struct Case {
        const char* text;
        const char* spoken;
    };
    for (const Case& c : {Case{"", ""}, Case{"   ", ""}, Case{" 1.  Петя ", "1. Петя"},
                          Case{"Уровень                 0          1", "Уровень 0 1"}})
        EXPECT_EQ(platform::AccSpoken(c.text), c.spoken) << c.text;
}

// The credits window: the page shown, and its two painted buttons pressed as clicks press them.
TEST(AccessibleView, CreditsPagesTurnAndCloseByTheirButtons) {
    CCreditsDlg dlg;
    CFakeHost host(&dlg, 400, 300);
    CRecordingDC dc;
    dlg.OnPaint(dc);
    std::vector<CAccItem> items = dlg.AccItems();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].text, CCreditsDlg::kCreditsLines[0]);
    EXPECT_EQ(items[4].name, "Другая страница");
    EXPECT_EQ(items[5].rect, dlg.m_rcOkButton);
    dlg.AccPress(4);
    EXPECT_EQ(dlg.m_bProductPage, 1);
    items = dlg.AccItems();
    ASSERT_EQ(items.size(), 6u);  // the same objects, the empty line unseen
    EXPECT_EQ(items[0].text, "KELMORA");
    EXPECT_EQ(items[3].text, "");
    EXPECT_TRUE(items[3].rect.IsRectEmpty());
    dlg.AccPress(0);  // a line is no button
    EXPECT_EQ(dlg.m_bProductPage, 1);
    dlg.AccPress(5);
    EXPECT_TRUE(host.m_bEnded);
}

}  // namespace
