// The bench games: for every level and board size one game, from a fixed seed, of the program
// against a scripted player. Their hash is the bench signature: `kelmora-brain bench` prints it,
// and the tests check that the window plays the same games. Any change of the opponent's or the
// analysis' behaviour changes it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Game.h"

namespace bench {

constexpr uint32_t kSeed = 20261218;
constexpr int kSizes[] = {13, 17, 21};
constexpr int kLevels = 6;

// A scripted player: completes its own five, blocks the program's, and otherwise plays the
// free cell of the largest sum weight, with a jitter from its own generator (so that the
// program's random sequence stays its own).
class CScriptedPlayer {
public:
    // For benchmarks, longer games: a defensive player weighs the program's cells double, a
    // patient one also leaves its own winning cells alone while it can.
    enum class Style { kAttacking, kDefensive, kPatient };

    explicit CScriptedPlayer(uint32_t seed, Style style = Style::kAttacking) : m_state(seed), m_style(style) {}
    // The scripted player of the game of this size and level from the program's seed.
    static CScriptedPlayer ForGame(uint32_t seed, int size, int level, Style style = Style::kAttacking) {
        return CScriptedPlayer(seed * 7919u + static_cast<uint32_t>(size * 10 + level), style);
    }

    CPoint Move(const CGame& g);

private:
    uint32_t Next();
    uint32_t m_state;
    Style m_style;
};

// FNV-1a, the hash of the signature and of the tests' recorded values: the start, one byte more.
constexpr uint64_t kHashStart = 1469598103934665603ull;
inline void HashByte(uint64_t& h, uint8_t byte) {
    h ^= byte;
    h *= 1099511628211ull;
}

// FNV-1a over the cells in the order played.
uint64_t HashBalls(const std::vector<CPoint>& balls);

// One bench game played through the protocol engine, every ball in the order played. The
// engine knows no draw rule; the bench games all end in a five long before the board fills.
std::vector<CPoint> PlayGame(int size, int level, uint32_t seed = kSeed);

// FNV-1a over the bytes of the games' hashes (low byte first), sizes first, then levels.
uint64_t Signature(const std::vector<uint64_t>& gameHashes);
// The bench games played through the engine, and their signature.
uint64_t Signature();

// `kelmora-brain bench`: plays the bench games, prints the signature and the time they took.
int Run();

}  // namespace bench
