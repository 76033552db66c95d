// Three-ball lines: finding them among a side's balls and laying out their cells.
#include "model/Game.h"

void CGame::AnalyseLines(bool) {}

CLine CGame::BuildLine(CLine line) { return line; }

void CGame::SortThree(int32_t&, int32_t&, int32_t&) {}
