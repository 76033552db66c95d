// Whole games through the two mouse handlers: every level on every size, to the end.
#include <set>
#include <utility>

#include "TurnFlowHarness.h"
#include "platform/File.h"

namespace {

using turns::CBoard;

struct Case {
    int size, level;
};
std::string CaseName(const Case& c) { return "N" + std::to_string(c.size) + "Level" + std::to_string(c.level); }
void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

class WholeGames : public ::testing::TestWithParam<Case> {};

TEST_P(WholeGames, EndWithTheRightFlagsAndNoBallOnAnOccupiedCell) {
    const Case c = GetParam();
    for (uint32_t seed : {11u, 12u}) {
        CBoard b;
        const turns::CPlayedGame game = turns::PlayWholeGame(b, c.size, c.level, seed);
        ASSERT_TRUE(game.bEnded) << "seed " << seed << " stopped after " << game.balls.size() << " balls";

        std::set<std::pair<int, int>> seen;
        for (const CPoint& p : game.balls) {
            EXPECT_TRUE(b.game().OnBoard(p.x, p.y));
            EXPECT_TRUE(seen.insert({p.x, p.y}).second) << "second ball on " << p.x << "," << p.y;
        }
        // The board holds exactly the balls of the move lists, each side's where it was played.
        for (size_t i = 0; i < game.balls.size(); ++i) {
            const CCell& cell = b.game().Cell(game.balls[i].x, game.balls[i].y);
            EXPECT_EQ(cell.m_bPlayerBall, i % 2 == 0 ? 1 : 0);
            EXPECT_EQ(cell.m_bProgramBall, i % 2 == 1 ? 1 : 0);
        }
        const CBoardDlg& d = b.dlg;
        EXPECT_EQ(b.Balls(), static_cast<int>(game.balls.size()));
        EXPECT_EQ(d.m_game.m_bRunning, 0);
        EXPECT_EQ(d.m_bWon + d.m_bLost + (d.m_bDraw && !d.m_bWon ? 1 : 0), 1)
            << "won " << d.m_bWon << " lost " << d.m_bLost << " draw " << d.m_bDraw;
        if (d.m_bWon) {
            EXPECT_EQ(game.balls.size() % 2, 1u) << "the player wins with its own ball";
        }
        if (d.m_bLost) {
            EXPECT_EQ(game.balls.size() % 2, 0u) << "the program wins with its own ball";
        }
        if (d.m_bDraw && !d.m_bWon) {
            EXPECT_GE(b.Balls(), c.size * c.size - 50);
        }
        if (d.m_bWon || d.m_bLost) {
            // The recorded five: four cells of the winner and the last ball, in one row.
            const bool player = d.m_bWon != 0;
            for (int j = 0; j < 4; ++j)
                EXPECT_TRUE(b.game().BallAt(d.m_anFiveX[j], d.m_anFiveY[j], player)) << "five cell " << j;
        }
        // Clicks after the end change nothing.
        const int balls = b.Balls();
        b.Reply();
        for (int x = 0; x < c.size; ++x) b.Click(x, x);
        EXPECT_EQ(b.Balls(), balls);
    }
}

TEST(WholeGamesReplay, OneSeedAndOneClickSequenceGiveTheSameGameTwice) {
    for (int level : {1, 3, 5}) {
        CBoard first, second;
        const turns::CPlayedGame a = turns::PlayWholeGame(first, 17, level, 424242);
        const turns::CPlayedGame b = turns::PlayWholeGame(second, 17, level, 424242);
        EXPECT_EQ(a.balls, b.balls) << "level " << level;
        EXPECT_TRUE(first.game() == second.game()) << "the whole record, lists and weights included";
        // The same clicks with other seeds: the program's draws differ somewhere.
        bool differs = false;
        for (uint32_t seed : {99u, 123456789u, 2654435761u}) {
            CBoard replay;
            replay.NewGame(17, level, seed);
            for (size_t i = 0; i + 1 < a.balls.size() && replay.game().m_bRunning && !differs; i += 2) {
                replay.Click(a.balls[i].x, a.balls[i].y);
                replay.Reply();
                const auto& moves = replay.game().m_aProgramMoves;
                differs =
                    moves.empty() || moves.back().m_nX != a.balls[i + 1].x || moves.back().m_nY != a.balls[i + 1].y;
            }
        }
        EXPECT_TRUE(differs) << "level " << level;
    }
}

TEST(WholeGamesBooked, ALoggedInPlayersGamesAreSavedThroughoutAndBookedAtTheEnd) {
    CBoard b;
    turns::Register(b, "whole", "pw");
    ASSERT_EQ(b.dlg.m_nPlayer, 1);
    int finished = 0;
    for (uint32_t seed : {5u, 6u, 7u}) {
        const int level = b.dlg.m_game.m_nLevel;  // the level the booking has set
        bool savedEveryMove = true;
        const turns::CPlayedGame game = turns::PlayWholeGame(
            b, 13, level, seed, turns::CScriptedPlayer::Style::kAttacking, [&](const CBoardDlg& d) {
                // On the program's turn of a running game the player's move has been saved.
                savedEveryMove =
                    savedEveryMove && d.m_game.m_bRunning && platform::FileExists("GamesFiles/Unfinished 1");
            });
        ASSERT_TRUE(game.bEnded);
        EXPECT_TRUE(savedEveryMove) << "seed " << seed;
        EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 1")) << "seed " << seed;
        if (b.dlg.m_bWon || b.dlg.m_bLost) ++finished;
        const CPlayerResults& r = b.dlg.m_aResults[1];
        int booked = 0;
        for (int l = 0; l < 6; ++l) booked += r.m_aGames[l][0] + r.m_aGames[l][1];
        EXPECT_EQ(booked, finished) << "seed " << seed;
        EXPECT_EQ(b.dlg.m_game.m_nLevel, r.m_nGrade + 1);
    }
    EXPECT_GT(finished, 0);
    EXPECT_TRUE(platform::FileExists("GamesFiles/ListResults.RES"));
}

std::vector<Case> AllCases() {
    std::vector<Case> v;
    for (int size : {13, 17, 21})
        for (int level = 0; level <= 5; ++level) v.push_back({size, level});
    return v;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndSize, WholeGames, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return CaseName(i.param); });

}  // namespace
