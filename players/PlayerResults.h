// One player's results (and the totals record): stored only as a 168-byte raw image.
#pragma once

#include <cstdint>

class CArchive;

class CPlayerResults {
public:
    static constexpr int kImageSize = 168;

    int32_t m_nSeriesWins = 0;
    int32_t m_nSeriesLosses = 0;
    int32_t m_nGrade = -1;  // level minus one
    int32_t m_aLevelPoints[6] = {0, 0, 0, 0, 0, 0};
    int32_t m_nTotalPoints = 0;
    int32_t m_aGames[6][2] = {};            // per level: won, lost
    int32_t m_aSeries[6][3] = {{1, 0, 0}};  // per level: series number, won, lost
    int32_t m_nRatingRow = 0;

    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CPlayerResults&) const = default;

    // Books one game won or lost at the player's level; true when it ended a series.
    bool AddGame(bool bWon);

    // Points a game is worth at a level, and the points at a level that lift a won series' player.
    static int32_t PointsPerGame(int level) { return level == 0 ? 10 : 100 * level; }
    static int32_t LevelUpThreshold(int level) { return level == 0 ? 30 : 300 * level; }
};
