// A game record in the tournament programs' text format, as "Открыть партию..." reads it: a
// record read is a possible game, and written again it reads back with the same balls.
#include "players/Psq.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    players::CKeptGame game;
    std::string why;
    if (!players::ReadPsq(std::vector<uint8_t>(data, data + size), game, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (!players::CheckKeptGame(game) || game.balls.empty()) std::abort();
    const std::string text = players::WritePsq(game, "first", "second");
    players::CKeptGame back;
    if (!players::ReadPsq(std::vector<uint8_t>(text.begin(), text.end()), back, why) || back.balls != game.balls)
        std::abort();
    return 0;
}
