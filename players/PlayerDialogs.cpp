#include "players/PlayerDialogs.h"

#include "platform/Tr.h"
#include "players/Journal.h"
#include "players/Password.h"
#include "players/Registry.h"
#include "resources/Resources.h"

namespace {

constexpr const char* kCaption = "Kelmora";

void Warn(CDialog& dlg, const char* text) { dlg.MessageBox(text, kCaption, MB_OK | MB_ICONWARNING); }

void FocusLogin(CDialog& dlg) {
    if (dlg.Host() != nullptr) dlg.Host()->GotoDlgCtrl(IDC_LOGIN);
}

void ExchangeLoginAndPassword(CDataExchange* pDX, std::string& login, std::string& password) {
    DDX_Text(pDX, IDC_LOGIN, login);
    DDV_MaxChars(pDX, login, 10);
    DDX_Text(pDX, IDC_PASSWORD, password);
    DDV_MaxChars(pDX, password, 10);
}

}  // namespace

CNewbieDlg::CNewbieDlg() : CDialog(res::IDD_NEWBIE) {}

bool CNewbieDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The dialog's own copy; a file that cannot be read leaves it empty, and the main window
    // checks the login against its own list again.
    players::ReadStringsFile(players::CurrentPath(players::kNamesFile), m_aNames);
    return true;
}

void CNewbieDlg::DoDataExchange(CDataExchange* pDX) { ExchangeLoginAndPassword(pDX, m_strLogin, m_strPassword); }

void CNewbieDlg::OnOK() {
    UpdateData(true);
    if (m_strLogin.empty()) {
        Warn(*this, platform::Tr("Укажите логин, пожалуйста!"));
        FocusLogin(*this);
        return;
    }
    for (const auto& name : m_aNames)
        if (name == m_strLogin) {
            Warn(*this, platform::Tr("Измените логин, пожалуйста!"));
            m_strLogin.clear();
            UpdateData(false);
            FocusLogin(*this);
            return;
        }
    EndDialog(IDOK);
}

CVeteranDlg::CVeteranDlg() : CDialog(res::IDD_VETERAN) {}

bool CVeteranDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    players::ReadStringsFile(players::CurrentPath(players::kNamesFile), m_aNames);
    players::ReadStringsFile(players::CurrentPath(players::kCodesFile), m_aCodes);
    return true;
}

void CVeteranDlg::DoDataExchange(CDataExchange* pDX) { ExchangeLoginAndPassword(pDX, m_strLogin, m_strPassword); }

void CVeteranDlg::OnOK() {
    UpdateData(true);
    // The first entry of the login only: one password check per attempt.
    for (size_t i = 0; i < m_aNames.size(); ++i)
        if (m_aNames[i] == m_strLogin) {
            if (i < m_aCodes.size() && players::PasswordMatches(m_aCodes[i], m_strPassword)) {
                EndDialog(IDOK);
                return;
            }
            break;
        }
    Warn(*this, platform::Tr("Ошибка в данных. Повторите ввод!"));
    m_strLogin.clear();
    m_strPassword.clear();
    UpdateData(false);
    FocusLogin(*this);
}
