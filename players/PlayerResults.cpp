#include "players/PlayerResults.h"

#include <algorithm>

#include "model/Records.h"
#include "platform/Archive.h"

namespace {
template <class R>
void Members(CArchive& ar, R& r) {
    ar.Int(r.m_nSeriesWins);
    ar.Int(r.m_nSeriesLosses);
    ar.Int(r.m_nGrade);
    for (auto& v : r.m_aLevelPoints) ar.Int(v);
    ar.Int(r.m_nTotalPoints);
    for (auto& g : r.m_aGames)
        for (auto& v : g) ar.Int(v);
    for (auto& s : r.m_aSeries)
        for (auto& v : s) ar.Int(v);
    ar.Int(r.m_nRatingRow);
}
}  // namespace

void CPlayerResults::WriteImage(CArchive& ar) const {
    ar.WriteInt(image_header::kPlayerResults);
    Members(ar, const_cast<CPlayerResults&>(*this));  // a storing archive only reads the members
}

void CPlayerResults::ReadImage(CArchive& ar) {
    ar.Skip(4);
    Members(ar, *this);
}

bool CPlayerResults::AddGame(bool bWon) {
    // Records come from files; a grade outside its range is played as the nearest level.
    const int level = std::clamp(m_nGrade + 1, 0, 5);
    const int32_t points = PointsPerGame(level);
    if (bWon) {
        ++m_aGames[level][0];
        ++m_nSeriesWins;
        m_aLevelPoints[level] += points;
        m_nTotalPoints += points;
        if (m_nSeriesWins < 3) return false;
        ++m_aSeries[level][1];
        if (level < 5 && m_aLevelPoints[level] >= LevelUpThreshold(level)) ++m_nGrade;
    } else {
        ++m_aGames[level][1];
        ++m_nSeriesLosses;
        // A level never goes below zero points, and the total loses only what the level had.
        const int32_t lost = std::min(points, m_aLevelPoints[level]);
        m_aLevelPoints[level] -= lost;
        m_nTotalPoints -= lost;
        if (m_nSeriesLosses < 3) return false;
        ++m_aSeries[level][2];
        if (level >= 1 && m_aLevelPoints[level] == 0) --m_nGrade;
    }
    m_nSeriesWins = 0;
    m_nSeriesLosses = 0;
    ++m_aSeries[std::clamp(m_nGrade + 1, 0, 5)][0];
    return true;
}
