// Series, levels and points of one record; the ratings table after won and lost games; the
// main window's after-game bookkeeping with the totals record.
#include <gtest/gtest.h>

#include "PlayersFixture.h"
#include "players/Ratings.h"
#include "players/Unfinished.h"

namespace {

using namespace players_test;

struct SeriesCase {
    const char* name;
    int grade;          // level minus one before the games
    int points;         // points at that level before the games
    const char* games;  // W won, L lost
    int wantGrade;
    int wantPointsAtStart;  // points at the starting level afterwards
    int wantTotalDelta;
    int wantSeriesAt;  // the series number at the level the player ends at
    bool lastEndsSeries;
};
void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class Series : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(Series, BooksGamesPointsAndLevel) {
    const SeriesCase& c = GetParam();
    CPlayerResults r;
    r.m_nGrade = c.grade;
    const int level = c.grade + 1;
    r.m_aLevelPoints[level] = c.points;
    r.m_nTotalPoints = c.points + 1000;  // points kept at another level stay there
    r.m_aLevelPoints[level == 5 ? 0 : 5] = 1000;
    const int seriesBefore = r.m_aSeries[level][0];
    bool ended = false;
    int won = 0, lost = 0;
    for (const char* g = c.games; *g; ++g) {
        ended = r.AddGame(*g == 'W');
        (*g == 'W' ? won : lost)++;
    }
    EXPECT_EQ(ended, c.lastEndsSeries);
    EXPECT_EQ(r.m_nGrade, c.wantGrade);
    EXPECT_EQ(r.m_aLevelPoints[level], c.wantPointsAtStart);
    EXPECT_EQ(r.m_nTotalPoints, c.points + 1000 + c.wantTotalDelta);
    EXPECT_EQ(r.m_aGames[level][0], won);
    EXPECT_EQ(r.m_aGames[level][1], lost);
    int sum = 0;
    for (int v : r.m_aLevelPoints) sum += v;
    EXPECT_EQ(sum, r.m_nTotalPoints);
    if (ended) {
        EXPECT_EQ(r.m_nSeriesWins, 0);
        EXPECT_EQ(r.m_nSeriesLosses, 0);
        EXPECT_EQ(r.m_aSeries[level][won >= 3 ? 1 : 2], 1);
        EXPECT_EQ(r.m_aSeries[c.wantGrade + 1][0], c.wantSeriesAt);
    } else {
        EXPECT_EQ(r.m_aSeries[level][0], seriesBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, Series,
                         ::testing::Values(
                             // A new player winning three in a row moves to level 1, where series 1 begins.
                             SeriesCase{"NewPlayerWinsThree", -1, 0, "WWW", 0, 30, 30, 1, true},
                             // 10, 0, 0, 10, 20: the series is won but 20 points stay below 30; series 2 begins.
                             SeriesCase{"WonAtLevelZeroWithoutEnoughPoints", -1, 0, "WLLWW", -1, 20, 20, 2, true},
                             // At level 2 with 250 points a loss leaves 50, the next takes only those 50.
                             SeriesCase{"LossTakesTheLevelPoints", 1, 250, "L", 1, 50, -200, 0, false},
                             SeriesCase{"LossNeverBelowZero", 1, 250, "LL", 1, 0, -250, 0, false},
                             // A series lost at level 3 with nothing left there moves down; with points it stays.
                             SeriesCase{"LostWithNothingLeftMovesDown", 2, 500, "LLL", 1, 0, -500, 1, true},
                             SeriesCase{"LostWithPointsLeftStays", 2, 1000, "LLL", 2, 100, -900, 1, true},
                             SeriesCase{"LevelZeroNeverLower", -1, 0, "LLL", -1, 0, 0, 2, true},
                             // Level 5 is the top: 500 per game, no move up.
                             SeriesCase{"TopLevelStays", 4, 5000, "WWW", 4, 6500, 1500, 1, true},
                             SeriesCase{"ThresholdReachedExactly", 0, 0, "WWW", 1, 300, 300, 1, true},
                             SeriesCase{"ThresholdMissedByOneGame", 0, 0, "WLWW", 0, 200, 200, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Series, ThreeLossesAfterTwoWinsEndTheSeriesLost) {
    CPlayerResults r;
    for (bool won : {true, true, false, false}) EXPECT_FALSE(r.AddGame(won));
    EXPECT_TRUE(r.AddGame(false));
    EXPECT_EQ(r.m_aSeries[0][2], 1);
    EXPECT_EQ(r.m_aSeries[0][0], 2);
    EXPECT_EQ(r.m_nGrade, -1);
}

// The ratings table: rows and their ratings before, the player's row, new total, won or lost.
struct MoveCase {
    const char* name;
    std::vector<uint32_t> ratings;
    int row;
    int total;
    bool won;
    int wantRow;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class RatingMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(RatingMoves, NeverPassARowOfEqualRating) {
    const MoveCase& c = GetParam();
    std::vector<std::string> names;
    for (size_t k = 0; k < c.ratings.size(); ++k) names.push_back("row" + std::to_string(k));
    names[c.row] = "me";
    std::vector<uint32_t> ratings = c.ratings;
    players::MoveRatingRow(names, ratings, c.row, "me", c.total, c.won);
    ASSERT_EQ(names.size(), c.ratings.size());
    EXPECT_EQ(names[c.wantRow], "me");
    EXPECT_EQ(ratings[c.wantRow], static_cast<uint32_t>(c.total));
    for (size_t k = 1; k < ratings.size(); ++k) EXPECT_GE(ratings[k - 1], ratings[k]) << k;
    // The other rows keep their order.
    std::vector<std::string> others;
    for (const auto& n : names)
        if (n != "me") others.push_back(n);
    EXPECT_TRUE(std::is_sorted(others.begin(), others.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(3)) < std::stoi(b.substr(3));
    }));
}

INSTANTIATE_TEST_SUITE_P(Players, RatingMoves,
                         ::testing::Values(MoveCase{"WinUpToEqualStays", {300, 200, 100, 50}, 3, 100, true, 3},
                                           MoveCase{"WinOneMorePasses", {300, 200, 100, 50}, 3, 101, true, 2},
                                           MoveCase{"WinPassesSeveral", {300, 200, 100, 50}, 3, 250, true, 1},
                                           MoveCase{"WinToTheTop", {300, 200, 100, 50}, 3, 301, true, 0},
                                           MoveCase{"WinBelowEqualRows", {300, 200, 200, 0}, 3, 200, true, 3},
                                           MoveCase{"LossDownToEqualStays", {300, 200, 100, 50}, 1, 100, false, 1},
                                           MoveCase{"LossOneLessPasses", {300, 200, 100, 50}, 1, 99, false, 2},
                                           MoveCase{"LossToTheBottom", {300, 200, 100, 50}, 0, 0, false, 3},
                                           MoveCase{"LossAboveEqualRows", {300, 200, 50, 50}, 1, 50, false, 1},
                                           MoveCase{"FirstRowWins", {300, 200}, 0, 400, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window's bookkeeping after a five.
class AfterGame : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Register("anna", "");
        EndGame();
        Register("boris", "");
        Host().ClearRecords();
    }
    void Finish(bool won) {
        Dlg().m_game.m_bRunning = 0;
        Dlg().RecordGameResult(won);
    }
};

TEST_F(AfterGame, BooksThePlayerTheTotalsAndTheTable) {
    ASSERT_TRUE(players::WriteGameFile(players::UnfinishedPath(2), Dlg().m_game));
    Finish(true);
    EXPECT_FALSE(platform::FileExists(players::UnfinishedPath(2))) << "the game's file goes first";
    Finish(true);
    const CPlayerResults& totals = Dlg().m_aResults[0];
    EXPECT_EQ(totals.m_aGames[0][0], 2);
    EXPECT_EQ(totals.m_aSeries[0][0], 0);
    EXPECT_EQ(Dlg().m_game.m_nLevel, 0);
    Finish(true);  // the third win ends the series and lifts boris to level 1
    EXPECT_EQ(totals.m_aGames[0][0], 3);
    EXPECT_EQ((std::vector<int>{totals.m_aSeries[0][0], totals.m_aSeries[0][1], totals.m_aSeries[0][2]}),
              (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Dlg().m_aResults[2].m_nGrade, 0);
    EXPECT_EQ(Dlg().m_game.m_nLevel, 1);
    // boris (30) passes Mrs. Buckleby (140)? No: 30 < 140; he passes anna (0) only.
    EXPECT_EQ(Dlg().m_aPlayers[12], "boris");
    EXPECT_EQ(Dlg().m_aPlayers[13], "anna");
    EXPECT_EQ(Dlg().m_aResults[2].m_nRatingRow, 12);
    EXPECT_EQ(Dlg().m_aResults[1].m_nRatingRow, 13);
    EXPECT_EQ(Dlg().m_aRatings[12], 30u);

    Finish(false);  // at level 1: the game lost there counts at level 1 in the totals
    EXPECT_EQ(totals.m_aGames[1][1], 1);
    EXPECT_EQ(Dlg().m_aResults[2].m_nTotalPoints, 30) << "nothing at level 1 to lose";

    // The three files are written; a restart sees the same table and records.
    const auto players = Dlg().m_aPlayers;
    const auto results = Dlg().m_aResults;
    Start();
    EXPECT_EQ(Dlg().m_aPlayers, players);
    EXPECT_EQ(Dlg().m_aResults, results);
    EXPECT_TRUE(Host().m_boxes.empty());
}

TEST_F(AfterGame, TheGameIsBookedAtTheLevelItWasPlayedAt) {
    // A game resumed from an earlier level counts in the totals at that level.
    Dlg().m_game.m_nLevel = 4;
    Finish(false);
    EXPECT_EQ(Dlg().m_aResults[0].m_aGames[4][1], 1);
    EXPECT_EQ(Dlg().m_aResults[2].m_aGames[0][1], 1);
    EXPECT_EQ(Dlg().m_game.m_nLevel, 0);
}

TEST_F(AfterGame, AFailedWriteIsReportedAndTheRecordsGoBack) {
    const auto results = Dlg().m_aResults;
    const auto players = Dlg().m_aPlayers;
    const auto ratings = Dlg().m_aRatings;
    // The second file of the booking cannot be written: the disk is full.
    platform::SetFault(4, platform::FaultMode::Fail, ENOSPC);
    Finish(true);
    platform::ClearFault();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Результат игры не сохранён: на диске нет места."}));
    EXPECT_EQ(Dlg().m_aResults, results);
    EXPECT_EQ(Dlg().m_aPlayers, players);
    EXPECT_EQ(Dlg().m_aRatings, ratings);
    Start();
    EXPECT_EQ(Dlg().m_aResults, results);
    EXPECT_TRUE(Host().m_boxes.empty());
}

}  // namespace
