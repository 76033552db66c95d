// Base of every window of the program: template id, host, data exchange and the event handlers.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Window.h"

namespace platform {
class CAccessibleView;
}

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog& dlg, bool bSaveAndValidate) : m_pDlgWnd(&dlg), m_bSaveAndValidate(bSaveAndValidate) {}
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
    int m_nLastControl = 0;
};

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// Refuses text longer than nChars characters when saving.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);

class CDialog {
public:
    explicit CDialog(int nTemplateId) : m_nTemplateId(nTemplateId) {}
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    int TemplateId() const { return m_nTemplateId; }
    void AttachHost(CWndHost* host) { m_pHost = host; }
    CWndHost* Host() const { return m_pHost; }

    // Runs this dialog modally over the given owner.
    int DoModal(CWndHost& owner) { return owner.RunModal(*this); }
    void EndDialog(int result);
    bool UpdateData(bool bSaveAndValidate = true);
    int MessageBox(const std::string& text, const std::string& caption, unsigned type);
    // See CWndHost::AskChoice; without a host, the last button.
    int AskChoice(const std::string& text, const std::string& caption, const std::vector<std::string>& buttons);
    CRect GetClientRect() const;
    void Invalidate(bool erase = true);
    void InvalidateRect(const CRect& rc, bool erase = true);

    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnClose() { OnCancel(); }

    virtual void OnPaint(CDC& /*dc*/) {}
    virtual void OnSize(int /*type*/, int /*cx*/, int /*cy*/) {}
    virtual void OnLButtonDown(unsigned /*flags*/, CPoint /*p*/) {}
    virtual void OnLButtonUp(unsigned /*flags*/, CPoint /*p*/) {}
    virtual void OnRButtonDown(unsigned /*flags*/, CPoint /*p*/) {}
    virtual void OnMouseMove(unsigned /*flags*/, CPoint /*p*/) {}
    // The wheel turned over p: delta in eighths of a degree, 120 a notch, positive away from the
    // user.
    virtual void OnMouseWheel(int /*delta*/, CPoint /*p*/) {}
    // Menu and button commands; returns false for a command the dialog does not handle.
    virtual bool OnCommand(int /*id*/) { return false; }
    // Whether a menu item is enabled; the default enables everything.
    virtual bool IsCommandEnabled(int /*id*/) const { return true; }
    // A menu item's check mark: 1 checked, 0 unchecked, -1 an item that is not checkable.
    virtual int IsCommandChecked(int /*id*/) const { return -1; }
    // A key pressed in the window; returns false for a key the dialog leaves to the window.
    virtual bool OnKeyDown(unsigned /*nChar*/) { return false; }
    virtual void OnSysCommand(unsigned /*id*/) {}
    // A timer set through the host has run out.
    virtual void OnTimer(int /*id*/) {}
    // What a screen reader may read of a painted window; nullptr where only controls show.
    virtual platform::CAccessibleView* AccessibleView() { return nullptr; }

private:
    int m_nTemplateId;
    CWndHost* m_pHost = nullptr;
};
