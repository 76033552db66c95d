// The choice the swap2 opening offers a person: after three balls the second player's (play
// white, take black, or place two more), after five the first player's colour. Each button ends
// the window with its choice; closed otherwise, it gives none and the opening waits for one.
#pragma once

#include <optional>
#include <string>

#include "app/Swap2Opening.h"
#include "platform/Dialog.h"

class CSwap2ChoiceDlg : public CDialog {
public:
    // bSecond: the second player's choice of three ways; else the first player's of two.
    // note, when given, replaces the line under the position (for example which balls are
    // whose on the board).
    explicit CSwap2ChoiceDlg(bool bSecond, std::string note = {});

    std::optional<swap2::EChoice> m_choice;  // the button that closed the window
    std::string m_strNote;

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    // Enter with no button focused takes the default button's way, as the button would.
    void OnOK() override;

    // The window for the opening's stage over owner: the choice, or none when the stage asks
    // none of a person or the window was closed without one.
    static std::optional<swap2::EChoice> Ask(CWndHost& owner, const swap2::CSwap2Opening& opening,
                                             std::string note = {});
};
