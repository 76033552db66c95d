// The side panels in each language at the window sizes of the fitting tests: every text keeps
// inside its place and clear of the others, and none of the program's own (the ratings table's
// names are the players') is shortened with "…".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "platform/Tr.h"
#include "players/Registry.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace {

using Call = CRecordingDC::Call;

int Chars(const std::string& s) {
    int n = 0;
    for (const char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Where the recording context's text lands: its extent placed in the rectangle by the format.
CRect TextBox(const Call& c) {
    const int w = Chars(c.text) * c.font.nHeight / 2, h = c.font.nHeight;
    int x = c.rc.left;
    if (c.n & DT_CENTER) x = (c.rc.left + c.rc.right - w) / 2;
    int y = c.rc.top;
    if (c.n & DT_VCENTER) y = c.rc.top + c.rc.Height() / 2 - h / 2;
    return CRect(x, y, x + w, y + h);
}

bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

enum class Look { Greeting, Running, Won, Lost };

struct Text {
    Call call;
    bool bName;  // a row of the ratings table: a name as stored, not a text of the program
};

std::vector<Text> PanelTexts(int w, int h, Look look) {
    CBoardDlg dlg;
    CFakeHost host(&dlg, w, h);
    const std::string login = "Константин";  // ten letters, the longest a login may be
    const players::CPlayerRegistry reg = players::FirstRunRegistry();
    dlg.m_aNames = {reg.names[0], login};
    dlg.m_aResults = {reg.results[0], CPlayerResults{}};
    dlg.m_aPlayers = reg.players;
    dlg.m_aRatings = reg.ratings;
    dlg.m_aPlayers.push_back(login);
    dlg.m_aRatings.push_back(0);
    if (look != Look::Greeting) {
        dlg.m_bGreeting = 0;
        dlg.m_bShowTable = 1;
        dlg.m_nPlayer = 1;
        dlg.m_game.m_nLevel = 5;
        CPlayerResults& r = dlg.m_aResults[1];
        r.m_nGrade = 4;
        r.m_nSeriesWins = r.m_nSeriesLosses = 123;
        r.m_aLevelPoints[5] = 12345;
        r.m_aGames[5][0] = r.m_aGames[5][1] = 999;
        r.m_aSeries[5][0] = 333;
        r.m_nRatingRow = 12;
        dlg.m_game.m_bRunning = look == Look::Running ? 1 : 0;
        dlg.m_bWon = look == Look::Won ? 1 : 0;
        dlg.m_bLost = look == Look::Lost ? 1 : 0;
    }
    CRecordingDC dc;
    dlg.OnPaint(dc);
    std::vector<Text> out;
    for (const Call& c : dc.m_calls) {
        if (c.op != CRecordingDC::Op::Text || c.text.empty() || dlg.m_rcBoard.PtInRect(c.rc.TopLeft())) continue;
        bool row = false;
        for (int i = 0; i < 15; ++i) row |= c.rc == dlg.m_arcRowName[i];
        out.push_back({c, row});
    }
    return out;
}

struct Size {
    int w, h;
};
// The sizes of the fitting tests: the first size, the usual ones, portrait, near-square, wide.
const Size kSizes[] = {{603, 399}, {800, 600}, {1000, 700}, {1200, 950},
                       {600, 900}, {700, 680}, {680, 700},  {1600, 700}};

class LanguageFit : public ::testing::TestWithParam<platform::Language> {
protected:
    void SetUp() override {
        platform::SetLanguage(GetParam());
        if (GetParam() == platform::Language::English) {
            ASSERT_FALSE(platform::ShowsRussian()) << "no English catalogue beside the tests";
        }
    }
    void TearDown() override { platform::SetLanguage(platform::Language::System); }
};

TEST_P(LanguageFit, EveryPanelTextFitsWholeAtEverySize) {
    for (const Size s : kSizes)
        for (const Look look : {Look::Greeting, Look::Running, Look::Won, Look::Lost}) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + " look " +
                         std::to_string(static_cast<int>(look)));
            const std::vector<Text> texts = PanelTexts(s.w, s.h, look);
            ASSERT_FALSE(texts.empty());
            std::vector<CRect> boxes;
            for (const auto& [c, bName] : texts) {
                SCOPED_TRACE(c.text);
                const CRect box = TextBox(c);
                if (!bName) {
                    EXPECT_EQ(c.text.find("…"), std::string::npos) << "shortened";
                }
                EXPECT_GE(box.left, c.rc.left);
                EXPECT_LE(box.right, c.rc.right);
                for (const CRect& other : boxes) EXPECT_FALSE(Overlap(box, other)) << "runs into another text";
                boxes.push_back(box);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFit,
                         ::testing::Values(platform::Language::Russian, platform::Language::English),
                         [](const auto& info) {
                             return std::string(info.param == platform::Language::English ? "English" : "Russian");
                         });

}  // namespace
