#include "model/Records.h"

#include "platform/Archive.h"

namespace {
template <size_t N>
void Ints(CArchive& ar, int32_t (&a)[N]) {
    for (auto& v : a) ar.Int(v);
}
void Header(CArchive& ar, int32_t word) { ar.WriteInt(word); }
void SkipHeader(CArchive& ar) { ar.Skip(4); }
}  // namespace

// ---- CPair: both orders are member order.
void CPair::Serialize(CArchive& ar) {
    ar.Int(m_nKind);
    ar.Int(m_nDirection);
    ar.Int(m_nX1);
    ar.Int(m_nY1);
    ar.Int(m_nX2);
    ar.Int(m_nY2);
}
void CPair::WriteImage(CArchive& ar) const {
    Header(ar, image_header::kPair);
    const_cast<CPair*>(this)->Serialize(ar);
}
void CPair::ReadImage(CArchive& ar) {
    SkipHeader(ar);
    Serialize(ar);
}

// ---- CPairDouble
void CPairDouble::Serialize(CArchive& ar) { Ints(ar, m_anValue); }
void CPairDouble::WriteImage(CArchive& ar) const {
    Header(ar, image_header::kPairDouble);
    const_cast<CPairDouble*>(this)->Serialize(ar);
}
void CPairDouble::ReadImage(CArchive& ar) {
    SkipHeader(ar);
    Serialize(ar);
}

// ---- CAxis: Serialize order differs from the image's member order.
void CAxis::Serialize(CArchive& ar) {
    m_pair.Serialize(ar);
    ar.Int(m_bValid);
    ar.Int(m_bOneSided);
    ar.Int(m_nSpareX);
    ar.Int(m_nSpareY);
    ar.Int(m_nOuterAX);
    ar.Int(m_nOuterAY);
    ar.Int(m_nOuterBX);
    ar.Int(m_nOuterBY);
    ar.Int(m_nDirection);
    ar.Int(m_nKind);
    for (int k = 0; k < 4; ++k) {
        ar.Int(m_anCellX[k]);
        ar.Int(m_anCellY[k]);
    }
}
namespace {
template <class A>
void AxisImage(CArchive& ar, A& a) {
    ar.Int(a.m_bValid);
    ar.Int(a.m_bOneSided);
    ar.Int(a.m_nDirection);
    ar.Int(a.m_nKind);
    Ints(ar, a.m_anCellX);
    Ints(ar, a.m_anCellY);
    ar.Int(a.m_nSpareX);
    ar.Int(a.m_nSpareY);
    ar.Int(a.m_nOuterAX);
    ar.Int(a.m_nOuterAY);
    ar.Int(a.m_nOuterBX);
    ar.Int(a.m_nOuterBY);
}
}  // namespace
void CAxis::WriteImage(CArchive& ar) const {
    Header(ar, image_header::kAxis);
    m_pair.WriteImage(ar);
    AxisImage(ar, const_cast<CAxis&>(*this));
}
void CAxis::ReadImage(CArchive& ar) {
    SkipHeader(ar);
    m_pair.ReadImage(ar);
    AxisImage(ar, *this);
}

// ---- CLine: both orders are member order (25 integers).
void CLine::Serialize(CArchive& ar) {
    ar.Int(m_bOneGap);
    ar.Int(m_bTwoGaps);
    ar.Int(m_bAlive);
    Ints(ar, m_abEnd);
    ar.Int(m_nBalls);
    Ints(ar, m_anPairKind);
    ar.Int(m_nDirection);
    for (auto& c : m_anCells) Ints(ar, c);
}
void CLine::WriteImage(CArchive& ar) const {
    Header(ar, image_header::kLine);
    const_cast<CLine*>(this)->Serialize(ar);
}
void CLine::ReadImage(CArchive& ar) {
    SkipHeader(ar);
    Serialize(ar);
}

// ---- CAttack: Serialize puts the line first; the image keeps member order.
namespace {
template <class A>
void AttackTail(CArchive& ar, A& a) {
    ar.Int(a.m_nFourthX);
    ar.Int(a.m_nFourthY);
    ar.Int(a.m_nWinX1);
    ar.Int(a.m_nWinY1);
    ar.Int(a.m_nWinX2);
    ar.Int(a.m_nWinY2);
}
}  // namespace
void CAttack::Serialize(CArchive& ar) {
    m_line.Serialize(ar);
    ar.Int(m_bValid);
    ar.Int(m_bOneEnd);
    ar.Int(m_bGapWin);
    AttackTail(ar, *this);
}
void CAttack::WriteImage(CArchive& ar) const {
    Header(ar, image_header::kAttack);
    auto& self = const_cast<CAttack&>(*this);
    ar.Int(self.m_bValid);
    ar.Int(self.m_bOneEnd);
    ar.Int(self.m_bGapWin);
    m_line.WriteImage(ar);
    AttackTail(ar, self);
}
void CAttack::ReadImage(CArchive& ar) {
    SkipHeader(ar);
    ar.Int(m_bValid);
    ar.Int(m_bOneEnd);
    ar.Int(m_bGapWin);
    m_line.ReadImage(ar);
    AttackTail(ar, *this);
}

// ---- CPlane: Serialize interleaves x and y; the image keeps the two arrays apart.
void CPlane::Serialize(CArchive& ar) {
    m_pair.Serialize(ar);
    ar.Int(m_bValid);
    ar.Int(m_bOneSided);
    for (int k = 0; k < 8; ++k) {
        ar.Int(m_anCellX[k]);
        ar.Int(m_anCellY[k]);
    }
}
namespace {
template <class P>
void PlaneImage(CArchive& ar, P& p) {
    ar.Int(p.m_bValid);
    ar.Int(p.m_bOneSided);
    Ints(ar, p.m_anCellX);
    Ints(ar, p.m_anCellY);
}
}  // namespace
void CPlane::WriteImage(CArchive& ar) const {
    Header(ar, image_header::kPlane);
    m_pair.WriteImage(ar);
    PlaneImage(ar, const_cast<CPlane&>(*this));
}
void CPlane::ReadImage(CArchive& ar) {
    SkipHeader(ar);
    m_pair.ReadImage(ar);
    PlaneImage(ar, *this);
}
