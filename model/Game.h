// The whole state of one game: board, size, level, mark counters and the fourteen per-side lists.
// Copies are deep and independent; the opponent tries its balls on copies.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/Field.h"
#include "model/Records.h"

class CArchive;

class CGame {
public:
    int32_t m_bRunning = 0;
    int32_t m_bProgramPlays = 1;
    int32_t m_nLevel = -1;
    CField m_field;
    int32_t m_nSize = 17;  // the owner sets it before the first move
    int32_t m_nPlayerForks = 0;
    int32_t m_nProgramForks = 0;
    int32_t m_nPlayerLineMarks = 0;
    int32_t m_nProgramLineMarks = 0;
    int32_t m_nPlayerWinMarks = 0;
    int32_t m_nProgramWinMarks = 0;
    std::vector<CAttack> m_aPlayerAttacks, m_aProgramAttacks;
    std::vector<CCell> m_aPlayerMoves, m_aProgramMoves;
    std::vector<CPair> m_aPlayerPairs, m_aProgramPairs;
    std::vector<CPairDouble> m_aPlayerPairDoubles, m_aProgramPairDoubles;
    std::vector<CAxis> m_aPlayerAxes, m_aProgramAxes;
    std::vector<CLine> m_aPlayerLines, m_aProgramLines;
    std::vector<CPlane> m_aPlayerPlanes, m_aProgramPlanes;

    void Serialize(CArchive& ar);
    bool operator==(const CGame&) const = default;

    // ---- Board access. Records may name cells off the board; these never touch memory
    // outside the 25 x 25 storage.
    CCell& Cell(int x, int y) { return m_field.m_aCells[x][y]; }
    const CCell& Cell(int x, int y) const { return m_field.m_aCells[x][y]; }
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < m_nSize && y < m_nSize; }
    bool PlayerBallAt(int x, int y) const { return InStorage(x, y) && Cell(x, y).m_bPlayerBall != 0; }
    bool ProgramBallAt(int x, int y) const { return InStorage(x, y) && Cell(x, y).m_bProgramBall != 0; }
    bool BallAt(int x, int y, bool bPlayer) const { return bPlayer ? PlayerBallAt(x, y) : ProgramBallAt(x, y); }

    // Per-side views of the members.
    std::vector<CCell>& Moves(bool bPlayer) { return bPlayer ? m_aPlayerMoves : m_aProgramMoves; }
    const std::vector<CCell>& Moves(bool bPlayer) const { return bPlayer ? m_aPlayerMoves : m_aProgramMoves; }
    std::vector<CAttack>& Attacks(bool bPlayer) { return bPlayer ? m_aPlayerAttacks : m_aProgramAttacks; }
    std::vector<CPair>& Pairs(bool bPlayer) { return bPlayer ? m_aPlayerPairs : m_aProgramPairs; }
    std::vector<CAxis>& Axes(bool bPlayer) { return bPlayer ? m_aPlayerAxes : m_aProgramAxes; }
    std::vector<CLine>& Lines(bool bPlayer) { return bPlayer ? m_aPlayerLines : m_aProgramLines; }
    std::vector<CPlane>& Planes(bool bPlayer) { return bPlayer ? m_aPlayerPlanes : m_aProgramPlanes; }
    int32_t& Forks(bool bPlayer) { return bPlayer ? m_nPlayerForks : m_nProgramForks; }
    int32_t& LineMarks(bool bPlayer) { return bPlayer ? m_nPlayerLineMarks : m_nProgramLineMarks; }
    int32_t& WinMarks(bool bPlayer) { return bPlayer ? m_nPlayerWinMarks : m_nProgramWinMarks; }

    // The reset of a new game: running, counters 0, lists empty, cells in play cleared,
    // side 1 to move. Size and level stay.
    void StartNew();

    // ---- Influence and per-move bookkeeping.
    void AddInfluence(int x, int y);
    void AddMove(CCell cell, bool bPlayer);
    int FindFive(bool bPlayer);
    void DropBlockedAttacks(bool bPlayer);
    void UpdateReach(int x, int y);
    void UpdateAllReach();
    void ReviewAxesBasic();
    void ReviewAxes();
    void ReviewPlanes(bool bPlayer);
    void AddPlaneBonus(int x, int y, bool bPlayer);
    void ApplyPlane(CPlane plane, bool bPlayer);

    // One ball of side s on (x, y) with all of its bookkeeping: PlaceBall, then the rest in that
    // side's order (player: FinishPlayerBall, then the reach of every cell; program:
    // FinishProgramBall, whose reach comes first). A five is reported to onFive with its attack
    // index before the rest runs: the window ends the game there, and the level it may set
    // then is the one the analyses of the ball see. Returns the five's index, or -1.
    int PlayBall(int x, int y, bool bPlayer, const std::function<void(int)>& onFive = nullptr);

    // Its parts. PlaceBall, the same for both sides: LandBall, the review of the other side's
    // lines, FindFive; returns FindFive's index. LandBall: mark the landing (turn flag
    // included), AddMove, level reviews, drop the other side's blocked attacks. FinishBall:
    // the rest, in the side's order.
    int PlaceBall(int x, int y, bool bPlayer);
    void LandBall(int x, int y, bool bPlayer);
    void FinishBall(int x, int y, bool bPlayer);
    void MarkLanding(int x, int y, bool bPlayer);
    void LevelReviews(bool bPlayer);
    void ReviewOpponentLines(bool bPlayer);
    // The rest after a player's ball (influence, reach copies, analyses); FinishBall then
    // recomputes the reach of every cell.
    void FinishPlayerBall(int x, int y);
    // The rest after a program's ball (reach of all cells, influence, reach copies, analyses).
    void FinishProgramBall(int x, int y);
    void RefreshMoveReach(bool bPlayer);
    void AnalyseNewBall(bool bPlayer);

    // The balls the opponent's look-ahead tries on a copy, on purpose lighter than PlayBall.
    // A player's ball of the low-level look-ahead: only the ball flag (weights and counters
    // stay), always the full axis review, no plane review, no five test, no reach.
    void TryPlayerBall(int x, int y);
    // A program's ball of the high-level look-ahead: a full landing, the axis review by level,
    // no plane review, no five test, no reach.
    void TryProgramBall(int x, int y);

    // ---- Threat analysis.
    static CPair ClassifyPair(const CCell& first, const CCell& second);
    void AnalysePairs(bool bPlayer);
    void AnalyseAxis(CPair pair, bool bPlayer);
    void AnalyseLines(bool bPlayer);
    CLine BuildLine(CLine line);
    static void SortThree(int32_t& a, int32_t& b, int32_t& c);
    CLine ReviewLine(CLine line, int nIndex);
    void AnalyseAttacks(bool bPlayer);
    void AnalysePlane(CPair pair, bool bPlayer);
    void MarkForkCell(int x, int y, bool bPlayer);
    void MarkLineCell(int x, int y, bool bPlayer);
    void MarkWinCell(int x, int y, bool bPlayer);
    void UnmarkCell(int x, int y, bool bPlayer);
    void ClearLineMarks(CLine line, bool bPlayer);
};
