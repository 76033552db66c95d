#include "windows/FirstGameDlg.h"

#include "resources/Resources.h"

CFirstGameDlg::CFirstGameDlg() : CDialog(res::IDD_FIRST_GAME) {}

void CFirstGameDlg::OnOK() {
    m_bNeverAgain = Host() != nullptr && Host()->IsDlgButtonChecked(res::IDC_NEVER_AGAIN);
    CDialog::OnOK();
}

// Closed by Escape or the close box, the tick counts all the same: it is what the player said.
void CFirstGameDlg::OnCancel() {
    m_bNeverAgain = Host() != nullptr && Host()->IsDlgButtonChecked(res::IDC_NEVER_AGAIN);
    CDialog::OnCancel();
}

void CFirstGameDlg::ShowAfterRegistration(CDialog& owner) {
    CWndHost* host = owner.Host();
    if (host == nullptr) return;
    CProfile* profile = host->Profile();
    if (profile != nullptr && profile->GetProfileInt(kProfileKey, 1) == 0) return;
    CFirstGameDlg dlg;
    host->RunModal(dlg);
    if (dlg.m_bNeverAgain && profile != nullptr) profile->WriteProfileInt(kProfileKey, 0);
}
