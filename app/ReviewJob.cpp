#include "app/ReviewJob.h"

#include <utility>

CReviewJob::~CReviewJob() {
    Cancel();
    JoinRetired();
}

void CReviewJob::Start(int nSize, std::vector<search::Ball> balls, uint64_t nNodes) {
    Cancel();
    JoinRetired();
    auto state = std::make_shared<CState>();
    m_pState = state;
    m_thread = std::thread([state, nSize, balls = std::move(balls), nNodes] {
        std::vector<search::ReviewMark> marks = search::ReviewGame(nSize, balls, nNodes, &state->bCancel);
        state->marks = std::move(marks);
        state->bDone.store(true, std::memory_order_release);
    });
}

void CReviewJob::Cancel() {
    if (m_pState) m_pState->bCancel.store(true, std::memory_order_relaxed);
    m_pState.reset();
    if (m_thread.joinable()) m_aRetired.push_back(std::move(m_thread));
}

bool CReviewJob::Take(std::vector<search::ReviewMark>& marks) {
    if (!m_pState || !m_pState->bDone.load(std::memory_order_acquire)) return false;
    if (m_thread.joinable()) m_thread.join();
    marks = std::move(m_pState->marks);
    m_pState.reset();
    return true;
}

void CReviewJob::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

void CReviewJob::JoinRetired() {
    for (std::thread& t : m_aRetired)
        if (t.joinable()) t.join();
    m_aRetired.clear();
}
