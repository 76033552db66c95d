// Review of a line after a ball of the other side.
#include "model/Game.h"

CLine CGame::ReviewLine(CLine line, int) { return line; }
