#include "model/Game.h"

#include "platform/Archive.h"

void CGame::Serialize(CArchive& ar) {
    ar.Int(m_nSize);
    ar.Int(m_nPlayerForks);
    ar.Int(m_nPlayerLineMarks);
    ar.Int(m_nPlayerWinMarks);
    ar.Int(m_nProgramForks);
    ar.Int(m_nProgramLineMarks);
    ar.Int(m_nProgramWinMarks);
    ar.Int(m_bRunning);
    ar.Int(m_bProgramPlays);
    ar.Int(m_nLevel);
    m_field.Serialize(ar);
    ar.RecordArray(m_aPlayerAttacks);
    ar.RecordArray(m_aProgramAttacks);
    ar.RecordArray(m_aPlayerAxes);
    ar.RecordArray(m_aProgramAxes);
    ar.RecordArray(m_aPlayerPairs);
    ar.RecordArray(m_aProgramPairs);
    ar.RecordArray(m_aPlayerPairDoubles);
    ar.RecordArray(m_aProgramPairDoubles);
    ar.RecordArray(m_aPlayerMoves);
    ar.RecordArray(m_aProgramMoves);
    ar.RecordArray(m_aPlayerLines);
    ar.RecordArray(m_aProgramLines);
    ar.RecordArray(m_aPlayerPlanes);
    ar.RecordArray(m_aProgramPlanes);
}

void CGame::StartNew() {
    m_bRunning = 1;
    m_nPlayerForks = m_nProgramForks = 0;
    m_nPlayerLineMarks = m_nProgramLineMarks = 0;
    m_nPlayerWinMarks = m_nProgramWinMarks = 0;
    m_field.m_bPlayerToMove = 1;
    m_aPlayerMoves.clear();
    m_aProgramMoves.clear();
    m_aPlayerPairs.clear();
    m_aProgramPairs.clear();
    m_aPlayerPairDoubles.clear();
    m_aProgramPairDoubles.clear();
    m_aPlayerLines.clear();
    m_aProgramLines.clear();
    m_aPlayerAttacks.clear();
    m_aProgramAttacks.clear();
    m_aPlayerAxes.clear();
    m_aProgramAxes.clear();
    m_aPlayerPlanes.clear();
    m_aProgramPlanes.clear();
    const int n = m_nSize > kStorageSize ? kStorageSize : m_nSize;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            CCell& c = Cell(x, y);
            c.m_bPlayerBall = c.m_bProgramBall = 0;
            c.m_nWeight = c.m_nPlayerWeight = c.m_nProgramWeight = 0;
        }
}
