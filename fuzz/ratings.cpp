// ListRatings.RES: the ratings of the table rows.
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint32_t> ratings;
    if (!players::ParseRatings(std::vector<uint8_t>(data, data + size), ratings)) return 0;
    std::vector<uint32_t> back;
    fuzz::Require(players::ParseRatings(players::EncodeRatings(ratings), back) && back == ratings);
    players::CPlayerRegistry reg = fuzz::OnePlayer();
    reg.ratings = ratings;
    reg.players.resize(ratings.size(), "row");
    if (!reg.players.empty()) reg.results[1].m_nRatingRow = static_cast<int32_t>(reg.players.size() - 1);
    fuzz::PlayWith(reg);
    return 0;
}
