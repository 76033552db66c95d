// The analysis records: plain 32-bit integers (and embedded records), held by value in lists.
// Each has its own Serialize order and a raw image (header word + members in declaration
// order) used inside the game record's lists; the two orders differ for some classes.
#pragma once

#include <cstdint>

class CArchive;

// Header words of the raw images: fixed, non-zero, one per class; readers skip them.
namespace image_header {
constexpr int32_t kPair = 0x00415001;
constexpr int32_t kPairDouble = 0x00415002;
constexpr int32_t kAxis = 0x00415003;
constexpr int32_t kLine = 0x00415004;
constexpr int32_t kAttack = 0x00415005;
constexpr int32_t kPlane = 0x00415006;
constexpr int32_t kCell = 0x00415007;
constexpr int32_t kPlayerResults = 0x00415008;
}  // namespace image_header

class CPair {
public:
    static constexpr int kImageSize = 28;

    int32_t m_nKind = 0;
    int32_t m_nDirection = 0;
    int32_t m_nX1 = -1, m_nY1 = -1;  // the earlier ball
    int32_t m_nX2 = -1, m_nY2 = -1;  // the newer ball

    void Serialize(CArchive& ar);
    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CPair&) const = default;
};

// Nothing fills these; they exist so that their (always empty) lists can be stored.
class CPairDouble {
public:
    static constexpr int kImageSize = 36;

    int32_t m_anValue[8] = {-1, -1, -1, -1, -1, -1, 0, 0};

    void Serialize(CArchive& ar);
    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CPairDouble&) const = default;
};

class CAxis {
public:
    static constexpr int kImageSize = 104;

    CPair m_pair;
    int32_t m_bValid = 1;
    int32_t m_bOneSided = 0;
    int32_t m_nDirection = 0;
    int32_t m_nKind = 0;
    int32_t m_anCellX[4] = {-1, -1, -1, -1};
    int32_t m_anCellY[4] = {-1, -1, -1, -1};
    int32_t m_nSpareX = -1, m_nSpareY = -1;
    int32_t m_nOuterAX = -1, m_nOuterAY = -1;
    int32_t m_nOuterBX = -1, m_nOuterBY = -1;

    void Serialize(CArchive& ar);
    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CAxis&) const = default;
};

class CLine {
public:
    static constexpr int kImageSize = 104;

    int32_t m_bOneGap = 0;
    int32_t m_bTwoGaps = 0;
    int32_t m_bAlive = 1;
    int32_t m_abEnd[3] = {0, 0, 0};  // [0] closed, [1] short, [2] exact
    int32_t m_nBalls = 0;
    int32_t m_anPairKind[3] = {0, 0, 0};
    int32_t m_nDirection = 0;
    // 0..2 the balls from the low end, 3 and 4 the key cells, 5 and 6 the outer cells.
    int32_t m_anCells[7][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};

    void Serialize(CArchive& ar);
    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CLine&) const = default;
};

class CAttack {
public:
    static constexpr int kImageSize = 144;

    int32_t m_bValid = 1;
    int32_t m_bOneEnd = 0;
    int32_t m_bGapWin = 0;
    CLine m_line;
    int32_t m_nFourthX = -1, m_nFourthY = -1;
    int32_t m_nWinX1 = -1, m_nWinY1 = -1;
    int32_t m_nWinX2 = -1, m_nWinY2 = -1;

    void Serialize(CArchive& ar);
    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CAttack&) const = default;
};

class CPlane {
public:
    static constexpr int kImageSize = 104;

    CPair m_pair;
    int32_t m_bValid = 1;
    int32_t m_bOneSided = 0;
    int32_t m_anCellX[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t m_anCellY[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

    void Serialize(CArchive& ar);
    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CPlane&) const = default;
};
