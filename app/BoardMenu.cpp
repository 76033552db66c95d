// Menu commands, panel button hover and the reset of a new game.
#include "app/BoardDlg.h"
#include "resources/Resources.h"
#include "windows/AboutDlg.h"
#include "windows/KeysDlg.h"
#include "windows/RulesDlg.h"
#include "windows/StatsDlg.h"

namespace {
constexpr const char* kCaption = "Kelmora";
}

// The menu's exit goes the way of the close box, so the game on the board is kept.
void CBoardDlg::OnExit() { OnClose(); }

void CBoardDlg::OnNewGame() {
    if (m_bFree) {
        OnNewFromFreeGame();
    } else if (m_bGreeting) {
        MessageBox(platform::Tr("Представьтесь, пожалуйста!"), kCaption, MB_OK | MB_ICONWARNING);
    } else if (m_game.m_bRunning) {
        MessageBox(platform::Tr("Доиграйте, пожалуйста!"), kCaption, MB_OK | MB_ICONWARNING);
    } else {
        StartNewGame();
    }
}

namespace {
// The size commands share the guards of a new game; a refused change leaves the size as it was.
void ChangeSize(CBoardDlg& dlg, int size) {
    if (dlg.m_bFree) return;  // the free game chose its board; the command is off meanwhile
    if (dlg.m_bGreeting) {
        dlg.MessageBox(platform::Tr("Представьтесь, пожалуйста!"), kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (dlg.m_game.m_bRunning) {
        dlg.MessageBox(platform::Tr("Доиграйте, пожалуйста!"), kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    dlg.m_nSize = size;
    dlg.m_game.m_nSize = size;
    dlg.StartNewGame();
}
}  // namespace

void CBoardDlg::OnSize13() { ChangeSize(*this, 13); }
void CBoardDlg::OnSize17() { ChangeSize(*this, 17); }
void CBoardDlg::OnSize21() { ChangeSize(*this, 21); }

void CBoardDlg::OnMouseMove(unsigned /*flags*/, CPoint point) {
    const CRect* buttons[4] = {&m_rcNewbie, &m_rcVeteran, &m_rcPoints, &m_rcGame};
    for (int k = 0; k < 4; ++k) {
        const bool inside = buttons[k]->PtInRect(point);
        if (inside && !m_abButtonHot[k]) {
            m_abButtonHot[k] = 1;
            InvalidateRect(*buttons[k], true);
        } else if (!inside && m_abButtonHot[k]) {
            m_abButtonHot[k] = 0;
            InvalidateRect(*buttons[k], true);
        }
    }
}

void CBoardDlg::StartNewGame() {
    // A booking that failed is tried again before a new game saves over its game.
    if (!m_bookings.empty() && BookPendingGames(false) && m_nPlayer > 0 &&
        m_nPlayer < static_cast<int>(m_aResults.size()))
        m_game.m_nLevel = m_aResults[m_nPlayer].m_nGrade + 1;
    ClearHintAndReview();
    m_bGreeting = 0;
    m_bSaveFailShown = false;
    m_bSaveFailed = false;
    m_bWon = m_bLost = m_bDraw = 0;
    // Running flag, counters, turn, the fourteen lists and the cells in play.
    m_game.StartNew();
    m_anBallTimes.clear();
    m_nGameStartMs = m_clockMs ? m_clockMs() : 0;
    m_nMoveX = m_nMoveY = 0;
    m_nLastX = m_nLastY = m_nPrevX = m_nPrevY = -1;
    for (int k = 0; k < 4; ++k) m_anFiveX[k] = m_anFiveY[k] = -1;
    // The last game's rule marks go with it; the flow of a free game sets its own again.
    m_aForbidden.clear();
    m_strNotice.clear();
    m_bShowTable = 1;
    m_bFollowPlayer = 1;
    ++m_nAccGame;
    Invalidate(true);
}

void CBoardDlg::OnRules() {
    if (Host() == nullptr) return;
    CRulesDlg dlg;
    dlg.DoModal(*Host());
}

void CBoardDlg::OnAbout() {
    if (Host() == nullptr) return;
    CAboutDlg dlg;
    dlg.DoModal(*Host());
}

void CBoardDlg::OnStatistics() {
    if (Host() == nullptr || !IsCommandEnabled(res::ID_GAME_STATS)) return;
    const std::string name = m_nPlayer < static_cast<int>(m_aNames.size()) ? m_aNames[m_nPlayer] : std::string();
    CStatsDlg dlg(m_aResults[m_nPlayer], name);
    dlg.DoModal(*Host());
}

void CBoardDlg::OnKeys() {
    if (Host() == nullptr) return;
    CKeysDlg dlg;
    dlg.DoModal(*Host());
}
