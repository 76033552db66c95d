#include "players/Ratings.h"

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
    for (size_t i = 0; i < names.size() && i < results.size(); ++i)
        for (size_t row = 0; row < players.size(); ++row)
            if (players[row] == names[i]) {
                results[i].m_nRatingRow = static_cast<int32_t>(row);
                break;
            }
}

}  // namespace players
