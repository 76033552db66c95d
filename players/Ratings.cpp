#include "players/Ratings.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace players {

void MoveRatingRow(std::vector<std::string>& players, std::vector<uint32_t>& ratings, int r, const std::string& login,
                   int32_t t, bool bWon) {
    const int n = static_cast<int>(ratings.size());
    if (r < 0 || r >= n || static_cast<int>(players.size()) != n) return;
    const auto rating = static_cast<uint32_t>(t);
    ratings[r] = rating;
    if (bWon) {
        for (int k = 0; k < r; ++k)
            if (ratings[k] < rating) {
                players.insert(players.begin() + k, login);
                ratings.insert(ratings.begin() + k, rating);
                players.erase(players.begin() + r + 1);
                ratings.erase(ratings.begin() + r + 1);
                return;
            }
    } else {
        for (int j = n - 1; j > r; --j)
            if (ratings[j] > rating) {
                players.insert(players.begin() + j + 1, login);
                ratings.insert(ratings.begin() + j + 1, rating);
                players.erase(players.begin() + r);
                ratings.erase(ratings.begin() + r);
                return;
            }
    }
}

void RefreshRatingRows(const std::vector<std::string>& names, const std::vector<std::string>& players,
                       std::vector<CPlayerResults>& results) {
    // Each name's first row, found through a map: a booking stays fast with many logins.
    std::unordered_map<std::string_view, int32_t> firstRow;
    firstRow.reserve(players.size());
    for (size_t row = 0; row < players.size(); ++row) firstRow.emplace(players[row], static_cast<int32_t>(row));
    for (size_t i = 0; i < names.size() && i < results.size(); ++i) {
        const auto it = firstRow.find(names[i]);
        if (it != firstRow.end()) results[i].m_nRatingRow = it->second;
    }
}

}  // namespace players

namespace players {

bool TableMatchesRecords(const std::vector<std::string>& names, const std::vector<CPlayerResults>& results,
                         const std::vector<std::string>& players, const std::vector<uint32_t>& ratings,
                         size_t nDefaultRows) {
    if (names.empty() || results.size() != names.size()) return false;
    const size_t rows = nDefaultRows + names.size() - 1;
    if (players.size() != rows || ratings.size() != rows) return false;
    for (size_t k = 1; k < rows; ++k)
        if (ratings[k - 1] < ratings[k]) return false;
    // A login's entries in the list less its rows in the table.
    std::unordered_map<std::string_view, int> count;
    count.reserve(names.size());
    for (size_t i = 1; i < names.size(); ++i) {
        const int32_t row = results[i].m_nRatingRow;
        if (row < 0 || static_cast<size_t>(row) >= rows || players[row] != names[i] ||
            ratings[row] != static_cast<uint32_t>(results[i].m_nTotalPoints))
            return false;
        ++count[names[i]];
    }
    for (const auto& name : players) {
        const auto it = count.find(name);
        if (it != count.end()) --it->second;
    }
    for (const auto& [name, n] : count)
        if (n != 0) return false;
    return true;
}

bool RebuildRatingTable(const std::vector<std::string>& names, std::vector<CPlayerResults>& results,
                        const std::vector<std::string>& defaultNames, const std::vector<uint32_t>& defaultRatings,
                        std::vector<std::string>& players, std::vector<uint32_t>& ratings) {
    const size_t logins = names.size() > 0 ? std::min(names.size(), results.size()) - 1 : 0;
    const size_t defaults = std::min(defaultNames.size(), defaultRatings.size());
    const size_t rows = defaults + logins;
    // A row of the new table: a default row (login 0) or login i.
    struct Row {
        size_t login = 0, index = 0;
        uint32_t rating = 0;
    };
    std::vector<Row> table(rows);
    std::vector<bool> taken(rows, false);
    std::vector<size_t> left;  // logins whose row is taken or outside the table
    for (size_t i = 1; i <= logins; ++i) {
        const int32_t row = results[i].m_nRatingRow;
        const auto rating = static_cast<uint32_t>(results[i].m_nTotalPoints);
        if (row >= 0 && static_cast<size_t>(row) < rows && !taken[row]) {
            table[row] = {i, 0, rating};
            taken[row] = true;
        } else {
            left.push_back(i);
        }
    }
    // The rows left get the default rows and the displaced logins, best first; a displaced login
    // goes below the rows of its rating, as a new row does.
    std::stable_sort(left.begin(), left.end(), [&](size_t a, size_t b) {
        return static_cast<uint32_t>(results[a].m_nTotalPoints) > static_cast<uint32_t>(results[b].m_nTotalPoints);
    });
    size_t d = 0, l = 0;
    for (size_t row = 0; row < rows; ++row) {
        if (taken[row]) continue;
        const bool bDefault =
            d < defaults &&
            (l == left.size() || defaultRatings[d] >= static_cast<uint32_t>(results[left[l]].m_nTotalPoints));
        if (bDefault) {
            table[row] = {0, d, defaultRatings[d]};
            ++d;
        } else {
            table[row] = {left[l], 0, static_cast<uint32_t>(results[left[l]].m_nTotalPoints)};
            ++l;
        }
    }
    // Ordered by points as the games would have ordered them: equal ratings keep their places.
    std::stable_sort(table.begin(), table.end(), [](const Row& a, const Row& b) { return a.rating > b.rating; });
    players.clear();
    ratings.clear();
    bool bKept = true;
    for (size_t row = 0; row < rows; ++row) {
        const Row& r = table[row];
        players.push_back(r.login == 0 ? defaultNames[r.index] : names[r.login]);
        ratings.push_back(r.rating);
        if (r.login != 0) {
            if (results[r.login].m_nRatingRow != static_cast<int32_t>(row)) bKept = false;
            results[r.login].m_nRatingRow = static_cast<int32_t>(row);
        }
    }
    return bKept;
}

}  // namespace players
