// Writes the seed files of the fuzz targets with the program's own code: a first start, two
// registered players with games won and lost, and unfinished games on every board size.
// Usage: MakeSeeds <folder>; the files land in <folder>/<target>/.
#include <filesystem>
#include <iostream>
#include <string>

#include "ScriptedDialog.h"
#include "app/BoardDlg.h"
#include "opponent/Opponent.h"
#include "platform/File.h"
#include "platform/Random.h"
#include "players/Journal.h"
#include "players/PlayerDialogs.h"
#include "players/Registry.h"
#include "players/Unfinished.h"
#include "support/FakeHost.h"

namespace fs = std::filesystem;

namespace {

void Copy(const fs::path& out, const std::string& target, const std::string& file, const std::string& as) {
    fs::create_directories(out / target);
    fs::copy_file(file, out / target / as, fs::copy_options::overwrite_existing);
}

void Register(CBoardDlg& dlg, CFakeHost& host, const std::string& login, const std::string& password) {
    ScriptLoginDialog(host, login, password);
    dlg.OnNewbie();
}

// Plays balls of both sides through the game's bookkeeping until `balls` are down or it ends.
void Play(CGame& game, int balls) {
    int x = game.m_nSize / 2 - 3, y = game.m_nSize / 2 - 5;
    for (int k = 0; k < balls && game.m_bRunning; ++k) {
        // The next free cell after a jump, in board order.
        x = (x + 3) % game.m_nSize;
        y = (y + 5) % game.m_nSize;
        for (int step = 0; game.Cell(x, y).HasBall(); ++step) {
            if (step == game.m_nSize * game.m_nSize) return;
            x = (x + 1) % game.m_nSize;
            if (x == 0) y = (y + 1) % game.m_nSize;
        }
        if (game.PlayBall(x, y, true) >= 0) return;
        const CPoint r = ChooseProgramMove(game, x, y);
        if (!game.OnBoard(r.x, r.y)) return;
        if (game.PlayBall(r.x, r.y, false) >= 0) return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeSeeds <folder>\n";
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    const fs::path work = out / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::current_path(work);
    platform::Srand(7);

    CBoardDlg dlg;
    CFakeHost host(&dlg);
    dlg.OnInitDialog();
    const std::pair<std::string, std::string> kFiles[] = {
        {"results", players::kResultsFile}, {"names", players::kNamesFile},     {"codes", players::kCodesFile},
        {"players", players::kPlayersFile}, {"ratings", players::kRatingsFile},
    };
    for (const auto& [target, file] : kFiles) Copy(out, target, file, "first-run");

    Register(dlg, host, "anna", "secret");
    dlg.m_game.m_bRunning = 0;
    Register(dlg, host, "Ольга", "");
    for (bool won : {true, true, false, true}) {
        dlg.m_game.m_bRunning = 0;
        dlg.RecordGameResult(won);
    }
    // An older file's plain-text password beside the hashed ones.
    dlg.m_aCodes[1] = "secret";
    platform::WriteFileWhole(players::kCodesFile, players::EncodeStrings(dlg.m_aCodes));
    for (const auto& [target, file] : kFiles) Copy(out, target, file, "two-players");

    int n = 0;
    for (int size : {13, 17, 21})
        for (int level : {0, 3, 5}) {
            dlg.m_nSize = size;
            dlg.m_game.m_nSize = size;
            dlg.m_game.m_bRunning = 0;
            dlg.StartNewGame();
            dlg.m_game.m_nLevel = level;
            Play(dlg.m_game, 4 + 3 * level);
            dlg.OnCommand(players::kCmdSaveUnfinished);
            // Whatever the program saves, it reads back.
            CGame back;
            if (players::ReadGameFile(players::UnfinishedPath(dlg.m_nPlayer), back) != players::FileState::Loaded ||
                !(back == dlg.m_game)) {
                std::cerr << "a saved game of size " << size << " at level " << level << " does not read back\n";
                return 1;
            }
            const std::string name = "game-" + std::to_string(size) + "-" + std::to_string(level);
            Copy(out, "unfinished", players::UnfinishedPath(dlg.m_nPlayer), name);
            Copy(out, "unfinished_play", players::UnfinishedPath(dlg.m_nPlayer), name);
            ++n;
        }
    // Journals as a reset and a booking write them; the target takes the body between the
    // magic and the checksum, which it adds itself.
    const std::vector<players::CJournalStep> reset = {
        {players::CJournalStep::Keep, "ListRatings.RES", "ListRatings.RES.damaged"},
        {players::CJournalStep::Replace, "ListNames.RES.abc.tmp", "ListNames.RES"},
        {players::CJournalStep::Remove, "Unfinished 1", ""},
    };
    const std::vector<players::CJournalStep> booking = {
        {players::CJournalStep::Replace, "x.tmp", "ListRatings.RES"},
        {players::CJournalStep::Remove, "Unfinished 1", players::Fingerprint({1, 2, 3})},
    };
    fs::create_directories(out / "journal");
    for (const auto& [name, journal] :
         {std::pair{"reset", players::EncodeJournal(reset, "Файл GamesFiles/ListRatings.RES повреждён.")},
          std::pair{"booking", players::EncodeJournal(booking, {})}}) {
        const size_t sum = players::JournalChecksum(journal.data(), 0).size();
        platform::WriteFileWhole((out / "journal" / name).string(),
                                 std::vector<uint8_t>(journal.begin() + 4, journal.end() - static_cast<long>(sum)));
    }
    std::cout << "seeds written to " << out << " (" << n << " games)\n";
    return 0;
}
