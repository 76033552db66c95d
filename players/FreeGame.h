// The free game beside the rated series: who the opponent is, the boards and rules it may be
// played on, and the running game as it is kept between starts in a file of its own. Nothing of
// the rated game (points, series, the five player files, "Unfinished N") changes for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "players/History.h"
#include "players/RuleName.h"

namespace players {

// The opponents, in the dialog's order: the described levels 0-5, the engine's search at three
// strengths, and a second person at the same computer.
enum EOpponent : int32_t {
    kOpponentLevel0 = 0,
    kOpponentLevel5 = 5,
    kOpponentStrong = 6,
    kOpponentMaster = 7,
    kOpponentGrandmaster = 8,
    kOpponentHuman = 9,
};
constexpr int kOpponents = 10;
inline bool IsLevelOpponent(int n) { return n >= kOpponentLevel0 && n <= kOpponentLevel5; }
inline bool IsEngineOpponent(int n) { return n >= kOpponentStrong && n <= kOpponentGrandmaster; }

// The opponent as the window names it ("Уровень 3", "Гроссмейстер", "Человек").
std::string OpponentName(int nOpponent);
// The opponent's side as a record names it, the same in every language ("Kelmora level 3",
// "Kelmora Grandmaster", "Human").
std::string OpponentRecordName(int nOpponent);

// The rules a free game may be played under, in the dialog's order, numbered as CKeptGame::nRule
// (players/RuleName.h names them).
const std::vector<int32_t>& FreeRules();

// The board sizes a free game may be played on.
inline const std::vector<int> kFreeSizes = {13, 15, 17, 19, 21};

// Who moves first: always the player, always the other side, or each in turn from game to game.
enum class EFirst : int32_t { Player = 0, Other = 1, InTurn = 2 };

// The free game's mark in a kept game, as the games' list shows it in place of the level: "своб.
// Мастер, вы вторым" (the list names a rule other than five or more itself); empty for a rated game.
std::string FreeMarkText(const CKeptGame& game);

// The names of the two sides of a kept game in a record, the first mover's first: the login and
// the program's level for a rated game, the opponent's name on its side for a free one.
void RecordSideNames(const CKeptGame& game, const std::string& login, std::string& first, std::string& second);

// The running free game, kept after every ball and removed when it ends.
inline const std::string kFreeGameFile = kDataFolder + "/Free game";
std::vector<uint8_t> EncodeFreeGame(const CKeptGame& game);
// False when the bytes are not a whole free game as EncodeFreeGame writes it.
bool ParseFreeGame(const std::vector<uint8_t>& bytes, CKeptGame& out);

}  // namespace players
