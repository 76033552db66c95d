// The free game beside the rated one: the same board and balls, every ball through the model's
// one operation (CGame::PlayBall), answered by a described level, by the engine's search on a
// thread of its own, or by a second person; take-backs rebuild the game from its balls. The rated
// game is put aside meanwhile and nothing of it is written: its points, series, the five player
// files and "Unfinished N" stay as they were.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/BoardDlg.h"
#include "opponent/Opponent.h"
#include "platform/File.h"
#include "platform/FileChooser.h"
#include "platform/Tr.h"
#include "players/Export.h"
#include "players/Journal.h"
#include "players/Psq.h"
#include "players/Registry.h"
#include "resources/Resources.h"
#include "search/Rules.h"
#include "windows/FreeGameDlg.h"

namespace {
constexpr const char* kCaption = "Kelmora";
constexpr const char* kOpponentKey = "FreeOpponent";
constexpr const char* kSizeKey = "FreeSize";
constexpr const char* kFirstKey = "FreeFirst";
constexpr const char* kRuleKey = "FreeRule";
constexpr const char* kOpeningKey = "FreeOpening";
// "In turn": whether the next free game begins with the other side.
constexpr const char* kNextOtherKey = "FreeNextOther";

bool KnownSize(int n) {
    return std::find(players::kFreeSizes.begin(), players::kFreeSizes.end(), n) != players::kFreeSizes.end();
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    const auto ca = std::filesystem::weakly_canonical(a, ec1), cb = std::filesystem::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}
}  // namespace

void CBoardDlg::LoadFreeSetup() {
    // The window scripts play the engine's strengths in a fraction of their time.
    if (const char* ms = std::getenv("KELMORA_THINK_MS")) {
        const long v = std::strtol(ms, nullptr, 10);
        if (v > 0)
            for (int64_t& us : m_anEngineThinkUs) us = std::min<int64_t>(us, int64_t{v} * 1000);
    }
    CProfile* profile = Host() != nullptr ? Host()->Profile() : nullptr;
    if (profile == nullptr) return;
    const int opponent = profile->GetProfileInt(kOpponentKey, m_freeSetup.nOpponent);
    if (opponent >= 0 && opponent < players::kOpponents) m_freeSetup.nOpponent = opponent;
    const int size = profile->GetProfileInt(kSizeKey, m_freeSetup.nSize);
    if (KnownSize(size)) m_freeSetup.nSize = size;
    const int first = profile->GetProfileInt(kFirstKey, m_freeSetup.nFirst);
    if (first >= 0 && first <= 2) m_freeSetup.nFirst = first;
    const int rule = profile->GetProfileInt(kRuleKey, m_freeSetup.nRule);
    const auto& rules = players::FreeRules();
    if (std::find(rules.begin(), rules.end(), rule) != rules.end()) m_freeSetup.nRule = rule;
    const int opening = profile->GetProfileInt(kOpeningKey, m_freeSetup.nOpening);
    if (opening == static_cast<int>(players::EOpening::Swap2) && players::Swap2Rule(m_freeSetup.nRule))
        m_freeSetup.nOpening = opening;
}

void CBoardDlg::OnFreeGame() {
    if (Host() == nullptr || m_bIntroducing) return;
    CFreeGameDlg dlg;
    dlg.m_nOpponent = m_freeSetup.nOpponent;
    dlg.m_nSize = m_freeSetup.nSize;
    dlg.m_nFirst = m_freeSetup.nFirst;
    dlg.m_nRule = m_freeSetup.nRule;
    dlg.m_nOpening = m_freeSetup.nOpening;
    if (dlg.DoModal(*Host()) != IDOK) return;
    // A free game under way is given up only when the player says so.
    if (m_bFree && !ConfirmLeavingFreeGame()) return;
    m_freeSetup = {dlg.m_nOpponent, KnownSize(dlg.m_nSize) ? dlg.m_nSize : 15, dlg.m_nFirst, dlg.m_nRule,
                   dlg.m_nOpening};
    if (CProfile* profile = Host()->Profile()) {
        profile->WriteProfileInt(kOpponentKey, m_freeSetup.nOpponent);
        profile->WriteProfileInt(kSizeKey, m_freeSetup.nSize);
        profile->WriteProfileInt(kFirstKey, m_freeSetup.nFirst);
        profile->WriteProfileInt(kRuleKey, m_freeSetup.nRule);
        // Written once swap2 was chosen, so that a window that never chose it keeps its settings.
        if (m_freeSetup.nOpening != 0 || profile->GetProfileInt(kOpeningKey, -1) != -1)
            profile->WriteProfileInt(kOpeningKey, m_freeSetup.nOpening);
    }
    StartFreeGame();
}

bool CBoardDlg::StartFreeGame() {
    m_engine.Cancel();
    if (!m_bFree) {
        // The rated game in play is kept as its file holds it; one whose last save failed is
        // saved first, or the free game waits.
        if (!m_bGreeting && m_game.m_bRunning && m_nPlayer != 0 && m_bSaveFailed && !TrySaveGame()) {
            MessageBox(platform::TrFormat("Игра не сохранена: %s. Свободная партия начнётся, когда её удастся "
                                          "сохранить.",
                                          m_strSaveReason),
                       kCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        CRatedAside aside;
        aside.game = m_game;
        aside.nSize = m_nSize;
        aside.bGreeting = m_bGreeting;
        aside.bWon = m_bWon;
        aside.bLost = m_bLost;
        aside.bDraw = m_bDraw;
        aside.nMoveX = m_nMoveX;
        aside.nMoveY = m_nMoveY;
        aside.nLastX = m_nLastX;
        aside.nLastY = m_nLastY;
        aside.nPrevX = m_nPrevX;
        aside.nPrevY = m_nPrevY;
        std::copy(std::begin(m_anFiveX), std::end(m_anFiveX), aside.anFiveX);
        std::copy(std::begin(m_anFiveY), std::end(m_anFiveY), aside.anFiveY);
        aside.anBallTimes = m_anBallTimes;
        aside.nGameStartMs = m_nGameStartMs;
        m_ratedAside = std::move(aside);
    }
    ClearHintAndReview();
    m_bFree = true;
    m_nFreeOpponent = m_freeSetup.nOpponent;
    m_nFreeRule = m_freeSetup.nRule;
    switch (static_cast<players::EFirst>(m_freeSetup.nFirst)) {
        case players::EFirst::Player: m_bFreeOtherFirst = false; break;
        case players::EFirst::Other: m_bFreeOtherFirst = true; break;
        case players::EFirst::InTurn: {
            CProfile* profile = Host() != nullptr ? Host()->Profile() : nullptr;
            m_bFreeOtherFirst = profile != nullptr && profile->GetProfileInt(kNextOtherKey, 0) != 0;
            if (profile != nullptr) profile->WriteProfileInt(kNextOtherKey, m_bFreeOtherFirst ? 0 : 1);
            break;
        }
    }
    m_aFreeBalls.clear();
    m_aFreeRedo.clear();
    m_bFreeSaveFailShown = false;
    m_nSize = m_freeSetup.nSize;
    m_swap2.reset();
    if (m_freeSetup.nOpening == static_cast<int32_t>(players::EOpening::Swap2) && players::Swap2Rule(m_nFreeRule))
        StartSwap2Opening();
    // Every free game starts from a fresh record, so that the same balls always give the same
    // game: after a take-back, and after a resume at the next start.
    m_freeStart = CGame();
    m_freeStart.m_nSize = m_nSize;
    m_freeStart.m_nLevel = players::IsLevelOpponent(m_nFreeOpponent) ? m_nFreeOpponent : 0;
    m_freeStart.StartNew();
    m_freeStart.m_field.m_bPlayerToMove = m_bFreeOtherFirst ? 0 : 1;
    m_nGameStartMs = m_clockMs ? m_clockMs() : 0;
    m_anBallTimes.clear();
    RebuildFreeGame();
    m_bGreeting = 0;
    ++m_nAccGame;
    // The board starts empty: nothing to keep until the first ball. A resumed game keeps its
    // file until its next ball replaces it.
    if (!m_bFreeReplaying) RemoveFreeGameFile();
    Invalidate(true);
    if (!m_bFreeReplaying && FreeProgramTurn()) RequestProgramMove();
    return true;
}

void CBoardDlg::LeaveFreeGame() {
    if (!m_bFree) return;
    m_engine.Cancel();
    RemoveFreeGameFile();
    ClearHintAndReview();
    m_bFree = false;
    m_aFreeBalls.clear();
    m_aFreeRedo.clear();
    m_swap2.reset();
    SetForbidden({});
    ClearNotice();
    ++m_nAccGame;
    if (m_ratedAside) {
        CRatedAside& a = *m_ratedAside;
        m_game = std::move(a.game);
        m_nSize = a.nSize;
        m_bGreeting = a.bGreeting;
        m_bWon = a.bWon;
        m_bLost = a.bLost;
        m_bDraw = a.bDraw;
        m_nMoveX = a.nMoveX;
        m_nMoveY = a.nMoveY;
        m_nLastX = a.nLastX;
        m_nLastY = a.nLastY;
        m_nPrevX = a.nPrevX;
        m_nPrevY = a.nPrevY;
        std::copy(std::begin(a.anFiveX), std::end(a.anFiveX), m_anFiveX);
        std::copy(std::begin(a.anFiveY), std::end(a.anFiveY), m_anFiveY);
        m_anBallTimes = std::move(a.anBallTimes);
        m_nGameStartMs = a.nGameStartMs;
        m_ratedAside.reset();
    } else {
        // Resumed at start: the rated game was never on the board.
        m_nSize = 17;
        m_game = CGame();
        m_game.m_nSize = 17;
        m_game.m_nLevel = -1;
        m_bGreeting = 1;
        m_bWon = m_bLost = m_bDraw = 0;
        m_nLastX = m_nLastY = m_nPrevX = m_nPrevY = -1;
        for (int k = 0; k < 4; ++k) m_anFiveX[k] = m_anFiveY[k] = -1;
        m_anBallTimes.clear();
    }
    Invalidate(true);
    // A logged-in player's game that had ended gives way to the next rated one, as "Новая" asks.
    if (!m_bGreeting && !m_game.m_bRunning && m_nPlayer != 0) StartNewGame();
}

void CBoardDlg::OnFreeClick(CPoint point) {
    if (!m_game.m_bRunning || FreeProgramTurn()) return;
    const int n = BoardCells();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (m_game.Cell(x, y).m_rect.PtInRect(point)) {
                if (m_game.Cell(x, y).HasBall() || RefuseForbidden(x, y)) return;
                if (InSwap2Opening()) return OnSwap2Click(x, y);
                // A new ball: what was taken back is gone.
                m_aFreeRedo.clear();
                PlayFreeBall(x, y, m_game.m_field.m_bPlayerToMove != 0);
                return;
            }
}

bool CBoardDlg::ConfirmLeavingFreeGame() {
    const bool bPlayed =
        std::any_of(m_aFreeBalls.begin(), m_aFreeBalls.end(), [](const CFreeBall& b) { return b.bPlayer; });
    return !m_game.m_bRunning || !bPlayed ||
           MessageBox(platform::Tr("Прервать свободную партию? Она не будет сохранена."), kCaption,
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CBoardDlg::OnNewFromFreeGame() {
    if (ConfirmLeavingFreeGame()) LeaveFreeGame();
}

bool CBoardDlg::FreeProgramTurn() const {
    if (InSwap2Opening()) return m_bFree && m_game.m_bRunning && m_swap2->ProgramActs();
    return m_bFree && m_game.m_bRunning && !m_game.m_field.m_bPlayerToMove &&
           m_nFreeOpponent != players::kOpponentHuman;
}

void CBoardDlg::RequestProgramMove() {
    if (!FreeProgramTurn() || m_engine.Running()) return;
    if (InSwap2Opening()) {
        // The levels have no swap2 of their own: the search decides at a small budget for them.
        search::Limits limits{0, kLevelSwap2Nodes, 64, 8u << 20};
        if (players::IsEngineOpponent(m_nFreeOpponent))
            limits = {m_anEngineThinkUs[std::clamp(m_nFreeOpponent - players::kOpponentStrong, 0, 2)], 0, 64,
                      16u << 20};
        m_engine.StartSwap2(m_nSize, FreeRule(), m_swap2->Stage(), m_swap2->Stones(), limits);
        InvalidateRect(m_rcStatus, true);
        if (Host() != nullptr) Host()->SetTimer(kEngineTimer, CEngineJob::kPollMs);
        return;
    }
    const int n = BoardCells();
    // The program's first ball, when it begins, goes to the centre.
    if (m_aFreeBalls.empty()) return PlayFreeBall(n / 2, n / 2, false);
    if (players::IsLevelOpponent(m_nFreeOpponent)) {
        const CPoint c = AllowedLevelMove(ChooseProgramMove(m_game, m_nMoveX, m_nMoveY));
        if (!m_game.OnBoard(c.x, c.y) || m_game.Cell(c.x, c.y).HasBall())
            return FreeGameEnded(players::EGameResult::Draw);
        return PlayFreeBall(c.x, c.y, false);
    }
    const int strength = std::clamp(m_nFreeOpponent - players::kOpponentStrong, 0, 2);
    m_engine.Start(SearchBoard(), {m_anEngineThinkUs[strength], 0, 64, 16u << 20});
    InvalidateRect(m_rcStatus, true);
    if (Host() != nullptr) Host()->SetTimer(kEngineTimer, CEngineJob::kPollMs);
}

void CBoardDlg::WaitForEngine() {
    m_engine.Wait();
    OnTimer(kEngineTimer);
}

void CBoardDlg::PlayFreeBall(int x, int y, bool bPlayer) {
    if (!m_game.OnBoard(x, y) || m_game.Cell(x, y).HasBall() || !m_game.m_bRunning) return;
    const int64_t now = m_clockMs ? m_clockMs() : 0;
    const int32_t since = static_cast<int32_t>(std::clamp<int64_t>(now - m_nGameStartMs, 0, INT32_MAX));
    m_aFreeBalls.push_back({x, y, bPlayer, since});
    m_nMoveX = x;
    m_nMoveY = y;
    ClearNotice();
    bool bFive = false;
    // Five or more is the model's own five; the other rules are the search's to judge.
    const bool bModelFive = m_nFreeRule == 0;
    const auto markFive = [&](int five) {
        if (!bModelFive) return;
        bFive = true;
        m_game.m_bRunning = 0;
        const CAttack& a = m_game.Attacks(bPlayer)[five];
        m_anFiveX[0] = a.m_nFourthX;
        m_anFiveY[0] = a.m_nFourthY;
        for (int j = 1; j < 4; ++j) {
            m_anFiveX[j] = a.m_line.m_anCells[j - 1][0];
            m_anFiveY[j] = a.m_line.m_anCells[j - 1][1];
        }
    };
    // The five is marked with the previous ball still the one shown as the last, as in the rated game.
    if (bPlayer) {
        m_game.PlayBall(x, y, true, markFive);
        MarkLastBall(x, y);
    } else {
        MarkLastBall(x, y);
        m_game.PlayBall(x, y, false, markFive);
    }
    if (!bModelFive && FreeRuleFive()) {
        bFive = true;
        m_game.m_bRunning = 0;
    }
    InvalidateRect(m_rcStatus, true);
    if (bFive) {
        SetForbidden({});
        for (int j = 0; j < 4; ++j) InvalidateCell(m_anFiveX[j], m_anFiveY[j]);
        return FreeGameEnded(bPlayer ? players::EGameResult::Won : players::EGameResult::Lost);
    }
    const int n = BoardCells();
    if (static_cast<int>(m_aFreeBalls.size()) >= n * n) return FreeGameEnded(players::EGameResult::Draw);
    UpdateFreeForbidden();
    SaveFreeGame();
    if (!m_bFreeReplaying && FreeProgramTurn()) RequestProgramMove();
}

search::Rule CBoardDlg::FreeRule() const { return m_bFree ? search::RuleOf(m_nFreeRule) : search::Rule::Freestyle; }

bool CBoardDlg::FreeRuleFive() {
    if (m_aFreeBalls.empty()) return false;
    const search::Rule rule = FreeRule();
    if (!search::LastMadeWin(SearchBoard(), rule)) return false;
    const CFreeBall& last = m_aFreeBalls.back();
    const size_t side = (m_aFreeBalls.size() - 1) % 2;
    const auto mine = [&](int x, int y) {
        for (size_t k = side; k < m_aFreeBalls.size(); k += 2)
            if (m_aFreeBalls[k].x == x && m_aFreeBalls[k].y == y) return true;
        return false;
    };
    // The line whose run through the ball is a winning one: exactly five where the rule says so.
    const bool bExact = rule == search::Rule::Exact || (rule == search::Rule::Renju && side == 0);
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
        int back = 0, ahead = 0;
        while (mine(last.x - (back + 1) * dx, last.y - (back + 1) * dy)) ++back;
        while (mine(last.x + (ahead + 1) * dx, last.y + (ahead + 1) * dy)) ++ahead;
        const int run = back + ahead + 1;
        if (run < 5 || (run > 5 && bExact)) continue;
        // From the run's one end, the four cells after the ball's own within five of it.
        const int from = -std::min(back, 4);
        int j = 0;
        for (int k = from; k < from + 5 && j < 4; ++k) {
            if (k == 0) continue;
            m_anFiveX[j] = last.x + k * dx;
            m_anFiveY[j] = last.y + k * dy;
            ++j;
        }
        return true;
    }
    return true;
}

void CBoardDlg::UpdateFreeForbidden() {
    const bool bPerson = m_nFreeOpponent == players::kOpponentHuman || m_game.m_field.m_bPlayerToMove != 0;
    if (!m_bFree || !m_game.m_bRunning || FreeRule() != search::Rule::Renju || !FreeBlackToMove() || !bPerson) {
        SetForbidden({});
        return;
    }
    std::vector<CPoint> cells;
    for (int i : search::ForbiddenCells(SearchBoard())) cells.emplace_back(search::CBoard::X(i), search::CBoard::Y(i));
    SetForbidden(std::move(cells));
}

CPoint CBoardDlg::AllowedLevelMove(CPoint move) const {
    if (FreeRule() != search::Rule::Renju || !FreeBlackToMove()) return move;
    search::CBoard board = SearchBoard();
    if (!board.OnBoard(move.x, move.y) || !board.Free(search::CBoard::Index(move.x, move.y)) ||
        !board.Forbidden(search::CBoard::Index(move.x, move.y)))
        return move;
    search::CSearch s;
    const search::Result r = s.Think(board, {0, kLevelRuleNodes, 64, 4u << 20});
    return {r.move.x, r.move.y};
}

void CBoardDlg::FreeGameEnded(players::EGameResult result) {
    m_engine.Cancel();
    m_game.m_bRunning = 0;
    m_bWon = result == players::EGameResult::Won;
    m_bLost = result == players::EGameResult::Lost;
    m_bDraw = result == players::EGameResult::Draw;
    RemoveFreeGameFile();
    InvalidateRect(m_rcStatus, true);
    InvalidateCell(m_nMoveX, m_nMoveY);
    const players::CKeptGame game = FreeKeptGame(result);
    if (m_nPlayer > 0 && m_nPlayer < static_cast<int>(m_aNames.size()))
        KeepGameInHistory(game);
    else
        OfferFreeRecord(game);
}

players::CKeptGame CBoardDlg::FreeKeptGame(players::EGameResult result) const {
    players::CKeptGame g;
    g.nWidth = g.nHeight = m_nSize;
    g.nLevel = players::IsLevelOpponent(m_nFreeOpponent) ? m_nFreeOpponent : -1;
    g.result = result;
    g.nDate = m_clockDate ? m_clockDate() : 0;
    for (const CFreeBall& b : m_aFreeBalls) g.balls.push_back({b.x, b.y, b.bPlayer ? 1 : 0, b.nTimeMs});
    g.nRule = m_nFreeRule;
    g.free = players::CKeptGame::CFreeMark{m_nFreeOpponent, m_bFreeOtherFirst, Swap2Bits()};
    return g;
}

void CBoardDlg::OfferFreeRecord(const players::CKeptGame& game) {
    if (Host() == nullptr || game.balls.empty()) return;
    using platform::Tr;
    const int answer = AskChoice(Tr("Партия окончена. Без входа она нигде не сохраняется: сохранить её запись?"),
                                 kCaption, {Tr("Сохранить..."), Tr("Не сохранять")});
    if (answer != 0 || Host()->FileChooser() == nullptr) return;
    for (;;) {
        std::string path = Host()->FileChooser()->GetSaveFileName(Tr("Сохранить партию"), Tr("Записи партий (*.psq)"),
                                                                  players::ExportName(game, "game", 0));
        if (path.empty()) return;
        if (std::filesystem::path(path).extension().empty()) path += ".psq";
        if (SameFolder(platform::FolderOf(path), players::kDataFolder)) {
            MessageBox(Tr("В папку GamesFiles запись партии не сохраняется: выберите другую папку."), kCaption,
                       MB_OK | MB_ICONWARNING);
            continue;
        }
        std::string first, second;
        players::RecordSideNames(game, {}, first, second);
        const std::string text = players::WritePsq(game, first, second);
        if (platform::WriteFileWhole(path, std::vector<uint8_t>(text.begin(), text.end()))) return;
        MessageBox(std::string(Tr("Партия не сохранена в файл ")) + path + ": " +
                       players::WriteErrorReason(platform::LastFileError()) + ".",
                   kCaption, MB_OK | MB_ICONWARNING);
    }
}

bool CBoardDlg::CanTakeBack() const {
    if (!m_bFree || m_aFreeBalls.empty()) return false;
    if (InSwap2Opening()) return CanTakeBackSwap2();
    // Once swap2's colours are chosen, its opening stays: the choice was made on those balls.
    const size_t floor = m_swap2 ? m_nSwap2Balls : 0;
    if (m_aFreeBalls.size() <= floor) return false;
    if (m_nFreeOpponent == players::kOpponentHuman) return true;
    // Back to the player's turn: a program's opening ball alone would only be played again.
    return std::any_of(m_aFreeBalls.begin() + static_cast<std::ptrdiff_t>(floor), m_aFreeBalls.end(),
                       [](const CFreeBall& b) { return b.bPlayer; });
}

bool CBoardDlg::CanRedo() const { return m_bFree && !m_aFreeRedo.empty() && !m_engine.Running(); }

void CBoardDlg::OnTakeBack() {
    if (!CanTakeBack()) return;
    if (InSwap2Opening()) return TakeBackSwap2();
    m_engine.Cancel();
    // One ball against a person; against the program back to the player's last ball, so that
    // the player is to move again (the program's answer, if any, goes with it).
    do {
        m_aFreeRedo.push_back(m_aFreeBalls.back());
        m_aFreeBalls.pop_back();
    } while (m_nFreeOpponent != players::kOpponentHuman && !m_aFreeRedo.back().bPlayer &&
             m_aFreeBalls.size() > (m_swap2 ? m_nSwap2Balls : 0));
    RebuildFreeGame();
    SaveFreeGame();
    if (m_aFreeBalls.empty()) RemoveFreeGameFile();
}

void CBoardDlg::OnRedo() {
    if (!CanRedo()) return;
    // The balls taken back together come back together: up to the player's turn again; the
    // program answers afresh only where no ball of its own was taken back.
    m_bFreeReplaying = true;
    do {
        const CFreeBall b = m_aFreeRedo.back();
        if (!m_game.m_bRunning || b.bPlayer != (m_game.m_field.m_bPlayerToMove != 0)) {
            m_aFreeRedo.clear();  // no longer this game's balls
            break;
        }
        m_aFreeRedo.pop_back();
        PlayFreeBall(b.x, b.y, b.bPlayer);
    } while (!m_aFreeRedo.empty() && FreeProgramTurn());
    m_bFreeReplaying = false;
    if (FreeProgramTurn()) RequestProgramMove();
}

void CBoardDlg::RebuildFreeGame() {
    // Swap2's choice may have given the first ball to the other side.
    m_freeStart.m_field.m_bPlayerToMove = m_bFreeOtherFirst ? 0 : 1;
    CGame game = m_freeStart;
    // The cells keep the places the last paint gave them, which their records carry.
    for (int x = 0; x < kStorageSize; ++x)
        for (int y = 0; y < kStorageSize; ++y) {
            const CCell& painted = m_game.Cell(x, y);
            CCell& c = game.Cell(x, y);
            c.m_rect = painted.m_rect;
            c.m_nX = painted.m_nX;
            c.m_nY = painted.m_nY;
        }
    for (const CFreeBall& b : m_aFreeBalls) game.PlayBall(b.x, b.y, b.bPlayer);
    m_game = std::move(game);
    m_bWon = m_bLost = m_bDraw = 0;
    for (int k = 0; k < 4; ++k) m_anFiveX[k] = m_anFiveY[k] = -1;
    const size_t n = m_aFreeBalls.size();
    m_nLastX = n >= 1 ? m_aFreeBalls[n - 1].x : -1;
    m_nLastY = n >= 1 ? m_aFreeBalls[n - 1].y : -1;
    m_nPrevX = n >= 2 ? m_aFreeBalls[n - 2].x : -1;
    m_nPrevY = n >= 2 ? m_aFreeBalls[n - 2].y : -1;
    m_nMoveX = n >= 1 ? m_nLastX : 0;
    m_nMoveY = n >= 1 ? m_nLastY : 0;
    ClearHintAndReview();
    ClearNotice();
    UpdateFreeForbidden();
    Invalidate(true);
}

bool CBoardDlg::WriteFreeGame() {
    if (!m_bFree || !m_game.m_bRunning || m_aFreeBalls.empty() || players::ChangesHeld() || m_bSwap2Holding)
        return true;
    if (platform::WriteFileWhole(players::kFreeGameFile,
                                 players::EncodeFreeGame(FreeKeptGame(players::EGameResult::Unknown))))
        return true;
    m_strFreeSaveReason = players::WriteErrorReason(platform::LastFileError());
    return false;
}

void CBoardDlg::SaveFreeGame() {
    if (WriteFreeGame() || m_bFreeSaveFailShown) return;
    m_bFreeSaveFailShown = true;  // once a game; every next ball tries again
    MessageBox(
        platform::TrFormat("Свободная партия не сохранена в файл %s: %s.", players::kFreeGameFile, m_strFreeSaveReason),
        kCaption, MB_OK | MB_ICONWARNING);
}

bool CBoardDlg::CloseKeepsFreeGame() {
    using platform::Tr;
    m_engine.Cancel();
    while (!WriteFreeGame()) {
        // As for the rated game: try again, close without it, or go back to it.
        const int answer = AskChoice(
            platform::TrFormat("Свободная партия не сохранена: %s. Если закрыть без сохранения, последние ходы "
                               "будут потеряны.",
                               m_strFreeSaveReason),
            kCaption, {Tr("Повторить"), Tr("Закрыть без сохранения"), Tr("Вернуться к игре")});
        if (answer == 1) return true;
        if (answer != 0) {
            if (FreeProgramTurn()) RequestProgramMove();
            return false;
        }
    }
    return true;
}

void CBoardDlg::RemoveFreeGameFile() {
    if (platform::FileExists(players::kFreeGameFile)) platform::RemoveFile(players::kFreeGameFile);
}

void CBoardDlg::ResumeFreeGame() {
    if (!platform::FileExists(players::kFreeGameFile)) return;
    const auto bytes = platform::ReadFileWhole(players::kFreeGameFile, 1u << 20);
    players::CKeptGame kept;
    if (bytes && players::ParseFreeGame(*bytes, kept) && ResumeFreeGame(kept)) return;
    const std::string aside = players::KeepAside(players::kFreeGameFile, players::kDamagedSuffix);
    MessageBox(aside.empty()
                   ? platform::TrFormat("Файл %s повреждён; свободная партия не продолжена.", players::kFreeGameFile)
                   : platform::TrFormat("Файл %s повреждён и сохранён как %s; свободная партия не продолжена.",
                                        players::kFreeGameFile, aside),
               kCaption, MB_OK | MB_ICONWARNING);
}

bool CBoardDlg::ResumeFreeGame(const players::CKeptGame& kept) {
    if (!kept.free || !KnownSize(kept.nWidth) || players::FiveOf(kept) != players::EGameResult::Unknown) return false;
    m_freeSetup.nOpponent = kept.free->nOpponent;
    m_freeSetup.nSize = kept.nWidth;
    m_freeSetup.nRule = kept.nRule;
    const bool bSwap2 = kept.free->nSwap2 != 0;
    if (bSwap2 && !players::Swap2Rule(kept.nRule)) return false;
    m_freeSetup.nOpening = static_cast<int32_t>(bSwap2 ? players::EOpening::Swap2 : players::EOpening::Ordinary);
    const CFreeSetup chosen = m_freeSetup;
    // Started as a new game of the same setting, then its balls again; swap2's opening first
    // player is the side that began it.
    const bool bOtherBegan =
        bSwap2 ? (kept.free->nSwap2 & players::CKeptGame::kSwap2OtherOpened) != 0 : kept.free->bOtherFirst;
    m_freeSetup.nFirst = static_cast<int32_t>(bOtherBegan ? players::EFirst::Other : players::EFirst::Player);
    m_bFreeReplaying = true;
    const bool bStarted = StartFreeGame();
    m_bFreeReplaying = false;
    m_freeSetup.nFirst = chosen.nFirst;
    if (!bStarted) return false;
    if (bSwap2 && !RestoreSwap2(kept)) {
        LeaveFreeGame();
        return false;
    }
    for (const players::CKeptBall& b : kept.balls) m_aFreeBalls.push_back({b.x, b.y, b.bPlayer != 0, b.nTimeMs});
    RebuildFreeGame();
    // The clock goes on from the last ball's time.
    if (!m_aFreeBalls.empty()) m_nGameStartMs -= m_aFreeBalls.back().nTimeMs;
    if (FreeProgramTurn()) RequestProgramMove();
    return true;
}

void CBoardDlg::FreePanelTexts(CPanelTexts& t) const {
    using platform::Tr;
    const bool bHuman = m_nFreeOpponent == players::kOpponentHuman;
    t.player = platform::TrFormat("Свободная партия: %s", players::OpponentName(m_nFreeOpponent));
    const int n = BoardCells();
    t.totals = platform::TrFormat("Правила: %s,  поле %d x %d", players::RuleName(m_nFreeRule), n, n);
    if (m_bWon || m_bLost || m_bDraw) {
        t.status = m_bDraw  ? Tr("Ничья")
                   : bHuman ? (m_bWon ? Tr("Победа зелёных") : Tr("Победа синих"))
                   : m_bWon ? Tr("Победа!")
                            : Tr("Проигрыш");
        t.totals = t.player;
        return;
    }
    if (InSwap2Opening()) {
        // Who acts in the opening, and with which colour or choice.
        const bool bGreenActs = Swap2IsPlayerSide(m_swap2->ToAct());
        const bool bChoice = !m_swap2->Choices().empty();
        const bool bBlack = m_swap2->NextColour() == swap2::EColour::Black;
        if (m_swap2->ProgramActs())
            t.score = m_engine.Running() ? Tr("Думаю…") : Tr("Ход программы");
        else if (bChoice)
            t.score = bHuman ? (bGreenActs ? Tr("Выбор зелёных") : Tr("Выбор синих")) : Tr("Ваш выбор");
        else if (bHuman)
            t.score = bGreenActs ? (bBlack ? Tr("Зелёные: чёрный шар") : Tr("Зелёные: белый шар"))
                                 : (bBlack ? Tr("Синие: чёрный шар") : Tr("Синие: белый шар"));
        else
            t.score = bBlack ? Tr("Ваш шар: чёрный") : Tr("Ваш шар: белый");
        // Until the choice, black is the opening's first player's.
        t.totals = Swap2BallIsPlayer(swap2::EColour::Black) ? Tr("Свап2: чёрные пока зелёные")
                                                            : Tr("Свап2: чёрные пока синие");
        return;
    }
    const bool bGreen = m_game.m_field.m_bPlayerToMove != 0;
    t.score = bHuman               ? (bGreen ? Tr("Ход зелёных") : Tr("Ход синих"))
              : bGreen             ? Tr("Ваш ход")
              : m_engine.Running() ? Tr("Думаю…")
                                   : Tr("Ход программы");
    // The balls are green and blue: under renju, and after swap2's choice, whose are black
    // matters to every move; the board's size shows on the board itself.
    if (FreeRule() == search::Rule::Renju || m_swap2) {
        const std::string rule = players::RuleName(m_nFreeRule);
        t.totals = m_bFreeOtherFirst ? platform::TrFormat("Правила: %s,  чёрные — синие", rule)
                                     : platform::TrFormat("Правила: %s,  чёрные — зелёные", rule);
    }
}
