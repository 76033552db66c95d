// A damaged history costs only its damaged records, and the original is kept; a committed
// journal is completed whole or dropped whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "PlayersFixture.h"
#include "players/History.h"
#include "players/Journal.h"
#include "players/Unfinished.h"

namespace {

using namespace players_test;
using players::CKeptBall;
using players::CKeptGame;

const std::string kPath = "GamesFiles/History 1";

bool Mentions(const std::vector<std::string>& texts, const std::string& what) {
    for (const auto& t : texts)
        if (t.find(what) != std::string::npos) return true;
    return false;
}

CKeptGame Game(int n, int64_t date) {
    CKeptGame g;
    g.nLevel = 1;
    g.result = players::EGameResult::Won;
    g.nDate = date;
    for (int k = 0; k < n; ++k) g.balls.push_back(CKeptBall{k / 2, k % 2 == 0 ? 3 : 9, k % 2 == 0 ? 1 : 0, 100 * k});
    return g;
}

struct Damage {
    const char* name;
    // Spoils the record that starts at offset at (its length field) in the file.
    void (*spoil)(Bytes& file, size_t at);
};

const Damage kDamages[] = {
    {"checksum", [](Bytes& f, size_t at) { f[at + 8 + 20] ^= 0x01; }},  // a byte of the date
    {"length", [](Bytes& f, size_t at) { f[at + 3] = 0x7F; }},          // far beyond the file
    {"length within", [](Bytes& f, size_t at) { f[at] += 7; }},         // one ball longer
    {"impossible game",
     [](Bytes& f, size_t at) {
         // The second ball on the first one's cell, the checksum made to match.
         CKeptGame g = Game(7, 0);
         g.balls[2].x = g.balls[0].x;
         g.balls[2].y = g.balls[0].y;
         const Bytes r = players::EncodeHistoryRecord(g);
         const Bytes good = players::EncodeHistoryRecord(Game(7, 0));
         ASSERT_EQ(r.size(), good.size());
         std::copy(r.begin(), r.end(), f.begin() + static_cast<long>(at));
     }},
};

class DamagedHistory : public BoardFixture {
protected:
    // The header and five games of 7 balls; offsets of each record.
    Bytes Whole(std::vector<size_t>& at) {
        Bytes file = players::EncodeHistoryHeader("anna");
        for (int k = 0; k < 5; ++k) {
            at.push_back(file.size());
            const Bytes r = players::EncodeHistoryRecord(Game(7, 0));
            file.insert(file.end(), r.begin(), r.end());
        }
        return file;
    }
};

// Each kind of damage at each record: the other four are read, and the next game keeps them,
// the file as it was kept aside first.
TEST_F(DamagedHistory, CostsOnlyTheDamagedRecordAndTheOriginalIsKept) {
    for (const Damage& d : kDamages)
        for (size_t k = 0; k < 5; ++k) {
            SCOPED_TRACE(std::string(d.name) + " at record " + std::to_string(k));
            std::filesystem::remove_all("GamesFiles/History 1.damaged");
            std::vector<size_t> at;
            Bytes file = Whole(at);
            d.spoil(file, at[k]);
            PutFile(kPath, file);
            players::ForgetHistoryFiles();
            const players::CHistory h = players::ReadHistory(kPath);
            EXPECT_EQ(h.games.size(), 4u);
            EXPECT_EQ(h.nDamaged, 1u);
            players::CHistoryAppend done;
            ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(9, 42), &done));
            EXPECT_EQ(done.kept, players::CHistoryAppend::Kept::Damaged);
            EXPECT_EQ(done.strKeepAs, kPath + ".damaged");
            EXPECT_EQ(FileBytes(kPath + ".damaged"), file);
            const players::CHistory after = players::ReadHistory(kPath);
            ASSERT_EQ(after.games.size(), 5u);
            EXPECT_EQ(after.nDamaged, 0u);
            EXPECT_EQ(after.games.back(), Game(9, 42));
            // Nothing more to keep: the next game goes on the end.
            ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(5, 43), &done));
            EXPECT_EQ(done.kept, players::CHistoryAppend::Kept::None);
            EXPECT_EQ(players::ReadHistory(kPath).games.size(), 6u);
        }
}

TEST_F(DamagedHistory, AnotherVersionOrHeaderIsKeptWholeAndStartsAfresh) {
    std::vector<size_t> at;
    for (const size_t byte : {size_t{6}, size_t{10}}) {  // the version, a letter of the login
        SCOPED_TRACE(byte);
        std::filesystem::remove_all("GamesFiles/History 1.damaged");
        Bytes file = Whole(at);
        file[byte] ^= 0x02;
        PutFile(kPath, file);
        players::ForgetHistoryFiles();
        EXPECT_EQ(players::ReadHistory(kPath).state, players::FileState::Damaged);
        players::CHistoryAppend done;
        ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(9, 42), &done));
        EXPECT_EQ(done.kept, players::CHistoryAppend::Kept::DamagedWhole);
        EXPECT_EQ(FileBytes(kPath + ".damaged"), file);
        EXPECT_EQ(players::ReadHistory(kPath).games, std::vector<CKeptGame>{Game(9, 42)});
    }
}

TEST_F(DamagedHistory, AHardLinkIsMovedAsideNeverWrittenThrough) {
    std::vector<size_t> at;
    const Bytes file = Whole(at);
    PutFile("elsewhere", file);
    std::filesystem::create_hard_link("elsewhere", kPath);
    players::CHistoryAppend done;
    ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(9, 42), &done));
    EXPECT_EQ(done.kept, players::CHistoryAppend::Kept::Obstacle);
    EXPECT_EQ(FileBytes("elsewhere"), file);
    EXPECT_EQ(players::ReadHistory(kPath).games.size(), 6u) << "its games carried over";
    EXPECT_EQ(std::filesystem::hard_link_count(kPath), 1u);
}

// The window tells it once, and the game goes into the history with its booking.
TEST_F(DamagedHistory, TheWindowTellsItOnce) {
    Register("anna", "a");
    std::vector<size_t> at;
    Bytes file = Whole(at);
    kDamages[0].spoil(file, at[2]);
    PutFile(kPath, file);
    for (int game = 0; game < 2; ++game) {
        Dlg().StartNewGame();
        for (int k = 0; k < 5; ++k) {
            Dlg().m_game.PlayBall(k, 2, true);
            if (k < 4) Dlg().m_game.PlayBall(k, 8, false);
        }
        Dlg().m_game.m_bRunning = 0;
        Dlg().RecordGameResult(true);
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Файл GamesFiles/History 1 повреждён и сохранён как GamesFiles/History 1.damaged; "
                              "прочитанные из него партии остались в истории, повреждённые записи пропущены."}));
    EXPECT_EQ(players::ReadHistory(kPath).games.size(), 6u);
    EXPECT_EQ(FileBytes(kPath + ".damaged"), file);
}

// A reset of the player files keeps the histories aside with them: the next player under the
// number inherits no games.
TEST_F(DamagedHistory, AResetKeepsTheHistoriesAside) {
    Register("anna", "a");
    ASSERT_TRUE(players::AppendToHistory(kPath, "anna", Game(9, 42)));
    Bytes names = FileBytes(players::kNamesFile);
    names.pop_back();
    PutFile(players::kNamesFile, names);
    Start();
    EXPECT_FALSE(platform::FileExists(kPath));
    EXPECT_EQ(players::ReadHistory(kPath + ".old").games.size(), 1u);
}

// ---- A committed journal whose staged file is missing, not a plain file or damaged.

enum class Spoil { Missing, Folder, Damaged, Shorter };

class StagedFiles : public BoardFixture {
protected:
    // boris's registration committed, none of its files replaced yet.
    std::vector<std::string> StageRegistration(int nVersion) {
        Register("anna", "a");
        EndGame();
        for (const auto* f : kFiles) m_old[*f] = FileBytes(*f);
        Register("boris", "b");
        EndGame();
        std::vector<players::CJournalStep> steps;
        std::vector<std::string> staged;
        for (const auto* f : kFiles) {
            const Bytes bytes = FileBytes(*f);
            std::string tmp;
            EXPECT_TRUE(platform::WriteTemporaryFile(*f, bytes, tmp));
            staged.push_back(tmp);
            players::CJournalStep step{players::CJournalStep::Replace, tmp.substr(tmp.rfind('/') + 1), f->substr(11)};
            if (nVersion == 2) {
                step.nSize = bytes.size();
                step.data = players::Fingerprint(bytes);
            }
            steps.push_back(step);
            PutFile(*f, m_old[*f]);
        }
        PutFile(players::kJournalFile, players::EncodeJournal(steps, {}, nVersion));
        return staged;
    }
    void ExpectAsBefore(const std::string& at) {
        for (const auto* f : kFiles) EXPECT_EQ(FileBytes(*f), m_old[*f]) << at << ": " << *f;
        EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{players::kTotalsName, "anna"})) << at;
        EXPECT_FALSE(platform::FileExists(players::kJournalFile)) << at;
        for (const auto& name : FolderNames()) EXPECT_FALSE(platform::IsTemporaryName(name)) << at << ": " << name;
    }
    const std::string* const kFiles[5] = {&players::kResultsFile, &players::kNamesFile, &players::kCodesFile,
                                          &players::kPlayersFile, &players::kRatingsFile};
    std::map<std::string, Bytes> m_old;
};

TEST_F(StagedFiles, AnyStagedFileMissingOrWrongDropsTheChangeWhole) {
    for (const int version : {2, 1})
        for (size_t k = 0; k < 5; ++k)
            for (const Spoil spoil : {Spoil::Missing, Spoil::Folder, Spoil::Damaged, Spoil::Shorter}) {
                // The earlier kind of journal records no bytes: only a missing or odd file shows.
                if (version == 1 && (spoil == Spoil::Damaged || spoil == Spoil::Shorter)) continue;
                // Nor can it tell the first staged file gone from the first file replaced: that is
                // completed as it always was.
                if (version == 1 && k == 0 && spoil == Spoil::Missing) continue;
                const std::string at = "version " + std::to_string(version) + ", staged file " + std::to_string(k) +
                                       ", case " + std::to_string(static_cast<int>(spoil));
                std::filesystem::remove_all("GamesFiles");
                ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
                Start();
                const std::vector<std::string> staged = StageRegistration(version);
                Bytes bytes = FileBytes(staged[k]);
                switch (spoil) {
                    case Spoil::Missing: std::filesystem::remove(staged[k]); break;
                    case Spoil::Folder:
                        std::filesystem::remove(staged[k]);
                        std::filesystem::create_directory(staged[k]);
                        break;
                    case Spoil::Damaged:
                        bytes[bytes.size() / 2] ^= 0x10;
                        PutFile(staged[k], bytes);
                        break;
                    case Spoil::Shorter:
                        bytes.pop_back();
                        PutFile(staged[k], bytes);
                        break;
                }
                Start();
                ExpectAsBefore(at);
                EXPECT_TRUE(Mentions(BoxTexts(), "отменено целиком")) << at;
                Start();
                ExpectAsBefore(at);
                EXPECT_TRUE(Host().m_boxes.empty()) << at;
                LogIn("anna", "a");
                EXPECT_EQ(Dlg().m_nPlayer, 1) << at;
            }
}

TEST_F(StagedFiles, AWholeChangeOfEitherKindIsCompleted) {
    for (const int version : {2, 1}) {
        std::filesystem::remove_all("GamesFiles");
        ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
        Start();
        StageRegistration(version);
        Start();
        EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{players::kTotalsName, "anna", "boris"})) << version;
        EXPECT_TRUE(Host().m_boxes.empty()) << version;
    }
}

// ---- The ratings rebuild keeps the results file it rewrites.

TEST_F(StagedFiles, TheRebuildKeepsTheResultsItRewrites) {
    Register("anna", "a");
    EndGame();
    std::vector<CPlayerResults> results;
    ASSERT_EQ(players::ReadResultsFile(players::kResultsFile, results), players::FileState::Loaded);
    results[1].m_nRatingRow = 500;  // out of the table
    const Bytes bad = players::EncodeResults(results);
    PutFile(players::kResultsFile, bad);
    Start();
    EXPECT_TRUE(Mentions(BoxTexts(), "построена заново")) << BoxTexts().front();
    EXPECT_EQ(FileBytes(players::kResultsFile + ".damaged"), bad);
    EXPECT_NE(FileBytes(players::kResultsFile), bad);
    LogIn("anna", "a");
    EXPECT_EQ(Dlg().m_nPlayer, 1);
}

}  // namespace
