// The five player files: first-run contents, loading, resets that keep old files aside, and
// damaged files that are reported and kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "PlayersFixture.h"
#include "platform/Archive.h"
#include "players/Registry.h"

namespace {

using namespace players_test;
using players::CPlayerRegistry;

const std::vector<std::string> kFiles = {players::kResultsFile, players::kNamesFile, players::kCodesFile,
                                         players::kPlayersFile, players::kRatingsFile};

Bytes Le32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

Bytes StringArrayBytes(const std::vector<std::string>& a) {
    Bytes out = {static_cast<uint8_t>(a.size()), 0};
    for (const auto& s : a) {
        out.push_back(static_cast<uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

const std::vector<std::pair<std::string, uint32_t>> kDefaultRows = {
    {"Dr. Ambrose Quillfeather", 6830},
    {"Otto Brannigan", 5740},
    {"Martin K. Hollis", 5130},
    {"Rosalind T. Carver", 4230},
    {"Barney Wexlerstein", 3650},
    {"Peter Lomax", 2330},
    {"Molly Lomax", 1740},
    {"Cassius the Gardener", 1030},
    {"Dr. Feldmann", 850},
    {"Dr. Ostrander", 530},
    {"Mr. Pennywhistle", 330},
    {"Mrs. Buckleby", 140},
};

class FirstRun : public BoardFixture {};

TEST_F(FirstRun, CreatesExactlyTheFirstRunFiles) {
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"ListCodes.RES", "ListNames.RES", "ListPlayers.RES",
                                                       "ListRatings.RES", "ListResults.RES"}));
    EXPECT_TRUE(Host().m_boxes.empty());

    // Results: a count of one and one image; the header word is the writer's choice.
    Bytes results = FileBytes(players::kResultsFile);
    ASSERT_EQ(results.size(), 170u);
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 0);
    Bytes header(results.begin() + 2, results.begin() + 6);
    EXPECT_NE(header, Bytes(4, 0));
    Bytes image(results.begin() + 6, results.end());
    Bytes expected(164, 0);
    const Bytes minusOne = Le32(-1);
    std::copy(minusOne.begin(), minusOne.end(), expected.begin() + 8);  // m_nGrade at image byte 12
    EXPECT_EQ(image, expected);

    Bytes names = {0x01, 0x00, 0x11};
    for (char c : std::string("Total results.RES")) names.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(FileBytes(players::kNamesFile), names);
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(FileBytes(players::kCodesFile), (Bytes{0x01, 0x00, 0x00}));

    std::vector<std::string> rowNames;
    Bytes ratings = {0x0C, 0x00};
    for (const auto& [name, rating] : kDefaultRows) {
        rowNames.push_back(name);
        const Bytes v = Le32(static_cast<int32_t>(rating));
        ratings.insert(ratings.end(), v.begin(), v.end());
    }
    EXPECT_EQ(FileBytes(players::kPlayersFile), StringArrayBytes(rowNames));
    EXPECT_EQ(FileBytes(players::kRatingsFile), ratings);
    EXPECT_EQ(ratings.size(), 50u);
    EXPECT_EQ(Bytes(ratings.begin(), ratings.begin() + 6), (Bytes{0x0C, 0x00, 0xAE, 0x1A, 0x00, 0x00}));

    EXPECT_EQ(Dlg().m_strName, "Total results.RES");
    EXPECT_EQ(Dlg().m_nPlayer, 0);
    EXPECT_EQ(Dlg().m_aResults[0].m_aSeries[0][0], 0);
    EXPECT_EQ(Dlg().m_aPlayers, rowNames);
}

TEST_F(FirstRun, WithAllFivePresentNoneIsWrittenAndTheyLoad) {
    Register("anna", "pw");
    ASSERT_EQ(Dlg().m_aNames.size(), 2u);
    std::vector<ino_t> inodes;
    std::vector<Bytes> bytes;
    for (const auto& f : kFiles) {
        inodes.push_back(Inode(f));
        bytes.push_back(FileBytes(f));
    }
    Start();
    for (size_t k = 0; k < kFiles.size(); ++k) {
        EXPECT_EQ(Inode(kFiles[k]), inodes[k]) << kFiles[k];
        EXPECT_EQ(FileBytes(kFiles[k]), bytes[k]) << kFiles[k];
    }
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{"Total results.RES", "anna"}));
    EXPECT_EQ(Dlg().m_aPlayers.back(), "anna");
    EXPECT_EQ(Dlg().m_aResults[1].m_nRatingRow, 12);
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(FolderNames().size(), 5u);
}

// Any one file missing resets all five; the four that were there are kept aside, never lost,
// and a second reset never overwrites what the first kept.
class MissingFile : public BoardFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(MissingFile, ResetsAllFiveAndKeepsTheOthersAside) {
    Register("anna", "pw");
    Dlg().OnClose();  // anna's game is kept for her next login
    ASSERT_TRUE(platform::FileExists("GamesFiles/Unfinished 1"));
    const Bytes game = FileBytes("GamesFiles/Unfinished 1");
    const CPlayerRegistry first = players::FirstRunRegistry();
    std::vector<Bytes> before;
    for (const auto& f : kFiles) before.push_back(FileBytes(f));
    const std::string missing = GetParam();
    ASSERT_TRUE(platform::RemoveFile(missing));

    Start();
    EXPECT_EQ(Dlg().m_aNames, first.names);
    EXPECT_EQ(Dlg().m_aPlayers, first.players);
    ASSERT_EQ(Host().m_boxes.size(), 1u);
    EXPECT_NE(Host().m_boxes[0].text.find(missing), std::string::npos);
    EXPECT_EQ(Host().m_boxes[0].caption, "Kelmora");
    EXPECT_EQ(Host().m_boxes[0].type, MB_OK | MB_ICONWARNING);
    for (size_t k = 0; k < kFiles.size(); ++k) {
        if (kFiles[k] == missing) {
            EXPECT_FALSE(platform::FileExists(kFiles[k] + ".old"));
            continue;
        }
        EXPECT_EQ(FileBytes(kFiles[k] + ".old"), before[k]) << kFiles[k];
    }

    // Her game goes aside with the files it belongs to.
    EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 1"));
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1.old"), game);

    // The reset files are whole first-run files; another reset keeps them under new names.
    const Bytes firstRunNames = FileBytes(players::kNamesFile);
    ASSERT_TRUE(platform::RemoveFile(missing));
    Start();
    for (size_t k = 0; k < kFiles.size(); ++k) {
        if (kFiles[k] == missing) continue;
        EXPECT_EQ(FileBytes(kFiles[k] + ".old"), before[k]) << kFiles[k];
        EXPECT_TRUE(platform::FileExists(kFiles[k] + ".old.1")) << kFiles[k];
    }
    if (missing != players::kNamesFile) {
        EXPECT_EQ(FileBytes(players::kNamesFile + ".old.1"), firstRunNames);
    }
}

// The ratings table's two files are built again instead (DamagedFilesTest).
INSTANTIATE_TEST_SUITE_P(Registry, MissingFile,
                         ::testing::Values(players::kResultsFile, players::kNamesFile, players::kCodesFile),
                         [](const auto& info) {
                             std::string s = info.param.substr(std::string("GamesFiles/List").size());
                             return s.substr(0, s.find('.'));
                         });

// Damaged files: a change to one file's bytes, and the file that must be named and kept.
struct DamageCase {
    const char* name;
    std::string file;
    std::function<void(Bytes&)> damage;
    // The files the message names and keeps as damaged, when they are more than the one changed.
    std::vector<std::string> involved = {};
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The registry of one registered player, as files hold it.
CPlayerRegistry OnePlayer() {
    CPlayerRegistry reg = players::FirstRunRegistry();
    reg.names.push_back("anna");
    reg.codes.push_back("pw");
    reg.players.push_back("anna");
    reg.ratings.push_back(0);
    reg.results.emplace_back();
    reg.results.back().m_nRatingRow = 12;
    return reg;
}

void Rewrite(const std::string& file, const std::function<void(CPlayerRegistry&)>& change, Bytes& out) {
    CPlayerRegistry reg = OnePlayer();
    change(reg);
    if (file == players::kResultsFile) out = players::EncodeResults(reg.results);
    if (file == players::kNamesFile) out = players::EncodeStrings(reg.names);
    if (file == players::kCodesFile) out = players::EncodeStrings(reg.codes);
    if (file == players::kPlayersFile) out = players::EncodeStrings(reg.players);
    if (file == players::kRatingsFile) out = players::EncodeRatings(reg.ratings);
}

DamageCase Changed(const char* name, const std::string& file, std::function<void(CPlayerRegistry&)> change,
                   std::vector<std::string> involved = {}) {
    return {name, file, [file, change](Bytes& b) { Rewrite(file, change, b); }, std::move(involved)};
}

const std::vector<std::string> kLoginFiles = {players::kResultsFile, players::kNamesFile, players::kCodesFile};
const std::vector<std::string> kTableFiles = {players::kPlayersFile, players::kRatingsFile};

const DamageCase kDamage[] = {
    {"ResultsTruncated", players::kResultsFile, [](Bytes& b) { b.pop_back(); }},
    {"ResultsCountBeyondEnd", players::kResultsFile, [](Bytes& b) { b[0] = 3; }},
    {"ResultsHugeCount", players::kResultsFile, [](Bytes& b) { b = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}; }},
    {"NamesStringBeyondEnd", players::kNamesFile, [](Bytes& b) { b[2] = 0xF0; }},
    {"NamesLongLengthBeyondEnd", players::kNamesFile,
     [](Bytes& b) { b = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}; }},
    {"NamesEmpty", players::kNamesFile,
     [](Bytes& b) {
         b = {0x00, 0x00};
     },
     kLoginFiles},
    Changed(
        "CodesShorterThanNames", players::kCodesFile, [](CPlayerRegistry& r) { r.codes.pop_back(); }, kLoginFiles),
    Changed(
        "ResultsShorterThanNames", players::kResultsFile, [](CPlayerRegistry& r) { r.results.pop_back(); },
        kLoginFiles),
    Changed(
        "NamesLongerThanTheRest", players::kNamesFile, [](CPlayerRegistry& r) { r.names.push_back("boris"); },
        kLoginFiles),
    Changed("RatingRowNegative", players::kResultsFile, [](CPlayerRegistry& r) { r.results[1].m_nRatingRow = -1; }),
    Changed("GradeAboveFour", players::kResultsFile, [](CPlayerRegistry& r) { r.results[1].m_nGrade = 5; }),
    Changed("GradeBelowMinusOne", players::kResultsFile, [](CPlayerRegistry& r) { r.results[0].m_nGrade = -2; }),
    Changed("PointsNegative", players::kResultsFile, [](CPlayerRegistry& r) { r.results[1].m_aLevelPoints[2] = -10; }),
    Changed("GamesBeyondAnyCount", players::kResultsFile,
            [](CPlayerRegistry& r) { r.results[1].m_aGames[0][1] = 2147483647; }),
};

class DamagedFile : public TempFolder, public ::testing::WithParamInterface<DamageCase> {
protected:
    void WriteOnePlayer(const DamageCase& c) {
        if (!platform::DirectoryExists("GamesFiles")) {
            ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
        }
        const CPlayerRegistry reg = OnePlayer();
        Bytes files[5] = {players::EncodeResults(reg.results), players::EncodeStrings(reg.names),
                          players::EncodeStrings(reg.codes), players::EncodeStrings(reg.players),
                          players::EncodeRatings(reg.ratings)};
        for (int k = 0; k < 5; ++k) {
            if (kFiles[k] == c.file) c.damage(files[k]);
            PutFile(kFiles[k], files[k]);
        }
    }
};

TEST_P(DamagedFile, IsReportedKeptAsideAndTheRegistryStartsAfresh) {
    const DamageCase& c = GetParam();
    const std::vector<std::string> involved = c.involved.empty() ? std::vector<std::string>{c.file} : c.involved;
    WriteOnePlayer(c);
    std::map<std::string, Bytes> before;
    for (const auto& f : kFiles) before[f] = FileBytes(f);
    {
        CBoardDlg dlg;
        CFakeHost host(&dlg);
        dlg.OnInitDialog();
        ASSERT_EQ(host.m_boxes.size(), 1u);
        const std::string& text = host.m_boxes[0].text;
        EXPECT_EQ(host.m_boxes[0].caption, "Kelmora");
        EXPECT_EQ(host.m_boxes[0].type, MB_OK | MB_ICONWARNING);
        if (involved.size() == 1) {
            EXPECT_NE(text.find(c.file + " повреждён"), std::string::npos) << text;
        }
        // Every file involved is named and kept as damaged; the others are kept as replaced.
        for (const auto& f : kFiles) {
            const bool bInvolved = std::find(involved.begin(), involved.end(), f) != involved.end();
            EXPECT_EQ(text.find(f) != std::string::npos, bInvolved) << f << ": " << text;
            EXPECT_EQ(FileBytes(f + (bInvolved ? ".damaged" : ".old")), before[f]) << f;
        }
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(dlg.m_aNames, players::FirstRunRegistry().names);
        EXPECT_EQ(dlg.m_aResults, players::FirstRunRegistry().results);
    }

    // Damaged again: the first kept copy stays as it was.
    WriteOnePlayer(c);
    CBoardDlg again;
    CFakeHost againHost(&again);
    again.OnInitDialog();
    EXPECT_EQ(FileBytes(c.file + ".damaged"), before[c.file]);
    EXPECT_EQ(FileBytes(c.file + ".damaged.1"), before[c.file]);
}

INSTANTIATE_TEST_SUITE_P(Registry, DamagedFile, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// Damage to the ratings table alone: it is built again from the other files, and the players
// keep their accounts. The damaged files are kept aside.
const DamageCase kTableDamage[] = {
    {"PlayersTruncated", players::kPlayersFile, [](Bytes& b) { b.resize(b.size() / 2); }},
    {"RatingsEmptyFile", players::kRatingsFile, [](Bytes& b) { b.clear(); }},
    Changed(
        "RatingsShorterThanPlayers", players::kRatingsFile, [](CPlayerRegistry& r) { r.ratings.pop_back(); },
        kTableFiles),
    Changed(
        "PlayersLongerThanRatings", players::kPlayersFile, [](CPlayerRegistry& r) { r.players.push_back("x"); },
        kTableFiles),
    Changed("RatingRowBeyondTable", players::kResultsFile, [](CPlayerRegistry& r) { r.results[1].m_nRatingRow = 13; },
            {players::kResultsFile, players::kPlayersFile}),
};

class DamagedTable : public DamagedFile {};

TEST_P(DamagedTable, IsBuiltAgainAndTheAccountsStay) {
    const DamageCase& c = GetParam();
    WriteOnePlayer(c);
    std::map<std::string, Bytes> before;
    for (const auto& f : kFiles) before[f] = FileBytes(f);
    CBoardDlg dlg;
    CFakeHost host(&dlg);
    dlg.OnInitDialog();
    ASSERT_EQ(host.m_boxes.size(), 1u);
    const std::string& text = host.m_boxes[0].text;
    EXPECT_NE(text.find("таблица рейтингов построена заново"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const CPlayerRegistry one = OnePlayer();
    EXPECT_EQ(dlg.Registry(), one);
    EXPECT_EQ(FileBytes(players::kNamesFile), before[players::kNamesFile]);
    EXPECT_EQ(FileBytes(players::kCodesFile), before[players::kCodesFile]);
    EXPECT_EQ(FileBytes(players::kPlayersFile), players::EncodeStrings(one.players));
    EXPECT_EQ(FileBytes(players::kRatingsFile), players::EncodeRatings(one.ratings));
    EXPECT_EQ(FileBytes(players::kResultsFile), players::EncodeResults(one.results));
    // A file that does not read is kept as damaged and the other as replaced; two that read but
    // disagree with the records are both kept as damaged.
    const bool bUnreadable = c.involved.empty();
    for (const auto& f : kTableFiles)
        EXPECT_EQ(FileBytes(f + (bUnreadable && f != c.file ? ".old" : ".damaged")), before[f]) << f;
}

INSTANTIATE_TEST_SUITE_P(Registry, DamagedTable, ::testing::ValuesIn(kTableDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Registry, ParsersRefuseEveryTruncationOfRealFiles) {
    CPlayerRegistry reg = OnePlayer();
    const Bytes results = players::EncodeResults(reg.results);
    const Bytes names = players::EncodeStrings(reg.names);
    const Bytes ratings = players::EncodeRatings(reg.ratings);
    for (size_t n = 0; n < results.size(); ++n) {
        std::vector<CPlayerResults> out;
        EXPECT_FALSE(players::ParseResults(Bytes(results.begin(), results.begin() + static_cast<long>(n)), out));
    }
    for (size_t n = 0; n < names.size(); ++n) {
        std::vector<std::string> out;
        EXPECT_FALSE(players::ParseStrings(Bytes(names.begin(), names.begin() + static_cast<long>(n)), out));
    }
    for (size_t n = 0; n < ratings.size(); ++n) {
        std::vector<uint32_t> out;
        EXPECT_FALSE(players::ParseRatings(Bytes(ratings.begin(), ratings.begin() + static_cast<long>(n)), out));
    }
    CPlayerRegistry back;
    ASSERT_TRUE(players::ParseResults(results, back.results));
    EXPECT_EQ(back.results, reg.results);
}

// A file that cannot be written is reported; nothing claims success.
class WriteFailure : public TempFolder {};

TEST_F(WriteFailure, AtFirstStartIsReportedAndLeavesNothing) {
    ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
    // The fifth new file cannot be written: the disk is full.
    platform::SetFault(5 * 3 - 1, platform::FaultMode::Fail, ENOSPC);
    CBoardDlg dlg;
    CFakeHost host(&dlg);
    dlg.OnInitDialog();
    platform::ClearFault();
    ASSERT_EQ(host.m_boxes.size(), 1u);
    EXPECT_EQ(host.m_boxes[0].text, "Список игроков не сохранён: на диске нет места.");
    EXPECT_TRUE(FolderNames().empty());
    EXPECT_EQ(dlg.m_aPlayers.size(), 12u);  // the game goes on with the defaults in memory
}

class CloseWrites : public BoardFixture {};

TEST_F(CloseWrites, OnlyAMissingResultsFile) {
    std::vector<ino_t> inodes;
    for (const auto& f : kFiles) inodes.push_back(Inode(f));
    Dlg().OnClose();
    for (size_t k = 0; k < kFiles.size(); ++k) EXPECT_EQ(Inode(kFiles[k]), inodes[k]) << kFiles[k];
    EXPECT_TRUE(Host().m_bEnded);

    const Bytes results = FileBytes(players::kResultsFile);
    ASSERT_TRUE(platform::RemoveFile(players::kResultsFile));
    Dlg().OnClose();
    EXPECT_EQ(FileBytes(players::kResultsFile), results);
    for (size_t k = 1; k < kFiles.size(); ++k) EXPECT_EQ(Inode(kFiles[k]), inodes[k]) << kFiles[k];
}

}  // namespace
