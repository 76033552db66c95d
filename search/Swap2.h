// The swap2 opening: the first player places three stones (black, white, black); the second
// takes black, takes white or places two more (white's, then black's); after five stones the
// first player chooses the colour. Each decision is the search's view of the position, for the
// engine's SWAP2BOARD and for a window that plays the opening with a person.
#pragma once

#include <vector>

#include "search/Search.h"

namespace search {

enum class Swap2Decision {
    TakeBlack,  // the one deciding plays black: white (the other) moves next
    TakeWhite,  // the one deciding plays white and moves next: stones holds the move
    PlaceTwo,   // the second player's third choice: stones holds white's stone, then black's
};

struct Swap2Plan {
    Swap2Decision decision = Swap2Decision::TakeBlack;
    std::vector<Move> stones;
};

// The first player's three stones near the centre of an nSize board, black, white, black: of a
// few usual shapes, the one the search finds nearest to even. The time (or nodes) of limits
// is shared among the shapes looked at.
std::vector<Move> Swap2Opening(int nSize, Rule rule, CSearch& search, const Limits& limits);

// The second player's answer to the three stones (black, white, black): black when black
// stands clearly better, else two more stones.
Swap2Plan Swap2Answer(int nSize, Rule rule, const std::vector<Move>& three, CSearch& search, const Limits& limits);

// The first player's colour after five stones (black, white, black, white, black): white with
// its move when white stands no worse, else black.
Swap2Plan Swap2Choose(int nSize, Rule rule, const std::vector<Move>& five, CSearch& search, const Limits& limits);

}  // namespace search
