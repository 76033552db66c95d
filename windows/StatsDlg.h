// The statistics window: one player's games, series and points at each level as bar charts,
// read from the results record and never written.
#pragma once

#include <string>
#include <vector>

#include "platform/Accessible.h"
#include "platform/Dialog.h"
#include "players/PlayerResults.h"

class CStatsDlg : public CDialog, public platform::CTextView {
public:
    CStatsDlg(const CPlayerResults& results, std::string name);

    // The figures shown for one level.
    struct CLevelFigures {
        int nGamesWon = 0, nGamesLost = 0, nSeriesWon = 0, nSeriesLost = 0, nPoints = 0;
        bool operator==(const CLevelFigures&) const = default;
    };
    static CLevelFigures Figures(const CPlayerResults& results, int level);

    void OnPaint(CDC& dc) override;
    // The line over the charts: the player's name and what they show.
    std::string Title() const;
    // A screen reader reads the title and one line of figures a level.
    platform::CAccessibleView* AccessibleView() override { return this; }
    std::vector<platform::CAccItem> AccItems() const override;

    CPlayerResults m_results;
    std::string m_strName;
};
