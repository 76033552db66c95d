#include "search/Board.h"

#include <algorithm>
#include <random>

namespace search {

const int CBoard::kStep[4] = {1, kWidth, kWidth + 1, kWidth - 1};

namespace {

// A line of nine cells around a stone at the middle: each other cell own (0), free (1) or
// closed (2), eight cells in base 3.
constexpr int kKeys = 6561;
constexpr int kCodes = 6561;  // four shapes of nine kinds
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

int CellValue(const std::array<uint8_t, 4>& s);
int CellEval(const std::array<uint8_t, 4>& s);

struct Tables {
    uint8_t shape[kKeys];
    uint8_t maybeForbidden[kCodes];
    Combined combined[kCodes];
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
        for (int code = 0; code < kCodes; ++code) {
            const std::array<uint8_t, 4> sh = {static_cast<uint8_t>(code % 9), static_cast<uint8_t>(code / 9 % 9),
                                               static_cast<uint8_t>(code / 81 % 9), static_cast<uint8_t>(code / 729)};
            combined[code].best = std::max(std::max(sh[0], sh[1]), std::max(sh[2], sh[3]));
            combined[code].value = CellValue(sh);
            combined[code].eval = static_cast<int16_t>(CellEval(sh));
            int fours = 0, threes = 0;
            for (const uint8_t x : sh) fours += x >= kFour, threes += x == kOpenThree;
            const uint8_t best = combined[code].best;
            combined[code].threat = best >= kOpenFour || fours >= 2 ? kMakesWin
                                    : fours && threes               ? kMakesFourThree
                                    : threes >= 2                   ? kMakesDoubleThree
                                    : fours                         ? kMakesFour
                                    : threes                        ? kMakesThree
                                                                    : kQuiet;
            // Under renju, where black's four shapes may make a double four or double three in
            // two lines; the board reads the one line's double four with the overlines.
            const bool five = best == kFive;
            maybeForbidden[code] = !five && (fours >= 2 || threes >= 2);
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

// The same shapes over eleven cells, five each side, for the rules where a five must be exactly
// five: the two outer cells only tell whether a five is longer. Filling a free cell lowers the
// key, so each key's shape follows from smaller keys already known.
constexpr int kWideKeys = 59049;
constexpr int kWideDigit[11] = {6561, 1, 3, 9, 27, 0, 81, 243, 729, 2187, 19683};  // of each position

struct WideTables {
    uint8_t exact[kWideKeys];  // a five is exactly five
    uint8_t free[kWideKeys];   // five or more, the outer cells read as nothing
    // Renju: the line alone may make the middle point forbidden for black, an overline or two
    // fours in the one line; the other lines' shapes tell the rest.
    uint8_t over[kWideKeys];
    WideTables() {
        for (int key = 0; key < kWideKeys; ++key) {
            free[key] = T().shape[key % kKeys];
            int w[11];
            for (int p = 0; p < 11; ++p) w[p] = p == 5 ? kOwn : key / kWideDigit[p] % 3;
            int run = 1;
            for (int k = 4; k >= 0 && w[k] == kOwn; --k) ++run;
            for (int k = 6; k <= 10 && w[k] == kOwn; ++k) ++run;
            over[key] = run >= 6 || TwoFours(w);
            exact[key] = Exact(key, w, run);
        }
    }
    // Two points of the line make exactly five with the middle stone, and not as one straight four.
    static bool TwoFours(int* w) {
        int points[8], n = 0;
        for (int p = 1; p <= 9; ++p) {
            if (w[p] != kFree) continue;
            w[p] = kOwn;
            int run = 1;
            for (int k = 4; k >= 0 && w[k] == kOwn; --k) ++run;
            for (int k = 6; k <= 10 && w[k] == kOwn; ++k) ++run;
            w[p] = kFree;
            if (run == 5) points[n++] = p;
        }
        return n >= 2 && !(n == 2 && points[1] - points[0] == 5);
    }
    uint8_t Exact(int key, const int* w, int run) const {
        if (run == 5) return kFive;
        if (run >= 6) return kNone;
        int lo = 5, hi = 5;
        while (lo > 1 && w[lo - 1] != kClosed) --lo;
        while (hi < 9 && w[hi + 1] != kClosed) ++hi;
        if (hi - lo + 1 < 5) return kNone;
        int fives = 0;
        uint8_t best = kNone;
        for (int p = lo; p <= hi; ++p) {
            if (w[p] != kFree) continue;
            const uint8_t filled = exact[key - kWideDigit[p]];
            fives += filled == kFive;
            best = std::max(best, filled);
        }
        if (fives >= 2) return kOpenFour;
        if (fives == 1) return kFour;
        switch (best) {
            case kOpenFour: return kOpenThree;
            case kFour: return kThree;
            case kOpenThree: return kOpenTwo;
            case kThree: return kTwo;
            default: return kOne;
        }
    }
};

const WideTables& W() {
    static const WideTables t;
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

// The static worth of a free cell's lines to a side: what the stones around it already make.
constexpr int kShapeEval[kShapes] = {0, 1, 3, 8, 10, 30, 35, 140, 400};

int CellEval(const std::array<uint8_t, 4>& s) {
    int v = 0;
    for (uint8_t x : s) v += kShapeEval[x];
    return std::min(v, 600);
}

}  // namespace

CBoard::CBoard(int nSize, Rule rule) : m_nSize(std::clamp(nSize, 5, kMaxBoard)), m_rule(rule) {
    m_pShape[0] = m_pShape[1] = T().shape;
    if (rule != Rule::Freestyle) {
        m_bFar = true;
        m_pShape[0] = W().exact;
        m_pShape[1] = rule == Rule::Exact ? W().exact : W().free;
        if (rule == Rule::Renju) m_pOver = W().over, m_pMaybe = T().maybeForbidden;
    }
    const int reach = m_bFar ? 5 : 4;
    m_aCells.fill(kWall);
    for (int y = 0; y < m_nSize; ++y)
        for (int x = 0; x < m_nSize; ++x) m_aCells[Index(x, y)] = kEmpty;
    for (int i = 0; i < kCells; ++i)
        for (int d = 0; d < 4; ++d) {
            int keys[2] = {0, 0};
            for (int k = -reach; k <= reach; ++k) {
                if (k == 0) continue;
                const int j = i + k * kStep[d];
                const uint8_t c = j >= 0 && j < kCells ? m_aCells[j] : static_cast<uint8_t>(kWall);
                const int mul = kWideDigit[k + 5];
                keys[0] += mul * (c == kEmpty ? 1 : 2);
                keys[1] += mul * (c == kEmpty ? 1 : 2);
            }
            m_aKey[0][i][d] = static_cast<uint16_t>(keys[0]);
            m_aKey[1][i][d] = static_cast<uint16_t>(keys[1]);
        }
    for (int y = 0; y < m_nSize; ++y)
        for (int x = 0; x < m_nSize; ++x) {
            const int i = Index(x, y);
            Refresh(i);
        }
}

void CBoard::Refresh(int i) {
    for (int d = 0; d < 4; ++d) RefreshLine(i, d);
}

// A stone changes only the line it lies on for the cells of that line, and most often not
// even the shape there.
void CBoard::RefreshLine(int i, int d) {
    static constexpr int kPow9[4] = {1, 9, 81, 729};
    if (m_pOver) {
        const auto bit = static_cast<uint8_t>(1 << d);
        m_aOver[i] = static_cast<uint8_t>(m_pOver[m_aKey[0][i][d]] ? m_aOver[i] | bit : m_aOver[i] & ~bit);
    }
    for (int s = 0; s < 2; ++s) {
        auto& shapes = m_aShape[s][i];
        const uint8_t shape = m_pShape[s][m_aKey[s][i][d]];
        if (shape == shapes[d]) continue;
        m_aCode[s][i] = static_cast<uint16_t>(m_aCode[s][i] + (shape - shapes[d]) * kPow9[d]);
        shapes[d] = shape;
        Settle(i, s);
    }
}

// The cell's worth from the code of its four shapes.
void CBoard::Settle(int i, int s) {
    const Combined& c = T().combined[m_aCode[s][i]];
    const uint8_t old = m_aBest[s][i];
    m_aBest[s][i] = c.best;
    m_nFives[s] += (c.best == kFive) - (old == kFive);
    m_nFours[s] += (c.best >= kFour) - (old >= kFour);
    m_aValue[s][i] = c.value;
    m_aThreat[s][i] = c.threat;
    m_nEval[s] += c.eval - m_aEval[s][i];
    m_aEval[s][i] = c.eval;
}

// The stone's cell moves every key of its lines' neighbours by one digit: from free to own for
// its side, from free to closed for the other.
void CBoard::Update(int i, int side, int sign) {
    if (m_bFar)
        UpdateLines<5>(i, side, sign);
    else
        UpdateLines<4>(i, side, sign);
}

template <int kReach>
void CBoard::UpdateLines(int i, int side, int sign) {
    // The digit of a cell k points along from its neighbour: k = -4..-1 and 1..4 from the lowest,
    // then -5 and 5.
    static constexpr int kDigit[11] = {19683, 2187, 729, 243, 81, 0, 27, 9, 3, 1, 6561};
    auto& own = m_aKey[side - 1];
    auto& other = m_aKey[2 - side];
    for (int d = 0; d < 4; ++d) {
        const int step = kStep[d];
        for (int k = -kReach; k <= kReach; ++k) {
            if (k == 0) continue;
            const int j = i + k * step;
            const int p = sign * kDigit[k + 5];
            own[j][d] = static_cast<uint16_t>(own[j][d] - p);
            other[j][d] = static_cast<uint16_t>(other[j][d] + p);
            if (k >= -2 && k <= 2) m_aNear[j] = static_cast<uint8_t>(m_aNear[j] + sign);
            if (m_aCells[j] == kEmpty) RefreshLine(j, d);
        }
    }
}

void CBoard::Play(int i, int side) {
    m_aCells[i] = static_cast<uint8_t>(side);
    m_nHash ^= T().zobrist[side - 1][i];
    m_aHistory.push_back(i);
    m_nToMove = Other(side);
    for (int s = 0; s < 2; ++s) {
        m_nEval[s] -= m_aEval[s][i], m_aEval[s][i] = 0;
        m_nFives[s] -= m_aBest[s][i] == kFive;
        m_nFours[s] -= m_aBest[s][i] >= kFour;
        m_aBest[s][i] = kNone;  // an occupied cell makes nothing
        m_aThreat[s][i] = kQuiet;
    }
    Update(i, side, 1);
}

void CBoard::Undo() {
    const int i = m_aHistory.back();
    m_aHistory.pop_back();
    const int side = m_aCells[i];
    m_nHash ^= T().zobrist[side - 1][i];
    m_nToMove = side;
    m_aCells[i] = kEmpty;
    Update(i, side, -1);
    // Its lines changed under the stone.
    if (m_pOver) {
        m_aOver[i] = 0;
        for (int d = 0; d < 4; ++d) m_aOver[i] = static_cast<uint8_t>(m_aOver[i] | (m_pOver[m_aKey[0][i][d]] << d));
    }
    for (int s = 0; s < 2; ++s) {
        for (int d = 0; d < 4; ++d) m_aShape[s][i][d] = m_pShape[s][m_aKey[s][i][d]];
        const auto& sh = m_aShape[s][i];
        m_aCode[s][i] = static_cast<uint16_t>(sh[0] + 9 * sh[1] + 81 * sh[2] + 729 * sh[3]);
        Settle(i, s);
    }
}

int CBoard::Count(int i, int side, Shape atLeast) const {
    int n = 0;
    for (uint8_t s : m_aShape[side - 1][i]) n += s >= atLeast;
    return n;
}

int CBoard::FiveCells(int side, int* cells, int nMax) const {
    int n = 0;
    if (m_nFives[side - 1] == 0) return 0;
    const auto& best = m_aBest[side - 1];
    const int last = Index(m_nSize - 1, m_nSize - 1);
    for (int i = kFirstCell; i <= last; ++i)
        if (best[i] == kFive && m_aCells[i] == kEmpty) {
            if (n < nMax) cells[n] = i;
            ++n;
        }
    return n;
}

int CBoard::FiveCellsAround(int i, int side, int* cells, int nMax) const {
    int n = 0;
    if (m_nFives[side - 1] == 0) return 0;
    for (int d = 0; d < 4; ++d)
        for (int k = -4; k <= 4; ++k) {
            const int j = i + k * kStep[d];
            if (k == 0 || m_aCells[j] != kEmpty || m_aBest[side - 1][j] != kFive) continue;
            bool seen = false;
            for (int m = 0; m < std::min(n, nMax); ++m) seen = seen || cells[m] == j;
            if (seen) continue;
            if (n < nMax) cells[n] = j;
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
    if (m_rule != Rule::Freestyle) return LastMadeWin(*this, m_rule);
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
