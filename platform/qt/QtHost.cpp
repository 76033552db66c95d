#include "platform/qt/QtHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <thread>

#include "platform/Keys.h"
#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtDc.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtLanguage.h"
#include "platform/qt/QtText.h"

QSize DialogBaseUnits() {
    // The dialog font "MS Sans Serif" 8 measured 6 x 13 pixels at the usual 96 dots per inch. The
    // stand-in face has no size with that exact cell, so the original units are kept: windows and
    // controls get the sizes they were drawn for, and the stand-in's text fits inside them.
    return QSize(6, 13);
}

QRect DialogUnitsToPixels(int x, int y, int cx, int cy) {
    const QSize bu = DialogBaseUnits();
    return QRect(x * bu.width() / 4, y * bu.height() / 8, cx * bu.width() / 4, cy * bu.height() / 8);
}

namespace {

// The client area: paints through the dialog and hands it the mouse.
class CCanvas : public QWidget {
public:
    explicit CCanvas(CQtDialogWindow& owner) : QWidget(&owner), m_owner(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        CQtDC dc(painter);
        m_owner.Dialog().OnPaint(dc);
    }
    void resizeEvent(QResizeEvent* /*event*/) override {
        const int type = m_owner.isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        m_owner.Dialog().OnSize(type, width(), height());
    }
    void mousePressEvent(QMouseEvent* e) override {
        const CPoint p(e->position().toPoint().x(), e->position().toPoint().y());
        if (e->button() == Qt::LeftButton)
            m_owner.Dialog().OnLButtonDown(0, p);
        else if (e->button() == Qt::RightButton)
            m_owner.Dialog().OnRButtonDown(0, p);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const CPoint p(e->position().toPoint().x(), e->position().toPoint().y());
        if (e->button() == Qt::LeftButton) m_owner.Dialog().OnLButtonUp(0, p);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        m_owner.Dialog().OnMouseMove(0, CPoint(e->position().toPoint().x(), e->position().toPoint().y()));
    }
    void wheelEvent(QWheelEvent* e) override {
        const QPoint p = e->position().toPoint();
        m_owner.Dialog().OnMouseWheel(e->angleDelta().y(), CPoint(p.x(), p.y()));
        e->accept();
    }

private:
    CQtDialogWindow& m_owner;
};

QString Mnemonic(const std::string& text) { return TrQString(text); }

// A menu title of the bar underlines its first letter unless it marks one of its own: Alt and
// the letter open it.
QString TitleMnemonic(const std::string& text) {
    const QString title = Mnemonic(text);
    return title.contains(QLatin1Char('&')) ? title : QStringLiteral("&") + title;
}

// The user's settings in Qt's place for them (~/.config/Kelmora/kelmora.conf on Linux), never
// in the game's data folder. Read only when it is a plain file (or a link to one): Qt would
// wait for ever on a FIFO put in its place. Anything else there is neither read nor replaced.
class CQtProfile : public CProfile {
public:
    int GetProfileInt(const std::string& key, int nDefault) const override {
        if (!Usable()) return nDefault;
        return Settings().value(ToQString(key), nDefault).toInt();
    }
    void WriteProfileInt(const std::string& key, int nValue) override {
        if (!Usable()) return;
        QSettings settings = Settings();
        settings.setValue(ToQString(key), nValue);
        settings.sync();
    }

private:
    // Where Qt keeps the native settings of this organisation and application; named here so
    // that the file can be looked at before Qt opens it.
    static QString Path() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/Kelmora/kelmora.conf");
    }
    static bool Usable() {
        const QFileInfo info(Path());
        return !info.exists() || info.isFile();
    }
    static QSettings Settings() { return QSettings(Path(), QSettings::IniFormat); }
};

// The keys a dialog may take, as the platform's virtual key codes; 0 for any other.
unsigned VirtualKey(int key) {
    switch (key) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_H: return VK_H;
        case Qt::Key_R: return VK_R;
        default: return 0;
    }
}

// The key as the dialog reads it. A letter of another layout is the Latin letter key it lies
// on: by the letter for the Russian layout, by the key itself for any other.
unsigned VirtualKey(const QKeyEvent& e) {
    const int key = e.key();
    if (const unsigned vk = VirtualKey(key)) return vk;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 0;
    unsigned latin = key > 0 && key < 0x110000 ? platform::LatinKeyOfCyrillic(static_cast<char32_t>(key)) : 0;
    const QString platform = QGuiApplication::platformName();
    if (latin == 0 && (platform == QLatin1String("xcb") || platform == QLatin1String("wayland")))
        latin = platform::LatinKeyOfKeyCode(e.nativeScanCode());
    return latin != 0 ? VirtualKey(Qt::Key_A + static_cast<int>(latin - 'A')) : 0;
}

}  // namespace

CQtDialogWindow::CQtDialogWindow(CDialog& dlg, QWidget* parent) : QDialog(parent), m_dlg(dlg) {
    const res::DialogTemplate* t = res::FindDialog(dlg.TemplateId());
    // Known before anything asks what the window is to a screen reader.
    m_bMainWindow = t != nullptr && t->hasMenu;
    InstallAccessibility();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pCanvas = new CCanvas(*this);
    layout->addWidget(m_pCanvas);
    if (t != nullptr) {
        setWindowTitle(TrQString(t->caption));
        if (t->hasMenu) {
            m_pMenuBar = new QMenuBar(this);
            // Qt's "What's This?" menu on a right click of the bar has nothing to tell.
            m_pMenuBar->setContextMenuPolicy(Qt::PreventContextMenu);
            BuildMenu(res::MainMenu(), nullptr);
            layout->setMenuBar(m_pMenuBar);
        }
        BuildControls(*t);
        if (t->resizable) {
            setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint);
        } else if (t->caption.empty()) {
            // A template without a caption has no title bar and no system menu.
            setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        } else {
            setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        }
        // The template's size is the client area; the menu bar comes on top of it.
        const QRect px = DialogUnitsToPixels(0, 0, t->cx, t->cy);
        const int menuHeight = m_pMenuBar != nullptr ? m_pMenuBar->sizeHint().height() : 0;
        m_pCanvas->setMinimumSize(t->resizable ? QSize(1, 1) : px.size());
        resize(px.width(), px.height() + menuHeight);
        if (!t->resizable) setFixedSize(px.width(), px.height() + menuHeight);
        if (m_bMainWindow) RestorePlacement();
    }
    setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(res::IDI_WINDOW)));
    // Alt+Space opens the window menu from anywhere in the window, edits included (which would
    // otherwise take it as a blank).
    auto* systemMenu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    systemMenu->setContext(Qt::WindowShortcut);
    connect(systemMenu, &QShortcut::activated, this, &CQtDialogWindow::ShowSystemMenu);
    dlg.AttachHost(this);
}

CQtDialogWindow::~CQtDialogWindow() { m_dlg.AttachHost(nullptr); }

void CQtDialogWindow::BuildMenu(const std::vector<res::MenuItem>& items, QMenu* menu) {
    for (const auto& item : items) {
        if (item.text.empty()) {
            if (menu != nullptr) menu->addSeparator();
            continue;
        }
        if (item.id == 0) {
            QMenu* sub =
                menu != nullptr ? menu->addMenu(Mnemonic(item.text)) : m_pMenuBar->addMenu(TitleMnemonic(item.text));
            BuildMenu(item.items, sub);
            // Once the last popup has closed the keys go back to the window, not to the bar,
            // which would take the next letter as a title's mnemonic.
            if (menu == nullptr)
                connect(sub, &QMenu::aboutToHide, this, [this] {
                    QTimer::singleShot(0, this, [this] {
                        if (QApplication::activePopupWidget() == nullptr && m_pMenuBar != nullptr &&
                            m_pMenuBar->hasFocus())
                            m_pMenuBar->clearFocus();
                    });
                });
            // Items are enabled by the dialog each time their popup opens.
            connect(sub, &QMenu::aboutToShow, this, [this, sub] {
                for (QAction* a : sub->actions()) {
                    const int id = a->data().toInt();
                    if (id == 0) continue;
                    a->setEnabled(m_dlg.IsCommandEnabled(id));
                    const int checked = m_dlg.IsCommandChecked(id);
                    if (checked >= 0) a->setChecked(checked != 0);
                }
            });
            continue;
        }
        const int id = item.id;
        if (id == res::ID_OPTIONS_FULL_SCREEN) {
            // The window's own state: the window keeps it and F11 gives it.
            QAction* action = menu->addAction(Mnemonic(item.text));
            action->setData(0);
            action->setCheckable(true);
            action->setShortcut(QKeySequence(ToQString(item.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
            action->setAutoRepeat(false);
            addAction(action);
            connect(menu, &QMenu::aboutToShow, action, [this, action] { action->setChecked(isFullScreen()); });
            connect(action, &QAction::triggered, this, &CQtDialogWindow::ToggleFullScreen);
            continue;
        }
        // A key that the dialog reads itself is shown beside the item, after a tab.
        QString text = Mnemonic(item.text);
        if (!item.key.empty()) text += QLatin1Char('\t') + ToQString(item.key);
        QAction* action = menu->addAction(text);
        action->setData(item.id);
        // A held shortcut gives its command once.
        action->setAutoRepeat(false);
        if (m_dlg.IsCommandChecked(id) >= 0) action->setCheckable(true);
        if (!item.shortcut.empty()) {
            // Shown beside the item and taken anywhere in the window, the popup closed; the
            // command's own guards decide as for the item.
            action->setShortcut(QKeySequence(ToQString(item.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, id] {
            if (m_dlg.IsCommandEnabled(id)) m_dlg.OnCommand(id);
        });
    }
}

void CQtDialogWindow::BuildControls(const res::DialogTemplate& t) {
    const QFont font = DialogFont(t);
    QLabel* lastLabel = nullptr;
    for (const auto& c : t.controls) {
        QWidget* w = CreateTemplateControl(c, m_pCanvas, font);
        if (w == nullptr) continue;
        // An edit or a list is named by the label before it, as a screen reader announces it.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            lastLabel = label->pixmap().isNull() ? label : nullptr;
        } else if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr) {
            if (lastLabel != nullptr) {
                lastLabel->setBuddy(w);
                w->setAccessibleName(lastLabel->text().simplified());
            }
            lastLabel = nullptr;
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            const int id = c.id;
            connect(button, &QPushButton::clicked, this, [this, id] {
                if (id == IDOK)
                    m_dlg.OnOK();
                else if (id == IDCANCEL)
                    m_dlg.OnCancel();
                else
                    m_dlg.OnCommand(id);
            });
        }
        m_controls.insert(c.id, w);
    }
}

void CQtDialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_bInitDone) return;
    m_bInitDone = true;
    m_bInShow = true;
    const bool bInit = m_dlg.OnInitDialog();
    m_bInShow = false;
    if (bInit && !m_bEnding) {
        // Focus goes to the first control that takes it, as the platform's dialogs did.
        for (QWidget* w : m_controls)
            if (w->focusPolicy() != Qt::NoFocus && qobject_cast<QLineEdit*>(w) != nullptr) {
                w->setFocus();
                break;
            }
    }
}

void CQtDialogWindow::SetTimer(int id, int ms) {
    QTimer::singleShot(ms, this, [this, id] { m_dlg.OnTimer(id); });
}

CRect CQtDialogWindow::GetClientRect() const { return CRect(0, 0, m_pCanvas->width(), m_pCanvas->height()); }

bool CQtDialogWindow::IsIconic() const { return isMinimized(); }

void CQtDialogWindow::InvalidateRect(const CRect* rc, bool /*erase*/) {
    if (rc == nullptr)
        m_pCanvas->update();
    else if (!rc->IsRectEmpty())
        m_pCanvas->update(QRect(rc->left, rc->top, rc->Width(), rc->Height()));
    AccessibleViewChanged(m_pCanvas);
}

int CQtDialogWindow::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    QMessageBox box(this);
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    switch (type & 0xF0u) {
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        default: break;
    }
    if ((type & 0x0Fu) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    if ((type & 0x0Fu) == MB_OKCANCEL) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

int CQtDialogWindow::AskChoice(const std::string& text, const std::string& caption,
                               const std::vector<std::string>& buttons) {
    QMessageBox box(this);
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setIcon(QMessageBox::Warning);
    std::vector<QAbstractButton*> added;
    for (size_t k = 0; k < buttons.size(); ++k) {
        const bool bLast = k + 1 == buttons.size();
        const QMessageBox::ButtonRole role = bLast    ? QMessageBox::RejectRole
                                             : k == 0 ? QMessageBox::AcceptRole
                                                      : QMessageBox::DestructiveRole;
        // Alt and the first letter choose a button, as in the menus.
        QString label = ToQString(buttons[k]);
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        added.push_back(box.addButton(QLatin1Char('&') + label, role));
    }
    if (added.empty()) return -1;
    box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
    box.setEscapeButton(added.back());
    box.exec();
    for (size_t k = 0; k < added.size(); ++k)
        if (box.clickedButton() == added[k]) return static_cast<int>(k);
    return static_cast<int>(added.size()) - 1;
}

int CQtDialogWindow::RunModal(CDialog& dlg) {
    CQtDialogWindow window(dlg, this);
    return window.exec();
}

void CQtDialogWindow::EndDialog(int result) {
    m_bEnding = true;
    if (m_bMainWindow && m_bInitDone && !m_bInShow) SavePlacement();
    // Ended from OnInitDialog: exec's loop is not running yet, so the end waits for it.
    if (m_bInShow) {
        QMetaObject::invokeMethod(
            this, [this, result] { done(result); }, Qt::QueuedConnection);
        return;
    }
    done(result);
}

std::string CQtDialogWindow::GetDlgItemText(int id) const {
    QWidget* w = m_controls.value(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return ToStdString(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w)) return ToStdString(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return ToStdString(button->text());
    return {};
}

bool CQtDialogWindow::IsDlgButtonChecked(int id) const {
    const auto* box = qobject_cast<QCheckBox*>(m_controls.value(id));
    return box != nullptr && box->isChecked();
}

void CQtDialogWindow::CheckDlgButton(int id, bool bChecked) {
    if (auto* box = qobject_cast<QCheckBox*>(m_controls.value(id))) box->setChecked(bChecked);
}

void CQtDialogWindow::SetDlgItemList(int id, const std::vector<std::string>& items, int nSelected) {
    auto* box = qobject_cast<QComboBox*>(m_controls.value(id));
    if (box == nullptr) return;
    box->clear();
    for (const std::string& item : items) box->addItem(ToQString(item));
    box->setCurrentIndex(nSelected >= 0 && nSelected < box->count() ? nSelected : 0);
}

int CQtDialogWindow::GetDlgItemSelection(int id) const {
    const auto* box = qobject_cast<QComboBox*>(m_controls.value(id));
    return box == nullptr ? -1 : box->currentIndex();
}

void CQtDialogWindow::SetDlgItemText(int id, const std::string& text) {
    QWidget* w = m_controls.value(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(ToQString(text));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(ToQString(text));
    else if (auto* button = qobject_cast<QPushButton*>(w))
        button->setText(ToQString(text));
}

void CQtDialogWindow::LimitText(int id, int nChars) {
    if (auto* edit = qobject_cast<QLineEdit*>(m_controls.value(id))) edit->setMaxLength(nChars);
}

void CQtDialogWindow::GotoDlgCtrl(int id) {
    if (QWidget* w = m_controls.value(id)) {
        w->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

void CQtDialogWindow::closeEvent(QCloseEvent* event) {
    if (m_bEnding) {
        event->accept();
        return;
    }
    if (m_bBusy) {
        // Closing now would save from the middle of the change under way: it waits for it.
        event->ignore();
        m_bCloseAfterBusy = true;
        return;
    }
    // The close box asks the dialog, which ends itself when it agrees.
    event->ignore();
    m_dlg.OnClose();
}

void CQtDialogWindow::reject() {
    if (m_bEnding) {
        QDialog::reject();
        return;
    }
    m_dlg.OnCancel();
}

namespace {

// The toolkit's file dialogs, owned by the window that asks.
class CQtFileChooser : public CFileChooser {
public:
    explicit CQtFileChooser(QWidget* owner) : m_owner(owner) {}
    std::string GetOpenFileName(const std::string& title, const std::string& filter) override {
        return ToStdString(QFileDialog::getOpenFileName(m_owner, ToQString(title), QString(), ToQString(filter)));
    }
    std::string GetSaveFileName(const std::string& title, const std::string& filter,
                                const std::string& suggestedName) override {
        const QString start = QDir::home().filePath(ToQString(suggestedName));
        return ToStdString(QFileDialog::getSaveFileName(m_owner, ToQString(title), start, ToQString(filter)));
    }

private:
    QWidget* m_owner;
};

}  // namespace

CFileChooser* CQtDialogWindow::FileChooser() {
    if (!m_pFileChooser) m_pFileChooser = std::make_unique<CQtFileChooser>(this);
    return m_pFileChooser.get();
}

void CQtDialogWindow::Retranslate() {
    ApplyQtLanguage();
    if (const res::DialogTemplate* t = res::FindDialog(m_dlg.TemplateId())) setWindowTitle(TrQString(t->caption));
    if (m_pMenuBar != nullptr) {
        // The old menus go whole, and their items' shortcuts with them; later, since the item
        // that switched the language may still be sending its signal.
        const auto menus = m_pMenuBar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        m_pMenuBar->clear();
        for (QMenu* menu : menus) {
            for (QAction* a : menu->findChildren<QAction*>()) removeAction(a);
            menu->deleteLater();
        }
        BuildMenu(res::MainMenu(), nullptr);
    }
    m_pCanvas->update();
}

bool CQtDialogWindow::RunBusy(const std::function<void()>& work, const std::string& status) {
    if (m_bBusy) {
        work();
        return false;
    }
    m_bBusy = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto* note = new QLabel(ToQString(status), m_pCanvas);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setAutoFillBackground(true);
    note->setMargin(10);
    note->adjustSize();
    note->move((m_pCanvas->width() - note->width()) / 2, (m_pCanvas->height() - note->height()) / 2);
    note->show();
    note->raise();
    QEventLoop loop;
    // Posted, so that a work ended before the loop runs still ends it.
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Paints, timers and the window manager's requests go on; the keys and the mouse wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    delete note;
    QApplication::restoreOverrideCursor();
    m_bBusy = false;
    const bool close = m_bCloseAfterBusy;
    m_bCloseAfterBusy = false;
    if (close) QTimer::singleShot(0, this, [this] { this->close(); });
    return close;
}

CProfile* CQtDialogWindow::Profile() {
    static CQtProfile profile;
    return &profile;
}

bool CQtDialogWindow::event(QEvent* event) {
    // Tab would move the focus; a window without controls has none to move and gives it to the
    // dialog instead.
    if (event->type() == QEvent::KeyPress && m_controls.isEmpty()) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            m_bAltAlone = false;
            if (!m_keys.Press(VK_TAB, k->isAutoRepeat(), k->timestamp()) || m_dlg.OnKeyDown(VK_TAB)) return true;
        }
    }
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        m_keys.Release(VK_TAB, static_cast<QKeyEvent*>(event)->timestamp());
    // Keys held while the window lost them were pressed for another window.
    if (event->type() == QEvent::WindowDeactivate) m_keys.FocusLost();
    return QDialog::event(event);
}

void CQtDialogWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    m_bAltAlone = key == Qt::Key_Alt && !event->isAutoRepeat() && event->modifiers() == Qt::AltModifier;
    if (key == Qt::Key_Space && (event->modifiers() & Qt::AltModifier)) {
        ShowSystemMenu();
        return;
    }
    if (m_pMenuBar != nullptr && key == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        OpenMenuBar();
        return;
    }
    // The main window ends through its menu, close box or window menu only, never on a stray
    // Escape that skipped the keeping of the game.
    if (m_bMainWindow && key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    const unsigned vk = VirtualKey(*event);
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (vk != 0 && mods == Qt::NoModifier) {
        // The repeats of a held key that acts are swallowed whole, the dialog's default button
        // included.
        if (!m_keys.Press(vk, event->isAutoRepeat(), event->timestamp())) {
            event->accept();
            return;
        }
        if (m_dlg.OnKeyDown(vk)) return;
    }
    QDialog::keyPressEvent(event);
}

void CQtDialogWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        if (const unsigned vk = VirtualKey(*event)) m_keys.Release(vk, event->timestamp());
    if (event->key() == Qt::Key_Alt && m_bAltAlone && m_pMenuBar != nullptr) {
        m_bAltAlone = false;
        OpenMenuBar();
        return;
    }
    m_bAltAlone = false;
    QDialog::keyReleaseEvent(event);
}

void CQtDialogWindow::OpenMenuBar() {
    if (m_pMenuBar == nullptr || m_pMenuBar->actions().isEmpty()) return;
    m_pMenuBar->setActiveAction(m_pMenuBar->actions().front());
}

void CQtDialogWindow::ShowSystemMenu() {
    m_bAltAlone = false;
    // The window menu of the original platform: the usual window commands, then the items the
    // dialog added (the main window's About item).
    const res::DialogTemplate* t = res::FindDialog(m_dlg.TemplateId());
    if (t != nullptr && t->caption.empty()) return;
    const bool resizable = t == nullptr || t->resizable;
    const bool zoomed = isMaximized() || isMinimized();
    QMenu menu(this);
    menu.addAction(QString::fromUtf8(platform::Tr("&Восстановить")), this, [this] { showNormal(); })
        ->setEnabled(zoomed);
    menu.addAction(QString::fromUtf8(platform::Tr("&Переместить")), this,
                   [this] {
                       if (windowHandle() != nullptr) windowHandle()->startSystemMove();
                   })
        ->setEnabled(!zoomed);
    menu.addAction(QString::fromUtf8(platform::Tr("&Размер")), this,
                   [this] {
                       if (windowHandle() != nullptr) windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
                   })
        ->setEnabled(resizable && !zoomed);
    menu.addAction(QString::fromUtf8(platform::Tr("Св&ернуть")), this, [this] { showMinimized(); })
        ->setEnabled(resizable);
    menu.addAction(QString::fromUtf8(platform::Tr("Р&азвернуть")), this, [this] { showMaximized(); })
        ->setEnabled(resizable && !isMaximized());
    menu.addSeparator();
    menu.addAction(QString::fromUtf8(platform::Tr("&Закрыть\tAlt+F4")), this, [this] { close(); });
    const std::string about = res::LoadString(res::IDS_ABOUTBOX);
    if (!about.empty() && t != nullptr && t->hasMenu) {
        menu.addSeparator();
        menu.addAction(TrQString(about), this, [this] { m_dlg.OnSysCommand(res::IDM_ABOUTBOX); });
    }
    menu.exec(mapToGlobal(QPoint(0, 0)));
}

void CQtDialogWindow::ToggleFullScreen() {
    if (isFullScreen()) {
        if (m_bWasMaximized)
            showMaximized();
        else
            showNormal();
    } else {
        m_bWasMaximized = isMaximized();
        showFullScreen();
    }
}

namespace {
constexpr const char* kPlacementKeys[5] = {"WindowX", "WindowY", "WindowWidth", "WindowHeight", "WindowMaximized"};
}

void CQtDialogWindow::SavePlacement() {
    CProfile* profile = Profile();
    // The window as it is when neither maximised nor on the whole screen.
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (!normal.isValid()) return;
    const int values[5] = {normal.x(), normal.y(), normal.width(), normal.height(),
                           isMaximized() || (isFullScreen() && m_bWasMaximized) ? 1 : 0};
    for (int k = 0; k < 5; ++k) profile->WriteProfileInt(kPlacementKeys[k], values[k]);
}

void CQtDialogWindow::RestorePlacement() {
    CProfile* profile = Profile();
    const int width = profile->GetProfileInt(kPlacementKeys[2], 0),
              height = profile->GetProfileInt(kPlacementKeys[3], 0);
    // The very first start keeps the window's own size.
    if (width <= 0 || height <= 0) return;
    // The size kept is used only where the screens can show it whole, and never below a quarter
    // of the first size across and down (the file may say anything: a window of 30000 pixels
    // would take gigabytes, one of a pixel cannot be seen); otherwise the first size stays.
    const QSize first = size();
    QRect rc(profile->GetProfileInt(kPlacementKeys[0], 0), profile->GetProfileInt(kPlacementKeys[1], 0), width, height);
    bool sizeFits = false;
    QRegion screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect avail = screen->availableGeometry();
        sizeFits |= width <= avail.width() && height <= avail.height();
        screens += avail;
    }
    // Whole on the screens, one or several side by side.
    bool placeFits = QRegion(rc).subtracted(screens).isEmpty();
    sizeFits |= placeFits;
    if (!sizeFits || width < first.width() / 4 || height < first.height() / 4) {
        rc.setSize(first);
        placeFits = false;
    }
    // A window that is not whole on a screen (its own gone, or the file says so) comes back
    // in the middle of the screen at hand.
    if (!placeFits && QGuiApplication::primaryScreen() != nullptr) {
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        rc.setSize(rc.size().boundedTo(avail.size()));
        rc.moveCenter(avail.center());
    }
    setGeometry(rc);
    if (profile->GetProfileInt(kPlacementKeys[4], 0) != 0) setWindowState(windowState() | Qt::WindowMaximized);
}

int RunTopLevel(CDialog& dlg) {
    // Qt's own dialogs speak the language the program starts in (the window's own choice, read
    // when it opens, retranslates them again).
    ApplyQtLanguage();
    CQtDialogWindow window(dlg, nullptr);
    return window.exec();
}
