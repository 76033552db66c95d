// Review of a line against the other side's balls, and its crossings with the side's axes
// and, once stored, with the side's other lines.
#include <cstddef>
#include <cstdint>

#include "model/Game.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

CLine CGame::ReviewLine(CLine line, int nIndex) {
    auto(&cells)[7][2] = line.m_anCells;
    const bool bSide = PlayerBallAt(cells[2][0], cells[2][1]);
    int32_t(&end)[3] = line.m_abEnd;
    auto opp = [&](int k) { return BallAt(cells[k][0], cells[k][1], !bSide); };
    auto copy = [&](int to, int from) {
        cells[to][0] = cells[from][0];
        cells[to][1] = cells[from][1];
    };
    auto unmark = [&](int k) { UnmarkCell(cells[k][0], cells[k][1], bSide); };
    // Marks are taken off the cells as they are before the same rule moves any of them.
    auto clear = [&] { ClearLineMarks(line, bSide); };
    auto kill = [&] {
        clear();
        line.m_bAlive = 0;
    };

    if (end[0] || end[1]) {
        if (line.m_bOneGap) {
            if (opp(3) || opp(5)) kill();
        } else if (line.m_bTwoGaps) {
            if (opp(3) || opp(4)) kill();
        } else if (opp(3) || opp(5) || opp(6)) {
            if (opp(5) && opp(6)) kill();
            if (opp(3))
                kill();
            else if (end[0] && opp(5))
                kill();
            unmark(3);
        }
    } else if (line.m_bOneGap) {
        if (opp(3)) {
            kill();
        } else if (opp(5)) {
            end[0] = 1, clear(), copy(5, 6);
        } else if (opp(6)) {
            end[0] = 1, clear(), copy(6, 5);
        }
    } else if (line.m_bTwoGaps) {
        if (opp(3) || opp(4)) kill();
    } else {
        // Each test sees the cells as the tests before it left them.
        if (opp(3)) {
            if (opp(4) || opp(6))
                kill();
            else
                end[0] = 1, clear(), copy(3, 4), copy(5, 6);
        }
        if (opp(4)) {
            if (opp(3) || opp(5))
                kill();
            else
                end[0] = 1, clear(), copy(4, 3), copy(6, 5);
        }
        if (opp(5)) {
            unmark(3);
            if (opp(4) || opp(6))
                kill();
            else
                end[1] = 1, copy(5, 3), copy(3, 4);
        }
        if (opp(6)) {
            unmark(4);
            if (opp(3) || opp(5))
                kill();
            else
                end[1] = 1, copy(6, 4), copy(4, 3);
        }
    }
    if (!line.m_bAlive) return line;

    auto same = [](const int32_t(&a)[2], const int32_t(&b)[2]) { return a[0] == b[0] && a[1] == b[1]; };
    if (nIndex >= 0) {
        // Each equal pair of cells gives one MarkForkCell on that cell; calls on different
        // cells do not interact, so the order of the tests within one line E is free. This
        // runs for every pair of lines after every ball, so a quick test first rules out the
        // lines E that share no coordinate pair with this one.
        const std::vector<CLine>& lines = Lines(bSide);
#if defined(__SSE2__)
        __m128i q[4];
        for (int a = 0; a < 4; ++a)
            q[a] = _mm_set_epi32(cells[3 + a][1], cells[3 + a][0], cells[3 + a][1], cells[3 + a][0]);
#endif
        for (size_t e = 0; e < lines.size(); ++e) {
            const CLine& other = lines[e];
            if (other.m_nDirection == line.m_nDirection) continue;
#if defined(__SSE2__)
            // Lanes x, y, x, y of E's cells 3, 4 and 5, 6 against each cell of this line; a
            // cell can only match where an x lane and its y lane both hit.
            const __m128i c34 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&other.m_anCells[3][0]));
            const __m128i c56 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&other.m_anCells[5][0]));
            __m128i hit = _mm_setzero_si128();
            for (int a = 0; a < 4; ++a)
                hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi32(c34, q[a]), _mm_cmpeq_epi32(c56, q[a])));
            hit = _mm_and_si128(hit, _mm_shuffle_epi32(hit, _MM_SHUFFLE(2, 3, 0, 1)));
            if (_mm_movemask_epi8(hit) == 0) continue;
#endif
            for (int b = 3; b <= 6; ++b)
                for (int a = 3; a <= 6; ++a)
                    if (same(cells[a], other.m_anCells[b])) MarkForkCell(cells[a][0], cells[a][1], bSide);
        }
    }
    const std::vector<CAxis>& axes = Axes(bSide);
    for (size_t i = 0; i < axes.size(); ++i) {
        const CAxis& axis = axes[i];
        if (axis.m_nDirection == line.m_nDirection) continue;
        for (int n = 0; n < 4; ++n) {
            const int32_t cell[2] = {axis.m_anCellX[n], axis.m_anCellY[n]};
            bool bMatched = false;
            for (int a = 3; a <= 6; ++a)
                if (same(cells[a], cell)) {
                    MarkForkCell(cell[0], cell[1], bSide);
                    bMatched = true;
                }
            if (bMatched) break;
        }
    }
    return line;
}
