// ListNames.RES: the logins, entry 0 the totals entry.
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> strings;
    if (!players::ParseStrings(std::vector<uint8_t>(data, data + size), strings)) return 0;
    // Text comes back as the code page holds it: a second round trip changes nothing.
    std::vector<std::string> back;
    const std::vector<uint8_t> encoded = players::EncodeStrings(strings);
    fuzz::Require(players::ParseStrings(encoded, back) && players::EncodeStrings(back) == encoded);
    players::CPlayerRegistry reg = fuzz::OnePlayer();
    reg.names = strings;
    reg.codes.resize(strings.size());
    reg.results.resize(strings.size());
    fuzz::PlayWith(reg);
    return 0;
}
