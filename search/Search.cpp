#include "search/Search.h"

#include <algorithm>
#include <chrono>

namespace search {

int64_t SteadyMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

constexpr int kWin = 1000000;
constexpr int kWinBound = kWin - 1000;  // scores beyond this are forced results
constexpr int kMaxPly = 96;
// The attacker's moves a proof of a forced win may take, fours and threes alike.
constexpr int kMaxProofDepth = 40;
// The shape of the tree: the moves searched near the root and further down.
constexpr int kWidthNear = 10, kWidthFar = 7;
// Past the horizon the answers to a threat are followed this many plies.
constexpr int kDefendPlies = 4;
// Late-move reductions from this move on, and the last quiet moves looked at near the leaves.
constexpr int kLmrFrom = 4, kPruneFrom = 8;
// The moves looked at from the root, and the half width of its first window.
constexpr int kRootWidth = 20, kAspiration = 60;
// How much the other side's shapes count against the side to move's, and its threats in the
// order of moves, in tenths: the side to move gains the tempo (scripts/match against Rapfi).
constexpr int kEvalOpp = 5, kOrderOpp = 7;
// The depths of the wins by threes looked for at the root, the own and the other side's.
constexpr int kOwnVct = 6, kTheirVct = 5;
// Under renju black's threes are fewer, as its forbidden points are none: black's wins by
// threes are looked for deeper, its own and the other side's.
constexpr int kBlackVctRenju = 8;
// When each threat search at the root ends, in hundredths of the time from the start: the own
// win by fours, the other side's and the moves that stop it, the own win by threes, the other
// side's and its defences. A search that ends early leaves its time to the next.
constexpr int kUntilOwnVcf = 5, kUntilTheirVcf = 10, kUntilVcfDefence = 20, kUntilOwnVct = 30, kUntilTheirVct = 40,
              kUntilVctDefence = 60;
// What the best threat the side to move can make next is worth: a four-three or a double
// three wins unless the other side has fours to play first. The other side's counted nothing
// more in the matches.
constexpr int kOwn43 = 300, kOwn33 = 150;
// Under renju black's shapes count for more than white's, in tenths, for black and against it:
// white lost nearly every game that let them grow (scripts/match against Rapfi).
constexpr int kBlackRenju = 13;

int LastCell(const CBoard& b) { return CBoard::Index(b.Size() - 1, b.Size() - 1); }

// Under renju black may not play a forbidden point: it is no move of black's at all, and a four
// of white's that only such a point blocks wins. Always false under the other rules.
bool Banned(const CBoard& b, int i, int side) { return side == kBlack && b.Forbidden(i); }

// A move that wins on the next turn whatever the other side does, when the other side has
// no five to make first: an open four, or two fours at once.
bool Winning(const CBoard& b, int i, int side) {
    return (b.Best(i, side) >= kOpenFour || (b.Best(i, side) == kFour && b.Count(i, side, kFour) >= 2)) &&
           !Banned(b, i, side);
}

int WinningCell(const CBoard& b, int side) {
    if (b.Fours(side) == 0) return -1;
    for (int i = kFirstCell, last = LastCell(b); i <= last; ++i)
        if (b.Near(i) && Winning(b, i, side)) return i;
    return -1;
}

// Threat-space search over one board with a node budget and an optional deadline.
class CThreats {
public:
    CThreats(CBoard& b, uint64_t nNodes, const Clock* clock = nullptr, int64_t nDeadline = 0)
        : m_b(b), m_nLimit(nNodes), m_pClock(clock), m_nDeadline(nDeadline) {}

    bool Vcf(int a, int depth, std::vector<int>* pv) {
        if (Stop()) return false;
        const int d = Other(a);
        if (const int f = m_b.FiveCell(a); f >= 0) return Line(pv, {f}), true;
        int dfive[2];
        const int nd = m_b.FiveCells(d, dfive, 2);
        if (nd >= 2 || m_b.Fours(a) == 0) return false;
        if (depth <= 0) return m_bCut = true, false;
        const uint64_t key = (m_b.Hash() ^ static_cast<uint64_t>(a)) * 0x9E3779B97F4A7C15ull;
        if (Failed(key, depth)) return false;
        const bool outer = m_bCut;
        m_bCut = false;
        int cands[kCells];
        const int n =
            Candidates(a, nd, dfive, cands, [&](int i) { return m_b.Best(i, a) >= kFour && !Banned(m_b, i, a); });
        for (int k = 0; k < n; ++k) {
            const int c = cands[k];
            m_b.Play(c, a);
            int af[2];
            const int na = m_b.FiveCellsAround(c, a, af, 2);
            bool win = false;
            std::vector<int> rest;
            if (na >= 2) {
                win = true;
                rest = {af[0]};
                Line(pv, {c, af[1]}, rest);
            } else if (na == 1 && Banned(m_b, af[0], d)) {
                win = true;  // black may not block it
                Line(pv, {c});
            } else if (na == 1) {
                m_b.Play(af[0], d);
                win = Vcf(a, depth - 1, pv ? &rest : nullptr);
                m_b.Undo();
                if (win) Line(pv, {c, af[0]}, rest);
            }
            m_b.Undo();
            if (win) return m_bCut = outer, true;
        }
        EndFailed(key, depth, outer);
        return false;
    }

    bool Vct(int a, int depth, std::vector<int>* pv) {
        if (Stop()) return false;
        const int d = Other(a);
        if (const int f = m_b.FiveCell(a); f >= 0) return Line(pv, {f}), true;
        int dfive[2];
        const int nd = m_b.FiveCells(d, dfive, 2);
        if (nd >= 2) return false;
        if (nd == 0) {
            if (const int w = WinningCell(m_b, a); w >= 0) return Line(pv, {w}), true;
            if (Vcf(a, 12, pv)) return true;
        }
        if (depth <= 0 && !m_bExact) return false;
        int cands[kCells];
        const int n = Candidates(a, nd, dfive, cands, [&](int i) { return Threat(i, a); });
        if (n == 0 && nd == 1 && m_bExact) return Blocked(a, dfive[0], depth, pv);
        if (depth <= 0) {
            if (n > 0) m_bCut = true;
            return false;
        }
        const uint64_t key = (m_b.Hash() ^ static_cast<uint64_t>(a) ^ 0x5bd1e995ull) * 0x9E3779B97F4A7C15ull;
        if (Failed(key, depth)) return false;
        const bool outer = m_bCut;
        m_bCut = false;
        for (int k = 0; k < n; ++k) {
            const int c = cands[k];
            // Which lines the move makes open threes on, read before it is played.
            int threeDirs[4], nThree = 0;
            const bool four = m_b.Best(c, a) >= kFour;
            if (!four)
                for (int dir = 0; dir < 4; ++dir)
                    if (m_b.ShapeAt(c, a, dir) == kOpenThree) threeDirs[nThree++] = dir;
            m_b.Play(c, a);
            int af[2];
            const int na = four ? m_b.FiveCellsAround(c, a, af, 2) : 0;
            bool win = false;
            std::vector<int> rest;
            if (na >= 2) {
                win = true;
                Line(pv, {c, af[1], af[0]});
            } else if (na == 1 && Banned(m_b, af[0], d)) {
                win = true;
                Line(pv, {c});
            } else if (na == 1) {
                m_b.Play(af[0], d);
                win = Vct(a, depth - 1, pv ? &rest : nullptr);
                m_b.Undo();
                if (win) Line(pv, {c, af[0]}, rest);
            } else if (nThree > 0 && RealThree(a) && !DefenderVcf(d)) {
                std::vector<int> rest;
                win = Defences(a, c, threeDirs, nThree, depth, pv ? &rest : nullptr);
                if (win) Line(pv, {c}, rest);
            }
            m_b.Undo();
            if (win) return m_bCut = outer, true;
        }
        EndFailed(key, depth, outer);
        return false;
    }

    // The same, the shallower wins first: a short win is found before the budget runs out on
    // the deeper tree.
    bool VctDeepening(int a, int depth, std::vector<int>* pv) {
        for (int d = 1; d <= depth; ++d) {
            if (Vct(a, d, pv)) return m_nWinDepth = d, true;
            if (m_bStopped) return false;
        }
        return false;
    }

    // Searched for a proof either way: a forced block that is no threat goes on while a three
    // stands, and a failure that a depth cut short is told by Cut(). The engine's own search
    // goes without, as it was measured.
    void SetExact() { m_bExact = true; }
    void ClearCut() { m_bCut = false; }
    bool Stopped() const { return m_bStopped; }
    // A search that failed without finding the end of every line of play: a depth ran out.
    bool Cut() const { return m_bCut; }
    int WinDepth() const { return m_nWinDepth; }
    uint64_t Nodes() const { return m_nNodes; }

private:
    // The defender to move against the attacker's threes: every defence must fail, a point of
    // a three's line that would make it a four (on the lines given, else on any line), or a
    // four of the defender's.
    bool Defences(int a, int at, const int* dirs, int nDirs, int depth, std::vector<int>* pv) {
        const int d = Other(a);
        int replies[kCells];
        int r = 0;
        for (int t = 0; t < nDirs; ++t) {
            const int step = CBoard::kStep[dirs[t]];
            for (int j = -5; j <= 5; ++j) {
                const int i = at + j * step;
                if (i >= 0 && i < kCells && m_b.Free(i) && m_b.ShapeAt(i, a, dirs[t]) >= kFour) replies[r++] = i;
            }
        }
        const int size = m_b.Size();
        for (int y = 0; y < size; ++y)
            for (int i = CBoard::Index(0, y), end = i + size; i < end; ++i)
                if (m_b.Near(i) && (m_b.Best(i, d) >= kFour || (nDirs == 0 && m_b.Best(i, a) >= kFour)))
                    replies[r++] = i;
        std::sort(replies, replies + r);
        r = static_cast<int>(std::unique(replies, replies + r) - replies);
        bool win = r > 0;
        // Black's forbidden points are no defence; with none left the threat stands.
        r = static_cast<int>(std::remove_if(replies, replies + r, [&](int i) { return Banned(m_b, i, d); }) - replies);
        std::vector<int> first;
        for (int j = 0; j < r && win; ++j) {
            m_b.Play(replies[j], d);
            std::vector<int> line;
            win = Vct(a, depth - 1, pv && j == 0 ? &line : nullptr);
            m_b.Undo();
            if (win && j == 0) first = {replies[j]}, first.insert(first.end(), line.begin(), line.end());
        }
        if (win && pv) *pv = std::move(first);
        return win;
    }
    // The attacker's forced block of a four is no threat itself: the attack goes on only when a
    // three of the attacker's still stands, which the defender must meet again.
    bool Blocked(int a, int block, int depth, std::vector<int>* pv) {
        if (Banned(m_b, block, a)) return false;
        m_b.Play(block, a);
        bool win = false;
        if (!m_b.LastMadeFive() && OpenFourCell(a) && !DefenderVcf(Other(a))) {
            if (depth <= 0) {
                m_bCut = true;
            } else {
                std::vector<int> rest;
                win = Defences(a, block, nullptr, 0, depth, pv ? &rest : nullptr);
                if (win) Line(pv, {block}, rest);
            }
        }
        m_b.Undo();
        return win;
    }
    bool OpenFourCell(int side) const {
        for (int i = kFirstCell, last = LastCell(m_b); i <= last; ++i)
            if (m_b.Near(i) && m_b.Best(i, side) >= kOpenFour) return true;
        return false;
    }
    // Whether the defender wins by fours first; a depth that runs out there leaves the attack
    // standing, and says nothing of the attacker's own tree.
    bool DefenderVcf(int d) {
        const bool outer = m_bCut;
        const bool win = Vcf(d, 12, nullptr);
        m_bCut = outer;
        return win;
    }
    // A failure kept for the position: for every depth when nothing was cut below it.
    void EndFailed(uint64_t key, int depth, bool outer) {
        const bool cut = m_bCut;
        m_bCut = outer || cut;
        if (!m_bStopped) Fail(key, cut || !m_bExact ? depth : 255);
    }

    // The attacker's moves that pass the test: the block of the defender's one five when there
    // is one, otherwise every point near the balls, best valued first.
    template <class Test>
    int Candidates(int a, int nd, const int* dfive, int* cands, Test test) const {
        int n = 0;
        if (nd == 1) {
            if (test(dfive[0])) cands[n++] = dfive[0];
            return n;
        }
        const int size = m_b.Size();
        for (int y = 0; y < size; ++y)
            for (int i = CBoard::Index(0, y), end = i + size; i < end; ++i)
                if (m_b.Near(i) && test(i)) cands[n++] = i;
        std::stable_sort(cands, cands + n, [&](int x, int y) { return m_b.Value(x, a) > m_b.Value(y, a); });
        return n;
    }
    // A point that makes a four or an open three.
    bool Threat(int i, int side) const {
        return (m_b.Best(i, side) >= kFour || m_b.Count(i, side, kOpenThree) > m_b.Count(i, side, kFour)) &&
               !Banned(m_b, i, side);
    }
    // Under renju black's three is a threat only when a point black may play makes it an open
    // four; its lines' shapes cannot tell.
    bool RealThree(int side) const {
        if (side != kBlack || m_b.GetRule() != Rule::Renju) return true;
        for (int i = kFirstCell, last = LastCell(m_b); i <= last; ++i)
            if (m_b.Near(i) && Winning(m_b, i, side)) return true;
        return false;
    }
    bool Stop() {
        if (m_bStopped) return true;
        ++m_nNodes;
        if (m_nLimit && m_nNodes > m_nLimit) m_bStopped = true;
        if (m_pClock && m_nDeadline && (m_nNodes & 255) == 0 && (*m_pClock)() >= m_nDeadline) m_bStopped = true;
        return m_bStopped;
    }
    static void Line(std::vector<int>* pv, std::initializer_list<int> head, const std::vector<int>& tail = {}) {
        if (!pv) return;
        pv->assign(head);
        pv->insert(pv->end(), tail.begin(), tail.end());
    }

    CBoard& m_b;
    uint64_t m_nLimit;
    const Clock* m_pClock;
    int64_t m_nDeadline;
    uint64_t m_nNodes = 0;
    bool m_bStopped = false;
    int m_nWinDepth = 0;
    // Positions searched to a depth without a win: the key's high bits and the depth.
    std::vector<uint64_t> m_failed = std::vector<uint64_t>(1 << 14);
    bool m_bCut = false;
    bool m_bExact = false;
    bool Failed(uint64_t key, int depth) {
        const uint64_t e = m_failed[key & (m_failed.size() - 1)];
        if (!e || (e >> 8) != (key >> 8) || static_cast<int>(e & 255) < depth) return false;
        if ((e & 255) != 255) m_bCut = true;
        return true;
    }
    void Fail(uint64_t key, int depth) {
        m_failed[key & (m_failed.size() - 1)] = (key & ~255ull) | std::min(depth, 255);
    }
};

std::vector<Move> ToMoves(const std::vector<int>& cells) {
    std::vector<Move> moves;
    for (int c : cells) moves.push_back({CBoard::X(c), CBoard::Y(c)});
    return moves;
}

}  // namespace

std::vector<Move> ForcedWin(CBoard& board, bool bThrees, uint64_t nNodes) {
    return ProveWin(board, bThrees, nNodes).line;
}

Proved ProveWin(CBoard& board, bool bThrees, uint64_t nNodes) {
    CThreats t(board, nNodes);
    std::vector<int> pv;
    const int a = board.ToMove();
    t.SetExact();
    // Deeper and deeper until a win, a tree searched to its end, or the budget.
    bool win = false, cut = true;
    for (int depth = 1; depth <= (bThrees ? kMaxProofDepth : 1) && cut && !win && !t.Stopped(); ++depth) {
        t.ClearCut();
        win = bThrees ? t.Vct(a, depth, &pv) : t.Vcf(a, kMaxProofDepth, &pv);
        cut = t.Cut();
    }
    Proved proved;
    proved.nNodes = t.Nodes();
    if (!win) {
        proved.proof = t.Stopped() || cut ? Proof::Unknown : Proof::NoWin;
        return proved;
    }
    // A line that stops at an open four or at a four left open is played out to the five.
    CBoard c = board;
    int side = a;
    for (const int m : pv) c.Play(m, side), side = Other(side);
    int fives[2];
    const int n = c.LastMadeFive() ? 0 : c.FiveCells(a, fives, 2);
    if (side == a && n >= 1) {
        pv.push_back(fives[0]);
    } else if (side != a && n >= 2) {
        pv.push_back(fives[0]);
        pv.push_back(fives[1]);
    }
    proved.proof = Proof::Win;
    proved.line = ToMoves(pv);
    return proved;
}

struct CSearch::Impl {
    struct Entry {
        uint64_t key = 0;
        int32_t score = 0;
        int16_t move = -1;
        int8_t depth = -1;
        uint8_t flag = 0;  // 1 exact, 2 lower bound, 3 upper bound
    };

    Clock clock;
    std::vector<Entry> table;
    CBoard* b = nullptr;
    int64_t deadline = 0;
    uint64_t nodeLimit = 0;
    uint64_t nodes = 0;
    bool stopped = false;
    int killers[kMaxPly + 2][2];
    std::vector<int32_t> history = std::vector<int32_t>(2 * kCells);

    void Resize(size_t bytes) {
        size_t n = 1;
        while (n * 2 * sizeof(Entry) <= bytes) n *= 2;
        if (table.size() != n) table.assign(n, Entry{});
    }

    bool Stop() {
        if (stopped) return true;
        ++nodes;
        if (nodeLimit && nodes > nodeLimit) stopped = true;
        if (deadline && (nodes & 127) == 0 && clock() >= deadline) stopped = true;
        return stopped;
    }

    // One pass over the board: the threats of both sides and the moves worth searching with
    // their order.
    struct Scan {
        int sFive = -1, oFives = 0, oFive = -1;
        bool oFiveBanned = false;  // black's only block of white's five is forbidden
        int sThreat = kQuiet;      // the best a move of the side to move makes
        bool sWins = false, oThreat = false;
        int n = 0;
        std::pair<int, int> moves[kCells];
        int order[kCells];  // the moves to search, kept off the stack of the recursion
    };
    std::vector<Scan> scans = std::vector<Scan>(kMaxPly + 2);

    // The static value for the side to move, from the sums the board keeps.
    int Eval(int s, const Scan& sc) const {
        int own = b->EvalSum(s), other = b->EvalSum(Other(s));
        if (b->GetRule() == Rule::Renju) {
            int& black = s == kBlack ? own : other;
            black = black * kBlackRenju / 10;
        }
        int v = own - other * kEvalOpp / 10;
        if (sc.sThreat == kMakesFourThree) v += kOwn43;
        if (sc.sThreat == kMakesDoubleThree) v += kOwn33;
        return v;
    }

    void Look(int s, Scan& sc) const {
        const int o = Other(s);
        sc.sFive = -1, sc.oFives = 0, sc.oFive = -1, sc.sWins = sc.oThreat = sc.oFiveBanned = false, sc.n = 0;
        const bool renju = b->GetRule() == Rule::Renju;
        sc.sThreat = kQuiet;
        const int size = b->Size();
        for (int y = 0; y < size; ++y)
            for (int i = CBoard::Index(0, y), end = i + size; i < end; ++i) {
                if (!b->Near(i)) continue;
                const int bs = b->Best(i, s), bo = b->Best(i, o);
                // Under renju black's forbidden points are no moves of black's: neither played
                // nor worth blocking.
                const bool banned = renju && b->Forbidden(i);
                const bool mine = banned && s == kBlack;
                if (!mine) sc.sThreat = std::max<int>(sc.sThreat, b->ThreatAt(i, s));
                if (bs >= kFour || bo >= kFour) {
                    if (bs == kFive && sc.sFive < 0) sc.sFive = i;
                    if (bo == kFive) ++sc.oFives, sc.oFive = i, sc.oFiveBanned = mine;
                    if (!mine && Winning(*b, i, s)) sc.sWins = true;
                    if (Winning(*b, i, o)) sc.oThreat = true;
                }
                if (!mine) sc.moves[sc.n++] = {b->Value(i, s) + (banned ? 0 : b->Value(i, o) * kOrderOpp / 10), i};
            }
    }

    // The moves worth searching after Look, best first.
    int Moves(int s, Scan& sc, int* out, int ttMove, int ply) {
        const int o = Other(s);
        if (sc.oFives && !sc.oFiveBanned) return out[0] = sc.oFive, 1;
        int n = 0;
        const int32_t* hist = &history[(s - 1) * kCells];
        for (int k = 0; k < sc.n; ++k) {
            auto m = sc.moves[k];
            const int i = m.second;
            // Against an open three or worse only a block or a four of one's own holds.
            if (sc.oThreat && b->Best(i, s) < kFour && b->Best(i, o) < kFour) continue;
            int key = m.first * 64 + std::min(hist[i] >> 4, 63);
            if (i == ttMove)
                key = 1 << 30;
            else if (i == killers[ply][0])
                key += 64 * 40;
            else if (i == killers[ply][1])
                key += 64 * 30;
            m.first = key;
            sc.moves[n++] = m;
        }
        const int keep = sc.oThreat ? n : std::min(n, ply == 0 ? kRootWidth : ply < 2 ? kWidthNear : kWidthFar);
        std::partial_sort(sc.moves, sc.moves + keep, sc.moves + n,
                          [](const auto& x, const auto& y) { return x.first > y.first; });
        n = keep;
        for (int k = 0; k < n; ++k) out[k] = sc.moves[k].second;
        return n;
    }

    // Looks at the node: true, with its value, when a five, a won threat, a full board or the
    // deepest ply settles it without a search.
    bool Settled(int s, Scan& sc, int ply, int& v) {
        Look(s, sc);
        if (sc.sFive >= 0) return v = kWin - ply - 1, true;
        if (sc.oFives >= 2 || (sc.oFives == 1 && sc.oFiveBanned)) return v = -(kWin - ply - 2), true;
        if (sc.oFives == 0 && sc.sWins) return v = kWin - ply - 3, true;
        if (sc.n == 0) return v = 0, true;
        if (ply >= kMaxPly - 1) return v = Eval(s, sc), true;
        return false;
    }

    // Past the horizon: the static value, but the one block of a four is played and the
    // answers to an open three are looked at a little longer.
    int Quiesce(int depth, int alpha, int beta, int ply) {
        if (Stop()) return 0;
        const int s = b->ToMove();
        Scan& sc = scans[ply];
        if (int v; Settled(s, sc, ply, v)) return v;
        if (sc.oFives == 1) {
            b->Play(sc.oFive, s);
            const int v = -Quiesce(depth, -beta, -alpha, ply + 1);
            b->Undo();
            return v;
        }
        if (sc.oThreat && depth > -kDefendPlies) return Search(depth, alpha, beta, ply);
        return Eval(s, sc);
    }

    int Negamax(int depth, int alpha, int beta, int ply) {
        if (depth <= 0) return Quiesce(depth, alpha, beta, ply);
        if (Stop()) return 0;
        const int s = b->ToMove();
        Scan& sc = scans[ply];
        if (int v; Settled(s, sc, ply, v)) return v;
        return Search(depth, alpha, beta, ply);
    }

    // The full-width part of a node whose Look is in scans[ply].
    int Search(int depth, int alpha, int beta, int ply) {
        const int s = b->ToMove();
        Scan& sc = scans[ply];
        const uint64_t key = b->Hash() ^ (s == kWhite ? 0x9E3779B97F4A7C15ull : 0);
        Entry& e = table[key & (table.size() - 1)];
        int ttMove = -1;
        const int ttDepth = std::max(depth, 0);
        if (e.key == key) {
            ttMove = e.move;
            if (e.depth >= ttDepth) {
                int v = e.score;
                if (v > kWinBound) v -= ply;
                if (v < -kWinBound) v += ply;
                if (e.flag == 1 || (e.flag == 2 && v >= beta) || (e.flag == 3 && v <= alpha)) return v;
            }
        }
        int* const moves = sc.order;
        const int n = Moves(s, sc, moves, ttMove, ply);
        // Under renju black may have no allowed block of white's three left: lost.
        if (n == 0) return sc.oThreat ? -(kWin - ply - 4) : Eval(s, sc);
        const bool forced = sc.oFives == 1;
        const int nextDepth = forced ? depth : depth - 1;  // a forced block costs no depth
        const int alpha0 = alpha;
        int best = -kWin, bestMove = moves[0];
        for (int k = 0; k < n; ++k) {
            const int m = moves[k];
            const bool quiet = !forced && !sc.oThreat && b->Best(m, s) < kFour && b->Best(m, Other(s)) < kFour;
            // Late quiet moves: a shallower look first, the full one only when it surprises.
            int r = 0;
            if (quiet && depth >= 3 && k >= kLmrFrom && m != killers[ply][0] && m != killers[ply][1])
                r = k >= kLmrFrom * 3 ? 2 : 1;
            if (quiet && depth <= 2 && k >= kPruneFrom + 4 * depth) break;
            b->Play(m, s);
            int v;
            if (k == 0) {
                v = -Negamax(nextDepth, -beta, -alpha, ply + 1);
            } else {
                v = -Negamax(nextDepth - r, -alpha - 1, -alpha, ply + 1);
                if (!stopped && v > alpha && r) v = -Negamax(nextDepth, -alpha - 1, -alpha, ply + 1);
                if (!stopped && v > alpha && v < beta) v = -Negamax(nextDepth, -beta, -alpha, ply + 1);
            }
            b->Undo();
            if (stopped) return 0;
            if (v > best) best = v, bestMove = m;
            if (best > alpha) alpha = best;
            if (alpha >= beta) {
                if (quiet) {
                    if (killers[ply][0] != m) killers[ply][1] = killers[ply][0], killers[ply][0] = m;
                    int32_t& h = history[(s - 1) * kCells + m];
                    h += depth * depth;
                    if (h > (1 << 20))
                        for (auto& x : history) x /= 2;
                }
                break;
            }
        }
        int stored = best;
        if (stored > kWinBound) stored += ply;
        if (stored < -kWinBound) stored -= ply;
        e = Entry{key, stored, static_cast<int16_t>(bestMove), static_cast<int8_t>(std::min(ttDepth, 127)),
                  static_cast<uint8_t>(best <= alpha0 ? 3
                                       : best >= beta ? 2
                                                      : 1)};
        return best;
    }
};

CSearch::CSearch(Clock clock) : m_p(std::make_unique<Impl>()) { m_p->clock = std::move(clock); }
CSearch::~CSearch() = default;

Result CSearch::Think(CBoard& board, const Limits& limits) {
    Impl& p = *m_p;
    const int64_t start = p.clock();
    p.b = &board;
    p.Resize(limits.nTableBytes);
    p.deadline = limits.nTimeUs > 0 ? start + limits.nTimeUs : 0;
    p.nodeLimit = limits.nNodes > 0 ? static_cast<uint64_t>(limits.nNodes) : 0;
    p.nodes = 0;
    p.stopped = false;
    Result r;
    auto finish = [&](int cell) {
        r.move = {CBoard::X(cell), CBoard::Y(cell)};
        r.nNodes += p.nodes;
        r.nElapsedUs = p.clock() - start;
        return r;
    };
    const int s = board.ToMove(), o = Other(s);
    const bool renju = board.GetRule() == Rule::Renju;
    const bool renjuBlack = renju && s == kBlack;
    const int theirVct = renju && o == kBlack ? kBlackVctRenju : kTheirVct;
    if (board.Stones() == 0) {
        r.bOnlyMove = true;
        return finish(CBoard::Index((board.Size() - 1) / 2, (board.Size() - 1) / 2));
    }
    // Forced answers first: a five, the block of a five, a winning four.
    if (const int f = board.FiveCell(s); f >= 0) return r.bForcedWin = r.bOnlyMove = true, finish(f);
    int ofive[2];
    if (board.FiveCells(o, ofive, 2) && !Banned(board, ofive[0], s)) return r.bOnlyMove = true, finish(ofive[0]);
    if (const int w = WinningCell(board, s); w >= 0) return r.bForcedWin = r.bOnlyMove = true, finish(w);

    // A share of the time for the forced wins, the rest for the full search.
    const int64_t total = limits.nTimeUs;
    // Each stage ends at its own share of the time from the start, so that a stage that
    // ran short leaves its time to the next.
    auto share = [&](int64_t percent) { return total > 0 ? start + std::max<int64_t>(total * percent / 100, 1) : 0; };
    const uint64_t threatNodes = p.nodeLimit ? std::max<uint64_t>(p.nodeLimit / 8, 500) : 0;
    {
        CThreats t(board, threatNodes, &p.clock, share(kUntilOwnVcf));
        std::vector<int> pv;
        if (t.Vcf(s, 40, &pv)) {
            r.pv = ToMoves(pv);
            r.bForcedWin = true;
            r.nNodes += t.Nodes();
            return finish(pv[0]);
        }
        r.nNodes += t.Nodes();
    }
    int moves[kCells];
    Impl::Scan& rootScan = p.scans[0];
    p.Look(s, rootScan);
    for (auto& k : p.killers) k[0] = k[1] = -1;
    for (auto& h : p.history) h /= 4;
    int n = p.Moves(s, rootScan, moves, -1, 0);
    if (n == 0) {
        // Black has only forbidden points near the stones: any point allowed, or any free one.
        int any = -1;
        for (int i = kFirstCell, last = LastCell(board); i <= last && any < 0; ++i)
            if (board.Free(i) && !Banned(board, i, s)) any = i;
        for (int i = kFirstCell, last = LastCell(board); i <= last && any < 0; ++i)
            if (board.Free(i)) any = i;
        return r.bOnlyMove = true, finish(any);
    }
    if (n == 1) return r.bOnlyMove = true, finish(moves[0]);
    {
        // When the other side has a win by fours, keep only the moves that stop it.
        board.SetToMove(o);
        CThreats threat(board, threatNodes, &p.clock, share(kUntilTheirVcf));
        const bool bDanger = threat.Vcf(o, 40, nullptr);
        board.SetToMove(s);
        r.nNodes += threat.Nodes();
        if (bDanger) {
            int kept = 0;
            const int64_t filterEnd = share(kUntilVcfDefence);
            for (int k = 0; k < n; ++k) {
                board.Play(moves[k], s);
                CThreats t(board, threatNodes, &p.clock, filterEnd);
                if (!t.Vcf(o, 40, nullptr)) moves[kept++] = moves[k];
                r.nNodes += t.Nodes();
                board.Undo();
            }
            if (kept > 0) n = kept;
            if (n == 1) return r.bOnlyMove = true, finish(moves[0]);
        }
    }
    {
        CThreats t(board, threatNodes, &p.clock, share(kUntilOwnVct));
        std::vector<int> pv;
        if (t.VctDeepening(s, renjuBlack ? kBlackVctRenju : kOwnVct, &pv)) {
            r.pv = ToMoves(pv);
            r.bForcedWin = true;
            r.nNodes += t.Nodes();
            return finish(pv[0]);
        }
        r.nNodes += t.Nodes();
    }
    {
        // The same for a win of the other side's with threes: a double three in the making is
        // beyond the horizon of the full search more often than not. The defence may be a point
        // the order of moves put far down: the points of the winning line come next, each
        // proved on a share of the time left.
        board.SetToMove(o);
        CThreats threat(board, threatNodes, &p.clock, share(kUntilTheirVct));
        std::vector<int> line;
        const bool bDanger = threat.VctDeepening(o, theirVct, &line);
        board.SetToMove(s);
        r.nNodes += threat.Nodes();
        if (bDanger && rootScan.oFives == 0) {
            std::vector<int> cands(moves, moves + n);
            auto add = [&](int c) {
                if (board.Near(c) && !Banned(board, c, s) && std::find(cands.begin(), cands.end(), c) == cands.end())
                    cands.push_back(c);
            };
            for (const int c : line) add(c);
            std::vector<int> safe, unknown;
            const int64_t filterEnd = share(kUntilVctDefence);
            for (size_t k = 0; k < cands.size(); ++k) {
                const int64_t now = p.clock();
                if (filterEnd && now >= filterEnd) {
                    unknown.insert(unknown.end(), cands.begin() + static_cast<std::ptrdiff_t>(k), cands.end());
                    break;
                }
                const int64_t slice = filterEnd ? now + (filterEnd - now) / static_cast<int64_t>(cands.size() - k) : 0;
                board.Play(cands[k], s);
                CThreats t(board, threatNodes ? threatNodes / cands.size() + 100 : 0, &p.clock, slice);
                // A defence of the line found needs proving only as deep as it went, and one more.
                const bool bLost = t.VctDeepening(o, std::min(theirVct, threat.WinDepth() + 1), nullptr);
                r.nNodes += t.Nodes();
                board.Undo();
                if (t.Stopped())
                    unknown.push_back(cands[k]);
                else if (!bLost)
                    safe.push_back(cands[k]);
            }
            // Proved defences first; else the ones not proved lost; when all lose, the order's.
            const std::vector<int>& kept = !safe.empty() ? safe : unknown;
            if (!kept.empty()) {
                n = std::min<int>(static_cast<int>(kept.size()), kRootWidth);
                std::copy(kept.begin(), kept.begin() + n, moves);
            }
            if (safe.size() == 1 && unknown.empty()) return r.bOnlyMove = true, finish(moves[0]);
        }
    }

    int bestMove = moves[0];
    int bestScore = -kWin;
    for (int depth = 1; depth <= limits.nMaxDepth; ++depth) {
        // A window around the last depth's score first; the whole range when it falls outside.
        const bool aspire = depth >= 4 && bestScore > -kWinBound && bestScore < kWinBound;
        int lo = aspire ? bestScore - kAspiration : -kWin - 1, hi = aspire ? bestScore + kAspiration : kWin + 1;
        int iterBest = -1, iterScore = -kWin - 1;
        for (;;) {
            int alpha = lo;
            iterBest = -1, iterScore = -kWin - 1;
            for (int k = 0; k < n; ++k) {
                board.Play(moves[k], s);
                int sc;
                if (k == 0) {
                    sc = -p.Negamax(depth - 1, -hi, -alpha, 1);
                } else {
                    sc = -p.Negamax(depth - 1, -alpha - 1, -alpha, 1);
                    if (!p.stopped && sc > alpha) sc = -p.Negamax(depth - 1, -hi, -alpha, 1);
                }
                board.Undo();
                if (p.stopped) break;
                if (sc > iterScore) {
                    iterScore = sc, iterBest = k;
                    alpha = std::max(alpha, sc);
                }
                if (alpha >= hi) break;
            }
            if (p.stopped) break;
            if (iterScore <= lo && lo > -kWin - 1) {
                lo = -kWin - 1;
                continue;
            }
            if (iterScore >= hi && hi < kWin + 1) {
                hi = kWin + 1;
                continue;
            }
            break;
        }
        if (p.stopped) {
            // A better first move found before the stop is still better than the last depth's.
            if (iterBest > 0 && iterScore > bestScore) bestMove = moves[iterBest];
            break;
        }
        bestMove = moves[iterBest];
        bestScore = iterScore;
        r.nDepth = depth;
        std::rotate(moves, moves + iterBest, moves + iterBest + 1);
        if (bestScore > kWinBound || bestScore < -kWinBound) break;
        // The next depth starts while there is time left, even when it cannot end: the better
        // first move it may find before the stop is worth more than the time kept.
        if (p.deadline && p.clock() >= p.deadline) break;
    }
    r.nScore = bestScore;
    return finish(bestMove);
}

}  // namespace search
