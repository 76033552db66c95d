// The review of a finished game, made on a thread of its own so that the window stays live:
// the window starts it, looks on its own thread (a timer) whether it is done, and takes the
// marks there. A new game or the window's end cancels it; a cancelled review is never shown.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "search/Review.h"

// A review's text as painted beside a board: cut after each `cut` (". " between sentences,
// "\n" in a legend), blanks and line ends trimmed, empty pieces left out.
std::vector<std::string> SplitLines(const std::string& text, const std::string& cut);

// What a finished review found, in sentences: the marks and the key that shows their lines,
// then the balls that could not be checked.
std::string ReviewSummary(const std::vector<search::ReviewMark>& marks, const char* key);
// The legend of a mark's numbered line, which alternates the sides from its first ball on.
std::string ReviewLegendOf(search::EMark kind);

class CReviewJob {
public:
    static constexpr int kPollMs = 50;  // how often the window looks whether the review is done

    CReviewJob() = default;
    CReviewJob(const CReviewJob&) = delete;
    CReviewJob& operator=(const CReviewJob&) = delete;
    ~CReviewJob();

    // Under renju the first ball is black.
    void Start(int nSize, std::vector<search::Ball> balls, uint64_t nNodes = search::kReviewNodes,
               search::Rule rule = search::Rule::Freestyle);
    // Forgets the running review; its thread ends at its next proof and is joined later.
    void Cancel();
    bool Running() const { return m_pState != nullptr; }
    // The marks, once, when the review has ended; false while it runs or when none runs.
    bool Take(std::vector<search::ReviewMark>& marks);
    // Blocks until the running review has ended (tests, which have no timer).
    void Wait();

private:
    struct CState {
        std::atomic<bool> bCancel{false};
        std::atomic<bool> bDone{false};
        std::vector<search::ReviewMark> marks;  // written by the thread before bDone
    };
    std::shared_ptr<CState> m_pState;
    std::thread m_thread;
    std::vector<std::thread> m_aRetired;  // cancelled, ending on their own
    void JoinRetired();
};
