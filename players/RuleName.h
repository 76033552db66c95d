// The names of the rules a kept game may carry, as the windows that list and replay games say
// them; numbered as CKeptGame::nRule numbers them.
#pragma once

#include <cstdint>
#include <string>

namespace players {

// "пять и более", "ровно пять", "рэндзю", or "правило N" for a number no rule of the game has.
std::string RuleName(int32_t nRule);
// "Правило: рэндзю" for a game not played free-style; empty for free-style (nRule 0), which
// every rated game is, so that its windows read as they always have.
std::string RuleLine(int32_t nRule);

}  // namespace players
