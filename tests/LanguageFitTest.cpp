// The side panels in each language at the window sizes of the fitting tests: every text keeps
// inside its place and clear of the others, and none of the program's own (the ratings table's
// names are the players') is shortened with "…".
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BoardLooks.h"
#include "platform/Tr.h"
#include "windows/ReplayDlg.h"
#include "windows/StatsDlg.h"

namespace {

using Call = CRecordingDC::Call;

struct Size {
    int w, h;
};
// The sizes of the fitting tests: the first size, the usual ones, portrait, near-square, wide.
const Size kSizes[] = {{603, 399}, {800, 600}, {1000, 700}, {1200, 950}, {600, 900},
                       {700, 700}, {700, 680}, {680, 700},  {1600, 700}};

// Kept games of every count from 1 to 40 balls (so every plural form), each result and level,
// and one read from a file that names its two sides.
std::vector<players::CKeptGame> ManyGames() {
    std::vector<players::CKeptGame> games;
    for (int n = 1; n <= 40; ++n) {
        players::CKeptGame g;
        g.nWidth = g.nHeight = n % 3 == 0 ? 21 : 17;
        g.nLevel = n % 6;
        g.result = n % 3 == 0   ? players::EGameResult::Won
                   : n % 3 == 1 ? players::EGameResult::Lost
                                : players::EGameResult::Draw;
        g.nDate = 1766000000 + 3600 * n;
        for (int k = 0; k < n; ++k) g.balls.push_back(players::CKeptBall{k % 17, k / 17, k % 2 == 0 ? 1 : 0, 700 * k});
        games.push_back(g);
    }
    games[5].strFirst = "Константин";
    games[5].strSecond = "Kelmora level 5";
    return games;
}

// The texts a window paints outside a board, and the checks every group of them passes: inside
// their places across, clear of each other.
std::vector<CRecordingDC::Call> PaintedTexts(CDialog& dlg, const CRect& board) {
    CRecordingDC dc;
    dlg.OnPaint(dc);
    std::vector<CRecordingDC::Call> out;
    for (const auto& c : dc.Of(CRecordingDC::Op::Text))
        if (!c.text.empty() && !board.PtInRect(c.rc.TopLeft())) out.push_back(c);
    return out;
}

void ExpectInPlaceAndApart(const std::vector<CRecordingDC::Call>& texts) {
    std::vector<CRect> boxes;
    for (const auto& c : texts) {
        SCOPED_TRACE(c.text);
        const CRect box = TextBox(c);
        EXPECT_GE(box.left, c.rc.left);
        EXPECT_LE(box.right, c.rc.right);
        for (const CRect& other : boxes) EXPECT_FALSE(Overlap(box, other)) << "runs into another text";
        boxes.push_back(box);
    }
}

// The heights of the texts drawn in these rectangles: one element when they are alike.
std::set<int> HeightsIn(const std::vector<CRecordingDC::Call>& texts, const std::vector<CRect>& places) {
    std::set<int> out;
    for (const auto& c : texts)
        for (const CRect& rc : places)
            if (c.rc == rc) out.insert(c.font.nHeight);
    return out;
}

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
        for (const BoardLook look : {BoardLook::Greeting, BoardLook::Running, BoardLook::Won, BoardLook::Lost}) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + " look " +
                         std::to_string(static_cast<int>(look)));
            CLookedBoard board(s.w, s.h, look);
            std::vector<CRect> boxes;
            for (const auto& [c, bRow] : board.Texts()) {
                // The board's own texts (the greeting's title) are pictures in their own place.
                if (board.dlg.m_rcBoardScreen.PtInRect(c.rc.TopLeft()) || c.op != CRecordingDC::Op::Text) continue;
                SCOPED_TRACE(c.text);
                const CRect box = TextBox(c);
                if (!bRow) {
                    EXPECT_EQ(c.text.find("…"), std::string::npos) << "shortened";
                }
                EXPECT_GE(box.left, c.rc.left);
                EXPECT_LE(box.right, c.rc.right);
                for (const CRect& other : boxes) EXPECT_FALSE(Overlap(box, other)) << "runs into another text";
                boxes.push_back(box);
            }
        }
}

// The replay window's list and buttons, and the statistics window's legend, values and levels:
// each group at one height, every text in its place and apart from the others.
TEST_P(LanguageFit, TheReplayAndStatisticsWindowsFitByGroupAtEverySize) {
    for (const Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        CReplayDlg replay(ManyGames(), "Константин");
        CFakeHost host(&replay, s.w, s.h);
        replay.OnInitDialog();
        replay.OnKeyDown(VK_HOME);
        for (int k = 0; k < 3; ++k) replay.OnKeyDown(VK_RIGHT);  // a time in the line under the board
        std::vector<CRecordingDC::Call> texts = PaintedTexts(replay, CRect());
        texts = PaintedTexts(replay, replay.m_rcBoard);
        ASSERT_GT(replay.m_arcRows.size(), 5u);
        ExpectInPlaceAndApart(texts);
        std::vector<CRect> rows, buttons(std::begin(replay.m_arcButtons), std::end(replay.m_arcButtons));
        for (CRect rc : replay.m_arcRows) {
            rc.left += 4;
            rows.push_back(rc);
        }
        EXPECT_EQ(HeightsIn(texts, rows).size(), 1u) << "the list's rows at one height";
        EXPECT_EQ(HeightsIn(texts, buttons).size(), 1u) << "the buttons at one height";
        for (const auto& c : texts)
            for (const CRect& b : buttons)
                if (c.rc == b && s.w >= 800) {
                    EXPECT_EQ(c.text.find("…"), std::string::npos) << c.text;
                }

        CPlayerResults r;
        for (int l = 0; l < 6; ++l) {
            r.m_aGames[l][0] = r.m_aGames[l][1] = 999 + l;
            r.m_aSeries[l][1] = r.m_aSeries[l][2] = 333 * l;
            r.m_aLevelPoints[l] = 12345 * l;
        }
        CStatsDlg stats(r, "Константин");
        CFakeHost statsHost(&stats, s.w, s.h);
        const std::vector<CRecordingDC::Call> statsTexts = PaintedTexts(stats, CRect());
        ExpectInPlaceAndApart(statsTexts);
        std::map<std::string, std::set<int>> heights;  // by the kind of text
        for (const auto& c : statsTexts) {
            const bool number = !c.text.empty() && std::isdigit(static_cast<unsigned char>(c.text[0]));
            const std::string kind = number ? "number" : c.rc.top < 50 ? "title or legend" : "level";
            if (c.rc.top >= 4 && c.rc.top < 26 && !number) continue;  // the title on its own
            heights[kind].insert(c.font.nHeight);
        }
        EXPECT_EQ(heights["level"].size(), 1u) << "the levels' names at one height";
        EXPECT_EQ(heights["title or legend"].size(), 1u) << "the legend at one height";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFit,
                         ::testing::Values(platform::Language::Russian, platform::Language::English),
                         [](const auto& info) {
                             return std::string(info.param == platform::Language::English ? "English" : "Russian");
                         });

}  // namespace
