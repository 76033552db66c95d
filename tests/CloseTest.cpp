// The close after saves that failed: shown while it lasts, asked about at the close, and a
// booking that failed tried again, its game kept until it is booked.
#include <gtest/gtest.h>

#include <cerrno>

#include "PlayersFixture.h"
#include "players/Unfinished.h"
#include "support/RecordingDc.h"

namespace {

using namespace players_test;

const std::string kGame = "GamesFiles/Unfinished 1";
enum Answer { kRetry = 0, kCloseWithout = 1, kBack = 2 };

class Close : public BoardFixture {
protected:
    // The disk is full for the next operation that changes it.
    static void FullOnce() { platform::SetFault(1, platform::FaultMode::Fail, ENOSPC); }
    void TearDown() override {
        platform::ClearFault();
        BoardFixture::TearDown();
    }
    void Ball(int x, int y) {
        Dlg().m_game.PlayBall(x, y, true);
        Dlg().SaveUnfinishedGame();
    }
    void FailedBall(int x, int y) {
        Dlg().m_game.PlayBall(x, y, true);
        FullOnce();
        Dlg().SaveUnfinishedGame();
        platform::ClearFault();
    }
    std::vector<CFakeHost::Box> Questions() const {
        std::vector<CFakeHost::Box> out;
        for (const auto& b : m_host->m_boxes)
            if (!b.buttons.empty()) out.push_back(b);
        return out;
    }
    bool Painted(const std::string& text) {
        CRecordingDC dc;
        Dlg().OnPaint(dc);
        return !dc.Texts(text).empty();
    }
};

TEST_F(Close, WithNothingFailedAsksNothing) {
    Register("anna", "a");
    Ball(3, 3);
    Host().ClearRecords();
    Dlg().OnClose();
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_TRUE(Host().m_bEnded);
    EXPECT_EQ(FileBytes(kGame), players::EncodeGame(Dlg().m_game));
    EXPECT_FALSE(Painted("Игра не сохранена!"));
}

TEST_F(Close, AFailedSaveIsShownUntilASaveSucceeds) {
    Register("anna", "a");
    FailedBall(3, 3);
    EXPECT_TRUE(Dlg().m_bSaveFailed);
    EXPECT_TRUE(Painted("Игра не сохранена!"));
    Ball(4, 4);
    EXPECT_FALSE(Dlg().m_bSaveFailed);
    EXPECT_FALSE(Painted("Игра не сохранена!"));
    FailedBall(5, 5);
    Dlg().m_game.m_bRunning = 0;  // the game ended: nothing left to save
    EXPECT_FALSE(Painted("Игра не сохранена!"));
}

// The close of a game whose save fails: the answers given in turn, whether a save fails before
// the close, and what the close leaves.
struct CloseCase {
    const char* name;
    bool bSavedBefore;         // a save succeeded before the failing one
    bool bFailsAtClose;        // the close's own save fails too
    std::vector<int> answers;  // to the question, in turn; each retry fails again while failing
    int nRetriesFail;          // how many retries fail
    bool bEnds;
    const char* lost;  // what the question says is lost
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

const CloseCase kCloseCases[] = {
    {"SaveAtCloseSucceeds", true, false, {}, 0, true, nullptr},
    {"RetrySucceeds", true, true, {kRetry}, 0, true, "последние ходы будут потеряны"},
    {"RetryFailsThenCloseWithout", true, true, {kRetry, kCloseWithout}, 1, true, "последние ходы будут потеряны"},
    {"CloseWithoutNothingSaved", false, true, {kCloseWithout}, 0, true, "игра будет потеряна"},
    {"BackToTheGame", false, true, {kBack}, 0, false, "игра будет потеряна"},
};

class CloseAfterFailedSave : public Close, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseAfterFailedSave, AsksAndDoesWhatIsChosen) {
    const CloseCase& c = GetParam();
    Register("anna", "a");
    if (c.bSavedBefore) Ball(2, 2);
    const Bytes older = FileBytes(kGame);
    FailedBall(3, 3);
    Host().ClearRecords();
    for (int a : c.answers) Host().m_boxAnswers.push_back(a);
    int retriesLeft = c.nRetriesFail;
    Host().m_onBox = [&](const CFakeHost::Box& box) {
        if (!box.buttons.empty() && retriesLeft-- > 0) FullOnce();
    };
    if (c.bFailsAtClose) FullOnce();
    Dlg().OnClose();
    platform::ClearFault();

    const auto questions = Questions();
    EXPECT_EQ(questions.size(), c.answers.size());
    EXPECT_EQ(Host().m_boxes.size(), questions.size()) << "nothing but the question";
    for (const auto& q : questions) {
        EXPECT_EQ(q.text.rfind("Игра не сохранена: на диске нет места. ", 0), 0u) << q.text;
        EXPECT_NE(q.text.find(c.lost), std::string::npos) << q.text;
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"Повторить", "Закрыть без сохранения", "Вернуться к игре"}));
        EXPECT_EQ(q.caption, "Kelmora");
    }
    EXPECT_EQ(Host().m_bEnded, c.bEnds);
    const bool bSaved = c.answers.empty() || (c.answers.back() == kRetry);
    if (bSaved) {
        EXPECT_EQ(FileBytes(kGame), players::EncodeGame(Dlg().m_game));
    } else {
        EXPECT_EQ(FileBytes(kGame), older);  // as it was: nothing written over it
    }
    if (!c.bEnds) {
        EXPECT_TRUE(Dlg().m_game.m_bRunning);
        EXPECT_TRUE(Painted("Игра не сохранена!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Players, CloseAfterFailedSave, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A booking that failed.

class FailedBooking : public Close {
protected:
    // anna wins a game whose booking finds the disk full.
    void WinUnbooked() {
        Register("anna", "a");
        Ball(3, 3);
        m_game = FileBytes(kGame);
        Dlg().m_game.m_bRunning = 0;
        Dlg().m_bWon = 1;
        FullOnce();
        Dlg().RecordGameResult(true);
        platform::ClearFault();
        ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"Результат игры не сохранён: на диске нет места."}));
        Host().ClearRecords();
    }
    Bytes m_game;
};

TEST_F(FailedBooking, KeepsItsGameAndIsShown) {
    WinUnbooked();
    EXPECT_EQ(FileBytes(kGame), m_game);
    EXPECT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 0);
    EXPECT_TRUE(Painted("Результат не сохранён!"));
}

TEST_F(FailedBooking, IsBookedAtTheCloseAndItsGameGoes) {
    WinUnbooked();
    Dlg().OnClose();
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_TRUE(Host().m_bEnded);
    EXPECT_FALSE(platform::FileExists(kGame));
    Start();
    EXPECT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 10);
    EXPECT_EQ(Dlg().m_aResults[0].m_aGames[0][0], 1);
}

TEST_F(FailedBooking, StillFailingAtTheCloseKeepsTheGameToResume) {
    WinUnbooked();
    Host().m_boxAnswers = {kRetry, kCloseWithout};
    Host().m_onBox = [](const CFakeHost::Box&) { FullOnce(); };
    FullOnce();
    Dlg().OnClose();
    platform::ClearFault();
    ASSERT_EQ(Questions().size(), 2u);
    EXPECT_EQ(Questions()[0].text.rfind("Результат игры не сохранён: на диске нет места. ", 0), 0u);
    EXPECT_NE(Questions()[0].text.find("игра останется сохранённой"), std::string::npos);
    EXPECT_TRUE(Host().m_bEnded);
    EXPECT_EQ(FileBytes(kGame), m_game);
    // Never neither: the next login resumes it.
    Start();
    LogIn("anna", "a");
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    EXPECT_EQ(Dlg().m_game.m_aPlayerMoves.size(), 1u);
    EXPECT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 0);
}

TEST_F(FailedBooking, BackToTheGameClosesNothing) {
    WinUnbooked();
    Host().m_boxAnswers = {kBack};
    FullOnce();
    Dlg().OnClose();
    platform::ClearFault();
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_FALSE(Host().m_bEnded);
    EXPECT_EQ(Dlg().m_bookings.size(), 1u);
}

TEST_F(FailedBooking, IsBookedBeforeTheNextGameAndSetsItsLevel) {
    WinUnbooked();
    Dlg().StartNewGame();
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_TRUE(Dlg().m_bookings.empty());
    EXPECT_FALSE(platform::FileExists(kGame));
    EXPECT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 10);
    // Its saves are the new game's, never removed by the old booking.
    Ball(5, 5);
    Dlg().OnClose();
    EXPECT_EQ(FileBytes(kGame), players::EncodeGame(Dlg().m_game));
}

TEST_F(FailedBooking, ANewGameSavedOverItIsNeverRemovedByIt) {
    WinUnbooked();
    FullOnce();  // the retry before the new game fails too
    Dlg().StartNewGame();
    platform::ClearFault();
    ASSERT_EQ(Dlg().m_bookings.size(), 1u);
    Ball(6, 6);  // the file is the new game's now
    Dlg().OnClose();
    EXPECT_TRUE(Dlg().m_bookings.empty());
    EXPECT_EQ(FileBytes(kGame), players::EncodeGame(Dlg().m_game));
    Start();
    EXPECT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 10);
}

TEST_F(FailedBooking, ALoginThatCannotBookItResumesItInstead) {
    WinUnbooked();
    FullOnce();
    LogIn("anna", "a");
    platform::ClearFault();
    EXPECT_TRUE(Dlg().m_bookings.empty());
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    EXPECT_EQ(Dlg().m_aResults[1].m_nTotalPoints, 0);
}

}  // namespace
