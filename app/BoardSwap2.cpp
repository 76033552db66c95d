// The swap2 opening of a free game: the steps go through swap2::CSwap2Opening, the balls through
// the free game's own PlayFreeBall, so that the game after the opening is an ordinary one whose
// first ball is black's. The program's steps are worked out on the engine's thread.
#include <algorithm>

#include "app/BoardDlg.h"
#include "platform/Tr.h"
#include "windows/Swap2ChoiceDlg.h"

bool CBoardDlg::Swap2BallIsPlayer(swap2::EColour colour) const {
    if (const auto owner = m_swap2->PlayerOf(colour)) return Swap2IsPlayerSide(*owner);
    return Swap2IsPlayerSide(colour == swap2::EColour::Black ? swap2::EPlayer::First : swap2::EPlayer::Second);
}

void CBoardDlg::StartSwap2Opening() {
    const bool bHuman = m_nFreeOpponent == players::kOpponentHuman;
    // The side chosen to move first opens; until the colours are chosen, its balls are black's.
    m_bSwap2OtherOpened = m_bFreeOtherFirst;
    m_swap2.emplace(m_nSize, !bHuman && m_bSwap2OtherOpened, !bHuman && !m_bSwap2OtherOpened);
    m_nSwap2Balls = 0;
}

void CBoardDlg::OnSwap2Click(int x, int y) {
    if (m_swap2->ProgramActs()) return;
    if (!m_swap2->Choices().empty()) return AskSwap2Choice();
    const swap2::EColour colour = m_swap2->NextColour();
    if (!m_swap2->Place(CPoint(x, y))) return;
    m_aFreeRedo.clear();
    const bool bReplaying = m_bFreeReplaying;
    m_bFreeReplaying = true;  // the opening says what comes next
    PlayFreeBall(x, y, Swap2BallIsPlayer(colour));
    m_bFreeReplaying = bReplaying;
    ContinueSwap2();
}

void CBoardDlg::ContinueSwap2() {
    if (!m_bFree || !m_game.m_bRunning || !m_swap2) return;
    InvalidateRect(m_rcStatus, true);
    if (m_swap2->Stage() == swap2::EStage::Play) {
        if (FreeProgramTurn()) RequestProgramMove();
        return;
    }
    if (m_swap2->ProgramActs()) return RequestProgramMove();
    if (!m_swap2->Choices().empty()) AskSwap2Choice();
}

std::string CBoardDlg::Swap2Note() const {
    using platform::Tr;
    // Whose balls are black until the choice: the opening's first player's.
    const bool bGreenBlack = Swap2BallIsPlayer(swap2::EColour::Black);
    std::string note =
        bGreenBlack ? Tr("Чёрные шары — зелёные, белые — синие.") : Tr("Чёрные шары — синие, белые — зелёные.");
    if (m_nFreeOpponent == players::kOpponentHuman)
        note += Swap2IsPlayerSide(m_swap2->ToAct()) ? Tr(" Выбирают зелёные.") : Tr(" Выбирают синие.");
    return note + "\n" + Tr("После выбора цвета ходят белые.");
}

void CBoardDlg::AskSwap2Choice() {
    if (Host() == nullptr || !InSwap2Opening() || m_swap2->ProgramActs() || m_swap2->Choices().empty()) return;
    const std::optional<swap2::EChoice> choice = CSwap2ChoiceDlg::Ask(*Host(), *m_swap2, Swap2Note());
    // Closed without a choice: the opening waits, and a click on the board asks again.
    if (!choice || !m_swap2->Choose(*choice)) return InvalidateRect(m_rcStatus, true);
    m_aFreeRedo.clear();
    if (m_swap2->Stage() == swap2::EStage::Play) Swap2ColoursChosen();
    SaveFreeGame();
    ContinueSwap2();
}

void CBoardDlg::TakeSwap2Answer(const swap2::CDecision& answer) {
    if (!InSwap2Opening() || !m_swap2->ProgramActs()) return;
    const size_t before = m_swap2->Stones().size();
    if (m_swap2->TakeProgramAnswer(answer) != swap2::EProgramStep::Done) {
        // Never seen; the opening must not stall on it: three balls by the centre, or black.
        const int c = m_nSize / 2;
        const swap2::CDecision fallback =
            m_swap2->Stage() == swap2::EStage::PlaceThree
                ? swap2::CDecision{swap2::EChoice::PlayWhite, {{c, c}, {c + 1, c}, {c - 1, c + 1}}}
                : swap2::CDecision{swap2::EChoice::TakeBlack, {}};
        if (m_swap2->TakeProgramAnswer(fallback) != swap2::EProgramStep::Done) return;
    }
    const bool bChosen = m_swap2->Stage() == swap2::EStage::Play;
    // The balls already there take their sides first; a white ball that came with the choice
    // is then the chooser's.
    if (bChosen) Swap2ColoursChosen();
    m_bSwap2Holding = true;
    const bool bReplaying = m_bFreeReplaying;
    m_bFreeReplaying = true;
    const std::vector<swap2::CStone> stones = m_swap2->Stones();
    for (size_t k = before; k < stones.size(); ++k)
        PlayFreeBall(stones[k].at.x, stones[k].at.y, Swap2BallIsPlayer(stones[k].colour));
    m_bFreeReplaying = bReplaying;
    m_bSwap2Holding = false;
    if (bChosen) m_nSwap2Balls = m_aFreeBalls.size();
    SaveFreeGame();
    ContinueSwap2();
}

void CBoardDlg::Swap2ColoursChosen() {
    m_nSwap2Balls = m_aFreeBalls.size();
    m_bFreeOtherFirst = !Swap2BallIsPlayer(swap2::EColour::Black);
    for (size_t k = 0; k < m_aFreeBalls.size(); ++k)
        m_aFreeBalls[k].bPlayer = Swap2BallIsPlayer(k % 2 == 0 ? swap2::EColour::Black : swap2::EColour::White);
    RebuildFreeGame();
}

int32_t CBoardDlg::Swap2Bits() const {
    using K = players::CKeptGame;
    if (!m_swap2) return 0;
    const swap2::EStage stage = m_swap2->Stage();
    int32_t bits = K::kSwap2 | (m_bSwap2OtherOpened ? K::kSwap2OtherOpened : 0);
    // The opening's own stones: 3 or 5, and white's first move where it came with the choice.
    if (stage == swap2::EStage::PlaceTwo || stage == swap2::EStage::FirstChooses || m_swap2->Stones().size() >= 5)
        bits |= K::kSwap2TwoMore;
    if (stage == swap2::EStage::Play) bits |= K::kSwap2Chosen;
    return bits;
}

bool CBoardDlg::RestoreSwap2(const players::CKeptGame& kept) {
    using K = players::CKeptGame;
    using swap2::EChoice;
    using swap2::EPlayer;
    const int32_t bits = kept.free->nSwap2;
    const bool bTwo = (bits & K::kSwap2TwoMore) != 0, bChosen = (bits & K::kSwap2Chosen) != 0;
    const size_t n = kept.balls.size(), opening = bTwo ? 5 : 3;
    if (!m_swap2 || (!bChosen && n > opening) || (bChosen && n < opening)) return false;
    const auto at = [&](size_t k) { return CPoint(kept.balls[k].x, kept.balls[k].y); };
    // Black's player at the end, from the side the record gives black.
    const EPlayer black =
        Swap2IsPlayerSide(EPlayer::First) == !kept.free->bOtherFirst ? EPlayer::First : EPlayer::Second;
    const auto step = [&](EPlayer who, EChoice choice, std::vector<CPoint> stones, bool bChoice) {
        if (m_swap2->IsProgram(who)) {
            // The program's white ball came with its choice to play white.
            if (choice == EChoice::PlayWhite && bChoice && n > opening) stones = {at(opening)};
            return m_swap2->TakeProgramAnswer({choice, stones}) == swap2::EProgramStep::Done;
        }
        if (bChoice && !m_swap2->Choose(choice)) return false;
        return std::all_of(stones.begin(), stones.end(), [&](CPoint p) { return m_swap2->Place(p); });
    };
    const auto colourChoice = [&](EPlayer who) { return black == who ? EChoice::TakeBlack : EChoice::PlayWhite; };
    std::vector<CPoint> three;
    for (size_t k = 0; k < std::min<size_t>(n, 3); ++k) three.push_back(at(k));
    if (m_swap2->IsProgram(EPlayer::First) && three.size() != 3 && !three.empty()) return false;
    if (!three.empty() && !step(EPlayer::First, EChoice::PlayWhite, three, false)) return false;
    if (n >= 3 && bTwo) {
        std::vector<CPoint> two;
        for (size_t k = 3; k < std::min<size_t>(n, 5); ++k) two.push_back(at(k));
        if (m_swap2->IsProgram(EPlayer::Second) && two.size() != 2) return false;
        if (!step(EPlayer::Second, EChoice::PlaceTwo, two, true)) return false;
        if (bChosen && !step(EPlayer::First, colourChoice(EPlayer::First), {}, true)) return false;
    } else if (n >= 3 && bChosen && !step(EPlayer::Second, colourChoice(EPlayer::Second), {}, true)) {
        return false;
    }
    if (bChosen != (m_swap2->Stage() == swap2::EStage::Play)) return false;
    if (kept.free->bOtherFirst != (bChosen ? !Swap2BallIsPlayer(swap2::EColour::Black) : m_bSwap2OtherOpened))
        return false;
    m_bFreeOtherFirst = kept.free->bOtherFirst;
    m_nSwap2Balls = bChosen ? m_swap2->Stones().size() : 0;
    return true;
}

bool CBoardDlg::CanTakeBackSwap2() const {
    const std::optional<swap2::EPlayer> last = m_swap2->LastActor();
    if (!last) return false;
    if (m_nFreeOpponent == players::kOpponentHuman) return true;
    // The program's three balls alone would only be placed again.
    return !(m_swap2->IsProgram(swap2::EPlayer::First) && m_swap2->Stage() == swap2::EStage::SecondChooses);
}

void CBoardDlg::TakeBackSwap2() {
    if (!CanTakeBackSwap2()) return;
    m_engine.Cancel();
    // Back to before the person's last step; the program's answer since goes with it.
    while (const std::optional<swap2::EPlayer> who = m_swap2->LastActor()) {
        m_swap2->TakeBack();
        if (!m_swap2->IsProgram(*who)) break;
    }
    const std::vector<swap2::CStone>& stones = m_swap2->Stones();
    m_aFreeBalls.resize(std::min(m_aFreeBalls.size(), stones.size()));
    for (size_t k = 0; k < m_aFreeBalls.size(); ++k) m_aFreeBalls[k].bPlayer = Swap2BallIsPlayer(stones[k].colour);
    m_aFreeRedo.clear();
    RebuildFreeGame();
    SaveFreeGame();
    if (m_aFreeBalls.empty()) RemoveFreeGameFile();
    InvalidateRect(m_rcStatus, true);
    // The program's step comes again; a person's choice is asked at the next click.
    if (m_swap2->ProgramActs()) RequestProgramMove();
}
