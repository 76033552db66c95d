#include "search/Board.h"

#include <algorithm>
#include <random>

namespace search {

const int CBoard::kStep[4] = {1, kWidth, kWidth + 1, kWidth - 1};

namespace {

// A line of nine cells around a stone at the middle: each other cell own (0), free (1) or
// closed (2), eight cells in base 3.
constexpr int kKeys = 6561;
enum { kOwn = 0, kFree = 1, kClosed = 2 };

struct Window {
    int c[9];
};

int RunThrough(const Window& w) {
    int run = 1;
    for (int k = 3; k >= 0 && w.c[k] == kOwn; --k) ++run;
    for (int k = 5; k <= 8 && w.c[k] == kOwn; ++k) ++run;
    return run;
}

// Only the cells a five through the middle can use count; anything beyond a closed cell is gone.
Shape Classify(Window w) {
    if (RunThrough(w) >= 5) return kFive;
    int lo = 4, hi = 4;
    while (lo > 0 && w.c[lo - 1] != kClosed) --lo;
    while (hi < 8 && w.c[hi + 1] != kClosed) ++hi;
    if (hi - lo + 1 < 5) return kNone;
    int fives = 0;
    Shape best = kNone;
    for (int k = lo; k <= hi; ++k) {
        if (w.c[k] != kFree) continue;
        w.c[k] = kOwn;
        if (RunThrough(w) >= 5) ++fives;
        w.c[k] = kFree;
    }
    if (fives >= 2) return kOpenFour;
    if (fives == 1) return kFour;
    for (int k = lo; k <= hi; ++k) {
        if (w.c[k] != kFree) continue;
        w.c[k] = kOwn;
        best = std::max(best, Classify(w));
        w.c[k] = kFree;
    }
    switch (best) {
        case kOpenFour: return kOpenThree;
        case kFour: return kThree;
        case kOpenThree: return kOpenTwo;
        case kThree: return kTwo;
        default: return kOne;
    }
}

struct Tables {
    uint8_t shape[kKeys];
    uint64_t zobrist[2][kCells];
    Tables() {
        for (int key = 0; key < kKeys; ++key) {
            Window w;
            int k = key;
            for (int j = 0; j < 9; ++j) {
                if (j == 4) {
                    w.c[j] = kOwn;
                    continue;
                }
                w.c[j] = k % 3;
                k /= 3;
            }
            shape[key] = Classify(w);
        }
        std::mt19937_64 gen(20261218);
        for (auto& side : zobrist)
            for (auto& z : side) z = gen();
    }
};

const Tables& T() {
    static const Tables t;
    return t;
}

// The weights of a move's lines: attack and defence both read them.
constexpr int kShapeValue[kShapes] = {0, 1, 4, 12, 14, 70, 80, 2000, 100000};

int CellValue(const std::array<uint8_t, 4>& s) {
    int v = 0, fours = 0, threes = 0;
    for (uint8_t x : s) {
        v += kShapeValue[x];
        if (x == kFour || x == kOpenFour) ++fours;
        if (x == kOpenThree) ++threes;
    }
    if (fours >= 2 || (fours && threes))
        v += 1800;  // wins as surely as an open four
    else if (threes >= 2)
        v += 400;
    return v;
}

}  // namespace

CBoard::CBoard(int nSize) : m_nSize(std::clamp(nSize, 5, kMaxBoard)) {
    T();
    m_aCells.fill(kWall);
    for (int y = 0; y < m_nSize; ++y)
        for (int x = 0; x < m_nSize; ++x) m_aCells[Index(x, y)] = kEmpty;
    for (int y = 0; y < m_nSize; ++y)
        for (int x = 0; x < m_nSize; ++x) Refresh(Index(x, y));
}

void CBoard::Refresh(int i) {
    for (int d = 0; d < 4; ++d) RefreshLine(i, d);
}

// A stone changes only the line it lies on for the cells of that line.
void CBoard::RefreshLine(int i, int d) {
    const int step = kStep[d];
    int keys[2] = {0, 0}, mul = 1;
    for (int k = -4; k <= 4; ++k) {
        if (k == 0) continue;
        const uint8_t c = m_aCells[i + k * step];
        // own 0, free 1, closed 2 for black and for white
        keys[0] += mul * (c == kBlack ? 0 : c == kEmpty ? 1 : 2);
        keys[1] += mul * (c == kWhite ? 0 : c == kEmpty ? 1 : 2);
        mul *= 3;
    }
    for (int s = 0; s < 2; ++s) {
        auto& shapes = m_aShape[s][i];
        shapes[d] = T().shape[keys[s]];
        m_aBest[s][i] = std::max(std::max(shapes[0], shapes[1]), std::max(shapes[2], shapes[3]));
        m_aValue[s][i] = CellValue(shapes);
    }
}

void CBoard::Play(int i, int side) {
    m_aCells[i] = static_cast<uint8_t>(side);
    m_nHash ^= T().zobrist[side - 1][i];
    m_aHistory.push_back(i);
    m_nToMove = Other(side);
    for (int d = 0; d < 4; ++d)
        for (int k = -4; k <= 4; ++k) {
            const int j = i + k * kStep[d];
            if (k != 0 && k >= -2 && k <= 2) ++m_aNear[j];
            if (m_aCells[j] == kEmpty) RefreshLine(j, d);
        }
}

void CBoard::Undo() {
    const int i = m_aHistory.back();
    m_aHistory.pop_back();
    m_nHash ^= T().zobrist[m_aCells[i] - 1][i];
    m_nToMove = m_aCells[i];
    m_aCells[i] = kEmpty;
    for (int d = 0; d < 4; ++d)
        for (int k = -4; k <= 4; ++k) {
            const int j = i + k * kStep[d];
            if (k != 0 && k >= -2 && k <= 2) --m_aNear[j];
            if (m_aCells[j] == kEmpty) RefreshLine(j, d);
        }
}

int CBoard::Count(int i, int side, Shape atLeast) const {
    int n = 0;
    for (uint8_t s : m_aShape[side - 1][i]) n += s >= atLeast;
    return n;
}

int CBoard::FiveCells(int side, int* cells, int nMax) const {
    int n = 0;
    const auto& best = m_aBest[side - 1];
    const int last = Index(m_nSize - 1, m_nSize - 1);
    for (int i = kFirstCell; i <= last; ++i)
        if (best[i] == kFive && m_aCells[i] == kEmpty) {
            if (n < nMax) cells[n] = i;
            ++n;
        }
    return n;
}

int CBoard::FiveCell(int side) const {
    int c = -1;
    return FiveCells(side, &c, 1) ? c : -1;
}

bool CBoard::LastMadeFive() const {
    if (m_aHistory.empty()) return false;
    const int i = m_aHistory.back();
    const uint8_t side = m_aCells[i];
    for (int d = 0; d < 4; ++d) {
        int run = 1;
        for (int j = i + kStep[d]; m_aCells[j] == side; j += kStep[d]) ++run;
        for (int j = i - kStep[d]; m_aCells[j] == side; j -= kStep[d]) ++run;
        if (run >= 5) return true;
    }
    return false;
}

}  // namespace search
