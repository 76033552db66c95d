// A logged-in player's running game, kept in "GamesFiles/Unfinished N" after every move.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Game.h"
#include "players/Registry.h"

namespace players {

// Command ids the main window binds to saving and resuming; no menu item carries them.
constexpr int kCmdSaveUnfinished = 1000;
constexpr int kCmdLoadUnfinished = 1001;

std::string UnfinishedPath(int nPlayer);
// Whether a file name in the data folder is one of those games, "Unfinished N".
bool IsUnfinishedName(const std::string& fileName);

// A 25 x 25 game with every list full stays far below this; a larger file is damaged and is
// refused before it is read.
constexpr size_t kMaxGameBytes = 16u << 20;

std::vector<uint8_t> EncodeGame(const CGame& game);
// Reads a whole game record and checks it; false when the bytes are damaged.
bool ParseGame(const std::vector<uint8_t>& bytes, CGame& out);
// Every value the program uses as a size, level, flag, index or cell lies in its range.
bool CheckGame(const CGame& game);

bool WriteGameFile(const std::string& path, const CGame& game);
FileState ReadGameFile(const std::string& path, CGame& out);

}  // namespace players
