// The program's main window on the tests' fake host, with its real files, for scripts/soak-kill.
//
//   kelmora_soak run SEED   registers players, logs in and plays games until it is killed; before
//                           every change it notes in soak.log what it is about to do
//   kelmora_soak fault SEED N MODE ERROR TIMES ACTIONS
//                           the same with the file seam armed: the N-th operation that changes the
//                           disk kills it (MODE kill) or fails with ERROR (MODE fail, TIMES in a
//                           row); a run that is not killed goes on for ACTIONS more actions after
//                           the fault, closes the window and ends. After every action it notes
//                           what the window holds ("DONE players games")
//   kelmora_soak check      starts the window as the program starts (completing or discarding an
//                           interrupted change), then checks the folder against the last note
//                           and the players as the window last held them (soak.players): each
//                           one's login, password, points, series and level, the saved games,
//                           and the histories against the results; prints "state=ok" or
//                           "state=mixed <why>", "lost=0|1" (something beyond the change under
//                           way is gone), "told=0|1" (a message said something was lost or kept
//                           aside since the last action) and "temporaries=N"
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "ScriptedDialog.h"
#include "app/BoardDlg.h"
#include "platform/File.h"
#include "players/History.h"
#include "players/Journal.h"
#include "players/Password.h"
#include "players/PlayerDialogs.h"
#include "players/Registry.h"
#include "players/Unfinished.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace {

const char* const kLog = "soak.log";
const char* const kPlayers = "soak.players";

struct Window {
    CBoardDlg dlg;
    CFakeHost host;
    Window() : host(&dlg, 900, 700) {
        dlg.m_passwordCost = players::CheapestCost();
        dlg.OnInitDialog();
    }
    void Paint() {
        CRecordingDC dc;
        dlg.OnPaint(dc);
    }
};

// One line, on disk before the change it announces begins.
void Note(const std::string& line) {
    const int fd = ::open(kLog, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) std::exit(3);
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fdatasync(fd) != 0)
        std::exit(3);
    ::close(fd);
}

int GamesOf(const CPlayerResults& r) {
    int n = 0;
    for (const auto& level : r.m_aGames) n += level[0] + level[1];
    return n;
}

int SavedMoves(int player) {
    CGame game;
    if (players::ReadGameFile(players::UnfinishedPath(player), game) != players::FileState::Loaded) return -1;
    return static_cast<int>(game.m_aPlayerMoves.size() + game.m_aProgramMoves.size());
}

int TotalGames(const CBoardDlg& dlg) {
    int n = 0;
    for (size_t i = 1; i < dlg.m_aResults.size(); ++i) n += GamesOf(dlg.m_aResults[i]);
    return n;
}

// What the window holds once an action is over: the files must keep at least this. The players
// as the window holds them go to soak.players, whole or not at all (a temporary file renamed).
void NoteDone(const CBoardDlg& dlg) {
    std::string text;
    for (size_t i = 1; i < dlg.m_aNames.size() && i < dlg.m_aResults.size(); ++i) {
        const CPlayerResults& r = dlg.m_aResults[i];
        text += dlg.m_aNames[i] + " " + std::to_string(r.m_nTotalPoints) + " " + std::to_string(r.m_nGrade) + " " +
                std::to_string(r.m_nSeriesWins) + " " + std::to_string(r.m_nSeriesLosses) + " " +
                std::to_string(GamesOf(r)) + "\n";
    }
    const std::string tmp = std::string(kPlayers) + ".new";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fdatasync(fd) != 0)
        std::exit(3);
    ::close(fd);
    if (::rename(tmp.c_str(), kPlayers) != 0) std::exit(3);
    Note("DONE " + std::to_string(dlg.m_aNames.size() - 1) + " " + std::to_string(TotalGames(dlg)) + " " +
         (players::ChangesHeld() ? "held" : "free") + " " + std::to_string(dlg.m_bookings.size()));
}

// Every message the window showed, as a note: a loss must have been told.
void NoteBoxes(CFakeHost& host, size_t& seen) {
    for (; seen < host.m_boxes.size(); ++seen) {
        std::string text = host.m_boxes[seen].text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        Note("TOLD " + text);
    }
}

// budget < 0: until killed; else the number of actions left once the armed fault has fired.
int Run(unsigned seed, long nFaultAt = 0, int budget = -1) {
    std::mt19937 rng(seed);
    auto window = std::make_unique<Window>();
    int left = budget;
    size_t seen = 0;
    bool bEnded = false;  // the last game came to its end (and was booked)
    const auto spent = [&] { return budget >= 0 && platform::FaultCount() >= nFaultAt && left-- <= 0; };
    for (;;) {
        CBoardDlg& dlg = window->dlg;
        // The end of a run with a budget: the close keeps the running game.
        const auto end = [&] {
            if (dlg.m_game.m_bRunning && dlg.m_nPlayer != 0)
                Note("GAME " + std::to_string(dlg.m_nPlayer) + " " +
                     std::to_string(dlg.m_game.m_aPlayerMoves.size() + dlg.m_game.m_aProgramMoves.size()));
            Note("CLOSE");
            dlg.OnClose();
            NoteBoxes(window->host, seen);
            return 0;
        };
        NoteBoxes(window->host, seen);
        NoteDone(dlg);
        if (spent()) return end();
        const int players = static_cast<int>(dlg.m_aNames.size()) - 1;
        if (bEnded && rng() % 2 == 0) {
            // The same player goes on with a new game, as after a five.
            Note("NEW " + std::to_string(dlg.m_nPlayer));
            dlg.StartNewGame();
        } else if (players == 0 || rng() % 4 == 0) {
            const std::string login = "p" + std::to_string(players + 1) + "s" + std::to_string(seed % 1000);
            Note("REG " + login);
            ScriptLoginDialog(window->host, login, "pw");
            dlg.OnNewbie();
        } else {
            const int who = 1 + static_cast<int>(rng() % static_cast<unsigned>(players));
            Note("LOGIN " + std::to_string(who));
            ScriptLoginDialog(window->host, dlg.m_aNames[static_cast<size_t>(who)], "pw");
            dlg.OnVeteran();
        }
        // A game, the player's balls at random, the program's replies as the right button asks.
        while (dlg.m_game.m_bRunning && dlg.m_nPlayer != 0) {
            window->Paint();
            const int p = dlg.m_nPlayer;
            const int balls = static_cast<int>(dlg.m_game.m_aPlayerMoves.size() + dlg.m_game.m_aProgramMoves.size());
            Note("MOVE " + std::to_string(p) + " " + std::to_string(GamesOf(dlg.m_aResults[static_cast<size_t>(p)])) +
                 " " + std::to_string(SavedMoves(p)) + " " + std::to_string(balls) + " " + std::to_string(dlg.m_nSize));
            if (spent()) return end();
            if (dlg.m_game.m_field.m_bPlayerToMove) {
                int x, y;
                do {
                    x = static_cast<int>(rng() % static_cast<unsigned>(dlg.m_nSize));
                    y = static_cast<int>(rng() % static_cast<unsigned>(dlg.m_nSize));
                } while (dlg.m_game.Cell(x, y).m_bPlayerBall || dlg.m_game.Cell(x, y).m_bProgramBall);
                dlg.OnLButtonDown(0, dlg.m_game.Cell(x, y).m_rect.CenterPoint());
            } else {
                dlg.OnRButtonDown(0, CPoint(1, 1));
            }
            // Now and then the program is closed and started again in the middle of a game.
            if (rng() % 40 == 0) break;
        }
        bEnded = !dlg.m_game.m_bRunning && dlg.m_nPlayer != 0;
        if (rng() % 3 == 0) {
            bEnded = false;
            Note("CLOSE");
            window->dlg.OnClose();
            NoteBoxes(window->host, seen);
            window.reset();
            window = std::make_unique<Window>();
            seen = 0;
        } else if (dlg.m_game.m_bRunning) {
            dlg.m_game.m_bRunning = 0;  // given up; the saved game stays for the next login
        }
    }
}

std::string LastNote(const std::string& kind = {}) {
    std::ifstream in(kLog);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && (kind.empty() || line.rfind(kind + " ", 0) == 0)) last = line;
    return last;
}

int Check() {
    const bool bFirst = !std::filesystem::exists(players::kResultsFile);
    Window w;
    const CBoardDlg& dlg = w.dlg;
    std::string why;
    for (const auto& box : w.host.m_boxes)
        if (!bFirst || box.text.find("начат заново") != std::string::npos) why += "[" + box.text + "] ";
    const players::CPlayerRegistry reg = dlg.Registry();
    if (!players::CheckRegistry(reg).empty()) why += "registry disagrees; ";
    // Every player's row holds that player's total; the totals count every player's games.
    int totals[6][2] = {};
    for (size_t i = 1; i < reg.results.size(); ++i) {
        const CPlayerResults& r = reg.results[i];
        const auto row = static_cast<size_t>(r.m_nRatingRow);
        if (row >= reg.players.size() || reg.players[row] != reg.names[i] ||
            reg.ratings[row] != static_cast<uint32_t>(r.m_nTotalPoints))
            why += "row of " + reg.names[i] + "; ";
        for (int l = 0; l < 6; ++l)
            for (int k = 0; k < 2; ++k) totals[l][k] += r.m_aGames[l][k];
    }
    for (int l = 0; l < 6; ++l)
        for (int k = 0; k < 2; ++k)
            if (!reg.results.empty() && totals[l][k] != reg.results[0].m_aGames[l][k]) why += "totals; ";

    // A player's kept games read whole, and none won or lost is kept without its booking.
    for (size_t p = 1; p < reg.results.size(); ++p) {
        const players::CHistory h = players::ReadHistory(players::HistoryPath(static_cast<int>(p)));
        if (h.state == players::FileState::Damaged) why += "history " + std::to_string(p) + " damaged; ";
        if (h.state != players::FileState::Loaded || h.strLogin != reg.names[p]) continue;
        int decided = 0;
        for (const auto& g : h.games)
            decided += g.result == players::EGameResult::Won || g.result == players::EGameResult::Lost;
        // The history takes a game with its booking, in one change: each booked game kept once.
        if (decided > GamesOf(reg.results[p])) why += "a game kept but not booked; ";
        if (decided < GamesOf(reg.results[p])) why += "a booked game not kept; ";
    }
    for (size_t p = 1; p < reg.results.size(); ++p)
        if (GamesOf(reg.results[p]) > 0 && !platform::FileExists(players::HistoryPath(static_cast<int>(p))))
            why += "no history for booked games; ";

    // The change in progress at the kill: before or after, never between.
    std::istringstream note(LastNote());
    std::string kind;
    note >> kind;
    if (kind == "REG") {
        std::string login;
        note >> login;
        int copies = 0;
        for (const auto& n : reg.names) copies += n == login;
        if (copies > 1) why += "registered twice; ";
    } else if (kind == "MOVE") {
        int p = 0, games = 0, saved = 0, balls = 0, size = 0;
        note >> p >> games >> saved >> balls >> size;
        if (p >= 1 && static_cast<size_t>(p) < reg.results.size()) {
            const int gamesNow = GamesOf(reg.results[static_cast<size_t>(p)]);
            const int savedNow = SavedMoves(p);
            const bool bExists = platform::FileExists(players::UnfinishedPath(p));
            if (bExists && savedNow < 0) why += "saved game damaged; ";
            if (gamesNow == games + 1) {
                if (bExists) why += "game booked and still saved; ";
            } else if (gamesNow == games) {
                // Not booked: the saved game is as before, or one ball on; gone only after a draw.
                const bool bDrawPossible = balls + 1 >= size * size - 50;
                if (savedNow >= 0 && savedNow != saved && savedNow != balls + 1) why += "saved game neither; ";
                if (!bExists && saved >= 0 && !bDrawPossible) why += "saved game gone, game not booked; ";
            } else {
                why += "games " + std::to_string(gamesNow) + " after " + std::to_string(games) + "; ";
            }
        }
    }

    // Nothing but the change under way may be lost: the players and booked games the window
    // held after its last action are all there, and at most one change more.
    bool bLost = false;
    {
        std::istringstream done(LastNote("DONE"));
        std::string tag, held;
        int nPlayers = -1, nGames = -1, nWaiting = 0;
        done >> tag >> nPlayers >> nGames >> held >> nWaiting;
        const int playersNow = static_cast<int>(reg.names.size()) - 1;
        int gamesNow = 0;
        for (size_t i = 1; i < reg.results.size(); ++i) gamesNow += GamesOf(reg.results[i]);
        if (nPlayers >= 0 && (playersNow < nPlayers || gamesNow < nGames)) {
            bLost = true;
            why += "lost: players " + std::to_string(playersNow) + " of " + std::to_string(nPlayers) + ", games " +
                   std::to_string(gamesNow) + " of " + std::to_string(nGames) + "; ";
        }
        // At most the change under way more, and the bookings that waited, which the close writes.
        if (nPlayers >= 0 && (playersNow > nPlayers + 1 || gamesNow > nGames + nWaiting + 1))
            why += "more than one change; ";
        // Each player as the window last held them: the same login and password, and the same
        // points, series and level unless a game of theirs was booked since.
        std::ifstream known(kPlayers);
        std::string login;
        int32_t points = 0, grade = 0, wins = 0, losses = 0, games = 0;
        for (size_t i = 1; known >> login >> points >> grade >> wins >> losses >> games; ++i) {
            if (i >= reg.names.size()) break;  // counted as lost above
            const CPlayerResults& r = reg.results[i];
            if (reg.names[i] != login) {
                why += "player " + std::to_string(i) + " is " + reg.names[i] + ", not " + login + "; ";
                bLost = true;
                continue;
            }
            if (!players::PasswordMatches(reg.codes[i], "pw")) why += "password of " + login + "; ";
            if (GamesOf(r) < games) {
                bLost = true;
                why += "games of " + login + " lost; ";
            } else if (GamesOf(r) == games && (r.m_nTotalPoints != points || r.m_nGrade != grade ||
                                               r.m_nSeriesWins != wins || r.m_nSeriesLosses != losses)) {
                why += "points, series or level of " + login + "; ";
            }
        }
        // A game running at the close is saved by it (unless the session held every change).
        std::istringstream game(kind == "CLOSE" ? LastNote("GAME") : std::string());
        int p = 0;
        size_t moves = 0;
        if (held == "free" && (game >> tag >> p >> moves) && SavedMoves(p) != static_cast<int>(moves)) {
            bLost = true;
            why += "game at the close not kept; ";
        }
    }

    int temporaries = 0;
    for (const auto& e : std::filesystem::directory_iterator(players::kDataFolder))
        if (platform::IsTemporaryName(e.path().filename().string()) || e.path() == players::kJournalFile) ++temporaries;
    // A loss must have been told: by the run since its last action, or by this start.
    bool bTold = !w.host.m_boxes.empty();
    {
        std::ifstream in(kLog);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("DONE ", 0) == 0)
                bTold = !w.host.m_boxes.empty();
            else if (line.rfind("TOLD ", 0) == 0)
                bTold = true;
    }
    std::printf("state=%s\nlost=%d\ntold=%d\ntemporaries=%d\nplayers=%zu\n",
                why.empty() ? "ok" : ("mixed " + why).c_str(), bLost ? 1 : 0, bTold ? 1 : 0, temporaries,
                reg.names.empty() ? size_t{0} : reg.names.size() - 1);
    w.dlg.OnClose();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run") return Run(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u);
    if (mode == "fault" && argc > 7) {
        const long n = std::strtol(argv[3], nullptr, 10);
        const std::string how = argv[4];
        const long times = std::strtol(argv[6], nullptr, 10);
        platform::SetFault(n, how == "kill" ? platform::FaultMode::Kill : platform::FaultMode::Fail,
                           static_cast<int>(std::strtol(argv[5], nullptr, 10)), times);
        // The actions are counted once the disk works again.
        return Run(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)), n + times,
                   static_cast<int>(std::strtol(argv[7], nullptr, 10)));
    }
    if (mode == "check") return Check();
    std::fprintf(stderr, "usage: %s run SEED | check\n", argv[0]);
    return 2;
}
