// "History N": the header and the whole records before any torn end, read and checked; what
// was read writes and reads back the same.
#include "players/History.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const players::CHistory h = players::ParseHistory(std::vector<uint8_t>(data, data + size));
    if (h.state != players::FileState::Loaded) return 0;
    if (h.nWholeBytes > h.nFileBytes || h.games.size() > players::kMaxKeptGames) std::abort();
    std::vector<uint8_t> again = players::EncodeHistoryHeader(h.strLogin);
    for (const auto& g : h.games) {
        if (!players::CheckKeptGame(g)) std::abort();
        const auto r = players::EncodeHistoryRecord(g);
        again.insert(again.end(), r.begin(), r.end());
    }
    const players::CHistory back = players::ParseHistory(again);
    if (back.games != h.games || back.strLogin != h.strLogin || back.nWholeBytes != again.size()) std::abort();
    return 0;
}
