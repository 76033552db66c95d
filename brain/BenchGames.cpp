#include "brain/BenchGames.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "brain/Brain.h"
#include "model/Weights.h"

namespace bench {

CPoint CScriptedPlayer::Move(const CGame& g) {
    const int n = g.m_nSize;
    CPoint best(-1, -1);
    long bestScore = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const CCell& c = g.Cell(x, y);
            if (c.HasBall()) continue;
            long score =
                static_cast<long>(c.m_nPlayerWeight) + c.m_nProgramWeight * (m_style == Style::kAttacking ? 1 : 2);
            if (c.m_nPlayerWeight >= weights::kWin) score += m_style == Style::kPatient ? -4000000 : 1000000;
            if (c.m_nProgramWeight >= weights::kWin) score += 500000;
            score = score * 64 + static_cast<long>(Next() % 64);
            if (best.x < 0 || score > bestScore) {
                best = CPoint(x, y);
                bestScore = score;
            }
        }
    return best;
}

uint32_t CScriptedPlayer::Next() {
    m_state = m_state * 1103515245u + 12345u;
    return m_state >> 16;
}

uint64_t HashBalls(const std::vector<CPoint>& balls) {
    uint64_t h = kHashStart;
    for (const CPoint& p : balls)
        for (int v : {p.x, p.y}) HashByte(h, static_cast<uint8_t>(v));
    return h;
}

std::vector<CPoint> PlayGame(int size, int level, uint32_t seed) {
    CBrain brain;
    std::vector<std::string> answers;
    for (const std::string& line :
         {"INFO level " + std::to_string(level), "INFO seed " + std::to_string(seed), "START " + std::to_string(size)})
        brain.Handle(line, answers);
    CScriptedPlayer player = CScriptedPlayer::ForGame(seed, size, level);
    std::vector<CPoint> balls;
    while (brain.GetResult() == CBrain::Result::Running) {
        const CPoint p = player.Move(brain.Game());
        if (p.x < 0) break;
        answers.clear();
        brain.Handle("TURN " + std::to_string(p.x) + "," + std::to_string(p.y), answers);
        if (brain.History().size() == balls.size()) break;  // refused
        for (size_t k = balls.size(); k < brain.History().size(); ++k)
            balls.push_back(CPoint(brain.History()[k].x, brain.History()[k].y));
    }
    return balls;
}

uint64_t Signature(const std::vector<uint64_t>& gameHashes) {
    uint64_t h = kHashStart;
    for (uint64_t game : gameHashes)
        for (int k = 0; k < 8; ++k) HashByte(h, static_cast<uint8_t>(game >> (8 * k)));
    return h;
}

uint64_t Signature() {
    std::vector<uint64_t> hashes;
    for (int size : kSizes)
        for (int level = 0; level < kLevels; ++level) hashes.push_back(HashBalls(PlayGame(size, level)));
    return Signature(hashes);
}

int Run() {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t signature = Signature();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("Bench signature: %016" PRIx64 "\nTime: %lld ms\n", signature, static_cast<long long>(ms));
    return 0;
}

}  // namespace bench
