// Players: registry files, registration and login, series and ratings, unfinished games.
#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "app/BoardDlg.h"
#include "platform/File.h"
#include "platform/Tr.h"
#include "players/Journal.h"
#include "players/Password.h"
#include "players/PlayerDialogs.h"
#include "players/Ratings.h"
#include "players/Registry.h"
#include "players/Unfinished.h"
#include "windows/FirstGameDlg.h"

namespace {

constexpr const char* kCaption = "Kelmora";

void Warn(CBoardDlg& dlg, const std::string& text) { dlg.MessageBox(text, kCaption, MB_OK | MB_ICONWARNING); }

enum PlayerFile { kResults, kNames, kCodes, kPlayers, kRatings };

// A slow step (the password's hash, the files' writing) run while the window paints and says
// what it does; bClosing tells that the window was asked to close meanwhile.
struct CBusy {
    std::string status;
    bool bClosing = false;
};

void RunBusy(CBoardDlg& dlg, CBusy& busy, const std::function<void()>& work) {
    if (dlg.Host() == nullptr)
        work();
    else if (dlg.Host()->RunBusy(work, busy.status))
        busy.bClosing = true;
}

// Writes the named player files, and removes the given files, as one change. A change that
// did not happen is reported as what it was (or, given pReason, why is kept there for the
// caller to report); false then, and the caller goes back to what the files hold.
bool SavePlayerChange(CBoardDlg& dlg, std::initializer_list<PlayerFile> files, const std::string& whatFailed,
                      std::vector<std::string> removals = {}, std::string* pReason = nullptr,
                      players::CFileChange change = {}, players::CChangeResult* pResult = nullptr,
                      CBusy* pBusy = nullptr) {
    for (PlayerFile f : files) switch (f) {
            case kResults:
                change.writes.push_back({players::kResultsFile, players::EncodeResults(dlg.m_aResults)});
                break;
            case kNames: change.writes.push_back({players::kNamesFile, players::EncodeStrings(dlg.m_aNames)}); break;
            case kCodes: change.writes.push_back({players::kCodesFile, players::EncodeStrings(dlg.m_aCodes)}); break;
            case kPlayers:
                change.writes.push_back({players::kPlayersFile, players::EncodeStrings(dlg.m_aPlayers)});
                break;
            case kRatings:
                change.writes.push_back({players::kRatingsFile, players::EncodeRatings(dlg.m_aRatings)});
                break;
        }
    change.removals = std::move(removals);
    players::CChangeResult result;
    if (pBusy != nullptr)
        RunBusy(dlg, *pBusy, [&] { result = players::CommitChange(change); });
    else
        result = players::CommitChange(change);
    if (pResult != nullptr) *pResult = result;
    for (const auto& note : players::ChangeNotes(result, platform::Tr("Файлы игроков записаны"))) Warn(dlg, note);
    if (!result.bSaved) {
        if (pReason != nullptr)
            *pReason = players::ChangeFailedReason(result);
        else
            Warn(dlg, whatFailed + ": " + players::ChangeFailedReason(result) + ".");
        return false;
    }
    if (result.bPending) Warn(dlg, players::ChangePendingMessage(result.nError));
    return true;
}

bool IsRegistered(const CBoardDlg& dlg, const std::string& login) {
    return std::find(dlg.m_aNames.begin(), dlg.m_aNames.end(), login) != dlg.m_aNames.end();
}

// Registration; the panel button passes its rectangle to be repainted at the right moments.
void Register(CBoardDlg& dlg, const CRect* button) {
    // An ended free game gives the board back to the rated one.
    if (dlg.m_bFree && !dlg.m_game.m_bRunning) dlg.LeaveFreeGame();
    if (dlg.m_game.m_bRunning) {
        Warn(dlg, platform::Tr("Доиграйте, пожалуйста!"));
        if (button != nullptr) dlg.InvalidateRect(*button, true);
        return;
    }
    if (dlg.Host() == nullptr || dlg.m_bIntroducing) return;
    CNewbieDlg newbie;
    if (newbie.DoModal(*dlg.Host()) != IDOK) return;
    if (IsRegistered(dlg, newbie.m_strLogin)) {
        Warn(dlg, platform::Tr("Измените логин, пожалуйста!"));
        return;
    }
    if (newbie.m_strLogin.empty()) {
        Warn(dlg, platform::Tr("Необходимо ввести свой логин!"));
        return;
    }
    // The hash takes a second or more: the window paints meanwhile, and one registration at a
    // time is under way.
    dlg.m_bIntroducing = true;
    struct CDone {
        CBoardDlg& dlg;
        ~CDone() { dlg.m_bIntroducing = false; }
    } done{dlg};
    CBusy busy{platform::Tr("Регистрация…")};
    std::optional<std::string> code;
    const players::CPasswordCost cost = dlg.m_passwordCost;
    RunBusy(dlg, busy, [&] { code = players::HashPassword(newbie.m_strPassword, cost); });
    newbie.m_strPassword.clear();
    if (!code) {
        Warn(dlg, platform::Tr("Не удалось сохранить пароль: попробуйте ещё раз."));
        return;
    }
    players::CPlayerRegistry before = dlg.Registry();
    const std::string nameBefore = dlg.m_strName;
    const int playerBefore = dlg.m_nPlayer;
    const int32_t levelBefore = dlg.m_game.m_nLevel;
    dlg.m_strName = newbie.m_strLogin;
    dlg.m_aNames.push_back(newbie.m_strLogin);
    dlg.m_aCodes.push_back(*code);
    dlg.m_aPlayers.push_back(newbie.m_strLogin);
    dlg.m_aRatings.push_back(0);
    CPlayerResults results;
    results.m_nRatingRow = static_cast<int32_t>(dlg.m_aPlayers.size()) - 1;
    dlg.m_aResults.push_back(results);
    dlg.m_nPlayer = static_cast<int>(dlg.m_aNames.size()) - 1;
    dlg.m_game.m_nLevel = 0;
    if (!SavePlayerChange(dlg, {kResults, kNames, kCodes, kPlayers, kRatings}, platform::Tr("Регистрация не сохранена"),
                          {}, nullptr, {}, nullptr, &busy)) {
        // Not registered after all: everything as the files hold it.
        dlg.SetRegistry(std::move(before));
        dlg.m_strName = nameBefore;
        dlg.m_nPlayer = playerBefore;
        dlg.m_game.m_nLevel = levelBefore;
        if (button != nullptr) dlg.InvalidateRect(*button, true);
        return;
    }
    if (button != nullptr) dlg.InvalidateRect(*button, true);
    dlg.StartNewGame();
    // How to play, for the newcomer; not when the window is about to close.
    if (!busy.bClosing) CFirstGameDlg::ShowAfterRegistration(dlg);
}

void Login(CBoardDlg& dlg, bool bFromButton) {
    if (dlg.m_bFree && !dlg.m_game.m_bRunning) dlg.LeaveFreeGame();
    if (dlg.m_game.m_bRunning) {
        // The panel button's text has always lacked the exclamation mark.
        Warn(dlg, bFromButton ? platform::Tr("Доиграйте, пожалуйста") : platform::Tr("Доиграйте, пожалуйста!"));
        return;
    }
    if (dlg.Host() == nullptr || dlg.m_bIntroducing) return;
    CVeteranDlg veteran;
    if (veteran.DoModal(*dlg.Host()) != IDOK) return;
    // The password's check takes as long as its hash: the window paints meanwhile.
    dlg.m_bIntroducing = true;
    struct CDone {
        CBoardDlg& dlg;
        ~CDone() { dlg.m_bIntroducing = false; }
    } done{dlg};
    CBusy busy{platform::Tr("Вход…")};
    // Only the first entry of a login is ever tried: one password check per attempt, however
    // many copies of the name a file holds.
    int found = -1;
    const auto entry = std::find(dlg.m_aNames.begin(), dlg.m_aNames.end(), veteran.m_strLogin);
    const auto i = static_cast<size_t>(entry - dlg.m_aNames.begin());
    if (entry != dlg.m_aNames.end() && i < dlg.m_aCodes.size() && i < dlg.m_aResults.size()) {
        const std::string stored = dlg.m_aCodes[i];
        bool matches = false;
        RunBusy(dlg, busy, [&] { matches = players::PasswordMatches(stored, veteran.m_strPassword); });
        if (matches) found = static_cast<int>(i);
    }
    if (found < 0) {
        veteran.m_strPassword.clear();
        Warn(dlg, platform::Tr("Ошибка в данных. Повторите ввод!"));
        return;
    }
    dlg.m_strName = veteran.m_strLogin;
    dlg.m_nPlayer = found;
    dlg.m_game.m_nLevel = dlg.m_aResults[found].m_nGrade + 1;
    if (players::IsPlainTextCode(dlg.m_aCodes[found])) {
        // An older file's plain-text password gives way to its hashed form.
        std::optional<std::string> code;
        const players::CPasswordCost cost = dlg.m_passwordCost;
        RunBusy(dlg, busy, [&] { code = players::HashPassword(veteran.m_strPassword, cost); });
        if (code) {
            const std::string plain = dlg.m_aCodes[found];
            dlg.m_aCodes[found] = *code;
            // The login goes on with the password as the file still holds it.
            if (!SavePlayerChange(dlg, {kCodes}, platform::Tr("Пароль не переведён в защищённую форму")))
                dlg.m_aCodes[found] = plain;
        }
    }
    veteran.m_strPassword.clear();
    dlg.LoadUnfinishedGame();
    if (dlg.m_game.m_bRunning) {
        dlg.InvalidateRect(dlg.m_rcBoard, true);
        dlg.InvalidateRect(dlg.m_rcStatus, true);
        dlg.InvalidateRect(dlg.m_rcTable, true);
    } else {
        dlg.StartNewGame();
    }
}

void ScrollUp(CBoardDlg& dlg) {
    dlg.m_bFollowPlayer = 0;
    if (dlg.m_nTableTop > 0) {
        --dlg.m_nTableTop;
        dlg.InvalidateRect(dlg.m_rcTable, true);
    }
    dlg.InvalidateRect(dlg.m_rcUp, true);
}

void ScrollDown(CBoardDlg& dlg) {
    dlg.m_bFollowPlayer = 0;
    if (dlg.m_nTableTop < static_cast<int>(dlg.m_aPlayers.size()) - 15) {
        ++dlg.m_nTableTop;
        dlg.InvalidateRect(dlg.m_rcTable, true);
    }
    dlg.InvalidateRect(dlg.m_rcDown, true);
}

}  // namespace

players::CPlayerRegistry CBoardDlg::Registry() const {
    return {m_aResults, m_aNames, m_aCodes, m_aPlayers, m_aRatings};
}

void CBoardDlg::SetRegistry(players::CPlayerRegistry&& reg) {
    m_aResults = std::move(reg.results);
    m_aNames = std::move(reg.names);
    m_aCodes = std::move(reg.codes);
    m_aPlayers = std::move(reg.players);
    m_aRatings = std::move(reg.ratings);
}

void CBoardDlg::LoadPlayerFiles() {
    players::CPlayerRegistry reg;
    const players::CRegistryLoad load = players::LoadOrCreateRegistry(reg);
    SetRegistry(std::move(reg));
    m_saved = {};
    m_strName = m_aNames.front();
    m_nPlayer = 0;
    for (const auto& text : players::RegistryLoadMessages(load)) Warn(*this, text);
    // Only now that the reset has been reported may its journal go.
    if (load.bFinish) players::FinishChange();
}

void CBoardDlg::OnClose() {
    if (m_bOtherCopy) {
        // A copy that found the folder taken has nothing of its own to keep.
        CDialog::OnClose();
        return;
    }
    if (m_bFree) {
        // The free game is kept in its own file; the rated game's file stays as it is.
        if (!CloseKeepsFreeGame()) return;
    } else if (m_game.m_bRunning && m_nPlayer != 0) {
        if (!CloseKeepsGame()) return;
    } else if (!BookingHoldsGame(m_nPlayer)) {
        DeleteUnfinishedGame();
    }
    if (!CloseKeepsBooking()) return;
    if (!platform::FileExists(players::kResultsFile))
        SavePlayerChange(*this, {kResults}, platform::TrFormat("Файл %s не записан", players::kResultsFile));
    CDialog::OnClose();
}

namespace {

// "<what>: <reason>." and the three ways on from a failed save at the close.
int AskAtClose(CBoardDlg& dlg, const std::string& what, const std::string& reason, const std::string& lost) {
    using platform::Tr;
    const std::string text = what + ": " + reason + ". " + lost;
    return dlg.AskChoice(text, kCaption, {Tr("Повторить"), Tr("Закрыть без сохранения"), Tr("Вернуться к игре")});
}

}  // namespace

bool CBoardDlg::CloseKeepsGame() {
    using platform::Tr;
    // Nothing failed: one save, as always; a failure now is asked about like an earlier one.
    const players::CChangeResult result = WriteRunningGame();
    if (result.bSaved) {
        if (result.bUnconfirmed && !m_bSaveFailShown)
            Warn(*this, players::UnconfirmedMessage(
                            platform::Tr("Игра записана в файл ") + players::UnfinishedPath(m_nPlayer), result.nError));
        return true;
    }
    for (;;) {
        // An earlier save of this game may still be there: then only the moves after it are lost.
        const bool bOlder = platform::FileExists(players::UnfinishedPath(m_nPlayer)) && !BookingHoldsGame(m_nPlayer);
        const int answer = AskAtClose(*this, Tr("Игра не сохранена"), m_strSaveReason,
                                      bOlder ? Tr("Если закрыть без сохранения, последние ходы будут потеряны.")
                                             : Tr("Если закрыть без сохранения, игра будет потеряна."));
        if (answer == 1) return true;
        if (answer != 0) return false;
        if (TrySaveGame()) return true;
    }
}

bool CBoardDlg::CloseKeepsBooking() {
    using platform::Tr;
    if (BookPendingGames(true)) return true;
    for (;;) {
        // Closed without it, the game stays saved, so that it is never neither booked nor kept.
        bool bKept = false;
        for (const auto& b : m_bookings)
            bKept = bKept || (b.bRemovesGame && platform::FileExists(players::UnfinishedPath(b.nPlayer)));
        const int answer = AskAtClose(
            *this, Tr("Результат игры не сохранён"), m_strBookingReason,
            bKept ? Tr("Если закрыть без него, игра останется сохранённой и продолжится при следующем входе.")
                  : Tr("Если закрыть без него, результат игры будет потерян."));
        if (answer == 1) return true;
        if (answer != 0) return false;
        if (BookPendingGames(true)) return true;
    }
}

void CBoardDlg::OnLButtonUp(unsigned flags, CPoint point) {
    if (m_rcUp.PtInRect(point)) {
        m_bUpPressed = 0;
        ScrollUp(*this);
    }
    if (m_rcDown.PtInRect(point)) {
        m_bDownPressed = 0;
        ScrollDown(*this);
    }
    if (m_rcNewbie.PtInRect(point)) {
        m_abButtonPressed[0] = 0;
        Register(*this, &m_rcNewbie);
    }
    if (m_rcVeteran.PtInRect(point)) {
        m_abButtonPressed[1] = 0;
        Login(*this, true);
        InvalidateRect(m_rcVeteran, true);
    }
    if (m_rcPoints.PtInRect(point)) {
        m_abButtonPressed[2] = 0;
        m_bShowTable = !m_bShowTable;
        InvalidateTable();
        InvalidateRect(m_rcPoints, true);
    }
    if (m_rcGame.PtInRect(point)) {
        m_abButtonPressed[3] = 0;
        if (m_bFree)
            OnNewFromFreeGame();
        else if (m_bGreeting)
            Warn(*this, platform::Tr("Представьтесь, пожалуйста!"));
        else if (m_game.m_bRunning)
            Warn(*this, platform::Tr("Доиграйте, пожалуйста!"));
        else
            StartNewGame();
        InvalidateRect(m_rcGame, true);
    }
    CDialog::OnLButtonUp(flags, point);
}

void CBoardDlg::OnVeteran() { Login(*this, false); }

void CBoardDlg::OnNewbie() { Register(*this, nullptr); }

void CBoardDlg::OnResults() {
    m_bShowTable = !m_bShowTable;
    InvalidateTable();
}

void CBoardDlg::InvalidateTable() {
    // A near-square greeting without the table has spread over its place: the whole window
    // changes its shape.
    if (m_bWideGreeting)
        Invalidate(true);
    else
        InvalidateRect(m_rcTable, true);
}

void CBoardDlg::AddGame(bool bWon) { AddGameFor(m_nPlayer, m_game.m_nLevel, bWon); }

void CBoardDlg::AddGameFor(int nPlayer, int nLevel, bool bWon) {
    // The game goes to the player's record and, for a logged-in player, to the totals by the
    // level the game was played at.
    const int level = std::clamp(nLevel, 0, 5);
    CPlayerResults& totals = m_aResults[0];
    if (nPlayer != 0) ++totals.m_aGames[level][bWon ? 0 : 1];
    const bool bSeriesEnded = m_aResults[nPlayer].AddGame(bWon);
    if (bSeriesEnded && nPlayer != 0) {
        ++totals.m_aSeries[level][0];
        ++totals.m_aSeries[level][bWon ? 1 : 2];
    }
}

void CBoardDlg::RecordGameResult(bool bWon) {
    if (m_bSaveFailed) {
        m_bSaveFailed = false;
        InvalidateRect(m_rcStatus, true);
    }
    if (m_nPlayer == 0) {  // nobody's game: no record to book it in
        DeleteUnfinishedGame();
        return;
    }
    // Older bookings that still wait go first: the files take the games in their order. The
    // history takes the game with its booking, in the same change: never a game that is not
    // booked, and never one twice.
    CPendingBooking booking{m_nPlayer, m_game.m_nLevel, bWon};
    booking.kept = FinishedGame(bWon ? players::EGameResult::Won : players::EGameResult::Lost, m_game.m_nLevel);
    m_bookings.push_back(std::move(booking));
    BookPendingGames(false);
    m_game.m_nLevel = m_aResults[m_nPlayer].m_nGrade + 1;
}

bool CBoardDlg::BookingHoldsGame(int nPlayer) const {
    for (const auto& b : m_bookings)
        if (b.nPlayer == nPlayer && b.bRemovesGame) return true;
    return false;
}

bool CBoardDlg::BookPendingGames(bool bQuiet) {
    while (!m_bookings.empty()) {
        const CPendingBooking b = m_bookings.front();
        if (b.nPlayer <= 0 || b.nPlayer >= static_cast<int>(m_aResults.size())) {
            m_bookings.erase(m_bookings.begin());
            continue;
        }
        // The booking and the end of the saved game are one change: a resumable game is never
        // also booked, and a booked game never comes back.
        players::CPlayerRegistry before = Registry();
        AddGameFor(b.nPlayer, b.nLevel, b.bWon);
        UpdateRatingsFor(b.nPlayer, b.bWon);
        std::vector<std::string> removals;
        players::CFileChange extra;
        if (b.bRemovesGame) {
            removals.push_back(players::UnfinishedPath(b.nPlayer));
            if (m_saved.nPlayer == b.nPlayer)
                extra.knownPrints.emplace_back(removals.back(), players::Fingerprint(m_saved.bytes));
        }
        // The game goes to the history in the same change: whatever the history needs first (a
        // damaged file kept aside, a fresh file) is part of it too.
        const std::string historyPath = players::HistoryPath(b.nPlayer);
        players::CHistoryAppend plan;
        bool bKeeps = false;
        // An earlier change still in its journal may add to the history too: it goes first, so
        // that the plan sees the file as it will be.
        if (b.kept && platform::FileExists(players::kJournalFile))
            for (const auto& note : players::ChangeNotes(players::CommitChange({}), {})) Warn(*this, note);
        if (b.kept) {
            bKeeps = players::PlanHistoryAppend(historyPath, m_aNames[b.nPlayer], *b.kept, plan);
            if (!bKeeps) {
                // No name left to keep the file under: the booking goes on without it, and says so.
                TellHistoryFailed(EEXIST);
                m_bookings.front().kept.reset();
            } else {
                if (!plan.strKeepAs.empty()) extra.keepAside.emplace_back(historyPath, plan.strKeepAs);
                if (plan.bWhole)
                    extra.writes.push_back({historyPath, plan.whole});
                else
                    extra.appends.push_back({historyPath, plan.record, plan.nAt});
            }
        }
        std::string reason;
        players::CChangeResult result;
        if (!SavePlayerChange(*this, {kPlayers, kRatings, kResults}, platform::Tr("Результат игры не сохранён"),
                              removals, &reason, std::move(extra), &result)) {
            SetRegistry(std::move(before));
            m_strBookingReason = reason;
            if (!bQuiet) Warn(*this, platform::TrFormat("Результат игры не сохранён: %s.", reason));
            InvalidateRect(m_rcStatus, true);
            return false;
        }
        if (b.bRemovesGame && m_saved.nPlayer == b.nPlayer) m_saved = {};
        if (bKeeps) {
            TellHistory(plan, b.nPlayer);
            // A change left pending adds the record when it is completed; the next plan reads the file.
            if (!result.bPending) players::NoteHistoryWritten(historyPath, plan);
        }
        m_bookings.erase(m_bookings.begin());
        InvalidateRect(m_rcStatus, true);
        InvalidateRect(m_rcTable, true);
    }
    return true;
}

// Moves the player's row; RecordGameResult writes it with the rest of the booking.
void CBoardDlg::UpdateRatings(bool bWon) { UpdateRatingsFor(m_nPlayer, bWon); }

void CBoardDlg::UpdateRatingsFor(int nPlayer, bool bWon) {
    const CPlayerResults& r = m_aResults[nPlayer];
    players::MoveRatingRow(m_aPlayers, m_aRatings, r.m_nRatingRow, m_aNames[nPlayer], r.m_nTotalPoints, bWon);
    players::RefreshRatingRows(m_aNames, m_aPlayers, m_aResults);
}

void CBoardDlg::SaveUnfinishedGame() {
    const players::CChangeResult result = WriteRunningGame();
    if ((result.bSaved && !result.bUnconfirmed) || m_bSaveFailShown) return;
    // Once per game; every later move tries again, and the status box shows a failure meanwhile.
    m_bSaveFailShown = true;
    const std::string path = players::UnfinishedPath(m_nPlayer);
    if (result.bSaved)
        Warn(*this, players::UnconfirmedMessage(platform::TrFormat("Игра записана в файл %s", path), result.nError));
    else
        Warn(*this, platform::TrFormat("Игра не сохранена в файл %s: %s.", path, m_strSaveReason));
}

players::CChangeResult CBoardDlg::WriteRunningGame() {
    players::CFileChange change;
    change.writes.push_back({players::UnfinishedPath(m_nPlayer), players::EncodeGame(m_game)});
    const players::CChangeResult result = players::CommitChange(change);
    if (!result.strDropped.empty()) Warn(*this, result.strDropped);
    for (const auto& kept : result.movedAside) Warn(*this, players::MovedAsideMessage(kept));
    if (result.bSaved) {
        m_saved = {m_nPlayer, std::move(change.writes.front().bytes)};
        // The file now holds this game: a booking still waiting must leave it.
        for (auto& b : m_bookings)
            if (b.nPlayer == m_nPlayer) b.bRemovesGame = false;
    } else {
        if (m_saved.nPlayer == m_nPlayer) m_saved = {};
        m_strSaveReason = players::ChangeFailedReason(result);
    }
    if (m_bSaveFailed == result.bSaved) {
        m_bSaveFailed = !result.bSaved;
        InvalidateRect(m_rcStatus, true);
    }
    return result;
}

void CBoardDlg::DeleteUnfinishedGame() {
    const std::string path = players::UnfinishedPath(m_nPlayer);
    if (m_saved.nPlayer == m_nPlayer) m_saved = {};
    if (!platform::FileExists(path)) return;
    players::CFileChange change;
    change.removals.push_back(path);
    if (!players::CommitChange(change).bSaved)
        Warn(*this, platform::TrFormat("Не удалось удалить файл %s: прерванная игра может вернуться.", path));
}

bool CBoardDlg::LoadUnfinishedGame() {
    // A game whose booking failed is booked now; if it still cannot be, it is played on instead,
    // never both.
    if (!BookPendingGames(true))
        std::erase_if(m_bookings, [&](const CPendingBooking& b) { return b.nPlayer == m_nPlayer && b.bRemovesGame; });
    const std::string path = players::UnfinishedPath(m_nPlayer);
    if (m_saved.nPlayer == m_nPlayer) m_saved = {};
    CGame game;
    // A booked game whose removal is held is not resumed.
    if (players::CurrentPath(path).empty()) return false;
    switch (players::ReadGameFile(path, game)) {
        case players::FileState::Missing: return false;
        case players::FileState::Damaged: {
            // As if no game had been saved; the file is kept for whoever wants to look at it.
            const std::string kept = players::KeepAside(path, players::kDamagedSuffix);
            Warn(*this, kept.empty()
                            ? platform::TrFormat("Файл %s повреждён; прерванная игра не продолжена.", path)
                            : platform::TrFormat("Файл %s повреждён и сохранён как %s; прерванная игра не продолжена.",
                                                 path, kept));
            return false;
        }
        case players::FileState::Loaded: break;
    }
    // The file stays until the next save replaces it or the game ends: a crash before the next
    // move must not lose the game.
    m_game = std::move(game);
    m_bSaveFailShown = false;
    m_bSaveFailed = false;
    // The times of the balls before the break are not known.
    m_anBallTimes.assign(m_game.m_aPlayerMoves.size() + m_game.m_aProgramMoves.size(), 0);
    m_nGameStartMs = m_clockMs ? m_clockMs() : 0;
    m_nSize = m_game.m_nSize;
    m_bGreeting = 0;
    m_bWon = m_bLost = m_bDraw = 0;
    m_nLastX = m_nLastY = m_nPrevX = m_nPrevY = -1;
    for (int k = 0; k < 4; ++k) m_anFiveX[k] = m_anFiveY[k] = -1;
    // The rated game has no forbidden points, whatever game the board showed before it.
    m_aForbidden.clear();
    m_strNotice.clear();
    ++m_nAccGame;
    Invalidate(true);
    return true;
}
