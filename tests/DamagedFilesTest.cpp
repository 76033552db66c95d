// What a damaged player file costs: the ratings table is built again from the logins and their
// records; a file of logins, passwords or results is the only thing that starts the list afresh.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "PlayersFixture.h"
#include "players/Ratings.h"
#include "players/Unfinished.h"

namespace {

using namespace players_test;
using players::CPlayerRegistry;

// ---- The table built from the records.

struct Login {
    const char* name;
    int32_t row, points;
};
struct RebuildCase {
    const char* name;
    std::vector<Login> logins;
    // Where each login ends up, in the order of logins, and whether every record kept its row.
    std::vector<int32_t> rows;
    bool bKept;
};
void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }

const RebuildCase kRebuild[] = {
    {"RowsAgree", {{"anna", 12, 10}, {"boris", 13, 0}}, {12, 13}, true},
    {"TwoOnOneRow", {{"anna", 12, 10}, {"boris", 12, 0}}, {12, 13}, false},
    {"TwoOnOneRowTheSecondBetter", {{"anna", 12, 0}, {"boris", 12, 10}}, {13, 12}, false},
    {"RowBeyondTheTable", {{"anna", 40, 600}}, {9}, false},
    {"RowNegative", {{"anna", -3, 0}}, {12}, false},
    // Row 0 with 10 points breaks the order: ordered by points, below the last default row.
    {"OrderBroken", {{"anna", 0, 10}}, {12}, false},
    // Equal ratings may stand either way round; the records say which.
    {"TieAboveADefaultRow", {{"anna", 11, 140}}, {11}, true},
    {"TieBelowADefaultRow", {{"anna", 12, 140}}, {12}, true},
    {"ThreeOnOneRow", {{"anna", 5, 3000}, {"boris", 5, 5000}, {"carl", 5, 0}}, {6, 3, 14}, false},
    {"TwoEqualSwapped", {{"anna", 13, 50}, {"boris", 12, 50}}, {13, 12}, true},
};

class Rebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(Rebuild, PlacesEveryLoginOnceAndKeepsTheDefaultRowsInOrder) {
    const RebuildCase& c = GetParam();
    CPlayerRegistry reg = players::FirstRunRegistry();
    for (const Login& l : c.logins) {
        reg.names.emplace_back(l.name);
        reg.codes.emplace_back("pw");
        CPlayerResults r;
        r.m_nRatingRow = l.row;
        r.m_nTotalPoints = l.points;
        reg.results.push_back(r);
    }
    const std::vector<CPlayerResults> before = reg.results;
    EXPECT_EQ(players::RebuildTable(reg), c.bKept);
    ASSERT_EQ(reg.players.size(), 12 + c.logins.size());
    ASSERT_EQ(reg.ratings.size(), reg.players.size());
    for (size_t i = 0; i < c.logins.size(); ++i) {
        EXPECT_EQ(reg.results[i + 1].m_nRatingRow, c.rows[i]) << c.logins[i].name;
        EXPECT_EQ(reg.players[c.rows[i]], c.logins[i].name);
        EXPECT_EQ(reg.ratings[c.rows[i]], static_cast<uint32_t>(c.logins[i].points));
        // Only the row of a record changes.
        CPlayerResults r = reg.results[i + 1];
        r.m_nRatingRow = before[i + 1].m_nRatingRow;
        EXPECT_EQ(r, before[i + 1]);
    }
    // The default rows, in their first-run order, in the rows left.
    const CPlayerRegistry first = players::FirstRunRegistry();
    size_t d = 0;
    for (size_t row = 0; row < reg.players.size(); ++row) {
        if (d < first.players.size() && reg.players[row] == first.players[d]) {
            EXPECT_EQ(reg.ratings[row], first.ratings[d]);
            ++d;
        }
    }
    EXPECT_EQ(d, first.players.size());
    EXPECT_TRUE(players::TableIsWhole(reg));
    EXPECT_EQ(reg.results[0], before[0]);  // the totals record has no row
}

INSTANTIATE_TEST_SUITE_P(Ratings, Rebuild, ::testing::ValuesIn(kRebuild),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ratings, ATableThatDisagreesWithTheRecordsIsNotWhole) {
    CPlayerRegistry reg = players::FirstRunRegistry();
    reg.names.emplace_back("anna");
    reg.codes.emplace_back("pw");
    reg.results.emplace_back();
    reg.results[1].m_nRatingRow = 12;
    reg.players.emplace_back("anna");
    reg.ratings.push_back(0);
    ASSERT_TRUE(players::TableIsWhole(reg));
    const struct {
        const char* name;
        std::function<void(CPlayerRegistry&)> change;
    } cases[] = {
        {"points differ", [](CPlayerRegistry& r) { r.results[1].m_nTotalPoints = 10; }},
        {"row names another", [](CPlayerRegistry& r) { r.results[1].m_nRatingRow = 11; }},
        {"login twice", [](CPlayerRegistry& r) { r.players[11] = "anna"; }},
        {"a row too many", [](CPlayerRegistry& r) { r.players.push_back("x"), r.ratings.push_back(0); }},
        {"order broken", [](CPlayerRegistry& r) { std::swap(r.ratings[0], r.ratings[1]); }},
    };
    for (const auto& c : cases) {
        CPlayerRegistry bad = reg;
        c.change(bad);
        EXPECT_FALSE(players::TableIsWhole(bad)) << c.name;
    }
}

// ---- Each of the five files damaged in each way, and what the start keeps.

enum class Damage { Garbage, Truncated, Missing, Link, Directory };
const char* DamageName(Damage d) {
    switch (d) {
        case Damage::Garbage: return "Garbage";
        case Damage::Truncated: return "Truncated";
        case Damage::Missing: return "Missing";
        case Damage::Link: return "Link";
        case Damage::Directory: return "Directory";
    }
    return "";
}

const std::vector<std::string> kFiles = {players::kResultsFile, players::kNamesFile, players::kCodesFile,
                                         players::kPlayersFile, players::kRatingsFile};
bool IsTableFile(const std::string& f) { return f == players::kPlayersFile || f == players::kRatingsFile; }

class DamagedFiles : public BoardFixture, public ::testing::WithParamInterface<std::tuple<std::string, Damage>> {
protected:
    // anna with a won game and a saved one, boris with a game saved at the close.
    void Prepare() {
        Register("anna", "pa");
        Dlg().m_game.PlayBall(3, 3, true);
        Dlg().m_game.m_bRunning = 0;
        Dlg().RecordGameResult(true);
        Dlg().StartNewGame();
        Dlg().m_game.PlayBall(4, 4, true);
        Dlg().SaveUnfinishedGame();
        EndGame();
        Register("boris", "pb");
        Dlg().m_game.PlayBall(5, 5, true);
        Dlg().OnClose();
        ASSERT_TRUE(platform::FileExists("GamesFiles/Unfinished 1"));
        ASSERT_TRUE(platform::FileExists("GamesFiles/Unfinished 2"));
        ASSERT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 10);
    }
    void Apply(const std::string& file, Damage d) {
        const Bytes good = FileBytes(file);
        switch (d) {
            case Damage::Garbage: PutFile(file, Bytes(64, 0xA5)); break;
            case Damage::Truncated: PutFile(file, Bytes(good.begin(), good.end() - 1)); break;
            case Damage::Missing: ASSERT_TRUE(platform::RemoveFile(file)); break;
            case Damage::Link:
                // Even a link to a good copy is no player file.
                PutFile("outside", good);
                ASSERT_TRUE(platform::RemoveFile(file));
                ASSERT_EQ(::symlink("../outside", file.c_str()), 0);
                break;
            case Damage::Directory:
                ASSERT_TRUE(platform::RemoveFile(file));
                ASSERT_TRUE(platform::CreateDirectory(file));
                PutFile(file + "/inside", good);
                break;
        }
    }
};

TEST_P(DamagedFiles, CostOnlyWhatTheyHold) {
    const auto& [file, damage] = GetParam();
    Prepare();
    std::map<std::string, Bytes> before;
    for (const auto& name : FolderNames()) before["GamesFiles/" + name] = FileBytes("GamesFiles/" + name);
    Apply(file, damage);
    Start();

    ASSERT_EQ(BoxTexts().size(), 1u) << ::testing::PrintToString(BoxTexts());
    const std::string text = BoxTexts()[0];
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find(file), std::string::npos) << text;
    // What was in the way is kept aside as it was, never used and never followed.
    const std::string aside = file + ".damaged";
    switch (damage) {
        case Damage::Missing: EXPECT_FALSE(platform::FileExists(aside)); break;
        case Damage::Link:
            EXPECT_TRUE(platform::IsLink(aside));
            EXPECT_EQ(FileBytes("outside"), before[file]);
            break;
        case Damage::Directory: EXPECT_EQ(FileBytes(aside + "/inside"), before[file]); break;
        default: EXPECT_TRUE(platform::FileExists(aside)) << aside; break;
    }

    if (IsTableFile(file)) {
        // The table is built again exactly as it was; accounts, results and games stay.
        EXPECT_NE(text.find("таблица рейтингов построена заново"), std::string::npos) << text;
        for (const auto& f : kFiles) EXPECT_EQ(FileBytes(f), before[f]) << f;
        EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), before["GamesFiles/Unfinished 1"]);
        EXPECT_EQ(FileBytes("GamesFiles/Unfinished 2"), before["GamesFiles/Unfinished 2"]);
        Host().ClearRecords();
        LogIn("anna", "pa");
        EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
        EXPECT_EQ(Dlg().m_nPlayer, 1);
        EXPECT_TRUE(Dlg().m_game.m_bRunning);  // her game is resumed
        EXPECT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 10);
        Start();
        EXPECT_TRUE(BoxTexts().empty()) << "built once: " << ::testing::PrintToString(BoxTexts());
    } else {
        // The last resort: the list starts afresh, and everything is kept aside.
        EXPECT_NE(text.find("начат заново"), std::string::npos) << text;
        EXPECT_EQ(Dlg().Registry(), players::FirstRunRegistry());
        for (const auto& f : kFiles)
            if (f != file) {
                EXPECT_EQ(FileBytes(f + ".old"), before[f]) << f;
            }
        EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1.old"), before["GamesFiles/Unfinished 1"]);
        EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 1"));
    }
}

// The built table cannot be written: said so, played with in memory, built again next time.
TEST_F(DamagedFiles, ATableThatCannotBeWrittenIsUsedAndBuiltAgainLater) {
    Prepare();
    const Bytes ratings = FileBytes(players::kRatingsFile);
    Apply(players::kRatingsFile, Damage::Truncated);
    const Bytes damaged = FileBytes(players::kRatingsFile);
    platform::SetFault(1, platform::FaultMode::Fail, ENOSPC);
    Start();
    platform::ClearFault();
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Таблица рейтингов построена заново, но не сохранена: на диске нет места."}));
    EXPECT_EQ(FileBytes(players::kRatingsFile), damaged);
    EXPECT_EQ(players::EncodeRatings(Dlg().m_aRatings), ratings);
    Host().ClearRecords();
    LogIn("anna", "pa");
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    Start();
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("таблица рейтингов построена заново"), std::string::npos);
    EXPECT_EQ(FileBytes(players::kRatingsFile), ratings);
}

INSTANTIATE_TEST_SUITE_P(Players, DamagedFiles,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(Damage::Garbage, Damage::Truncated, Damage::Missing,
                                                              Damage::Link, Damage::Directory)),
                         [](const auto& info) {
                             std::string f = std::get<0>(info.param).substr(std::string("GamesFiles/List").size());
                             return f.substr(0, f.find('.')) + DamageName(std::get<1>(info.param));
                         });

}  // namespace
