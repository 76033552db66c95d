// The history of finished games: its records, a torn end, the fault seam at every operation of
// an append, the bound, hostile files, and the window keeping each game that ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "PlayersFixture.h"
#include "TurnFlowHarness.h"
#include "players/History.h"

namespace {

using namespace players_test;
using players::CKeptBall;
using players::CKeptGame;
using players::EGameResult;

const std::string kPath = "GamesFiles/History 1";

// A game of n balls on a 17 x 17 board, the sides taking turns along two rows.
CKeptGame Game(int n, int64_t date, int level = 2, EGameResult result = EGameResult::Won) {
    CKeptGame g;
    g.nLevel = level;
    g.result = result;
    g.nDate = date;
    for (int k = 0; k < n; ++k) g.balls.push_back(CKeptBall{k / 2, k % 2 == 0 ? 3 : 9, k % 2 == 0 ? 1 : 0, 700 * k});
    return g;
}

class HistoryFile : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
    }
};

TEST_F(HistoryFile, GamesComeBackAsTheyWereAddedOldestFirst) {
    const std::vector<CKeptGame> games = {Game(9, 100), Game(14, 200, 0, EGameResult::Lost),
                                          Game(1, 300, 5, EGameResult::Draw)};
    for (const auto& g : games) ASSERT_TRUE(players::AppendToHistory(kPath, "anna", g));
    const players::CHistory h = players::ReadHistory(kPath);
    EXPECT_EQ(h.state, players::FileState::Loaded);
    EXPECT_EQ(h.strLogin, "anna");
    EXPECT_EQ(h.games, games);
    EXPECT_EQ(h.nWholeBytes, h.nFileBytes);
}

TEST_F(HistoryFile, ATornEndIsIgnoredAndTheNextGameClearsIt) {
    ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(9, 100)));
    ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(7, 200)));
    const Bytes whole = FileBytes(kPath);
    const size_t oneGame = whole.size() - players::EncodeHistoryRecord(Game(7, 200)).size();
    // Every length the last record may have been cut to, and a flipped byte in it.
    for (size_t cut = oneGame; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        PutFile(kPath, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        players::CHistory h = players::ReadHistory(kPath);
        ASSERT_EQ(h.games.size(), 1u);
        EXPECT_EQ(h.games[0], Game(9, 100));
        ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(3, 300)));
        h = players::ReadHistory(kPath);
        ASSERT_EQ(h.games.size(), 2u);
        EXPECT_EQ(h.games[1], Game(3, 300));
        EXPECT_EQ(h.nWholeBytes, h.nFileBytes);
    }
    Bytes flipped = whole;
    flipped.back() ^= 0x40;
    PutFile(kPath, flipped);
    EXPECT_EQ(players::ReadHistory(kPath).games.size(), 1u);
}

// Every counted operation of an append, failed with each error and killed, then read afresh:
// the earlier games are all there and the new one is whole or absent.
TEST_F(HistoryFile, AnAppendInterruptedAnywhereLosesNoEarlierGame) {
    struct Start {
        const char* name;
        int nEarlier;  // games there before
        bool bTorn;    // a torn end before (the append rewrites)
    };
    for (const Start s :
         {Start{"first game", 0, false}, Start{"appended", 2, false}, Start{"after a torn end", 2, true}}) {
        SCOPED_TRACE(s.name);
        const auto prepare = [&] {
            std::filesystem::remove_all("GamesFiles");
            ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
            {
                // The player files first: a start over histories alone keeps them aside.
                CBoardDlg dlg;
                CFakeHost host(&dlg);
                dlg.OnInitDialog();
            }
            for (int k = 0; k < s.nEarlier; ++k)
                ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(5 + k, 10 + k)));
            if (s.bTorn) {
                Bytes b = FileBytes(kPath);
                b.push_back(0x33);
                PutFile(kPath, b);
            }
        };
        const CKeptGame added = Game(11, 99);
        prepare();
        platform::ResetFaultCount();
        ASSERT_TRUE(players::AppendToHistory(kPath, "anna", added));
        const long nOps = platform::FaultCount();
        ASSERT_GT(nOps, 0);
        for (long n = 1; n <= nOps; ++n)
            for (const int mode : {EIO, ENOSPC, EDQUOT, -1}) {
                const std::string at = (mode < 0 ? "kill" : "fail " + std::to_string(mode)) + " at " +
                                       std::to_string(n) + " of " + std::to_string(nOps);
                prepare();
                if (mode < 0) {
                    const pid_t child = ::fork();
                    ASSERT_GE(child, 0);
                    if (child == 0) {
                        platform::SetFault(n, platform::FaultMode::Kill);
                        players::AppendToHistory(kPath, "anna", added);
                        ::_exit(0);
                    }
                    int status = 0;
                    ASSERT_EQ(::waitpid(child, &status, 0), child);
                    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;
                } else {
                    platform::SetFault(n, platform::FaultMode::Fail, mode);
                    EXPECT_FALSE(players::AppendToHistory(kPath, "anna", added)) << at;
                    platform::ClearFault();
                }
                {
                    // A start of the program clears what the interruption left.
                    CBoardDlg dlg;
                    dlg.m_passwordCost = players::CheapestCost();
                    CFakeHost host(&dlg);
                    dlg.OnInitDialog();
                }
                const players::CHistory h = players::ReadHistory(kPath);
                ASSERT_NE(h.state, players::FileState::Damaged) << at;
                ASSERT_GE(h.games.size(), static_cast<size_t>(s.nEarlier)) << at;
                ASSERT_LE(h.games.size(), static_cast<size_t>(s.nEarlier) + 1) << at;
                for (int k = 0; k < s.nEarlier; ++k) EXPECT_EQ(h.games[k], Game(5 + k, 10 + k)) << at;
                if (h.games.size() > static_cast<size_t>(s.nEarlier)) {
                    EXPECT_EQ(h.games.back(), added) << at;
                }
                // Whatever was left, the next game goes on the end.
                ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(2, 500))) << at;
                EXPECT_EQ(players::ReadHistory(kPath).games.back(), Game(2, 500)) << at;
                for (const auto& e : std::filesystem::directory_iterator("GamesFiles"))
                    EXPECT_FALSE(platform::IsTemporaryName(e.path().filename())) << at << ": " << e.path();
            }
    }
}

TEST_F(HistoryFile, AFullHistoryDropsABlockOfItsOldestGames) {
    Bytes file = players::EncodeHistoryHeader("anna");
    for (size_t k = 0; k < players::kMaxKeptGames; ++k) {
        const Bytes r = players::EncodeHistoryRecord(Game(3, static_cast<int64_t>(k + 1)));
        file.insert(file.end(), r.begin(), r.end());
    }
    PutFile(kPath, file);
    ASSERT_EQ(players::ReadHistory(kPath).games.size(), players::kMaxKeptGames);
    ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(4, 777777)));
    players::CHistory h = players::ReadHistory(kPath);
    ASSERT_EQ(h.games.size(), players::kMaxKeptGames - players::kDroppedGames + 1);
    EXPECT_EQ(h.games.front().nDate, static_cast<int64_t>(players::kDroppedGames) + 1) << "the oldest block went";
    EXPECT_EQ(h.games.back(), Game(4, 777777));
    // The next games go on the end without a rewrite.
    const ino_t inode = Inode(kPath);
    ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(5, 888888)));
    h = players::ReadHistory(kPath);
    EXPECT_EQ(Inode(kPath), inode);
    EXPECT_EQ(h.games.size(), players::kMaxKeptGames - players::kDroppedGames + 2);
    EXPECT_EQ(h.games.back(), Game(5, 888888));
}

TEST_F(HistoryFile, HostileOrForeignFilesAreNeverReadThroughOrWrittenOver) {
    // A link in the history's place: neither followed when read nor written through.
    {
        std::ofstream("outside") << "not a history";
        std::filesystem::create_symlink(std::filesystem::absolute("outside"), kPath);
        EXPECT_EQ(players::ReadHistory(kPath).state, players::FileState::Damaged);
        ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(5, 1)));
        EXPECT_EQ(FileBytes("outside"), Bytes({'n', 'o', 't', ' ', 'a', ' ', 'h', 'i', 's', 't', 'o', 'r', 'y'}));
        EXPECT_FALSE(platform::IsLink(kPath));
        EXPECT_TRUE(platform::IsLink(kPath + ".damaged"));
        EXPECT_EQ(players::ReadHistory(kPath).games, std::vector<CKeptGame>{Game(5, 1)});
    }
    // Another login's games (the player files were started afresh): kept aside, not shown.
    ASSERT_TRUE(players::AppendToHistory(kPath, "boris", Game(6, 2)));
    EXPECT_EQ(players::ReadHistory(kPath).strLogin, "boris");
    EXPECT_EQ(players::ReadHistory(kPath).games.size(), 1u);
    EXPECT_EQ(players::ReadHistory(kPath + ".old").strLogin, "anna");
    // Larger than the bound: refused before it is read.
    {
        std::ofstream big(kPath, std::ios::binary | std::ios::trunc);
        big.seekp(static_cast<std::streamoff>(players::kMaxHistoryBytes));
        big.put('\0');
    }
    EXPECT_EQ(players::ReadHistory(kPath).state, players::FileState::Damaged);
    // Damaged records: sizes and cells out of range, a ball twice, sides out of turn.
    for (const auto& bad : {[] {
                                auto g = Game(5, 1);
                                g.nWidth = 26;
                                return g;
                            }(),
                            [] {
                                auto g = Game(5, 1);
                                g.balls[2].x = 17;
                                return g;
                            }(),
                            [] {
                                auto g = Game(5, 1);
                                g.balls[3] = g.balls[1];
                                return g;
                            }(),
                            [] {
                                auto g = Game(5, 1);
                                g.balls[1].bPlayer = 1;
                                return g;
                            }(),
                            [] {
                                auto g = Game(5, 1);
                                g.nLevel = 6;
                                return g;
                            }()}) {
        Bytes file = players::EncodeHistoryHeader("anna");
        for (const auto& r : {players::EncodeHistoryRecord(Game(5, 7)), players::EncodeHistoryRecord(bad)})
            file.insert(file.end(), r.begin(), r.end());
        EXPECT_EQ(players::ParseHistory(file).games.size(), 1u);
    }
    // A header that is not one.
    EXPECT_EQ(players::ParseHistory(Bytes{'K', 'M', 'H', 'I', 'S', 'T', 1}).state, players::FileState::Damaged);
}

// The window keeps every game of a logged-in player that ends, after its booking.
TEST(KeptGames, EveryEndedGameOfAPlayerIsKeptWithItsBallsInOrder) {
    turns::CBoard b;
    int64_t clock = 0;
    b.dlg.m_clockMs = [&clock] { return clock += 250; };
    b.dlg.m_clockDate = [] { return int64_t{1766000000}; };
    turns::Register(b, "anna", "a");
    ASSERT_EQ(b.dlg.m_nPlayer, 1);
    std::vector<turns::CPlayedGame> played;
    for (const auto& [size, level] : {std::pair{13, 0}, std::pair{17, 3}, std::pair{21, 5}}) {
        played.push_back(turns::PlayWholeGame(b, size, level, 40u + static_cast<uint32_t>(level)));
        ASSERT_TRUE(played.back().bEnded);
    }
    const players::CHistory h = players::ReadHistory(players::HistoryPath(1));
    ASSERT_EQ(h.games.size(), played.size());
    EXPECT_EQ(h.strLogin, "anna");
    const int levels[] = {0, 3, 5}, sizes[] = {13, 17, 21};
    for (size_t k = 0; k < played.size(); ++k) {
        const CKeptGame& g = h.games[k];
        EXPECT_EQ(g.nWidth, sizes[k]);
        EXPECT_EQ(g.nLevel, levels[k]) << "the level played, not the one after the booking";
        EXPECT_EQ(g.nDate, 1766000000);
        ASSERT_EQ(g.balls.size(), played[k].balls.size());
        for (size_t i = 0; i < g.balls.size(); ++i) {
            EXPECT_EQ(CPoint(g.balls[i].x, g.balls[i].y), played[k].balls[i]);
            if (i > 0) {
                EXPECT_GT(g.balls[i].nTimeMs, g.balls[i - 1].nTimeMs);
            }
        }
        // The last ball made the five that ended it.
        EXPECT_EQ(g.result, players::FiveOf(g));
        EXPECT_NE(g.result, EGameResult::Unknown);
    }
}

TEST(KeptGames, ADrawAndAResumedGameAreKeptWhole) {
    turns::CBoard b;
    int64_t clock = 0;
    b.dlg.m_clockMs = [&clock] { return clock += 100; };
    turns::Register(b, "anna", "a");
    // A resumed game: the balls before the break have no times, the rest count from the resume.
    b.NewGame(13, 0, 3);
    turns::CScriptedPlayer player =
        turns::CScriptedPlayer::ForGame(3, 13, 0, turns::CScriptedPlayer::Style::kAttacking);
    for (int k = 0; k < 2; ++k) {
        const CPoint p = player.Move(b.game());
        b.Click(p.x, p.y);
        b.Reply();
    }
    b.dlg.SaveUnfinishedGame();
    ASSERT_TRUE(b.dlg.LoadUnfinishedGame());
    b.Paint();
    for (int guard = 0; guard < 200 && b.game().m_bRunning; ++guard) {
        const CPoint p = player.Move(b.game());
        b.Click(p.x, p.y);
        if (b.game().m_bRunning) b.Reply();
    }
    ASSERT_FALSE(b.game().m_bRunning);
    players::CHistory h = players::ReadHistory(players::HistoryPath(1));
    ASSERT_EQ(h.games.size(), 1u);
    const CKeptGame& resumed = h.games[0];
    ASSERT_EQ(resumed.balls.size(), b.game().m_aPlayerMoves.size() + b.game().m_aProgramMoves.size());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(resumed.balls[k].nTimeMs, 0) << k;
    EXPECT_GT(resumed.balls[4].nTimeMs, 0);
    EXPECT_EQ(players::FiveOf(resumed), resumed.result);

    // A game that ends drawn: the program finds no free cell for its ball.
    b.NewGame(13, 0, 4);
    b.Click(6, 6);
    b.dlg.PlaceProgramBall(6, 6);
    EXPECT_TRUE(b.dlg.m_bDraw);
    h = players::ReadHistory(players::HistoryPath(1));
    ASSERT_EQ(h.games.size(), 2u);
    EXPECT_EQ(h.games[1].result, EGameResult::Draw);
    EXPECT_EQ(h.games[1].balls, (std::vector<CKeptBall>{CKeptBall{6, 6, 1, h.games[1].balls[0].nTimeMs}}));
}

TEST(KeptGames, NobodysGameWritesNothing) {
    turns::CBoard b;
    b.dlg.m_bGreeting = 0;
    const auto before = players_test::FolderNames();
    const turns::CPlayedGame game = turns::PlayWholeGame(b, 13, 0, 5);
    ASSERT_TRUE(game.bEnded);
    EXPECT_EQ(players_test::FolderNames(), before);
}

}  // namespace
