// The engine's move in a free game, thought on a thread of its own so that the window stays
// live: the window starts it, looks on its own thread (a timer) whether it is done, and takes
// the move there. A take-back, a new game or the close stops it at once; a stopped move is
// never played.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "search/Board.h"
#include "search/Search.h"

class CEngineJob {
public:
    static constexpr int kPollMs = 20;  // how often the window looks whether the move is there

    CEngineJob() = default;
    CEngineJob(const CEngineJob&) = delete;
    CEngineJob& operator=(const CEngineJob&) = delete;
    ~CEngineJob();

    void Start(const search::CBoard& board, const search::Limits& limits);
    // Stops the running search: its clock runs out at once, so the thread ends within a few
    // nodes; it is joined at the next start or at the end.
    void Cancel();
    bool Running() const { return m_pState != nullptr; }
    // The move, once, when the search has ended; false while it runs or when none runs.
    bool Take(search::Move& move);
    // Blocks until the running search has ended (tests, which have no timer).
    void Wait();

private:
    struct CState {
        std::atomic<bool> bCancel{false};
        std::atomic<bool> bDone{false};
        search::Move move;  // written by the thread before bDone
    };
    std::shared_ptr<CState> m_pState;
    std::thread m_thread;
    std::vector<std::thread> m_aRetired;  // stopped, ending on their own
    void JoinRetired();
};
