// The program's choice of its next cell, as operations on a game record: the main window
// and the protocol engine both call these, then place the ball themselves.
//
// Every choice reads the game as the bookkeeping left it after the player's ball: the side
// weights of the free cells (influence plus threat marks), the six mark counters and the move
// lists. Ties are broken with platform::Rand(), so a seed and the same balls replay a game.
#pragma once

#include <cstdint>

#include "model/Game.h"
#include "platform/Geometry.h"

namespace opponent {

// One candidate: a value and its cell; (0, -1, -1) until a cell is put in.
struct CSlot {
    int32_t m_nValue = 0;
    int32_t m_nX = -1, m_nY = -1;
    bool Filled() const { return m_nX >= 0; }
};

// Four slots that a new value overwrites at the first smaller one, without moving the
// others: slot 0 holds the largest value offered, but the list is no sorted top four.
class CFourSlots {
public:
    CSlot m_aSlots[4];

    void Offer(int nValue, int x, int y);
    // Index of the slot drawn among those equal to slot 0 (one random number), or -1 when
    // the list received no cell (then no number is drawn).
    int PickTie() const;
};

// Forty-nine slots in non-increasing order; equal values keep the order they came in.
class CRankedSlots {
public:
    static constexpr int kSlots = 49;
    CSlot m_aSlots[kSlots];

    void Insert(int nValue, int x, int y);
    // As CFourSlots::PickTie, over all 49 slots.
    int PickTie() const;
};

// Where no list offers a cell: the free cell nearest `around`, or nearest the player's last
// ball when it is (-1, -1). The window takes the latter; the protocol engine the centre.
CPoint NearestFreeCell(const CGame& game, CPoint around);

// Levels 0..3. (nMoveX, nMoveY) is the window's cell of the player's last click.
CPoint ChooseLowLevelReply(const CGame& game, int nMoveX, int nMoveY, CPoint around = CPoint(-1, -1));
// Levels 2 and 3: the first free cell of the 8 x 8 window from (nMoveX - 4, nMoveY - 4) where
// one more player's ball would give the player two threats; a default cell when none does.
CCell FindThreatCell(const CGame& game, int nMoveX, int nMoveY);

// Levels 4 and 5.
CPoint ChooseHighLevelReply(const CGame& game, CPoint around = CPoint(-1, -1));
// A program's ball on (x, y) tried on a copy of the game: with bPlayer the player's marked
// cells left afterwards, without it the program's attacking strength. 0 on the player's
// turn or in a game that is not running.
int EvaluateProgramBall(const CGame& game, int x, int y, bool bPlayer);

// The free cell of the window around the player's last ball (x1, y1), drawn with one random
// number; (-1, -1) when the window has no free cell (then nothing is drawn). Near an edge the
// window keeps only the row or column on its inner side.
CPoint RandomNeighbour(const CGame& game, int x1, int y1);

}  // namespace opponent

// The cell the program plays at the game's level: the low-level method at levels 0..3, the
// high-level one at 4 and 5. (nMoveX, nMoveY) is the most recently placed ball (the player's).
// Call it on the program's turn of a running game. Always a free cell on the board while one
// is left; (-1, -1) only on a full board.
// `around` names where the last resort looks when no list offers a cell (see NearestFreeCell).
CPoint ChooseProgramMove(const CGame& game, int nMoveX, int nMoveY, CPoint around = CPoint(-1, -1));
