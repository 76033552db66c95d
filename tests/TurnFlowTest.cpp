// The two mouse handlers: turn flow, the end of a game by a five or a draw, saving, booking
// and exactly which rectangles are repainted.
#include <set>
#include <utility>

#include "TurnFlowHarness.h"
#include "platform/File.h"
#include "resources/Resources.h"
#include "support/Position.h"

namespace {

using turns::CBoard;

const char* const kUnfinished1 = "GamesFiles/Unfinished 1";

// A record put on the window as if it had been played there, the player's last click on
// (mx, my) and the last two balls marked as the window marks them.
void Load(CBoard& b, const CGame& g, CPoint move, CPoint last, CPoint prev) {
    b.dlg.m_bGreeting = 0;
    b.dlg.m_nSize = g.m_nSize;
    b.dlg.m_game = g;
    b.dlg.m_nMoveX = move.x, b.dlg.m_nMoveY = move.y;
    b.dlg.m_nLastX = last.x, b.dlg.m_nLastY = last.y;
    b.dlg.m_nPrevX = prev.x, b.dlg.m_nPrevY = prev.y;
    b.Paint();
    b.host.ClearRecords();
}

// Raw balls (no analysis, so no marks), alternating sides from the player's, in scan order
// over the cells not listed in `keep`, until the board holds `count` balls.
void FillRaw(pos::Position& p, int count, const std::set<std::pair<int, int>>& keep) {
    bool player = p.g.m_aPlayerMoves.size() <= p.g.m_aProgramMoves.size();
    const int n = p.g.m_nSize;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (static_cast<int>(p.g.m_aPlayerMoves.size() + p.g.m_aProgramMoves.size()) >= count) return;
            if (p.g.Cell(x, y).HasBall() || keep.count({x, y})) continue;
            p.Put(std::to_string(x) + "," + std::to_string(y), player);
            player = !player;
        }
}

// Registers a player, who becomes player 1.
void Register(CBoard& b, const char* login) {
    turns::Register(b, login, "pw");
    ASSERT_EQ(b.dlg.m_nPlayer, 1);
}

std::vector<CRect> Cells(CBoard& b, std::vector<std::pair<int, int>> cells) {
    std::vector<CRect> v;
    for (auto [x, y] : cells) v.push_back(b.game().Cell(x, y).m_rect);
    return v;
}

TEST(TurnFlow, NothingHappensToTheBoardBeforeAGame) {
    CBoard b;
    b.Paint();  // the greeting screen
    for (CPoint p : {CPoint(100, 100), CPoint(400, 300), CPoint(850, 650)}) {
        b.dlg.OnLButtonDown(0, p);
        b.dlg.OnRButtonDown(0, p);
    }
    EXPECT_EQ(b.Balls(), 0);
    EXPECT_TRUE(b.host.m_modalTemplates.empty());
    // The credits line of the greeting screen opens the credits window.
    ASSERT_FALSE(b.dlg.m_rcCredits.IsRectEmpty());
    b.dlg.OnRButtonDown(0, b.dlg.m_rcCredits.CenterPoint());
    EXPECT_EQ(b.host.m_modalTemplates, std::vector<int>{res::IDD_CREDITS});
    EXPECT_EQ(b.Balls(), 0);
}

TEST(TurnFlow, TurnsAlternateAndRepaintExactlyTheLastTwoBalls) {
    CBoard b;
    b.NewGame(17, 3, 1);
    // A right click on the player's turn does nothing.
    b.Reply();
    EXPECT_EQ(b.Balls(), 0);

    b.Click(8, 8);
    EXPECT_EQ(b.game().m_aPlayerMoves.size(), 1u);
    EXPECT_EQ(b.game().m_field.m_bPlayerToMove, 0);
    EXPECT_EQ(b.host.m_invalidated, Cells(b, {{8, 8}})) << "no previous ball yet";
    EXPECT_EQ((std::pair{b.dlg.m_nMoveX, b.dlg.m_nMoveY}), (std::pair{8, 8}));

    // A left click on the program's turn does nothing to the board.
    b.host.ClearRecords();
    b.Click(3, 3);
    EXPECT_EQ(b.Balls(), 1);
    EXPECT_TRUE(b.host.m_invalidated.empty());

    b.Reply();
    ASSERT_EQ(b.Balls(), 2);
    const CCell reply = b.game().m_aProgramMoves.back();
    EXPECT_EQ(b.game().m_field.m_bPlayerToMove, 1);
    EXPECT_EQ(b.host.m_invalidated, Cells(b, {{reply.m_nX, reply.m_nY}, {8, 8}}));
    EXPECT_EQ((std::pair{b.dlg.m_nPrevX, b.dlg.m_nPrevY}), (std::pair{8, 8}));

    // A second right click finds the player to move: the program moves once.
    b.host.ClearRecords();
    b.Reply();
    EXPECT_EQ(b.Balls(), 2);
    EXPECT_TRUE(b.host.m_invalidated.empty());

    // An occupied cell places nothing and keeps the turn.
    const CGame before = b.game();
    b.Click(reply.m_nX, reply.m_nY);
    b.Click(8, 8);
    EXPECT_TRUE(b.game() == before);
    EXPECT_EQ(b.game().m_field.m_bPlayerToMove, 1);

    b.host.ClearRecords();
    b.Click(10, 10);
    EXPECT_EQ(b.host.m_invalidated, Cells(b, {{10, 10}, {reply.m_nX, reply.m_nY}}));
}

TEST(TurnFlow, FirstReplyIsTheDefendingCellAroundTheFirstBall) {
    // The strongest influence of one ball lies on its four diagonal neighbours (19).
    for (int level = 0; level <= 5; ++level)
        for (uint32_t seed : {1u, 99u, 12345u}) {
            CBoard b;
            b.NewGame(17, level, seed);
            b.Click(5, 11);
            b.Reply();
            const CCell r = b.game().m_aProgramMoves.at(0);
            EXPECT_EQ(std::abs(r.m_nX - 5), 1) << "level " << level;
            EXPECT_EQ(std::abs(r.m_nY - 11), 1) << "level " << level;
        }
}

TEST(TurnFlow, PanelButtonsAreHeldDownAndTheGameButtonSkipsTheBoard) {
    CBoard b;
    b.NewGame(17, 1, 1);
    // The game button lies over a cell here, so that skipping the board shows.
    b.dlg.m_rcGame = b.game().Cell(3, 3).m_rect;
    b.Click(3, 3);
    EXPECT_EQ(b.dlg.m_abButtonPressed[3], 1);
    EXPECT_EQ(b.host.m_invalidated, std::vector<CRect>{b.dlg.m_rcGame});
    EXPECT_EQ(b.Balls(), 0);

    // The other buttons set their flag and the click still goes to the board.
    b.dlg.m_rcGame.SetRectEmpty();
    b.host.ClearRecords();
    b.dlg.m_rcUp = b.game().Cell(4, 4).m_rect;
    b.dlg.m_rcNewbie = b.game().Cell(4, 4).m_rect;
    b.Click(4, 4);
    EXPECT_EQ(b.dlg.m_bUpPressed, 1);
    EXPECT_EQ(b.dlg.m_abButtonPressed[0], 1);
    EXPECT_EQ(b.dlg.m_bDownPressed, 0);
    EXPECT_EQ(b.host.m_invalidated, Cells(b, {{4, 4}, {4, 4}, {4, 4}}));
    EXPECT_EQ(b.Balls(), 1);
}

// The player's open four 5..8 on row 5 against three scattered program balls.
CGame PlayerFour(int level) {
    pos::Position p(17, level);
    p.Sides("5,5 6,5 7,5 8,5", "0,0 16,0 0,16 16,16");
    return p.g;
}

TEST(TurnFlow, PlayerFiveEndsTheGameAndRepaintsItsCells) {
    CBoard b;
    Load(b, PlayerFour(3), {16, 16}, {16, 16}, {8, 5});
    ASSERT_EQ(b.game().m_nPlayerWinMarks, 2);
    b.Click(9, 5);
    const CBoardDlg& d = b.dlg;
    EXPECT_EQ(d.m_game.m_bRunning, 0);
    EXPECT_EQ(d.m_bWon, 1);
    EXPECT_EQ(d.m_bLost, 0);
    EXPECT_EQ(d.m_bDraw, 0);
    std::set<std::pair<int, int>> five;
    for (int j = 0; j < 4; ++j) five.insert({d.m_anFiveX[j], d.m_anFiveY[j]});
    five.insert({9, 5});
    EXPECT_EQ(five, (std::set<std::pair<int, int>>{{5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}));
    // Status, table, the four recorded cells and the cell of the last move as it stood then
    // (the program's ball); then the new ball and the one before it.
    std::vector<CRect> want = {d.m_rcStatus, d.m_rcTable};
    for (int j = 0; j < 4; ++j) want.push_back(b.game().Cell(d.m_anFiveX[j], d.m_anFiveY[j]).m_rect);
    for (const CRect& rc : Cells(b, {{16, 16}, {9, 5}, {16, 16}})) want.push_back(rc);
    EXPECT_EQ(b.host.m_invalidated, want);
    // The game is over for both buttons.
    const int balls = b.Balls();
    b.Reply();
    b.Click(10, 10);
    EXPECT_EQ(b.Balls(), balls);
}

TEST(TurnFlow, ProgramCompletesItsFiveWithAWinMark) {
    for (int level = 0; level <= 5; ++level) {
        pos::Position p(17, level);
        p.Sides("0,0 16,0 0,16 16,16 10,12", "5,5 6,5 7,5 8,5");
        ASSERT_EQ(p.g.m_nProgramWinMarks, 2);
        CBoard b;
        Load(b, p.g, {10, 12}, {10, 12}, {8, 5});
        b.Reply();
        const CCell r = b.game().m_aProgramMoves.back();
        EXPECT_TRUE((r.m_nX == 4 || r.m_nX == 9) && r.m_nY == 5) << "level " << level;
        EXPECT_EQ(b.dlg.m_bLost, 1) << "level " << level;
        EXPECT_EQ(b.game().m_bRunning, 0);
        const CBoardDlg& d = b.dlg;
        std::vector<CRect> want = Cells(b, {{r.m_nX, r.m_nY}, {10, 12}});
        want.push_back(d.m_rcStatus);
        want.push_back(d.m_rcTable);
        for (int j = 0; j < 4; ++j) want.push_back(b.game().Cell(d.m_anFiveX[j], d.m_anFiveY[j]).m_rect);
        want.push_back(b.game().Cell(r.m_nX, r.m_nY).m_rect);
        EXPECT_EQ(b.host.m_invalidated, want) << "level " << level;
    }
}

TEST(TurnFlow, ProgramBlocksThePlayersFour) {
    for (int level = 0; level <= 5; ++level) {
        pos::Position p(17, level);
        p.Sides("5,5 6,5 7,5 12,12", "0,0 16,0 0,16");  // an open three, then...
        p.Play(4, 5, false);                            // ...closed on one side,
        p.Play(8, 5, true);                             // and made a four: one winning cell
        ASSERT_EQ(p.g.m_nPlayerWinMarks, 1);
        CBoard b;
        Load(b, p.g, {8, 5}, {8, 5}, {4, 5});
        b.Reply();
        const CCell r = b.game().m_aProgramMoves.back();
        EXPECT_EQ((std::pair{r.m_nX, r.m_nY}), (std::pair{9, 5})) << "level " << level;
        EXPECT_EQ(b.game().m_bRunning, 1);

        // An open four: one of its two winning cells.
        CBoard open;
        CGame g = PlayerFour(level);
        g.m_field.m_bPlayerToMove = 1;
        Load(open, g, {16, 16}, {16, 16}, {8, 5});
        open.Click(12, 12);
        open.Reply();
        const CCell o = open.game().m_aProgramMoves.back();
        EXPECT_TRUE(o.m_nY == 5 && (o.m_nX == 4 || o.m_nX == 9))
            << "level " << level << ": " << o.m_nX << "," << o.m_nY;
    }
}

TEST(TurnFlow, DrawIsDeclaredOnlyByALeftClick) {
    // 13 x 13: the draw count is 119. Raw balls carry no marks at level 0.
    pos::Position p(13, 0);
    FillRaw(p, 118, {{12, 12}, {12, 11}, {12, 10}});
    // A mark of the program on 12,12 holds the draw back.
    p.SetWeight(12, 12, false, 8100);
    p.g.m_nProgramLineMarks = 1;
    CBoard b;
    Load(b, p.g, {0, 0}, {-1, -1}, {-1, -1});
    b.Click(12, 10);  // 119 balls, but a mark
    EXPECT_EQ(b.game().m_bRunning, 1);
    b.Reply();  // 120 balls; the program takes its marked cell and no mark is left
    EXPECT_EQ(b.Balls(), 120);
    EXPECT_EQ(b.game().m_nProgramLineMarks, 0);
    EXPECT_EQ(b.dlg.m_bDraw, 0) << "no draw test after the program's ball";
    EXPECT_EQ(b.game().m_bRunning, 1);
    // A click on an occupied cell places nothing, but the draw test runs.
    b.host.ClearRecords();
    b.Click(0, 0);
    EXPECT_EQ(b.Balls(), 120);
    EXPECT_EQ(b.dlg.m_bDraw, 1);
    EXPECT_EQ(b.game().m_bRunning, 0);
    EXPECT_EQ(b.host.m_invalidated, std::vector<CRect>{b.dlg.m_rcStatus});
}

TEST(TurnFlow, DrawCountStartsAtNSquaredMinusFifty) {
    for (auto [before, draw] : std::vector<std::pair<int, bool>>{{116, false}, {118, true}, {130, true}}) {
        pos::Position p(13, 0);
        FillRaw(p, before, {});
        CBoard b;
        Load(b, p.g, {0, 0}, {-1, -1}, {-1, -1});
        // The player's ball on the first free cell (with an even count the player is to move).
        for (int x = 12; x >= 0 && b.Balls() == before; --x)
            for (int y = 12; y >= 0 && b.Balls() == before; --y)
                if (!b.game().Cell(x, y).HasBall()) b.Click(x, y);
        ASSERT_EQ(b.Balls(), before + 1);
        EXPECT_EQ(b.dlg.m_bDraw, draw ? 1 : 0) << before + 1 << " balls";
    }
}

TEST(TurnFlow, FiveOnAFullEnoughBoardIsAWinAndADraw) {
    // The player's four 0..3 on the top row, closed by the edge: one winning cell, 4,0.
    pos::Position p(13, 0);
    p.Sides("0,0 1,0 2,0 3,0", "12,12 12,11 10,9 5,0");
    ASSERT_EQ(p.g.m_nPlayerWinMarks, 1);
    FillRaw(p, 118, {{4, 0}});
    ASSERT_EQ(p.g.m_aPlayerMoves.size(), p.g.m_aProgramMoves.size());
    CBoard b;
    Load(b, p.g, {0, 0}, {-1, -1}, {-1, -1});
    b.Click(4, 0);
    EXPECT_EQ(b.dlg.m_bWon, 1);
    EXPECT_EQ(b.dlg.m_bDraw, 1);
    EXPECT_EQ(b.game().m_bRunning, 0);
}

TEST(TurnFlow, ARecordWithoutTheProgramFlagIsAnsweredAnyway) {
    CBoard b;
    b.NewGame(17, 2, 3);
    b.Click(8, 8);
    b.game().m_bProgramPlays = 0;
    b.Reply();
    EXPECT_EQ(b.Balls(), 2);
    EXPECT_EQ(b.game().m_bProgramPlays, 1);
    EXPECT_EQ(b.game().m_field.m_bPlayerToMove, 1);
}

TEST(TurnFlow, NoFreeCellForTheProgramEndsTheGameDrawn) {
    for (int level : {1, 4}) {
        // A full board whose counters still claim a mark: nobody can move.
        pos::Position p(13, level);
        FillRaw(p, 169, {});
        p.g.m_nPlayerLineMarks = 1;
        p.g.m_field.m_bPlayerToMove = 0;
        CBoard b;
        Load(b, p.g, {6, 6}, {6, 6}, {5, 5});
        b.Reply();
        EXPECT_EQ(b.Balls(), 169);
        EXPECT_EQ(b.dlg.m_bDraw, 1);
        EXPECT_EQ(b.game().m_bRunning, 0);
        // The same on the player's turn: any left click ends it.
        CBoard c;
        p.g.m_field.m_bPlayerToMove = 1;
        Load(c, p.g, {6, 6}, {6, 6}, {5, 5});
        c.Click(0, 0);
        EXPECT_EQ(c.dlg.m_bDraw, 1);
        EXPECT_EQ(c.game().m_bRunning, 0);
    }
}

TEST(TurnFlow, NoFileWithoutAPlayer) {
    CBoard b;
    b.NewGame(13, 1, 4);
    b.Click(6, 6);
    b.Reply();
    EXPECT_FALSE(platform::FileExists(kUnfinished1));
    EXPECT_FALSE(platform::FileExists("GamesFiles/Unfinished 0"));
}

TEST(TurnFlow, LoggedInGameIsSavedAfterEveryMoveAndBookedAtTheEnd) {
    CBoard b;
    Register(b, "tester");
    ASSERT_EQ(b.game().m_bRunning, 1);
    Load(b, PlayerFour(0), {16, 16}, {16, 16}, {8, 5});
    EXPECT_FALSE(platform::FileExists(kUnfinished1));
    // A move that does not end the game saves it.
    b.Click(12, 12);
    ASSERT_TRUE(platform::FileExists(kUnfinished1));
    platform::RemoveFile(kUnfinished1);
    b.Reply();  // the program blocks one end of the four
    ASSERT_TRUE(platform::FileExists(kUnfinished1));
    const CCell block = b.game().m_aProgramMoves.back();
    const int win = block.m_nX == 4 ? 9 : 4;
    ASSERT_TRUE(block.m_nY == 5 && (block.m_nX == 4 || block.m_nX == 9));

    const CPlayerResults totalsBefore = b.dlg.m_aResults[0];
    b.Click(win, 5);
    EXPECT_EQ(b.dlg.m_bWon, 1);
    EXPECT_FALSE(platform::FileExists(kUnfinished1)) << "a finished game leaves no file";
    const CPlayerResults& r = b.dlg.m_aResults[1];
    EXPECT_EQ(r.m_aGames[0][0], 1);
    EXPECT_EQ(r.m_nTotalPoints, 10);
    EXPECT_EQ(b.dlg.m_aResults[0].m_aGames[0][0], totalsBefore.m_aGames[0][0] + 1);
    EXPECT_TRUE(platform::FileExists("GamesFiles/ListResults.RES"));
}

TEST(TurnFlow, DrawDeletesTheSavedGame) {
    CBoard b;
    Register(b, "tester");
    pos::Position p(13, 0);
    FillRaw(p, 120, {});
    Load(b, p.g, {0, 0}, {-1, -1}, {-1, -1});
    b.dlg.SaveUnfinishedGame();
    ASSERT_TRUE(platform::FileExists(kUnfinished1));
    b.Click(0, 0);  // occupied: no ball, but the draw test
    EXPECT_EQ(b.dlg.m_bDraw, 1);
    EXPECT_FALSE(platform::FileExists(kUnfinished1));
    EXPECT_EQ(b.dlg.m_aResults[1].m_aGames[0][0] + b.dlg.m_aResults[1].m_aGames[0][1], 0) << "a draw books nothing";
}

}  // namespace
