// The replay window on the fake host: the list newest first, stepping by buttons and keys, the
// last-move mark, the numbers, saving; and the main window's two commands that open it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "PlayersFixture.h"
#include "TurnFlowHarness.h"
#include "platform/Tr.h"
#include "players/Export.h"
#include "players/Psq.h"
#include "players/RuleName.h"
#include "resources/Resources.h"
#include "support/RecordingDc.h"
#include "windows/ReplayDlg.h"

namespace {

using namespace players_test;
using players::CKeptBall;
using players::CKeptGame;

constexpr COLORREF kLastColour = RGB(255, 255, 0);

CKeptGame Game(int n, int64_t date, int size = 13) {
    CKeptGame g;
    g.nWidth = g.nHeight = size;
    g.nLevel = 1;
    g.result = players::EGameResult::Lost;
    g.nDate = date;
    for (int k = 0; k < n; ++k) g.balls.push_back(CKeptBall{k / 2, k % 2 == 0 ? 2 : 5, k % 2 == 0 ? 1 : 0, 1500 * k});
    return g;
}

// The window with two games, painted once so that its rows and buttons have their places.
struct Replay {
    Replay() : dlg({Game(5, 1000), Game(8, 2000, 17)}, "anna"), host(&dlg, 900, 560) {
        dlg.OnInitDialog();
        Paint();
    }
    CRecordingDC& Paint() {
        dc.Clear();
        dlg.OnPaint(dc);
        return dc;
    }
    // The rectangle of cell (x, y) as painted.
    CRect Cell(int x, int y) const {
        const int s = dlg.m_nCell;
        return CRect(dlg.m_rcBoard.left + x * s, dlg.m_rcBoard.top + y * s, dlg.m_rcBoard.left + (x + 1) * s,
                     dlg.m_rcBoard.top + (y + 1) * s);
    }
    std::vector<CRect> Marked() {
        std::vector<CRect> out;
        for (const auto& c : Paint().Of(CRecordingDC::Op::Fill))
            if (c.color == kLastColour && dlg.m_rcBoard.PtInRect(c.rc.CenterPoint())) out.push_back(c.rc);
        return out;
    }
    size_t BallsPainted() {
        // Every ball is painted as rings from its rim; count the rims (the first ring of each).
        size_t n = 0;
        CRect previous;
        for (const auto& c : Paint().Of(CRecordingDC::Op::Ellipse)) {
            if (!previous.IsRectEmpty() && c.rc.left == previous.left + 1 && c.rc.top == previous.top + 1) {
                previous = c.rc;
                continue;
            }
            ++n;
            previous = c.rc;
        }
        return n;
    }
    CReplayDlg dlg;
    CFakeHost host;
    CRecordingDC dc;
};

TEST(ReplayWindow, ListsNewestFirstAndOpensTheNewestAtItsEnd) {
    Replay r;
    ASSERT_EQ(r.dlg.m_games.size(), 2u);
    EXPECT_EQ(r.dlg.m_games[0].nDate, 2000);
    EXPECT_EQ(r.dlg.m_nSelected, 0);
    EXPECT_EQ(r.dlg.m_nShown, 8);
    ASSERT_EQ(r.dlg.m_arcRows.size(), 2u);
    const std::string row = CReplayDlg::RowText(r.dlg.m_games[0]);
    for (const char* part : {"17×17", "ур. 1", "поражение", "8 ходов"})
        EXPECT_NE(row.find(part), std::string::npos) << row;
    EXPECT_NE(CReplayDlg::RowText(r.dlg.m_games[1]).find("5 ходов"), std::string::npos);
    EXPECT_EQ(r.Paint().Texts(row).size(), 1u);
    // A click on the second row opens it.
    r.dlg.OnLButtonDown(0, r.dlg.m_arcRows[1].CenterPoint());
    EXPECT_EQ(r.dlg.m_nSelected, 1);
    EXPECT_EQ(r.dlg.m_nShown, 5);
    r.dlg.OnKeyDown(VK_UP);
    EXPECT_EQ(r.dlg.m_nSelected, 0);
    r.dlg.OnKeyDown(VK_UP);
    EXPECT_EQ(r.dlg.m_nSelected, 0) << "the newest stays the first";
    r.dlg.OnKeyDown(VK_NEXT);
    EXPECT_EQ(r.dlg.m_nSelected, 1) << "a page down stops at the oldest";
    r.dlg.OnKeyDown(VK_PRIOR);
    EXPECT_EQ(r.dlg.m_nSelected, 0);
}

TEST(ReplayWindow, TheWheelScrollsALongListAndLeavesTheOpenGame) {
    constexpr int kGames = 80;
    std::vector<CKeptGame> games;
    for (int k = 0; k < kGames; ++k) games.push_back(Game(5 + k % 3, 1000 + k));
    CReplayDlg dlg(games, "anna");
    CFakeHost host(&dlg, 900, 560);
    dlg.OnInitDialog();
    CRecordingDC dc;
    dlg.OnPaint(dc);
    const int capacity = static_cast<int>(dlg.m_arcRows.size());
    ASSERT_GT(capacity, 3);
    ASSERT_LT(capacity, kGames / 2);
    const CPoint overList = dlg.m_arcRows[1].CenterPoint();
    struct Turn {
        const char* what;
        std::vector<int> deltas;
        CPoint where;
        int top;
    };
    const Turn turns[] = {
        {"a notch towards the user: three rows down", {-120}, overList, 3},
        {"a touchpad's small turns add up to rows", {-15, -15, -15, -15, -15, -15, -15, -15}, overList, 6},
        {"over the board nothing scrolls", {-120}, dlg.m_rcBoard.CenterPoint(), 6},
        {"a notch away from the user: three rows up", {120}, overList, 3},
        {"past the first row it stops", {120, 120, 120}, overList, 0},
        {"past the last row it stops with the list full", std::vector<int>(kGames, -120), overList, kGames - capacity},
    };
    for (const Turn& t : turns) {
        for (int d : t.deltas) dlg.OnMouseWheel(d, t.where);
        dlg.OnPaint(dc);
        EXPECT_EQ(dlg.m_nListTop, t.top) << t.what;
        EXPECT_EQ(static_cast<int>(dlg.m_arcRows.size()), capacity) << t.what;
        EXPECT_EQ(dlg.m_nSelected, 0) << t.what;
    }
    // A click on a row scrolled into view opens that game; a key brings the list back to it.
    dlg.OnLButtonDown(0, dlg.m_arcRows[0].CenterPoint());
    EXPECT_EQ(dlg.m_nSelected, kGames - capacity);
    for (int k = 0; k < kGames; ++k) dlg.OnMouseWheel(120, overList);
    dlg.OnPaint(dc);
    ASSERT_EQ(dlg.m_nListTop, 0) << "the open game is out of view";
    dlg.OnKeyDown(VK_DOWN);
    dlg.OnPaint(dc);
    EXPECT_EQ(dlg.m_nSelected, kGames - capacity + 1);
    EXPECT_LE(dlg.m_nListTop, dlg.m_nSelected);
    EXPECT_GT(dlg.m_nListTop + capacity, dlg.m_nSelected);
}

TEST(ReplayWindow, StepsByKeysAndButtonsWithTheLastBallMarked) {
    Replay r;
    const CKeptGame& g = r.dlg.m_games[0];
    struct Step {
        const char* what;
        std::function<void(Replay&)> act;
        int nShown;
    };
    const std::vector<Step> steps = {
        {"Home", [](Replay& x) { x.dlg.OnKeyDown(VK_HOME); }, 0},
        {"Left at the start", [](Replay& x) { x.dlg.OnKeyDown(VK_LEFT); }, 0},
        {"Right", [](Replay& x) { x.dlg.OnKeyDown(VK_RIGHT); }, 1},
        {"Right again", [](Replay& x) { x.dlg.OnKeyDown(VK_RIGHT); }, 2},
        {"the > button",
         [](Replay& x) { x.dlg.OnLButtonDown(0, x.dlg.m_arcButtons[CReplayDlg::kForward].CenterPoint()); }, 3},
        {"the < button", [](Replay& x) { x.dlg.OnLButtonDown(0, x.dlg.m_arcButtons[CReplayDlg::kBack].CenterPoint()); },
         2},
        {"End", [](Replay& x) { x.dlg.OnKeyDown(VK_END); }, 8},
        {"Right at the end", [](Replay& x) { x.dlg.OnKeyDown(VK_RIGHT); }, 8},
        {"the |< button",
         [](Replay& x) { x.dlg.OnLButtonDown(0, x.dlg.m_arcButtons[CReplayDlg::kFirst].CenterPoint()); }, 0},
        {"the >| button",
         [](Replay& x) { x.dlg.OnLButtonDown(0, x.dlg.m_arcButtons[CReplayDlg::kLast].CenterPoint()); }, 8},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(r);
        EXPECT_EQ(r.dlg.m_nShown, s.nShown);
        EXPECT_EQ(r.BallsPainted(), static_cast<size_t>(s.nShown));
        const std::vector<CRect> marked = r.Marked();
        if (s.nShown == 0) {
            EXPECT_TRUE(marked.empty());
            continue;
        }
        const CKeptBall& last = g.balls[static_cast<size_t>(s.nShown - 1)];
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_EQ(marked[0], r.Cell(last.x, last.y));
        EXPECT_NE(r.dc.FindText("Ход " + std::to_string(s.nShown) + " из 8"), nullptr);
    }
}

TEST(ReplayWindow, NumbersTheBallsOnRequestAndShowsAMoveMark) {
    Replay r;
    r.dlg.OnKeyDown(VK_HOME);
    for (int k = 0; k < 3; ++k) r.dlg.OnKeyDown(VK_RIGHT);
    EXPECT_TRUE(r.Paint().Texts("1").empty());
    r.dlg.OnLButtonDown(0, r.dlg.m_arcButtons[CReplayDlg::kNumbers].CenterPoint());
    EXPECT_TRUE(r.dlg.m_bNumbers);
    r.Paint();
    for (int k = 1; k <= 3; ++k) {
        const auto texts = r.dc.Texts(std::to_string(k));
        ASSERT_EQ(texts.size(), 1u) << k;
        const CKeptBall& b = r.dlg.m_games[0].balls[static_cast<size_t>(k - 1)];
        EXPECT_EQ(texts[0].rc, r.Cell(b.x, b.y));
    }
    EXPECT_TRUE(r.dc.Texts("4").empty()) << "a ball not yet shown has no number";
    r.dlg.OnKeyDown(VK_SPACE);
    EXPECT_TRUE(r.Paint().Texts("1").empty());
    // The place a review puts its marks in.
    r.dlg.m_aMoveMarks = {"", "", "ошибка"};
    EXPECT_NE(r.Paint().FindText("Ход 3 из 8   2:3   1,5 с   ошибка"), nullptr);
}

// Counts take each language's plural forms; times and dates are written as the language writes them.
TEST(ReplayWindow, CountsTimesAndDatesFollowTheLanguage) {
    struct Case {
        size_t n;
        const char *russian, *english;
    };
    const Case cases[] = {{1, "1 ход", "1 move"},          {2, "2 хода", "2 moves"},      {5, "5 ходов", "5 moves"},
                          {11, "11 ходов", "11 moves"},    {12, "12 ходов", "12 moves"},  {21, "21 ход", "21 moves"},
                          {22, "22 хода", "22 moves"},     {31, "31 ход", "31 moves"},    {0, "0 ходов", "0 moves"},
                          {111, "111 ходов", "111 moves"}, {104, "104 хода", "104 moves"}};
    for (const platform::Language language : {platform::Language::Russian, platform::Language::English}) {
        platform::SetLanguage(language);
        const bool english = language == platform::Language::English;
        if (english) {
            ASSERT_FALSE(platform::ShowsRussian()) << "no English catalogue beside the tests";
        }
        for (const Case& c : cases) {
            CKeptGame g = Game(static_cast<int>(c.n), 0);
            const std::string row = CReplayDlg::RowText(g);
            const std::string want = english ? c.english : c.russian;
            EXPECT_EQ(row.substr(row.size() - want.size()), want) << row;
        }
        // 1500 ms a ball: the third one took 1.5 s; the date is the language's own form.
        Replay r;
        r.dlg.OnKeyDown(VK_HOME);
        for (int k = 0; k < 3; ++k) r.dlg.OnKeyDown(VK_RIGHT);
        EXPECT_NE(r.Paint().FindText(english ? "Move 3 of 8   2:3   1.5 s" : "Ход 3 из 8   2:3   1,5 с"), nullptr);
        CKeptGame dated = Game(1, 0);
        std::tm tm{};
        tm.tm_year = 2026 - 1900;
        tm.tm_mon = 11;
        tm.tm_mday = 18;
        tm.tm_hour = 18;
        tm.tm_min = 40;
        tm.tm_isdst = -1;
        dated.nDate = static_cast<int64_t>(std::mktime(&tm));
        const std::string row = CReplayDlg::RowText(dated);
        EXPECT_EQ(row.rfind(english ? "2026-12-18 18:40" : "18.12.2026 18:40", 0), 0u) << row;
    }
    platform::SetLanguage(platform::Language::System);
    EXPECT_EQ(platform::RussianPluralForm(1), 0);
    EXPECT_EQ(platform::RussianPluralForm(1000000), 2);
}

TEST(ReplayWindow, AGameNotPlayedFreeStyleNamesItsRuleInItsRowAndUnderTheBoard) {
    struct Case {
        int32_t rule;
        const char *russian, *english;
    };
    const Case cases[] = {{1, "ровно пять", "exactly five"}, {4, "рэндзю", "renju"}, {2, "правило 2", "rule 2"}};
    for (const platform::Language language : {platform::Language::Russian, platform::Language::English}) {
        platform::SetLanguage(language);
        const bool english = language == platform::Language::English;
        if (english) {
            ASSERT_FALSE(platform::ShowsRussian()) << "no English catalogue beside the tests";
        }
        EXPECT_EQ(players::RuleName(0), english ? "five or more" : "пять и более");
        EXPECT_EQ(players::RuleLine(0), "") << "free-style, as every rated game, is not said";
        const CKeptGame free = Game(8, 2000, 17);
        const std::string freeRow = CReplayDlg::RowText(free);
        for (const Case& c : cases) {
            CKeptGame g = free;
            g.nRule = c.rule;
            const std::string name = english ? c.english : c.russian;
            EXPECT_EQ(players::RuleName(c.rule), name);
            // The row is the free-style one with the rule after the board's size.
            std::string want = freeRow;
            want.insert(want.find("17×17") + std::string("17×17").size(), "   " + name);
            EXPECT_EQ(CReplayDlg::RowText(g), want);
            // Under the board the line starts with it, and a screen reader reads it there.
            CReplayDlg dlg({free, g}, "anna");
            CFakeHost host(&dlg, 900, 560);
            dlg.OnInitDialog();
            CRecordingDC dc;
            dlg.OnPaint(dc);
            const std::string line = (english ? "Rule: " : "Правило: ") + name + "   ";
            EXPECT_NE(dc.FindText(line + (english ? "Move 8 of 8" : "Ход 8 из 8")), nullptr) << line;
            EXPECT_EQ(dlg.AccItems()[1].text.rfind(line, 0), 0u);
            dlg.Open(1);
            dc.Clear();
            dlg.OnPaint(dc);
            EXPECT_NE(dc.FindText(english ? "Move 8 of 8" : "Ход 8 из 8"), nullptr) << "the free-style game's line";
            EXPECT_EQ(dc.FindText(english ? "Rule" : "Правило"), nullptr);
        }
    }
    platform::SetLanguage(platform::Language::System);
}

TEST(ReplayWindow, AScreenReaderReadsThePointsTheRowsAndTheButtons) {
    Replay r;
    r.dlg.OnKeyDown(VK_HOME);
    r.dlg.OnKeyDown(VK_RIGHT);
    r.dlg.OnKeyDown(VK_RIGHT);
    r.Paint();
    EXPECT_EQ(r.dlg.AccBoardCells(), 17);
    // Ball 1 at (0, 2), ball 2 at (0, 5) on 17 rows: rows counted from the bottom.
    EXPECT_EQ(r.dlg.AccCellName(0, 2), "A15, зеленый шар, ход 1");
    EXPECT_EQ(r.dlg.AccCellName(0, 5), "A12, синий шар, ход 2, последний ход");
    EXPECT_EQ(r.dlg.AccCellName(1, 2), "B15, свободно") << "ball 3 is not shown yet";
    EXPECT_EQ(r.dlg.AccCellRect(1, 2), r.Cell(1, 2));
    const auto items = r.dlg.AccItems();
    ASSERT_EQ(items.size(), 3u + CReplayDlg::kButtons + 2u);
    EXPECT_EQ(items[0].text, "Партии игрока anna");
    EXPECT_EQ(items[1].text.rfind("Ход 2 из 8", 0), 0u) << items[1].text;
    EXPECT_EQ(items[2].name, "Разбор партии");
    EXPECT_EQ(items[2].text, "") << "no review asked for";
    EXPECT_EQ(items[3 + CReplayDlg::kForward].name, "Вперед");
    EXPECT_EQ(items.back().text, CReplayDlg::RowText(r.dlg.m_games[1]));
    r.dlg.AccPress(3 + CReplayDlg::kForward);
    EXPECT_EQ(r.dlg.m_nShown, 3);
    r.dlg.AccPress(static_cast<int>(items.size()) - 1);
    EXPECT_EQ(r.dlg.m_nSelected, 1);
}

// The player's open three let go at ball 6 (14:14), the program's four left open at ball 10 (13:13).
CKeptGame LostGame() {
    const int xy[][2] = {{7, 7},   {0, 0},  {7, 8},   {1, 0}, {7, 9},   {2, 0},
                         {14, 14}, {7, 10}, {14, 13}, {3, 0}, {13, 13}, {4, 0}};
    CKeptGame g;
    g.nWidth = g.nHeight = 15;
    g.nLevel = 3;
    g.result = players::EGameResult::Lost;
    g.nDate = 3000;
    int k = 0;
    for (const auto& p : xy) {
        g.balls.push_back(CKeptBall{p[0], p[1], k % 2 == 0 ? 1 : 0, 1000 * k});
        ++k;
    }
    return g;
}

constexpr COLORREF kReviewMark = RGB(230, 0, 0);

struct Reviewed : Replay {
    std::vector<CPoint> MarkedBalls() {
        std::vector<CPoint> out;
        for (const auto& c : Paint().Of(CRecordingDC::Op::Ellipse))
            if (c.color == kReviewMark)
                for (int x = 0; x < 15; ++x)
                    for (int y = 0; y < 15; ++y)
                        if (Cell(x, y).PtInRect(c.rc.CenterPoint())) out.emplace_back(x, y);
        return out;
    }
    // The cells numbered in the review's colour, in the order of the numbers.
    std::vector<CPoint> Numbered() {
        std::vector<CPoint> out;
        Paint();
        for (int n = 1; n <= 40; ++n)
            for (const auto& t : dc.Texts(std::to_string(n)))
                if (t.textColor == RGB(200, 0, 0))
                    for (int x = 0; x < 15; ++x)
                        for (int y = 0; y < 15; ++y)
                            if (Cell(x, y) == t.rc) out.emplace_back(x, y);
        return out;
    }
};

TEST(ReplayReview, MarksTheMissedWinAndTheWinGivenAndNumbersTheirLines) {
    Reviewed r;
    r.dlg.m_games.insert(r.dlg.m_games.begin(), LostGame());
    r.dlg.Open(0);
    EXPECT_TRUE(r.MarkedBalls().empty()) << "nothing before the request";
    r.dlg.OnKeyDown(VK_R);
    // The review runs off the window's thread: the window says so meanwhile, and a second
    // request does not start another.
    EXPECT_NE(r.Paint().FindText("Идёт разбор партии..."), nullptr);
    r.dlg.OnKeyDown(VK_R);
    r.dlg.WaitForReview();
    // The result is told beside the board, under the list, in no box over the board; the
    // board keeps its size.
    EXPECT_TRUE(r.host.m_boxes.empty());
    const int cell = r.dlg.m_nCell;
    for (const char* text : {"Отмечено 2 хода.", "Выигрышная линия — по клавише R."}) {
        const auto* told = r.Paint().FindText(text);
        ASSERT_NE(told, nullptr) << text;
        EXPECT_EQ(told->text, text);
        EXPECT_LE(told->rc.right, r.dlg.m_rcBoard.left);
        EXPECT_GE(told->rc.top, r.dlg.m_rcList.bottom);
    }
    EXPECT_EQ(r.dlg.m_nCell, cell);
    EXPECT_EQ(r.MarkedBalls(), (std::vector<CPoint>{CPoint(14, 14), CPoint(13, 13)}));
    ASSERT_EQ(r.dlg.m_aMoveMarks.size(), 12u);
    EXPECT_EQ(r.dlg.m_aMoveMarks[6], "упущен выигрыш");
    EXPECT_EQ(r.dlg.m_aMoveMarks[10], "выигрыш отдан программе");
    EXPECT_EQ(std::count(r.dlg.m_aMoveMarks.begin(), r.dlg.m_aMoveMarks.end(), ""), 10);
    EXPECT_NE(r.dlg.AccCellName(14, 14).find(", упущен выигрыш"), std::string::npos);
    EXPECT_TRUE(r.Numbered().empty()) << "the lines on request only";

    // The next request steps to the missed win and numbers the player's line from before it.
    r.dlg.OnKeyDown(VK_R);
    EXPECT_EQ(r.dlg.m_nShown, 7);
    EXPECT_NE(r.Paint().FindText("Ход 7 из 12   15:15   1,0 с   упущен выигрыш"), nullptr);
    const std::vector<CPoint> line = r.Numbered();
    ASSERT_GE(line.size(), 3u);
    const CPoint ends[] = {CPoint(7, 6), CPoint(7, 10), CPoint(7, 5), CPoint(7, 11)};
    EXPECT_NE(std::find(std::begin(ends), std::end(ends), line[0]), std::end(ends)) << line[0].x << ":" << line[0].y;
    EXPECT_NE(r.dlg.AccCellName(line[0].x, line[0].y).find("выигрышная линия, ход 1"), std::string::npos);
    // The numbers have their legend beside the board: the player's line, the player first.
    for (const char* text : {"Цифры — выигрышная линия:", "1, 3, 5... — ваши ходы,", "2, 4... — ответы программы."}) {
        const auto* legend = r.Paint().FindText(text);
        ASSERT_NE(legend, nullptr) << text;
        EXPECT_LE(legend->rc.right, r.dlg.m_rcBoard.left);
    }
    // Then, by the button, to the win given away: the program's one move.
    r.dlg.OnLButtonDown(0, r.dlg.m_arcButtons[CReplayDlg::kReview].CenterPoint());
    EXPECT_EQ(r.dlg.m_nShown, 11);
    EXPECT_EQ(r.Numbered(), std::vector<CPoint>{CPoint(4, 0)});
    EXPECT_NE(r.Paint().FindText("1, 3, 5... — ходы программы,"), nullptr);
    // Stepping away hides the line but keeps the marks; another game clears both.
    r.dlg.OnKeyDown(VK_RIGHT);
    EXPECT_TRUE(r.Numbered().empty());
    EXPECT_EQ(r.MarkedBalls().size(), 2u);
    r.dlg.OnKeyDown(VK_DOWN);
    EXPECT_TRUE(r.dlg.m_aMoveMarks.empty());
    EXPECT_TRUE(r.MarkedBalls().empty());
    EXPECT_TRUE(r.host.m_boxes.empty());
}

TEST(ReplayReview, AGameWithoutFaultsGetsNoMarks) {
    CKeptGame quiet;
    quiet.nWidth = quiet.nHeight = 13;
    for (int k = 0; k < 8; ++k) quiet.balls.push_back(CKeptBall{(k * 4) % 13, (k * 7) % 13, k % 2 == 0 ? 1 : 0, 0});
    CKeptGame odd = LostGame();
    odd.nWidth = 17;  // not a board the game plays: nothing reviewed, no crash
    for (const CKeptGame& g : {quiet, odd}) {
        Reviewed r;
        r.dlg.m_games.insert(r.dlg.m_games.begin(), g);
        r.dlg.Open(0);
        const size_t shown = static_cast<size_t>(r.dlg.m_nShown);
        r.dlg.OnKeyDown(VK_R);
        r.dlg.WaitForReview();
        EXPECT_TRUE(r.host.m_boxes.empty());
        EXPECT_NE(r.Paint().FindText("В этой партии не упущено ни одного выигрыша."), nullptr);
        EXPECT_EQ(std::count(r.dlg.m_aMoveMarks.begin(), r.dlg.m_aMoveMarks.end(), ""),
                  static_cast<long>(g.balls.size()));
        EXPECT_TRUE(r.MarkedBalls().empty());
        r.dlg.OnKeyDown(VK_R);
        EXPECT_EQ(static_cast<size_t>(r.dlg.m_nShown), shown);
        EXPECT_TRUE(r.Numbered().empty());
    }
}

class ReplaySave : public TempFolder {};

TEST_F(ReplaySave, WritesTheGameShownWhereTheUserSaysButNeverIntoTheDataFolder) {
    Replay r;
    ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
    r.host.m_fileChooser.m_answers = {"", "GamesFiles/mine.psq", "saved"};
    for (int k = 0; k < 3; ++k) r.dlg.OnLButtonDown(0, r.dlg.m_arcButtons[CReplayDlg::kSave].CenterPoint());
    EXPECT_EQ(r.host.m_fileChooser.m_suggested.front(), players::ExportName(r.dlg.m_games[0], "anna", 0));
    ASSERT_EQ(r.host.m_boxes.size(), 1u);
    EXPECT_NE(r.host.m_boxes[0].text.find("GamesFiles"), std::string::npos);
    EXPECT_FALSE(platform::FileExists("GamesFiles/mine.psq"));
    const auto bytes = platform::ReadFileWhole("saved.psq");
    ASSERT_TRUE(bytes.has_value());
    CKeptGame back;
    std::string why;
    ASSERT_TRUE(players::ReadPsq(*bytes, back, why)) << why;
    EXPECT_EQ(back.balls, r.dlg.m_games[0].balls);
    EXPECT_EQ(back.strFirst, "anna");
    EXPECT_EQ(back.strSecond, "Kelmora level 1");
}

class ReplayCommands : public BoardFixture {};

TEST_F(ReplayCommands, TheGamesItemWantsAPlayerAndShowsTheirGames) {
    EXPECT_FALSE(Dlg().IsCommandEnabled(res::ID_GAME_HISTORY));
    Dlg().OnCommand(res::ID_GAME_HISTORY);
    EXPECT_TRUE(Host().m_modalTemplates.empty());
    Register("anna", "a");
    Host().m_modalTemplates.clear();
    EXPECT_TRUE(Dlg().IsCommandEnabled(res::ID_GAME_HISTORY));
    Dlg().OnCommand(res::ID_GAME_HISTORY);
    EXPECT_TRUE(Host().m_modalTemplates.empty());
    EXPECT_EQ(BoxTexts().back(), "Законченных партий пока нет.");
    ASSERT_TRUE(players::AppendToHistory(players::HistoryPath(1), "anna", Game(9, 5)));
    const auto before = FolderNames();
    const Bytes kept = FileBytes(players::HistoryPath(1));
    size_t shown = 0;
    Host().m_modals.push_back([&shown](CDialog& d, CFakeHost&) {
        shown = static_cast<CReplayDlg&>(d).m_games.size();
        return IDCANCEL;
    });
    Dlg().OnCommand(res::ID_GAME_HISTORY);
    EXPECT_EQ(Host().m_modalTemplates, std::vector<int>{res::IDD_REPLAY});
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(FolderNames(), before) << "the window writes nothing into the data folder";
    EXPECT_EQ(FileBytes(players::HistoryPath(1)), kept);
}

TEST_F(ReplayCommands, OpenGameShowsARecordOrSaysWhyNot) {
    const std::string archive =
        "Piskvorky 20x20, 11:11, "
        "0\r\n10,10,0\r\n11,10,0\r\n10,12,32098\r\nYIXIN18.zip\r\nBENJAMIN.zip\r\n-1\r\n0,Freestyle\r\n";
    std::ofstream("game.psq", std::ios::binary) << archive;
    std::ofstream("caro.psq", std::ios::binary) << "Piskvorky 15x15, 8:8, 0\n8,8,0\nA\nB\n-1\n8,Caro\n";
    std::filesystem::create_symlink("game.psq", "link.psq");
    Host().m_fileChooser.m_answers = {"", "link.psq", "caro.psq", "missing.psq", "."};
    size_t balls = 0;
    std::string title;
    Host().m_modals.push_back([&](CDialog& d, CFakeHost&) {
        auto& replay = static_cast<CReplayDlg&>(d);
        balls = replay.m_games.at(0).balls.size();
        title = replay.m_strTitle;
        return IDCANCEL;
    });
    for (int k = 0; k < 5; ++k) Dlg().OnCommand(res::ID_FILE_OPEN_GAME);
    EXPECT_EQ(Host().m_modalTemplates, std::vector<int>{res::IDD_REPLAY});
    EXPECT_EQ(balls, 3u);
    EXPECT_EQ(title, "link.psq");
    ASSERT_EQ(BoxTexts().size(), 3u);
    EXPECT_NE(BoxTexts()[0].find("которых программа не знает"), std::string::npos) << BoxTexts()[0];
    EXPECT_EQ(BoxTexts()[1], "Не удалось открыть файл missing.psq: файла нет.");
    EXPECT_EQ(BoxTexts()[2], "Не удалось открыть файл .: это не обычный файл.");
}

class Export : public TempFolder {};

TEST_F(Export, EveryKeptGameOfEveryPlayerGoesIntoOneFileEachSortedByDate) {
    ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
    ASSERT_TRUE(players::AppendToHistory(players::HistoryPath(1), "anna", Game(5, 1766000300)));
    ASSERT_TRUE(players::AppendToHistory(players::HistoryPath(1), "anna", Game(7, 1766000900)));
    ASSERT_TRUE(players::AppendToHistory(players::HistoryPath(2), "бо/рис", Game(9, 1766000600)));
    const auto before = FolderNames();
    const players::CExportResult r = players::ExportGames("out");
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.nFiles, 3);
    EXPECT_EQ(FolderNames(), before);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("out")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "20251217T193820Z-anna-0001.psq");
    EXPECT_EQ(names[1], "20251217T194320Z-бо_рис-0001.psq");
    EXPECT_EQ(names[2], "20251217T194820Z-anna-0002.psq");
    CKeptGame g;
    std::string why;
    ASSERT_TRUE(players::ReadPsq(FileBytes("out/" + names[1]), g, why)) << why;
    EXPECT_EQ(g.balls, Game(9, 0).balls);
    EXPECT_EQ(g.strFirst, "бо/рис");
    // A folder that cannot be made.
    std::ofstream("file") << "x";
    const players::CExportResult bad = players::ExportGames("file/out");
    EXPECT_FALSE(bad.bOk);
    EXPECT_NE(bad.nError, 0);
}

// ---- --export-games into a folder that may hold anything: no name of it is ever replaced or
// written through (a file, a link, a FIFO), logins that make one file name get one file each,
// the folder is made with its parents, a game no record can hold is skipped and counted, and a
// kill at any step leaves whole records only, never a temporary.

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The logins of the records in dir that the program's own reader takes back; every record in
// dir must be one.
std::multiset<std::string> ReadBack(const std::string& dir) {
    std::multiset<std::string> logins;
    for (const auto& name : Names(dir)) {
        CKeptGame g;
        std::string why;
        EXPECT_TRUE(players::ReadPsq(FileBytes(dir + "/" + name), g, why)) << name << ": " << why;
        logins.insert(g.strFirst);
    }
    return logins;
}

class ExportGames : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
    }
    void TearDown() override {
        platform::SetUnnamedFilesRefused(false);
        TempFolder::TearDown();
    }
    void Keep(int nPlayer, const std::string& login, const CKeptGame& g) {
        ASSERT_TRUE(players::AppendToHistory(players::HistoryPath(nPlayer), login, g));
    }
};

// "a/b", "a_b" and "a b" make one file name; each game gets a file of its own, and the count
// told is the files written.
TEST_F(ExportGames, LoginsThatMakeOneFileNameGetAFileEach) {
    const int64_t date = 1766000300;
    Keep(1, "a/b", Game(5, date));
    Keep(2, "a_b", Game(7, date));
    Keep(3, "a b", Game(9, date));
    Keep(3, "a b", Game(6, date));
    const players::CExportResult r = players::ExportGames("out");
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.nFiles, 4);
    EXPECT_EQ(Names("out").size(), 4u);
    EXPECT_EQ(ReadBack("out"), (std::multiset<std::string>{"a/b", "a_b", "a b", "a b"}));
    const std::string base = players::ExportName(Game(5, date), "a_b", 0);
    const auto names = Names("out");
    EXPECT_EQ(std::count(names.begin(), names.end(), base), 1) << "the first keeps the plain name";
}

// Whatever stands under a name the export would take is left as it was, and the record goes
// under the next number: a file of the user's, a link to a file outside, a FIFO (which would
// hold the export for ever if it were opened), a dangling link.
class ExportTakenNames : public ExportGames, public ::testing::WithParamInterface<bool> {};

TEST_P(ExportTakenNames, ANameThatIsTakenIsNeverReplacedOrWrittenThroughAndGetsANumber) {
    platform::SetUnnamedFilesRefused(!GetParam());
    Keep(1, "anna", Game(5, 1766000300));
    ASSERT_TRUE(std::filesystem::create_directory("out"));
    const std::string name = players::ExportName(Game(5, 1766000300), "anna", 0);
    const std::string stem = "out/" + name.substr(0, name.size() - 4);
    std::ofstream("outside") << "keep";
    std::ofstream(stem + ".psq") << "mine";
    std::filesystem::create_symlink("../outside", stem + "-2.psq");
    ASSERT_EQ(::mkfifo((stem + "-3.psq").c_str(), 0600), 0);
    std::filesystem::create_symlink("../nowhere", stem + "-4.psq");
    const players::CExportResult r = players::ExportGames("out");
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.nFiles, 1);
    EXPECT_EQ(FileBytes(stem + ".psq"), (Bytes{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(FileBytes("outside"), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(platform::IsLink(stem + "-2.psq"));
    struct stat st {};
    ASSERT_EQ(::lstat((stem + "-3.psq").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(platform::IsLink(stem + "-4.psq"));
    EXPECT_FALSE(platform::FileExists("nowhere")) << "written through the dangling link";
    CKeptGame g;
    std::string why;
    ASSERT_TRUE(players::ReadPsq(FileBytes(stem + "-5.psq"), g, why)) << why;
    EXPECT_EQ(g.balls, Game(5, 0).balls);
    // A second export beside the first takes new numbers and leaves the first records alone.
    const Bytes first = FileBytes(stem + "-5.psq");
    ASSERT_TRUE(players::ExportGames("out").bOk);
    EXPECT_EQ(FileBytes(stem + "-5.psq"), first);
    EXPECT_TRUE(platform::IsRegularFile(stem + "-6.psq"));
}

INSTANTIATE_TEST_SUITE_P(Export, ExportTakenNames, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "UnnamedFiles" : "HiddenTemporaries");
});

// The folder is made with the folders above it; a file on the way is refused, touched not.
TEST_F(ExportGames, ANestedFolderIsMadeWithItsParents) {
    Keep(1, "anna", Game(5, 1766000300));
    const players::CExportResult r = players::ExportGames("a/b/c");
    ASSERT_TRUE(r.bOk) << r.nError;
    EXPECT_EQ(Names("a/b/c").size(), 1u);
    std::ofstream("file") << "x";
    const players::CExportResult bad = players::ExportGames("file/out/deeper");
    EXPECT_FALSE(bad.bOk);
    EXPECT_EQ(bad.strFailedPath, "file/out/deeper");
    EXPECT_EQ(FileBytes("file"), Bytes{'x'});
}

// A game without a ball is no record the program could open again: skipped, counted, and the
// others written.
TEST_F(ExportGames, AGameWithNoBallIsSkippedAndCounted) {
    Keep(1, "anna", Game(5, 1766000300));
    Keep(1, "anna", Game(0, 1766000400));
    Keep(1, "anna", Game(3, 1766000500));
    const players::CExportResult r = players::ExportGames("out");
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.nFiles, 2);
    EXPECT_EQ(r.nSkipped, 1);
    EXPECT_EQ(ReadBack("out").size(), 2u);
}

// Another data folder is read as this one, and counted without writing anything.
TEST_F(ExportGames, ReadsTheDataFolderItIsGivenAndCountsItsGames) {
    ASSERT_TRUE(platform::CreateDirectories("user/GamesFiles"));
    ASSERT_TRUE(players::AppendToHistory("user/GamesFiles/History 1", "anna", Game(5, 1766000300)));
    ASSERT_TRUE(players::AppendToHistory("user/GamesFiles/History 1", "anna", Game(6, 1766000400)));
    EXPECT_EQ(players::CountKeptGames("GamesFiles"), 0);
    EXPECT_EQ(players::CountKeptGames("user/GamesFiles"), 2);
    EXPECT_EQ(players::CountKeptGames("missing"), 0);
    EXPECT_EQ(players::ExportGames("out").nFiles, 0);
    EXPECT_EQ(players::ExportGames("out", "user/GamesFiles").nFiles, 2);
}

// What the export tells: the folder it read and the files written; the games skipped; and when
// the folder read holds none, the desktop menu's folder that does.
TEST_F(ExportGames, TellsTheFolderReadTheFilesWrittenAndWhereTheMenusGamesAre) {
    ASSERT_TRUE(platform::CreateDirectories("menu/GamesFiles"));
    ASSERT_TRUE(players::AppendToHistory("menu/GamesFiles/History 1", "anna", Game(5, 1766000300)));
    ASSERT_TRUE(players::AppendToHistory("menu/GamesFiles/History 1", "anna", Game(0, 1766000400)));
    ASSERT_TRUE(players::AppendToHistory("menu/GamesFiles/History 1", "anna", Game(6, 1766000500)));
    const players::CExportReport none =
        players::ReportExport(players::ExportGames("out"), "/home/u/GamesFiles", "/tmp/out", "menu");
    EXPECT_EQ(none.nExitCode, 0);
    EXPECT_EQ(none.err, "");
    EXPECT_EQ(none.out,
              "kelmora: записано 0 партий, из папки данных «/home/u/GamesFiles» в папку «/tmp/out»\n"
              "kelmora: в папке данных меню «menu/GamesFiles» сохранено партий: 3; чтобы записать их: "
              "kelmora --user-data --export-games <папка>\n");
    EXPECT_EQ(players::ReportExport(players::ExportGames("out"), "GamesFiles", "out", "").out,
              "kelmora: записано 0 партий, из папки данных «GamesFiles» в папку «out»\n")
        << "the menu's folder is the one read";
    const players::CExportResult r = players::ExportGames("out", "menu/GamesFiles");
    EXPECT_EQ(r.nFiles, 2);
    EXPECT_EQ(static_cast<int>(Names("out").size()), r.nFiles);
    const players::CExportReport menu = players::ReportExport(r, "menu/GamesFiles", "out", "");
    EXPECT_EQ(menu.out, "kelmora: записаны 2 партии, из папки данных «menu/GamesFiles» в папку «out»\n");
    EXPECT_EQ(menu.err, "kelmora: партий без единого хода пропущено: 1\n");
    std::ofstream("file") << "x";
    const players::CExportReport bad =
        players::ReportExport(players::ExportGames("file/out", "menu/GamesFiles"), "menu/GamesFiles", "file/out", "");
    EXPECT_EQ(bad.nExitCode, 1);
    EXPECT_EQ(bad.err, "kelmora: не удалось записать «file/out»: это не папка\n");
}

// A kill at every counted step of an export: what is in the folder is whole records only, no
// temporary of any name; the next export completes it, replacing none of them. Where the file
// system has no unnamed files, a kill may leave a hidden temporary, which the next export
// removes.
TEST_F(ExportGames, AKillAtAnyStepLeavesWholeRecordsOnlyAndNoTemporary) {
    Keep(1, "anna", Game(5, 1766000300));
    Keep(2, "boris", Game(7, 1766000400));
    Keep(2, "boris", Game(9, 1766000500));
    for (const bool bUnnamed : {true, false}) {
        SCOPED_TRACE(bUnnamed ? "unnamed files" : "hidden temporaries");
        platform::SetUnnamedFilesRefused(!bUnnamed);
        platform::ResetFaultCount();
        ASSERT_TRUE(players::ExportGames("all/out").bOk);
        const long steps = platform::FaultCount();
        ASSERT_GT(steps, 6);
        for (long n = 1; n <= steps; ++n) {
            SCOPED_TRACE(n);
            std::filesystem::remove_all("all");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                platform::SetFault(n, platform::FaultMode::Kill);
                players::ExportGames("all/out");
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "no kill at step " << n;
            if (!platform::DirectoryExists("all/out")) continue;
            std::map<std::string, Bytes> left;
            for (const auto& name : Names("all/out")) {
                if (!bUnnamed && platform::IsHiddenTemporaryOf(name, ".psq")) continue;
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
                EXPECT_NE(name.front(), '.') << name;
                left[name] = FileBytes("all/out/" + name);
            }
            ASSERT_TRUE(players::ExportGames("all/out").bOk);
            for (const auto& [name, bytes] : left) EXPECT_EQ(FileBytes("all/out/" + name), bytes) << name;
            for (const auto& name : Names("all/out")) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            std::multiset<std::string> logins = ReadBack("all/out");
            EXPECT_GE(logins.count("anna"), 1u);
            EXPECT_GE(logins.count("boris"), 2u);
        }
        std::filesystem::remove_all("all");
    }
}

// Records are documents: made as any file of the user's is (the umask decides), whatever the
// data files' own modes.
TEST_F(ExportGames, RecordsAreMadeAsAnyDocumentIs) {
    Keep(1, "anna", Game(5, 1766000300));
    const mode_t old = ::umask(022);
    const players::CExportResult r = players::ExportGames("out");
    ::umask(old);
    ASSERT_TRUE(r.bOk);
    struct stat st {};
    ASSERT_EQ(::stat(("out/" + Names("out").front()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat("out", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// A record whose name line is most of a megabyte opens at once: its names are kept to their
// bound when read, and painting the window measures about as much text as for any record.
TEST(LongNames, ARecordWithAMegabyteNameOpensAtOnce) {
    const std::string moves = "Piskvorky 15x15, 8:8, 0\n8,8,0\n9,9,0\n";
    std::string huge;
    while (huge.size() < players::kMaxPsqBytes - 200) huge += "Длинное имя ";
    struct Measured {
        size_t nCalls = 0, nBytes = 0;
    };
    auto paint = [&](const std::string& name) {
        const std::string text = moves + name + "\nKelmora level 2\n-1\n0,Freestyle\n";
        CKeptGame g;
        std::string why;
        EXPECT_TRUE(players::ReadPsq(std::vector<uint8_t>(text.begin(), text.end()), g, why)) << why;
        EXPECT_LE(g.strFirst.size(), 2 * players::kMaxPsqNameChars);
        CReplayDlg dlg({g}, {}, "long.psq");
        CFakeHost host(&dlg, 900, 560);
        dlg.OnInitDialog();
        struct CCountingDC : CRecordingDC {
            CSize GetTextExtent(const std::string& t) override {
                ++m.nCalls;
                m.nBytes += t.size();
                return CRecordingDC::GetTextExtent(t);
            }
            Measured m;
        } dc;
        dlg.OnPaint(dc);
        return dc.m;
    };
    const Measured plain = paint("Анна");
    const Measured longest = paint(huge);
    EXPECT_LE(longest.nCalls, plain.nCalls + 40);
    EXPECT_LE(longest.nBytes, plain.nBytes + 20000);
}

}  // namespace
