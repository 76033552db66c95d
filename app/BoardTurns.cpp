// Move input and turn flow: the player's ball, the program's reply, the end of a game.
#include "app/BoardDlg.h"
#include "opponent/Opponent.h"
#include "windows/CreditsDlg.h"

namespace {

int PlayArea(int nSize) { return nSize < kStorageSize ? nSize : kStorageSize; }

}  // namespace

void CBoardDlg::OnLButtonDown(unsigned flags, CPoint point) {
    HideCursorForMouse(point);
    // The panel buttons show as held down until the button is released.
    if (m_rcUp.PtInRect(point)) {
        m_bUpPressed = 1;
        InvalidateRect(m_rcUp, true);
    }
    if (m_rcDown.PtInRect(point)) {
        m_bDownPressed = 1;
        InvalidateRect(m_rcDown, true);
    }
    const CRect* buttons[3] = {&m_rcNewbie, &m_rcVeteran, &m_rcPoints};
    for (int k = 0; k < 3; ++k)
        if (buttons[k]->PtInRect(point)) {
            m_abButtonPressed[k] = 1;
            InvalidateRect(*buttons[k], true);
        }
    if (m_rcGame.PtInRect(point)) {
        m_abButtonPressed[3] = 1;
        InvalidateRect(m_rcGame, true);
        CDialog::OnLButtonDown(flags, point);
        return;
    }
    if (m_bFree) {
        OnFreeClick(point);
        CDialog::OnLButtonDown(flags, point);
        return;
    }
    if (!m_game.m_field.m_bPlayerToMove || !m_game.m_bRunning) {
        CDialog::OnLButtonDown(flags, point);
        return;
    }

    const int n = PlayArea(m_nSize);
    int cx = -1, cy = -1;
    for (int x = 0; x < n && cx < 0; ++x)
        for (int y = 0; y < n; ++y)
            if (m_game.Cell(x, y).m_rect.PtInRect(point)) {
                cx = x;
                cy = y;
                break;
            }
    // A point the rule forbids takes no ball: the refusal is said and the turn stays.
    if (cx >= 0 && RefuseForbidden(cx, cy)) {
        CDialog::OnLButtonDown(flags, point);
        return;
    }
    bool placed = false;
    if (cx >= 0 && !m_game.Cell(cx, cy).HasBall()) {
        // The five is marked with the previous move still the one shown as the last.
        NoteBallTime();
        m_game.PlayBall(cx, cy, true, [&](int five) { FiveFound(true, five); });
        m_nMoveX = cx;
        m_nMoveY = cy;
        MarkLastBall(cx, cy);
        placed = true;
    } else {
        // A click beside the free cells still brings the reach of every cell up to date.
        m_game.UpdateAllReach();
    }
    TestForDraw();
    if (m_game.m_bRunning && m_nPlayer != 0) SaveUnfinishedGame();
    CDialog::OnLButtonDown(flags, point);
    // With the immediate answer on, the program replies as a right click would ask it to.
    if (placed && m_bAnswerAtOnce) OnRButtonDown(flags, point);
}

void CBoardDlg::OnRButtonDown(unsigned flags, CPoint point) {
    HideCursorForMouse(point);
    if (m_bGreeting && m_rcCredits.PtInRect(point)) {
        CCreditsDlg dlg;
        if (Host()) dlg.DoModal(*Host());
    }
    // The free game's program answers at once; the right click asks again where it has not.
    if (m_bFree) {
        if (FreeProgramTurn()) RequestProgramMove();
        CDialog::OnRButtonDown(flags, point);
        return;
    }
    // A record whose program flag is clear cannot come from this program, and nobody else
    // could answer the player: the program plays it too, and the record says so from now on.
    if (!m_game.m_field.m_bPlayerToMove && m_game.m_bRunning) {
        m_game.m_bProgramPlays = 1;
        if (m_game.m_nLevel > 3)
            PlayHighLevelReply();
        else
            PlayLowLevelReply();
    }
    CDialog::OnRButtonDown(flags, point);
}

void CBoardDlg::PlayLowLevelReply() {
    const CPoint c = opponent::ChooseLowLevelReply(m_game, m_nMoveX, m_nMoveY);
    PlaceProgramBall(c.x, c.y);
}

void CBoardDlg::PlayHighLevelReply() {
    const CPoint c = opponent::ChooseHighLevelReply(m_game);
    PlaceProgramBall(c.x, c.y);
}

void CBoardDlg::PlaceProgramBall(int x, int y) {
    if (!m_game.OnBoard(x, y) || m_game.Cell(x, y).HasBall()) {
        // No free cell left for the program (a full board can only come from a record whose
        // counters say otherwise): the game cannot go on, so it ends drawn instead of
        // leaving the player waiting for a reply that never comes.
        EndInDraw();
        return;
    }
    // The program's ball is the last one shown before its five is marked.
    m_nMoveX = x;
    m_nMoveY = y;
    MarkLastBall(x, y);
    NoteBallTime();
    m_game.PlayBall(x, y, false, [&](int five) { FiveFound(false, five); });
    // No draw test after the program's ball: a draw is declared after a ball of the player.
    if (m_game.m_bRunning && m_nPlayer != 0) SaveUnfinishedGame();
}

void CBoardDlg::MarkLastBall(int x, int y) {
    // A refusal said before this ball is old news once it stands.
    ClearNotice();
    m_nPrevX = m_nLastX;
    m_nPrevY = m_nLastY;
    m_nLastX = x;
    m_nLastY = y;
    InvalidateCell(m_nLastX, m_nLastY);
    if (m_nPrevX != -1 && m_nPrevY != -1) InvalidateCell(m_nPrevX, m_nPrevY);
}

void CBoardDlg::FiveFound(bool bPlayer, int nAttack) {
    m_game.m_bRunning = 0;
    const CAttack& a = (bPlayer ? m_game.m_aPlayerAttacks : m_game.m_aProgramAttacks)[nAttack];
    m_anFiveX[0] = a.m_nFourthX;
    m_anFiveY[0] = a.m_nFourthY;
    for (int j = 1; j < 4; ++j) {
        m_anFiveX[j] = a.m_line.m_anCells[j - 1][0];
        m_anFiveY[j] = a.m_line.m_anCells[j - 1][1];
    }
    (bPlayer ? m_bWon : m_bLost) = 1;
    RecordGameResult(bPlayer);
    InvalidateRect(m_rcStatus, true);
    InvalidateRect(m_rcTable, true);
    for (int j = 0; j < 4; ++j) InvalidateCell(m_anFiveX[j], m_anFiveY[j]);
    InvalidateCell(m_nMoveX, m_nMoveY);
}

void CBoardDlg::TestForDraw() {
    const long long balls = static_cast<long long>(m_game.m_aPlayerMoves.size() + m_game.m_aProgramMoves.size());
    const long long n = m_nSize;
    const int playerMarks = m_game.m_nPlayerWinMarks + m_game.m_nPlayerLineMarks + m_game.m_nPlayerForks;
    const int programMarks = m_game.m_nProgramWinMarks + m_game.m_nProgramLineMarks + m_game.m_nProgramForks;
    // A full board has no marked free cell whatever the counters say; without this a
    // record with drifted counters would leave a game nobody can move in.
    if (balls >= n * n - 50 && ((playerMarks < 1 && programMarks < 1) || balls >= n * n)) EndInDraw();
}

void CBoardDlg::EndInDraw() {
    m_game.m_bRunning = 0;
    m_bDraw = 1;
    DeleteUnfinishedGame();
    if (m_nPlayer != 0) KeepFinishedGame(players::EGameResult::Draw, m_game.m_nLevel);
    InvalidateRect(m_rcStatus, true);
}
