// The first game's guide and the registration's slow steps: the window after a registration,
// until "Больше не показывать" is ticked (kept in the user's settings, never in the data
// folder); the hash and the writing run as the host's busy steps, one registration at a time,
// and a close asked for meanwhile waits for the registration and skips the guide.
#include <gtest/gtest.h>

#include "PlayersFixture.h"
#include "resources/Resources.h"
#include "windows/FirstGameDlg.h"

namespace {

using namespace players_test;

class FirstGame : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Host().m_profile.m_values.erase(CFirstGameDlg::kProfileKey);
    }
    // The next guide is closed by OK (or by Escape), with the box ticked or not.
    void AnswerGuide(bool bTick, bool bEscape = false) {
        Host().m_modals.push_back([bTick, bEscape](CDialog& d, CFakeHost& h) {
            EXPECT_EQ(d.TemplateId(), res::IDD_FIRST_GAME);
            if (bTick) h.CheckDlgButton(res::IDC_NEVER_AGAIN, true);
            if (bEscape)
                d.OnCancel();
            else
                d.OnOK();
            return h.m_nResult;
        });
    }
    int Shown() const {
        return static_cast<int>(
            std::count(m_host->m_modalTemplates.begin(), m_host->m_modalTemplates.end(), res::IDD_FIRST_GAME));
    }
};

TEST_F(FirstGame, ComesAfterEachRegistrationUntilTheBoxIsTicked) {
    struct Case {
        bool bTick, bEscape;
        int shownAfter;  // guides shown once this registration and the next one are through
    };
    // Closed without the tick it comes again; ticked, by OK or by Escape, never again.
    for (const Case c : {Case{false, false, 2}, Case{true, false, 1}, Case{true, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.bTick) + std::to_string(c.bEscape));
        Start();
        Host().m_profile.m_values.erase(CFirstGameDlg::kProfileKey);
        const std::string first = "a" + std::to_string(c.bTick) + std::to_string(c.bEscape);
        ScriptDialog(first, "pw");
        AnswerGuide(c.bTick, c.bEscape);
        Dlg().OnNewbie();
        EXPECT_EQ(Host().m_modalTemplates, (std::vector<int>{res::IDD_NEWBIE, res::IDD_FIRST_GAME}));
        EXPECT_TRUE(Dlg().m_game.m_bRunning) << "the game has begun under the guide";
        EXPECT_EQ(Host().m_profile.GetProfileInt(CFirstGameDlg::kProfileKey, 1), c.bTick ? 0 : 1);
        EndGame();
        Register("b" + first, "pw");
        EXPECT_EQ(Shown(), c.shownAfter);
        EXPECT_EQ(Dlg().m_strName, "b" + first);
    }
    // A login is no newcomer's; nothing of the guide is in the data folder.
    EndGame();
    LogIn("a00", "pw");
    EXPECT_EQ(Dlg().m_strName, "a00");
    EXPECT_EQ(Host().m_modalTemplates.back(), res::IDD_VETERAN);
    for (const std::string& name : FolderNames()) EXPECT_EQ(name.find(".conf"), std::string::npos) << name;
}

TEST_F(FirstGame, ARefusedRegistrationShowsNoGuide) {
    ScriptDialog("anna", "pw");
    AnswerGuide(false);
    Dlg().OnNewbie();
    EndGame();
    Host().m_busy.clear();
    Register("anna", "pw");
    Register("", "pw");
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Host().m_busy.empty()) << "nothing hashed for a refused login";
}

TEST_F(FirstGame, TheHashAndTheWritingAreBusyStepsOneRegistrationAtATime) {
    // A second registration asked for while the first one hashes does nothing.
    Host().m_onBusy = [&] { Dlg().OnNewbie(); };
    ScriptDialog("anna", "pw");
    AnswerGuide(false);
    Dlg().OnNewbie();
    EXPECT_EQ(Host().m_busy, (std::vector<std::string>{"Регистрация…", "Регистрация…"}));
    EXPECT_EQ(Host().m_modalTemplates, (std::vector<int>{res::IDD_NEWBIE, res::IDD_FIRST_GAME}));
    EXPECT_EQ(Dlg().m_strName, "anna");
    EXPECT_FALSE(Dlg().m_bIntroducing);
    Host().m_onBusy = nullptr;

    // Asked to close meanwhile: the registration is written whole, the guide is left out.
    EndGame();
    Host().m_bCloseWhileBusy = true;
    const int before = Shown();
    Register("bob", "pw");
    EXPECT_EQ(Shown(), before);
    Start();
    EXPECT_EQ(Dlg().m_aNames.back(), "bob");

    // A login's check of the password is a busy step as well.
    LogIn("bob", "pw");
    EXPECT_EQ(Dlg().m_strName, "bob");
    EXPECT_EQ(Host().m_busy, std::vector<std::string>{"Вход…"});
}

}  // namespace
