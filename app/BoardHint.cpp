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
    if (m_bFree) {
        // The side that began is black, as the protocol has it; the balls in their order.
        const auto colour = [&](bool bPlayer) {
            return bPlayer != m_bFreeOtherFirst ? search::kBlack : search::kWhite;
        };
        for (const CFreeBall& ball : m_aFreeBalls) b.Play(search::CBoard::Index(ball.x, ball.y), colour(ball.bPlayer));
        b.SetToMove(colour(m_game.m_field.m_bPlayerToMove != 0));
        return b;
    }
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
    if (m_bFree) {
        for (const CFreeBall& b : m_aFreeBalls) balls.push_back({b.x, b.y, b.bPlayer});
        return balls;
    }
    for (const players::CKeptBall& b : players::KeptGameOf(m_game, {}, players::EGameResult::Unknown, 0).balls)
        balls.push_back({b.x, b.y, b.bPlayer != 0});
    return balls;
}

void CBoardDlg::ClearHintAndReview() {
    if (m_nHintX >= 0) InvalidateCell(m_nHintX, m_nHintY);
    if (m_bReviewed || m_review.Running()) Invalidate(true);
    m_review.Cancel();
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
        if (m_bFree ? FreeProgramTurn() : !m_game.m_field.m_bPlayerToMove) {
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
    // A finished game: the first request starts the review, told beside the board when done;
    // each next one shows the winning line of the next mark in turn.
    if (m_review.Running()) return;
    if (!m_bReviewed) {
        m_review.Start(BoardCells(), PlayedBalls());
        Invalidate(true);
        if (Host() != nullptr) Host()->SetTimer(kReviewTimer, CReviewJob::kPollMs);
        return;
    }
    const int n = static_cast<int>(m_aReview.size());
    for (int k = 1; k <= n; ++k) {
        // The marks that have a line, in turn; a ball not checked has none.
        const int next = (std::max(m_nReviewLine, -1) + k) % n;
        if (m_aReview[next].kind == search::EMark::Unknown) continue;
        m_nReviewLine = next;
        Invalidate(true);
        return;
    }
}

void CBoardDlg::OnTimer(int id) {
    if (id == kEngineTimer) {
        if (!m_engine.Running()) return;  // stopped by a take-back, a new game or the close
        search::Move move;
        if (!m_engine.Take(move)) {
            if (Host() != nullptr) Host()->SetTimer(kEngineTimer, CEngineJob::kPollMs);
            return;
        }
        if (!FreeProgramTurn()) return;
        if (!m_game.OnBoard(move.x, move.y) || m_game.Cell(move.x, move.y).HasBall()) {
            // The search had no free point: the board is full.
            FreeGameEnded(players::EGameResult::Draw);
            return;
        }
        PlayFreeBall(move.x, move.y, false);
        return;
    }
    if (id == kReviewTimer) {
        if (!m_review.Running()) return;  // cancelled by a new game
        if (!m_review.Take(m_aReview)) {
            if (Host() != nullptr) Host()->SetTimer(kReviewTimer, CReviewJob::kPollMs);
            return;
        }
        // Made for the game that has ended; a game begun since has no review.
        if (m_game.m_bRunning) return m_aReview.clear();
        m_bReviewed = true;
        m_nReviewLine = -1;
        Invalidate(true);
        return;
    }
    if (id != kHintTimer || m_nHintX < 0) return;
    InvalidateCell(m_nHintX, m_nHintY);
    m_nHintX = m_nHintY = -1;
}

void CBoardDlg::WaitForReview() {
    m_review.Wait();
    OnTimer(kReviewTimer);
}

std::string CBoardDlg::ReviewText() const {
    if (m_review.Running()) return platform::Tr("Идёт разбор партии...");
    if (!m_bReviewed) return {};
    return ReviewSummary(m_aReview, "H");
}

std::string CBoardDlg::ReviewLegend() const {
    if (!m_bReviewed || m_nReviewLine < 0 || m_nReviewLine >= static_cast<int>(m_aReview.size())) return {};
    return ReviewLegendOf(m_aReview[m_nReviewLine].kind);
}
