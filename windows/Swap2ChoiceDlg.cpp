#include "windows/Swap2ChoiceDlg.h"

#include <utility>

#include "resources/Resources.h"

CSwap2ChoiceDlg::CSwap2ChoiceDlg(bool bSecond, std::string note)
    : CDialog(bSecond ? res::IDD_SWAP2_SECOND : res::IDD_SWAP2_FIRST), m_strNote(std::move(note)) {}

bool CSwap2ChoiceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_strNote.empty() && Host() != nullptr) Host()->SetDlgItemText(res::IDC_SWAP2_NOTE, m_strNote);
    return true;
}

bool CSwap2ChoiceDlg::OnCommand(int id) {
    switch (id) {
        case res::IDC_SWAP2_WHITE: m_choice = swap2::EChoice::PlayWhite; break;
        case res::IDC_SWAP2_BLACK: m_choice = swap2::EChoice::TakeBlack; break;
        case res::IDC_SWAP2_TWO:
            // The first player's window has no such button.
            if (TemplateId() != res::IDD_SWAP2_SECOND) return false;
            m_choice = swap2::EChoice::PlaceTwo;
            break;
        default: return false;
    }
    EndDialog(IDOK);
    return true;
}

void CSwap2ChoiceDlg::OnOK() { OnCommand(res::IDC_SWAP2_WHITE); }

std::optional<swap2::EChoice> CSwap2ChoiceDlg::Ask(CWndHost& owner, const swap2::CSwap2Opening& opening,
                                                   std::string note) {
    const swap2::EStage stage = opening.Stage();
    if ((stage != swap2::EStage::SecondChooses && stage != swap2::EStage::FirstChooses) || opening.ProgramActs())
        return std::nullopt;
    CSwap2ChoiceDlg dlg(stage == swap2::EStage::SecondChooses, std::move(note));
    owner.RunModal(dlg);
    return dlg.m_choice;
}
