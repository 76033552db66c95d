// The hint on the player's turn and the review of a finished game: the search's view of the
// board, shown on it for a moment or until the next game. Nothing of the game changes.
#include <algorithm>
#include <string>

#include "app/BoardDlg.h"
#include "platform/Tr.h"
#include "search/Search.h"

namespace {
constexpr const char* kCaption = "Kelmora";
}

search::CBoard CBoardDlg::SearchBoard() const {
    const int n = BoardCells();
    search::CBoard b(n);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const CCell& c = m_game.Cell(x, y);
            if (c.m_bPlayerBall || c.m_bProgramBall)
                b.Play(search::CBoard::Index(x, y), c.m_bPlayerBall ? search::kBlack : search::kWhite);
        }
    b.SetToMove(search::kBlack);
    return b;
}

std::vector<search::Ball> CBoardDlg::PlayedBalls() const {
    // The order the history keeps them in: the player first, the sides taking turns.
    std::vector<search::Ball> balls;
    for (const players::CKeptBall& b : players::KeptGameOf(m_game, {}, players::EGameResult::Unknown, 0).balls)
        balls.push_back({b.x, b.y, b.bPlayer != 0});
    return balls;
}

void CBoardDlg::ClearHintAndReview() {
    if (m_nHintX >= 0) InvalidateCell(m_nHintX, m_nHintY);
    if (m_bReviewed) Invalidate(true);
    m_nHintX = m_nHintY = -1;
    m_bReviewed = false;
    m_aReview.clear();
    m_nReviewLine = -1;
}

void CBoardDlg::OnHint() {
    if (m_bGreeting) {
        MessageBox(platform::Tr("Представьтесь, пожалуйста!"), kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_game.m_bRunning) {
        if (!m_game.m_field.m_bPlayerToMove) {
            MessageBox(platform::Tr("Подсказка даётся в ваш ход."), kCaption, MB_OK | MB_ICONWARNING);
            return;
        }
        search::CBoard board = SearchBoard();
        if (board.Stones() >= BoardCells() * BoardCells()) return;
        search::CSearch s;
        const search::Result r = s.Think(board, {kHintThinkUs, 0, 64, 8u << 20});
        if (m_nHintX >= 0) InvalidateCell(m_nHintX, m_nHintY);
        m_nHintX = r.move.x;
        m_nHintY = r.move.y;
        InvalidateCell(m_nHintX, m_nHintY);
        if (Host() != nullptr) Host()->SetTimer(kHintTimer, kHintShownMs);
        return;
    }
    // A finished game: the first request marks the balls, each next one shows the winning
    // line of the next mark in turn.
    if (!m_bReviewed) {
        m_aReview = search::ReviewGame(BoardCells(), PlayedBalls());
        m_bReviewed = true;
        m_nReviewLine = -1;
        Invalidate(true);
        if (m_aReview.empty()) {
            MessageBox(platform::Tr("В этой партии не упущено ни одного выигрыша."), kCaption,
                       MB_OK | MB_ICONINFORMATION);
        } else {
            MessageBox(platform::TrPluralFormat("Отмечен %d ход. Выигрышная линия — по клавише H.",
                                                "Отмечено %d хода. Выигрышная линия — по клавише H.",
                                                "Отмечено %d ходов. Выигрышная линия — по клавише H.", m_aReview.size(),
                                                static_cast<int>(m_aReview.size())),
                       kCaption, MB_OK | MB_ICONINFORMATION);
        }
        return;
    }
    if (m_aReview.empty()) return;
    m_nReviewLine = (m_nReviewLine + 1) % static_cast<int>(m_aReview.size());
    Invalidate(true);
}

void CBoardDlg::OnTimer(int id) {
    if (id != kHintTimer || m_nHintX < 0) return;
    InvalidateCell(m_nHintX, m_nHintY);
    m_nHintX = m_nHintY = -1;
}
