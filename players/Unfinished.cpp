#include "players/Unfinished.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "players/Journal.h"

namespace players {
namespace {

bool Flag(int32_t v) { return v == 0 || v == 1; }
// A cell named by a record lies inside the 25 x 25 storage or has a negative coordinate, which
// the game reads as unset or off the board (planes keep cells beyond the edge). Far-off values
// are damage: offsets from them would overflow.
bool RecordCoord(int32_t v) { return v >= -kStorageSize && v < kStorageSize; }
bool RecordCell(int32_t x, int32_t y) { return RecordCoord(x) && RecordCoord(y); }
bool Direction(int32_t d) { return d >= 0 && d <= 4; }
bool Kind(int32_t k) { return k >= 0 && k <= 14; }

// Weights, reach values, counters and rectangles are far below a million in any game; larger
// ones are damage, and sums of them would overflow.
constexpr int32_t kMagnitude = 1000000;
bool Bounded(int32_t v) { return v >= -kMagnitude && v <= kMagnitude; }

bool CellOk(const CCell& c) {
    if (!Flag(c.m_bPlayerBall) || !Flag(c.m_bProgramBall) || !RecordCell(c.m_nX, c.m_nY)) return false;
    for (const auto& r : c.m_anReach)
        if (!Bounded(r[0]) || !Bounded(r[1])) return false;
    return Bounded(c.m_nWeight) && Bounded(c.m_nPlayerWeight) && Bounded(c.m_nProgramWeight) &&
           Bounded(c.m_rect.left) && Bounded(c.m_rect.top) && Bounded(c.m_rect.right) && Bounded(c.m_rect.bottom);
}

bool PairOk(const CPair& p) {
    return Kind(p.m_nKind) && Direction(p.m_nDirection) && RecordCell(p.m_nX1, p.m_nY1) && RecordCell(p.m_nX2, p.m_nY2);
}

bool LineOk(const CLine& l) {
    if (!Flag(l.m_bOneGap) || !Flag(l.m_bTwoGaps) || !Flag(l.m_bAlive) || !Direction(l.m_nDirection)) return false;
    for (int32_t e : l.m_abEnd)
        if (!Flag(e)) return false;
    if (l.m_nBalls < 0 || l.m_nBalls > 7) return false;
    for (int32_t k : l.m_anPairKind)
        if (!Kind(k)) return false;
    for (const auto& c : l.m_anCells)
        if (!RecordCell(c[0], c[1])) return false;
    return true;
}

bool AxisOk(const CAxis& a) {
    if (!PairOk(a.m_pair) || !Flag(a.m_bValid) || !Flag(a.m_bOneSided) || !Direction(a.m_nDirection) ||
        !Kind(a.m_nKind))
        return false;
    for (int k = 0; k < 4; ++k)
        if (!RecordCell(a.m_anCellX[k], a.m_anCellY[k])) return false;
    return RecordCell(a.m_nSpareX, a.m_nSpareY) && RecordCell(a.m_nOuterAX, a.m_nOuterAY) &&
           RecordCell(a.m_nOuterBX, a.m_nOuterBY);
}

bool AttackOk(const CAttack& a) {
    return Flag(a.m_bValid) && Flag(a.m_bOneEnd) && Flag(a.m_bGapWin) && LineOk(a.m_line) &&
           RecordCell(a.m_nFourthX, a.m_nFourthY) && RecordCell(a.m_nWinX1, a.m_nWinY1) &&
           RecordCell(a.m_nWinX2, a.m_nWinY2);
}

bool PlaneOk(const CPlane& p) {
    if (!PairOk(p.m_pair) || !Flag(p.m_bValid) || !Flag(p.m_bOneSided)) return false;
    for (int k = 0; k < 8; ++k)
        if (!RecordCell(p.m_anCellX[k], p.m_anCellY[k])) return false;
    return true;
}

template <class T, class Ok>
bool All(const std::vector<T>& a, Ok ok) {
    for (const T& t : a)
        if (!ok(t)) return false;
    return true;
}

const std::string kUnfinishedPrefix = "Unfinished ";

// The move lists and the balls on the board tell the same game: every move on a cell of its
// side's ball, no cell twice, no ball without its move, the sides taking turns from the player.
// A game where they disagree would be played on with counts that no longer hold.
bool MovesMatchCells(const CGame& g) {
    bool seen[kStorageSize][kStorageSize] = {};
    for (const bool bPlayer : {true, false})
        for (const CCell& m : g.Moves(bPlayer)) {
            if (!g.OnBoard(m.m_nX, m.m_nY) || seen[m.m_nX][m.m_nY]) return false;
            seen[m.m_nX][m.m_nY] = true;
            const CCell& c = g.Cell(m.m_nX, m.m_nY);
            if ((bPlayer ? c.m_bPlayerBall : c.m_bProgramBall) != 1 ||
                (bPlayer ? c.m_bProgramBall : c.m_bPlayerBall) != 0)
                return false;
        }
    for (int x = 0; x < kStorageSize; ++x)
        for (int y = 0; y < kStorageSize; ++y) {
            const CCell& c = g.Cell(x, y);
            if ((c.m_bPlayerBall != 0 || c.m_bProgramBall != 0) && !seen[x][y]) return false;
        }
    const size_t p = g.m_aPlayerMoves.size(), q = g.m_aProgramMoves.size();
    if (p != q && p != q + 1) return false;
    return g.m_field.m_bPlayerToMove == (p == q ? 1 : 0);
}

}  // namespace

std::string UnfinishedPath(int nPlayer) { return kDataFolder + "/" + kUnfinishedPrefix + std::to_string(nPlayer); }

bool IsUnfinishedName(const std::string& fileName) {
    return fileName.size() > kUnfinishedPrefix.size() &&
           fileName.compare(0, kUnfinishedPrefix.size(), kUnfinishedPrefix) == 0 &&
           fileName.find_first_not_of("0123456789", kUnfinishedPrefix.size()) == std::string::npos;
}

std::vector<uint8_t> EncodeGame(const CGame& game) {
    CArchive ar;
    const_cast<CGame&>(game).Serialize(ar);  // a storing archive only reads the record
    return ar.TakeBytes();
}

bool ParseGame(const std::vector<uint8_t>& bytes, CGame& out) {
    try {
        CArchive ar(bytes, {});
        CGame game;
        game.Serialize(ar);
        if (!CheckGame(game)) return false;
        out = std::move(game);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

bool CheckGame(const CGame& g) {
    if (g.m_nSize != 13 && g.m_nSize != 17 && g.m_nSize != 21) return false;
    if (g.m_nLevel < 0 || g.m_nLevel > 5) return false;
    if (!Flag(g.m_bRunning) || !Flag(g.m_bProgramPlays) || !Flag(g.m_field.m_bPlayerToMove)) return false;
    for (int32_t counter : {g.m_nPlayerForks, g.m_nProgramForks, g.m_nPlayerLineMarks, g.m_nProgramLineMarks,
                            g.m_nPlayerWinMarks, g.m_nProgramWinMarks})
        if (!Bounded(counter)) return false;
    for (const auto& column : g.m_field.m_aCells)
        for (const CCell& c : column)
            if (!CellOk(c)) return false;
    // Moves index the board: they lie on it.
    const auto onBoard = [&](const CCell& c) { return CellOk(c) && g.OnBoard(c.m_nX, c.m_nY); };
    const auto doubleOk = [](const CPairDouble& d) {
        for (int32_t v : d.m_anValue)
            if (!Bounded(v)) return false;
        return true;
    };
    if (!All(g.m_aPlayerPairDoubles, doubleOk) || !All(g.m_aProgramPairDoubles, doubleOk)) return false;
    return All(g.m_aPlayerMoves, onBoard) && All(g.m_aProgramMoves, onBoard) && All(g.m_aPlayerPairs, PairOk) &&
           All(g.m_aProgramPairs, PairOk) && All(g.m_aPlayerAxes, AxisOk) && All(g.m_aProgramAxes, AxisOk) &&
           All(g.m_aPlayerLines, LineOk) && All(g.m_aProgramLines, LineOk) && All(g.m_aPlayerAttacks, AttackOk) &&
           All(g.m_aProgramAttacks, AttackOk) && All(g.m_aPlayerPlanes, PlaneOk) && All(g.m_aProgramPlanes, PlaneOk) &&
           MovesMatchCells(g);
}

bool WriteGameFile(const std::string& path, const CGame& game) {
    // As a change: a journal still pending goes first.
    CFileChange change;
    change.writes.push_back({path, EncodeGame(game)});
    return CommitChange(change).bSaved;
}

FileState ReadGameFile(const std::string& path, CGame& out) {
    if (!platform::FileExists(path)) return FileState::Missing;
    // A link, a folder or an oversized file in place of the game is a damaged file.
    const auto bytes = platform::ReadFileWhole(path, kMaxGameBytes);
    if (!bytes || !ParseGame(*bytes, out)) return FileState::Damaged;
    return FileState::Loaded;
}

}  // namespace players
