// A window that shows one CDialog: built from its template (size in dialog units, menu,
// controls), it forwards paint, size, mouse, command and close events to the dialog object.
#pragma once

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <memory>

#include "platform/Dialog.h"
#include "platform/FileChooser.h"
#include "platform/Keys.h"
#include "resources/Resources.h"

class QMenuBar;
class QMenu;
class QWidget;

// Pixel size of a dialog unit pair, from the dialog font as the original platform measured it.
QSize DialogBaseUnits();
QRect DialogUnitsToPixels(int x, int y, int cx, int cy);

class CQtDialogWindow : public QDialog, public CWndHost {
public:
    CQtDialogWindow(CDialog& dlg, QWidget* parent);
    ~CQtDialogWindow() override;

    // CWndHost
    CRect GetClientRect() const override;
    bool IsIconic() const override;
    void InvalidateRect(const CRect* rc, bool erase) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    int AskChoice(const std::string& text, const std::string& caption,
                  const std::vector<std::string>& buttons) override;
    int RunModal(CDialog& dlg) override;
    void EndDialog(int result) override;
    std::string GetDlgItemText(int id) const override;
    void SetDlgItemText(int id, const std::string& text) override;
    void LimitText(int id, int nChars) override;
    void GotoDlgCtrl(int id) override;
    bool IsDlgButtonChecked(int id) const override;
    void CheckDlgButton(int id, bool bChecked) override;
    void SetDlgItemList(int id, const std::vector<std::string>& items, int nSelected) override;
    int GetDlgItemSelection(int id) const override;
    CProfile* Profile() override;
    CFileChooser* FileChooser() override;
    void SetTimer(int id, int ms) override;
    void Retranslate() override;
    bool RunBusy(const std::function<void()>& work, const std::string& status) override;

    CDialog& Dialog() { return m_dlg; }
    bool IsMainWindow() const { return m_bMainWindow; }
    QWidget* Canvas() const { return m_pCanvas; }
    QWidget* Control(int id) const { return m_controls.value(id); }
    // The window menu the original platform opened with Alt+Space.
    void ShowSystemMenu();
    // The menu bar opened on its first menu, as F10 and a lone Alt do.
    void OpenMenuBar();
    // F11: the whole screen, and back.
    void ToggleFullScreen();
    // The main window's size, place and maximised state in the user's settings, and back.
    void SavePlacement();
    void RestorePlacement();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu(const std::vector<res::MenuItem>& items, QMenu* menu);
    void BuildControls(const res::DialogTemplate& t);

    CDialog& m_dlg;
    QWidget* m_pCanvas = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    QMap<int, QWidget*> m_controls;
    bool m_bInitDone = false;
    bool m_bEnding = false;
    bool m_bInShow = false;  // OnInitDialog runs, exec's loop has not started yet
    bool m_bMainWindow = false;
    bool m_bAltAlone = false;      // Alt is held and nothing else was pressed since
    bool m_bWasMaximized = false;  // before the whole screen
    std::unique_ptr<CFileChooser> m_pFileChooser;
    bool m_bBusy = false;            // RunBusy's work is under way
    bool m_bCloseAfterBusy = false;  // the window was asked to close meanwhile
    platform::CKeyGate m_keys;
};

// Runs a top-level dialog (the main window) modally; returns its result.
int RunTopLevel(CDialog& dlg);
