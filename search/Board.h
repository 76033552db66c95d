// A plain board for searching: cells in one padded array, and for every free cell the shape
// each side would make in each of the four directions by playing there, kept up to date
// around every stone placed or taken back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "search/Rules.h"

namespace search {

constexpr int kMaxBoard = 32;
constexpr int kPad = 5;  // a line is read four cells each side (five under the rules of exactly five)
constexpr int kWidth = kMaxBoard + 2 * kPad;
constexpr int kCells = kWidth * kWidth;

enum Cell : uint8_t { kEmpty = 0, kBlack = 1, kWhite = 2, kWall = 3 };
inline int Other(int side) { return 3 - side; }

// What a stone on a cell makes along one line, weakest first.
enum Shape : uint8_t {
    kNone,
    kOne,        // room for a five
    kTwo,        // can become a three
    kOpenTwo,    // can become an open three
    kThree,      // can become a four
    kOpenThree,  // can become an open four
    kFour,       // one point makes five
    kOpenFour,   // two points make five
    kFive,
    kShapes
};

struct Move {
    int x = -1, y = -1;
    bool operator==(const Move&) const = default;
};

// What a move on a cell makes over its four lines together, weakest first.
enum Threat : uint8_t {
    kQuiet,
    kMakesThree,  // an open three
    kMakesFour,   // a four, nothing more
    kMakesDoubleThree,
    kMakesFourThree,  // a four and an open three: wins unless the block is a four
    kMakesWin,        // a five, an open four or two fours
};

struct Combined {
    int32_t value;
    int16_t eval;
    uint8_t best;
    uint8_t threat;
};

class CBoard {
public:
    // Under exactly five and renju a side's shapes count only the fives its rule lets win, which
    // needs one cell more each side of a line.
    explicit CBoard(int nSize = 15, Rule rule = Rule::Freestyle);

    int Size() const { return m_nSize; }
    Rule GetRule() const { return m_rule; }
    static int Index(int x, int y) { return (y + kPad) * kWidth + x + kPad; }
    static int X(int i) { return i % kWidth - kPad; }
    static int Y(int i) { return i / kWidth - kPad; }
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < m_nSize && y < m_nSize; }

    uint8_t At(int i) const { return m_aCells[i]; }
    const uint8_t* Cells() const { return m_aCells.data(); }
    bool Free(int i) const { return m_aCells[i] == kEmpty; }
    int Stones() const { return static_cast<int>(m_aHistory.size()); }
    const std::vector<int>& History() const { return m_aHistory; }
    uint64_t Hash() const { return m_nHash; }
    // The side whose turn it is: black on an empty board, then the other side after each stone.
    int ToMove() const { return m_nToMove; }
    void SetToMove(int side) { m_nToMove = side; }

    void Play(int i, int side);
    void Undo();

    // A free cell with a stone within two points along a line.
    bool Near(int i) const { return m_aNear[i] > 0 && m_aCells[i] == kEmpty; }
    Shape ShapeAt(int i, int side, int dir) const { return static_cast<Shape>(m_aShape[side - 1][i][dir]); }
    // The best shape of the four lines, and how a move there counts for the side.
    Shape Best(int i, int side) const { return static_cast<Shape>(m_aBest[side - 1][i]); }
    int Value(int i, int side) const { return m_aValue[side - 1][i]; }
    Threat ThreatAt(int i, int side) const { return static_cast<Threat>(m_aThreat[side - 1][i]); }
    // The sum over the free cells of what each cell's lines are worth to the side, kept up
    // to date stone by stone: the static evaluation reads it without a pass over the board.
    int EvalSum(int side) const { return m_nEval[side - 1]; }
    // How many of the four lines reach at least the given shape.
    int Count(int i, int side, Shape atLeast) const;
    // A free cell where the side completes five, or -1; and how many there are.
    int FiveCell(int side) const;
    // How many free cells make a five, and a four or better, for the side: kept up to date, so
    // that the searches skip their scans when there is none.
    int Fives(int side) const { return m_nFives[side - 1]; }
    int Fours(int side) const { return m_nFours[side - 1]; }
    int FiveCells(int side, int* cells, int nMax) const;
    // The same on the four lines through a cell only: where the side's fives can be after its
    // stone there when it had none before.
    int FiveCellsAround(int i, int side, int* cells, int nMax) const;
    // True when the five of the last stone stands and wins under the board's rule.
    bool LastMadeFive() const;
    // Under renju: whether black may not play the free cell. The board's own shapes rule out
    // nearly every cell at once; the few left are read line by line.
    bool MaybeForbidden(int i) const { return m_pOver && (m_aOver[i] || m_pMaybe[m_aCode[0][i]]); }
    bool Forbidden(int i) const { return MaybeForbidden(i) && IsForbidden(*this, i); }

    static const int kStep[4];

private:
    void Refresh(int i);
    void RefreshLine(int i, int d);
    void Update(int i, int side, int sign);
    template <int kReach>
    void UpdateLines(int i, int side, int sign);
    void Settle(int i, int s);

    int m_nSize;
    Rule m_rule;
    bool m_bFar = false;                    // the keys read five cells each side
    const uint8_t* m_pShape[2]{};           // each side's shape of a line's key
    const uint8_t* m_pOver = nullptr;       // renju: whether a key's line is an overline or two fours for black
    const uint8_t* m_pMaybe = nullptr;      // renju: whether four shapes may make a forbidden point
    std::array<uint8_t, kCells> m_aOver{};  // renju: those lines through a free cell, a bit each
    std::array<uint8_t, kCells> m_aCells{};
    std::array<uint8_t, kCells> m_aNear{};
    std::array<std::array<uint8_t, 4>, kCells> m_aShape[2]{};
    // Each line's eight neighbours in base 3, for either side (own 0, free 1, closed 2), and
    // under exactly five the two beyond them as the highest digits.
    std::array<std::array<uint16_t, 4>, kCells> m_aKey[2]{};
    std::array<int16_t, kCells> m_aEval[2]{};
    std::array<uint16_t, kCells> m_aCode[2]{};  // the four shapes in base 9
    int m_nEval[2] = {0, 0};
    int m_nFives[2] = {0, 0}, m_nFours[2] = {0, 0};
    std::array<uint8_t, kCells> m_aBest[2]{};
    std::array<uint8_t, kCells> m_aThreat[2]{};
    std::array<int32_t, kCells> m_aValue[2]{};
    std::vector<int> m_aHistory;
    uint64_t m_nHash = 0;
    int m_nToMove = kBlack;
};

// The cells of the board, in index order, where play is worth looking at.
inline constexpr int kFirstCell = kPad * kWidth + kPad;

}  // namespace search
