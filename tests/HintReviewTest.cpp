// The hint on the player's turn and the review of a finished game, on the fake host: the cell
// suggested, the balls marked, and nothing of the game, its files or its points changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TurnFlowHarness.h"
#include "resources/Resources.h"
#include "search/Review.h"
#include "support/RecordingDc.h"

namespace {

struct Ball {
    int x, y;
};

// The sides' balls in turns, the player's first, each through the game's one operation.
void Play(turns::CBoard& b, const std::vector<Ball>& balls) {
    bool bPlayer = true;
    for (const Ball& ball : balls) {
        b.game().PlayBall(ball.x, ball.y, bPlayer, [&](int) { b.game().m_bRunning = 0; });
        bPlayer = !bPlayer;
    }
}

std::vector<std::pair<std::string, std::string>> Folder() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator("."))
        if (e.is_regular_file()) files.push_back({e.path().string(), std::to_string(e.file_size())});
    std::sort(files.begin(), files.end());
    return files;
}

bool Painted(turns::CBoard& b, int x, int y, COLORREF color) {
    CRecordingDC dc;
    b.dlg.OnPaint(dc);
    const CRect cell = b.game().Cell(x, y).m_rect;
    for (const auto& c : dc.Of(CRecordingDC::Op::Ellipse))
        if (c.color == color && cell.PtInRect(c.rc.CenterPoint())) return true;
    return false;
}

constexpr COLORREF kHint = RGB(255, 140, 0), kMark = RGB(230, 0, 0);

struct HintCase {
    const char* name;
    std::vector<Ball> balls;
    std::vector<Ball> expected;  // any of these
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

const HintCase kHints[] = {
    // The player's four: the hint is a five.
    {"TheFive", {{7, 7}, {0, 0}, {7, 8}, {2, 0}, {7, 9}, {4, 0}, {7, 10}, {10, 14}}, {{7, 6}, {7, 11}}},
    // The program's four, closed at one end: the one block.
    {"TheOnlyBlock", {{5, 4}, {5, 5}, {1, 3}, {5, 6}, {12, 1}, {5, 7}, {12, 3}, {5, 8}}, {{5, 9}}},
    // The program's open three: one of its ends.
    {"AnEndOfTheThree", {{1, 1}, {8, 5}, {1, 3}, {8, 6}, {13, 13}, {8, 7}}, {{8, 4}, {8, 8}, {8, 3}, {8, 9}}},
};

class Hint : public testing::TestWithParam<HintCase> {};

TEST_P(Hint, MarksTheSearchsCellForAMomentAndChangesNothing) {
    const HintCase& c = GetParam();
    turns::CBoard b;
    b.NewGame(15, 5, 1);
    Play(b, c.balls);
    ASSERT_TRUE(b.game().m_bRunning);
    ASSERT_TRUE(b.game().m_field.m_bPlayerToMove);
    const CGame before = b.game();
    const auto results = b.dlg.m_aResults;
    const auto files = Folder();

    ASSERT_TRUE(b.dlg.OnKeyDown(VK_H));
    const Ball hint{b.dlg.m_nHintX, b.dlg.m_nHintY};
    EXPECT_NE(std::find_if(c.expected.begin(), c.expected.end(),
                           [&](const Ball& e) { return e.x == hint.x && e.y == hint.y; }),
              c.expected.end())
        << hint.x << "," << hint.y;
    EXPECT_TRUE(Painted(b, hint.x, hint.y, kHint));
    EXPECT_NE(b.dlg.AccCellName(hint.x, hint.y).find(", подсказка"), std::string::npos);
    EXPECT_TRUE(b.game() == before);
    EXPECT_EQ(b.dlg.m_aResults, results);
    EXPECT_EQ(Folder(), files);
    EXPECT_TRUE(b.host.m_boxes.empty());

    // The moment over, the mark goes; the menu command does the same as the key.
    b.dlg.OnTimer(CBoardDlg::kHintTimer);
    EXPECT_FALSE(Painted(b, hint.x, hint.y, kHint));
    EXPECT_TRUE(b.dlg.OnCommand(res::ID_GAME_HINT));
    EXPECT_EQ(b.dlg.m_nHintX, hint.x);
    EXPECT_EQ(b.dlg.m_nHintY, hint.y);
    EXPECT_TRUE(b.game() == before);
}

INSTANTIATE_TEST_SUITE_P(Fixed, Hint, testing::ValuesIn(kHints),
                         [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST(HintMenu, AtTheEndOfTheGamePopup) {
    const auto& menu = res::MainMenu();
    const auto game = std::find_if(menu.begin(), menu.end(), [](const auto& m) { return m.text == "Игра"; });
    ASSERT_NE(game, menu.end());
    // After the described items, the statistics and the free game's three; only the games' list,
    // added later, follows.
    ASSERT_GE(game->items.size(), 6u);
    const auto& hint = game->items[game->items.size() - 2];
    EXPECT_EQ(hint.id, res::ID_GAME_HINT);
    EXPECT_EQ(hint.text, "&Подсказка");
    EXPECT_EQ(game->items[game->items.size() - 6].id, res::ID_GAME_STATS);
    EXPECT_EQ(game->items[game->items.size() - 5].id, res::ID_GAME_FREE);
    EXPECT_EQ(game->items[game->items.size() - 4].id, res::ID_GAME_UNDO);
    EXPECT_EQ(game->items[game->items.size() - 3].id, res::ID_GAME_REDO);
    EXPECT_EQ(game->items.back().id, res::ID_GAME_HISTORY);
}

TEST(HintMenu, NotOnTheProgramsTurnNorBeforeAGame) {
    turns::CBoard b;
    b.dlg.OnHint();
    ASSERT_EQ(b.host.m_boxes.size(), 1u);
    EXPECT_EQ(b.host.m_boxes[0].text, "Представьтесь, пожалуйста!");
    b.NewGame(15, 5, 1);
    Play(b, {{7, 7}});
    b.dlg.OnHint();
    ASSERT_EQ(b.host.m_boxes.size(), 1u);
    EXPECT_EQ(b.host.m_boxes[0].text, "Подсказка даётся в ваш ход.");
    EXPECT_EQ(b.dlg.m_nHintX, -1);
}

// The player's open three let go at ball 6, the program's four left open at ball 10.
const std::vector<Ball> kLostGame = {{7, 7},   {0, 0},  {7, 8},   {1, 0}, {7, 9},   {2, 0},
                                     {14, 14}, {7, 10}, {14, 13}, {3, 0}, {13, 13}, {4, 0}};

std::vector<search::Ball> Balls(const std::vector<Ball>& balls) {
    std::vector<search::Ball> r;
    for (size_t i = 0; i < balls.size(); ++i) r.push_back({balls[i].x, balls[i].y, i % 2 == 0});
    return r;
}

TEST(GameReview, MarksTheMissedWinAndTheWinGiven) {
    const auto marks = search::ReviewGame(15, Balls(kLostGame));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].nBall, 6);
    EXPECT_EQ(marks[0].kind, search::EMark::MissedWin);
    ASSERT_FALSE(marks[0].line.empty());
    const search::Move open[] = {{7, 6}, {7, 10}, {7, 5}, {7, 11}};
    EXPECT_NE(std::find(std::begin(open), std::end(open), marks[0].line.front()), std::end(open));
    // The line, played from the position before ball 6, ends in the player's five.
    search::CBoard b(15);
    for (int i = 0; i < 6; ++i)
        b.Play(search::CBoard::Index(kLostGame[i].x, kLostGame[i].y), i % 2 == 0 ? search::kBlack : search::kWhite);
    int side = search::kBlack;
    for (const search::Move& m : marks[0].line) {
        ASSERT_TRUE(b.Free(search::CBoard::Index(m.x, m.y)));
        b.Play(search::CBoard::Index(m.x, m.y), side);
        side = search::Other(side);
    }
    EXPECT_TRUE(b.LastMadeFive());
    EXPECT_EQ(side, search::kWhite) << "the player moves last";
    EXPECT_EQ(marks[1].nBall, 10);
    EXPECT_EQ(marks[1].kind, search::EMark::WinGiven);
    EXPECT_EQ(marks[1].line, (std::vector<search::Move>{{4, 0}}));
}

TEST(GameReview, AGameWithoutFaultsAndAWonGameHaveNoMarks) {
    // The player wins by making its open three a four at once.
    const std::vector<Ball> won = {{7, 7}, {0, 0}, {7, 8}, {2, 0}, {7, 9}, {4, 0}, {7, 10}, {6, 0}, {7, 11}};
    EXPECT_TRUE(search::ReviewGame(15, Balls(won)).empty());
    // Nothing of either side ever threatens: balls far apart.
    std::vector<Ball> quiet;
    for (int k = 0; k < 8; ++k) quiet.push_back({(k * 4) % 13, (k * 7) % 13});
    EXPECT_TRUE(search::ReviewGame(13, Balls(quiet)).empty());
    // Not a game: a ball on an occupied point ends the review there.
    EXPECT_TRUE(search::ReviewGame(15, Balls({{7, 7}, {7, 7}})).empty());
}

TEST(GameReview, ShownInTheMainWindowAfterTheGameOnRequest) {
    turns::CBoard b;
    b.NewGame(15, 5, 1);
    Play(b, kLostGame);
    ASSERT_FALSE(b.game().m_bRunning);
    b.dlg.m_bLost = 1;  // as the window's own end of the game sets it
    const CGame before = b.game();
    const auto files = Folder();
    b.dlg.OnHint();
    // Off the window's thread: the status box says so meanwhile.
    EXPECT_EQ(b.dlg.ReviewLines(), std::vector<std::string>{"Идёт разбор партии..."});
    b.dlg.WaitForReview();
    // Told beside the board, in the status box, not in a box over the board.
    EXPECT_TRUE(b.host.m_boxes.empty());
    EXPECT_EQ(b.dlg.ReviewLines(), (std::vector<std::string>{"Отмечено 2 хода.", "Выигрышная линия — по клавише H."}));
    {
        CRecordingDC dc;
        b.dlg.OnPaint(dc);
        const auto* told = dc.FindText("Выигрышная линия — по клавише H.");
        ASSERT_NE(told, nullptr);
        CRect over;
        EXPECT_FALSE(over.IntersectRect(b.dlg.m_rcBoard, told->rc)) << "beside the board, not over it";
        EXPECT_TRUE(b.dlg.m_rcStatus.PtInRect(told->rc.CenterPoint()));
    }
    EXPECT_TRUE(Painted(b, 14, 14, kMark));  // ball 6
    EXPECT_TRUE(Painted(b, 13, 13, kMark));  // ball 10
    EXPECT_FALSE(Painted(b, 7, 7, kMark));
    // A screen reader hears the marks too.
    EXPECT_NE(b.dlg.AccCellName(14, 14).find(", упущен выигрыш"), std::string::npos);
    EXPECT_NE(b.dlg.AccCellName(13, 13).find(", выигрыш отдан программе"), std::string::npos);
    EXPECT_EQ(b.dlg.AccCellName(7, 7).find("выигрыш"), std::string::npos);
    // The next requests number the winning lines in turn.
    b.dlg.OnHint();
    CRecordingDC dc;
    b.dlg.OnPaint(dc);
    EXPECT_FALSE(dc.Texts("1").empty());
    // The numbers' legend beside the board: the player's line, the player's balls odd.
    for (const char* line : {"Цифры — выигрышная линия:", "1, 3, 5... — ваши ходы,", "2, 4... — ответы программы."}) {
        const auto* shown = dc.FindText(line);
        ASSERT_NE(shown, nullptr) << line;
        EXPECT_EQ(shown->text, line) << "whole";
        EXPECT_TRUE(b.dlg.m_rcStatus.PtInRect(shown->rc.CenterPoint()));
    }
    b.dlg.OnHint();
    CRecordingDC dc2;
    b.dlg.OnPaint(dc2);
    ASSERT_EQ(dc2.Texts("1").size(), 1u);
    EXPECT_TRUE(b.game().Cell(4, 0).m_rect.PtInRect(dc2.Texts("1")[0].rc.CenterPoint()));
    EXPECT_TRUE(b.game() == before);
    EXPECT_EQ(Folder(), files);
    // A new game clears the review, and cancels one being made.
    b.dlg.StartNewGame();
    EXPECT_FALSE(b.dlg.m_bReviewed);
    EXPECT_TRUE(b.dlg.ReviewLines().empty());
}

}  // namespace
