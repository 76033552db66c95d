#include "app/ReviewJob.h"

#include <utility>

#include "platform/Tr.h"

std::vector<std::string> SplitLines(const std::string& text, const std::string& cut) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t at = text.find(cut, from);
        at = at == std::string::npos ? text.size() : at + cut.size();
        std::string line = text.substr(from, at - from);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\n')) line.erase(line.begin());
        while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        from = at;
    }
    return lines;
}

CReviewJob::~CReviewJob() {
    Cancel();
    JoinRetired();
}

void CReviewJob::Start(int nSize, std::vector<search::Ball> balls, uint64_t nNodes, search::Rule rule) {
    Cancel();
    JoinRetired();
    auto state = std::make_shared<CState>();
    m_pState = state;
    m_thread = std::thread([state, nSize, balls = std::move(balls), nNodes, rule] {
        std::vector<search::ReviewMark> marks = search::ReviewGame(nSize, balls, nNodes, &state->bCancel, rule);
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

std::string ReviewSummary(const std::vector<search::ReviewMark>& marks, const char* key) {
    unsigned long nMarks = 0, nUnknown = 0;
    for (const search::ReviewMark& m : marks) ++(m.kind == search::EMark::Unknown ? nUnknown : nMarks);
    std::string text = nMarks == 0 ? platform::Tr("В этой партии не упущено ни одного выигрыша.")
                                   : platform::TrPluralFormat("Отмечен %d ход. Выигрышная линия — по клавише %s.",
                                                              "Отмечено %d хода. Выигрышная линия — по клавише %s.",
                                                              "Отмечено %d ходов. Выигрышная линия — по клавише %s.",
                                                              nMarks, static_cast<int>(nMarks), key);
    if (nUnknown > 0)
        text += " " + platform::TrPluralFormat("Не удалось проверить %d ход.", "Не удалось проверить %d хода.",
                                               "Не удалось проверить %d ходов.", nUnknown, static_cast<int>(nUnknown));
    return text;
}

std::string ReviewLegendOf(search::EMark kind) {
    return kind == search::EMark::MissedWin
               ? platform::Tr("Цифры — выигрышная линия:\n1, 3, 5... — ваши ходы,\n2, 4... — ответы программы.")
               : platform::Tr("Цифры — выигрышная линия:\n1, 3, 5... — ходы программы,\n2, 4... — ваши ответы.");
}
