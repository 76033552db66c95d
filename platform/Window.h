// Window and dialog services after the original platform: a dialog object holds the logic,
// a host (Qt in the program, a fake in tests) shows it and feeds it events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

class CDC;
class CDialog;
class CFileChooser;

// Message box styles and results.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONWARNING = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr int SIZE_RESTORED = 0;
constexpr int SIZE_MINIMIZED = 1;
constexpr int SIZE_MAXIMIZED = 2;

// Virtual key codes of the keys the program reads.
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_PRIOR = 0x21;
constexpr unsigned VK_NEXT = 0x22;
constexpr unsigned VK_END = 0x23;
constexpr unsigned VK_HOME = 0x24;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_H = 0x48;
constexpr unsigned VK_R = 0x52;

// The user's own settings, kept between runs outside the game's data folder.
class CProfile {
public:
    virtual ~CProfile() = default;
    virtual int GetProfileInt(const std::string& key, int nDefault) const = 0;
    virtual void WriteProfileInt(const std::string& key, int nValue) = 0;
};

// What a dialog object asks of the window that shows it.
class CWndHost {
public:
    virtual ~CWndHost() = default;

    virtual CRect GetClientRect() const = 0;
    virtual bool IsIconic() const = 0;
    // nullptr invalidates the whole client area.
    virtual void InvalidateRect(const CRect* rc, bool erase) = 0;
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
    // A question with buttons of its own, the last being the one that changes nothing: the
    // index of the button chosen; the last when the box is closed otherwise.
    virtual int AskChoice(const std::string& text, const std::string& caption,
                          const std::vector<std::string>& buttons) = 0;
    // Runs another dialog modally, owned by this window.
    virtual int RunModal(CDialog& dlg) = 0;
    virtual void EndDialog(int result) = 0;

    // Controls of dialogs built from templates.
    virtual std::string GetDlgItemText(int id) const = 0;
    virtual void SetDlgItemText(int id, const std::string& text) = 0;
    virtual void LimitText(int id, int nChars) = 0;
    virtual void GotoDlgCtrl(int id) = 0;
    // Check boxes of templates: checked or not; a host without them has none checked.
    virtual bool IsDlgButtonChecked(int /*id*/) const { return false; }
    virtual void CheckDlgButton(int /*id*/, bool /*bChecked*/) {}
    // Drop-down lists of templates: their entries with the one chosen, and the index chosen
    // (-1 for none); a host without them has none.
    virtual void SetDlgItemList(int /*id*/, const std::vector<std::string>& /*items*/, int /*nSelected*/) {}
    virtual int GetDlgItemSelection(int /*id*/) const { return -1; }

    // The user's settings; nullptr where none are kept.
    virtual CProfile* Profile() { return nullptr; }
    // The open and save dialogs; nullptr where there are none.
    virtual CFileChooser* FileChooser() { return nullptr; }

    // Calls the dialog's OnTimer(id) once, ms milliseconds from now; a host without a clock
    // never calls it.
    virtual void SetTimer(int /*id*/, int /*ms*/) {}

    // The language changed: the texts the host shows itself (menus, title) again, and a repaint.
    virtual void Retranslate() {}

    // Runs `work`, which must not touch the window or its dialog, away from the window's thread
    // and returns when it has ended; meanwhile the window keeps painting, shows that it is busy
    // (a busy cursor and `status` over it) and takes no input. A close asked for meanwhile is
    // put off until the work has ended: then true is returned and the close comes once the
    // caller has returned to the window. A host without threads runs the work there and then.
    virtual bool RunBusy(const std::function<void()>& work, const std::string& /*status*/) {
        work();
        return false;
    }
};
