// The review of one side's whole line list after a ball of the other side.
#pragma once

class CGame;

// ReviewLine(lines[k], k) for k from the last index of the side's line list down to 0, each
// result written back and the dead ones deleted, with exactly the results of that loop. The
// crossings between lines are counted on a board of the list's cells, kept up to date as the
// entries change, instead of comparing every pair of lines: one pass costs about as much as
// the lines, not their square.
void ReviewLineList(CGame& game, bool bSide);
