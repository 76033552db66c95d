#include "search/Rules.h"

#include <algorithm>
#include <cstring>

#include "search/Board.h"

namespace search {

Rule RuleOf(int64_t nBits) {
    if (nBits < 0) return Rule::Freestyle;
    if (nBits & 4) return Rule::Renju;
    if (nBits & 1) return Rule::Exact;
    return Rule::Freestyle;
}

bool KnownRule(int64_t n) { return n == 0 || n == 1 || n == 4; }

namespace {

// The run of side's stones through cell along step, the cell counted as side's.
int Run(const uint8_t* c, int cell, int step, int side) {
    int run = 1;
    for (int j = cell + step; c[j] == side; j += step) ++run;
    for (int j = cell - step; c[j] == side; j -= step) ++run;
    return run;
}

bool Wins(int run, int side, Rule rule) {
    if (rule == Rule::Freestyle || (rule == Rule::Renju && side == kWhite)) return run >= 5;
    return run == 5;
}

bool WinsAt(const uint8_t* c, int cell, int side, Rule rule) {
    for (const int step : CBoard::kStep)
        if (Wins(Run(c, cell, step, side), side, rule)) return true;
    return false;
}

// A three's straight four may need a point whose own threes need others: deeper than this the
// point is taken as allowed. Real games never come near it.
constexpr int kMaxDepth = 6;

// The points of the line through black's stone at cell that make exactly five with it.
int FivePoints(uint8_t* c, int cell, int step, int* points) {
    int n = 0;
    for (int k = -4; k <= 4; ++k) {
        const int j = cell + k * step;
        if (k == 0 || c[j] != kEmpty) continue;
        c[j] = kBlack;
        if (Run(c, cell, step, kBlack) == 5) points[n++] = j;
        c[j] = kEmpty;
    }
    return n;
}

// Two points at five apart make one straight four; two others are two fours in one line.
int FoursIn(uint8_t* c, int cell, int step) {
    int points[8];
    const int n = FivePoints(c, cell, step, points);
    if (n == 2 && points[1] - points[0] == 5 * step) return 1;
    return n >= 2 ? 2 : n;
}

bool StraightFour(uint8_t* c, int cell, int step) {
    int points[8];
    return FivePoints(c, cell, step, points) == 2 && points[1] - points[0] == 5 * step;
}

// Black's stones on the line within five points of the cell, either side: an upper bound of
// what the line can make.
int Stones(const uint8_t* c, int cell, int step) {
    int n = 0;
    for (int k = 1; k <= 5; ++k) n += (c[cell + k * step] == kBlack) + (c[cell - k * step] == kBlack);
    return n;
}

bool Forbidden(uint8_t* c, int cell, int depth);

// A three: a point of the line makes a straight four with the stone at cell, and black may play it.
bool ThreeIn(uint8_t* c, int cell, int step, int depth) {
    for (int k = -4; k <= 4; ++k) {
        const int j = cell + k * step;
        if (k == 0 || c[j] != kEmpty) continue;
        c[j] = kBlack;
        const bool four = StraightFour(c, cell, step);
        c[j] = kEmpty;
        if (four && (depth >= kMaxDepth || !Forbidden(c, j, depth + 1))) return true;
    }
    return false;
}

bool Forbidden(uint8_t* c, int cell, int depth) {
    int stones[4], lines = 0, most = 0;
    for (int d = 0; d < 4; ++d) {
        stones[d] = Stones(c, cell, CBoard::kStep[d]);
        lines += stones[d] >= 2;
        most = std::max(most, stones[d]);
    }
    if (lines < 2 && most < 4) return false;  // no two lines, nor one full enough for two fours
    c[cell] = kBlack;
    bool over = false;
    for (const int step : CBoard::kStep) {
        const int run = Run(c, cell, step, kBlack);
        if (run == 5) {
            c[cell] = kEmpty;
            return false;
        }
        over = over || run >= 6;
    }
    bool bad = over;
    if (!bad) {
        int fours = 0, threes = 0;
        bool hasFour[4] = {};
        for (int d = 0; d < 4 && fours < 2; ++d) {
            if (stones[d] < 3) continue;
            const int f = FoursIn(c, cell, CBoard::kStep[d]);
            fours += f;
            hasFour[d] = f > 0;
        }
        bad = fours >= 2;
        for (int d = 0; d < 4 && !bad; ++d) {
            if (stones[d] < 2 || hasFour[d]) continue;
            if (ThreeIn(c, cell, CBoard::kStep[d], depth)) bad = ++threes >= 2;
        }
    }
    c[cell] = kEmpty;
    return bad;
}

struct Cells {
    uint8_t c[kCells];
    explicit Cells(const CBoard& b) { std::memcpy(c, b.Cells(), kCells); }
};

}  // namespace

bool MakesWin(const CBoard& board, int cell, int side, Rule rule) { return WinsAt(board.Cells(), cell, side, rule); }

bool LastMadeWin(const CBoard& board, Rule rule) {
    if (board.History().empty()) return false;
    const int cell = board.History().back();
    return WinsAt(board.Cells(), cell, board.At(cell), rule);
}

bool IsForbidden(const CBoard& board, int cell) {
    if (!board.Free(cell)) return false;
    Cells cells(board);
    return Forbidden(cells.c, cell, 0);
}

std::vector<int> ForbiddenCells(const CBoard& board) {
    std::vector<int> out;
    Cells cells(board);
    const int n = board.Size();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int i = CBoard::Index(x, y);
            if (cells.c[i] == kEmpty && Forbidden(cells.c, i, 0)) out.push_back(i);
        }
    return out;
}

}  // namespace search
