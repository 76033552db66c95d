// kelmora_saved_bytes: plays fixed seeded games of a logged-in player through the window on the
// fake host and prints FNV-1a hashes of every file the program writes: "Unfinished 1" after
// each move and the five lists at the end. The salts of the stored password come from a fixed
// generator, so two builds that write the same bytes print the same lines; compare the output
// of two builds after a change that must not touch a file.
#include <sodium.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TurnFlowHarness.h"
#include "players/Registry.h"

namespace {

uint32_t g_state = 12345;
uint32_t Next() {
    g_state = g_state * 1103515245u + 12345u;
    return g_state;
}
const char* Name() { return "fixed"; }
uint32_t Random() { return Next(); }
void Buf(void* const buf, const size_t size) {
    auto* p = static_cast<unsigned char*>(buf);
    for (size_t i = 0; i < size; ++i) p[i] = static_cast<unsigned char>(Next() >> 16);
}
randombytes_implementation g_fixed = {Name, Random, nullptr, nullptr, Buf, nullptr};

uint64_t Hash(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint64_t h = bench::kHashStart;
    for (char c : bytes) bench::HashByte(h, static_cast<uint8_t>(c));
    return h ^ bytes.size();
}

}  // namespace

int main() {
    randombytes_set_implementation(&g_fixed);
    turns::CBoard b;
    turns::Register(b, "saved", "bytes");
    if (b.dlg.m_nPlayer != 1) {
        std::puts("login failed");
        return 1;
    }
    const int sizes[] = {13, 17, 21};
    for (int level = 0; level <= 5; ++level) {
        const int size = sizes[level % 3];
        uint64_t unfinished = 1469598103934665603ull;
        int saves = 0;
        const turns::CPlayedGame game =
            turns::PlayWholeGame(b, size, level, 700u + static_cast<uint32_t>(level),
                                 turns::CScriptedPlayer::Style::kAttacking, [&](const CBoardDlg&) {
                                     unfinished = unfinished * 31 + Hash("GamesFiles/Unfinished 1");
                                     ++saves;
                                 });
        std::printf("game %d x %d level %d: %zu balls, %d saves, unfinished %016" PRIx64 "\n", size, size, level,
                    game.balls.size(), saves, unfinished);
    }
    for (const std::string& path : {players::kResultsFile, players::kNamesFile, players::kCodesFile,
                                    players::kPlayersFile, players::kRatingsFile})
        std::printf("%s %016" PRIx64 "\n", path.c_str(), Hash(path));
    return 0;
}
