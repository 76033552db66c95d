// The pieces of the board's painting that other windows showing a board share with the main one.
#pragma once

#include "platform/Dc.h"

namespace board {

// A shaded ball in a cell: green for the player, blue for the program.
void DrawBall(CDC& dc, const CRect& cell, bool bPlayer);
// A cell's ground and frame; the last ball's cell is yellow.
void PaintCell(CDC& dc, const CRect& cell, bool bLast);
// A point the side to move may not play (renju's forbidden points for black): a black diagonal
// cross over the free cell's middle half, dark on the cells' light grey, and of a shape and
// colour that none of the other marks (the orange hint, the red cursor and review dots, the
// yellow last ball) has.
constexpr COLORREF kForbiddenColor = RGB(0, 0, 0);
void DrawForbidden(CDC& dc, const CRect& cell);

}  // namespace board
