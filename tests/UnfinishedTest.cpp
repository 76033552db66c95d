// Unfinished games: saved after moves and at close, resumed at login, deleted when a game
// ends, one file per player; damaged files reported and kept aside.
#include <gtest/gtest.h>

#include <functional>

#include "PlayersFixture.h"
#include "platform/Archive.h"
#include "players/Unfinished.h"
#include "resources/Resources.h"
#include "support/NoFive.h"

namespace {

using namespace players_test;

// A few balls of both sides, as the move handlers leave them (without the analyses).
void PutBalls(CGame& g, std::initializer_list<std::pair<int, int>> balls) {
    bool player = true;
    for (const auto& [x, y] : balls) {
        CCell& c = g.Cell(x, y);
        (player ? c.m_bPlayerBall : c.m_bProgramBall) = 1;
        c.m_nPlayerWeight = c.m_nProgramWeight = c.m_nWeight = -50000;
        c.m_nX = x;
        c.m_nY = y;
        g.Moves(player).push_back(c);
        player = !player;
    }
    g.m_field.m_bPlayerToMove = player ? 1 : 0;
}

class Unfinished : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Register("anna", "a");
        EndGame();
        Register("boris", "b");
        EndGame();
        Host().ClearRecords();
    }
    // Logs in and plays a game of the given size and level that is then interrupted.
    CGame Interrupt(const std::string& login, const std::string& password, int size, int level) {
        LogIn(login, password);
        EndGame();
        Dlg().m_nSize = size;
        Dlg().m_game.m_nSize = size;
        Dlg().StartNewGame();
        Dlg().m_game.m_nLevel = level;
        PutBalls(Dlg().m_game, {{3, 4}, {5, 5}, {size - 1, size - 1}});
        Dlg().OnClose();
        return Dlg().m_game;
    }
};

TEST_F(Unfinished, IsSavedAtCloseAndResumedAtLoginWithItsSizeAndLevel) {
    const CGame saved = Interrupt("anna", "a", 21, 4);
    EXPECT_TRUE(Host().m_bEnded);
    EXPECT_TRUE(platform::FileExists("GamesFiles/Unfinished 1"));
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), players::EncodeGame(saved));

    Start();
    Dlg().m_nSize = Dlg().m_game.m_nSize = 13;  // the size selected now does not matter
    LogIn("anna", "a");
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Dlg().m_game, saved);
    EXPECT_EQ(Dlg().m_nSize, 21);
    EXPECT_EQ(Dlg().m_game.m_nLevel, 4) << "the game goes on at the level it was saved at";
    EXPECT_FALSE(Dlg().m_bGreeting);
    EXPECT_FALSE(Dlg().m_bShowTable) << "a resumed game leaves the table as it was";
    EXPECT_EQ(Dlg().m_nLastX, -1);
    EXPECT_TRUE(Host().m_bWholeInvalidated);
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), players::EncodeGame(saved))
        << "the file stays until the next move replaces it";
    EXPECT_FALSE(Dlg().IsCommandEnabled(res::ID_SIZE_21));
}

TEST_F(Unfinished, TheExitCommandKeepsTheGameAsTheCloseBoxDoes) {
    LogIn("anna", "a");
    EndGame();
    Dlg().StartNewGame();
    PutBalls(Dlg().m_game, {{3, 4}, {5, 5}, {6, 6}});
    Dlg().OnCommand(res::ID_FILE_EXIT);
    EXPECT_TRUE(Host().m_bEnded);
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), players::EncodeGame(Dlg().m_game));
}

TEST_F(Unfinished, CloseWithoutARunningGameLeavesNoFile) {
    Interrupt("anna", "a", 17, 0);
    Start();
    LogIn("anna", "a");
    EndGame();
    Dlg().OnClose();
    EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 1"));
}

TEST_F(Unfinished, LoginWithoutAFileStartsANewGameAtTheSelectedSize) {
    Dlg().m_nSize = Dlg().m_game.m_nSize = 13;
    LogIn("boris", "b");
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    EXPECT_TRUE(Dlg().m_game.m_aPlayerMoves.empty());
    EXPECT_EQ(Dlg().m_nSize, 13);
    EXPECT_TRUE(Dlg().m_bShowTable);
}

TEST_F(Unfinished, TwoPlayersFilesAreIndependent) {
    const CGame annas = Interrupt("anna", "a", 13, 1);
    Start();
    const CGame boriss = Interrupt("boris", "b", 21, 2);
    EXPECT_NE(FileBytes("GamesFiles/Unfinished 1"), FileBytes("GamesFiles/Unfinished 2"));
    Start();
    LogIn("boris", "b");
    EXPECT_EQ(Dlg().m_game, boriss);
    EXPECT_TRUE(platform::FileExists("GamesFiles/Unfinished 1"));
    // boris wins; anna's game is still there for her.
    Dlg().m_game.m_bRunning = 0;
    Dlg().RecordGameResult(true);
    EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 2"));
    LogIn("anna", "a");
    EXPECT_EQ(Dlg().m_game, annas);
    EXPECT_EQ(Dlg().m_nSize, 13);
}

TEST_F(Unfinished, CommandsSaveAndResume) {
    LogIn("anna", "a");
    PutBalls(Dlg().m_game, {{1, 1}});
    const CGame game = Dlg().m_game;
    EXPECT_TRUE(Dlg().OnCommand(1000));
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), players::EncodeGame(game));
    Dlg().StartNewGame();
    EXPECT_TRUE(Dlg().OnCommand(1001));
    EXPECT_EQ(Dlg().m_game, game);
    EXPECT_TRUE(platform::FileExists("GamesFiles/Unfinished 1"));
    Dlg().DeleteUnfinishedGame();
    EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 1"));
    Dlg().DeleteUnfinishedGame();  // nothing there: nothing happens
    EXPECT_TRUE(Host().m_boxes.empty());
}

// A failed save says why, once per game; every later move tries again.
struct SaveFailure {
    const char* name;
    int error;
    const char* reason;
};
void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

class FailedSave : public Unfinished, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(FailedSave, IsReportedOncePerGameWithItsReason) {
    const SaveFailure& c = GetParam();
    LogIn("anna", "a");
    Host().ClearRecords();
    PutBalls(Dlg().m_game, {{1, 1}});
    for (int move = 0; move < 3; ++move) {
        platform::SetFault(1, platform::FaultMode::Fail, c.error);
        Dlg().SaveUnfinishedGame();
        platform::ClearFault();
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{std::string("Игра не сохранена в файл GamesFiles/Unfinished 1: ") +
                                                    c.reason + "."}));
    EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 1"));
    Dlg().SaveUnfinishedGame();  // the next move saves again
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), players::EncodeGame(Dlg().m_game));

    // A new game may report again.
    Dlg().m_game.m_bRunning = 0;
    Dlg().StartNewGame();
    platform::SetFault(1, platform::FaultMode::Fail, c.error);
    Dlg().SaveUnfinishedGame();
    platform::ClearFault();
    EXPECT_EQ(BoxTexts().size(), 2u);
}

const SaveFailure kSaveFailures[] = {
    {"ReadOnly", EACCES, "нет прав на запись"},
    {"NotPermitted", EPERM, "нет прав на запись"},
    {"ReadOnlyFileSystem", EROFS, "диск доступен только для чтения"},
    {"DiskFull", ENOSPC, "на диске нет места"},
    {"QuotaFull", EDQUOT, "исчерпана дисковая квота"},
    {"InputOutput", EIO, "ошибка ввода-вывода на диске"},
    {"NotAFolder", ENOTDIR, "на месте папки находится файл"},
    {"IsAFolder", EISDIR, "на месте файла находится папка"},
};
INSTANTIATE_TEST_SUITE_P(Unfinished, FailedSave, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unfinished, AReadOnlyFolderIsReportedOnceAndTheGameGoesOn) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    LogIn("anna", "a");
    Host().ClearRecords();
    ASSERT_EQ(::chmod("GamesFiles", 0555), 0);
    PutBalls(Dlg().m_game, {{1, 1}});
    Dlg().SaveUnfinishedGame();
    Dlg().SaveUnfinishedGame();
    ASSERT_EQ(::chmod("GamesFiles", 0755), 0);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Игра не сохранена в файл GamesFiles/Unfinished 1: нет прав на запись."}));
}

// Damage to a saved game: the record is changed, or its bytes are.
struct GameDamage {
    const char* name;
    std::function<void(CGame&)> change;
    std::function<void(Bytes&)> bytes;
};
void PrintTo(const GameDamage& c, std::ostream* os) { *os << c.name; }

const GameDamage kGameDamage[] = {
    {"Truncated", nullptr, [](Bytes& b) { b.resize(b.size() - 1); }},
    {"HalfFile", nullptr, [](Bytes& b) { b.resize(b.size() / 2); }},
    {"Empty", nullptr, [](Bytes& b) { b.clear(); }},
    {"ListCountBeyondEnd", [](CGame& g) { g.m_aProgramPlanes.resize(1); }, [](Bytes& b) { b.resize(b.size() - 2); }},
    {"SizeFifteen", [](CGame& g) { g.m_nSize = 15; }, nullptr},
    {"SizeHuge", [](CGame& g) { g.m_nSize = 1 << 30; }, nullptr},
    {"LevelSix", [](CGame& g) { g.m_nLevel = 6; }, nullptr},
    {"LevelNegative", [](CGame& g) { g.m_nLevel = -1; }, nullptr},
    {"RunningFlagTwo", [](CGame& g) { g.m_bRunning = 2; }, nullptr},
    {"MoveOffTheBoard", [](CGame& g) { g.m_aPlayerMoves[0].m_nX = 13; }, nullptr},
    {"MoveNegative", [](CGame& g) { g.m_aProgramMoves[0].m_nY = -1; }, nullptr},
    {"PairCellOutsideStorage",
     [](CGame& g) {
         g.m_aPlayerPairs.push_back(CPair{1, 1, 0, 0, 25, 0});
     },
     nullptr},
    {"PlaneCellFarOff", [](CGame& g) { g.m_aPlayerPlanes.emplace_back().m_anCellX[3] = -1000000; }, nullptr},
    {"LineDirectionNine", [](CGame& g) { g.m_aProgramLines.emplace_back().m_nDirection = 9; }, nullptr},
    {"AttackWinCellOutside", [](CGame& g) { g.m_aPlayerAttacks.emplace_back().m_nWinY2 = 40; }, nullptr},
    {"AxisKindOutOfRange", [](CGame& g) { g.m_aProgramAxes.emplace_back().m_nKind = 99; }, nullptr},
    {"WeightThatWouldOverflow", [](CGame& g) { g.Cell(7, 7).m_nProgramWeight = 1431655765; }, nullptr},
    {"CounterFarOff", [](CGame& g) { g.m_nPlayerWinMarks = -2000000000; }, nullptr},
    // The move lists disagree with the balls on the board.
    {"FourHundredBallsOnOneCell",
     [](CGame& g) {
         g.m_aPlayerMoves.resize(400, g.m_aPlayerMoves[0]);
         g.m_aProgramMoves.resize(399, g.m_aProgramMoves[0]);
     },
     nullptr},
    {"MoveOnAnEmptyCell", [](CGame& g) { g.m_aPlayerMoves[0].m_nX = 9; }, nullptr},
    {"MoveOnTheOtherSidesBall", [](CGame& g) { g.m_aPlayerMoves[0] = g.m_aProgramMoves[0]; }, nullptr},
    {"BallWithoutAMove", [](CGame& g) { g.Cell(8, 8).m_bProgramBall = 1; }, nullptr},
    {"BallOnBothSides", [](CGame& g) { g.Cell(2, 2).m_bProgramBall = 1; }, nullptr},
    {"BallBeyondTheBoard", [](CGame& g) { g.Cell(20, 20).m_bPlayerBall = 1; }, nullptr},
    {"ProgramMovedFirst",
     [](CGame& g) {
         g.m_aPlayerMoves.clear();
         g.Cell(2, 2).m_bPlayerBall = 0;
     },
     nullptr},
    {"TurnFlagDisagrees", [](CGame& g) { g.m_field.m_bPlayerToMove = 0; }, nullptr},
};

class DamagedGame : public Unfinished, public ::testing::WithParamInterface<GameDamage> {};

TEST_P(DamagedGame, IsReportedKeptAsideAndANewGameStarts) {
    const GameDamage& c = GetParam();
    CGame game;
    game.m_nSize = 13;
    game.m_nLevel = 2;
    game.m_bRunning = 1;
    PutBalls(game, {{2, 2}, {3, 3}});
    if (c.change) c.change(game);
    Bytes bytes = players::EncodeGame(game);
    if (c.bytes) c.bytes(bytes);
    PutFile("GamesFiles/Unfinished 1", bytes);

    LogIn("anna", "a");
    ASSERT_EQ(Host().m_boxes.size(), 1u);
    EXPECT_EQ(Host().m_boxes[0].text,
              "Файл GamesFiles/Unfinished 1 повреждён и сохранён как GamesFiles/Unfinished "
              "1.damaged; прерванная игра не продолжена.");
    EXPECT_EQ(Host().m_boxes[0].caption, "Kelmora");
    EXPECT_EQ(Host().m_boxes[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1.damaged"), bytes);
    EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 1"));
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    EXPECT_TRUE(Dlg().m_game.m_aPlayerMoves.empty()) << "a new game, as if none had been saved";
    EXPECT_EQ(Dlg().m_nSize, 17);

    // Damaged once more: the first copy is kept as it was.
    PutFile("GamesFiles/Unfinished 1", bytes);
    EndGame();
    LogIn("anna", "a");
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1.damaged"), bytes);
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1.damaged.1"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Players, DamagedGame, ::testing::ValuesIn(kGameDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// Every game the bookkeeping builds passes the checks: balls of both sides in a pattern with
// no five, edges and corners included.
TEST(UnfinishedFile, RealGamesOfEverySizeAreNoDamage) {
    for (int size : {13, 17, 21}) {
        CGame g;
        g.m_nSize = size;
        g.m_nLevel = 5;
        g.StartNew();
        const auto side = NoFiveCells(size);
        const size_t balls = std::min<size_t>(100, std::min(side[0].size(), side[1].size()));
        for (size_t k = 0; k < balls; ++k)
            for (int s = 0; s < 2; ++s) {
                const auto [x, y] = side[s][k];
                g.PlayBall(x, y, s == 0);
                CGame back;
                ASSERT_TRUE(players::ParseGame(players::EncodeGame(g), back)) << size << " after " << k;
            }
        EXPECT_EQ(g.m_aPlayerMoves.size(), balls);
    }
}

TEST(UnfinishedFile, CellsOffTheEdgeThatPlanesKeepAreNoDamage) {
    CGame game;
    game.m_nSize = 21;
    game.m_nLevel = 5;
    game.m_bRunning = 1;
    PutBalls(game, {{0, 0}, {20, 20}, {1, 1}});
    CPlane plane;
    plane.m_pair = CPair{6, 2, 0, 0, 1, 1};
    plane.m_anCellX[0] = -2;
    plane.m_anCellY[0] = 22;
    game.m_aPlayerPlanes.push_back(plane);
    game.m_aPlayerPairs.push_back(plane.m_pair);
    CGame back;
    ASSERT_TRUE(players::ParseGame(players::EncodeGame(game), back));
    EXPECT_EQ(back, game);
    EXPECT_EQ(players::UnfinishedPath(12), "GamesFiles/Unfinished 12");
}

}  // namespace
