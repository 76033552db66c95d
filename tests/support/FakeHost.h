// A window host without a display: a settable client size, recorded invalidations and
// message boxes, dialog controls held as text, and modal dialogs answered by a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/FileChooser.h"
#include "platform/Keys.h"

// Settings held in memory; one object may serve several hosts, as the user's file serves runs.
class CMemoryProfile : public CProfile {
public:
    int GetProfileInt(const std::string& key, int nDefault) const override {
        const auto it = m_values.find(key);
        return it == m_values.end() ? nDefault : it->second;
    }
    void WriteProfileInt(const std::string& key, int nValue) override { m_values[key] = nValue; }
    std::map<std::string, int> m_values;
};

// File dialogs answered from a list: each call takes the next path ("" is a cancel).
class CScriptedFileChooser : public CFileChooser {
public:
    std::string GetOpenFileName(const std::string& title, const std::string& /*filter*/) override {
        m_titles.push_back(title);
        return Next();
    }
    std::string GetSaveFileName(const std::string& title, const std::string& /*filter*/,
                                const std::string& suggestedName) override {
        m_titles.push_back(title);
        m_suggested.push_back(suggestedName);
        return Next();
    }
    std::deque<std::string> m_answers;
    std::vector<std::string> m_titles, m_suggested;

private:
    std::string Next() {
        if (m_answers.empty()) return {};
        std::string s = m_answers.front();
        m_answers.pop_front();
        return s;
    }
};

class CFakeHost : public CWndHost {
public:
    // A scripted answer to a modal dialog: gets the dialog (already attached to a fake host
    // of its own, its OnInitDialog run) and returns the dialog's result.
    using ModalScript = std::function<int(CDialog& dlg, CFakeHost& dlgHost)>;

    explicit CFakeHost(CDialog* dlg = nullptr, int width = 800, int height = 600);
    ~CFakeHost() override;

    void SetClientSize(int width, int height) { m_client = CRect(0, 0, width, height); }

    CRect GetClientRect() const override { return m_client; }
    bool IsIconic() const override { return m_bIconic; }
    void InvalidateRect(const CRect* rc, bool erase) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    // Recorded as a box of type MB_ICONQUESTION with its buttons; answered from m_boxAnswers
    // (a button's index), else the last button.
    int AskChoice(const std::string& text, const std::string& caption,
                  const std::vector<std::string>& buttons) override;
    int RunModal(CDialog& dlg) override;
    void EndDialog(int result) override;
    std::string GetDlgItemText(int id) const override;
    void SetDlgItemText(int id, const std::string& text) override;
    void LimitText(int id, int nChars) override { m_limits[id] = nChars; }
    void GotoDlgCtrl(int id) override { m_nFocus = id; }
    bool IsDlgButtonChecked(int id) const override { return m_checked.count(id) != 0 && m_checked.at(id); }
    void CheckDlgButton(int id, bool bChecked) override { m_checked[id] = bChecked; }
    void SetDlgItemList(int id, const std::vector<std::string>& items, int nSelected) override {
        m_lists[id] = items;
        m_selected[id] = nSelected;
    }
    int GetDlgItemSelection(int id) const override { return m_selected.count(id) != 0 ? m_selected.at(id) : -1; }
    CProfile* Profile() override { return m_pProfile; }
    CFileChooser* FileChooser() override { return m_pFileChooser; }
    // Runs the work at once, after m_onBusy; says the window was asked to close meanwhile
    // when m_bCloseWhileBusy is set.
    bool RunBusy(const std::function<void()>& work, const std::string& status) override;

    // Typing into an edit as the real one would: the limit cuts what does not fit.
    void Type(int id, const std::string& text);
    // A key press as the window has it, through the same gate as the real window's: false when
    // the dialog did not get it or did not take it.
    bool Press(unsigned vk, bool bAutoRepeat = false);
    void Release(unsigned vk) { m_keys.Release(vk); }
    platform::CKeyGate m_keys;

    struct Box {
        std::string text, caption;
        unsigned type;
        std::vector<std::string> buttons = {};
    };
    CRect m_client;
    bool m_bIconic = false;
    bool m_bWholeInvalidated = false;
    std::vector<CRect> m_invalidated;
    std::vector<Box> m_boxes;
    std::deque<int> m_boxAnswers;             // answers of later message boxes; IDOK when empty
    std::function<void(const Box&)> m_onBox;  // called as each box is shown, before its answer
    std::deque<ModalScript> m_modals;         // scripts for the next modal dialogs
    std::vector<int> m_modalTemplates;        // template ids of the dialogs run so far
    std::map<int, std::string> m_texts;
    std::map<int, int> m_limits;
    std::map<int, bool> m_checked;
    std::map<int, std::vector<std::string>> m_lists;  // the entries of each drop-down list
    std::map<int, int> m_selected;                    // and the one chosen
    std::vector<std::string> m_busy;                  // the status of each busy step, in order
    std::function<void()> m_onBusy;                   // called as each busy step begins
    bool m_bCloseWhileBusy = false;
    int m_nFocus = 0;
    bool m_bEnded = false;
    int m_nResult = 0;
    CMemoryProfile m_profile;
    CProfile* m_pProfile = &m_profile;
    // Shared with the hosts of the dialogs this one runs, as the user is.
    CScriptedFileChooser m_fileChooser;
    CFileChooser* m_pFileChooser = &m_fileChooser;

    void ClearRecords() {
        m_bWholeInvalidated = false;
        m_invalidated.clear();
        m_boxes.clear();
    }

private:
    CDialog* m_pDlg;
};
