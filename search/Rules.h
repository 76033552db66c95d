// The rules a game of five in a row is played under, and what each makes of a line: who wins by
// a five, and renju's forbidden points for the first player (black). The board keeps each side's
// shapes by its rule; these read the board's cells directly.
#pragma once

#include <cstdint>
#include <vector>

namespace search {

class CBoard;

// Numbered as the engine protocol's "INFO rule" and the records number them.
enum class Rule : int32_t {
    Freestyle = 0,  // five or more in a row wins
    Exact = 1,      // exactly five wins for both sides; an overline is an ordinary move
    Renju = 4,      // black: exactly five, and no overline, double four or double three; white: five or more
};

// The rule of an "INFO rule" value or a record's rule number: the bits 1 (exactly five) and 4
// (renju) choose it, renju first; the bit 2 (a continuous game) and 8 (caro) say nothing of the
// rule itself and are left to the caller. A negative value is free-style.
Rule RuleOf(int64_t nBits);
// Whether a number names one of the three rules exactly (0, 1 or 4).
bool KnownRule(int64_t n);

// Whether side's stone on the free cell makes a five that wins under rule: five or more in
// free-style and for white under renju, exactly five otherwise.
bool MakesWin(const CBoard& board, int cell, int side, Rule rule);
// Whether the last stone placed completed a winning five under rule.
bool LastMadeWin(const CBoard& board, Rule rule);

// Whether black may not play the free cell under renju: an overline, two fours or two threes
// (a three counts only when a point that is itself allowed makes it a straight four). A move
// that makes exactly five is always allowed. Reads only the cells, whatever the board's rule.
bool IsForbidden(const CBoard& board, int cell);
// Every forbidden cell for black, in index order: a few microseconds on a 21 x 21 board, as it
// looks closely only at the cells where black's lines cross.
std::vector<int> ForbiddenCells(const CBoard& board);

}  // namespace search
