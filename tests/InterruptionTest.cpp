// Every change of the data folder interrupted at each of its operations in turn, by a failure
// and by a kill: a fresh start then finds the whole state before the change or after it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>

#include "PlayersFixture.h"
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
    const char* strStartSays = "начат заново";  // what such a start says it did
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
     [](Interruption& t) { t.Start(); }, true},
    {"TableRebuilt",
     [](Interruption& t) {
         t.Register("anna", "a");
         PlayOneBall(t, 5, 5);
         t.Window().SaveUnfinishedGame();
         Bytes ratings = FileBytes(players::kRatingsFile);
         ratings.pop_back();
         ASSERT_TRUE(platform::WriteFileWhole(players::kRatingsFile, ratings));
     },
     [](Interruption& t) { t.Start(); }, true, "построена заново"},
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
    const FolderState before = ReadFolder();
    platform::ResetFaultCount();
    Change();
    const long nOps = platform::FaultCount();
    bool bFresh = false;  // a reset says what it did
    for (const auto& text : BoxTexts()) bFresh = bFresh || text.find(GetParam().strStartSays) != std::string::npos;
    EXPECT_EQ(bFresh, GetParam().bRestarts);
    Start();
    const FolderState after = ReadFolder();
    ASSERT_NE(before, after);
    ASSERT_GT(nOps, 0);

    for (long n = 1; n <= nOps; ++n)
        for (const auto mode : {platform::FaultMode::Fail, platform::FaultMode::Kill}) {
            const std::string at = std::string(mode == platform::FaultMode::Kill ? "kill" : "fail") + " at " +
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
                platform::SetFault(n, mode, ENOSPC);
                Change();
                platform::ClearFault();
                bReported = !Host().m_boxes.empty();
                if (!GetParam().bRestarts) memory = Dlg().Registry();
            }
            Start();
            const FolderState now = ReadFolder();
            EXPECT_TRUE(now == before || now == after) << at << ": " << Describe(now);
            if (mode == platform::FaultMode::Fail && !GetParam().bRestarts) {
                // What the window went on with is what the files hold.
                EXPECT_EQ(memory, Dlg().Registry()) << at;
                if (now == before) {
                    EXPECT_TRUE(bReported) << at << ": a change that did not happen is reported";
                }
            }
            // A reset's box comes before its journal goes, in the last two operations: a kill
            // there comes after the box.
            if (GetParam().bRestarts && !(mode == platform::FaultMode::Kill && n > nOps - 2)) {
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
