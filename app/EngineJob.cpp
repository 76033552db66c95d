#include "app/EngineJob.h"

#include <utility>

CEngineJob::~CEngineJob() {
    Cancel();
    JoinRetired();
}

void CEngineJob::Start(const search::CBoard& board, const search::Limits& limits) {
    Cancel();
    JoinRetired();
    auto state = std::make_shared<CState>();
    m_pState = state;
    m_thread = std::thread([state, board, limits] {
        // The search keeps to its deadline by this clock: once stopped, each reading is a day
        // later than the last, past any deadline taken before or after the stop.
        int64_t jump = 0;
        search::CSearch s([state, &jump] {
            if (state->bCancel.load(std::memory_order_relaxed)) jump += int64_t{86400} * 1000000;
            return search::SteadyMicroseconds() + jump;
        });
        search::CBoard b = board;
        const search::Result r = s.Think(b, limits);
        state->move = r.move;
        state->bDone.store(true, std::memory_order_release);
    });
}

void CEngineJob::Cancel() {
    if (m_pState) m_pState->bCancel.store(true, std::memory_order_relaxed);
    m_pState.reset();
    if (m_thread.joinable()) m_aRetired.push_back(std::move(m_thread));
}

bool CEngineJob::Take(search::Move& move) {
    if (!m_pState || !m_pState->bDone.load(std::memory_order_acquire)) return false;
    if (m_thread.joinable()) m_thread.join();
    move = m_pState->move;
    m_pState.reset();
    return true;
}

void CEngineJob::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

void CEngineJob::JoinRetired() {
    for (std::thread& t : m_aRetired)
        if (t.joinable()) t.join();
    m_aRetired.clear();
}
