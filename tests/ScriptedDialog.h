// The registration and login dialogs answered by script, for the player tests, the soak driver,
// the benchmarks and the fuzz seeds.
#pragma once

#include <string>

#include "players/PlayerDialogs.h"
#include "support/FakeHost.h"

// The next modal dialog gets this login and password typed and OK pressed; a dialog that stays
// open after OK is cancelled.
inline void ScriptLoginDialog(CFakeHost& host, const std::string& login, const std::string& password) {
    host.m_modals.push_back([login, password](CDialog& d, CFakeHost& h) {
        h.Type(IDC_LOGIN, login);
        h.Type(IDC_PASSWORD, password);
        d.OnOK();
        if (!h.m_bEnded) d.OnCancel();
        return h.m_nResult;
    });
}
