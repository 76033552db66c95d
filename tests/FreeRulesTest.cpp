// The free game under exactly five and renju on the fake host: the end judged by the rule, renju's
// forbidden points crossed on a person's black turn only and refused with the notice, the
// program never playing one as black, and the rule kept with the game.
#include <gtest/gtest.h>

#include "TurnFlowHarness.h"
#include "players/FreeGame.h"
#include "players/History.h"
#include "players/Psq.h"
#include "resources/Resources.h"
#include "search/Board.h"
#include "search/Rules.h"

namespace {

using players::EFirst;

// The dialog answered with every list chosen, then "Начать".
void ChooseRules(turns::CBoard& b, int opponent, EFirst first, int32_t rule, int opening = 0, int size = 15) {
    for (int64_t& us : b.dlg.m_anEngineThinkUs) us = 20000;
    b.host.m_modals.push_back([=](CDialog& d, CFakeHost& h) {
        int sizeIndex = 0, ruleIndex = 0;
        for (size_t k = 0; k < players::kFreeSizes.size(); ++k)
            if (players::kFreeSizes[k] == size) sizeIndex = static_cast<int>(k);
        for (size_t k = 0; k < players::FreeRules().size(); ++k)
            if (players::FreeRules()[k] == rule) ruleIndex = static_cast<int>(k);
        h.m_selected[res::IDC_FREE_OPPONENT] = opponent;
        h.m_selected[res::IDC_FREE_SIZE] = sizeIndex;
        h.m_selected[res::IDC_FREE_FIRST] = static_cast<int>(first);
        h.m_selected[res::IDC_FREE_RULE] = ruleIndex;
        h.m_selected[res::IDC_FREE_OPENING] = opening;
        d.OnOK();
        return h.m_bEnded ? h.m_nResult : IDCANCEL;
    });
    EXPECT_TRUE(b.dlg.OnCommand(res::ID_GAME_FREE));
    b.Paint();
}

int FreeBalls(const turns::CBoard& b) { return static_cast<int>(b.dlg.m_aFreeBalls.size()); }

// Whether any black ball of the game stood on a point renju forbade it when it was played.
bool BlackPlayedForbidden(const std::vector<CBoardDlg::CFreeBall>& balls, int n) {
    search::CBoard board(n, search::Rule::Renju);
    for (size_t k = 0; k < balls.size(); ++k) {
        const int cell = search::CBoard::Index(balls[k].x, balls[k].y);
        if (k % 2 == 0 && search::IsForbidden(board, cell)) return true;
        board.Play(cell, k % 2 == 0 ? search::kBlack : search::kWhite);
    }
    return false;
}

// Two people: green begins (black), blue answers far away in the first column.
void PlayPairs(turns::CBoard& b, const std::vector<CPoint>& green) {
    for (size_t k = 0; k < green.size(); ++k) {
        b.Click(green[k].x, green[k].y);
        b.Click(0, static_cast<int>(2 * k));
    }
}

TEST(FreeRules, RenjuForbiddenPointIsCrossedOnBlacksTurnAndRefused) {
    turns::CBoard b;
    ChooseRules(b, players::kOpponentHuman, EFirst::Player, 4);
    ASSERT_EQ(b.dlg.m_nFreeRule, 4);
    EXPECT_EQ(b.dlg.PanelTexts().totals, "Правила: рэндзю,  чёрные — зелёные");
    // Two twos that cross at H8 (7, 7 from the top left): a ball there makes two open threes.
    PlayPairs(b, {{5, 7}, {6, 7}, {7, 5}});
    b.Click(7, 6);
    // White to move: no crosses, whatever black's points would be.
    EXPECT_TRUE(b.dlg.m_aForbidden.empty());
    b.Click(0, 6);
    ASSERT_EQ(FreeBalls(b), 8);
    EXPECT_TRUE(b.dlg.IsForbiddenShown(7, 7));
    b.dlg.AccTakeNews();
    b.Click(7, 7);
    EXPECT_EQ(FreeBalls(b), 8);
    EXPECT_FALSE(b.game().Cell(7, 7).HasBall());
    EXPECT_EQ(b.dlg.m_strNotice, b.dlg.ForbiddenNotice(7, 7));
    EXPECT_EQ(b.dlg.WithNotice(b.dlg.PanelTexts()).totals, b.dlg.m_strNotice);
    EXPECT_NE(b.dlg.AccTakeNews().find(b.dlg.ForbiddenNotice(7, 7)), std::string::npos);
    EXPECT_NE(b.dlg.AccCellName(7, 7).find("запрещ"), std::string::npos);
    // Another point is played, the notice goes, and white's turn shows no crosses.
    b.Click(10, 10);
    EXPECT_EQ(FreeBalls(b), 9);
    EXPECT_TRUE(b.dlg.m_strNotice.empty());
    EXPECT_TRUE(b.dlg.m_aForbidden.empty());
    // A take-back to black's turn brings them back.
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_TRUE(b.dlg.IsForbiddenShown(7, 7));
}

TEST(FreeRules, NoCrossesWhenTheProgramHoldsBlackAndItNeverPlaysAForbiddenPoint) {
    for (const int opponent : {0, 5, static_cast<int>(players::kOpponentStrong)}) {
        SCOPED_TRACE(opponent);
        turns::CBoard b;
        ChooseRules(b, opponent, EFirst::Other, 4);
        EXPECT_EQ(b.dlg.PanelTexts().totals, "Правила: рэндзю,  чёрные — синие");
        for (int guard = 0; guard < 40 && b.game().m_bRunning; ++guard) {
            if (b.dlg.m_engine.Running()) b.dlg.WaitForEngine();
            if (!b.game().m_bRunning) break;
            EXPECT_TRUE(b.dlg.m_aForbidden.empty());
            // The player plays along the edges, leaving the program room to build.
            const int k = guard;
            const CPoint p(k % 2 == 0 ? 0 : 14, k / 2 % 15);
            if (b.game().Cell(p.x, p.y).HasBall()) continue;
            b.Click(p.x, p.y);
        }
        EXPECT_FALSE(BlackPlayedForbidden(b.dlg.m_aFreeBalls, 15));
    }
}

struct OverlineCase {
    const char* name;
    int32_t rule;
    bool bBlack;    // the overline is the side that began's
    bool bEnds;     // the sixth ball ends the game
    bool bRefused;  // or is refused as forbidden
};
const OverlineCase kOverlines[] = {
    {"FreestyleWins", 0, true, true, false},          {"ExactFiveGoesOn", 1, true, false, false},
    {"ExactFiveWhiteGoesOn", 1, false, false, false}, {"RenjuBlackIsRefused", 4, true, false, true},
    {"RenjuWhiteWins", 4, false, true, false},
};

class FreeOverline : public testing::TestWithParam<OverlineCase> {};

TEST_P(FreeOverline, AsTheRuleSays) {
    const OverlineCase& c = GetParam();
    turns::CBoard b;
    ChooseRules(b, players::kOpponentHuman, EFirst::Player, c.rule);
    // The overline's side builds 3 4 _ 6 7 8 on row 7; the other plays the first column, from
    // the top (after a first ball of black's in the corner where white makes the line).
    std::vector<CPoint> line = {{3, 7}, {4, 7}, {6, 7}, {7, 7}, {8, 7}};
    if (!c.bBlack) b.Click(14, 0);
    for (size_t k = 0; k < line.size(); ++k) {
        b.Click(line[k].x, line[k].y);
        // Black's other balls stand apart, so that none of them makes a shape.
        b.Click(c.bBlack ? 0 : 14, c.bBlack ? static_cast<int>(3 * k) : static_cast<int>(3 * k + 2));
    }
    ASSERT_TRUE(b.game().m_bRunning);
    const int before = FreeBalls(b);
    b.Click(5, 7);
    if (c.bRefused) {
        EXPECT_EQ(FreeBalls(b), before);
        EXPECT_FALSE(b.dlg.m_strNotice.empty());
        return;
    }
    EXPECT_EQ(FreeBalls(b), before + 1);
    EXPECT_EQ(!b.game().m_bRunning, c.bEnds);
    if (c.bEnds) {
        EXPECT_TRUE(b.dlg.m_bWon || b.dlg.m_bLost);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, FreeOverline, testing::ValuesIn(kOverlines),
                         [](const testing::TestParamInfo<OverlineCase>& i) { return std::string(i.param.name); });

TEST(FreeRules, ExactFiveWinsAndTheRuleIsKeptWithTheGame) {
    turns::CBoard b;
    ChooseRules(b, players::kOpponentHuman, EFirst::Player, 1);
    PlayPairs(b, {{3, 7}, {4, 7}, {5, 7}, {6, 7}});
    // The running game's file carries the rule.
    players::CKeptGame kept;
    const auto bytes = platform::ReadFileWhole(players::kFreeGameFile);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(players::ParseFreeGame(*bytes, kept));
    EXPECT_EQ(kept.nRule, 1);
    b.Click(7, 7);
    EXPECT_FALSE(b.game().m_bRunning);
    EXPECT_TRUE(b.dlg.m_bWon);
    // The five is marked along its own row.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(b.dlg.m_anFiveY[j], 7);
    const players::CKeptGame g = b.dlg.FreeKeptGame(players::EGameResult::Won);
    EXPECT_EQ(g.nRule, 1);
    EXPECT_EQ(players::FiveOf(g), players::EGameResult::Won);
    EXPECT_NE(players::WritePsq(g, "a", "b").find("1"), std::string::npos);
}

TEST(FreeRules, TheDialogOffersTheThreeRulesAndSwap2NotUnderRenju) {
    turns::CBoard b;
    ASSERT_EQ(players::FreeRules(), (std::vector<int32_t>{0, 1, 4}));
    b.host.m_modals.push_back([](CDialog& d, CFakeHost& h) {
        EXPECT_EQ(h.m_lists[res::IDC_FREE_RULE].size(), 3u);
        EXPECT_EQ(h.m_lists[res::IDC_FREE_OPENING].size(), 2u);
        h.m_selected[res::IDC_FREE_RULE] = 2;
        h.m_selected[res::IDC_FREE_OPENING] = 1;
        d.OnOK();
        // Refused with a word: the dialog stays.
        EXPECT_FALSE(h.m_bEnded);
        h.m_selected[res::IDC_FREE_OPENING] = 0;
        d.OnOK();
        return h.m_bEnded ? h.m_nResult : IDCANCEL;
    });
    EXPECT_TRUE(b.dlg.OnCommand(res::ID_GAME_FREE));
    ASSERT_FALSE(b.host.m_boxes.empty());
    EXPECT_NE(b.host.m_boxes[0].text.find("Свап2"), std::string::npos);
    EXPECT_EQ(b.dlg.m_nFreeRule, 4);
    EXPECT_EQ(b.dlg.m_freeSetup.nOpening, 0);
}

}  // namespace
