// Saving and resuming the unfinished-game file of a 21 x 21 game with 200 moves, one password
// hash and verify of the stored form, and the player files of one registration and of one
// game booked at its end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "DataFolder.h"
#include "ScriptedDialog.h"
#include "app/BoardDlg.h"
#include "platform/File.h"
#include "players/History.h"
#include "players/Journal.h"
#include "players/Password.h"
#include "players/PlayerDialogs.h"
#include "players/Ratings.h"
#include "players/Registry.h"
#include "players/Unfinished.h"
#include "support/FakeHost.h"
#include "support/NoFive.h"

namespace {

// 200 balls through the full bookkeeping at level 5, in a pattern with no five.
CGame LongGame() {
    CGame g;
    g.m_nSize = 21;
    g.m_nLevel = 5;
    g.StartNew();
    const auto side = NoFiveCells(21);
    for (size_t k = 0; k < 100; ++k)
        for (int s = 0; s < 2; ++s) {
            const auto [x, y] = side[s][k];
            g.PlayBall(x, y, s == 0);
        }
    g.m_bRunning = 1;
    return g;
}

const CGame& Game() {
    static const CGame game = LongGame();
    return game;
}

void SetCounters(benchmark::State& state) {
    const CGame& g = Game();
    state.counters["moves"] = static_cast<double>(g.m_aPlayerMoves.size() + g.m_aProgramMoves.size());
    state.counters["bytes"] = static_cast<double>(players::EncodeGame(g).size());
}

// What the window does after every move: encode, write a temporary file, flush it to disk,
// rename it over the old one.
void BM_UnfinishedSave21x21Moves200(benchmark::State& state) {
    DataFolder folder;
    const std::string path = players::UnfinishedPath(1);
    for (auto _ : state)
        if (!players::WriteGameFile(path, Game())) state.SkipWithError("write failed");
    SetCounters(state);
}
BENCHMARK(BM_UnfinishedSave21x21Moves200)->Unit(benchmark::kMillisecond);

// The resume at login: read the file, decode it and check every value.
void BM_UnfinishedLoad21x21Moves200(benchmark::State& state) {
    DataFolder folder;
    const std::string path = players::UnfinishedPath(1);
    players::WriteGameFile(path, Game());
    for (auto _ : state) {
        CGame game;
        if (players::ReadGameFile(path, game) != players::FileState::Loaded) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(game);
    }
    SetCounters(state);
}
BENCHMARK(BM_UnfinishedLoad21x21Moves200)->Unit(benchmark::kMillisecond);

// The save without the disk: the encoding alone.
void BM_UnfinishedEncode21x21Moves200(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(players::EncodeGame(Game()));
    SetCounters(state);
}
BENCHMARK(BM_UnfinishedEncode21x21Moves200)->Unit(benchmark::kMillisecond);

// A registration's hash, then a login's verify of it.
void BM_PasswordHashAndVerify(benchmark::State& state) {
    for (auto _ : state) {
        const auto code = players::HashPassword("пароль");
        if (!code || !players::PasswordMatches(*code, "пароль")) state.SkipWithError("hash failed");
    }
}
BENCHMARK(BM_PasswordHashAndVerify)->Unit(benchmark::kMillisecond);

void BM_PasswordVerify(benchmark::State& state) {
    const std::string code = *players::HashPassword("пароль");
    for (auto _ : state) benchmark::DoNotOptimize(players::PasswordMatches(code, "пароль"));
}
BENCHMARK(BM_PasswordVerify)->Unit(benchmark::kMillisecond);

// A main window on the fake host in the data folder, one player registered and logged in.
struct PlayerWindow {
    CBoardDlg dlg;
    CFakeHost host;
    PlayerWindow() : host(&dlg) {
        dlg.OnInitDialog();
        ScriptLoginDialog(host, "anna", "pw");
        dlg.OnNewbie();
    }
};

// The five files of a registration, as one change, after the password has been hashed.
void BM_RegistrationFiles(benchmark::State& state) {
    DataFolder folder;
    PlayerWindow w;
    players::CFileChange change;
    change.writes = {{players::kResultsFile, players::EncodeResults(w.dlg.m_aResults)},
                     {players::kNamesFile, players::EncodeStrings(w.dlg.m_aNames)},
                     {players::kCodesFile, players::EncodeStrings(w.dlg.m_aCodes)},
                     {players::kPlayersFile, players::EncodeStrings(w.dlg.m_aPlayers)},
                     {players::kRatingsFile, players::EncodeRatings(w.dlg.m_aRatings)}};
    for (auto _ : state)
        if (!players::CommitChange(change).bSaved) state.SkipWithError("write failed");
}
BENCHMARK(BM_RegistrationFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// A game won or lost at its end: the booking, the three files and the saved game's removal.
void BM_GameEndBooking(benchmark::State& state) {
    DataFolder folder;
    PlayerWindow w;
    bool bWon = false;
    for (auto _ : state) {
        state.PauseTiming();
        w.dlg.m_game.m_bRunning = 1;
        w.dlg.SaveUnfinishedGame();
        w.dlg.m_game.m_bRunning = 0;
        bWon = !bWon;
        state.ResumeTiming();
        w.dlg.RecordGameResult(bWon);
    }
    if (!w.host.m_boxes.empty()) state.SkipWithError(w.host.m_boxes.front().text.c_str());
}
BENCHMARK(BM_GameEndBooking)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole end of a won or lost game of 200 balls, as the winning click leads to it: the
// booking (three player files and the saved game's removal) with the game added to the
// player's history, in one change; for a registry of range(0) logins and a history of
// range(1) kept games.
void BM_GameEnd(benchmark::State& state) {
    DataFolder folder;
    const int nLogins = static_cast<int>(state.range(0));
    const int nKept = static_cast<int>(state.range(1));
    {
        players::CPlayerRegistry reg = players::FirstRunRegistry();
        const std::string code = *players::HashPassword("pw", players::CheapestCost());
        for (int i = 1; i <= nLogins; ++i) {
            reg.names.push_back("p" + std::to_string(i));
            reg.codes.push_back(code);
            CPlayerResults r;
            r.m_nTotalPoints = (i * 7919) % 8000;
            r.m_nRatingRow = 1000000;
            reg.results.push_back(r);
        }
        players::RebuildTable(reg);
        platform::WriteFileWhole(players::kResultsFile, players::EncodeResults(reg.results));
        platform::WriteFileWhole(players::kNamesFile, players::EncodeStrings(reg.names));
        platform::WriteFileWhole(players::kCodesFile, players::EncodeStrings(reg.codes));
        platform::WriteFileWhole(players::kPlayersFile, players::EncodeStrings(reg.players));
        platform::WriteFileWhole(players::kRatingsFile, players::EncodeRatings(reg.ratings));
        players::CKeptGame kept;
        kept.nWidth = kept.nHeight = 21;
        kept.result = players::EGameResult::Won;
        const auto side = NoFiveCells(21);
        for (size_t k = 0; k < 60; ++k)
            kept.balls.push_back({side[k % 2][k / 2].first, side[k % 2][k / 2].second, k % 2 == 0 ? 1 : 0, 0});
        std::vector<uint8_t> history = players::EncodeHistoryHeader("p1");
        const std::vector<uint8_t> record = players::EncodeHistoryRecord(kept);
        for (int k = 0; k < nKept; ++k) history.insert(history.end(), record.begin(), record.end());
        platform::WriteFileWhole(players::HistoryPath(1), history);
    }
    CBoardDlg dlg;
    CFakeHost host(&dlg);
    dlg.m_passwordCost = players::CheapestCost();
    dlg.OnInitDialog();
    ScriptLoginDialog(host, "p1", "pw");
    dlg.OnVeteran();
    if (dlg.m_nPlayer != 1) state.SkipWithError("not logged in");
    bool bWon = false;
    for (auto _ : state) {
        state.PauseTiming();
        dlg.m_game = Game();
        dlg.m_anBallTimes.assign(200, 0);
        dlg.SaveUnfinishedGame();
        dlg.m_game.m_bRunning = 0;
        bWon = !bWon;
        state.ResumeTiming();
        dlg.RecordGameResult(bWon);
    }
    if (!host.m_boxes.empty()) state.SkipWithError(host.m_boxes.front().text.c_str());
}
BENCHMARK(BM_GameEnd)
    ->Args({1, 100})
    ->Args({1000, 100})
    ->Args({65532, 100})
    ->Args({1, 10000})
    ->Args({65532, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A start over a 100 MB ListNames.RES of empty strings (a hole, so nothing is written to make
// it): refused by its size, kept aside, the list started afresh.
void BM_StartOverOversizedNames(benchmark::State& state) {
    DataFolder folder;
    { PlayerWindow w; }
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(players::kDataFolder);
        { PlayerWindow w; }
        const std::vector<uint8_t> head = {0xFF, 0xFF, 0xFA, 0xFF, 0xFF, 0x05};
        platform::WriteFileWhole(players::kNamesFile, head);
        std::filesystem::resize_file(players::kNamesFile, 100u << 20);
        state.ResumeTiming();
        CBoardDlg dlg;
        CFakeHost host(&dlg);
        dlg.OnInitDialog();
        if (host.m_boxes.size() != 1) state.SkipWithError("not reported");
    }
}
BENCHMARK(BM_StartOverOversizedNames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
