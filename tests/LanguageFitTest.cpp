// The side panels in each language at the window sizes of the fitting tests: every text keeps
// inside its place and clear of the others, and none of the program's own (the ratings table's
// names are the players') is shortened with "…".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardLooks.h"
#include "platform/Tr.h"

namespace {

using Call = CRecordingDC::Call;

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

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFit,
                         ::testing::Values(platform::Language::Russian, platform::Language::English),
                         [](const auto& info) {
                             return std::string(info.param == platform::Language::English ? "English" : "Russian");
                         });

}  // namespace
