// The main window on a fake host, in a fresh temporary folder, driven by clicks on its cells;
// and the scripted player of the bench games playing whole games against the program.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "brain/BenchGames.h"
#include "platform/Random.h"
#include "players/PlayerDialogs.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

namespace turns {

// Changes into a new empty folder for the lifetime of the object.
class CTempFolder {
public:
    CTempFolder() {
        m_old = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "kelmora-turns-XXXXXX").string();
        m_dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
        std::filesystem::current_path(m_dir);
    }
    ~CTempFolder() {
        std::filesystem::current_path(m_old);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

private:
    std::filesystem::path m_old, m_dir;
};

// The window, started as the program starts it, with painted cells.
class CBoard {
public:
    CBoard() : host(&dlg, 900, 700) { dlg.OnInitDialog(); }

    CTempFolder folder;  // first: the window writes its files into it
    CBoardDlg dlg;
    CFakeHost host;

    // A new game as the menu starts it, at the given size and level, with the generator
    // seeded as at start. Painting gives the cells their rectangles.
    void NewGame(int size, int level, uint32_t seed) {
        platform::Srand(seed);
        dlg.m_nSize = size;
        dlg.m_game.m_nSize = size;
        dlg.m_game.m_nLevel = level;
        dlg.StartNewGame();
        Paint();
        host.ClearRecords();
    }
    void Paint() {
        CRecordingDC dc;
        dlg.OnPaint(dc);
    }
    CGame& game() { return dlg.m_game; }
    CPoint Centre(int x, int y) { return dlg.m_game.Cell(x, y).m_rect.CenterPoint(); }
    void Click(int x, int y) { dlg.OnLButtonDown(0, Centre(x, y)); }
    void Reply() { dlg.OnRButtonDown(0, CPoint(1, 1)); }
    int Balls() const { return static_cast<int>(dlg.m_game.m_aPlayerMoves.size() + dlg.m_game.m_aProgramMoves.size()); }
};

// Registers a new player through the registration dialog, as the panel button does; the
// window's m_nPlayer tells whether it took.
inline void Register(CBoard& b, const std::string& login, const std::string& password) {
    b.host.m_modals.push_back([login, password](CDialog& d, CFakeHost&) {
        auto& newbie = static_cast<CNewbieDlg&>(d);
        newbie.m_strLogin = login;
        newbie.m_strPassword = password;
        return IDOK;
    });
    b.dlg.OnNewbie();
}

// The scripted player of the bench games.
using CScriptedPlayer = bench::CScriptedPlayer;

// One whole game: the scripted player's clicks, each answered by a right click, until the
// game stops. Returns every ball in the order played (x, y pairs).
struct CPlayedGame {
    std::vector<CPoint> balls;
    bool bEnded = false;
};

// onReply, when given, sees the record on the program's turn just before each reply.
template <class OnReply>
CPlayedGame PlayWholeGame(CBoard& b, int size, int level, uint32_t seed, CScriptedPlayer::Style style,
                          OnReply onReply) {
    b.NewGame(size, level, seed);
    CScriptedPlayer player = CScriptedPlayer::ForGame(seed, size, level, style);
    CPlayedGame out;
    for (int guard = 0; guard < size * size + 2 && b.game().m_bRunning; ++guard) {
        const CPoint p = player.Move(b.game());
        if (p.x < 0) break;
        const int before = b.Balls();
        b.Click(p.x, p.y);
        if (b.Balls() != before + 1) break;
        out.balls.push_back(p);
        if (!b.game().m_bRunning) break;
        onReply(b.dlg);
        b.Reply();
        if (b.Balls() != before + 2) break;
        out.balls.push_back(CPoint(b.dlg.m_nLastX, b.dlg.m_nLastY));
    }
    out.bEnded = !b.game().m_bRunning;
    return out;
}

inline CPlayedGame PlayWholeGame(CBoard& b, int size, int level, uint32_t seed) {
    return PlayWholeGame(b, size, level, seed, CScriptedPlayer::Style::kAttacking, [](const CBoardDlg&) {});
}

}  // namespace turns
