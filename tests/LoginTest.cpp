// Registration and login: the two dialogs, the main window's checks and messages, and the
// stored password forms (hashed, and the plain text of older files).
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayersFixture.h"
#include "players/Password.h"
#include "resources/Resources.h"

namespace {

using namespace players_test;

bool Contains(const Bytes& haystack, const std::string& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

class Registration : public BoardFixture {};

TEST_F(Registration, AddsThePlayerEverywhereAndStartsAGame) {
    Register("anna", "secret");
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Host().m_modalTemplates, (std::vector<int>{res::IDD_NEWBIE}));
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_EQ(Dlg().m_strName, "anna");
    EXPECT_EQ(Dlg().m_aNames.back(), "anna");
    EXPECT_EQ(Dlg().m_aPlayers.back(), "anna");
    EXPECT_EQ(Dlg().m_aRatings.back(), 0u);
    EXPECT_EQ(Dlg().m_aResults.size(), 2u);
    EXPECT_EQ(Dlg().m_aResults[1].m_nRatingRow, 12);
    EXPECT_EQ(Dlg().m_aResults[1].m_aSeries[0][0], 1);
    EXPECT_EQ(Dlg().m_game.m_nLevel, 0);
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    EXPECT_FALSE(Dlg().m_bGreeting);
    EXPECT_TRUE(Dlg().m_bShowTable);

    // The stored form is a salted hash, never the password.
    const std::string code = Dlg().m_aCodes[1];
    EXPECT_EQ(code.rfind("$argon2id$", 0), 0u) << code;
    EXPECT_GT(code.size(), 10u);
    EXPECT_TRUE(players::PasswordMatches(code, "secret"));
    EXPECT_FALSE(players::PasswordMatches(code, "Secret"));
    for (const auto& f : {players::kResultsFile, players::kNamesFile, players::kCodesFile, players::kPlayersFile,
                          players::kRatingsFile})
        EXPECT_FALSE(Contains(FileBytes(f), "secret")) << f;

    // Everything is on disk at once: a restart knows the player.
    Start();
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{"Total results.RES", "anna"}));
    EXPECT_EQ(Dlg().m_aCodes[1], code);
}

TEST_F(Registration, TwoHashesOfOnePasswordDiffer) {
    const auto a = players::HashPassword("same", players::CheapestCost()),
               b = players::HashPassword("same", players::CheapestCost());
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}

TEST_F(Registration, RefusalsShowTheirMessageAndChangeNothing) {
    Register("anna", "pw");
    const auto names = Dlg().m_aNames;

    // While a game runs no dialog opens.
    Host().ClearRecords();
    Dlg().OnNewbie();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Доиграйте, пожалуйста!"}));
    EXPECT_EQ(Host().m_modalTemplates.size(), 1u);
    EndGame();

    // In the dialog: an empty login keeps it open with the focus on the login.
    Host().ClearRecords();
    Host().m_modals.push_back([](CDialog& d, CFakeHost& h) {
        h.Type(IDC_PASSWORD, "x");
        d.OnOK();
        EXPECT_FALSE(h.m_bEnded);
        EXPECT_EQ(h.m_nFocus, IDC_LOGIN);
        // A registered login: the dialog empties the login and stays open.
        h.Type(IDC_LOGIN, "anna");
        d.OnOK();
        EXPECT_FALSE(h.m_bEnded);
        EXPECT_EQ(h.GetDlgItemText(IDC_LOGIN), "");
        EXPECT_EQ(h.GetDlgItemText(IDC_PASSWORD), "x");
        d.OnCancel();
        return h.m_nResult;
    });
    Dlg().OnNewbie();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Укажите логин, пожалуйста!", "Измените логин, пожалуйста!"}));
    EXPECT_EQ(Dlg().m_aNames, names);

    // The main window checks again what the dialog returns.
    Host().ClearRecords();
    Host().m_modals.push_back([](CDialog& d, CFakeHost&) {
        static_cast<CNewbieDlg&>(d).m_strLogin = "anna";
        return IDOK;
    });
    Host().m_modals.push_back([](CDialog&, CFakeHost&) { return IDOK; });  // an empty login
    Dlg().OnNewbie();
    Dlg().OnNewbie();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Измените логин, пожалуйста!", "Необходимо ввести свой логин!"}));
    EXPECT_EQ(Dlg().m_aNames, names);
    EXPECT_FALSE(Dlg().m_game.m_bRunning);

    // A cancelled dialog changes nothing.
    Host().ClearRecords();
    Host().m_modals.push_back([](CDialog& d, CFakeHost& h) {
        h.Type(IDC_LOGIN, "boris");
        d.OnCancel();
        return h.m_nResult;
    });
    Dlg().OnNewbie();
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Dlg().m_aNames, names);
}

TEST_F(Registration, LoginsAreCaseSensitiveAndAtMostTenCharacters) {
    Register("Anna", "");
    EndGame();
    Register("anna", "");
    EndGame();
    // Ten Cyrillic letters fit; the eleventh cannot be typed.
    Register("Александрия", "абвгдеёжзий");
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{"Total results.RES", "Anna", "anna", "Александри"}));
    EXPECT_TRUE(players::PasswordMatches(Dlg().m_aCodes[3], "абвгдеёжзи"));
    // Text the code page cannot hold is refused at the edit.
    EndGame();
    Register("ann😀a", "");
    EXPECT_EQ(Dlg().m_aNames.size(), 4u) << "the refused character leaves a registered login";
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Измените логин, пожалуйста!"}));
}

class Login : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Register("anna", "secret");
        EndGame();
        Register("boris", "");
        EndGame();
        Host().ClearRecords();
        Host().m_modalTemplates.clear();
    }
};

TEST_F(Login, WithTheRightPasswordMakesThePlayerCurrent) {
    Dlg().m_aResults[1].m_nGrade = 2;
    LogIn("anna", "secret");
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Host().m_modalTemplates, (std::vector<int>{res::IDD_VETERAN}));
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_EQ(Dlg().m_strName, "anna");
    EXPECT_EQ(Dlg().m_game.m_nLevel, 3);
    EXPECT_TRUE(Dlg().m_game.m_bRunning);

    EndGame();
    LogIn("boris", "");  // an empty password is a password
    EXPECT_EQ(Dlg().m_nPlayer, 2);
    EXPECT_TRUE(Host().m_boxes.empty());
}

TEST_F(Login, WrongDataIsRefusedAndBothFieldsEmptied) {
    const std::pair<std::string, std::string> kWrong[] = {
        {"anna", "Secret"}, {"anna", ""}, {"Anna", "secret"}, {"nobody", "secret"}, {"Total resu", ""}, {"", ""},
    };
    for (const auto& wrong : kWrong) {
        Host().ClearRecords();
        Host().m_modals.push_back([login = wrong.first, password = wrong.second](CDialog& d, CFakeHost& h) {
            h.Type(IDC_LOGIN, login);
            h.Type(IDC_PASSWORD, password);
            d.OnOK();
            EXPECT_FALSE(h.m_bEnded);
            EXPECT_EQ(h.GetDlgItemText(IDC_LOGIN), "");
            EXPECT_EQ(h.GetDlgItemText(IDC_PASSWORD), "");
            EXPECT_EQ(h.m_nFocus, IDC_LOGIN);
            d.OnCancel();
            return h.m_nResult;
        });
        Dlg().OnVeteran();
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Ошибка в данных. Повторите ввод!"})) << wrong.first;
        EXPECT_EQ(Dlg().m_nPlayer, 2) << wrong.first;
    }
    // The main window checks the returned data again.
    Host().ClearRecords();
    Host().m_modals.push_back([](CDialog& d, CFakeHost&) {
        static_cast<CVeteranDlg&>(d).m_strLogin = "anna";
        static_cast<CVeteranDlg&>(d).m_strPassword = "wrong";
        return IDOK;
    });
    Dlg().OnVeteran();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Ошибка в данных. Повторите ввод!"}));
    EXPECT_EQ(Dlg().m_nPlayer, 2);
}

TEST_F(Login, WhileAGameRunsTheMenuAndTheButtonDifferOnlyInTheMark) {
    LogIn("anna", "secret");
    Host().ClearRecords();
    Host().m_modalTemplates.clear();
    Dlg().OnVeteran();
    Dlg().m_rcVeteran = CRect(10, 10, 50, 30);
    Dlg().OnLButtonUp(0, CPoint(20, 20));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Доиграйте, пожалуйста!", "Доиграйте, пожалуйста"}));
    EXPECT_TRUE(Host().m_modalTemplates.empty());
    for (const auto& b : Host().m_boxes) {
        EXPECT_EQ(b.caption, "Kelmora");
        EXPECT_EQ(b.type, MB_OK | MB_ICONWARNING);
    }
}

// Files of older versions hold passwords in plain text; a login replaces them by the hash.
TEST_F(Login, APlainTextPasswordIsReplacedByItsHashAfterTheNextLogin) {
    Dlg().m_aCodes[1] = "secret";
    Dlg().m_aCodes[2] = "";
    ASSERT_TRUE(platform::WriteFileWhole(players::kCodesFile, players::EncodeStrings(Dlg().m_aCodes)));
    Start();

    LogIn("anna", "wrong");
    EXPECT_EQ(Dlg().m_aCodes[1], "secret");
    EXPECT_TRUE(Contains(FileBytes(players::kCodesFile), "secret"));

    Host().ClearRecords();
    LogIn("anna", "secret");
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_EQ(Dlg().m_aCodes[1].rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(Dlg().m_aCodes[2], "") << "only the player who logged in";
    EXPECT_FALSE(Contains(FileBytes(players::kCodesFile), "secret"));
    std::vector<std::string> onDisk;
    ASSERT_EQ(players::ReadStringsFile(players::kCodesFile, onDisk), players::FileState::Loaded);
    EXPECT_EQ(onDisk, Dlg().m_aCodes);

    EndGame();
    LogIn("anna", "secret");
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_TRUE(Host().m_boxes.empty());
}

// A change that cannot be written is reported as the change it was, and the window goes on
// with what the files hold.
TEST_F(Registration, ThatCannotBeWrittenIsReportedAndUndone) {
    Register("anna", "a");
    EndGame();
    const auto names = Dlg().m_aNames;
    const auto ratings = Dlg().m_aRatings;
    Host().ClearRecords();
    platform::SetFault(2, platform::FaultMode::Fail, ENOSPC);  // the first new file's bytes
    Register("boris", "b");
    platform::ClearFault();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Регистрация не сохранена: на диске нет места."}));
    EXPECT_EQ(Dlg().m_aNames, names);
    EXPECT_EQ(Dlg().m_aRatings, ratings);
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_EQ(Dlg().m_strName, "anna");
    EXPECT_FALSE(Dlg().m_game.m_bRunning) << "no game for a player who is not registered";
    Register("boris", "b");  // the disk has room again
    EXPECT_EQ(Dlg().m_nPlayer, 2);
}

TEST_F(Login, APasswordUpgradeThatCannotBeWrittenLeavesThePlainFormAndTheLoginGoesOn) {
    Dlg().m_aCodes[1] = "secret";
    ASSERT_TRUE(platform::WriteFileWhole(players::kCodesFile, players::EncodeStrings(Dlg().m_aCodes)));
    Start();
    platform::SetFault(1, platform::FaultMode::Fail, EACCES);
    LogIn("anna", "secret");
    platform::ClearFault();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Пароль не переведён в защищённую форму: нет прав на запись."}));
    EXPECT_EQ(Dlg().m_nPlayer, 1);
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    EXPECT_EQ(Dlg().m_aCodes[1], "secret");
    EXPECT_TRUE(Contains(FileBytes(players::kCodesFile), "secret"));
}

TEST(Password, StoredForms) {
    EXPECT_TRUE(players::IsPlainTextCode(""));
    EXPECT_TRUE(players::IsPlainTextCode("абвгдеёжзи"));  // ten characters, twenty UTF-8 bytes
    EXPECT_FALSE(players::IsPlainTextCode("abcdefghijk"));
    EXPECT_TRUE(players::PasswordMatches("абв", "абв"));
    EXPECT_FALSE(players::PasswordMatches("абв", "абг"));
    EXPECT_FALSE(players::PasswordMatches("not a hash at all", "not a hash at all"));

    // The program's own cost (the one test that pays for it), then the cheapest one.
    const auto code = players::HashPassword("pw");
    ASSERT_TRUE(code);
    EXPECT_NE(code->find("$m=65536,t=2,p=1$"), std::string::npos) << *code;
    EXPECT_TRUE(players::HashCostAcceptable(*code));
    EXPECT_TRUE(players::PasswordMatches(*code, "pw"));
    const auto cheap = players::HashPassword("pw", players::CheapestCost());
    ASSERT_TRUE(cheap);
    EXPECT_NE(cheap->find("$m=8,t=1,p=1$"), std::string::npos) << *cheap;
    EXPECT_TRUE(players::PasswordMatches(*cheap, "pw"));
    EXPECT_FALSE(players::PasswordMatches(*cheap, "pW"));

    // A hash whose cost parameters would make a login take gigabytes is refused without trying.
    std::string costly = *code;
    const size_t m = costly.find("m=");
    costly.replace(m, costly.find(',', m) - m, "m=4194304");
    EXPECT_FALSE(players::HashCostAcceptable(costly));
    EXPECT_FALSE(players::PasswordMatches(costly, "pw"));
    EXPECT_FALSE(players::HashCostAcceptable("$argon2id$v=19$m=99999999999999999999999,t=2,p=1$x$y"));
    EXPECT_FALSE(players::HashCostAcceptable("$argon2id$v=19$m=65536,t=2,p=4$x$y"));
}

TEST(PlayerTemplates, ControlsAndTextsAsDrawn) {
    using res::ControlKind;
    struct Row {
        ControlKind kind;
        int id;
        std::string text;
        int x, y, cx, cy;
    };
    const auto check = [](int id, const std::string& caption, int cx, int cy, const std::vector<Row>& rows) {
        const res::DialogTemplate* t = res::FindDialog(id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->caption, caption);
        EXPECT_EQ(t->fontFace, "MS Sans Serif");
        EXPECT_EQ(t->fontPoints, 8);
        EXPECT_EQ(t->cx, cx);
        EXPECT_EQ(t->cy, cy);
        EXPECT_FALSE(t->resizable);
        EXPECT_FALSE(t->hasMenu);
        ASSERT_EQ(t->controls.size(), rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            const auto& c = t->controls[k];
            const auto& r = rows[k];
            EXPECT_EQ(c.kind, r.kind) << k;
            EXPECT_EQ(c.text, r.text) << k;
            EXPECT_EQ((std::vector<int>{c.x, c.y, c.cx, c.cy}), (std::vector<int>{r.x, r.y, r.cx, r.cy})) << k;
            if (r.kind != ControlKind::Static) {
                EXPECT_EQ(c.id, r.id) << k;
            }
        }
    };
    check(res::IDD_NEWBIE, "Новичок", 221, 111,
          {{ControlKind::Static, 0, "Введите свой пароль и логин:", 49, 14, 102, 8},
           {ControlKind::Static, 0, "    Логин    (максимум 10 символов):", 4, 37, 124, 8},
           {ControlKind::Edit, IDC_LOGIN, "", 135, 34, 78, 14},
           {ControlKind::Static, 0, "Пароль  (максимум 10 символов):", 12, 62, 117, 8},
           {ControlKind::PasswordEdit, IDC_PASSWORD, "", 135, 60, 78, 14},
           {ControlKind::DefPushButton, IDOK, "OK", 105, 90, 50, 14},
           {ControlKind::PushButton, IDCANCEL, "Отменить", 164, 90, 50, 14}});
    check(res::IDD_VETERAN, "Ветеран", 154, 98,
          {{ControlKind::Static, 0, "Логин:", 16, 22, 24, 8},
           {ControlKind::Edit, IDC_LOGIN, "", 47, 19, 83, 14},
           {ControlKind::Static, 0, "Пароль:", 11, 49, 28, 8},
           {ControlKind::PasswordEdit, IDC_PASSWORD, "", 47, 47, 83, 14},
           {ControlKind::DefPushButton, IDOK, "OK", 59, 77, 36, 14},
           {ControlKind::PushButton, IDCANCEL, "Отмена", 112, 77, 36, 14}});
}

TEST(PlayerDialogs, LimitBothEditsToTenCharactersWhenTheyOpen) {
    CNewbieDlg newbie;
    CFakeHost a(&newbie);
    newbie.OnInitDialog();
    EXPECT_EQ(a.m_limits, (std::map<int, int>{{IDC_LOGIN, 10}, {IDC_PASSWORD, 10}}));
    CVeteranDlg veteran;
    CFakeHost b(&veteran);
    veteran.OnInitDialog();
    EXPECT_EQ(b.m_limits, (std::map<int, int>{{IDC_LOGIN, 10}, {IDC_PASSWORD, 10}}));
    b.Type(IDC_LOGIN, "12345678901");
    EXPECT_EQ(b.GetDlgItemText(IDC_LOGIN), "1234567890");
}

}  // namespace
