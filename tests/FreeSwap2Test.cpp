// Swap2 in the free game on the fake host: every way through the opening against the program
// (its steps from the engine's thread, or handed in as it would hand them) and between two
// people; the colours going to the sides as chosen, white to move after it, the take-backs in
// and after it, and the kept record replaying as the same game with the opening at its step.
#include <gtest/gtest.h>

#include "TurnFlowHarness.h"
#include "players/FreeGame.h"
#include "players/History.h"
#include "players/Psq.h"
#include "resources/Resources.h"

namespace {

using players::EFirst;
using swap2::EChoice;
using swap2::EStage;

void ChooseSwap2(turns::CBoard& b, int opponent, EFirst first, int32_t rule = 0) {
    for (int64_t& us : b.dlg.m_anEngineThinkUs) us = 20000;
    b.host.m_modals.push_back([=](CDialog& d, CFakeHost& h) {
        h.m_selected[res::IDC_FREE_OPPONENT] = opponent;
        h.m_selected[res::IDC_FREE_SIZE] = 1;  // 15 x 15
        h.m_selected[res::IDC_FREE_FIRST] = static_cast<int>(first);
        h.m_selected[res::IDC_FREE_RULE] = rule == 1 ? 1 : 0;
        h.m_selected[res::IDC_FREE_OPENING] = 1;
        d.OnOK();
        return h.m_bEnded ? h.m_nResult : IDCANCEL;
    });
    EXPECT_TRUE(b.dlg.OnCommand(res::ID_GAME_FREE));
    b.Paint();
}

// The next choice window answered with the button of the choice; its note kept.
void Answer(turns::CBoard& b, EChoice choice, std::string* note = nullptr) {
    b.host.m_modals.push_back([=](CDialog& d, CFakeHost& h) {
        if (note != nullptr) *note = h.GetDlgItemText(res::IDC_SWAP2_NOTE);
        d.OnCommand(choice == EChoice::PlayWhite   ? res::IDC_SWAP2_WHITE
                    : choice == EChoice::TakeBlack ? res::IDC_SWAP2_BLACK
                                                   : res::IDC_SWAP2_TWO);
        return h.m_bEnded ? h.m_nResult : IDCANCEL;
    });
}

// The program's step worked out on the engine's thread, taken as the timer takes it.
void Settle(turns::CBoard& b) {
    if (b.dlg.m_engine.Running()) b.dlg.WaitForEngine();
}

// The program's step handed in as given, in place of the search's.
void ProgramAnswers(turns::CBoard& b, swap2::CDecision d) {
    ASSERT_TRUE(b.dlg.m_engine.RunsSwap2());
    b.dlg.m_engine.Cancel();
    b.dlg.TakeSwap2Answer(d);
}

// The balls alternate from black's side, and the side to move holds the next colour.
void ExpectColoursFollowBlack(turns::CBoard& b, bool bPlayerBlack) {
    const auto& balls = b.dlg.m_aFreeBalls;
    EXPECT_EQ(b.dlg.m_bFreeOtherFirst, !bPlayerBlack);
    for (size_t k = 0; k < balls.size(); ++k) EXPECT_EQ(balls[k].bPlayer, (k % 2 == 0) == bPlayerBlack) << k;
    for (const auto& ball : balls) EXPECT_EQ(b.game().Cell(ball.x, ball.y).m_bPlayerBall != 0, ball.bPlayer);
    EXPECT_EQ(b.game().m_field.m_bPlayerToMove != 0, (balls.size() % 2 == 0) == bPlayerBlack);
}

// The kept game: a possible game from black's first ball, whose record and file read back the same,
// and a window started on the file plays on from the same point.
void ExpectKeptAndResumed(turns::CBoard& b) {
    const players::CKeptGame g = b.dlg.FreeKeptGame(players::EGameResult::Unknown);
    EXPECT_TRUE(players::CheckKeptGame(g));
    ASSERT_TRUE(g.free);
    EXPECT_NE(g.free->nSwap2 & players::CKeptGame::kSwap2, 0);
    players::CKeptGame back;
    ASSERT_TRUE(players::ParseHistoryRecord(players::EncodeHistoryRecord(g), back));
    EXPECT_EQ(back, g);
    const auto bytes = platform::ReadFileWhole(players::kFreeGameFile);
    ASSERT_TRUE(bytes);
    players::CKeptGame onDisk;
    ASSERT_TRUE(players::ParseFreeGame(*bytes, onDisk));
    EXPECT_EQ(onDisk.balls, g.balls);
    EXPECT_EQ(onDisk.free, g.free);
    // A new window (in a folder of its own: this one's is held) takes the game up from the file.
    turns::CBoard other;
    CBoardDlg& dlg = other.dlg;
    for (int64_t& us : dlg.m_anEngineThinkUs) us = 20000;
    ASSERT_TRUE(dlg.ResumeFreeGame(onDisk));
    EXPECT_TRUE(other.host.m_boxes.empty());
    ASSERT_TRUE(dlg.m_bFree);
    ASSERT_TRUE(dlg.m_swap2);
    EXPECT_EQ(dlg.m_swap2->Stage(), b.dlg.m_swap2->Stage());
    EXPECT_EQ(dlg.m_swap2->Stones(), b.dlg.m_swap2->Stones());
    EXPECT_EQ(dlg.m_bFreeOtherFirst, b.dlg.m_bFreeOtherFirst);
    EXPECT_EQ(dlg.m_nSwap2Balls, b.dlg.m_nSwap2Balls);
    ASSERT_EQ(dlg.m_aFreeBalls.size(), b.dlg.m_aFreeBalls.size());
    for (size_t k = 0; k < dlg.m_aFreeBalls.size(); ++k) {
        EXPECT_EQ(dlg.m_aFreeBalls[k].x, b.dlg.m_aFreeBalls[k].x);
        EXPECT_EQ(dlg.m_aFreeBalls[k].bPlayer, b.dlg.m_aFreeBalls[k].bPlayer);
    }
    EXPECT_EQ(dlg.m_game.m_field.m_bPlayerToMove, b.game().m_field.m_bPlayerToMove);
    dlg.m_engine.Cancel();
}

struct ProgramCase {
    const char* name;
    bool bProgramOpens;
    EChoice second;  // the second player's choice
    EChoice first;   // the first's, after two more
    bool bPlayerBlack;
};
const ProgramCase kProgramCases[] = {
    {"PlayerOpensProgramPlaysWhite", false, EChoice::PlayWhite, EChoice::PlayWhite, true},
    {"PlayerOpensProgramTakesBlack", false, EChoice::TakeBlack, EChoice::PlayWhite, false},
    {"PlayerOpensTwoMorePlayerPlaysWhite", false, EChoice::PlaceTwo, EChoice::PlayWhite, false},
    {"PlayerOpensTwoMorePlayerTakesBlack", false, EChoice::PlaceTwo, EChoice::TakeBlack, true},
    {"ProgramOpensPlayerPlaysWhite", true, EChoice::PlayWhite, EChoice::PlayWhite, false},
    {"ProgramOpensPlayerTakesBlack", true, EChoice::TakeBlack, EChoice::PlayWhite, true},
    {"ProgramOpensTwoMoreProgramPlaysWhite", true, EChoice::PlaceTwo, EChoice::PlayWhite, true},
    {"ProgramOpensTwoMoreProgramTakesBlack", true, EChoice::PlaceTwo, EChoice::TakeBlack, false},
};

class FreeSwap2Program : public testing::TestWithParam<ProgramCase> {};

TEST_P(FreeSwap2Program, ThroughTheOpeningToWhitesMove) {
    const ProgramCase& c = GetParam();
    turns::CBoard b;
    ChooseSwap2(b, players::kOpponentStrong, c.bProgramOpens ? EFirst::Other : EFirst::Player);
    ASSERT_TRUE(b.dlg.InSwap2Opening());
    std::string note;
    if (c.bProgramOpens) {
        // The program's three balls come from the engine's thread; the player is asked at once.
        ASSERT_TRUE(b.dlg.m_engine.RunsSwap2());
        Answer(b, c.second, &note);
        Settle(b);
        ASSERT_GE(b.dlg.m_aFreeBalls.size(), 3u);
        EXPECT_NE(note.find("Чёрные шары — синие"), std::string::npos) << note;
        if (c.second == EChoice::PlaceTwo) {
            ASSERT_EQ(b.dlg.m_swap2->Stage(), EStage::PlaceTwo);
            EXPECT_EQ(b.dlg.PanelTexts().score, "Ваш шар: белый");
            b.Click(2, 2);
            b.Click(12, 12);
            ASSERT_EQ(b.dlg.m_swap2->Stage(), EStage::FirstChooses);
            ProgramAnswers(
                b, {c.first, c.first == EChoice::PlayWhite ? std::vector<CPoint>{{2, 12}} : std::vector<CPoint>{}});
        }
    } else {
        EXPECT_EQ(b.dlg.PanelTexts().score, "Ваш шар: чёрный");
        b.Click(7, 7);
        b.Click(8, 8);
        EXPECT_FALSE(b.dlg.m_engine.Running());
        b.Click(6, 8);
        ASSERT_EQ(b.dlg.m_swap2->Stage(), EStage::SecondChooses);
        EXPECT_EQ(b.dlg.PanelTexts().score, "Думаю…");
        std::vector<CPoint> stones;
        if (c.second == EChoice::PlayWhite) stones = {{8, 6}};
        if (c.second == EChoice::PlaceTwo) stones = {{9, 9}, {5, 5}};
        if (c.second == EChoice::PlaceTwo) Answer(b, c.first, &note);
        ProgramAnswers(b, {c.second, stones});
        if (c.second == EChoice::PlaceTwo) EXPECT_NE(note.find("Чёрные шары — зелёные"), std::string::npos) << note;
    }
    Settle(b);
    ASSERT_EQ(b.dlg.m_swap2->Stage(), EStage::Play);
    ASSERT_FALSE(b.dlg.InSwap2Opening());
    // Played on: whoever holds white has moved or moves now, and the colours follow the choice.
    if (b.dlg.FreeProgramTurn()) Settle(b);
    ExpectColoursFollowBlack(b, c.bPlayerBlack);
    EXPECT_EQ(b.dlg.PanelTexts().totals,
              c.bPlayerBlack ? "Правила: пять и более,  чёрные — зелёные" : "Правила: пять и более,  чёрные — синие");
    ExpectKeptAndResumed(b);
    // A ball of the player's and the program's answer; the take-back goes no further than the opening.
    const size_t opening = b.dlg.m_aFreeBalls.size();
    ASSERT_TRUE(b.game().m_field.m_bPlayerToMove);
    EXPECT_FALSE(b.dlg.CanTakeBack());
    b.Click(0, 14);
    Settle(b);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), opening + 2);
    ExpectColoursFollowBlack(b, c.bPlayerBlack);
    ASSERT_TRUE(b.dlg.CanTakeBack());
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), opening);
    EXPECT_FALSE(b.dlg.CanTakeBack());
    ExpectColoursFollowBlack(b, c.bPlayerBlack);
}

INSTANTIATE_TEST_SUITE_P(Ways, FreeSwap2Program, testing::ValuesIn(kProgramCases),
                         [](const testing::TestParamInfo<ProgramCase>& i) { return std::string(i.param.name); });

struct PeopleCase {
    const char* name;
    EChoice second, first;
    bool bGreenBlack;  // green opened
};
const PeopleCase kPeopleCases[] = {
    {"SecondPlaysWhite", EChoice::PlayWhite, EChoice::PlayWhite, true},
    {"SecondTakesBlack", EChoice::TakeBlack, EChoice::PlayWhite, false},
    {"TwoMoreFirstPlaysWhite", EChoice::PlaceTwo, EChoice::PlayWhite, false},
    {"TwoMoreFirstTakesBlack", EChoice::PlaceTwo, EChoice::TakeBlack, true},
};

class FreeSwap2People : public testing::TestWithParam<PeopleCase> {};

TEST_P(FreeSwap2People, ThroughTheOpeningWithTheNoteAndTheTakeBacks) {
    const PeopleCase& c = GetParam();
    turns::CBoard b;
    ChooseSwap2(b, players::kOpponentHuman, EFirst::Player, 1);
    ASSERT_TRUE(b.dlg.InSwap2Opening());
    EXPECT_EQ(b.dlg.PanelTexts().score, "Зелёные: чёрный шар");
    b.Click(7, 7);
    b.Click(8, 8);
    // A take-back in the opening: one ball.
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), 1u);
    b.Click(8, 8);
    EXPECT_EQ(b.dlg.PanelTexts().score, "Зелёные: чёрный шар");
    std::string note;
    // Closed without a choice, the opening waits; a click on the board asks again.
    b.Click(6, 8);
    ASSERT_EQ(b.dlg.m_swap2->Stage(), EStage::SecondChooses);
    EXPECT_EQ(b.dlg.PanelTexts().score, "Выбор синих");
    Answer(b, c.second, &note);
    b.Click(0, 0);
    EXPECT_FALSE(b.game().Cell(0, 0).HasBall());
    EXPECT_NE(note.find("Выбирают синие"), std::string::npos) << note;
    EXPECT_NE(note.find("Чёрные шары — зелёные"), std::string::npos) << note;
    if (c.second == EChoice::PlaceTwo) {
        EXPECT_EQ(b.dlg.PanelTexts().score, "Синие: белый шар");
        b.Click(9, 9);
        Answer(b, c.first, &note);
        b.Click(5, 5);
        EXPECT_NE(note.find("Выбирают зелёные"), std::string::npos) << note;
    }
    ASSERT_FALSE(b.dlg.InSwap2Opening());
    ExpectColoursFollowBlack(b, c.bGreenBlack);
    ExpectKeptAndResumed(b);
    // White moves; one ball back and again, never into the opening.
    const size_t opening = b.dlg.m_aFreeBalls.size();
    EXPECT_FALSE(b.dlg.CanTakeBack());
    b.Click(0, 14);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), opening + 1);
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), opening);
    b.dlg.OnCommand(res::ID_GAME_REDO);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), opening + 1);
    ExpectColoursFollowBlack(b, c.bGreenBlack);
}

INSTANTIATE_TEST_SUITE_P(Ways, FreeSwap2People, testing::ValuesIn(kPeopleCases),
                         [](const testing::TestParamInfo<PeopleCase>& i) { return std::string(i.param.name); });

// Against the program: the take-back in the opening goes back to the player's last step, the
// program's answer since with it; a resume in the middle of the opening comes back at its step.
TEST(FreeSwap2, TakeBackAndResumeInTheOpening) {
    turns::CBoard b;
    ChooseSwap2(b, 3, EFirst::Player);
    b.Click(7, 7);
    b.Click(8, 8);
    ExpectKeptAndResumed(b);
    b.Click(6, 8);
    ProgramAnswers(b, {EChoice::PlaceTwo, {{9, 9}, {5, 5}}});
    // The player's colour is asked of the player; closed without one, the game waits.
    ASSERT_EQ(b.dlg.m_swap2->Stage(), EStage::FirstChooses);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), 5u);
    ExpectKeptAndResumed(b);
    ASSERT_TRUE(b.dlg.CanTakeBack());
    b.dlg.OnCommand(res::ID_GAME_UNDO);
    EXPECT_EQ(b.dlg.m_swap2->Stage(), EStage::PlaceThree);
    EXPECT_EQ(b.dlg.m_aFreeBalls.size(), 2u);
    EXPECT_FALSE(b.game().Cell(6, 8).HasBall());
    EXPECT_FALSE(b.game().Cell(9, 9).HasBall());
    // The third ball again; the search (a described level has none of its own) answers.
    b.Click(6, 8);
    ASSERT_TRUE(b.dlg.m_engine.RunsSwap2());
    // Asked only if the search places two more.
    Answer(b, EChoice::TakeBlack);
    Settle(b);
    ASSERT_FALSE(b.dlg.InSwap2Opening());
    if (b.dlg.FreeProgramTurn()) Settle(b);
    ExpectColoursFollowBlack(b, !b.dlg.m_bFreeOtherFirst);
    ExpectKeptAndResumed(b);
}

TEST(FreeSwap2, TheKeptGameReplaysAndShowsItsMark) {
    turns::CBoard b;
    ChooseSwap2(b, players::kOpponentHuman, EFirst::Other);
    // Blue opens: its balls are black.
    EXPECT_EQ(b.dlg.PanelTexts().totals, "Свап2: чёрные пока синие");
    for (const CPoint p : {CPoint(7, 7), CPoint(8, 8), CPoint(6, 8)}) b.Click(p.x, p.y);
    // The window closed without a choice; the click asks again, and green takes black.
    Answer(b, EChoice::TakeBlack);
    b.Click(0, 0);
    EXPECT_FALSE(b.game().Cell(0, 0).HasBall());
    ASSERT_FALSE(b.dlg.InSwap2Opening());
    ExpectColoursFollowBlack(b, true);
    // Green (black) has the first ball in the record; green then builds a five after white's move.
    b.Click(14, 14);
    for (const CPoint p : {CPoint(5, 9), CPoint(14, 0), CPoint(4, 10), CPoint(0, 14), CPoint(3, 11)}) b.Click(p.x, p.y);
    ASSERT_FALSE(b.game().m_bRunning);
    const players::CKeptGame g =
        b.dlg.FreeKeptGame(b.dlg.m_bWon ? players::EGameResult::Won : players::EGameResult::Lost);
    EXPECT_TRUE(b.dlg.m_bWon);
    EXPECT_EQ(players::FiveOf(g), players::EGameResult::Won);
    EXPECT_TRUE(g.PlayerFirst());
    EXPECT_EQ(g.balls[0].x, 7);
    EXPECT_EQ(g.balls[0].bPlayer, 1);
    EXPECT_NE(players::FreeMarkText(g).find("свап2"), std::string::npos);
    // The record's balls in the order placed, black's first.
    players::CKeptGame read;
    std::string error;
    const std::string text = players::WritePsq(g, "Green", "Blue");
    ASSERT_TRUE(players::ReadPsq(std::vector<uint8_t>(text.begin(), text.end()), read, error)) << error;
    ASSERT_EQ(read.balls.size(), g.balls.size());
    for (size_t k = 0; k < g.balls.size(); ++k) {
        EXPECT_EQ(read.balls[k].x, g.balls[k].x);
        EXPECT_EQ(read.balls[k].y, g.balls[k].y);
    }
}

// An old "Free game" file (no swap2 bytes) still loads, and a game never opened by swap2 keeps
// the record's bytes it always had.
TEST(FreeSwap2, OldRecordsReadAndOrdinaryOnesKeepTheirBytes) {
    players::CKeptGame g;
    g.nWidth = g.nHeight = 15;
    g.balls = {{7, 7, 1, 0}, {8, 8, 0, 10}};
    g.nRule = 1;
    g.free = players::CKeptGame::CFreeMark{players::kOpponentHuman, false, 0};
    const std::vector<uint8_t> record = players::EncodeHistoryRecord(g);
    // Four bytes of marks after the balls, as the first free games wrote them.
    EXPECT_EQ(record.size(), 8u + 26u + 2u * 7u + 4u);
    players::CKeptGame back;
    ASSERT_TRUE(players::ParseHistoryRecord(record, back));
    EXPECT_EQ(back, g);
    g.free->nSwap2 = players::CKeptGame::kSwap2 | players::CKeptGame::kSwap2Chosen;
    EXPECT_EQ(players::EncodeHistoryRecord(g).size(), record.size() + 2);
    ASSERT_TRUE(players::ParseHistoryRecord(players::EncodeHistoryRecord(g), back));
    EXPECT_EQ(back, g);
}

}  // namespace
