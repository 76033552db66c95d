#include "platform/Dialog.h"

#include "platform/Cp1251.h"
#include "platform/Tr.h"

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
    pDX->m_nLastControl = nIDC;
    CWndHost* host = pDX->m_pDlgWnd->Host();
    if (host == nullptr) return;
    if (pDX->m_bSaveAndValidate)
        value = host->GetDlgItemText(nIDC);
    else
        host->SetDlgItemText(nIDC, value);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        // Filling the controls also limits the edit, so no more can be typed or pasted.
        if (pDX->m_pDlgWnd->Host() != nullptr) pDX->m_pDlgWnd->Host()->LimitText(pDX->m_nLastControl, nChars);
        return;
    }
    if (pDX->m_bFailed) return;
    if (platform::Cp1251Length(value) > static_cast<size_t>(nChars)) {
        pDX->m_pDlgWnd->MessageBox(
            platform::TrPluralFormat("Введите не более %d символа.", "Введите не более %d символов.",
                                     "Введите не более %d символов.", static_cast<unsigned long>(nChars), nChars),
            "Kelmora", MB_OK | MB_ICONWARNING);
        if (pDX->m_pDlgWnd->Host() != nullptr) pDX->m_pDlgWnd->Host()->GotoDlgCtrl(pDX->m_nLastControl);
        pDX->m_bFailed = true;
    }
}

void CDialog::EndDialog(int result) {
    if (m_pHost != nullptr) m_pHost->EndDialog(result);
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    CDataExchange dx(*this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    return m_pHost != nullptr ? m_pHost->MessageBox(text, caption, type) : IDOK;
}

int CDialog::AskChoice(const std::string& text, const std::string& caption, const std::vector<std::string>& buttons) {
    const int last = static_cast<int>(buttons.size()) - 1;
    return m_pHost != nullptr ? m_pHost->AskChoice(text, caption, buttons) : last;
}

CRect CDialog::GetClientRect() const { return m_pHost != nullptr ? m_pHost->GetClientRect() : CRect(); }

void CDialog::Invalidate(bool erase) {
    if (m_pHost != nullptr) m_pHost->InvalidateRect(nullptr, erase);
}

void CDialog::InvalidateRect(const CRect& rc, bool erase) {
    if (m_pHost != nullptr) m_pHost->InvalidateRect(&rc, erase);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
