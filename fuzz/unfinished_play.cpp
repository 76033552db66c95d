// "Unfinished N" resumed: a game that passed the checks is played on, one ball of the player
// and the program's reply, as the main window would after a login.
#include "opponent/Opponent.h"
#include "platform/Random.h"
#include "players/Unfinished.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGame game;
    if (!players::ParseGame(std::vector<uint8_t>(data, data + size), game)) return 0;
    if (!game.m_bRunning) return 0;
    platform::Srand(1);
    const int n = game.m_nSize;
    // The player's ball on the first free cell, then the program's reply.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (game.Cell(x, y).HasBall()) continue;
            game.m_field.m_bPlayerToMove = 1;
            if (game.PlayBall(x, y, true) >= 0) return 0;
            const CPoint reply = ChooseProgramMove(game, x, y);
            if (!game.OnBoard(reply.x, reply.y)) return 0;
            game.PlayBall(reply.x, reply.y, false);
            return 0;
        }
    return 0;
}
