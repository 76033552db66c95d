// The ratings table: moving a player's row after a game, and the rows the records point at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "players/PlayerResults.h"

namespace players {

// Sets row r to the total t and moves it up past every lower rating (after a win) or down
// past every higher one (after a loss); rows of equal rating are never passed.
void MoveRatingRow(std::vector<std::string>& players, std::vector<uint32_t>& ratings, int r, const std::string& login,
                   int32_t t, bool bWon);

// Stores in each login's record the row of the table that holds its name; a login with no
// row (the totals entry) keeps its value.
void RefreshRatingRows(const std::vector<std::string>& names, const std::vector<std::string>& players,
                       std::vector<CPlayerResults>& results);

}  // namespace players
