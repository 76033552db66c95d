// The board: a fixed 25 x 25 array of cells (only the top-left N x N is in play) and the turn flag.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

class CArchive;

constexpr int kStorageSize = 25;

inline bool InStorage(int x, int y) { return x >= 0 && y >= 0 && x < kStorageSize && y < kStorageSize; }

class CCell {
public:
    static constexpr int kImageSize = 80;

    int32_t m_nX = -1;
    int32_t m_nY = -1;
    int32_t m_anReach[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    int32_t m_nWeight = 0;
    int32_t m_nPlayerWeight = 0;
    int32_t m_nProgramWeight = 0;
    CRect m_rect;
    int32_t m_bPlayerBall = 0;
    int32_t m_bProgramBall = 0;

    void CopyReach(const CCell& other);
    bool HasBall() const { return m_bPlayerBall != 0 || m_bProgramBall != 0; }
    int32_t& SideWeight(bool bPlayer) { return bPlayer ? m_nPlayerWeight : m_nProgramWeight; }
    int32_t SideWeight(bool bPlayer) const { return bPlayer ? m_nPlayerWeight : m_nProgramWeight; }

    void Serialize(CArchive& ar);
    void WriteImage(CArchive& ar) const;
    void ReadImage(CArchive& ar);
    bool operator==(const CCell&) const = default;
};

class CField {
public:
    CCell m_aCells[kStorageSize][kStorageSize];
    int32_t m_bPlayerToMove = 1;

    void Serialize(CArchive& ar);
    bool operator==(const CField&) const = default;
};
