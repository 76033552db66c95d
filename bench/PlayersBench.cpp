// Saving and resuming the unfinished-game file of a 21 x 21 game with 200 moves, and one
// password hash and verify of the stored form.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/File.h"
#include "players/Password.h"
#include "players/Unfinished.h"

namespace {

// 200 balls through the full bookkeeping at level 5, in a pattern with no five: cell (x, y)
// goes to the player when (x + 2y) mod 4 is 0 or 1, else to the program, so no side ever has
// more than two in a row in any direction.
CGame LongGame() {
    CGame g;
    g.m_nSize = 21;
    g.m_nLevel = 5;
    g.StartNew();
    // The cells of each side in a scattered order (steps of 5 cover the 441 cells once).
    std::vector<std::pair<int, int>> side[2];
    for (int k = 0; k < 21 * 21; ++k) {
        const int cell = (k * 5) % (21 * 21), x = cell % 21, y = cell / 21;
        side[(x + 2 * y) % 4 < 2 ? 0 : 1].emplace_back(x, y);
    }
    for (size_t k = 0; k < 100; ++k)
        for (int s = 0; s < 2; ++s) {
            const auto [x, y] = side[s][k];
            g.PlayBall(x, y, s == 0);
        }
    g.m_bRunning = 1;
    return g;
}

class DataFolder {
public:
    DataFolder() {
        char tmpl[] = "/tmp/kelmora-bench-XXXXXX";
        m_dir = ::mkdtemp(tmpl);
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
        platform::CreateDirectory(players::kDataFolder);
    }
    ~DataFolder() {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }

private:
    std::filesystem::path m_dir, m_old;
};

const CGame& Game() {
    static const CGame game = LongGame();
    return game;
}

void SetCounters(benchmark::State& state) {
    const CGame& g = Game();
    state.counters["moves"] = static_cast<double>(g.m_aPlayerMoves.size() + g.m_aProgramMoves.size());
    state.counters["bytes"] = static_cast<double>(players::EncodeGame(g).size());
}

// What the window does after every move: encode, write a temporary file, flush it to disk,
// rename it over the old one.
void BM_UnfinishedSave21x21Moves200(benchmark::State& state) {
    DataFolder folder;
    const std::string path = players::UnfinishedPath(1);
    for (auto _ : state)
        if (!players::WriteGameFile(path, Game())) state.SkipWithError("write failed");
    SetCounters(state);
}
BENCHMARK(BM_UnfinishedSave21x21Moves200)->Unit(benchmark::kMillisecond);

// The resume at login: read the file, decode it and check every value.
void BM_UnfinishedLoad21x21Moves200(benchmark::State& state) {
    DataFolder folder;
    const std::string path = players::UnfinishedPath(1);
    players::WriteGameFile(path, Game());
    for (auto _ : state) {
        CGame game;
        if (players::ReadGameFile(path, game) != players::FileState::Loaded) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(game);
    }
    SetCounters(state);
}
BENCHMARK(BM_UnfinishedLoad21x21Moves200)->Unit(benchmark::kMillisecond);

// The save without the disk: the encoding alone.
void BM_UnfinishedEncode21x21Moves200(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(players::EncodeGame(Game()));
    SetCounters(state);
}
BENCHMARK(BM_UnfinishedEncode21x21Moves200)->Unit(benchmark::kMillisecond);

// A registration's hash, then a login's verify of it.
void BM_PasswordHashAndVerify(benchmark::State& state) {
    for (auto _ : state) {
        const auto code = players::HashPassword("пароль");
        if (!code || !players::PasswordMatches(*code, "пароль")) state.SkipWithError("hash failed");
    }
}
BENCHMARK(BM_PasswordHashAndVerify)->Unit(benchmark::kMillisecond);

void BM_PasswordVerify(benchmark::State& state) {
    const std::string code = *players::HashPassword("пароль");
    for (auto _ : state) benchmark::DoNotOptimize(players::PasswordMatches(code, "пароль"));
}
BENCHMARK(BM_PasswordVerify)->Unit(benchmark::kMillisecond);

}  // namespace
