// The files the described game writes stay byte for byte what they were before finished games
// were kept: six whole games of a logged-in player (each added to the history) give the same
// "Unfinished 1" after every move and the same player files as a build without the history.
// The hashes are those kelmora_saved_bytes printed for that build.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "TurnFlowHarness.h"
#include "platform/File.h"
#include "players/History.h"
#include "players/Registry.h"

namespace {

uint64_t Hash(const std::string& path) {
    const auto bytes = platform::ReadFileWhole(path);
    uint64_t h = bench::kHashStart;
    if (!bytes) return h;
    for (uint8_t c : *bytes) bench::HashByte(h, c);
    return h ^ bytes->size();
}

std::string Hex(uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

TEST(SavedFiles, StayByteEqualWithTheHistoryInUse) {
    turns::CBoard b;
    turns::Register(b, "saved", "bytes");
    ASSERT_EQ(b.dlg.m_nPlayer, 1);
    const char* unfinished[6] = {"822997d70cb28fd3", "74421ff7cdc99924", "1723f60b4ba564f7",
                                 "2e4ce990920f41d2", "1093bbfc085ac0b8", "e2650960a4578de7"};
    const int sizes[] = {13, 17, 21};
    for (int level = 0; level <= 5; ++level) {
        uint64_t h = 1469598103934665603ull;
        turns::PlayWholeGame(b, sizes[level % 3], level, 700u + static_cast<uint32_t>(level),
                             turns::CScriptedPlayer::Style::kAttacking,
                             [&](const CBoardDlg&) { h = h * 31 + Hash("GamesFiles/Unfinished 1"); });
        EXPECT_EQ(Hex(h), unfinished[level]) << "level " << level;
    }
    // The password's salt differs on every run: its file is left out.
    EXPECT_EQ(Hex(Hash(players::kResultsFile)), "1c6d6108e58fd3da");
    EXPECT_EQ(Hex(Hash(players::kNamesFile)), "d3b62294a36593f0");
    EXPECT_EQ(Hex(Hash(players::kPlayersFile)), "0d3147c4aebac36c");
    EXPECT_EQ(Hex(Hash(players::kRatingsFile)), "9ecae8f3881150ef");
    EXPECT_EQ(players::ReadHistory(players::HistoryPath(1)).games.size(), 6u);
}

}  // namespace
