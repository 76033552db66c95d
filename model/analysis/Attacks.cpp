// Attacks: a line of the side plus its newest ball on one of the line's cells, a four, with
// the cells where a fifth ball completes five.
#include "model/Game.h"

void CGame::AnalyseAttacks(bool bPlayer) {
    const std::vector<CLine>& lines = Lines(bPlayer);
    const std::vector<CCell>& moves = Moves(bPlayer);
    if (lines.empty() || moves.empty()) return;
    const int bx = moves.back().m_nX, by = moves.back().m_nY;
    std::vector<CAttack>& attacks = Attacks(bPlayer);

    // One working record for the whole call: its two flags, once set, stay set in the
    // attacks appended after it.
    CAttack attack;
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const CLine& line = lines[static_cast<size_t>(i)];
        auto on = [&](int k) { return line.m_anCells[k][0] == bx && line.m_anCells[k][1] == by; };
        const bool bExact = line.m_abEnd[2] != 0, bShort = line.m_abEnd[1] != 0;
        int w1 = -1, w2 = -1;  // cell indices of the winning cells
        bool bKey = false;
        if (on(3)) {
            bKey = true;
            if (line.m_bOneGap)
                w1 = 5, w2 = 6;
            else if (line.m_bTwoGaps)
                w1 = w2 = 4, attack.m_bGapWin = 1;
            else if (bExact)
                w1 = w2 = 6;
            else
                w1 = 5, w2 = bShort ? 6 : 4;
        } else if (on(4)) {
            bKey = true;
            if (line.m_bOneGap)
                w1 = 5, w2 = 6;
            else if (line.m_bTwoGaps)
                w1 = w2 = 3, attack.m_bGapWin = 1;
            else if (bExact)
                w1 = w2 = 5;
            else
                w1 = 3, w2 = 6;
        }
        if (bKey) {
            if (line.m_abEnd[0]) w1 = w2 = 5, attack.m_bOneEnd = 1;
        } else if (line.m_bOneGap) {
            if (on(5) || on(6)) w1 = w2 = 3, attack.m_bGapWin = 1;
        } else if (on(5)) {
            w1 = w2 = 3, attack.m_bGapWin = 1;
        } else if (on(6)) {
            w1 = w2 = 4, attack.m_bGapWin = 1;
        }
        if (w1 < 0) continue;

        attack.m_line = line;
        attack.m_nFourthX = bx, attack.m_nFourthY = by;
        attack.m_nWinX1 = line.m_anCells[w1][0], attack.m_nWinY1 = line.m_anCells[w1][1];
        attack.m_nWinX2 = line.m_anCells[w2][0], attack.m_nWinY2 = line.m_anCells[w2][1];
        attacks.push_back(attack);
        MarkWinCell(attack.m_nWinX1, attack.m_nWinY1, bPlayer);
        MarkWinCell(attack.m_nWinX2, attack.m_nWinY2, bPlayer);
    }
}
