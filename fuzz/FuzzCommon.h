// Shared by the fuzz targets: the registry of one registered player, as the program writes it,
// into which a target puts the array it read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "players/Ratings.h"
#include "players/Registry.h"

namespace fuzz {

inline players::CPlayerRegistry OnePlayer() {
    players::CPlayerRegistry reg = players::FirstRunRegistry();
    reg.names.push_back("anna");
    reg.codes.push_back("pw");
    reg.players.push_back("anna");
    reg.ratings.push_back(0);
    reg.results.emplace_back();
    reg.results.back().m_nRatingRow = 12;
    return reg;
}

// A check the fuzzer must never see fail.
inline void Require(bool ok) {
    if (!ok) std::abort();
}

// What the program does with a registry that passed the checks: every player wins and loses
// games, and the table moves with them.
inline void PlayWith(players::CPlayerRegistry reg) {
    if (!players::CheckRegistry(reg).empty()) return;
    for (size_t i = 1; i < reg.names.size() && i < 64; ++i) {
        for (bool won : {true, false, true, true, false}) {
            CPlayerResults& r = reg.results[i];
            r.AddGame(won);
            Require(r.m_nGrade >= -1 && r.m_nGrade <= 4);
            players::MoveRatingRow(reg.players, reg.ratings, r.m_nRatingRow, reg.names[i], r.m_nTotalPoints, won);
            players::RefreshRatingRows(reg.names, reg.players, reg.results);
            Require(reg.players.size() == reg.ratings.size());
        }
    }
}

}  // namespace fuzz
