#include "players/PlayerResults.h"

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
