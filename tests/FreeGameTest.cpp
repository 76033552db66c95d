// The free game on the fake host: every kind of opponent with either side first, the engine's
// move arriving from its thread, take-backs and repeats at every point, the close while the
// engine thinks and the resume at the next start, the rated game kept across it with its files
// byte for byte, and the free game's mark in the history.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <map>

#include "TurnFlowHarness.h"
#include "platform/File.h"
#include "players/Export.h"
#include "players/FreeGame.h"
#include "players/History.h"
#include "players/Psq.h"
#include "players/Registry.h"
#include "players/Unfinished.h"
#include "resources/Resources.h"
#include "windows/FreeGameDlg.h"
#include "windows/ReplayDlg.h"

namespace {

using players::EFirst;

// The free game's dialog answered: the opponent, the board and who begins chosen, then "Начать".
void ChooseFreeGame(CFakeHost& host, int opponent, int size, EFirst first) {
    host.m_modals.push_back([=](CDialog& d, CFakeHost& h) {
        int sizeIndex = 0;
        for (size_t k = 0; k < players::kFreeSizes.size(); ++k)
            if (players::kFreeSizes[k] == size) sizeIndex = static_cast<int>(k);
        h.m_selected[res::IDC_FREE_OPPONENT] = opponent;
        h.m_selected[res::IDC_FREE_SIZE] = sizeIndex;
        h.m_selected[res::IDC_FREE_FIRST] = static_cast<int>(first);
        d.OnOK();
        return h.m_bEnded ? h.m_nResult : IDCANCEL;
    });
}

// A free game begun from the menu, its cells laid out; the engine thinks 20 ms a move.
void StartFree(turns::CBoard& b, int opponent, int size, EFirst first) {
    for (int64_t& us : b.dlg.m_anEngineThinkUs) us = 20000;
    ChooseFreeGame(b.host, opponent, size, first);
    EXPECT_TRUE(b.dlg.OnCommand(res::ID_GAME_FREE));
    b.Paint();
}

// The first free point from the centre outwards, ring by ring.
CPoint FreePoint(const CGame& g, int n) {
    for (int r = 0; r < n; ++r)
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                const int x = n / 2 + dx, y = n / 2 + dy;
                if (std::max(std::abs(dx), std::abs(dy)) == r && g.OnBoard(x, y) && !g.Cell(x, y).HasBall())
                    return CPoint(x, y);
            }
    return CPoint(-1, -1);
}

// The engine's move, if it thinks, is waited for: as the window's timer would take it.
void Settle(turns::CBoard& b) {
    if (b.dlg.m_engine.Running()) b.dlg.WaitForEngine();
}

// The game without the places on the screen its move records copy from their cells: the
// program's opening ball is played before the board's first paint, its replay after it.
CGame Unpainted(CGame g) {
    for (auto* moves : {&g.m_aPlayerMoves, &g.m_aProgramMoves})
        for (CCell& c : *moves) c.m_rect = CRect();
    return g;
}

// The records' checksum (CRC-32, as zlib's).
uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

int FreeBalls(const turns::CBoard& b) { return static_cast<int>(b.dlg.m_aFreeBalls.size()); }

std::map<std::string, std::vector<uint8_t>> RatedFiles() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const std::string& path : {players::kResultsFile, players::kNamesFile, players::kCodesFile,
                                    players::kPlayersFile, players::kRatingsFile, players::UnfinishedPath(1)}) {
        const auto bytes = platform::ReadFileWhole(path);
        files[path] = bytes ? *bytes : std::vector<uint8_t>{'-', 'n', 'o', 'n', 'e'};
    }
    return files;
}

struct OpponentCase {
    const char* name;
    int opponent;
    EFirst first;
};
const OpponentCase kOpponents[] = {
    {"Level0PlayerFirst", 0, EFirst::Player},
    {"Level3OtherFirst", 3, EFirst::Other},
    {"Level5PlayerFirst", 5, EFirst::Player},
    {"Level5OtherFirst", 5, EFirst::Other},
    {"StrongPlayerFirst", players::kOpponentStrong, EFirst::Player},
    {"GrandmasterOtherFirst", players::kOpponentGrandmaster, EFirst::Other},
    {"HumanPlayerFirst", players::kOpponentHuman, EFirst::Player},
    {"HumanOtherFirst", players::kOpponentHuman, EFirst::Other},
};

class FreeOpponents : public testing::TestWithParam<OpponentCase> {};

// The sides take turns from the one chosen, the program answering at once (the engine from its
// thread), to the game's end or a long way into it; nothing of the rated game is written.
TEST_P(FreeOpponents, PlayTurnAboutFromTheSideChosen) {
    const OpponentCase& c = GetParam();
    turns::CBoard b;
    const auto files = RatedFiles();
    StartFree(b, c.opponent, 15, c.first);
    ASSERT_TRUE(b.dlg.m_bFree);
    EXPECT_EQ(b.dlg.BoardCells(), 15);
    const bool bHuman = c.opponent == players::kOpponentHuman;
    if (c.first == EFirst::Other && !bHuman) {
        // The program's opening ball goes to the centre at once.
        ASSERT_EQ(FreeBalls(b), 1);
        EXPECT_FALSE(b.dlg.m_aFreeBalls[0].bPlayer);
        EXPECT_EQ(b.dlg.m_aFreeBalls[0].x, 7);
        EXPECT_EQ(b.dlg.m_aFreeBalls[0].y, 7);
    } else {
        EXPECT_EQ(FreeBalls(b), 0);
    }
    for (int guard = 0; guard < 60 && b.game().m_bRunning; ++guard) {
        const int before = FreeBalls(b);
        const CPoint p = FreePoint(b.game(), 15);
        b.Click(p.x, p.y);
        // A described level answers there and then, unless the player's ball has ended the game.
        const bool bPlayerEnded = !b.game().m_bRunning && b.dlg.m_aFreeBalls.back().bPlayer;
        ASSERT_EQ(FreeBalls(b), players::IsLevelOpponent(c.opponent) && !bPlayerEnded ? before + 2 : before + 1);
        if (players::IsEngineOpponent(c.opponent) && b.game().m_bRunning) {
            // The window's thread has only started the search; its move comes with the timer.
            EXPECT_TRUE(b.dlg.m_engine.Running());
            EXPECT_EQ(b.dlg.PanelTexts().score, "Думаю…");
            EXPECT_EQ(FreeBalls(b), before + 1);
            b.dlg.WaitForEngine();
        }
        if (!bHuman && b.game().m_bRunning) EXPECT_EQ(FreeBalls(b), before + 2);
    }
    // The sides alternate from the one chosen.
    const bool bPlayerFirst = c.first == EFirst::Player;
    for (size_t k = 0; k < b.dlg.m_aFreeBalls.size(); ++k)
        EXPECT_EQ(b.dlg.m_aFreeBalls[k].bPlayer, (k % 2 == 0) == bPlayerFirst) << k;
    EXPECT_EQ(RatedFiles(), files);
    EXPECT_FALSE(platform::FileExists(players::UnfinishedPath(0)));
    EXPECT_FALSE(platform::FileExists(players::HistoryPath(0)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FreeOpponents, testing::ValuesIn(kOpponents),
                         [](const testing::TestParamInfo<OpponentCase>& info) { return std::string(info.param.name); });

// Each take-back gives back the game exactly as it stood at the player's turn before, and each
// repeat the game as it stood after: at every point of a short game, down to the empty board.
TEST(FreeTakeBack, AtEveryPointGivesTheGameAsItWasAndTheRepeatAsItBecame) {
    for (int opponent : {3, 5, static_cast<int>(players::kOpponentStrong), static_cast<int>(players::kOpponentHuman)}) {
        for (EFirst first : {EFirst::Player, EFirst::Other}) {
            SCOPED_TRACE(testing::Message() << "opponent " << opponent << " first " << static_cast<int>(first));
            turns::CBoard b;
            StartFree(b, opponent, 13, first);
            // The games at each of the player's turns (the person's: each ball's).
            std::vector<CGame> turns{b.game()};
            std::vector<size_t> balls{b.dlg.m_aFreeBalls.size()};
            for (int k = 0; k < 8 && b.game().m_bRunning; ++k) {
                const CPoint p = FreePoint(b.game(), 13);
                b.Click(p.x, p.y);
                Settle(b);
                turns.push_back(b.game());
                balls.push_back(b.dlg.m_aFreeBalls.size());
            }
            const CGame last = b.game();
            for (size_t k = turns.size() - 1; k > 0; --k) {
                ASSERT_TRUE(b.dlg.IsCommandEnabled(res::ID_GAME_UNDO));
                b.dlg.OnCommand(res::ID_GAME_UNDO);
                EXPECT_EQ(b.dlg.m_aFreeBalls.size(), balls[k - 1]) << k;
                EXPECT_TRUE(Unpainted(b.game()) == Unpainted(turns[k - 1])) << k;
                // A repeat and the take-back again, at this very point.
                b.dlg.OnCommand(res::ID_GAME_REDO);
                Settle(b);
                EXPECT_TRUE(Unpainted(b.game()) == Unpainted(turns[k])) << k;
                b.dlg.OnCommand(res::ID_GAME_UNDO);
                EXPECT_TRUE(Unpainted(b.game()) == Unpainted(turns[k - 1])) << k;
            }
            // Down to the empty board (the program's opening ball stays: it would come again).
            EXPECT_FALSE(b.dlg.IsCommandEnabled(res::ID_GAME_UNDO));
            EXPECT_EQ(b.dlg.m_aFreeBalls.size(), balls[0]);
            for (size_t k = 1; k < turns.size(); ++k) {
                ASSERT_TRUE(b.dlg.IsCommandEnabled(res::ID_GAME_REDO));
                b.dlg.OnCommand(res::ID_GAME_REDO);
                Settle(b);
            }
            EXPECT_FALSE(b.dlg.IsCommandEnabled(res::ID_GAME_REDO));
            EXPECT_TRUE(Unpainted(b.game()) == Unpainted(last));
            // A new ball after a take-back forgets what was taken back.
            b.dlg.OnCommand(res::ID_GAME_UNDO);
            const CPoint p = FreePoint(b.game(), 13);
            b.Click(p.x, p.y);
            Settle(b);
            EXPECT_FALSE(b.dlg.IsCommandEnabled(res::ID_GAME_REDO));
        }
    }
}

// A won game taken back runs again; the engine thinking is stopped by a take-back.
TEST(FreeTakeBack, OfAWonGameAndWhileTheEngineThinks) {
    turns::CBoard b;
    StartFree(b, players::kOpponentHuman, 15, EFirst::Player);
    for (int k = 0; k < 5; ++k) {
        b.Click(k, 0);
        if (k < 4) b.Click(k, 2);
    }
    EXPECT_FALSE(b.game().m_bRunning);
    EXPECT_EQ(b.dlg.m_bWon, 1);
    EXPECT_EQ(b.dlg.PanelTexts().status, "Победа зелёных");
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_TRUE(b.game().m_bRunning);
    EXPECT_EQ(b.dlg.m_bWon, 0);
    EXPECT_EQ(FreeBalls(b), 8);
    b.dlg.OnCommand(res::ID_GAME_REDO);
    EXPECT_FALSE(b.game().m_bRunning);
    EXPECT_EQ(b.dlg.m_bWon, 1);

    turns::CBoard e;
    StartFree(e, players::kOpponentGrandmaster, 15, EFirst::Player);
    e.dlg.m_anEngineThinkUs[2] = 10000000;  // the real ten seconds
    e.Click(7, 7);
    e.Click(8, 8);  // refused: the engine is to move
    EXPECT_EQ(FreeBalls(e), 1);
    ASSERT_TRUE(e.dlg.m_engine.Running());
    const auto start = std::chrono::steady_clock::now();
    e.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_FALSE(e.dlg.m_engine.Running());
    EXPECT_EQ(FreeBalls(e), 0);
    EXPECT_TRUE(e.game().m_field.m_bPlayerToMove);
    // The repeat puts the ball back, and the engine thinks again.
    e.dlg.OnCommand(res::ID_GAME_REDO);
    EXPECT_EQ(FreeBalls(e), 1);
    EXPECT_TRUE(e.dlg.m_engine.Running());
    // Another free game asks first too; "No" keeps this one, its engine still thinking.
    ChooseFreeGame(e.host, players::kOpponentHuman, 13, EFirst::Player);
    e.host.m_boxAnswers.push_back(IDNO);
    e.dlg.OnCommand(res::ID_GAME_FREE);
    EXPECT_EQ(e.dlg.m_nFreeOpponent, players::kOpponentGrandmaster);
    EXPECT_EQ(e.host.m_boxes.back().text, "Прервать свободную партию? Она не будет сохранена.");
    EXPECT_TRUE(e.dlg.m_engine.Running());
    // "Новая" asks first while the game runs, and stops the engine.
    e.host.m_boxAnswers.push_back(IDYES);
    e.dlg.OnCommand(res::ID_GAME_NEW);
    EXPECT_FALSE(e.dlg.m_bFree);
    EXPECT_FALSE(e.dlg.m_engine.Running());
    EXPECT_EQ(e.dlg.m_bGreeting, 1);  // nobody logged in: back to the greeting
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// The close while the engine thinks stops it at once and keeps the game; the next start takes it
// up with the engine to move, and its move comes.
TEST(FreeGameKept, TheCloseWhileTheEngineThinksAndTheResume) {
    turns::CTempFolder folder;
    {
        CBoardDlg dlg;
        CFakeHost host(&dlg, 900, 700);
        dlg.OnInitDialog();
        ChooseFreeGame(host, players::kOpponentGrandmaster, 19, EFirst::Other);
        dlg.OnCommand(res::ID_GAME_FREE);
        CRecordingDC dc;
        dlg.OnPaint(dc);
        ASSERT_EQ(dlg.m_aFreeBalls.size(), 1u);  // the program's centre
        dlg.OnLButtonDown(0, dlg.m_game.Cell(8, 8).m_rect.CenterPoint());
        ASSERT_TRUE(dlg.m_engine.Running());  // ten seconds to think
        const auto start = std::chrono::steady_clock::now();
        dlg.OnClose();
        EXPECT_TRUE(host.m_bEnded);
        EXPECT_FALSE(dlg.m_engine.Running());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    ASSERT_TRUE(platform::FileExists(players::kFreeGameFile));
    CBoardDlg dlg;
    CFakeHost host(&dlg, 900, 700);
    for (int64_t& us : dlg.m_anEngineThinkUs) us = 20000;
    dlg.OnInitDialog();
    EXPECT_TRUE(host.m_boxes.empty());
    ASSERT_TRUE(dlg.m_bFree);
    EXPECT_EQ(dlg.m_bGreeting, 0);
    EXPECT_EQ(dlg.BoardCells(), 19);
    EXPECT_EQ(dlg.m_nFreeOpponent, players::kOpponentGrandmaster);
    ASSERT_EQ(dlg.m_aFreeBalls.size(), 2u);
    EXPECT_EQ(dlg.m_aFreeBalls[1].x, 8);
    EXPECT_TRUE(dlg.m_engine.Running());
    // Until the engine's ball replaces it, the file still holds the game: a kill loses nothing.
    const auto kept = platform::ReadFileWhole(players::kFreeGameFile);
    players::CKeptGame onDisk;
    ASSERT_TRUE(kept && players::ParseFreeGame(*kept, onDisk));
    EXPECT_EQ(onDisk.balls.size(), 2u);
    dlg.WaitForEngine();
    EXPECT_EQ(dlg.m_aFreeBalls.size(), 3u);
    EXPECT_TRUE(dlg.m_game.m_field.m_bPlayerToMove);
    // The same game as if it had been played on without a break.
    CGame replayed;
    replayed.m_nSize = 19;
    replayed.m_nLevel = dlg.m_game.m_nLevel;
    replayed.StartNew();
    replayed.m_field.m_bPlayerToMove = 0;
    EXPECT_TRUE(replayed == dlg.m_freeStart);
    for (const auto& b : dlg.m_aFreeBalls) replayed.PlayBall(b.x, b.y, b.bPlayer);
    for (int x = 0; x < kStorageSize; ++x)
        for (int y = 0; y < kStorageSize; ++y) replayed.Cell(x, y).m_rect = dlg.m_game.Cell(x, y).m_rect;
    EXPECT_TRUE(replayed == dlg.m_game);
}

// A failed save at the close is asked about as the rated game's is: "Вернуться к игре" goes back
// with the engine thinking again, "Повторить" saves once the disk lets it.
TEST(FreeGameKept, AFailedSaveAtTheCloseIsAskedAbout) {
    turns::CBoard b;
    StartFree(b, players::kOpponentStrong, 15, EFirst::Player);
    b.dlg.m_anEngineThinkUs[0] = 10000000;
    b.Click(7, 7);
    ASSERT_TRUE(b.dlg.m_engine.Running());
    platform::SetFault(1, platform::FaultMode::Fail, ENOSPC, 1000);
    b.host.m_boxAnswers = {2};
    b.dlg.OnClose();
    platform::ClearFault();
    EXPECT_FALSE(b.host.m_bEnded);
    ASSERT_FALSE(b.host.m_boxes.empty());
    EXPECT_EQ(b.host.m_boxes.back().buttons,
              (std::vector<std::string>{"Повторить", "Закрыть без сохранения", "Вернуться к игре"}));
    EXPECT_NE(b.host.m_boxes.back().text.find("Свободная партия не сохранена"), std::string::npos);
    EXPECT_TRUE(b.dlg.m_engine.Running());
    // The disk fails once more, then lets the retry through.
    platform::SetFault(1, platform::FaultMode::Fail, ENOSPC, 1);
    b.host.m_boxAnswers = {0};
    b.dlg.OnClose();
    platform::ClearFault();
    EXPECT_TRUE(b.host.m_bEnded);
    players::CKeptGame kept;
    const auto bytes = platform::ReadFileWhole(players::kFreeGameFile);
    ASSERT_TRUE(bytes && players::ParseFreeGame(*bytes, kept));
    EXPECT_EQ(kept.balls.size(), 1u);
}

// A damaged file of the running free game is kept aside and said so; the start goes on.
TEST(FreeGameKept, ADamagedFileIsKeptAsideAndTold) {
    turns::CTempFolder folder;
    platform::CreateDirectory(players::kDataFolder);
    ASSERT_TRUE(platform::WriteFileWhole(players::kFreeGameFile, {'K', 'M', 'F', 'R', 'E', 'E', 1, 0, 0}));
    CBoardDlg dlg;
    CFakeHost host(&dlg, 900, 700);
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.m_bFree);
    EXPECT_EQ(dlg.m_bGreeting, 1);
    ASSERT_EQ(host.m_boxes.size(), 1u);
    EXPECT_NE(host.m_boxes[0].text.find("повреждён и сохранён как"), std::string::npos) << host.m_boxes[0].text;
    EXPECT_FALSE(platform::FileExists(players::kFreeGameFile));
    EXPECT_TRUE(platform::FileExists(players::kFreeGameFile + players::kDamagedSuffix));
}

// A rated game in play is kept as its file holds it while a free game is played and comes back
// with "Новая"; the five player files and "Unfinished 1" never change; the free game goes to the
// player's history with its mark.
TEST(FreeGameKept, TheRatedGameAcrossAFreeGameAndTheFreeGameInTheHistory) {
    turns::CBoard b;
    turns::Register(b, "free", "secret");
    ASSERT_EQ(b.dlg.m_nPlayer, 1);
    b.NewGame(17, 0, 5);
    b.Click(8, 8);
    b.Reply();
    b.Click(9, 9);
    b.Reply();
    const CGame rated = b.game();
    const auto files = RatedFiles();
    ASSERT_TRUE(platform::FileExists(players::UnfinishedPath(1)));

    StartFree(b, players::kOpponentHuman, 15, EFirst::Other);
    ASSERT_TRUE(b.dlg.m_bFree);
    EXPECT_EQ(b.dlg.PanelTexts().player, "Свободная партия: Человек");
    EXPECT_EQ(b.dlg.PanelTexts().score, "Ход синих");
    // Blue (the second person) begins; green answers; green makes five.
    b.Click(0, 2);
    b.Click(0, 0);
    b.Click(1, 2);
    b.Click(1, 0);
    EXPECT_EQ(RatedFiles(), files);
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    b.dlg.OnCommand(res::ID_GAME_REDO);
    b.Click(2, 2);
    b.Click(2, 0);
    b.Click(3, 2);
    b.Click(3, 0);
    b.Click(14, 14);
    b.Click(4, 0);
    EXPECT_FALSE(b.game().m_bRunning);
    EXPECT_EQ(b.dlg.m_bWon, 1);
    EXPECT_EQ(RatedFiles(), files);
    EXPECT_FALSE(platform::FileExists(players::kFreeGameFile));
    const players::CHistory h = players::ReadHistory(players::HistoryPath(1));
    ASSERT_EQ(h.games.size(), 1u);
    const players::CKeptGame& g = h.games[0];
    ASSERT_TRUE(g.free.has_value());
    EXPECT_EQ(g.free->nOpponent, players::kOpponentHuman);
    EXPECT_TRUE(g.free->bOtherFirst);
    EXPECT_EQ(g.nRule, 0);
    EXPECT_EQ(g.nLevel, -1);
    EXPECT_EQ(g.nWidth, 15);
    EXPECT_EQ(g.result, players::EGameResult::Won);
    ASSERT_EQ(g.balls.size(), 10u);
    EXPECT_EQ(g.balls[0].bPlayer, 0);
    EXPECT_EQ(players::FreeMarkText(g), "своб. Человек, синие первыми");

    // "Новая" gives the rated game back as it was.
    b.dlg.OnCommand(res::ID_GAME_NEW);
    EXPECT_FALSE(b.dlg.m_bFree);
    EXPECT_TRUE(b.game() == rated);
    EXPECT_EQ(b.dlg.BoardCells(), 17);
    b.Paint();
    b.Click(10, 10);
    EXPECT_NE(RatedFiles(), files);  // the rated game goes on as always
}

// Without a login the end offers the record; the record names both sides, the first mover's first.
TEST(FreeGameKept, WithoutALoginTheEndOffersTheRecord) {
    turns::CBoard b;
    StartFree(b, 2, 13, EFirst::Other);
    // The level answers; the player plays on until somebody makes five.
    b.host.m_boxAnswers.push_back(0);
    const std::string path = (std::filesystem::current_path() / "free.psq").string();
    b.host.m_fileChooser.m_answers.push_back(path);
    for (int guard = 0; guard < 100 && b.game().m_bRunning; ++guard) {
        const CPoint p = FreePoint(b.game(), 13);
        b.Click(p.x, p.y);
    }
    ASSERT_FALSE(b.game().m_bRunning);
    ASSERT_FALSE(b.host.m_boxes.empty());
    EXPECT_EQ(b.host.m_boxes.back().buttons, (std::vector<std::string>{"Сохранить...", "Не сохранять"}));
    const auto bytes = platform::ReadFileWhole(path);
    ASSERT_TRUE(bytes.has_value());
    const std::string text(bytes->begin(), bytes->end());
    EXPECT_EQ(text.rfind("Piskvorky 13x13", 0), 0u);
    EXPECT_NE(text.find("\r\nKelmora level 2\r\nPlayer\r\n"), std::string::npos) << text;
    players::CKeptGame back;
    std::string why;
    ASSERT_TRUE(players::ReadPsq(*bytes, back, why)) << why;
    EXPECT_EQ(back.balls.size(), b.dlg.m_aFreeBalls.size());
    EXPECT_FALSE(platform::FileExists(players::HistoryPath(0)));
}

// The dialog lists every opponent, board, first side and rule, and reads back the choice.
TEST(FreeGameDialog, ListsTheChoicesAndReadsTheOneMade) {
    CFreeGameDlg dlg;
    dlg.m_nOpponent = players::kOpponentMaster;
    dlg.m_nSize = 19;
    dlg.m_nFirst = 2;
    CFakeHost host(&dlg, 300, 200);
    dlg.OnInitDialog();
    const auto& opponents = host.m_lists[res::IDC_FREE_OPPONENT];
    ASSERT_EQ(opponents.size(), 10u);
    EXPECT_EQ(opponents[0], "Уровень 0");
    EXPECT_EQ(opponents[5], "Уровень 5");
    EXPECT_EQ(opponents[8], "Гроссмейстер (10 с на ход)");
    EXPECT_EQ(opponents[9], "Человек (двое за одним компьютером)");
    EXPECT_EQ(host.m_selected[res::IDC_FREE_OPPONENT], players::kOpponentMaster);
    EXPECT_EQ(host.m_lists[res::IDC_FREE_SIZE],
              (std::vector<std::string>{"13 x 13", "15 x 15", "17 x 17", "19 x 19", "21 x 21"}));
    EXPECT_EQ(host.m_selected[res::IDC_FREE_SIZE], 3);
    EXPECT_EQ(host.m_selected[res::IDC_FREE_FIRST], 2);
    EXPECT_EQ(host.m_lists[res::IDC_FREE_RULE].size(), players::FreeRules().size());
    host.m_selected[res::IDC_FREE_OPPONENT] = 1;
    host.m_selected[res::IDC_FREE_SIZE] = 0;
    host.m_selected[res::IDC_FREE_FIRST] = 1;
    dlg.OnOK();
    EXPECT_EQ(dlg.m_nOpponent, 1);
    EXPECT_EQ(dlg.m_nSize, 13);
    EXPECT_EQ(dlg.m_nFirst, 1);
    EXPECT_TRUE(host.m_bEnded);
}

// The choice is kept in the user's settings; "in turn" begins with each side in turn.
TEST(FreeGameDialog, TheChoiceIsKeptAndInTurnAlternates) {
    turns::CBoard b;
    // The free game never used, the settings hold nothing of it.
    for (const auto& [key, value] : b.host.m_profile.m_values)
        EXPECT_EQ(key.rfind("Free", 0), std::string::npos) << key;
    StartFree(b, players::kOpponentHuman, 21, EFirst::InTurn);
    EXPECT_FALSE(b.dlg.m_bFreeOtherFirst);
    EXPECT_EQ(b.host.m_profile.m_values["FreeOpponent"], players::kOpponentHuman);
    EXPECT_EQ(b.host.m_profile.m_values["FreeSize"], 21);
    EXPECT_EQ(b.host.m_profile.m_values["FreeFirst"], 2);
    b.dlg.OnCommand(res::ID_GAME_NEW);  // no ball yet: nothing asked
    EXPECT_TRUE(b.host.m_boxes.empty());
    StartFree(b, players::kOpponentHuman, 21, EFirst::InTurn);
    EXPECT_TRUE(b.dlg.m_bFreeOtherFirst);
    StartFree(b, players::kOpponentHuman, 21, EFirst::InTurn);
    EXPECT_FALSE(b.dlg.m_bFreeOtherFirst);
    // The size commands are the rated game's, and so is its file.
    EXPECT_FALSE(b.dlg.IsCommandEnabled(res::ID_SIZE_13));
    b.dlg.OnSize13();
    EXPECT_EQ(b.dlg.BoardCells(), 21);
    EXPECT_TRUE(b.dlg.m_bFree);
    b.dlg.OnCommand(players::kCmdSaveUnfinished);
    EXPECT_FALSE(platform::FileExists(players::UnfinishedPath(0)));
}

// The hint on the turn of the side to move (blue's too, against a person) blocks the four; the
// review of the ended game runs on the balls in their order; neither changes the game.
TEST(FreeGameHint, ForTheSideToMoveAndTheReviewAfterTheEnd) {
    turns::CBoard b;
    StartFree(b, players::kOpponentHuman, 15, EFirst::Player);
    for (int k = 0; k < 4; ++k) {
        b.Click(k + 3, 7);
        if (k < 3) b.Click(k + 3, 9);
    }
    ASSERT_FALSE(b.game().m_field.m_bPlayerToMove);  // blue to move, green has four
    const CGame before = b.game();
    b.dlg.OnHint();
    EXPECT_TRUE(b.game() == before);
    EXPECT_EQ(b.dlg.m_nHintY, 7);
    EXPECT_TRUE(b.dlg.m_nHintX == 2 || b.dlg.m_nHintX == 7) << b.dlg.m_nHintX;
    b.Click(7, 7);
    b.Click(2, 7);  // green's five
    ASSERT_FALSE(b.game().m_bRunning);
    b.dlg.OnHint();
    b.dlg.WaitForReview();
    EXPECT_TRUE(b.dlg.m_bReviewed);
    EXPECT_FALSE(b.dlg.ReviewText().empty());
}

// What the screen reader is told of a free game: its start, each ball by side, a take-back.
TEST(FreeGameReader, TellsTheStartTheBallsAndTheTakeBack) {
    turns::CBoard b;
    b.dlg.AccTakeNews();
    StartFree(b, players::kOpponentHuman, 15, EFirst::Player);
    EXPECT_EQ(b.dlg.AccTakeNews(), "Свободная партия, поле 15 x 15, соперник: Человек. Ход зелёных.");
    b.Click(7, 7);
    EXPECT_EQ(b.dlg.AccTakeNews(), "Зелёные: H8. Ход синих.");
    b.Click(8, 8);
    EXPECT_EQ(b.dlg.AccTakeNews(), "Синие: I7. Ход зелёных.");
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_EQ(b.dlg.AccTakeNews(), "Взят назад 1 ход. Ход синих.");
    // The panels' texts under the names of what they say in a free game.
    std::map<std::string, std::string> texts;
    for (const auto& item : b.dlg.AccItems())
        if (item.kind == platform::CAccItem::Kind::Text) texts[item.name] = item.text;
    EXPECT_EQ(texts["Чей ход"], "Ход синих");
    EXPECT_EQ(texts["Партия"], "Свободная партия: Человек");
    EXPECT_EQ(texts["Правила и поле"], "Правила: пять и более,  поле 15 x 15");
}

// A free game's record keeps its marks after its balls; a rated game's record is byte for byte
// what it was, and a record whose marks are damaged is no record.
TEST(FreeGameHistory, TheMarksFollowTheBallsAndTheRatedRecordKeepsItsBytes) {
    players::CKeptGame rated;
    rated.nWidth = rated.nHeight = 17;
    rated.nLevel = 2;
    rated.result = players::EGameResult::Won;
    rated.nDate = 1766000000;
    rated.balls = {{8, 8, 1, 100}, {9, 9, 0, 200}, {7, 7, 1, 300}};
    const std::vector<uint8_t> bytes = players::EncodeHistoryRecord(rated);
    // Length, checksum, 26 fixed bytes and 7 a ball: nothing more.
    EXPECT_EQ(bytes.size(), 8u + 26u + 3u * 7u);
    players::CKeptGame back;
    ASSERT_TRUE(players::ParseHistoryRecord(bytes, back));
    EXPECT_TRUE(back == rated);

    players::CKeptGame free = rated;
    free.nLevel = -1;
    free.nWidth = free.nHeight = 19;
    free.balls = {{9, 9, 0, 0}, {8, 8, 1, 1500}, {10, 10, 0, 1800}};  // the program began
    free.free = players::CKeptGame::CFreeMark{players::kOpponentGrandmaster, true};
    const std::vector<uint8_t> freeBytes = players::EncodeHistoryRecord(free);
    EXPECT_EQ(freeBytes.size(), bytes.size() + 4u);
    ASSERT_TRUE(players::ParseHistoryRecord(freeBytes, back));
    EXPECT_TRUE(back == free);
    // The same balls without the mark would have the player begin: no possible game.
    players::CKeptGame unmarked = free;
    unmarked.free.reset();
    EXPECT_FALSE(players::CheckKeptGame(unmarked));
    // A history of both, the rated game's bytes where they were.
    std::vector<uint8_t> file = players::EncodeHistoryHeader("mixed");
    const size_t at = file.size();
    file.insert(file.end(), bytes.begin(), bytes.end());
    file.insert(file.end(), freeBytes.begin(), freeBytes.end());
    const players::CHistory h = players::ParseHistory(file);
    ASSERT_EQ(h.games.size(), 2u);
    EXPECT_EQ(h.nDamaged, 0u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(at)));
    // A damaged mark (its tag, its opponent, its side) makes the record damaged, checksum or not.
    for (const auto& [k, v] : {std::pair{freeBytes.size() - 4, 'G'}, std::pair{freeBytes.size() - 3, char(100)},
                               std::pair{freeBytes.size() - 2, char(3)}}) {
        std::vector<uint8_t> bad = freeBytes;
        bad[k] = static_cast<uint8_t>(v);
        const uint32_t sum = Crc32(bad.data() + 8, bad.size() - 8);
        for (int j = 0; j < 4; ++j) bad[4 + j] = static_cast<uint8_t>(sum >> (8 * j));
        players::CKeptGame g;
        EXPECT_FALSE(players::ParseHistoryRecord(bad, g)) << k;
    }
    // The same change with the mark as written reads back: the checksum alone is what was tested.
    std::vector<uint8_t> same = freeBytes;
    const uint32_t sum = Crc32(same.data() + 8, same.size() - 8);
    for (int j = 0; j < 4; ++j) same[4 + j] = static_cast<uint8_t>(sum >> (8 * j));
    EXPECT_TRUE(players::ParseHistoryRecord(same, back));
}

// The replay window's list marks a free game; the export names the opponent in the record.
TEST(FreeGameHistory, ShownMarkedAndExportedWithTheOpponentsName) {
    turns::CTempFolder folder;
    platform::CreateDirectory(players::kDataFolder);
    players::CKeptGame g;
    g.nWidth = g.nHeight = 15;
    g.nLevel = -1;
    g.result = players::EGameResult::Lost;
    g.nDate = 1766000000;
    g.balls = {{7, 7, 0, 0}, {8, 8, 1, 900}};
    g.free = players::CKeptGame::CFreeMark{players::kOpponentMaster, true};
    ASSERT_TRUE(players::AppendToHistory(players::HistoryPath(1), "anna", g));
    EXPECT_NE(CReplayDlg::RowText(g).find("   15×15   своб. Мастер, вы вторым   поражение   2 хода"), std::string::npos)
        << CReplayDlg::RowText(g);
    players::CKeptGame level = g;
    level.nLevel = 3;
    level.free = players::CKeptGame::CFreeMark{3, false};
    level.balls = {{7, 7, 1, 0}, {8, 8, 0, 900}};
    EXPECT_EQ(players::FreeMarkText(level), "своб. ур. 3");
    const players::CExportResult r = players::ExportGames("out");
    ASSERT_TRUE(r.bOk);
    ASSERT_EQ(r.nFiles, 1);
    for (const auto& entry : std::filesystem::directory_iterator("out")) {
        const auto bytes = platform::ReadFileWhole(entry.path().string());
        ASSERT_TRUE(bytes.has_value());
        const std::string text(bytes->begin(), bytes->end());
        EXPECT_NE(text.find("\r\nKelmora Master\r\nanna\r\n-1\r\n"), std::string::npos) << text;
    }
}

}  // namespace
