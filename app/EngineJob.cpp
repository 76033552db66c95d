#include "app/EngineJob.h"

#include <utility>

#include "search/Swap2.h"

CEngineJob::~CEngineJob() {
    Cancel();
    JoinRetired();
}

void CEngineJob::Run(std::shared_ptr<CState> state, std::function<void(search::CSearch&, CState&)> think) {
    Cancel();
    JoinRetired();
    m_pState = state;
    m_thread = std::thread([state, think = std::move(think)] {
        // The search keeps to its deadline by this clock: once stopped, each reading is a day
        // later than the last, past any deadline taken before or after the stop.
        int64_t jump = 0;
        search::CSearch s([state, &jump] {
            if (state->bCancel.load(std::memory_order_relaxed)) jump += int64_t{86400} * 1000000;
            return search::SteadyMicroseconds() + jump;
        });
        think(s, *state);
        state->bDone.store(true, std::memory_order_release);
    });
}

void CEngineJob::Start(const search::CBoard& board, const search::Limits& limits) {
    Run(std::make_shared<CState>(), [board, limits](search::CSearch& s, CState& state) {
        search::CBoard b = board;
        state.move = s.Think(b, limits).move;
    });
}

void CEngineJob::StartSwap2(int nSize, search::Rule rule, swap2::EStage stage, const std::vector<swap2::CStone>& stones,
                            const search::Limits& limits) {
    auto state = std::make_shared<CState>();
    state->bSwap2 = true;
    std::vector<search::Move> moves;
    for (const swap2::CStone& st : stones) moves.push_back({st.at.x, st.at.y});
    Run(state, [nSize, rule, stage, moves, limits](search::CSearch& s, CState& st) {
        const auto points = [](const std::vector<search::Move>& ms) {
            std::vector<CPoint> out;
            for (const search::Move& m : ms) out.emplace_back(m.x, m.y);
            return out;
        };
        if (stage == swap2::EStage::PlaceThree) {
            st.decision = {swap2::EChoice::PlayWhite, points(search::Swap2Opening(nSize, rule, s, limits))};
            return;
        }
        const search::Swap2Plan plan = stage == swap2::EStage::SecondChooses
                                           ? search::Swap2Answer(nSize, rule, moves, s, limits)
                                           : search::Swap2Choose(nSize, rule, moves, s, limits);
        switch (plan.decision) {
            case search::Swap2Decision::TakeBlack: st.decision = {swap2::EChoice::TakeBlack, {}}; break;
            case search::Swap2Decision::TakeWhite:
                st.decision = {swap2::EChoice::PlayWhite, points(plan.stones)};
                break;
            case search::Swap2Decision::PlaceTwo: st.decision = {swap2::EChoice::PlaceTwo, points(plan.stones)}; break;
        }
    });
}

void CEngineJob::Cancel() {
    if (m_pState) m_pState->bCancel.store(true, std::memory_order_relaxed);
    m_pState.reset();
    if (m_thread.joinable()) m_aRetired.push_back(std::move(m_thread));
}

bool CEngineJob::TakeSwap2(swap2::CDecision& decision) {
    if (!m_pState || !m_pState->bSwap2 || !m_pState->bDone.load(std::memory_order_acquire)) return false;
    if (m_thread.joinable()) m_thread.join();
    decision = m_pState->decision;
    m_pState.reset();
    return true;
}

bool CEngineJob::Take(search::Move& move) {
    if (!m_pState || m_pState->bSwap2 || !m_pState->bDone.load(std::memory_order_acquire)) return false;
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
