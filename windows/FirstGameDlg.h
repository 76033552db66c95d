// How to play, in a short window after a player has registered: the left click, the answer on
// the right click or Tab, "Отвечать сразу", F1 and "Справка → Управление". It comes after every
// registration until the player ticks "Больше не показывать", which the user's settings keep.
#pragma once

#include "platform/Dialog.h"

class CFirstGameDlg : public CDialog {
public:
    // The user's setting: 1 (or none) shows the window, 0 never again.
    static constexpr const char* kProfileKey = "FirstGameHelp";

    CFirstGameDlg();

    // Whether "Больше не показывать" was ticked when the window closed.
    bool m_bNeverAgain = false;

    void OnOK() override;
    void OnCancel() override;

    // Shows the window over `owner` unless its user has asked never to see it again, and keeps
    // that answer when given. A host without settings shows it every time.
    static void ShowAfterRegistration(CDialog& owner);
};
