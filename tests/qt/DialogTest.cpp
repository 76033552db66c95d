// The registration and login dialogs as real Qt windows (offscreen): controls placed from the
// templates, edits that take at most ten characters of the code page, masked passwords,
// default and cancel buttons, and message boxes owned by the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "QtTestApp.h"
#include "app/BoardDlg.h"
#include "platform/qt/QtHost.h"
#include "players/PlayerDialogs.h"
#include "players/Registry.h"
#include "windows/FirstGameDlg.h"

namespace {

void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types text one character (one code point) at a time, as the keyboard would.
void TypeText(QWidget* w, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        QString ch = text.mid(i, 1);
        if (text[i].isHighSurrogate() && i + 1 < text.size()) ch = text.mid(i++, 2);
        Key(w, 0, ch);
    }
}

// Runs the action once the next modal window (dialog or message box) is up.
void WhenModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr) return;
        timer->stop();
        timer->deleteLater();
        action(w);
    });
    timer->start(5);
}

// Answers the next message box with OK, noting its text, title, icon and owner.
struct BoxSeen {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = nullptr;
};
void AnswerBox(BoxSeen* seen, std::function<void()> after = {}) {
    WhenModal([seen, after](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        *seen = {box->text(), box->windowTitle(), box->icon(), box->parentWidget()};
        box->accept();
        if (after) after();
    });
}

class QtDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        char tmpl[] = "/tmp/kelmora-qtdlg-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
        // The settings go to the test's own folder, never the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((m_dir / "config").string()));
    }
    void TearDown() override {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir, m_old;
};

QLineEdit* Edit(CQtDialogWindow& w, int id) { return qobject_cast<QLineEdit*>(w.Control(id)); }

TEST_F(QtDialogs, ControlsArePlacedByDialogUnitsAndTheirTextsFit) {
    for (int id : {res::IDD_NEWBIE, res::IDD_VETERAN}) {
        const res::DialogTemplate* t = res::FindDialog(id);
        CNewbieDlg newbie;
        CVeteranDlg veteran;
        CDialog& dlg = id == res::IDD_NEWBIE ? static_cast<CDialog&>(newbie) : veteran;
        CQtDialogWindow window(dlg, nullptr);
        window.show();
        EXPECT_EQ(window.windowTitle().toStdString(), t->caption);
        EXPECT_EQ(window.Canvas()->size(), DialogUnitsToPixels(0, 0, t->cx, t->cy).size());
        const auto children = window.Canvas()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(static_cast<size_t>(children.size()), t->controls.size());
        for (const auto& c : t->controls) {
            const QRect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
            QWidget* w = nullptr;
            for (QWidget* child : children)
                if (child->geometry() == r) w = child;
            ASSERT_NE(w, nullptr) << c.text;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_EQ(label->text().toStdString(), c.text);
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), r.width()) << c.text;
            }
            if (auto* button = qobject_cast<QPushButton*>(w)) {
                EXPECT_EQ(button->text().toStdString(), c.text);
                EXPECT_EQ(button->isDefault(), c.kind == res::ControlKind::DefPushButton) << c.text;
            }
        }
        EXPECT_EQ(Edit(window, IDC_LOGIN)->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(Edit(window, IDC_PASSWORD)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(window.focusWidget(), Edit(window, IDC_LOGIN));
        window.EndDialog(IDCANCEL);
    }
}

TEST_F(QtDialogs, EditsTakeTenCharactersOfTheCodePageAndNoMore) {
    CVeteranDlg dlg;
    CQtDialogWindow window(dlg, nullptr);
    window.show();
    for (int id : {IDC_LOGIN, IDC_PASSWORD}) {
        QLineEdit* edit = Edit(window, id);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), 10);
        edit->setFocus();
        TypeText(edit, QStringLiteral("Привет, мир"));  // eleven characters
        EXPECT_EQ(edit->text(), QStringLiteral("Привет, ми"));
        // A character the code page lacks is refused, whatever way it comes.
        edit->clear();
        TypeText(edit, QStringLiteral("a😀b€"));
        EXPECT_EQ(edit->text(), QStringLiteral("ab€"));
        QApplication::clipboard()->setText(QStringLiteral("x✓y"));
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("ab€"));
        QApplication::clipboard()->setText(QStringLiteral("12345678901234"));
        edit->clear();
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("1234567890"));
    }
    // The masked edit shows no text but hands the real one to the dialog.
    EXPECT_EQ(window.GetDlgItemText(IDC_PASSWORD), "1234567890");
    window.EndDialog(IDCANCEL);
}

TEST_F(QtDialogs, EnterPressesOkAndItsMessageBoxBelongsToTheDialog) {
    CNewbieDlg dlg;
    CQtDialogWindow window(dlg, nullptr);
    BoxSeen seen;
    int result = -1;
    WhenModal([&](QWidget*) {
        QLineEdit* password = Edit(window, IDC_PASSWORD);
        password->setFocus();
        TypeText(password, QStringLiteral("pw"));
        AnswerBox(&seen, [&] {
            // Once the box has gone, the dialog is still open with the focus on the login.
            QTimer::singleShot(0, [&] {
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(window.focusWidget(), Edit(window, IDC_LOGIN));
                TypeText(Edit(window, IDC_LOGIN), QStringLiteral("Пётр"));
                Key(Edit(window, IDC_LOGIN), Qt::Key_Return);
            });
        });
        Key(password, Qt::Key_Return);  // an empty login
    });
    result = window.exec();
    EXPECT_EQ(seen.text.toStdString(), "Укажите логин, пожалуйста!");
    EXPECT_EQ(seen.title.toStdString(), "Kelmora");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.owner, &window);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strLogin, "Пётр");
    EXPECT_EQ(dlg.m_strPassword, "pw");
}

TEST_F(QtDialogs, EscapeAndTheCancelButtonCancel) {
    for (bool escape : {true, false}) {
        CVeteranDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        WhenModal([&](QWidget*) {
            TypeText(Edit(window, IDC_LOGIN), QStringLiteral("anna"));
            if (escape)
                Key(Edit(window, IDC_LOGIN), Qt::Key_Escape);
            else
                qobject_cast<QPushButton*>(window.Control(IDCANCEL))->click();
        });
        EXPECT_EQ(window.exec(), IDCANCEL);
    }
}

// The whole registration through real windows: the main window runs the dialog modally.
TEST_F(QtDialogs, RegistrationThroughTheWindows) {
    CBoardDlg board;
    CQtDialogWindow main(board, nullptr);
    main.show();  // OnInitDialog: the first-run files
    ASSERT_TRUE(std::filesystem::exists("GamesFiles/ListNames.RES"));
    WhenModal([](QWidget* w) {
        auto* dlg = dynamic_cast<CQtDialogWindow*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Новичок");
        EXPECT_EQ(dlg->parentWidget()->windowTitle().toStdString(), "Kelmora");
        TypeText(qobject_cast<QLineEdit*>(dlg->Control(IDC_LOGIN)), QStringLiteral("Наталья-Мария"));
        TypeText(qobject_cast<QLineEdit*>(dlg->Control(IDC_PASSWORD)), QStringLiteral("тайна"));
        // How to play comes next, over the game begun: ticked, it never comes again.
        WhenModal([](QWidget* guide) {
            auto* g = dynamic_cast<CQtDialogWindow*>(guide);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->windowTitle().toStdString(), "Как играть");
            auto* box = qobject_cast<QCheckBox*>(g->Control(res::IDC_NEVER_AGAIN));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), "Больше не показывать");
            EXPECT_FALSE(box->isChecked());
            box->click();
            qobject_cast<QPushButton*>(g->Control(IDOK))->click();
        });
        qobject_cast<QPushButton*>(dlg->Control(IDOK))->click();
    });
    board.OnNewbie();
    EXPECT_EQ(main.Profile()->GetProfileInt(CFirstGameDlg::kProfileKey, 1), 0);
    EXPECT_EQ(board.m_strName, "Наталья-Ма");
    EXPECT_EQ(board.m_nPlayer, 1);
    EXPECT_TRUE(board.m_game.m_bRunning);
    std::vector<std::string> names;
    ASSERT_EQ(players::ReadStringsFile(players::kNamesFile, names), players::FileState::Loaded);
    EXPECT_EQ(names.back(), "Наталья-Ма");
    main.EndDialog(IDCANCEL);
}

// A slow step runs beside the window: it paints meanwhile, shows that it is busy, takes no
// input, and a close asked for meanwhile comes after the step.
TEST_F(QtDialogs, ABusyStepLetsTheWindowPaintAndPutsOffAClose) {
    struct Counting : CDialog {
        Counting() : CDialog(res::IDD_REPLAY) {}
        void OnPaint(CDC&) override { ++paints; }
        void OnClose() override { ++closes; }
        int paints = 0, closes = 0;
    } dlg;
    CQtDialogWindow window(dlg, nullptr);
    window.resize(300, 200);
    window.show();
    QCoreApplication::processEvents();
    const int before = dlg.paints;
    bool cursorBusy = false, noteShown = false;
    std::atomic<bool> asked{false};
    QTimer::singleShot(50, &window, [&] {
        window.Canvas()->update();
        cursorBusy =
            QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        for (const QLabel* l : window.Canvas()->findChildren<QLabel*>()) noteShown |= l->text() == "Работаю…";
        window.close();
        asked = true;
    });
    const bool closing = window.RunBusy(
        [&] {
            while (!asked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        },
        "Работаю…");
    EXPECT_GT(dlg.paints, before) << "painted while the work ran";
    EXPECT_TRUE(cursorBusy);
    EXPECT_TRUE(noteShown);
    EXPECT_TRUE(closing);
    EXPECT_EQ(dlg.closes, 0) << "the close waits for the work";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.closes, 1) << "and comes after it";
    window.EndDialog(IDCANCEL);
}

}  // namespace
