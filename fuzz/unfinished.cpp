// "Unfinished N": one whole game record, read and checked.
#include "players/Unfinished.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGame game;
    if (!players::ParseGame(std::vector<uint8_t>(data, data + size), game)) return 0;
    CGame back;
    if (!players::ParseGame(players::EncodeGame(game), back) || !(back == game)) std::abort();
    return 0;
}
