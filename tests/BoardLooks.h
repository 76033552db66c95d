// The main window on the fake host with the first run's ratings table and a second player of
// the longest login, dressed as the greeting, a running game or an ended one, with the widest
// numbers the records hold: what the fitting and language tests paint and measure.
#pragma once

#include <string>
#include <vector>

#include "app/BoardDlg.h"
#include "players/Registry.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"

// The recording context's text metrics: a character is half the font's height wide.
inline int Chars(const std::string& s) {
    int n = 0;
    for (const char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Where the recording context's text lands: its extent placed in the rectangle by the format.
inline CRect TextBox(const CRecordingDC::Call& c) {
    const int w = Chars(c.text) * c.font.nHeight / 2, h = c.font.nHeight;
    int x = c.rc.left;
    if (c.n & DT_CENTER) x = (c.rc.left + c.rc.right - w) / 2;
    int y = c.rc.top;
    if (c.n & DT_VCENTER) y = c.rc.top + c.rc.Height() / 2 - h / 2;
    return CRect(x, y, x + w, y + h);
}

inline bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

inline bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

enum class BoardLook { Greeting, Running, Won, Lost, Draw };

struct CLookedBoard {
    CBoardDlg dlg;
    CFakeHost host;
    CRecordingDC dc;

    CLookedBoard(int w, int h, BoardLook look) : host(&dlg, w, h) {
        const std::string login = "Константин";  // ten letters, the longest a login may be
        const players::CPlayerRegistry reg = players::FirstRunRegistry();
        dlg.m_aNames = {reg.names[0], login};
        dlg.m_aResults = {reg.results[0], CPlayerResults{}};
        dlg.m_aPlayers = reg.players;
        dlg.m_aRatings = reg.ratings;
        dlg.m_aPlayers.push_back(login);
        dlg.m_aRatings.push_back(0);
        if (look == BoardLook::Greeting) return;
        dlg.m_bGreeting = 0;
        dlg.m_bShowTable = 1;
        dlg.m_nPlayer = 1;
        dlg.m_game.m_nLevel = 5;
        CPlayerResults& r = dlg.m_aResults[1];
        r.m_nGrade = 4;
        r.m_nSeriesWins = r.m_nSeriesLosses = 123;
        r.m_aLevelPoints[5] = 12345;
        r.m_aGames[5][0] = r.m_aGames[5][1] = 999;
        r.m_aSeries[5][0] = 333;
        r.m_nRatingRow = 12;
        dlg.m_game.m_bRunning = look == BoardLook::Running ? 1 : 0;
        dlg.m_bWon = look == BoardLook::Won ? 1 : 0;
        dlg.m_bLost = look == BoardLook::Lost ? 1 : 0;
        dlg.m_bDraw = look == BoardLook::Draw ? 1 : 0;
    }

    struct Text {
        CRecordingDC::Call call;
        bool bRow;  // a row of the ratings table: a name as stored or its points
    };
    // Every text the window paints, in the order painted.
    std::vector<Text> Texts() {
        dc.Clear();
        dlg.OnPaint(dc);
        std::vector<Text> out;
        for (const auto& c : dc.m_calls) {
            if ((c.op != CRecordingDC::Op::Text && c.op != CRecordingDC::Op::TextOut) || c.text.empty()) continue;
            bool row = false;
            for (int i = 0; i < 15; ++i) row |= c.rc == dlg.m_arcRowName[i] || c.rc == dlg.m_arcRowPoints[i];
            out.push_back({c, row});
        }
        return out;
    }
};
