// The program's choice of its next cell, as operations on a game record: the main window
// and the protocol engine both call these, then place the ball themselves.
#pragma once

#include "model/Game.h"
#include "platform/Geometry.h"

// The cell the program plays at the game's level: the low-level method at levels 0..3, the
// high-level one at 4 and 5. (nMoveX, nMoveY) is the most recently placed ball (the player's).
// Always a free cell on the board while one is left; (-1, -1) only on a full board.
CPoint ChooseProgramMove(const CGame& game, int nMoveX, int nMoveY);
