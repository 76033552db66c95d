/*
 * Brings the main window up and routes its menu commands. Start-up goes in a fixed order: the
 * stored language, the lock on the data folder, the reset of layout and game fields, the player
 * files and last a free game left running. A refused lock ends it before the player files are
 * read. From then on OnCommand passes menu ids to their handlers, while IsCommandEnabled and
 * IsCommandChecked derive the menu's look from the window's current state. The language and the
 * immediate answer are stored in the host's profile, when there is one.
 */
#include "app/BoardDlg.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/File.h"
#include "platform/Random.h"
#include "platform/SysError.h"
#include "platform/Tr.h"
#include "players/Registry.h"
#include "players/Unfinished.h"
#include "resources/Resources.h"

namespace {
constexpr const char* kAnswerAtOnceKey = "AnswerAtOnce";
constexpr const char* kLanguageKey = "Language";  // 0 the system's, 1 Russian, 2 English

// Anything but the Russian and English ids gives System, so callers must pass language ids only.
platform::Language LanguageOf(int command) {
    switch (command) {
        case res::ID_LANG_RUSSIAN: return platform::Language::Russian;
        case res::ID_LANG_ENGLISH: return platform::Language::English;
        default: return platform::Language::System;
    }
}
}  // namespace

CBoardDlg::CBoardDlg() : CDialog(res::IDD_BOARD), m_hIcon(res::IDI_WINDOW) {
    // A steady clock has no calendar meaning but does not jump when the system time is set, so
    // differences between two readings hold; dates need the second clock below.
    m_clockMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    m_clockDate = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

bool CBoardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The system menu's About item and the window icon are the host's (it reads the string
    // table and the icon id from resources).

    // The language first: every message from here on is in it.
    if (Host() != nullptr && Host()->Profile() != nullptr) {
        // The stored number is cast straight to the enum, as OnLanguage wrote it. A value outside
        // 0 to 2 is ignored and leaves the current language, and the menus are rebuilt only when
        // the choice differs.
        const int lang = Host()->Profile()->GetProfileInt(kLanguageKey, 0);
        if (lang >= 0 && lang <= 2 && static_cast<platform::Language>(lang) != platform::LanguageChoice()) {
            platform::SetLanguage(static_cast<platform::Language>(lang));
            Host()->Retranslate();
        }
    }

    // The folder has to exist before it can be locked, as on a first start.
    if (!platform::DirectoryExists(players::kDataFolder)) platform::CreateDirectory(players::kDataFolder);
    const auto lock = m_dataLock.Acquire(players::kDataFolder);
    // Taken right after Acquire, before another file call can replace the error.
    const int lockError = platform::LastFileError();
    // A file system without locks at all cannot tell two copies apart: said once, and the game
    // goes on. Any other refusal ends this copy before it reads or writes a file.
    const bool bNoLocks =
        lock == platform::CFolderLock::Result::Failed && (lockError == ENOLCK || lockError == EOPNOTSUPP);
    // This copy still needs a registry in memory, so it gets the first-run one instead of the
    // files; front() relies on that registry holding at least one name. Returning here skips
    // LoadPlayerFiles and everything after it.
    if (lock != platform::CFolderLock::Result::Locked && !bNoLocks) {
        m_bOtherCopy = true;
        SetRegistry(players::FirstRunRegistry());
        m_strName = m_aNames.front();
        const std::string text =
            lock == platform::CFolderLock::Result::Busy
                ? std::string(platform::Tr("Kelmora уже запущена с этой папкой данных; вторая копия закрывается."))
                : platform::TrFormat(
                      "Не удалось заблокировать папку данных %s (%s); Kelmora закрывается, ничего не "
                      "записав.",
                      players::kDataFolder, platform::FolderLockReason(lockError, players::kDataFolder));
        MessageBox(text, "Kelmora", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return true;
    }
    if (bNoLocks)
        MessageBox(platform::TrFormat("Файловая система папки данных %s не поддерживает блокировки: не запускайте "
                                      "вторую копию Kelmora с этой папкой.",
                                      players::kDataFolder),
                   "Kelmora", MB_OK | MB_ICONWARNING);

    // The window and the game each keep the board size, and the two must agree.
    m_nSize = 17;
    m_game.m_nSize = 17;
    m_nTableTop = 0;
    m_bFollowPlayer = 0;

    // Painting computes these rectangles; until the first paint they are empty and contain no
    // point.
    for (CRect* rc : {&m_rcUp, &m_rcDown, &m_rcGamePanel, &m_rcTablePanel, &m_rcStatus, &m_rcPlayerLine, &m_rcGreeting,
                      &m_rcScoreLine, &m_rcScore, &m_rcNewbie, &m_rcVeteran, &m_rcPoints, &m_rcGame})
        rc->SetRectEmpty();
    for (int k = 0; k < 15; ++k) {
        m_arcRowName[k].SetRectEmpty();
        m_arcRowPoints[k].SetRectEmpty();
    }
    for (int k = 0; k < 4; ++k) m_abButtonHot[k] = m_abButtonPressed[k] = 0;
    m_bUpPressed = m_bDownPressed = 0;

    m_rcBoard.SetRectEmpty();
    m_rcCredits.SetRectEmpty();
    m_bGreeting = 1;
    m_bShowTable = 0;
    m_bWon = m_bLost = m_bDraw = 0;

    m_aResults.clear();
    m_aNames.clear();
    m_aCodes.clear();
    m_aPlayers.clear();
    m_aRatings.clear();

    LoadPlayerFiles();

    m_nMoveX = m_nMoveY = 0;
    // Cell 0, 0 is a real point, so -1 stands for no ball: it equals no cell's coordinates.
    m_nLastX = m_nLastY = m_nPrevX = m_nPrevY = -1;
    for (int k = 0; k < 4; ++k) m_anFiveX[k] = m_anFiveY[k] = -1;

    m_bCursor = 0;
    // The middle cell: 17 / 2 = 8 in the range 0 to 16, the point AccPointName calls I9.
    m_nCursorX = m_nCursorY = m_nSize / 2;
    // Off at the first start; the user's choice after that.
    m_bAnswerAtOnce = Host() != nullptr && Host()->Profile() != nullptr
                          ? (Host()->Profile()->GetProfileInt(kAnswerAtOnceKey, 0) != 0 ? 1 : 0)
                          : 0;

    platform::Srand(static_cast<uint32_t>(std::time(nullptr)));
    // The free game comes after the resets above, which would otherwise wipe the board state it
    // brings back.
    LoadFreeSetup();
    // A free game the last close left running comes back before anyone has logged in.
    ResumeFreeGame();
    return true;
}

// The layout depends on the client size and is worked out in painting, so the whole window is
// repainted.
void CBoardDlg::OnSize(int /*type*/, int /*cx*/, int /*cy*/) { Invalidate(true); }

void CBoardDlg::OnSysCommand(unsigned id) {
    // The system uses the low four bits of a system command id itself, so they are masked off
    // before the comparison.
    if ((id & 0xFFF0u) == static_cast<unsigned>(res::IDM_ABOUTBOX)) OnAbout();
}

// True means the id is known, even when its action was passed over; false is left for ids not
// listed here.
bool CBoardDlg::OnCommand(int id) {
    switch (id) {
        case res::ID_FILE_EXIT: OnExit(); return true;
        case res::ID_GAME_NEW: OnNewGame(); return true;
        case res::ID_SIZE_13: OnSize13(); return true;
        case res::ID_SIZE_17: OnSize17(); return true;
        case res::ID_SIZE_21: OnSize21(); return true;
        case res::ID_GAME_RESULTS: OnResults(); return true;
        case res::ID_GAME_VETERAN: OnVeteran(); return true;
        case res::ID_GAME_NEWBIE: OnNewbie(); return true;
        case res::ID_HELP_RULES: OnRules(); return true;
        case res::ID_HELP_ABOUT: OnAbout(); return true;
        case res::ID_HELP_KEYS: OnKeys(); return true;
        case res::ID_GAME_STATS: OnStatistics(); return true;
        case res::ID_OPTIONS_ANSWER: OnAnswerAtOnce(); return true;
        case res::ID_GAME_HINT: OnHint(); return true;
        case res::ID_GAME_FREE: OnFreeGame(); return true;
        case res::ID_GAME_UNDO: OnTakeBack(); return true;
        case res::ID_GAME_REDO: OnRedo(); return true;
        case res::ID_LANG_RUSSIAN:
        case res::ID_LANG_ENGLISH:
        case res::ID_LANG_SYSTEM: OnLanguage(LanguageOf(id)); return true;
        case res::ID_GAME_HISTORY: OnGameHistory(); return true;
        case res::ID_FILE_OPEN_GAME: OnOpenGame(); return true;
        // The rated game's file never holds a free game, nor is it taken up over one.
        case players::kCmdSaveUnfinished:
            if (!m_bFree) SaveUnfinishedGame();
            return true;
        case players::kCmdLoadUnfinished:
            if (!m_bFree) LoadUnfinishedGame();
            return true;
        default: return false;
    }
}

bool CBoardDlg::IsCommandEnabled(int id) const {
    switch (id) {
        // The free game chose its own board.
        case res::ID_SIZE_13: return m_nSize != 13 && !m_bFree;
        case res::ID_SIZE_17: return m_nSize != 17 && !m_bFree;
        case res::ID_SIZE_21: return m_nSize != 21 && !m_bFree;
        case res::ID_GAME_UNDO: return CanTakeBack();
        case res::ID_GAME_REDO: return CanRedo();
        case res::ID_GAME_STATS:
        // Place 0 has neither statistics nor history. The upper bound keeps the player's place
        // inside m_aResults, and the cast keeps the comparison signed.
        case res::ID_GAME_HISTORY: return m_nPlayer != 0 && m_nPlayer < static_cast<int>(m_aResults.size());
        default: return true;
    }
}

// Gives 1 for checked, 0 for unchecked and -1 for an item that carries no check mark. With Russian
// chosen, its item gives 1 and the other two language items 0.
int CBoardDlg::IsCommandChecked(int id) const {
    switch (id) {
        case res::ID_OPTIONS_ANSWER: return m_bAnswerAtOnce;
        case res::ID_LANG_RUSSIAN:
        case res::ID_LANG_ENGLISH:
        case res::ID_LANG_SYSTEM: return LanguageOf(id) == platform::LanguageChoice() ? 1 : 0;
        default: return -1;
    }
}

void CBoardDlg::OnLanguage(platform::Language choice) {
    // Set before the host is asked for, so the choice holds for this run even where it cannot be
    // stored.
    platform::SetLanguage(choice);
    if (Host() == nullptr) return;
    if (Host()->Profile() != nullptr) Host()->Profile()->WriteProfileInt(kLanguageKey, static_cast<int>(choice));
    Host()->Retranslate();
    Invalidate(true);
}

void CBoardDlg::OnAnswerAtOnce() {
    // Kept at exactly 0 or 1, because IsCommandChecked returns the field itself as the check
    // state.
    m_bAnswerAtOnce = m_bAnswerAtOnce ? 0 : 1;
    if (Host() != nullptr && Host()->Profile() != nullptr)
        Host()->Profile()->WriteProfileInt(kAnswerAtOnceKey, m_bAnswerAtOnce);
}

void CBoardDlg::InvalidateCell(int x, int y) {
    // Callers may pass -1 for a cell that is not set; the storage test stops it before Cell is
    // indexed.
    if (InStorage(x, y)) InvalidateRect(m_game.Cell(x, y).m_rect, true);
}
