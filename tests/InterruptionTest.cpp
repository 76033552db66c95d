// Every change of the data folder interrupted at each of its operations in turn, by a kill and
// by the disk's common errors: a fresh start then finds the whole state before the change or
// after it. Then the sequences after such a fault: the next game, the close, the next starts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>

#include "PlayersFixture.h"
#include "players/History.h"
#include "players/Journal.h"
#include "players/Unfinished.h"

namespace {

using namespace players_test;

// The folder's files and their bytes; password hashes (salted, different on every run) are
// shown only as hashes.
using FolderState = std::map<std::string, Bytes>;

FolderState ReadFolder() {
    FolderState out;
    for (const auto& name : FolderNames()) {
        Bytes bytes = FileBytes("GamesFiles/" + name);
        std::vector<std::string> codes;
        if (name.rfind("ListCodes.RES", 0) == 0 && players::ParseStrings(bytes, codes)) {
            for (auto& c : codes)
                if (!players::IsPlainTextCode(c)) c = "<hash>";
            bytes = players::EncodeStrings(codes);
        }
        out[name] = bytes;
    }
    return out;
}

// The finished games a history keeps, which the booking's change writes with it.
std::pair<FolderState, FolderState> SplitHistories(const FolderState& s) {
    std::pair<FolderState, FolderState> out;
    for (const auto& [name, bytes] : s) (players::IsHistoryName(name) ? out.second : out.first)[name] = bytes;
    return out;
}

std::string Describe(const FolderState& s) {
    std::string out;
    for (const auto& [name, bytes] : s) out += name + "(" + std::to_string(bytes.size()) + ") ";
    return out;
}

struct Operation {
    const char* name;
    // Builds the state before the change (files and window), then makes the change.
    std::function<void(class Interruption&)> prepare, change;
    bool bRestarts = false;                     // the change is a start of the program
    bool bResets = false;                       // ... one that says it made the files anew
    const char* strStartSays = "начат заново";  // what it says
};
void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

class Interruption : public BoardFixture, public ::testing::WithParamInterface<Operation> {
public:
    using BoardFixture::EndGame;
    using BoardFixture::LogIn;
    using BoardFixture::Register;
    using BoardFixture::Start;
    CBoardDlg& Window() { return Dlg(); }

protected:
    // A new folder holding the state before the change.
    void Prepare() {
        m_host.reset();
        m_dlg.reset();
        std::filesystem::remove_all("GamesFiles");
        Start();
        GetParam().prepare(*this);
        Host().ClearRecords();
        if (GetParam().bRestarts) {
            m_host.reset();
            m_dlg.reset();  // the change starts a window of its own
        }
    }
    void Change() { GetParam().change(*this); }
};

void PlayOneBall(Interruption& t, int x, int y) { t.Window().m_game.PlayBall(x, y, true); }

const std::string* const kPlayerFiles[] = {&players::kResultsFile, &players::kNamesFile, &players::kCodesFile,
                                           &players::kPlayersFile, &players::kRatingsFile};

// A registration of boris as a committed journal none of whose steps is done yet: what a
// fault right after the commit point leaves.
template <class Fixture>
void StagePendingRegistration(Fixture& t) {
    std::map<std::string, Bytes> old;
    for (const auto* path : kPlayerFiles) old[*path] = FileBytes(*path);
    t.Register("boris", "b");
    t.EndGame();
    std::vector<players::CJournalStep> steps;
    for (const auto* path : kPlayerFiles) {
        std::string tmp;
        ASSERT_TRUE(platform::WriteTemporaryFile(*path, FileBytes(*path), tmp));
        steps.push_back({players::CJournalStep::Replace, tmp.substr(tmp.rfind('/') + 1), path->substr(11)});
        PutFile(*path, old[*path]);
    }
    PutFile(players::kJournalFile, players::EncodeJournal(steps, {}));
}

const Operation kOperations[] = {
    {"Registration",
     [](Interruption& t) {
         t.Register("anna", "a");
         t.EndGame();
     },
     [](Interruption& t) { t.Register("boris", "b"); }},
    {"WonGameBooked",
     [](Interruption& t) {
         t.Register("anna", "a");
         PlayOneBall(t, 3, 3);
         t.Window().SaveUnfinishedGame();
         t.Window().m_game.m_bRunning = 0;
     },
     [](Interruption& t) { t.Window().RecordGameResult(true); }},
    {"WonGameBookedOverADamagedHistory",
     [](Interruption& t) {
         t.Register("anna", "a");
         for (int k = 0; k < 2; ++k) {
             t.Window().StartNewGame();
             PlayOneBall(t, k, 1);
             t.Window().m_game.m_bRunning = 0;
             t.Window().RecordGameResult(true);
         }
         // The first game's checksum spoilt: the booking keeps the file aside and rewrites it.
         Bytes history = FileBytes(players::HistoryPath(1));
         history[history.size() - 2 * 41 + 30] ^= 1;
         ASSERT_TRUE(platform::WriteFileWhole(players::HistoryPath(1), history));
         t.Window().StartNewGame();
         PlayOneBall(t, 3, 3);
         t.Window().SaveUnfinishedGame();
         t.Window().m_game.m_bRunning = 0;
     },
     [](Interruption& t) { t.Window().RecordGameResult(true); }},
    {"LostSeriesBooked",
     [](Interruption& t) {
         t.Register("anna", "a");
         t.Window().m_game.m_bRunning = 0;
         t.Window().RecordGameResult(true);  // 10 points, so that the losses take some
         t.Window().RecordGameResult(false);
         t.Window().RecordGameResult(false);
         PlayOneBall(t, 4, 4);
         t.Window().SaveUnfinishedGame();
     },
     [](Interruption& t) { t.Window().RecordGameResult(false); }},
    {"PasswordUpgradedAtLogin",
     [](Interruption& t) {
         t.Register("anna", "a");
         t.EndGame();
         // An older file's plain-text password.
         std::vector<std::string> codes = t.Window().m_aCodes;
         codes[1] = "a";
         ASSERT_TRUE(platform::WriteFileWhole(players::kCodesFile, players::EncodeStrings(codes)));
         t.Start();
     },
     [](Interruption& t) { t.LogIn("anna", "a"); }},
    {"Reset",
     [](Interruption& t) {
         t.Register("anna", "a");
         PlayOneBall(t, 5, 5);
         t.Window().SaveUnfinishedGame();
         // Not ListCodes: a damaged copy of it would keep its salted hashes unreadable here.
         Bytes names = FileBytes(players::kNamesFile);
         names.pop_back();
         ASSERT_TRUE(platform::WriteFileWhole(players::kNamesFile, names));
     },
     [](Interruption& t) { t.Start(); }, true, true},
    {"TableRebuilt",
     [](Interruption& t) {
         t.Register("anna", "a");
         PlayOneBall(t, 5, 5);
         t.Window().SaveUnfinishedGame();
         Bytes ratings = FileBytes(players::kRatingsFile);
         ratings.pop_back();
         ASSERT_TRUE(platform::WriteFileWhole(players::kRatingsFile, ratings));
     },
     [](Interruption& t) { t.Start(); }, true, true, "построена заново"},
    {"RecoveryAtStart",
     [](Interruption& t) {
         t.Register("anna", "a");
         t.EndGame();
         StagePendingRegistration(t);
     },
     [](Interruption& t) { t.Start(); }, true},
    {"MoveSaved",
     [](Interruption& t) {
         t.Register("anna", "a");
         PlayOneBall(t, 6, 6);
         t.Window().SaveUnfinishedGame();
         PlayOneBall(t, 7, 7);
     },
     [](Interruption& t) { t.Window().SaveUnfinishedGame(); }},
};

TEST_P(Interruption, LeavesTheStateBeforeOrAfterAtEveryOperation) {
    Prepare();
    const auto [before, beforeKept] = SplitHistories(ReadFolder());
    platform::ResetFaultCount();
    Change();
    const long nOps = platform::FaultCount();
    bool bFresh = false;  // a reset says what it did
    for (const auto& text : BoxTexts()) bFresh = bFresh || text.find(GetParam().strStartSays) != std::string::npos;
    EXPECT_EQ(bFresh, GetParam().bResets);
    Start();
    const auto [after, afterKept] = SplitHistories(ReadFolder());
    ASSERT_NE(before, after);
    ASSERT_GT(nOps, 0);

    for (long n = 1; n <= nOps; ++n)
        for (const int error : {0, ENOSPC, EIO, EACCES}) {
            const auto mode = error == 0 ? platform::FaultMode::Kill : platform::FaultMode::Fail;
            const std::string at = (error == 0 ? std::string("kill") : "fail " + std::to_string(error)) + " at " +
                                   std::to_string(n) + " of " + std::to_string(nOps);
            Prepare();
            bool bReported = false;
            players::CPlayerRegistry memory;
            if (mode == platform::FaultMode::Kill) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    platform::SetFault(n, mode);
                    Change();
                    ::_exit(0);  // not killed: the count was wrong
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;
            } else {
                platform::SetFault(n, mode, error);
                Change();
                platform::ClearFault();
                bReported = !Host().m_boxes.empty();
                if (!GetParam().bRestarts) memory = Dlg().Registry();
            }
            Start();
            const auto [now, nowKept] = SplitHistories(ReadFolder());
            EXPECT_TRUE(now == before || now == after) << at << ": " << Describe(now);
            // A game is kept whole or not at all, and only with its booking.
            EXPECT_TRUE(nowKept == beforeKept || nowKept == afterKept) << at;
            // The history takes the game in the booking's change: the two move together.
            if (beforeKept != afterKept) {
                EXPECT_EQ(now == after, nowKept == afterKept) << at;
            }
            // A fault of the disk is never taken for damage to the files.
            if (!GetParam().bResets) {
                for (const auto& text : BoxTexts())
                    EXPECT_EQ(text.find("повреждён"), std::string::npos) << at << ": " << text;
            }
            if (mode == platform::FaultMode::Fail && !GetParam().bRestarts) {
                // What the window went on with is what the files hold.
                EXPECT_EQ(memory, Dlg().Registry()) << at;
                if (now == before) {
                    EXPECT_TRUE(bReported) << at << ": a change that did not happen is reported";
                }
            }
            // A reset's box comes before its journal goes, in the last two operations: a kill
            // there comes after the box.
            if (GetParam().bResets && !(mode == platform::FaultMode::Kill && n > nOps - 2)) {
                bool bShown = false;
                for (const auto& text : BoxTexts())
                    bShown = bShown || text.find(GetParam().strStartSays) != std::string::npos;
                EXPECT_TRUE(bShown || bReported) << at;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Players, Interruption, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using namespace players_test;

std::map<std::string, Bytes> PlayerFiles() {
    std::map<std::string, Bytes> out;
    for (const auto* path : kPlayerFiles) out[*path] = FileBytes(*path);
    // Password hashes are salted: compared by what they let in, not by their bytes.
    std::vector<std::string> codes;
    if (players::ParseStrings(out[players::kCodesFile], codes)) {
        for (auto& c : codes) c = players::IsPlainTextCode(c) ? c : "<hash>";
        out[players::kCodesFile] = players::EncodeStrings(codes);
    }
    return out;
}

bool NoLeftovers() {
    for (const auto& n : FolderNames())
        if (platform::IsTemporaryName(n) || n.rfind("Players.journal", 0) == 0 ||
            n.find(".damaged") != std::string::npos)
            return false;
    return true;
}

class AfterAFault : public BoardFixture {
public:
    using BoardFixture::EndGame;
    using BoardFixture::Register;
    using BoardFixture::Start;

protected:
    void Fresh() {
        m_host.reset();
        m_dlg.reset();
        std::filesystem::remove_all("GamesFiles");
        Start();
    }
    // anna with a won game about to be booked, its saved game on disk.
    void BeforeBooking() {
        Fresh();
        Register("anna", "a");
        Dlg().m_game.PlayBall(3, 3, true);
        Dlg().SaveUnfinishedGame();
        Dlg().m_game.m_bRunning = 0;
        Host().ClearRecords();
    }
    // A new game, two moves saved, the close and two starts; the game's bytes at the close.
    Bytes NextGameClosedAndTwoStarts() {
        Dlg().StartNewGame();
        Dlg().m_game.PlayBall(5, 5, true);
        Dlg().SaveUnfinishedGame();
        Dlg().m_game.PlayBall(6, 6, true);
        Dlg().SaveUnfinishedGame();
        const Bytes game = players::EncodeGame(Dlg().m_game);
        Dlg().OnClose();
        Start();
        Start();
        return game;
    }
};

// A booking that fails at any operation, a commit point's aftermath included: the next game's
// saves first complete it, so its removal of the booked game never takes the newer one.
TEST_F(AfterAFault, InABookingTheNextGameIsKeptAndTheBookingWholeOrNotMade) {
    BeforeBooking();
    const auto before = PlayerFiles();
    platform::ResetFaultCount();
    Dlg().RecordGameResult(true);
    const long nOps = platform::FaultCount();
    const auto after = PlayerFiles();
    ASSERT_NE(before, after);
    ASSERT_GT(nOps, 3);

    for (long n = 1; n <= nOps; ++n)
        for (const int error : {ENOSPC, EIO, EACCES}) {
            const std::string at =
                "fail " + std::to_string(error) + " at " + std::to_string(n) + " of " + std::to_string(nOps);
            BeforeBooking();
            platform::SetFault(n, platform::FaultMode::Fail, error);
            Dlg().RecordGameResult(true);
            platform::ClearFault();
            const Bytes game = NextGameClosedAndTwoStarts();
            const auto now = PlayerFiles();
            EXPECT_TRUE(now == before || now == after) << at;
            EXPECT_EQ(FileBytes(players::UnfinishedPath(1)), game) << at << ": the newest game is kept";
            EXPECT_TRUE(NoLeftovers()) << at;
            EXPECT_TRUE(Host().m_boxes.empty()) << at << ": " << (Host().m_boxes.empty() ? "" : BoxTexts()[0]);
        }
}

// The games booked for anna (won and lost) and the decided games her history keeps.
std::pair<int, int> BookedAndKept(const CBoardDlg& dlg) {
    int booked = 0;
    if (dlg.m_aResults.size() > 1)
        for (const auto& level : dlg.m_aResults[1].m_aGames) booked += level[0] + level[1];
    int kept = 0;
    for (const auto& g : players::ReadHistory(players::HistoryPath(1)).games)
        kept += g.result == players::EGameResult::Won || g.result == players::EGameResult::Lost;
    return {booked, kept};
}

// A booking with a history of two games, killed or failed at each of its operations: the
// history and the results agree after it, after the next start, and after the game is taken up
// again (when its booking was lost) and won.
TEST_F(AfterAFault, InABookingWithAHistoryTheHistoryAndTheResultsAgreeThroughout) {
    const auto prepare = [&] {
        Fresh();
        Register("anna", "a");
        for (int k = 0; k < 2; ++k) {
            Dlg().StartNewGame();
            Dlg().m_game.PlayBall(k, 1, true);
            Dlg().m_game.m_bRunning = 0;
            Dlg().RecordGameResult(k == 0);
        }
        Dlg().StartNewGame();
        Dlg().m_game.PlayBall(3, 3, true);
        Dlg().SaveUnfinishedGame();
        Dlg().m_game.m_bRunning = 0;
        Host().ClearRecords();
    };
    prepare();
    platform::ResetFaultCount();
    Dlg().RecordGameResult(true);
    const long nOps = platform::FaultCount();
    ASSERT_EQ(BookedAndKept(Dlg()), std::make_pair(3, 3));
    ASSERT_GT(nOps, 3);
    for (long n = 1; n <= nOps; ++n)
        for (const int error : {0, EIO, ENOSPC}) {
            const std::string at = (error == 0 ? std::string("kill") : "fail " + std::to_string(error)) + " at " +
                                   std::to_string(n) + " of " + std::to_string(nOps);
            prepare();
            if (error == 0) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    platform::SetFault(n, platform::FaultMode::Kill);
                    Dlg().RecordGameResult(true);
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFSIGNALED(status)) << at;
            } else {
                platform::SetFault(n, platform::FaultMode::Fail, error);
                Dlg().RecordGameResult(true);
                platform::ClearFault();
                const auto [booked, kept] = BookedAndKept(Dlg());
                EXPECT_LE(kept, booked + 1) << at;
            }
            Start();
            auto [booked, kept] = BookedAndKept(Dlg());
            EXPECT_EQ(booked, kept) << at << " after the start";
            LogIn("anna", "a");
            ASSERT_EQ(Dlg().m_nPlayer, 1) << at;
            if (booked == 2) {
                // Not booked: the game is taken up again and won.
                EXPECT_EQ(Dlg().m_game.m_aPlayerMoves.size(), 1u) << at;
                Dlg().m_game.m_bRunning = 0;
                Dlg().RecordGameResult(true);
            }
            std::tie(booked, kept) = BookedAndKept(Dlg());
            EXPECT_EQ(booked, 3) << at;
            EXPECT_EQ(kept, 3) << at;
            Start();
            EXPECT_EQ(BookedAndKept(Dlg()), std::make_pair(3, 3)) << at;
        }
}

// A start whose completion of a pending journal fails once: it tries again, so nothing is
// reset; a change and another start then find both changes whole.
TEST_F(AfterAFault, InTheStartsRecoveryIsRetriedAndTheNextChangeGoesOnTop) {
    const auto prepare = [&] {
        Fresh();
        Register("anna", "a");
        EndGame();
        StagePendingRegistration(*this);
    };
    prepare();
    platform::ResetFaultCount();
    Start();
    const long nOps = platform::FaultCount();
    ASSERT_GT(nOps, 5);
    const std::vector<std::string> both = {players::kTotalsName, "anna", "boris", "carl"};

    for (long n = 1; n <= nOps; ++n)
        for (const int error : {ENOSPC, EIO, EACCES}) {
            const std::string at =
                "fail " + std::to_string(error) + " at " + std::to_string(n) + " of " + std::to_string(nOps);
            prepare();
            platform::SetFault(n, platform::FaultMode::Fail, error);
            Start();
            platform::ClearFault();
            EXPECT_TRUE(Host().m_boxes.empty()) << at;
            Register("carl", "c");
            EndGame();
            Start();
            EXPECT_EQ(Dlg().m_aNames, both) << at;
            EXPECT_TRUE(players::CheckRegistry(Dlg().Registry()).empty()) << at;
            EXPECT_TRUE(Host().m_boxes.empty()) << at;
            EXPECT_TRUE(NoLeftovers()) << at;
        }
}

// A disk that stays broken through the whole start: one message, the pending change shown as it
// will be, nothing reset, moved or written that session; the next start completes it.
TEST_F(AfterAFault, ARecoveryThatCannotBeDoneHoldsEveryChangeUntilTheNextStart) {
    Register("anna", "a");
    EndGame();
    StagePendingRegistration(*this);
    const auto names = FolderNames();
    platform::SetFault(1, platform::FaultMode::Fail, EIO, 1000000);
    Start();
    platform::ClearFault();
    ASSERT_EQ(Host().m_boxes.size(), 1u);
    EXPECT_EQ(BoxTexts()[0],
              "Не удалось завершить прерванную запись файлов игроков в папке GamesFiles (ошибка "
              "ввода-вывода на диске). Файлы не изменены; до перезапуска игра идёт без записи.");
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{players::kTotalsName, "anna", "boris"}));
    EXPECT_EQ(FolderNames(), names);

    Host().ClearRecords();
    Register("carl", "c");
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Регистрация не сохранена: запись отключена до перезапуска, пока не "
                                        "завершена прерванная запись файлов игроков."}));
    Host().ClearRecords();
    ASSERT_EQ(Dlg().m_aCodes.size(), 3u);
    EXPECT_TRUE(players::PasswordMatches(Dlg().m_aCodes[2], "b")) << Dlg().m_aCodes[2];
    ScriptDialog("boris", "b");
    Dlg().OnVeteran();
    Dlg().m_game.PlayBall(4, 4, true);
    Dlg().SaveUnfinishedGame();
    Dlg().SaveUnfinishedGame();
    EXPECT_EQ(Host().m_boxes.size(), 1u) << "once per game: " << BoxTexts()[0];
    EXPECT_EQ(FolderNames(), names);

    Start();
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{players::kTotalsName, "anna", "boris"}));
    EXPECT_TRUE(NoLeftovers());
}

// A save whose rename is done but whose folder flush fails was written: it says so, not that
// the game was not saved, once per game.
TEST_F(AfterAFault, AFlushThatFailsAfterTheRenameSaysTheGameWasWritten) {
    Register("anna", "a");
    Dlg().m_game.PlayBall(3, 3, true);
    Host().ClearRecords();
    platform::ResetFaultCount();
    Dlg().SaveUnfinishedGame();
    const long nOps = platform::FaultCount();
    Dlg().m_game.PlayBall(4, 4, true);
    for (int k = 0; k < 2; ++k) {
        platform::SetFault(nOps, platform::FaultMode::Fail, EIO);  // the last: the folder's flush
        Dlg().SaveUnfinishedGame();
        platform::ClearFault();
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Игра записана в файл GamesFiles/Unfinished 1, но диск не "
                                                    "подтвердил запись (ошибка ввода-вывода на диске); при сбое "
                                                    "питания она может пропасть."}));
    EXPECT_EQ(FileBytes(players::UnfinishedPath(1)), players::EncodeGame(Dlg().m_game));
}

// A save that finds a pending change which cannot be completed is not made, and says why.
TEST_F(AfterAFault, ASaveThatMustWaitForAPendingChangeIsReportedAsNotSaved) {
    Register("anna", "a");
    EndGame();
    StagePendingRegistration(*this);
    ScriptDialog("anna", "a");
    Dlg().OnVeteran();
    Dlg().m_game.PlayBall(3, 3, true);
    Host().ClearRecords();
    platform::SetFault(1, platform::FaultMode::Fail, ENOSPC, 1000000);
    Dlg().SaveUnfinishedGame();
    platform::ClearFault();
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Игра не сохранена в файл GamesFiles/Unfinished 1: не удалось "
                                        "завершить прерванную запись файлов игроков (на диске нет места)."}));
    EXPECT_FALSE(platform::FileExists(players::UnfinishedPath(1)));
    // The next move completes it first, then saves.
    Dlg().SaveUnfinishedGame();
    EXPECT_EQ(FileBytes(players::UnfinishedPath(1)), players::EncodeGame(Dlg().m_game));
    EXPECT_FALSE(platform::FileExists(players::kJournalFile));
    Start();
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{players::kTotalsName, "anna", "boris"}));
}

// A held booking: its game is not resumed, though its file is still there.
TEST_F(AfterAFault, AHeldBookingsGameIsNotResumed) {
    Register("anna", "a");
    Dlg().m_game.PlayBall(3, 3, true);
    Dlg().SaveUnfinishedGame();
    const Bytes game = FileBytes(players::UnfinishedPath(1));
    std::string staged;
    ASSERT_TRUE(platform::WriteTemporaryFile(players::kResultsFile, FileBytes(players::kResultsFile), staged));
    PutFile(players::kJournalFile,
            players::EncodeJournal({{players::CJournalStep::Replace, staged.substr(11), "ListResults.RES"},
                                    {players::CJournalStep::Remove, "Unfinished 1", players::Fingerprint(game)}},
                                   {}));
    platform::SetFault(1, platform::FaultMode::Fail, EIO, 1000000);
    Start();
    platform::ClearFault();
    ASSERT_EQ(Host().m_boxes.size(), 1u);
    ScriptDialog("anna", "a");
    Dlg().OnVeteran();
    EXPECT_TRUE(Dlg().m_game.m_aPlayerMoves.empty()) << "a new game, not the booked one";
    EXPECT_EQ(FileBytes(players::UnfinishedPath(1)), game);
    Start();
    EXPECT_FALSE(platform::FileExists(players::UnfinishedPath(1)));
}

}  // namespace
