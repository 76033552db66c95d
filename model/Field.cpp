#include "model/Field.h"

#include "model/Records.h"
#include "platform/Archive.h"

void CCell::CopyReach(const CCell& other) {
    for (int d = 0; d < 4; ++d)
        for (int e = 0; e < 2; ++e) m_anReach[d][e] = other.m_anReach[d][e];
}

void CCell::Serialize(CArchive& ar) {
    ar.Rect(m_rect);
    ar.Int(m_bPlayerBall);
    ar.Int(m_bProgramBall);
    ar.Int(m_nX);
    ar.Int(m_nY);
    ar.Int(m_nWeight);
    ar.Int(m_nPlayerWeight);
    ar.Int(m_nProgramWeight);
    for (auto& r : m_anReach) {
        ar.Int(r[0]);
        ar.Int(r[1]);
    }
}

namespace {
template <class C>
void CellImage(CArchive& ar, C& c) {
    ar.Int(c.m_nX);
    ar.Int(c.m_nY);
    for (auto& r : c.m_anReach) {
        ar.Int(r[0]);
        ar.Int(r[1]);
    }
    ar.Int(c.m_nWeight);
    ar.Int(c.m_nPlayerWeight);
    ar.Int(c.m_nProgramWeight);
    ar.Rect(c.m_rect);
    ar.Int(c.m_bPlayerBall);
    ar.Int(c.m_bProgramBall);
}
}  // namespace

void CCell::WriteImage(CArchive& ar) const {
    ar.WriteInt(image_header::kCell);
    CellImage(ar, const_cast<CCell&>(*this));
}

void CCell::ReadImage(CArchive& ar) {
    ar.Skip(4);
    CellImage(ar, *this);
}

void CField::Serialize(CArchive& ar) {
    for (auto& column : m_aCells)
        for (auto& cell : column) cell.Serialize(ar);
    ar.Int(m_bPlayerToMove);
}
