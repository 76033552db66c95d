#include "opponent/Opponent.h"

#include "model/Weights.h"
#include "platform/Random.h"

namespace opponent {
namespace {

using namespace weights;

// The board in play; a damaged size never reaches past the storage.
int BoardSize(const CGame& g) { return g.m_nSize < kStorageSize ? g.m_nSize : kStorageSize; }

int SumWeight(const CCell& c) { return c.m_nPlayerWeight + c.m_nProgramWeight; }

// How many slots, from slot 0 on, take part in the random pick among ties.
template <size_t N>
int TieCount(const CSlot (&slots)[N]) {
    if (!slots[0].Filled()) return 0;
    int t = 1;
    for (size_t k = 1; k < N; ++k)
        if (slots[k].Filled() && slots[k].m_nValue == slots[0].m_nValue) ++t;
    return t;
}

template <size_t N>
int PickAmongTies(const CSlot (&slots)[N]) {
    const int t = TieCount(slots);
    return t == 0 ? -1 : platform::RandomIndex(t);
}

CSlot SlotOf(const CGame& g, CPoint c) {
    CSlot s;
    if (c.x < 0) return s;
    s.m_nValue = SumWeight(g.Cell(c.x, c.y));
    s.m_nX = c.x;
    s.m_nY = c.y;
    return s;
}

}  // namespace

// The last resort when every list the choice could come from stayed empty (no free cell
// with a positive weight for a side): the free cell nearest `around`, or nearest the player's
// last ball when it is (-1, -1); the first in scan order among equals. Never draws a random number.
CPoint NearestFreeCell(const CGame& g, CPoint around) {
    const int n = BoardSize(g);
    int cx = (n - 1) / 2, cy = cx;
    if (around.x >= 0) {
        cx = around.x;
        cy = around.y;
    } else if (!g.m_aPlayerMoves.empty()) {
        cx = g.m_aPlayerMoves.back().m_nX;
        cy = g.m_aPlayerMoves.back().m_nY;
    }
    CPoint best(-1, -1);
    int bestDist = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (g.Cell(x, y).HasBall()) continue;
            const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (best.x < 0 || d < bestDist) {
                best = CPoint(x, y);
                bestDist = d;
            }
        }
    return best;
}

namespace {

// The choice, or when it names no cell the first alternative that does, or the last resort.
CPoint Resolve(const CGame& g, CPoint around, const CSlot& choice, const CSlot& alt1, const CSlot& alt2) {
    for (const CSlot* s : {&choice, &alt1, &alt2})
        if (s->Filled()) return CPoint(s->m_nX, s->m_nY);
    return NearestFreeCell(g, around);
}

// Squared distance between the player's last two balls; -1 with fewer than two.
int LastTwoDistance(const CGame& g) {
    const auto& m = g.m_aPlayerMoves;
    if (m.size() < 2) return -1;
    const CCell& a = m[m.size() - 1];
    const CCell& b = m[m.size() - 2];
    return (a.m_nX - b.m_nX) * (a.m_nX - b.m_nX) + (a.m_nY - b.m_nY) * (a.m_nY - b.m_nY);
}

CPoint PlayerLastBall(const CGame& g) {
    const CCell& c = g.m_aPlayerMoves.back();
    return CPoint(c.m_nX, c.m_nY);
}

// EvaluateProgramBall on a scratch record that the caller reuses, so that its lists keep
// their capacity from one candidate to the next.
int Evaluate(const CGame& g, CGame& scratch, int x, int y, bool bPlayer) {
    if (g.m_field.m_bPlayerToMove || !g.m_bRunning) return 0;
    scratch = g;
    if (InStorage(x, y) && !scratch.Cell(x, y).HasBall()) scratch.TryProgramBall(x, y);
    if (bPlayer) return scratch.m_nPlayerWinMarks + scratch.m_nPlayerLineMarks + scratch.m_nPlayerForks;
    if (scratch.m_nProgramForks > 0) return scratch.m_nProgramForks + scratch.m_nProgramLineMarks;
    return scratch.m_nProgramLineMarks > 2 ? scratch.m_nProgramLineMarks : 0;
}

}  // namespace

void CFourSlots::Offer(int nValue, int x, int y) {
    for (CSlot& s : m_aSlots)
        if (s.m_nValue < nValue) {
            s = CSlot{nValue, x, y};
            return;
        }
}

int CFourSlots::PickTie() const { return PickAmongTies(m_aSlots); }

void CRankedSlots::Insert(int nValue, int x, int y) {
    // Non-increasing: when the last slot is not below the value, no slot is.
    if (m_aSlots[kSlots - 1].m_nValue >= nValue) return;
    int k = 0;
    while (m_aSlots[k].m_nValue >= nValue) ++k;
    for (int j = kSlots - 1; j > k; --j) m_aSlots[j] = m_aSlots[j - 1];
    m_aSlots[k] = CSlot{nValue, x, y};
}

int CRankedSlots::PickTie() const { return PickAmongTies(m_aSlots); }

CPoint RandomNeighbour(const CGame& g, int x1, int y1) {
    const int n = BoardSize(g);
    const int xLo = x1 <= 2 ? x1 + 1 : x1 - 1, xHi = x1 >= n - 2 ? x1 - 1 : x1 + 1;
    const int yLo = y1 <= 2 ? y1 + 1 : y1 - 1, yHi = y1 >= n - 2 ? y1 - 1 : y1 + 1;
    CPoint cells[9];
    int k = 0;
    for (int x = xLo; x <= xHi; ++x)
        for (int y = yLo; y <= yHi; ++y)
            if (g.OnBoard(x, y) && !g.Cell(x, y).HasBall() && k < 9) cells[k++] = CPoint(x, y);
    if (k == 0) return CPoint(-1, -1);
    return cells[platform::RandomIndex(k)];
}

CCell FindThreatCell(const CGame& g, int nMoveX, int nMoveY) {
    const int n = BoardSize(g);
    const int xLo = nMoveX - 4 > 0 ? nMoveX - 4 : 0, yLo = nMoveY - 4 > 0 ? nMoveY - 4 : 0;
    const int xHi = nMoveX + 4 < n ? nMoveX + 4 : n, yHi = nMoveY + 4 < n ? nMoveY + 4 : n;
    CGame scratch;
    for (int x = xLo; x < xHi; ++x)
        for (int y = yLo; y < yHi; ++y) {
            if (g.Cell(x, y).HasBall()) continue;
            scratch = g;
            scratch.TryPlayerBall(x, y);
            if (scratch.m_nPlayerLineMarks > 2 || (scratch.m_nPlayerLineMarks >= 1 && scratch.m_nPlayerForks >= 1))
                return scratch.Cell(x, y);
        }
    return CCell();
}

int EvaluateProgramBall(const CGame& game, int x, int y, bool bPlayer) {
    CGame scratch;
    return Evaluate(game, scratch, x, y, bPlayer);
}

CPoint ChooseLowLevelReply(const CGame& g, int nMoveX, int nMoveY, CPoint around) {
    const int n = BoardSize(g);
    // Both first lists in one scan: neither draws a random number.
    CFourSlots p, o;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const CCell& c = g.Cell(x, y);
            if (c.HasBall()) continue;
            p.Offer(c.m_nPlayerWeight, x, y);
            o.Offer(c.m_nProgramWeight, x, y);
        }

    // The defending candidate: the player's best cells, re-ranked by their sum weight.
    CFourSlots ps;
    for (const CSlot& s : p.m_aSlots)
        if (s.Filled()) ps.Offer(SumWeight(g.Cell(s.m_nX, s.m_nY)), s.m_nX, s.m_nY);
    const int iD = ps.PickTie();
    const CSlot d = iD >= 0 ? ps.m_aSlots[iD] : CSlot{};
    const int vD = d.m_nValue;

    CSlot choice = d, attack;
    if (!g.m_aProgramMoves.empty()) {
        CFourSlots os;
        for (const CSlot& s : o.m_aSlots)
            if (s.Filled()) os.Offer(SumWeight(g.Cell(s.m_nX, s.m_nY)), s.m_nX, s.m_nY);
        const int iO = os.PickTie();
        if (iO >= 0) attack = os.m_aSlots[iO];
        const int vO = attack.m_nValue;
        choice = attack;
        if (vO < vD) {
            if (vD > kUrgentDefence) {
                // Urgent defence, unless the attack completes a five.
                if (vO < kWin) choice = d;
            } else if (vO < kFork && g.m_aPlayerMoves.size() >= 2) {
                // Nothing worth answering: stay near a player who plays close together,
                // follow one who jumps away.
                if (LastTwoDistance(g) <= kNearSquared) {
                    choice = d;
                } else {
                    const CPoint last = PlayerLastBall(g);
                    const CPoint c = RandomNeighbour(g, last.x, last.y);
                    if (c.x >= 0) choice = SlotOf(g, c);
                }
            }
        }
    }

    // Levels 2 and 3, when nothing is urgent: take the point where the player could build
    // two threats with one more ball.
    if (vD < kFork && g.m_nLevel > 1 && g.m_nPlayerLineMarks < 1 && g.m_nPlayerForks < 1 && g.m_nPlayerWinMarks < 1) {
        const CCell t = FindThreatCell(g, nMoveX, nMoveY);
        if (t.m_nX > -1) choice = SlotOf(g, CPoint(t.m_nX, t.m_nY));
    }
    return Resolve(g, around, choice, d, attack);
}

CPoint ChooseHighLevelReply(const CGame& g, CPoint around) {
    const int n = BoardSize(g);
    CRankedSlots p, o;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const CCell& c = g.Cell(x, y);
            if (c.HasBall()) continue;
            p.Insert(c.m_nPlayerWeight, x, y);
            o.Insert(c.m_nProgramWeight, x, y);
        }
    CRankedSlots ps, os;
    for (int k = 0; k < CRankedSlots::kSlots; ++k) {
        const CSlot& a = p.m_aSlots[k];
        if (a.Filled()) ps.Insert(SumWeight(g.Cell(a.m_nX, a.m_nY)), a.m_nX, a.m_nY);
        const CSlot& b = o.m_aSlots[k];
        if (b.Filled()) os.Insert(SumWeight(g.Cell(b.m_nX, b.m_nY)), b.m_nX, b.m_nY);
    }

    CGame scratch;
    // The defending candidate.
    CSlot d;
    const int vS = ps.m_aSlots[0].m_nValue;
    if (vS < kFork) {
        const int i = ps.PickTie();
        if (i >= 0) d = ps.m_aSlots[i];
    } else if (vS >= kWin || g.m_nPlayerLineMarks <= 1) {
        d = ps.m_aSlots[0];
    } else {
        // Several open-four points of the player: block the one that leaves the fewest threats.
        int best = 0;
        for (int k = 0, tried = 0; k < CRankedSlots::kSlots && tried < g.m_nPlayerLineMarks; ++k) {
            const CSlot& s = ps.m_aSlots[k];
            if (!s.Filled()) continue;
            const int left = Evaluate(g, scratch, s.m_nX, s.m_nY, true);
            if (tried == 0 || left < best) {
                best = left;
                d = s;
            }
            ++tried;
        }
    }
    const int vD = d.m_nValue;
    if (g.m_aProgramMoves.empty()) return Resolve(g, around, d, CSlot{}, CSlot{});

    const CSlot& w = o.m_aSlots[0];
    // vW is the program's own weight of its best cell, not a sum.
    const int vW = w.m_nValue;
    if (vW >= kWin) return Resolve(g, around, w, d, CSlot{});
    if (vD >= kWin) return Resolve(g, around, d, w, CSlot{});
    if (vD >= kLine) return Resolve(g, around, vW >= kLine ? w : d, d, w);
    if (vD >= kFork) return Resolve(g, around, vW >= kFork ? w : d, d, w);

    CSlot attack;
    const int iO = os.PickTie();
    if (iO >= 0) attack = os.m_aSlots[iO];
    const int vO = attack.m_nValue;
    CSlot choice = attack;
    if (vO < kMarkFloor) {
        // Nothing strong on the board: look for a ball that gives the program a fork with
        // lines, or three open-four points.
        int best = 0;
        CSlot bestSlot;
        for (const CSlot& s : os.m_aSlots) {
            if (!s.Filled() || g.Cell(s.m_nX, s.m_nY).HasBall()) continue;
            const int strength = Evaluate(g, scratch, s.m_nX, s.m_nY, false);
            if (!bestSlot.Filled() || strength > best) {
                best = strength;
                bestSlot = s;
            }
        }
        if (bestSlot.Filled() && best >= 1) {
            choice = bestSlot;
        } else if (g.m_aPlayerMoves.size() >= 2) {
            if (LastTwoDistance(g) > kNearSquared) {
                const CPoint last = PlayerLastBall(g);
                const CPoint c = RandomNeighbour(g, last.x, last.y);
                if (c.x >= 0) choice = SlotOf(g, c);
            } else {
                choice = vO < vD ? d : attack;
            }
        }
    }
    return Resolve(g, around, choice, attack, d);
}

}  // namespace opponent

CPoint ChooseProgramMove(const CGame& game, int nMoveX, int nMoveY, CPoint around) {
    return game.m_nLevel > 3 ? opponent::ChooseHighLevelReply(game, around)
                             : opponent::ChooseLowLevelReply(game, nMoveX, nMoveY, around);
}
