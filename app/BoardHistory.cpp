// The player's finished games: kept when a game ends, listed in the replay window, and games
// read from record files. Beside the described game: nothing here is written without a
// logged-in player, and the player files and "Unfinished N" never change for it.
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "app/BoardDlg.h"
#include "platform/File.h"
#include "platform/FileChooser.h"
#include "platform/Tr.h"
#include "players/History.h"
#include "players/Journal.h"
#include "players/Psq.h"
#include "resources/Resources.h"
#include "windows/ReplayDlg.h"

namespace {
// Turns a finished board into a stored record and appends it to the current player's history, or
// loads records back and hands them to the replay dialog. A finished game passes from FinishedGame
// through KeepGameInHistory to players::AppendToHistory, and what happened to the history file is
// then reported in message boxes. Ball times must be noted while the game is played, because
// FinishedGame reads the collected list. The two opening commands share only the dialog: one reads
// the player's own history, the other a single chosen file.
constexpr const char* kCaption = "Kelmora";

// Returns a lower-case fragment, since the caller puts it after a colon and adds the full stop.
// Codes without wording of their own get the system's text.
std::string ReadErrorReason(int error) {
    switch (error) {
        case ENOENT: return platform::Tr("файла нет");
        case EACCES:
        case EPERM: return platform::Tr("нет прав на чтение");
        case EINVAL:
        case EISDIR:
        case ELOOP: return platform::Tr("это не обычный файл");
        default: return platform::SystemErrorText(error);
    }
}
}  // namespace

// Appends the time since the game's start, not since the previous ball: with a start of 10000 and
// a clock at 12500 the entry is 2500.
void CBoardDlg::NoteBallTime() {
    const int64_t now = m_clockMs ? m_clockMs() : 0;
    // A clock set back during play gives 0 instead of a negative time, and the upper bound keeps
    // the cast to int32_t from overflowing.
    const int64_t since = std::clamp<int64_t>(now - m_nGameStartMs, 0, INT32_MAX);
    m_anBallTimes.push_back(static_cast<int32_t>(since));
}

// Returns nothing when there is no player, index 0 included, or when the record is empty or fails
// CheckKeptGame, so callers must test the result.
std::optional<players::CKeptGame> CBoardDlg::FinishedGame(players::EGameResult result, int32_t nLevelPlayed) const {
    if (m_nPlayer <= 0 || m_nPlayer >= static_cast<int>(m_aNames.size())) return std::nullopt;
    players::CKeptGame game = players::KeptGameOf(m_game, m_anBallTimes, result, m_clockDate ? m_clockDate() : 0);
    // The caller's level replaces whatever KeptGameOf put there; StartNewGame shows that a booking
    // can change the board's own level.
    game.nLevel = nLevelPlayed;
    if (game.balls.empty() || !players::CheckKeptGame(game)) return std::nullopt;
    return game;
}

// Reports only what became of an existing history file, under the name it was set aside as.
// Whether the new game was added is told separately.
void CBoardDlg::TellHistory(const players::CHistoryAppend& append, int nPlayer) {
    using Kept = players::CHistoryAppend::Kept;
    const std::string path = players::HistoryPath(nPlayer);
    switch (append.kept) {
        case Kept::None: return;
        case Kept::Obstacle:
            MessageBox(players::MovedAsideMessage(append.strKeepAs), kCaption, MB_OK | MB_ICONWARNING);
            return;
        case Kept::Damaged:
            MessageBox(platform::TrFormat("Файл %s повреждён и сохранён как %s; прочитанные из него партии остались в "
                                          "истории, повреждённые записи пропущены.",
                                          path, append.strKeepAs),
                       kCaption, MB_OK | MB_ICONWARNING);
            return;
        case Kept::DamagedWhole:
            MessageBox(platform::TrFormat("Файл %s повреждён и сохранён как %s; история партий начата заново.", path,
                                          append.strKeepAs),
                       kCaption, MB_OK | MB_ICONWARNING);
            return;
    }
}

void CBoardDlg::TellHistoryFailed(int error) {
    if (m_bHistoryFailShown) return;
    m_bHistoryFailShown = true;  // once a run: the game itself is booked
    MessageBox(std::string(platform::Tr("Партия не добавлена в историю: ")) + players::WriteErrorReason(error) + ".",
               kCaption, MB_OK | MB_ICONWARNING);
}

void CBoardDlg::KeepFinishedGame(players::EGameResult result, int32_t nLevelPlayed) {
    const std::optional<players::CKeptGame> game = FinishedGame(result, nLevelPlayed);
    if (game) KeepGameInHistory(*game);
}

// Repeats the checks on the player and on an empty game because a record can arrive here without
// passing through FinishedGame.
void CBoardDlg::KeepGameInHistory(const players::CKeptGame& kept) {
    if (m_nPlayer <= 0 || m_nPlayer >= static_cast<int>(m_aNames.size()) || kept.balls.empty()) return;
    const std::optional<players::CKeptGame> game = kept;
    // Nothing is written while a committed change waits: it may add to this history too.
    if (platform::FileExists(players::kJournalFile))
        for (const auto& note : players::ChangeNotes(players::CommitChange({}), {}))
            MessageBox(note, kCaption, MB_OK | MB_ICONWARNING);
    // The journal is looked for a second time because the commit above may have left it in place.
    // Appending then would mix with the waiting change, so the game is reported as not added:
    // EROFS when changes are held, EIO when the journal simply remains.
    if (players::ChangesHeld() || platform::FileExists(players::kJournalFile)) {
        TellHistoryFailed(players::ChangesHeld() ? EROFS : EIO);
        return;
    }
    players::CHistoryAppend append;
    const bool bAdded = players::AppendToHistory(players::HistoryPath(m_nPlayer), m_aNames[m_nPlayer], *game, &append);
    // Taken before any message box opens, since later file work could replace the last error.
    const int error = platform::LastFileError();
    // Told even when the append failed, because the old file may have been set aside all the same.
    TellHistory(append, m_nPlayer);
    if (!bAdded) TellHistoryFailed(error);
}

void CBoardDlg::OnGameHistory() {
    if (Host() == nullptr || !IsCommandEnabled(res::ID_GAME_HISTORY)) return;
    const std::string& login = m_aNames[m_nPlayer];
    const std::string path = players::HistoryPath(m_nPlayer);
    players::CHistory history = players::ReadHistory(path);
    // Leaves before the login is compared, so a damaged file is never reported as an empty
    // history.
    if (history.state == players::FileState::Damaged) {
        MessageBox(std::string(platform::Tr("Файл ")) + path +
                       platform::Tr(" повреждён; партии из него не показаны. Следующая законченная партия начнёт "
                                    "историю заново, а этот файл будет сохранён рядом."),
                   kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    // A history left by an earlier player of the same number is not this player's.
    if (history.strLogin != login) history.games.clear();
    // Also reached when the games were cleared for a different login, so that player sees the same
    // message as one with no finished games.
    if (history.games.empty()) {
        MessageBox(platform::Tr("Законченных партий пока нет."), kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CReplayDlg dlg(history.games, login);
    dlg.DoModal(*Host());
}

void CBoardDlg::OnOpenGame() {
    if (Host() == nullptr || Host()->FileChooser() == nullptr) return;
    const std::string path =
        Host()->FileChooser()->GetOpenFileName(platform::Tr("Открыть партию"), platform::Tr("Записи партий (*.psq)"));
    if (path.empty()) return;
    // A file the user chose may be reached through a link; what is read is the file itself.
    std::error_code ec;
    // The error_code overload does not throw; on failure it sets ec and yields an empty path,
    // which is why the read below falls back to the path as chosen.
    const std::string target = std::filesystem::canonical(path, ec).string();
    const auto bytes = platform::ReadFileWhole(ec ? path : target, players::kMaxPsqBytes);
    if (!bytes) {
        // The error from resolving the path comes first, as it is the earlier cause: a dangling
        // link gives ENOENT here. It matters only if the read failed too.
        const int error = ec ? ec.value() : platform::LastFileError();
        MessageBox(error == EFBIG ? std::string(platform::Tr("Файл слишком велик для записи партии."))
                                  : std::string(platform::Tr("Не удалось открыть файл ")) + path + ": " +
                                        ReadErrorReason(error) + ".",
                   kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    players::CKeptGame game;
    std::string why;
    // The reader supplies the message in why, which is shown as it stands, and no replay opens.
    if (!players::ReadPsq(*bytes, game, why)) {
        MessageBox(why, kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    // The replay gets the bare file name: "/games/a.psq" becomes "a.psq", and a path without a
    // slash is passed whole. The login stays empty, as the record is not tied to the current
    // player.
    const size_t slash = path.rfind('/');
    CReplayDlg dlg({game}, {}, slash == std::string::npos ? path : path.substr(slash + 1));
    dlg.DoModal(*Host());
}
