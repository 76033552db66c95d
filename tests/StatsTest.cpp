// The statistics window: the numbers on its bars are the results record's, level by level, the
// bars grow with them, and opening it writes nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "PlayersFixture.h"
#include "players/Registry.h"
#include "resources/Resources.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"
#include "windows/StatsDlg.h"

namespace {

using Op = CRecordingDC::Op;

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    for (const char ch : s)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// A record with a different number in every place, read back from the results file's bytes.
CPlayerResults SampleRecord() {
    CPlayerResults r;
    r.m_nGrade = 3;
    for (int l = 0; l < 6; ++l) {
        r.m_aGames[l][0] = 10 * l + 1;
        r.m_aGames[l][1] = 10 * l + 2;
        r.m_aSeries[l][0] = 10 * l + 9;  // the running series' number is not shown
        r.m_aSeries[l][1] = 10 * l + 3;
        r.m_aSeries[l][2] = 10 * l + 4;
        r.m_aLevelPoints[l] = 100 * l + 5;
    }
    r.m_aGames[2][1] = 0;  // an empty bar still shows its 0
    std::vector<CPlayerResults> back;
    EXPECT_TRUE(players::ParseResults(players::EncodeResults({CPlayerResults{}, r}), back));
    return back.at(1);
}

TEST(Statistics, TheBarsShowTheRecordsNumbersLevelByLevel) {
    const CPlayerResults r = SampleRecord();
    CStatsDlg dlg(r, "anna");
    CFakeHost host(&dlg, 480, 373);
    CRecordingDC dc;
    dlg.OnPaint(dc);
    std::vector<std::string> numbers;
    std::vector<CRect> labels;
    for (const auto& t : dc.Of(Op::Text))
        if (IsNumber(t.text)) {
            numbers.push_back(t.text);
            labels.push_back(t.rc);
        }
    std::vector<std::string> expected;
    for (int l = 0; l < 6; ++l)
        for (const int v : {10 * l + 1, l == 2 ? 0 : 10 * l + 2, 10 * l + 3, 10 * l + 4, 100 * l + 5})
            expected.push_back(std::to_string(v));
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(CStatsDlg::Figures(r, 4), (CStatsDlg::CLevelFigures{41, 42, 43, 44, 405}));
    EXPECT_EQ(CStatsDlg::Figures(r, 6), CStatsDlg::CLevelFigures{}) << "no level 6";

    // Each number stands on its bar, and a larger number has a taller bar of the same chart.
    std::vector<CRect> bars;
    for (const auto& f : dc.Of(Op::Fill))
        if (f.rc.Width() < 100 && f.rc.Height() > 0 && f.rc.top > 60) bars.push_back(f.rc);
    ASSERT_EQ(bars.size(), 29u) << "thirty bars, one of them empty";
    size_t b = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == "0") continue;
        EXPECT_EQ(labels[i].bottom, bars[b].top - 1) << numbers[i];
        EXPECT_LE(labels[i].left, bars[b].left);
        EXPECT_GE(labels[i].right, bars[b].right);
        ++b;
    }
    // Level 5's games won (51) against level 0's (1), and the points of level 5 (505) against 5.
    EXPECT_GT(bars[24].Height(), bars[0].Height() * 10);
    EXPECT_GT(bars[28].Height(), bars[4].Height() * 10);
    // Every text stays in the window.
    for (const auto& t : dc.Of(Op::Text)) {
        EXPECT_GE(t.rc.left, -6);
        EXPECT_LE(t.rc.right, 486);
        EXPECT_GE(t.rc.top, 0);
        EXPECT_LE(t.rc.bottom, 373 - 30) << "clear of the close button";
    }
}

class StatisticsWindow : public players_test::BoardFixture {};

TEST_F(StatisticsWindow, OpensOnTheLoggedInPlayersRecordAndWritesNothing) {
    Register("anna", "a");
    Dlg().m_aResults[1] = SampleRecord();
    std::vector<std::pair<std::string, players_test::Bytes>> before;
    for (const auto& name : players_test::FolderNames())
        before.emplace_back(name, players_test::FileBytes("GamesFiles/" + name));
    const ino_t results = players_test::Inode(players::kResultsFile);
    CPlayerResults shown;
    std::string name;
    Host().m_modals.push_back([&](CDialog& d, CFakeHost& h) {
        auto& stats = dynamic_cast<CStatsDlg&>(d);
        shown = stats.m_results;
        name = stats.m_strName;
        CRecordingDC dc;
        stats.OnPaint(dc);
        stats.OnCancel();  // the close button
        return h.m_nResult;
    });
    EXPECT_TRUE(Dlg().OnCommand(res::ID_GAME_STATS));
    EXPECT_EQ(Host().m_modalTemplates.back(), res::IDD_STATS);
    EXPECT_TRUE(shown == Dlg().m_aResults[1]);
    EXPECT_EQ(name, "anna");
    std::vector<std::pair<std::string, players_test::Bytes>> after;
    for (const auto& n : players_test::FolderNames()) after.emplace_back(n, players_test::FileBytes("GamesFiles/" + n));
    EXPECT_TRUE(after == before);
    EXPECT_EQ(players_test::Inode(players::kResultsFile), results);
}

}  // namespace
