// Attacks: four balls of one side that need one more.
#include "model/Game.h"

void CGame::AnalyseAttacks(bool) {}
