// Counts as data: after fixed move sequences through the complete bookkeeping of every ball,
// the numbers of moves, pairs, axes, lines, attacks and planes of each side and the six mark
// counters, per board size and level. The table locks the analysis as a whole: any change in
// what is recorded or marked shows up here. A missing or changed row is printed ready to
// paste, so that an intended change is written down in one step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/Position.h"

namespace {

using pos::Position;

struct Sequence {
    const char* name;
    const char* moves;  // alternating, the player first; "" for the generated one
};

const Sequence kSequences[] = {
    // Checked by hand: three in a row with two far balls of the program.
    {"ThreeInARow", "5,8 0,0 6,8 12,0 7,8"},
    {"CentreFight", "6,6 7,7 6,7 6,5 5,6 7,6 4,5 3,4 7,8 5,7 6,8 6,9 8,8 5,5 4,7 8,6 9,6 4,6 3,6 2,6"},
    // Checked by hand: a horizontal and a vertical two whose extension cells meet on (8,6),
    // a fork from level 3.
    {"Forks", "6,6 0,0 7,6 12,0 8,8 0,12 8,9"},
    // Fours closed by the corner and the edge, blocked; near the far corner only on 13 x 13.
    {"Edges", "0,0 0,1 1,0 1,1 2,0 2,1 3,0 4,0 3,1 0,2 1,2 0,3 0,4 12,12 11,11 12,11 11,12 12,10 10,12 12,9 12,8"},
    // The program completes a rising diagonal.
    {"Diagonals", "4,4 8,4 5,5 7,5 7,7 6,6 3,9 5,7 2,10 4,8 8,2 9,1"},
    {"Random40", ""},
};

// Forty balls on pseudo-random free cells of the 9 x 9 square in the middle of the small board.
std::string Random40() {
    uint32_t seed = 2024;
    bool taken[13][13] = {};
    std::string s;
    for (int n = 0; n < 40;) {
        seed = seed * 1103515245u + 12345u;
        const int x = 2 + static_cast<int>((seed >> 16) % 9);
        seed = seed * 1103515245u + 12345u;
        const int y = 2 + static_cast<int>((seed >> 16) % 9);
        if (taken[x][y]) continue;
        taken[x][y] = true;
        s += (n++ ? " " : "") + std::to_string(x) + ',' + std::to_string(y);
    }
    return s;
}

std::string Moves(const Sequence& s) { return *s.moves ? s.moves : Random40(); }

struct Row {
    const char* sequence;
    int size, level;
    const char* signature;  // Position::Signature
};

// clang-format off
const std::vector<Row> kCounts = {
    {"ThreeInARow", 13, 0, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"ThreeInARow", 13, 1, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 13, 2, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 13, 3, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 13, 4, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 13, 5, "P m3 p3 x0 l1 a0 s3 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 17, 0, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"ThreeInARow", 17, 1, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 17, 2, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 17, 3, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 17, 4, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 17, 5, "P m3 p3 x0 l1 a0 s3 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 21, 0, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"ThreeInARow", 21, 1, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 21, 2, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 21, 3, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 21, 4, "P m3 p3 x0 l1 a0 s0 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"ThreeInARow", 21, 5, "P m3 p3 x0 l1 a0 s3 | O m2 p0 x0 l0 a0 s0 | marks 0 2 0 0 0 0"},
    {"CentreFight", 13, 0, "P m10 p42 x0 l5 a1 s0 | O m10 p38 x0 l0 a0 s0 | marks 0 0 1 0 0 0"},
    {"CentreFight", 13, 1, "P m10 p42 x0 l5 a1 s0 | O m10 p38 x0 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 13, 2, "P m10 p42 x1 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 13, 3, "P m10 p42 x2 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 13, 4, "P m10 p42 x2 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 13, 5, "P m10 p42 x2 l5 a1 s23 | O m10 p38 x2 l0 a0 s12 | marks 0 2 1 0 0 0"},
    {"CentreFight", 17, 0, "P m10 p42 x0 l5 a1 s0 | O m10 p38 x0 l0 a0 s0 | marks 0 0 1 0 0 0"},
    {"CentreFight", 17, 1, "P m10 p42 x0 l5 a1 s0 | O m10 p38 x0 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 17, 2, "P m10 p42 x1 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 17, 3, "P m10 p42 x2 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 17, 4, "P m10 p42 x2 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 17, 5, "P m10 p42 x2 l5 a1 s23 | O m10 p38 x2 l0 a0 s12 | marks 0 2 1 0 0 0"},
    {"CentreFight", 21, 0, "P m10 p42 x0 l5 a1 s0 | O m10 p38 x0 l0 a0 s0 | marks 0 0 1 0 0 0"},
    {"CentreFight", 21, 1, "P m10 p42 x0 l5 a1 s0 | O m10 p38 x0 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 21, 2, "P m10 p42 x1 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 21, 3, "P m10 p42 x2 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 21, 4, "P m10 p42 x2 l5 a1 s0 | O m10 p38 x2 l0 a0 s0 | marks 0 2 1 0 0 0"},
    {"CentreFight", 21, 5, "P m10 p42 x2 l5 a1 s23 | O m10 p38 x2 l0 a0 s12 | marks 0 2 1 0 0 0"},
    {"Forks", 13, 0, "P m4 p6 x0 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 13, 1, "P m4 p6 x0 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 13, 2, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 13, 3, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 13, 4, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 13, 5, "P m4 p6 x3 l0 a0 s3 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 17, 0, "P m4 p6 x0 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 17, 1, "P m4 p6 x0 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 17, 2, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 17, 3, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 17, 4, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 17, 5, "P m4 p6 x3 l0 a0 s3 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 21, 0, "P m4 p6 x0 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 21, 1, "P m4 p6 x0 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 21, 2, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Forks", 21, 3, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 21, 4, "P m4 p6 x3 l0 a0 s0 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Forks", 21, 5, "P m4 p6 x3 l0 a0 s3 | O m3 p0 x0 l0 a0 s0 | marks 1 0 0 0 0 0"},
    {"Edges", 13, 0, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Edges", 13, 1, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Edges", 13, 2, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Edges", 13, 3, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Edges", 13, 4, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l0 a0 s0 | marks 0 0 0 0 0 0"},
    {"Edges", 13, 5, "P m11 p24 x0 l0 a0 s14 | O m10 p19 x0 l0 a0 s13 | marks 0 0 0 0 0 0"},
    {"Edges", 17, 0, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 17, 1, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 17, 2, "P m11 p24 x1 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 17, 3, "P m11 p24 x1 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 17, 4, "P m11 p24 x1 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 17, 5, "P m11 p24 x1 l0 a0 s14 | O m10 p19 x0 l4 a1 s13 | marks 0 0 0 0 0 1"},
    {"Edges", 21, 0, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 21, 1, "P m11 p24 x0 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 21, 2, "P m11 p24 x1 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 21, 3, "P m11 p24 x1 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 21, 4, "P m11 p24 x1 l0 a0 s0 | O m10 p19 x0 l4 a1 s0 | marks 0 0 0 0 0 1"},
    {"Edges", 21, 5, "P m11 p24 x1 l0 a0 s14 | O m10 p19 x0 l4 a1 s13 | marks 0 0 0 0 0 1"},
    {"Diagonals", 13, 0, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 13, 1, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 13, 2, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 13, 3, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 13, 4, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 13, 5, "P m5 p7 x0 l0 a0 s4 | O m5 p10 x0 l10 a5 s9 | marks 0 0 0 0 0 1"},
    {"Diagonals", 17, 0, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 17, 1, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 17, 2, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 17, 3, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 17, 4, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 17, 5, "P m5 p7 x0 l0 a0 s4 | O m5 p10 x0 l10 a5 s9 | marks 0 0 0 0 0 1"},
    {"Diagonals", 21, 0, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 21, 1, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 21, 2, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 21, 3, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 21, 4, "P m5 p7 x0 l0 a0 s0 | O m5 p10 x0 l10 a5 s0 | marks 0 0 0 0 0 1"},
    {"Diagonals", 21, 5, "P m5 p7 x0 l0 a0 s4 | O m5 p10 x0 l10 a5 s9 | marks 0 0 0 0 0 1"},
    {"Random40", 13, 0, "P m20 p89 x0 l3 a0 s0 | O m20 p104 x0 l4 a0 s0 | marks 0 0 0 0 0 0"},
    {"Random40", 13, 1, "P m20 p89 x0 l3 a0 s0 | O m20 p104 x0 l4 a0 s0 | marks 0 2 0 0 2 0"},
    {"Random40", 13, 2, "P m20 p89 x5 l3 a0 s0 | O m20 p104 x8 l4 a0 s0 | marks 0 2 0 0 2 0"},
    {"Random40", 13, 3, "P m20 p89 x4 l3 a0 s0 | O m20 p104 x5 l4 a0 s0 | marks 0 2 0 1 2 0"},
    {"Random40", 13, 4, "P m20 p89 x4 l3 a0 s0 | O m20 p104 x5 l4 a0 s0 | marks 0 2 0 1 2 0"},
    {"Random40", 13, 5, "P m20 p89 x4 l3 a0 s32 | O m20 p104 x5 l4 a0 s33 | marks 0 2 0 1 2 0"},
    {"Random40", 17, 0, "P m20 p89 x0 l3 a0 s0 | O m20 p104 x0 l4 a0 s0 | marks 0 0 0 0 0 0"},
    {"Random40", 17, 1, "P m20 p89 x0 l3 a0 s0 | O m20 p104 x0 l4 a0 s0 | marks 0 2 0 0 2 0"},
    {"Random40", 17, 2, "P m20 p89 x5 l3 a0 s0 | O m20 p104 x8 l4 a0 s0 | marks 0 2 0 0 2 0"},
    {"Random40", 17, 3, "P m20 p89 x4 l3 a0 s0 | O m20 p104 x6 l4 a0 s0 | marks 0 2 0 1 2 0"},
    {"Random40", 17, 4, "P m20 p89 x4 l3 a0 s0 | O m20 p104 x6 l4 a0 s0 | marks 0 2 0 1 2 0"},
    {"Random40", 17, 5, "P m20 p89 x4 l3 a0 s32 | O m20 p104 x6 l4 a0 s33 | marks 0 2 0 1 2 0"},
    {"Random40", 21, 0, "P m20 p89 x0 l3 a0 s0 | O m20 p104 x0 l4 a0 s0 | marks 0 0 0 0 0 0"},
    {"Random40", 21, 1, "P m20 p89 x0 l3 a0 s0 | O m20 p104 x0 l4 a0 s0 | marks 0 2 0 0 2 0"},
    {"Random40", 21, 2, "P m20 p89 x5 l3 a0 s0 | O m20 p104 x8 l4 a0 s0 | marks 0 2 0 0 2 0"},
    {"Random40", 21, 3, "P m20 p89 x4 l3 a0 s0 | O m20 p104 x6 l4 a0 s0 | marks 0 2 0 1 2 0"},
    {"Random40", 21, 4, "P m20 p89 x4 l3 a0 s0 | O m20 p104 x6 l4 a0 s0 | marks 0 2 0 1 2 0"},
    {"Random40", 21, 5, "P m20 p89 x4 l3 a0 s32 | O m20 p104 x6 l4 a0 s33 | marks 0 2 0 1 2 0"},
};
// clang-format on

TEST(AnalysisCounts, EverySequenceSizeAndLevel) {
    std::map<std::tuple<std::string, int, int>, std::string> table;
    for (const Row& r : kCounts) table[{r.sequence, r.size, r.level}] = r.signature;
    std::string missing;
    for (const Sequence& s : kSequences)
        for (int size : {13, 17, 21})
            for (int level = 0; level <= 5; ++level) {
                Position p(size, level);
                p.Game(Moves(s));
                const std::string got = p.Signature();
                const auto it = table.find({s.name, size, level});
                const std::string row = "{\"" + std::string(s.name) + "\", " + std::to_string(size) + ", " +
                                        std::to_string(level) + ", \"" + got + "\"},\n";
                if (it == table.end() || it->second != got) missing += row;
                EXPECT_TRUE(it != table.end() && it->second == got)
                    << s.name << " size " << size << " level " << level << "\n  got  " << got << "\n  want "
                    << (it == table.end() ? "(no row)" : it->second);
            }
    if (!missing.empty()) std::printf("Rows to write down:\n%s", missing.c_str());
}

// What must hold whatever the figures: the level changes marks, axes and planes, never the
// moves, pairs, lines or attacks.
TEST(AnalysisCounts, LevelOnlyGatesAxesPlanesAndMarks) {
    for (const Sequence& s : kSequences)
        for (int size : {13, 17, 21}) {
            pos::Counts base[2];
            for (int level = 0; level <= 5; ++level) {
                SCOPED_TRACE(std::string(s.name) + " size " + std::to_string(size) + " level " + std::to_string(level));
                Position p(size, level);
                p.Game(Moves(s));
                const pos::Marks m = p.MarkCounts();
                for (bool side : {true, false}) {
                    pos::Counts c = p.RecordCounts(side);
                    if (level < 2) {
                        EXPECT_EQ(c.axes, 0);
                    }
                    if (level < 5) {
                        EXPECT_EQ(c.planes, 0);
                    }
                    c.axes = c.planes = 0;
                    if (level == 0) {
                        base[side] = c;
                    } else {
                        EXPECT_EQ(c, base[side]);
                    }
                }
                if (level < 3) {
                    EXPECT_EQ(m.playerForks + m.programForks, 0);
                }
                if (level < 1) {
                    EXPECT_EQ(m.playerLines + m.programLines, 0);
                }
                for (int v :
                     {m.playerForks, m.playerLines, m.playerWins, m.programForks, m.programLines, m.programWins})
                    EXPECT_GE(v, 0);
            }
        }
}

// The six counters count marked free cells: recount them from the weights.
TEST(AnalysisCounts, CountersMatchTheMarkedCells) {
    for (const Sequence& s : kSequences)
        for (int size : {13, 17, 21})
            for (int level = 0; level <= 5; ++level) {
                Position p(size, level);
                p.Game(Moves(s));
                int counted[2][3] = {};
                for (int x = 0; x < size; ++x)
                    for (int y = 0; y < size; ++y) {
                        if (p.g.Cell(x, y).HasBall()) continue;
                        for (int side = 0; side < 2; ++side) {
                            const int w = p.Weight(x, y, side == 0);
                            if (w >= 10000)
                                ++counted[side][2];
                            else if (w > 8000)
                                ++counted[side][1];
                            else if (w > 7000)
                                ++counted[side][0];
                        }
                    }
                const pos::Marks m = p.MarkCounts();
                EXPECT_EQ((pos::Marks{counted[0][0], counted[0][1], counted[0][2], counted[1][0], counted[1][1],
                                      counted[1][2]}),
                          m)
                    << s.name << " size " << size << " level " << level;
            }
}

}  // namespace
