#include "app/Swap2Opening.h"

#include <algorithm>

#include "platform/Tr.h"

namespace swap2 {

CSwap2Opening::CSwap2Opening(int nSize, bool bFirstIsProgram, bool bSecondIsProgram, CProgram program)
    : m_nSize(nSize), m_abProgram{bFirstIsProgram, bSecondIsProgram}, m_program(std::move(program)) {}

EColour CSwap2Opening::NextColour() const { return m_aStones.size() % 2 == 0 ? EColour::Black : EColour::White; }

EPlayer CSwap2Opening::ToAct() const {
    switch (m_stage) {
        case EStage::PlaceThree:
        case EStage::FirstChooses: return EPlayer::First;
        case EStage::SecondChooses:
        case EStage::PlaceTwo: return EPlayer::Second;
        case EStage::Play: break;
    }
    return *PlayerOf(NextColour());
}

std::vector<EChoice> CSwap2Opening::Choices() const {
    if (m_stage == EStage::SecondChooses) return {EChoice::PlayWhite, EChoice::TakeBlack, EChoice::PlaceTwo};
    if (m_stage == EStage::FirstChooses) return {EChoice::PlayWhite, EChoice::TakeBlack};
    return {};
}

std::optional<EPlayer> CSwap2Opening::PlayerOf(EColour colour) const {
    if (!m_blackPlayer) return std::nullopt;
    if (colour == EColour::Black) return m_blackPlayer;
    return *m_blackPlayer == EPlayer::First ? EPlayer::Second : EPlayer::First;
}

std::optional<EColour> CSwap2Opening::ColourOf(EPlayer player) const {
    if (!m_blackPlayer) return std::nullopt;
    return player == *m_blackPlayer ? EColour::Black : EColour::White;
}

bool CSwap2Opening::Free(CPoint at) const {
    if (at.x < 0 || at.y < 0 || at.x >= m_nSize || at.y >= m_nSize) return false;
    return std::none_of(m_aStones.begin(), m_aStones.end(), [&](const CStone& s) { return s.at == at; });
}

bool CSwap2Opening::PlacesBalls() const {
    return m_stage == EStage::PlaceThree || m_stage == EStage::PlaceTwo || m_stage == EStage::Play;
}

void CSwap2Opening::Apply(const CStep& step) {
    m_aSteps.push_back(step);
    if (!step.bChoice) {
        m_aStones.push_back({step.at, NextColour()});
        if (m_stage == EStage::PlaceThree && m_aStones.size() == 3) m_stage = EStage::SecondChooses;
        if (m_stage == EStage::PlaceTwo && m_aStones.size() == 5) m_stage = EStage::FirstChooses;
        return;
    }
    // Whoever plays white moves next: the one who chose it, or the other one.
    const EPlayer other = step.by == EPlayer::First ? EPlayer::Second : EPlayer::First;
    switch (step.choice) {
        case EChoice::PlayWhite:
            m_blackPlayer = other;
            m_stage = EStage::Play;
            break;
        case EChoice::TakeBlack:
            m_blackPlayer = step.by;
            m_stage = EStage::Play;
            break;
        case EChoice::PlaceTwo: m_stage = EStage::PlaceTwo; break;
    }
}

bool CSwap2Opening::Place(CPoint at) {
    if (ProgramActs() || !PlacesBalls() || !Free(at)) return false;
    Apply({false, EChoice::PlayWhite, at, ToAct(), NewAnswer()});
    return true;
}

bool CSwap2Opening::Choose(EChoice choice) {
    const std::vector<EChoice> offered = Choices();
    if (ProgramActs() || std::find(offered.begin(), offered.end(), choice) == offered.end()) return false;
    Apply({true, choice, {}, ToAct(), NewAnswer()});
    return true;
}

EProgramStep CSwap2Opening::RunProgram() {
    if (m_stage == EStage::Play || !ProgramActs()) return EProgramStep::None;
    if (m_stage == EStage::PlaceThree) {
        if (!m_program.placeThree) return EProgramStep::Refused;
        return TakeProgramAnswer(CDecision{EChoice::PlayWhite, m_program.placeThree(m_nSize)});
    }
    const auto& choose = m_stage == EStage::SecondChooses ? m_program.chooseAsSecond : m_program.chooseAsFirst;
    if (!choose || m_stage == EStage::PlaceTwo) return EProgramStep::Refused;
    return TakeProgramAnswer(choose(m_nSize, m_aStones));
}

EProgramStep CSwap2Opening::TakeProgramAnswer(const CDecision& d) {
    if (m_stage == EStage::Play || !ProgramActs()) return EProgramStep::None;
    const EPlayer me = ToAct();
    // The whole answer is tried on a copy first, so that a wrong one leaves nothing behind.
    CSwap2Opening next = *this;
    const int answer = next.NewAnswer();
    const auto place = [&](const std::vector<CPoint>& stones) {
        for (const CPoint& at : stones) {
            if (!next.PlacesBalls() || !next.Free(at) || next.ToAct() != me) return false;
            next.Apply({false, EChoice::PlayWhite, at, me, answer});
        }
        return true;
    };
    if (m_stage == EStage::PlaceThree) {
        if (!m_aStones.empty() || d.stones.size() != 3 || !place(d.stones)) return EProgramStep::Refused;
    } else if (m_stage == EStage::PlaceTwo) {
        // The program places its two balls with its choice, and takes them back with it.
        return EProgramStep::Refused;
    } else {
        const std::vector<EChoice> offered = Choices();
        if (std::find(offered.begin(), offered.end(), d.choice) == offered.end()) return EProgramStep::Refused;
        const size_t wanted = d.choice == EChoice::PlaceTwo ? 2 : d.choice == EChoice::PlayWhite ? 1 : 0;
        // Two balls exactly after PlaceTwo; white's ball after PlayWhite may come later.
        if (d.stones.size() != wanted && !(d.choice == EChoice::PlayWhite && d.stones.empty()))
            return EProgramStep::Refused;
        next.Apply({true, d.choice, {}, me, answer});
        if (!place(d.stones)) return EProgramStep::Refused;
    }
    *this = std::move(next);
    return EProgramStep::Done;
}

bool CSwap2Opening::TakeBack() {
    if (m_aSteps.empty()) return false;
    std::vector<CStep> steps = std::move(m_aSteps);
    const int answer = steps.back().nAnswer;
    while (!steps.empty() && steps.back().nAnswer == answer) steps.pop_back();
    m_aSteps.clear();
    m_aStones.clear();
    m_stage = EStage::PlaceThree;
    m_blackPlayer.reset();
    for (const CStep& s : steps) Apply(s);
    return true;
}

std::optional<EPlayer> CSwap2Opening::LastActor() const {
    if (m_aSteps.empty()) return std::nullopt;
    return m_aSteps.back().by;
}

std::string ChoiceText(EChoice choice) {
    switch (choice) {
        case EChoice::PlayWhite: return platform::Tr("Играть белыми");
        case EChoice::TakeBlack: return platform::Tr("Взять чёрные");
        case EChoice::PlaceTwo: break;
    }
    return platform::Tr("Поставить ещё два шара");
}

}  // namespace swap2
