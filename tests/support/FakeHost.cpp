#include "support/FakeHost.h"

#include "platform/Cp1251.h"

CFakeHost::CFakeHost(CDialog* dlg, int width, int height) : m_client(0, 0, width, height), m_pDlg(dlg) {
    if (m_pDlg != nullptr) m_pDlg->AttachHost(this);
    // The fake host's user has seen how to play: the suites' registrations open no window after
    // them (the tests of that window clear this).
    m_profile.m_values["FirstGameHelp"] = 0;
}

bool CFakeHost::RunBusy(const std::function<void()>& work, const std::string& status) {
    m_busy.push_back(status);
    if (m_onBusy) m_onBusy();
    work();
    return m_bCloseWhileBusy;
}

CFakeHost::~CFakeHost() {
    if (m_pDlg != nullptr && m_pDlg->Host() == this) m_pDlg->AttachHost(nullptr);
}

void CFakeHost::InvalidateRect(const CRect* rc, bool /*erase*/) {
    if (rc == nullptr)
        m_bWholeInvalidated = true;
    else
        m_invalidated.push_back(*rc);
}

int CFakeHost::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    m_boxes.push_back({text, caption, type});
    if (m_onBox) m_onBox(m_boxes.back());
    if (m_boxAnswers.empty()) return IDOK;
    const int answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return answer;
}

int CFakeHost::AskChoice(const std::string& text, const std::string& caption, const std::vector<std::string>& buttons) {
    m_boxes.push_back({text, caption, MB_ICONQUESTION, buttons});
    if (m_onBox) m_onBox(m_boxes.back());
    if (m_boxAnswers.empty()) return static_cast<int>(buttons.size()) - 1;
    const int answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return answer;
}

bool CFakeHost::Press(unsigned vk, bool bAutoRepeat) {
    return m_keys.Press(vk, bAutoRepeat) && m_pDlg != nullptr && m_pDlg->OnKeyDown(vk);
}

int CFakeHost::RunModal(CDialog& dlg) {
    m_modalTemplates.push_back(dlg.TemplateId());
    // The dialog's window has the keys now.
    m_keys.FocusLost();
    CFakeHost child(&dlg, 300, 200);
    child.m_pFileChooser = m_pFileChooser;
    dlg.OnInitDialog();
    if (m_modals.empty()) {
        dlg.OnCancel();
        return child.m_bEnded ? child.m_nResult : IDCANCEL;
    }
    ModalScript script = std::move(m_modals.front());
    m_modals.pop_front();
    const int result = script(dlg, child);
    // Message boxes of the dialog are kept with the owner's, so tests see them all.
    for (auto& b : child.m_boxes) m_boxes.push_back(b);
    return result;
}

void CFakeHost::EndDialog(int result) {
    m_bEnded = true;
    m_nResult = result;
}

std::string CFakeHost::GetDlgItemText(int id) const {
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

void CFakeHost::SetDlgItemText(int id, const std::string& text) { m_texts[id] = text; }

void CFakeHost::Type(int id, const std::string& text) {
    std::string& current = m_texts[id];
    const auto it = m_limits.find(id);
    for (size_t i = 0; i < text.size();) {
        // Whole UTF-8 characters, one at a time.
        size_t n = 1;
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xF0)
            n = 4;
        else if (b >= 0xE0)
            n = 3;
        else if (b >= 0xC0)
            n = 2;
        const std::string ch = text.substr(i, n);
        i += n;
        if (!platform::IsCp1251Text(ch)) continue;  // the edit refuses it
        if (it != m_limits.end() && platform::Cp1251Length(current) >= static_cast<size_t>(it->second)) break;
        current += ch;
    }
}
