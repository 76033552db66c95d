// The registration ("Новичок") and login ("Ветеран") dialogs on templates 133 and 134.
#pragma once

#include <string>
#include <vector>

#include "platform/Dialog.h"

constexpr int IDC_LOGIN = 1006;
constexpr int IDC_PASSWORD = 1007;

class CNewbieDlg : public CDialog {
public:
    CNewbieDlg();

    std::string m_strLogin;
    std::string m_strPassword;
    std::vector<std::string> m_aNames;  // read from ListNames.RES when the dialog opens

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

class CVeteranDlg : public CDialog {
public:
    CVeteranDlg();

    std::string m_strLogin;
    std::string m_strPassword;
    std::vector<std::string> m_aNames;  // read from ListNames.RES and ListCodes.RES
    std::vector<std::string> m_aCodes;  // when the dialog opens

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
