// The pieces of the board's painting that other windows showing a board share with the main one.
#pragma once

#include "platform/Dc.h"

namespace board {

// A shaded ball in a cell: green for the player, blue for the program.
void DrawBall(CDC& dc, const CRect& cell, bool bPlayer);
// A cell's ground and frame; the last ball's cell is yellow.
void PaintCell(CDC& dc, const CRect& cell, bool bLast);

}  // namespace board
