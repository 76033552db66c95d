// ListResults.RES: the array of 168-byte results images.
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<CPlayerResults> results;
    if (!players::ParseResults(std::vector<uint8_t>(data, data + size), results)) return 0;
    std::vector<CPlayerResults> back;
    fuzz::Require(players::ParseResults(players::EncodeResults(results), back) && back == results);
    players::CPlayerRegistry reg = fuzz::OnePlayer();
    reg.results = results;
    // Lengths follow the file read, as they would in a registry that agrees with itself.
    reg.names.resize(results.size(), "p");
    reg.codes.resize(results.size());
    fuzz::PlayWith(reg);
    return 0;
}
