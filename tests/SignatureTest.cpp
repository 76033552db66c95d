// The bench signature: the bench games played through the window, each game's hash of every
// cell played recorded here, and the same games played through the engine, as
// `kelmora-brain bench` plays them. Any change of the opponent's (or the analysis') behaviour
// changes a hash. Change a recorded value only on purpose, and say why in the commit.
#include <cinttypes>
#include <cstdio>

#include "TurnFlowHarness.h"
#include "brain/BenchGames.h"

namespace {

struct Recorded {
    int size, level;
    int balls;
    uint64_t hash;
};

constexpr Recorded kRecorded[] = {
    {13, 0, 93, 0xa6d49f59d3572eaaull},  {13, 1, 35, 0x6471b9d607bcedf0ull}, {13, 2, 19, 0xd3341ed33f91aa04ull},
    {13, 3, 85, 0x54b1757264cde1dfull},  {13, 4, 40, 0x4d42253bac2939d4ull}, {13, 5, 101, 0x9d402cc845d01fa6ull},
    {17, 0, 143, 0xba1c96cf8c890da1ull}, {17, 1, 19, 0x4214b5b2feee729cull}, {17, 2, 119, 0x70d78905e15c2b05ull},
    {17, 3, 173, 0x5b480e205ec19128ull}, {17, 4, 39, 0xd65e33927ba2f81bull}, {17, 5, 167, 0x721430e7e18cb097ull},
    {21, 0, 17, 0x33540263a013b197ull},  {21, 1, 22, 0x1bc1c8c22b1c76b6ull}, {21, 2, 43, 0x1a979aefd7412305ull},
    {21, 3, 125, 0x4d0f8a61feba653aull}, {21, 4, 87, 0x49551b07a360ed71ull}, {21, 5, 22, 0x393d7d876502d7b2ull},
};

class Signature : public ::testing::TestWithParam<int> {};

TEST_P(Signature, WholeGamesPlayTheRecordedCells) {
    const int size = GetParam();
    std::string table;
    bool allMatch = true;
    for (int level = 0; level < bench::kLevels; ++level) {
        turns::CBoard b;
        const turns::CPlayedGame game = turns::PlayWholeGame(b, size, level, bench::kSeed);
        ASSERT_TRUE(game.bEnded) << size << " level " << level;
        EXPECT_EQ(bench::PlayGame(size, level), game.balls) << "the engine's game, size " << size << " level " << level;
        const Recorded got{size, level, static_cast<int>(game.balls.size()), bench::HashBalls(game.balls)};
        char row[96];
        std::snprintf(row, sizeof row, "    {%d, %d, %d, 0x%016" PRIx64 "ull},\n", got.size, got.level, got.balls,
                      got.hash);
        table += row;
        const Recorded* want = nullptr;
        for (const Recorded& s : kRecorded)
            if (s.size == size && s.level == level) want = &s;
        const bool match = want && want->balls == got.balls && want->hash == got.hash;
        EXPECT_TRUE(match) << "size " << size << " level " << level;
        allMatch = allMatch && match;
    }
    if (!allMatch) std::printf("Signatures played now:\n%s", table.c_str());
}

TEST(BenchSignature, TheEngineBenchGivesTheSignatureOfTheRecordedGames) {
    std::vector<uint64_t> hashes;
    for (const Recorded& r : kRecorded) hashes.push_back(r.hash);
    EXPECT_EQ(bench::Signature(), bench::Signature(hashes));
}

INSTANTIATE_TEST_SUITE_P(EverySize, Signature, ::testing::ValuesIn(bench::kSizes),
                         [](const ::testing::TestParamInfo<int>& i) { return "N" + std::to_string(i.param); });

}  // namespace
