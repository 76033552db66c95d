// The choice of a free game: the opponent, the board, who moves first and the rule. The window
// that asks keeps the choice in the user's settings.
#pragma once

#include <cstdint>

#include "platform/Dialog.h"

class CFreeGameDlg : public CDialog {
public:
    CFreeGameDlg();

    // In and out: the choice shown at the start, the one made at OK (players/FreeGame.h's
    // numbers: the opponent, the board's side, EFirst, the rule).
    int32_t m_nOpponent = 0;
    int m_nSize = 15;
    int32_t m_nFirst = 0;
    int32_t m_nRule = 0;

    bool OnInitDialog() override;
    void OnOK() override;
};
