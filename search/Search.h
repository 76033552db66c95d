// The engine's own search: forced wins by continuous fours and by threes, and a
// principal-variation alpha-beta with iterative deepening over the moves the threats allow,
// with a transposition table and a deadline it never passes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "search/Board.h"

namespace search {

// Microseconds from any fixed start; tests give a clock of their own.
using Clock = std::function<int64_t()>;
int64_t SteadyMicroseconds();

struct Limits {
    int64_t nTimeUs = 0;  // think at most this long (0: no time limit)
    int64_t nNodes = 0;   // or at most this many nodes (0: no node limit)
    int nMaxDepth = 64;
    size_t nTableBytes = 16u << 20;
};

struct Result {
    Move move;
    int nScore = 0;
    int nDepth = 0;  // the last depth searched in full
    uint64_t nNodes = 0;
    int64_t nElapsedUs = 0;
    bool bForcedWin = false;  // the move starts a forced win
    bool bOnlyMove = false;   // nothing else was worth thinking about
    std::vector<Move> pv;     // the winning line when forced, else the principal variation
};

// A forced win for the side to move, found within the node budget: the line of play, the
// attacker's moves and the defender's forced or best replies alternating; empty when none.
// With bThrees the attacker may also threaten with open threes, not only with fours.
std::vector<Move> ForcedWin(CBoard& board, bool bThrees, uint64_t nNodes = 200000);

// The same search, telling a proof apart from a budget that ran out: Win with the line,
// NoWin when the whole threat tree was searched without one, Unknown when it was cut short.
enum class Proof { Win, NoWin, Unknown };
struct Proved {
    Proof proof = Proof::Unknown;
    std::vector<Move> line;
    uint64_t nNodes = 0;
};
Proved ProveWin(CBoard& board, bool bThrees, uint64_t nNodes);

class CSearch {
public:
    explicit CSearch(Clock clock = SteadyMicroseconds);
    ~CSearch();

    // The move for the side to move on a board that has at least one free point.
    Result Think(CBoard& board, const Limits& limits);

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
};

}  // namespace search
