// The results view: the table shown and hidden, scrolled with "U" and "D", and following the
// current player; the button-up handling of the six panel rectangles.
#include <gtest/gtest.h>

#include "PlayersFixture.h"
#include "support/RecordingDc.h"

namespace {

using namespace players_test;

class ResultsView : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Wide enough for the longest default name in full.
        Host().SetClientSize(1600, 700);
        // Panel rectangles as painting would leave them, apart from each other.
        Dlg().m_rcUp = CRect(700, 10, 720, 30);
        Dlg().m_rcDown = CRect(700, 40, 720, 60);
        Dlg().m_rcNewbie = CRect(10, 100, 60, 120);
        Dlg().m_rcVeteran = CRect(70, 100, 120, 120);
        Dlg().m_rcPoints = CRect(130, 100, 180, 120);
        Dlg().m_rcGame = CRect(190, 100, 240, 120);
        Dlg().m_rcTable = CRect(300, 10, 690, 300);
    }
    void Click(const CRect& rc) { Dlg().OnLButtonUp(0, rc.CenterPoint()); }
    bool Invalidated(const CRect& rc) const {
        for (const auto& r : m_host->m_invalidated)
            if (r == rc) return true;
        return false;
    }
    // The name column's texts of the fifteen rows, as the next paint draws them.
    std::vector<std::string> Rows() {
        CRecordingDC dc;
        Dlg().OnPaint(dc);
        std::vector<std::string> rows;
        for (const auto& call : dc.Of(CRecordingDC::Op::Text))
            for (int i = 0; i < 15; ++i)
                if (call.rc == Dlg().m_arcRowName[i]) rows.push_back(call.text);
        return rows;
    }
    // A table of twenty entries with the registered player "anna" on the last.
    void TwentyEntries() {
        Register("anna", "");
        auto& players = Dlg().m_aPlayers;
        auto& ratings = Dlg().m_aRatings;
        for (int k = 0; k < 7; ++k) {
            players.insert(players.end() - 1, "row" + std::to_string(k));
            ratings.insert(ratings.end() - 1, 100u);
        }
        Dlg().m_aResults[1].m_nRatingRow = 19;
        EndGame();
        Dlg().StartNewGame();
    }
};

TEST_F(ResultsView, TheMenuAndThePointsButtonToggleTheSameFlag) {
    EXPECT_FALSE(Dlg().m_bShowTable);
    Dlg().OnResults();
    EXPECT_TRUE(Dlg().m_bShowTable);
    EXPECT_TRUE(Invalidated(Dlg().m_rcTable));
    Host().ClearRecords();
    Click(Dlg().m_rcPoints);
    EXPECT_FALSE(Dlg().m_bShowTable);
    EXPECT_TRUE(Invalidated(Dlg().m_rcTable));
    EXPECT_TRUE(Invalidated(Dlg().m_rcPoints));
    EXPECT_TRUE(Host().m_boxes.empty());
}

TEST_F(ResultsView, OnAFirstStartTheTableHasTwelveRowsAndDoesNotScroll) {
    Register("anna", "");
    Dlg().m_nPlayer = 0;  // the rows as anybody sees them
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], " 1. Dr. Ambrose Quillfeather");
    EXPECT_EQ(rows[12], " 13. anna");
    EXPECT_EQ(rows[13], " 14.");
    Dlg().m_nPlayer = 1;
    Click(Dlg().m_rcDown);
    EXPECT_EQ(Dlg().m_nTableTop, 0);
    EXPECT_FALSE(Dlg().m_bFollowPlayer);
}

TEST_F(ResultsView, FollowsThePlayerUntilScrolledByHand) {
    TwentyEntries();
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(Dlg().m_nTableTop, 5);
    EXPECT_EQ(rows.front(), " 6. Peter Lomax");
    EXPECT_EQ(rows.back(), " 20. anna");

    Host().ClearRecords();
    Click(Dlg().m_rcUp);
    EXPECT_FALSE(Dlg().m_bFollowPlayer);
    EXPECT_EQ(Dlg().m_nTableTop, 4);
    EXPECT_TRUE(Invalidated(Dlg().m_rcTable));
    EXPECT_TRUE(Invalidated(Dlg().m_rcUp));
    rows = Rows();
    EXPECT_EQ(rows.front(), " 5. Barney Wexlerstein");
    EXPECT_EQ(rows.back(), " 19. row6");

    // "D" stops with the last entry in the fifteenth row, "U" at the first entry.
    for (int k = 0; k < 5; ++k) Click(Dlg().m_rcDown);
    EXPECT_EQ(Dlg().m_nTableTop, 5);
    for (int k = 0; k < 8; ++k) Click(Dlg().m_rcUp);
    EXPECT_EQ(Dlg().m_nTableTop, 0);
    Host().ClearRecords();
    Click(Dlg().m_rcUp);
    EXPECT_FALSE(Invalidated(Dlg().m_rcTable));
    EXPECT_TRUE(Invalidated(Dlg().m_rcUp));

    // Scrolling works while the table is hidden; a new game follows again.
    Dlg().OnResults();
    Click(Dlg().m_rcDown);
    EXPECT_EQ(Dlg().m_nTableTop, 1);
    Dlg().StartNewGame();
    Rows();
    EXPECT_EQ(Dlg().m_nTableTop, 5);
}

TEST_F(ResultsView, ButtonUpClearsTheHeldFlagAndActs) {
    Dlg().m_bUpPressed = Dlg().m_bDownPressed = 1;
    for (int k = 0; k < 4; ++k) Dlg().m_abButtonPressed[k] = 1;
    // The "Игра" button on the greeting screen, then during a game, then after it.
    Click(Dlg().m_rcGame);
    EXPECT_FALSE(Dlg().m_abButtonPressed[3]);
    EXPECT_TRUE(Invalidated(Dlg().m_rcGame));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Представьтесь, пожалуйста!"}));
    Host().ClearRecords();
    Click(Dlg().m_rcNewbie);  // a cancelled registration dialog
    EXPECT_FALSE(Dlg().m_abButtonPressed[0]);
    EXPECT_EQ(Host().m_modalTemplates.size(), 1u);
    ScriptDialog("anna", "");
    Click(Dlg().m_rcNewbie);
    EXPECT_TRUE(Invalidated(Dlg().m_rcNewbie));
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    Host().ClearRecords();
    Click(Dlg().m_rcGame);
    Click(Dlg().m_rcNewbie);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Доиграйте, пожалуйста!", "Доиграйте, пожалуйста!"}));
    EXPECT_TRUE(Invalidated(Dlg().m_rcNewbie));
    EndGame();
    Host().ClearRecords();
    Dlg().m_bShowTable = 0;
    Click(Dlg().m_rcGame);
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_TRUE(Dlg().m_game.m_bRunning);
    EXPECT_TRUE(Dlg().m_bShowTable);

    Click(Dlg().m_rcVeteran);
    EXPECT_FALSE(Dlg().m_abButtonPressed[1]);
    EXPECT_TRUE(Invalidated(Dlg().m_rcVeteran));
    Click(Dlg().m_rcPoints);
    EXPECT_FALSE(Dlg().m_abButtonPressed[2]);
    Click(Dlg().m_rcUp);
    Click(Dlg().m_rcDown);
    EXPECT_FALSE(Dlg().m_bUpPressed);
    EXPECT_FALSE(Dlg().m_bDownPressed);

    // A click outside every rectangle does nothing.
    Host().ClearRecords();
    Dlg().OnLButtonUp(0, CPoint(5, 590));
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_TRUE(Host().m_invalidated.empty());
}

}  // namespace
