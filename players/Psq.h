// Games in the text records the tournament programs of five in a row exchange: a first line
// "Piskvorky WxH, X:Y, 0", one line "x,y,time" per move (counted from 1, time in ms the move
// took), then a footer: the sides' names, "-1" and the rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "players/History.h"

namespace players {

// Bounds that no real record comes near: a 25 x 25 board holds 625 moves.
constexpr size_t kMaxPsqBytes = 1u << 20;
constexpr size_t kMaxPsqLines = 4096;
// A side's name is kept to this many characters: longer says nothing more, and costs every
// window that shows it.
constexpr size_t kMaxPsqNameChars = 256;

// The name the program's side carries in a record, with its level.
std::string ProgramName(int nLevel);

// The record of a game: the first side (the player) named first, and the game's rule.
std::string WritePsq(const CKeptGame& game, const std::string& firstName, const std::string& secondName);

// Reads a record with its rule (free-style, exactly five or renju); false with one Russian line
// in why when it is damaged, hostile, of a rule not known or not on a board of 5 to 25.
bool ReadPsq(const std::vector<uint8_t>& bytes, CKeptGame& out, std::string& why);

}  // namespace players
