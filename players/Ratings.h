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

namespace players {

// Whether the table is the one the records determine: as many rows as the default rows and the
// logins together, every login's record pointing at a row with its name and its points, each
// login as often in the table as in the list, ratings in non-increasing order.
bool TableMatchesRecords(const std::vector<std::string>& names, const std::vector<CPlayerResults>& results,
                         const std::vector<std::string>& players, const std::vector<uint32_t>& ratings,
                         size_t nDefaultRows);

// Builds the table from the records: each login at its record's row with its points, the default
// rows in their order in the rows left. Where rows collide, lie outside the table or break the
// order, the rows are ordered by points, keeping that placement among equal ratings; the records
// then get their new rows. Returns whether every record kept its row.
bool RebuildRatingTable(const std::vector<std::string>& names, std::vector<CPlayerResults>& results,
                        const std::vector<std::string>& defaultNames, const std::vector<uint32_t>& defaultRatings,
                        std::vector<std::string>& players, std::vector<uint32_t>& ratings);

}  // namespace players
